#pragma once
// Work folders of the chart import: emptied or made, and chart media copied into them. Neither
// ever follows a symbolic link: a link found in a folder is removed as a link (emptying) or left
// out (copying), so nothing outside the folders is touched.

#include <cstdint>
#include <filesystem>

namespace korvan::chartimport {

// The folder exists and is empty afterwards: an existing one is emptied (its sub-folders
// removed), a missing one made with its parents. `hidden` asks for a hidden new folder, which a
// Linux folder cannot be by attribute; it is accepted and has no effect. 0; kCriticalError for
// an empty path or a step that failed; kExceptionOccurred.
int32_t PrepareEmptyFolder(const std::filesystem::path& path, bool hidden);

// Copies the medium in `source` into `destination` (made when missing), replacing files of the
// same names: files first, then the sub-folders, except the folders of a medium that are never
// copied (\INFO\ADP, \INFO\eNP, \INFO\NSW, \INFO\SENC, \INFO\NAVTOR\Setup, $RECYCLE.BIN, System
// Volume Information) and, in \INFO\NAVTOR\InternalDB, every file but the two sync databases.
// The folders are walked first and the files then copied several at a time by the kernel
// (FileCopies.h); a failed copy ends the copying. 0; kCriticalError for an empty path, a missing
// source, a destination that cannot be made or a copy that failed; kExceptionOccurred.
int32_t CopyMediaFolder(const std::filesystem::path& source, const std::filesystem::path& destination);

}  // namespace korvan::chartimport
