/*
 * Opens the chart store behind a workspace once and keeps what it found. Cells() runs Read() under
 * the lock on its first call, and later calls get the same result, a failure included. Read()
 * first compares the folder's root catalogue with the one given to the constructor, then lists and
 * sorts the cells, and fills cells_ in one assignment at the end.
 */
#include "outside/charttoolkit/gdb/StoreContent.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "outside/chartengine/store/DataSet.h"
#include "platform/win/Trace.h"

namespace sdk::gdb {

namespace {

// Device and inode can tell a replaced catalogue file from the earlier one even when name and text
// agree.
std::pair<unsigned long long, unsigned long long> FileIdentity(const std::filesystem::path& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return {};
    return {static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino)};
}

}  // namespace

// folder_ must stay declared before catalogueFile_, which is computed from it; the parameter has
// been moved from by then.
StoreContent::StoreContent(std::filesystem::path folder, RootCatalogContent catalogue)
    : folder_(std::move(folder)), catalogue_(std::move(catalogue)), catalogueFile_(FileIdentity(folder_ / kRootCatalogFile))
{
}

SDKResult StoreContent::Cells(const StoreCells*& out)
{
    out = nullptr;
    const std::lock_guard hold(lock_);
    if (!read_) {
        result_ = Read();
        read_ = true;
    }
    // The pointer holds as long as this object: once read_ is set, cells_ is not written again.
    if (result_ == SDK_OK) out = &cells_;
    return result_;
}

SDKResult StoreContent::Read()
{
    try {
        if (!ce::Database::holdsStore(folder_)) return SDK_E_DATABASE;
        auto store = ce::Database::open(folder_, false);
        // The folder may have been swapped for another database since the workspace read its
        // catalogue: the store opened must be the catalogue's.
        const auto now = ReadRootCatalog(folder_);
        if (!now || now->name != catalogue_.name || now->compiled != catalogue_.compiled ||
            FileIdentity(folder_ / kRootCatalogFile) != catalogueFile_)
            return SDK_E_DATABASE;

        std::shared_ptr<ce::DataSetIterator> sets;
        if (store->dataSets(sets) != korvan::win::S_OK || !sets) return SDK_E_DATABASE;
        std::vector<ce::DataSetRecord> cells;
        for (;;) {
            std::shared_ptr<ce::DataSet> set;
            uint32_t got = 0;
            sets->next(1, &set, &got);
            if (got == 0 || !set) break;
            cells.push_back(set->record());
        }
        std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.cellName < b.cellName; });
        std::set<std::string> names;
        for (const auto& cell : cells) names.insert(cell.cellName);
        // The check runs one way: cells that the store holds beyond the catalogue's list are
        // accepted.
        for (const std::string& named : catalogue_.cells)
            if (!names.count(named)) {
                korvan::win::Trace("SencWorkspace", "the root catalogue names the cell " + named + ", which the store lacks");
                return SDK_E_DATABASE;
            }
        StoreCells read{store, std::move(cells), {}};
        const std::vector<int32_t> notices(std::begin(kNoticeClasses), std::end(kNoticeClasses));
        // Runs in the sorted order, so that holdsNotices[i] speaks of cells[i]; one object settles
        // a cell, hence the false from the visitor.
        for (const auto& cell : read.cells) {
            bool holds = false;
            store->forEachObjectOfClasses(cell.id, notices, [&holds](std::shared_ptr<ce::ChartObject>) {
                holds = true;
                return false;
            });
            read.holdsNotices.push_back(holds);
        }
        cells_ = std::move(read);
        return SDK_OK;
    } catch (const std::exception& e) {
        korvan::win::LogError("SencWorkspace", e.what());
        return SDK_E_DATABASE;
    }
}

}  // namespace sdk::gdb
