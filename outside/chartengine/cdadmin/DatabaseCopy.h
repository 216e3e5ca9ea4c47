#pragma once
// Copies a medium's database into a folder, reporting the share of bytes done. The kernel copies
// the files, several at a time (chartimport's FileCopies); the bytes never pass through here.

#include <cstdint>
#include <filesystem>
#include <functional>

#include "outside/chartengine/cdadmin/MediumFiles.h"

namespace ce {

// Called on the copying thread with 0 first, then as the bytes are copied, 100 last;
// percentages never go down.
using CopyProgress = std::function<void(int32_t percent)>;

// Copies the database folder's files (keeping their relative paths) and the descriptor into
// `target`, which must not exist; the copies are writable by their owner. Throws std::filesystem::filesystem_error on a failure; what
// was copied stays for the caller to remove.
void CopyMediumDatabase(const MediumContents& contents, const std::filesystem::path& target, const CopyProgress& progress);

}  // namespace ce
