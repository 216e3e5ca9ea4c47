#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;
using korvan::test::TempProgramFolder;

TEST(TempProgramFolder, SetsHomeWhileAliveAndRemovesFolderAfter) {
    fs::path kept;
    {
        TempProgramFolder home;
        kept = home.path();
        ASSERT_TRUE(fs::is_directory(kept));
        ASSERT_NE(std::getenv("KORVAN_HOME"), nullptr);
        EXPECT_EQ(fs::path(std::getenv("KORVAN_HOME")), kept);
        const auto file = home.write("Data/a.txt", "abc");
        EXPECT_EQ(korvan::test::readFile(file), "abc");
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(SharedData, MissingFileSkipsWithMessage) {
    KORVAN_SHARED_DATA_OR_SKIP(file, "no/such/file.bin");
    FAIL() << "a missing shared file must skip, not reach here: " << file;
}
