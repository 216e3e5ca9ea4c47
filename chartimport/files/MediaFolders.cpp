// Work folders and media copies.
#include "chartimport/files/MediaFolders.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chartimport/ImportResults.h"
#include "chartimport/files/FileCopies.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 7> kFoldersNotCopied = {
    "\\INFO\\ADP", "\\INFO\\eNP", "\\INFO\\NSW", "\\INFO\\SENC", "\\INFO\\NAVTOR\\Setup", "$RECYCLE.BIN",
    "System Volume Information"};
constexpr std::string_view kInternalDbFolder = "\\INFO\\NAVTOR\\InternalDB";
constexpr std::array<std::string_view, 2> kSyncDatabases = {"NavSync.db3", "ENCSync.db3"};

// The path with backslashes, as the medium's folder names are written.
std::string WindowsForm(const fs::path& path)
{
    std::string text = path.string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// Whether `part` occurs in `text`, letters compared without regard to case: a medium mounted on
// Linux may show its names in lower case.
bool Contains(std::string_view text, std::string_view part)
{
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char a, char b) { return LowerAscii(a) == LowerAscii(b); }) != text.end();
}

int32_t Empty(const fs::path& folder)
{
    std::error_code ec;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    if (ec) return kCriticalError;
    for (const fs::path& entry : entries) {
        const fs::file_status status = fs::symlink_status(entry, ec);
        if (ec) return kCriticalError;
        // A link is removed as a link; only a real folder is emptied first. Deleting a file
        // needs no write right on the file itself, so read-only files go too.
        if (fs::is_directory(status))
            if (const int32_t result = Empty(entry); result != kSuccess) return result;
        if (!fs::remove(entry, ec) || ec) return kCriticalError;
    }
    return kSuccess;
}

// The files of the medium in `source` to be copied into `destination`, in the medium's order
// (a folder's files, then its sub-folders); the destination folders are made on the way.
int32_t PlanMediaCopy(const fs::path& source, const fs::path& destination, std::vector<FileCopy>& files)
{
    std::error_code ec;
    if (source.empty() || destination.empty()) return kCriticalError;
    if (!fs::is_directory(fs::symlink_status(source, ec))) return kCriticalError;
    if (!fs::is_directory(destination, ec)) {
        fs::create_directories(destination, ec);
        if (ec || !fs::is_directory(destination, ec)) return kCriticalError;
    }
    const bool internalDb = Contains(WindowsForm(source), kInternalDbFolder);
    std::vector<std::pair<fs::path, fs::path>> subFolders;
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path from = it->path();
        const fs::path to = destination / from.filename();
        const fs::file_status status = fs::symlink_status(from, ec);
        if (ec) return kCriticalError;
        if (fs::is_directory(status)) {
            const std::string form = WindowsForm(from);
            const bool skipped = std::any_of(kFoldersNotCopied.begin(), kFoldersNotCopied.end(),
                                             [&](std::string_view part) { return Contains(form, part); });
            if (!skipped) subFolders.emplace_back(from, to);
            continue;
        }
        if (!fs::is_regular_file(status)) continue;  // links and special files are not media files
        if (internalDb && std::none_of(kSyncDatabases.begin(), kSyncDatabases.end(), [&](std::string_view name) {
                return Contains(from.string(), name);
            }))
            continue;
        if (fs::is_symlink(fs::symlink_status(to, ec))) fs::remove(to, ec);  // never write through a link
        files.push_back({from, to});
    }
    if (ec) return kCriticalError;
    for (const auto& [from, to] : subFolders)
        if (const int32_t result = PlanMediaCopy(from, to, files); result < 0) return result;
    return kSuccess;
}

}  // namespace

int32_t PrepareEmptyFolder(const fs::path& path, bool /*hidden*/)
{
    try {
        if (path.empty()) return kCriticalError;
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(path, ec);
        if (fs::is_symlink(status)) return kCriticalError;  // emptying would reach through it
        if (fs::is_directory(status)) return Empty(path);
        if (fs::exists(status)) return kCriticalError;
        fs::create_directories(path, ec);
        return ec || !fs::is_directory(path, ec) ? kCriticalError : kSuccess;
    } catch (const std::exception& e) {
        win::LogError("PrepareEmptyFolder", e.what());
        return kExceptionOccurred;
    }
}

int32_t CopyMediaFolder(const fs::path& source, const fs::path& destination)
{
    try {
        std::vector<FileCopy> files;
        if (const int32_t planned = PlanMediaCopy(source, destination, files); planned < 0) return planned;
        if (const std::string failure = CopyFiles(files); !failure.empty()) {
            win::LogError("CopyMediaFolder", failure);
            return kCriticalError;
        }
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("CopyMediaFolder", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
