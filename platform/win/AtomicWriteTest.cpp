#include "platform/win/AtomicWrite.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using korvan::test::readFile;
using korvan::test::TempProgramFolder;
using korvan::win::AtomicWriteFile;

TEST(AtomicWrite, ReplacesTheFileAndLeavesNoTemporary) {
    TempProgramFolder home;
    const fs::path file = home.write("a.ini", "old");
    ASSERT_TRUE(AtomicWriteFile(file, "new contents"));
    EXPECT_EQ(readFile(file), "new contents");
    EXPECT_FALSE(fs::exists(home / "a.ini.tmp"));
    EXPECT_FALSE(fs::exists(home / "a.ini.bak"));

    ASSERT_TRUE(AtomicWriteFile(home / "fresh.dat", std::string("\0\1\2", 3)));
    EXPECT_EQ(readFile(home / "fresh.dat"), std::string("\0\1\2", 3));
}

TEST(AtomicWrite, KeepsTheOldFileAsBackupOnRequest) {
    TempProgramFolder home;
    const fs::path file = home.write("dta4.res", "first");
    ASSERT_TRUE(AtomicWriteFile(file, "second", true));
    ASSERT_TRUE(AtomicWriteFile(file, "third", true));
    EXPECT_EQ(readFile(file), "third");
    EXPECT_EQ(readFile(home / "dta4.res.bak"), "second");
}

TEST(AtomicWrite, KeepsTheOldFilesPermissions) {
    TempProgramFolder home;
    const fs::path file = home.write("secret.ini", "a");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(AtomicWriteFile(file, "b"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(AtomicWrite, FailureLeavesTheOldFileAndSaysWhy) {
    TempProgramFolder home;
    const fs::path file = home.write("Brisline.ini", "[Setup]\nkeep=1\n");

    // A folder where the temporary file must go: the write cannot start.
    fs::create_directory(home / "Brisline.ini.tmp");
    fs::create_directory(home / "Brisline.ini.tmp" / "inside");
    auto result = AtomicWriteFile(file, "lost");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("Brisline.ini.tmp"), std::string::npos) << result.error;
    EXPECT_EQ(readFile(file), "[Setup]\nkeep=1\n");
    fs::remove_all(home / "Brisline.ini.tmp");

    // A non-empty folder in the place of the target: the rename fails, the temporary goes.
    fs::create_directories(home / "Target" / "child");
    result = AtomicWriteFile(home / "Target", "x");
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.empty());
    EXPECT_TRUE(fs::is_directory(home / "Target" / "child"));
    EXPECT_FALSE(fs::exists(home / "Target.tmp"));

    // A folder that does not exist.
    result = AtomicWriteFile(home / "missing" / "f.txt", "x");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("missing"), std::string::npos);
}

TEST(AtomicWrite, UnwritableFolderIsReported) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempProgramFolder home;
    const fs::path file = home.write("ro/a.txt", "old");
    fs::permissions(home / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    const auto result = AtomicWriteFile(file, "new");
    fs::permissions(home / "ro", fs::perms::owner_all);
    EXPECT_FALSE(result);
    EXPECT_EQ(readFile(file), "old");
}
