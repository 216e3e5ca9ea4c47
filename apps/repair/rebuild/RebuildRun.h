#pragma once
// The rebuild program's work: started by the repair wizard with "DoRebuild" and a folder index,
// it builds the folder's new files in "Data_Temp" beside itself and puts them in place of the
// old ones, then removes the temporary folder. Every step is logged in data_repair.log.
//
// The new files replace the old ones all at once: the temporary folder is completed into a
// whole copy of the data folder (the files that are not rebuilt are linked into it) and the
// two folders are exchanged in one step, so a program that is killed at any moment leaves the
// data folder with either all its old files or all its new ones.

#include <filesystem>
#include <string>
#include <vector>

#include "apps/repair/common/RepairLog.h"
#include "apps/repair/rebuild/FolderRebuild.h"

namespace korvan::repair {

inline constexpr const char* kRebuildCommand = "DoRebuild";
inline constexpr const char* kNotAloneText =
    "This application is an assistant to the Lavendo.exe utility and will not work separately.";
inline constexpr const char* kHelperCaption = "LavendoHelper";

// Exit codes of the rebuild program (the wizard reads them).
inline constexpr int kRebuildSucceeded = 0;
inline constexpr int kRebuildFailed = 1;

// The folder index of a valid command line ("DoRebuild" [index]); none when the arguments are
// not one or two or the first is not "DoRebuild" exactly. A missing or unreadable index is 0.
std::optional<int> ParseRebuildCommand(const std::vector<std::string>& arguments);

// Steps 2 to 9 of the work for the folder; true when the new files are in place.
bool RunRebuild(int folderIndex, const std::filesystem::path& programFolder, RepairLog& log, RebuildProgress& progress);

// Deletes the files of `folder` and the folder (subfolders are not entered).
bool RemoveDirectoryFiles(const std::filesystem::path& folder, std::string& error);
// Completes `newFolder` with the files of `dataFolder` it lacks and exchanges the two folders;
// afterwards `newFolder` holds the old files.
bool MoveDataFiles(const std::filesystem::path& newFolder, const std::filesystem::path& dataFolder, std::string& error);

}  // namespace korvan::repair
