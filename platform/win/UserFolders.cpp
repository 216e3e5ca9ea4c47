/*
 * Finds the user's cache, data and runtime folders from the XDG variables, with fallbacks based on
 * the home folder or the user's numeric id. The paths are only worked out here; no folder is
 * created.
 */
#include "platform/win/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

namespace korvan::win {
namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

fs::path HomeFolder()
{
    if (std::string home = Environment("HOME"); !home.empty()) return home;
    // The account database stands in when HOME is unset or empty; if it has no entry either, the
    // path is empty.
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_dir != nullptr ? fs::path(user->pw_dir) : fs::path();
}

// The absolute folder the variable names, else `fallback` below the home folder.
fs::path XdgFolder(const char* variable, const fs::path& fallback)
{
    // A relative value is ignored like an unset one.
    if (const fs::path named = Environment(variable); named.is_absolute()) return named;
    return HomeFolder() / fallback;
}

}  // namespace

fs::path UserCacheFolder() { return XdgFolder("XDG_CACHE_HOME", ".cache"); }

fs::path UserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

fs::path UserRuntimeFolder(const fs::path& runUserRoot)
{
    if (const std::string runtime = Environment("XDG_RUNTIME_DIR"); !runtime.empty()) return runtime;
    const fs::path userRuntime = runUserRoot / std::to_string(::getuid());
    struct stat st {};
    // Accepted only as an existing directory owned by this user; otherwise the cache folder
    // serves.
    if (::stat(userRuntime.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()) return userRuntime;
    return UserCacheFolder();
}

}  // namespace korvan::win
