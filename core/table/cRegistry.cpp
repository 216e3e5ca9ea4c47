/*
 * Resolves sub-paths against a stored key path and opens, creates and reads registry keys there.
 * FullPath builds the name, OpenKey turns it into a handle, and both CreateKey and ReadString go
 * through OpenKey and close the handle themselves.
 */
#include "core/table/cRegistry.h"

#include <string_view>

namespace korvan::core {

namespace win = korvan::win;

namespace {

std::string_view TrimBackslashes(const char* text) {
    std::string_view s = text ? text : "";
    while (!s.empty() && s.front() == '\\') s.remove_prefix(1);
    while (!s.empty() && s.back() == '\\') s.remove_suffix(1);
    return s;
}

}  // namespace

// The default path is stored without touching the registry; only a given path creates a key, and
// if that fails the default stays.
cRegistry::cRegistry(win::HKEY root, const char* path) : root_(root), path_("SOFTWARE\\C-Map") {
    if (path) SetPath(path);
}

bool cRegistry::SetPath(const char* path) {
    const cText previous = path_;
    if (CreateKey(path)) return true;
    path_ = previous;
    return false;
}

bool cRegistry::CreateKey(const char* path) {
    if (!path || !*path) return false;
    const cText previous = path_;
    // With the own path empty, FullPath resolves the argument from the root instead of below the
    // old path.
    path_.Assign("");
    win::HKEY key = 0;
    cText full;
    if (OpenKey(path, &key, win::KEY_WRITE, &full) != win::ERROR_SUCCESS) {
        path_ = previous;
        return false;
    }
    win::RegCloseKey(key);
    // Stores the name OpenKey built, already without outer backslashes.
    path_ = full;
    return true;
}

// Levels removed before the path runs out stay removed: 3 levels from a path of two components
// give false and an empty path.
bool cRegistry::RemoveLevels(int count) {
    if (path_.IsEmpty()) return false;
    if (count == -1) {
        path_.Assign("");
        return true;
    }
    for (int i = 0; i < count; ++i) {
        if (path_.IsEmpty()) return false;
        const int cut = path_.ReverseFind('\\');
        // Without a backslash the last component is left, and it goes as a whole.
        path_.Truncate(cut < 0 ? 0 : cut);
    }
    return true;
}

cText cRegistry::FullPath(const char* subPath) const {
    cText full(path_);
    // Copied because the trimmed view need not end at a null character, which c_str must supply.
    const std::string sub(TrimBackslashes(subPath));
    if (!full.IsEmpty() && !sub.empty()) full.AppendChar('\\');
    full.Append(sub.c_str());
    return full;
}

// On Windows a key created under HKEY_LOCAL_MACHINE is then walked, subkeys first, to grant the
// local users group read and write access. The registry here is a file store without access
// lists, so there is nothing to grant.
long cRegistry::OpenKey(const char* subPath, win::HKEY* key, std::uint32_t access, cText* fullPath) {
    if (!key) return win::ERROR_INVALID_PARAMETER;
    const cText full = FullPath(subPath);
    // Only write access creates a key, so a lookup leaves no empty keys behind.
    const long result = (access & win::KEY_SET_VALUE) ? win::RegCreateKeyEx(root_, full.View(), access, key)
                                                      : win::RegOpenKeyEx(root_, full.View(), access, key);
    if (result == win::ERROR_SUCCESS && fullPath) *fullPath = full;
    return result;
}

cText cRegistry::ReadString(const char* subPath, const char* valueName, const char* defaultText) {
    // Starts as the default, so every failure below can simply return it.
    cText result(defaultText ? defaultText : "");
    win::HKEY key = 0;
    if (OpenKey(subPath, &key, win::KEY_QUERY_VALUE) != win::ERROR_SUCCESS) return result;
    win::RegValue value;
    if (win::RegQueryValueEx(key, valueName ? valueName : "", &value) == win::ERROR_SUCCESS &&
        value.type == win::REG_SZ)
        result.Assign(value.text.c_str());
    win::RegCloseKey(key);
    return result;
}

}  // namespace korvan::core
