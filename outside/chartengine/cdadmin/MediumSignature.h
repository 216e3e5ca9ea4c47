#pragma once
// The signature check of a database medium: every file the copy takes, and the descriptor, is
// authenticated with its S-63 signature file under the engine's scheme administrator key.

#include <filesystem>

#include "platform/win/Com.h"

namespace ce {

// S_OK with `valid`; kCdAdminCannotCheck when the key file is missing or unreadable.
korvan::win::HRESULT CheckMediumSignatures(const std::filesystem::path& medium, const std::filesystem::path& keyFile,
                                           bool& valid);

}  // namespace ce
