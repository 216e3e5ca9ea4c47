/*
 * Opens a file from a database's files folder by name and serves its bytes. OpenStoreFile checks
 * name, links and real location in turn before it makes a FileDataset, which reads the file at the
 * first GetContent.
 */
#include "outside/charttoolkit/gdb/StoreFiles.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "outside/charttoolkit/ToolkitFolders.h"

namespace sdk::gdb {

namespace fs = std::filesystem;

namespace {

// Holds the size found at opening and, from the first GetContent on, the bytes. The pointer given
// out belongs to this object and is valid while it lives.
class FileDataset final : public ComponentImpl<IFileDataset> {
public:
    FileDataset(SDKString name, fs::path file, uint64_t size) : name_(std::move(name)), file_(std::move(file)), size_(size) {}
    SDKResult GetName(SDKString* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = name_;
        return SDK_OK;
    }
    SDKResult GetSize(uint64_t* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = size_;
        return SDK_OK;
    }
    SDKResult GetContent(const uint8_t** data, uint64_t* size) override
    {
        if (!data || !size) return SDK_E_POINTER;
        *data = nullptr;
        *size = 0;
        // An optional tells an empty file already read from one not read yet; a failed read leaves
        // it unset, so the next call tries again.
        if (!content_) {
            std::ifstream in(file_, std::ios::binary);
            if (!in) return SDK_E_SOURCE;
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (in.bad()) return SDK_E_SOURCE;
            content_ = std::move(bytes);
        }
        *data = content_->data();
        *size = content_->size();
        return SDK_OK;
    }

private:
    SDKString name_;
    fs::path file_;
    uint64_t size_;
    std::optional<std::vector<uint8_t>> content_;
};

}  // namespace

SDKResult OpenStoreFile(const fs::path& databaseFolder, const SDKString& name, IFileDataset** out)
{
    if (!out) return SDK_E_POINTER;
    *out = nullptr;
    // Must come before the join: appending an absolute path with / would replace the folder
    // altogether.
    if (!IsBareFileName(name)) return SDK_E_ARGUMENT;
    const fs::path folder = databaseFolder / kDatabaseFilesFolder;
    const fs::path file = folder / fs::path(SDKStringToNarrow(name));
    if (IsLink(folder) || IsLink(file)) return SDK_E_ARGUMENT;
    std::error_code ec;
    // symlink_status does not follow a link, and a missing file is simply not a regular one.
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) return SDK_E_NOT_FOUND;
    // The file lies in the files folder itself, whatever links lead to the database.
    const fs::path real = fs::canonical(file, ec);
    // ec is tested twice because the second canonical call overwrites it.
    if (ec || real.parent_path() != fs::canonical(folder, ec) || ec) return SDK_E_ARGUMENT;
    const uintmax_t size = fs::file_size(real, ec);
    if (ec) return SDK_E_NOT_FOUND;
    return HandOut<IFileDataset>(new FileDataset(name, real, size), out);
}

}  // namespace sdk::gdb
