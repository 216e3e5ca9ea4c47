#include "platform/win/Paths.h"

#include "tests/TestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace korvan::win;
using korvan::test::TempProgramFolder;

TEST(Paths, ProgramFolderFollowsKorvanHomeElseTheExecutable) {
    {
        TempProgramFolder home;
        EXPECT_EQ(ProgramFolder(), home.path());
    }
    const char* saved = std::getenv("KORVAN_HOME");
    const std::string keep = saved ? saved : "";
    ::unsetenv("KORVAN_HOME");
    EXPECT_EQ(ProgramFolder(), fs::read_symlink("/proc/self/exe").parent_path());
    if (saved) ::setenv("KORVAN_HOME", keep.c_str(), 1);
}

TEST(Paths, ResolveMatchesExistingComponentsWithoutCase) {
    TempProgramFolder home;
    home.write("Data/RTZTemp/Route.rtz", "x");
    home.write("Dta4.res", "x");
    const struct {
        const char* relative;
        fs::path expected;
    } cases[] = {
        {"data\\rtztemp\\ROUTE.RTZ", home / "Data/RTZTemp/Route.rtz"},
        {"\\DATA/rtztemp\\", home / "Data/RTZTemp"},
        {"dta4.res", home / "Dta4.res"},
        {"data\\New\\file.txt", home / "Data/New/file.txt"},  // missing part taken as written
        {"", home.path()},
    };
    for (const auto& c : cases) EXPECT_EQ(ProgramPath(c.relative), c.expected) << c.relative;
    EXPECT_EQ(ResolveNoCase(home / "Data", "rtztemp/route.RTZ"), home / "Data/RTZTemp/Route.rtz");
}

TEST(Paths, FindNoCase) {
    TempProgramFolder home;
    home.write("Color/Standard.pal", "x");
    EXPECT_EQ(FindNoCase(home / "Color", "STANDARD.PAL"), home / "Color/Standard.pal");
    EXPECT_EQ(FindNoCase(home / "Color", "Standard.pal"), home / "Color/Standard.pal");
    EXPECT_FALSE(FindNoCase(home / "Color", "Other.pal"));
    EXPECT_FALSE(FindNoCase(home / "Missing", "x"));
}
