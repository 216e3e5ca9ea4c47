#pragma once
// The user's own folders, which no other user of the machine can take or see into: the places
// of what Windows kept in the user's profile and temporary folder.

#include <filesystem>

namespace korvan::win {

// $XDG_CACHE_HOME when it is an absolute path, else .cache in the home folder.
std::filesystem::path UserCacheFolder();
// $XDG_DATA_HOME when it is an absolute path, else .local/share in the home folder.
std::filesystem::path UserDataFolder();
// The user's runtime folder: $XDG_RUNTIME_DIR; else <runUserRoot>/<uid> when that folder exists
// and belongs to the user; else the user's cache folder. Never a shared folder such as /tmp,
// where another user could make a folder of the same name first.
std::filesystem::path UserRuntimeFolder(const std::filesystem::path& runUserRoot = "/run/user");

}  // namespace korvan::win
