#pragma once
// The staging folder of an import: the one cell, its support files and CATALOG.031 that the
// chart engine's converter takes in. Its name is ten characters (two no-break spaces, a space,
// seven no-break spaces), below the user's Internet cache folder when that holds "Content.IE5"
// (Platform.ini [Folders] InternetCache), else in the user's own temporary folder: "korvan-import"
// in the user's runtime folder, where Windows had the machine's WINDOWS\Temp (on Linux a folder
// at the machine's root would be shared by every user, or not creatable).

#include <cstdint>
#include <filesystem>
#include <string>

namespace korvan::chartimport {

// The folder's name in UTF-8.
std::string WorkFolderName();

// The user's own temporary folder of the imports.
std::filesystem::path UserTempFolder();

// Where the work folder lies for `internetCache` (empty: none) and the user's temporary folder.
std::filesystem::path WorkFolderPath(const std::filesystem::path& internetCache, const std::filesystem::path& userTemp);

// The work folder of the program's Platform.ini.
std::filesystem::path ProgramWorkFolder();

// How a file came into the work folder.
enum class Placed {
    Linked,  // a hard link to the source file: only read, and removed by unlinking
    Copied,  // a copy of its own
    Failed,
};

// Puts `source` into the work folder as `target`: whatever stood at `target` is unlinked first
// (never written through, as it may be a link to a medium's file), then a hard link is made
// where a plain file of the same file system allows it, else the file is copied (a symbolic
// link, another file system, a read-only medium or a refused link).
Placed PlaceInWorkFolder(const std::filesystem::path& source, const std::filesystem::path& target);

// Makes the folder owner-only (mode 0700), with its parents: 0; kFilesystemError when it cannot
// be made, is no folder, or is a symbolic link (refused, never followed).
int32_t MakeOwnerOnlyFolder(const std::filesystem::path& folder);

}  // namespace korvan::chartimport
