/*
 * Runs one complete rebuild and puts its result in place. RunRebuild takes the lock, starts the
 * engine, clears and recreates the temporary folder, has RebuildDataFolder fill it, and lets
 * MoveDataFiles exchange it with the data folder. After the exchange the temporary folder holds
 * the old data, which is then deleted. Until the exchange the data folder keeps its place, so a
 * failure in an earlier step leaves it in use.
 */
#include "apps/repair/rebuild/RebuildRun.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "apps/repair/common/DataFolders.h"
#include "apps/repair/common/RepairLock.h"
#include "apps/repair/common/StoreEngine.h"

namespace korvan::repair {

namespace fs = std::filesystem;

std::optional<int> ParseRebuildCommand(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments.size() > 2 || arguments[0] != kRebuildCommand) return std::nullopt;
    int index = 0;
    if (arguments.size() == 2) {
        const std::string& text = arguments[1];
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
        // The whole argument must be a number, otherwise folder 0 is taken: "3" gives 3, but "3x"
        // gives 0 because parsing stops at the x.
        if (ec != std::errc() || end != text.data() + text.size()) index = 0;
    }
    return index;
}

bool RemoveDirectoryFiles(const fs::path& folder, std::string& error) {
    error.clear();
    if (folder.empty()) {
        error = "No path specified.";
        return false;
    }
    std::error_code ec;
    // The link itself is examined, so a symbolic link to a folder is refused here.
    if (!fs::is_directory(fs::symlink_status(folder, ec))) {
        error = "Directory '" + folder.string() + "' not found.";
        return false;
    }
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code removeError;
        // Subfolders are not entered: one is reported and left, while the remaining files are
        // still deleted. A link to a folder is removed like a file, without touching its target.
        if (entry.is_directory(removeError) && !entry.is_symlink(removeError)) {
            error = "Could not delete '" + entry.path().string() + "'.";
            continue;
        }
        if (!fs::remove(entry.path(), removeError)) error = "Could not delete '" + entry.path().string() + "'.";
    }
    if (!fs::remove(folder, ec)) error = "Error when removing '" + folder.string() + "'.";
    return error.empty();
}

// Brings over what the rebuild did not create, then swaps the folders. The data folder's own
// entries are not changed before the swap.
bool MoveDataFiles(const fs::path& newFolder, const fs::path& dataFolder, std::string& error) {
    error.clear();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataFolder, ec)) {
        const fs::path target = newFolder / entry.path().filename();
        if (fs::exists(fs::symlink_status(target, ec))) continue;  // rebuilt anew
        std::error_code linkError;
        // A hard link needs no copying of contents. Where linking fails, as it does for a
        // subfolder, the entry is copied with everything in it.
        fs::create_hard_link(entry.path(), target, linkError);
        if (linkError) fs::copy(entry.path(), target, fs::copy_options::recursive, linkError);
        if (linkError) {
            error = "Could not take over '" + entry.path().filename().string() + "' (" + linkError.message() + ")";
            return false;
        }
    }
    if (ec) {
        error = "Could not list '" + dataFolder.string() + "' (" + ec.message() + ")";
        return false;
    }
    // The exchange swaps both names in one step, so there is no moment without a data folder. Both
    // folders must exist on the same file system.
    if (::renameat2(AT_FDCWD, newFolder.c_str(), AT_FDCWD, dataFolder.c_str(), RENAME_EXCHANGE) != 0) {
        error = "Could not exchange '" + newFolder.string() + "' and '" + dataFolder.string() + "' (" +
                std::strerror(errno) + ")";
        return false;
    }
    return true;
}

bool RunRebuild(int folderIndex, const fs::path& programFolder, RepairLog& log, RebuildProgress& progress) {
    // A second rebuild would empty the temporary folder the first one fills.
    const auto alone = TakeRepairLock(kHelperCaption, programFolder);
    // The lock object lives until this function returns, so it also covers the exchange and the
    // final deletion.
    if (!alone) {
        log.AddLine("Another rebuild of this program folder runs: this one does nothing.", true);
        return false;
    }
    rec::RecordEngine engine;
    engine.SetStatusLogFolder(programFolder);
    std::string error;
    if (!StartEngine(engine, error)) {
        log.AddLine("Failed to initialze database engine (" + error + ").", true);
        log.AddLine("User data repair aborted.", true);
        return false;
    }
    log.AddLine("Washing data...", true);
    const fs::path temp = programFolder / kTempFolderName;
    std::string removeError;
    if (fs::exists(temp)) {
        if (RemoveDirectoryFiles(temp, removeError)) {
            log.AddLine("Old temporary data directory removed.", true);
        } else {
            log.AddLine("Failed to delete old temporary data directory (" + removeError + ").", true);
        }
    }
    bool done = false;
    std::error_code ec;
    const fs::path dataFolder = DataFolderPath(folderIndex, programFolder);
    // This is also false when the folder still exists, so a failed removal above ends the run here
    // instead of mixing old temporary files into the new data.
    if (!fs::create_directory(temp, ec)) {
        log.AddLine("Failed to create temporary data directory (" + removeError + ").", true);
    } else if (dataFolder.empty() || !fs::is_directory(dataFolder)) {
        log.AddLine("Error while washing data (no data folder of index " + std::to_string(folderIndex) + ").", true);
    } else if (!RebuildDataFolder(engine, folderIndex, programFolder, log, progress, error)) {
        log.AddLine("Error while washing data (" + error + ").", true);
    } else {
        log.AddLine("Data successfully washed.", true);
        // RebuildDataFolder returns true only after closing both file sets without error, so no
        // store file is open in the engine during the exchange.
        if (!MoveDataFiles(temp, dataFolder, error)) {
            log.AddLine("Failed to move new data files from temporary data directory (" + error + ").", true);
        } else {
            // The new data is in place from here on; a failed deletion of the old files is logged
            // but does not change the result.
            done = true;
            if (!RemoveDirectoryFiles(temp, error)) {
                log.AddLine("Failed to delete temporary data directory (" + error + ").", true);
            }
        }
    }
    // Reached on every path once the engine has started; a failure here is only logged.
    if (!StopEngine(engine, error)) log.AddLine("Failed to shut down the database engine (" + error + ").", true);
    return done;
}

}  // namespace korvan::repair
