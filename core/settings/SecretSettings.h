#pragma once
// Settings that are secrets (the AIS transponder password, the station transfer's password) are kept out of the world-readable
// "Brisline.ini": they live in "Brisline.secrets" in the program folder, an ini file that only
// its owner may read or write (mode 0600). Their values are never logged or traced.
//
// A secret key found in "Brisline.ini" (an older file, or a tool that still writes it there)
// was written after the last save, so it wins when read; the next save moves it into the
// secrets file and removes it from "Brisline.ini".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/AtomicWrite.h"

namespace korvan::win {
class IniFile;
}

namespace korvan::core {

inline constexpr const char* kSecretsFileName = "Brisline.secrets";

// The secrets the programs keep, by section and key.
struct SecretKey {
    const char* section;
    const char* key;
};
inline constexpr SecretKey kAisPasswordKey{"Setup", "ais_password"};
inline constexpr SecretKey kTransferPasswordKey{"Transfer", "password"};  // the station transfer's account

std::filesystem::path SecretsPath(const std::filesystem::path& folder);

// The secret from `mainIni` when that file holds the key, else from the secrets file of
// `folder`, else nullopt.
std::optional<std::string> ReadSecretSetting(const std::filesystem::path& folder, const win::IniFile& mainIni,
                                             std::string_view section, std::string_view key);

// Stores the secret in the owner-only secrets file (created 0600 when missing) and removes
// the key from `mainIni` (within the caller's batch).
win::WriteResult WriteSecretSetting(const std::filesystem::path& folder, win::IniFile& mainIni,
                                    std::string_view section, std::string_view key, std::string_view value);

// A secret that `mainIni` still holds (written there by hand or by an older program) moves into
// the secrets file and out of `mainIni` (within the caller's batch), with one log line that
// names the key, never its value. False when it is still in `mainIni` because the secrets file
// could not take it; true otherwise, also when there was nothing to move.
bool MoveSecretSetting(const std::filesystem::path& folder, win::IniFile& mainIni, std::string_view section,
                       std::string_view key);

}  // namespace korvan::core
