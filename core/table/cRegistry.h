#pragma once
// A registry key named by a root key and a path below it, and the reading of text values
// under it. The default path is "SOFTWARE\C-Map", the chart engine's installation key.
//
// Every registry failure is absorbed: OpenKey gives the Windows error code, CreateKey and
// SetPath give false and keep the old path, ReadString gives the caller's default. Keys opened
// are always closed before an operation returns.

#include "core/table/cText.h"
#include "platform/win/RegistryStore.h"

#include <cstdint>

namespace korvan::core {

class cRegistry {
public:
    // Root stored, path "SOFTWARE\C-Map"; with a path given, SetPath(path).
    explicit cRegistry(korvan::win::HKEY root, const char* path = nullptr);

    // Replaces the whole path by the given one after creating that key; false (old path kept)
    // when it cannot be created.
    bool SetPath(const char* path);
    // Creates (or opens for writing) the key at the path below the root and makes it the own
    // path; false for a null or empty path or when the key cannot be had.
    bool CreateKey(const char* path);
    // Removes the last `count` components of the path; -1 empties it. False when the path is
    // empty or runs out before `count` removals.
    bool RemoveLevels(int count);
    // The own path, a backslash when both are non-empty, and the sub-path without leading and
    // trailing backslashes (null counts as empty).
    cText FullPath(const char* subPath) const;
    // Opens the key at FullPath(subPath): created when the access includes KEY_SET_VALUE, else
    // an existing key. Gives the Windows error code; on success the caller closes *key.
    long OpenKey(const char* subPath, korvan::win::HKEY* key, std::uint32_t access, cText* fullPath = nullptr);
    // The text (REG_SZ) value under FullPath(subPath); the default (empty for null) when the key
    // or value is missing or the value is not a REG_SZ text. A null value name reads the
    // unnamed value.
    cText ReadString(const char* subPath, const char* valueName, const char* defaultText);

    korvan::win::HKEY Root() const { return root_; }
    const cText& Path() const { return path_; }

private:
    korvan::win::HKEY root_;
    cText path_;
};

}  // namespace korvan::core
