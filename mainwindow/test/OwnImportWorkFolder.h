#pragma once
// A chart import's work folder in the program folder's own cache: by default it lies in the C:
// drive's temporary folder, which test programs running side by side would share.

#include <filesystem>

#include "platform/win/IniFile.h"

namespace korvan::mainwindow::test {

inline void UseOwnImportWorkFolder(const std::filesystem::path& home)
{
    std::filesystem::create_directories(home / "cache/Content.IE5");
    win::IniFile(home / "Platform.ini").WriteString("Folders", "InternetCache", (home / "cache").string());
}

}  // namespace korvan::mainwindow::test
