// The import manager's tests of what kind of chart source a folder holds, and the unpacking of
// ChartWorld archives. The tests only look at the file system: files are matched without regard
// to case, links are never followed, and a search looks at a bounded number of files.
#include <algorithm>
#include <exception>
#include <optional>
#include <system_error>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/files/CellFileNames.h"
#include "chartimport/files/MediaFolders.h"
#include "chartimport/files/UnzipArchive.h"
#include "chartimport/media/MediaPaths.h"
#include "chartimport/text/TextFields.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;

namespace {

constexpr int kSignedCellFileBudget = 5000;
constexpr int kCellFileEntries = 51;
constexpr size_t kChartWorldFolderFiles = 7;
constexpr int kChartWorldArchivesLookedAt = 3;
constexpr std::string_view kChartWorldArchiveEnd = ".s63.zip";

bool IsFileNoCase(const fs::path& folder, std::string_view name)
{
    const std::optional<fs::path> found = win::FindNoCase(folder, name);
    std::error_code ec;
    return found && fs::is_regular_file(fs::symlink_status(*found, ec));
}

// The folder's ENC_ROOT folder, when it has one.
std::optional<fs::path> EncRoot(const fs::path& folder)
{
    const std::optional<fs::path> root = win::FindNoCase(folder, "ENC_ROOT");
    std::error_code ec;
    return root && fs::is_directory(fs::symlink_status(*root, ec)) ? root : std::nullopt;
}

// In the folder or in its ENC_ROOT folder.
bool InSetNoCase(const fs::path& folder, std::string_view name)
{
    if (IsFileNoCase(folder, name)) return true;
    const std::optional<fs::path> root = EncRoot(folder);
    return root && IsFileNoCase(*root, name);
}

// The first `limit` files of a folder (no sub-folders), in the order the file system gives them;
// `more` tells that there were further files.
std::vector<std::string> FirstFiles(const fs::path& folder, size_t limit, bool* more = nullptr)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!fs::is_regular_file(it->symlink_status(ec))) continue;
        if (names.size() == limit) {
            if (more != nullptr) *more = true;
            break;
        }
        names.push_back(it->path().filename().string());
    }
    return names;
}

bool IsChartWorldArchiveName(const std::string& name)
{
    return name.size() > 8 && EndsWithNoCase(name, kChartWorldArchiveEnd);
}

template <typename Test>
bool Answer(const char* where, const std::string& folder, Test&& test)
{
    try {
        return !folder.empty() && test();
    } catch (const std::exception& e) {
        win::LogError(where, e.what());
        return false;
    }
}

}  // namespace

bool S63Manager::IsS63ExchangeSet(const std::string& folder)
{
    return Answer("S63Manager::IsS63ExchangeSet", folder, [&] {
        if (!InSetNoCase(folder, "SERIAL.ENC") || !InSetNoCase(folder, "CATALOG.031")) return false;
        int budget = kSignedCellFileBudget;
        return HasSignedCell(folder, budget);
    });
}

bool S63Manager::IsAIOExchangeSet(const std::string& folder)
{
    return Answer("S63Manager::IsAIOExchangeSet", folder, [&] {
        if (InSetNoCase(folder, "SERIAL.AIO") && InSetNoCase(folder, "CATALOG.031")) return true;
        return HasCellFiles(folder, true);
    });
}

bool S63Manager::HasMediaListing(const std::string& folder)
{
    return Answer("S63Manager::HasMediaListing", folder, [&] { return IsFileNoCase(folder, "MEDIA.TXT"); });
}

bool S63Manager::IsNavtorNavStick(const std::string& folder)
{
    return Answer("S63Manager::IsNavtorNavStick", folder, [&] {
        return IsS63ExchangeSet(folder) && MediaFile(folder, "INFO\\NAVTOR\\OpArea.GML") &&
               (MediaFile(folder, "INFO\\NAVTOR\\InternalDB\\ENCSync.db3") ||
                MediaFile(folder, "INFO\\NAVTOR\\InternalDB\\NavSync.db3"));
    });
}

bool S63Manager::IsNautiskExchangeSet(const std::string& folder)
{
    return Answer("S63Manager::IsNautiskExchangeSet", folder,
                  [&] { return IsS63ExchangeSet(folder) && MediaFolder(folder, "INFO\\NAUTISK"); });
}

bool S63Manager::IsChartCoExchangeSet(const std::string& folder)
{
    return Answer("S63Manager::IsChartCoExchangeSet", folder,
                  [&] { return IsS63ExchangeSet(folder) && ContainsNoCase(folder, "chartco"); });
}

bool S63Manager::IsVDriveExchangeSet(const std::string& folder)
{
    return Answer("S63Manager::IsVDriveExchangeSet", folder, [&] {
        if (!IsS63ExchangeSet(folder)) return false;
        const std::optional<std::string> data = MediaFolder(folder, "INFO\\VDriveData");
        return data && MediaFile(*data, "info.vdrive");
    });
}

bool S63Manager::IsChartWorldArchive(const std::string& folder)
{
    return Answer("S63Manager::IsChartWorldArchive", folder, [&] {
        bool more = false;
        const std::vector<std::string> files = FirstFiles(folder, kChartWorldFolderFiles, &more);
        return !more && std::any_of(files.begin(), files.end(), IsChartWorldArchiveName);
    });
}

bool S63Manager::IsChartWorldExchangeSet(const std::string& folder)
{
    return Answer("S63Manager::IsChartWorldExchangeSet", folder,
                  [&] { return IsS63ExchangeSet(folder) && MediaFolder(folder, "INFO\\ChartWorld"); });
}

bool S63Manager::IsSetWithoutCatalogue(const std::string& folder)
{
    return Answer("S63Manager::IsSetWithoutCatalogue", folder, [&] {
        return (InSetNoCase(folder, "SERIAL.ENC") || InSetNoCase(folder, "SERIAL.AIO")) && !InSetNoCase(folder, "CATALOG.031");
    });
}

bool S63Manager::HasCellFiles(const std::string& folder, bool aio)
{
    return Answer("S63Manager::HasCellFiles", folder, [&] {
        if (!aio && InSetNoCase(folder, "CATALOG.031")) return true;
        std::error_code ec;
        const fs::path look = EncRoot(folder).value_or(fs::path(folder));
        if (!fs::is_directory(fs::symlink_status(look, ec))) return false;
        bool cell = false, overlay = false;
        for (const std::string& name : FirstFiles(look, kCellFileEntries)) {
            if (name.size() != 12 || !IsCellOrSignatureFileName(name)) continue;
            if (IsSignatureFileName(name)) return false;
            cell = true;
            if (IsAioFileName(name)) overlay = true;
        }
        return aio ? overlay : cell && !overlay;
    });
}

int32_t S63Manager::UnpackChartWorldArchives(const std::string& folder, std::string& unpackFolder) const
{
    try {
        const fs::path unpack = SystemPath("TEMP");
        if (const int32_t result = PrepareEmptyFolder(unpack, false); result < 0) return result;
        std::error_code ec;
        if (folder.empty() || !fs::is_directory(folder, ec)) return kUnspecifiedError;
        int looked = 0;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end && looked < kChartWorldArchivesLookedAt;
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (!EndsWithNoCase(name, kChartWorldArchiveEnd) || !fs::is_regular_file(it->symlink_status(ec))) continue;
            ++looked;
            if (!IsChartWorldArchiveName(name)) continue;
            if (const int32_t result = UnzipArchive(it->path(), unpack, nullptr, false); result < 0) return result;
            unpackFolder = unpack.string();
            return kSuccess;
        }
        return kUnspecifiedError;
    } catch (const std::exception& e) {
        win::LogError("S63Manager::UnpackChartWorldArchives", e.what());
        return kExceptionOccurred;
    }
}

int32_t S63Manager::ClearChartWorldTemp(const std::string& folder) const
{
    try {
        return PrepareEmptyFolder(folder, false);
    } catch (const std::exception& e) {
        win::LogError("S63Manager::ClearChartWorldTemp", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
