#pragma once
// Copies a medium's database into a folder, reporting the share of bytes done.

#include <cstdint>
#include <filesystem>
#include <functional>

#include "outside/chartengine/cdadmin/MediumFiles.h"

namespace ce {

// Called with 0 first, then after each chunk copied, 100 last; percentages never go down.
using CopyProgress = std::function<void(int32_t percent)>;

// Copies the database folder's files (keeping their relative paths) and the descriptor into
// `target`, which must not exist. Throws std::filesystem::filesystem_error on a failure; what
// was copied stays for the caller to remove.
void CopyMediumDatabase(const MediumContents& contents, const std::filesystem::path& target, const CopyProgress& progress);

}  // namespace ce
