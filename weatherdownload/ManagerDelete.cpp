// Deleting stored forecasts: their data, their info files and their entries of the info list.

#include <cerrno>
#include <system_error>

#include "viewinggroups/ComponentVersions.h"
#include "weatherdownload/DownloadDates.h"
#include "weatherdownload/WeatherDLManager.h"

namespace korvan::weatherdownload {

namespace fs = std::filesystem;
using viewinggroups::CMapEngineVersion;
using win::E_FAIL;
using win::S_OK;

namespace {

// Removes stored forecasts, either one picked by its index in InfoList or those older than a given
// number of days. Both ways delete the data first through DeleteData, then the info file in the
// winfo folder, then the list entry, and leave the forecast shown by the overlay alone. DeleteData
// picks between a plain file and a data folder, and the folder case goes through DeleteFolder.
// Results come back as an HRESULT, with the reason in LastError.
constexpr const char* kNoWeatherFiles = "No weather files are present!";

// The Windows error code of a failed file system call.
int32_t WindowsError(const std::error_code& ec)
{
    // The values compared are errno numbers. An error code of 0, as when remove finds nothing to
    // delete, falls to the default and gives 29, so a failed step is not reported as 0.
    switch (ec.value()) {
    case ENOENT: return 2;               // ERROR_FILE_NOT_FOUND
    case EACCES:
    case EPERM: return 5;                // ERROR_ACCESS_DENIED
    case EBUSY: return 32;               // ERROR_SHARING_VIOLATION
    // POSIX lets a system report a folder that still has entries with either of these two.
    case ENOTEMPTY:
    case EEXIST: return 145;             // ERROR_DIR_NOT_EMPTY
    default: return 29;                  // ERROR_WRITE_FAULT
    }
}

// Deletes a file (never a folder; a link itself, not what it points at).
bool DeleteFileOnly(const fs::path& file)
{
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(file, ec))) return false;
    // remove returns false without an error when the file does not exist, so a missing file counts
    // as not deleted.
    return fs::remove(file, ec) && !ec;
}

}  // namespace

bool WeatherDLManager::IsLoadedForecast(const std::string& fileName) const
{
    // Below version 500, or without an overlay, no forecast counts as loaded and nothing is held
    // back from deletion.
    if (CMapEngineVersion < 500 || !needs_.overlay) return false;
    const auto loaded = needs_.overlay->LoadedWeatherFile();
    return loaded && *loaded == fileName;
}

// Returns 0 when the folder is gone, a Windows error code when something could not be removed, and
// -1 after an exception. With recursive false a subfolder is removed only if it is empty.
int32_t WeatherDLManager::DeleteFolder(const std::string& folder, const bool& recursive)
{
    try {
        std::error_code ec;
        // An empty name or a folder that does not exist returns 0, as there is nothing left to
        // remove. A link to a folder is not followed and also ends here.
        if (folder.empty() || !fs::is_directory(fs::symlink_status(folder, ec))) return 0;
        int32_t code = 0;
        {
            // The iterator lives in its own block so that the folder is closed again before it is
            // removed below.
            fs::directory_iterator it(folder, ec), end;
            for (; !ec && it != end; it.increment(ec)) {
                const fs::path entry = it->path();
                std::error_code step;
                if (fs::is_directory(fs::symlink_status(entry, step))) {
                    if (recursive) {
                        code = DeleteFolder(entry.string(), recursive);
                    } else if (!fs::remove(entry, step) || step) {
                        code = WindowsError(step);
                    }
                } else if (!fs::remove(entry, step) || step) {
                    code = WindowsError(step);
                }
                if (code != 0) break;
            }
        }
        // This runs after a failed entry too. The folder then still has contents, so its own code,
        // normally 145, replaces the one from the entry.
        if (!fs::remove(folder, ec) || ec) code = WindowsError(ec);
        return code;
    } catch (...) {
        return -1;
    }
}

// Deletes the data of an entry; `dataFolder` says whether it is a data folder, `folderFailed`
// whether a data folder could not be removed.
bool WeatherDLManager::DeleteData(const WeatherFileInfo& entry, bool& dataFolder, bool& folderFailed)
{
    // From version 500 a forecast is a folder, but an entry whose name is that of a data file is
    // still handled as a file.
    dataFolder = CMapEngineVersion >= 500 && !IsDataFileName(entry.FileName);
    folderFailed = false;
    if (!dataFolder) return DeleteFileOnly(entry.FileName);
    folderFailed = DeleteFolder(entry.FileName, false) != 0;
    return !folderFailed;
}

HRESULT WeatherDLManager::DeleteWeatherFile(const uint32_t& index)
{
    if (!Ready()) return NotReady();
    if (InfoList.empty()) {
        LastError = kNoWeatherFiles;
        return win::E_ABORT;
    }
    if (index >= InfoList.size()) {
        LastError = ComErrorText(win::E_INVALIDARG);
        return win::E_INVALIDARG;
    }
    try {
        // A copy, because the key is still needed for the messages after erase has destroyed the
        // entry.
        const std::string key = InfoList[index].FileName;
        bool dataDeleted = false, infoDeleted = false;
        for (auto it = InfoList.begin(); it != InfoList.end(); ++it) {
            if (it->FileName != key) continue;
            // dataDeleted stays false here, and the test below asks again to choose the message
            // for the loaded forecast.
            if (IsLoadedForecast(key)) break;
            bool dataFolder = false, folderFailed = false;
            dataDeleted = DeleteData(*it, dataFolder, folderFailed);
            // A folder that could not be removed keeps its info file and its entry, so the
            // forecast stays listed and can be deleted again later.
            if (folderFailed) break;
            infoDeleted = DeleteFileOnly(InWeatherFolder("winfo/" + InfoFileName(key, dataFolder)));
            InfoList.erase(it);
            // erase has invalidated the iterator, so the loop must not go on.
            break;
        }
        if (!dataDeleted) {
            LastError = IsLoadedForecast(key) ? "Cannot delete the currently loaded weather data file."
                                              : "Failed to erase weather data file!";
            return E_FAIL;
        }
        if (infoDeleted) return S_OK;
        LastError = "Failed to erase weather info file!";
        return E_FAIL;
    } catch (...) {
        LastError = "Exception occurred in DeleteWeatherFile.";
        return E_FAIL;
    }
}

HRESULT WeatherDLManager::DeleteOldWeatherFiles(const double& ageLimitDays, int32_t& deleted)
{
    if (!Ready()) return NotReady();
    if (InfoList.empty()) {
        LastError = kNoWeatherFiles;
        return win::E_ABORT;
    }
    try {
        // Send times are stamped in the clock of the request documents' generation.
        const double now = CMapEngineVersion >= 405 ? UtcNow() : LocalNow();
        deleted = 0;
        bool allRemoved = true;
        for (size_t i = 0; i < InfoList.size();) {
            const WeatherFileInfo& entry = InfoList[i];
            // The limit itself is kept: with a limit of 7 days, an age of exactly 7.0 stays and
            // 7.25 goes. Skipping the loaded forecast does not count as a failure.
            if (!(now - entry.SendTime > ageLimitDays) || IsLoadedForecast(entry.FileName)) {
                ++i;
                continue;
            }
            bool dataFolder = false, folderFailed = false;
            const bool dataDeleted = DeleteData(entry, dataFolder, folderFailed);
            const bool infoDeleted = DeleteFileOnly(InWeatherFolder("winfo/" + InfoFileName(entry.FileName, dataFolder)));
            if (dataDeleted && infoDeleted) ++deleted;
            else allRemoved = false;
            // The entry goes only with its info file, since LoadInfoFiles would list it again at
            // the next start. After an erase the next entry moves to index i, so i advances only
            // when nothing was erased.
            if (infoDeleted) InfoList.erase(InfoList.begin() + static_cast<std::ptrdiff_t>(i));
            else ++i;
        }
        if (allRemoved) return S_OK;
        LastError = "Failed to delete one or more files.";
        return E_FAIL;
    } catch (...) {
        LastError = "Exception occurred in DeleteOldWeatherFiles.";
        return E_FAIL;
    }
}

}  // namespace korvan::weatherdownload
