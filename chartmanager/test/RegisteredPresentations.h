#pragma once
// Test helper: the presentation libraries registered under a topic's "Pres" key replaced by
// subkeys of the given names (each with its "Name" value).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/chartengine/store/EngineInstall.h"
#include "platform/win/RegistryStore.h"

namespace korvan::test {

// The "Pres" key of a topic (GUID text in braces).
inline std::string PresKey(const std::string& topic) { return std::string(ce::kTopicsKey) + "\\" + topic + "\\Pres"; }

inline void RegisterOnly(const std::string& presKey, const std::vector<std::string>& subkeys)
{
    namespace w = korvan::win;
    w::RegDeleteTree(w::HKEY_LOCAL_MACHINE, presKey);
    for (const std::string& name : subkeys) {
        w::HKEY key = 0;
        ASSERT_EQ(w::RegCreateKeyEx(w::HKEY_LOCAL_MACHINE, presKey + "\\" + name, w::KEY_ALL_ACCESS, &key), 0);
        w::RegSetValueEx(key, "Name", w::RegValue::String(name));
        w::RegCloseKey(key);
    }
}

}  // namespace korvan::test
