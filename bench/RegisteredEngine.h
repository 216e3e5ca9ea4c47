#pragma once
// A program folder whose chart engine 5.10 has made its first start: the registry keys the
// weather download reads.

#include <cstdio>
#include <filesystem>

namespace korvan::bench {

inline void RegisterEngine510(const std::filesystem::path& folder)
{
    FILE* reg = std::fopen((folder / "registry-hklm.reg").c_str(), "w");
    if (!reg) return;
    std::fputs("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\C-Map\\CM93v3]\n\"VersionMajor\"=\"5\"\n\"VersionMinor\"=\"10\"\n\n"
               "[HKEY_LOCAL_MACHINE\\SOFTWARE\\C-Map\\CM93v3\\Enum]\n\"SystemID\"=\"BENCH\"\n", reg);
    std::fclose(reg);
}

}  // namespace korvan::bench
