#pragma once
// The staging folder of an import: the one cell, its support files and CATALOG.031 that the
// chart engine's converter takes in. Its name is ten characters (two no-break spaces, a space,
// seven no-break spaces), below the user's Internet cache folder when that holds "Content.IE5"
// (Platform.ini [Folders] InternetCache), else below the mapped C: drive's WINDOWS/Temp.

#include <cstdint>
#include <filesystem>
#include <string>

namespace korvan::chartimport {

// The folder's name in UTF-8.
std::string WorkFolderName();

// Where the work folder lies for `internetCache` (empty: none) and the C: drive's root.
std::filesystem::path WorkFolderPath(const std::filesystem::path& internetCache, const std::filesystem::path& driveC);

// The work folder of the program's Platform.ini.
std::filesystem::path ProgramWorkFolder();

// Makes the folder owner-only (mode 0700), with its parents: 0; kFilesystemError when it cannot
// be made, is no folder, or is a symbolic link (refused, never followed).
int32_t MakeOwnerOnlyFolder(const std::filesystem::path& folder);

}  // namespace korvan::chartimport
