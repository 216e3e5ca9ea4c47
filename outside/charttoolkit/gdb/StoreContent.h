#pragma once
// What a SENC workspace reads of its chart store, opened at the first feature request: the
// store, its data sets (the cells, in name order, each with the data set ID it has in the
// workspace: its place in that order) and which of them hold the overlay's notice classes.

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "outside/chartengine/store/Database.h"
#include "outside/charttoolkit/RootCatalogFile.h"
#include "outside/charttoolkit/SdkResult.h"

namespace sdk::gdb {

// The overlay's notice classes: no information, temporary and preliminary notices.
inline constexpr int32_t kNoticeClasses[] = {21384, 21385, 21386};

struct StoreCells {
    std::shared_ptr<ce::Database> store;
    std::vector<ce::DataSetRecord> cells;  // by name
    std::vector<bool> holdsNotices;        // per cell
};

class StoreContent {
public:
    // `catalogue` as read from the folder's root catalogue file just now.
    StoreContent(std::filesystem::path folder, RootCatalogContent catalogue);
    // The store and its cells; SDK_E_DATABASE when the folder holds no store, when its root
    // catalogue is no longer the one the workspace was opened with (the database was replaced)
    // or names a cell the store lacks. Read once; the answer is kept.
    SDKResult Cells(const StoreCells*& out);
    const std::filesystem::path& folder() const { return folder_; }

private:
    SDKResult Read();
    std::filesystem::path folder_;
    RootCatalogContent catalogue_;
    std::pair<unsigned long long, unsigned long long> catalogueFile_{};  // its device and inode
    std::mutex lock_;
    bool read_ = false;
    SDKResult result_ = SDK_E_DATABASE;
    StoreCells cells_;
};

}  // namespace sdk::gdb
