// Whole-file copies made by the kernel, several at a time: contents and permissions, the
// fall-back where the kernel cannot copy between the two file systems, a destination that is
// a link, the first failure given back, and the progress told on the calling thread.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

#include "chartimport/files/FileCopies.h"
#include "tests/TestSupport.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;

std::string Bytes(size_t size, char seed)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = char(seed + i * 131 % 251);
    return bytes;
}

TEST(FileCopies, ManyFilesOfEverySizeAreCopiedWithTheirPermissions)
{
    korvan::test::TempProgramFolder home;
    std::vector<FileCopy> copies;
    for (size_t i = 0; i < 40; ++i) {
        const size_t size = i == 0 ? 0 : (size_t(1) << (i % 22)) + i;  // empty up to 2 MB and more
        const fs::path from = home.write("m/" + std::to_string(i) + ".dat", Bytes(size, char(i)));
        copies.push_back({from, home / ("copy/" + std::to_string(i) + ".dat")});
    }
    fs::permissions(copies[1].from, fs::perms::owner_read | fs::perms::group_read);
    home.write("copy/2.dat", "an older and longer file that is replaced by the copy");
    fs::create_directories(home / "copy");
    ASSERT_EQ(CopyFiles(copies), "");
    for (const FileCopy& copy : copies) EXPECT_EQ(korvan::test::readFile(copy.to), korvan::test::readFile(copy.from)) << copy.to;
    EXPECT_EQ(fs::status(copies[1].to).permissions(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(CopyFiles({}), "");
}

TEST(FileCopies, FilesAreCopiedBetweenFileSystems)
{
    // Shared memory is a file system of its own, between which and the test folder the kernel's
    // range copy refuses to work.
    const fs::path shm = "/dev/shm";
    if (!fs::is_directory(shm) || ::access(shm.c_str(), W_OK) != 0) GTEST_SKIP() << "no writable /dev/shm";
    korvan::test::TempProgramFolder home;
    // A folder of its own: test runs of several worktrees share /dev/shm.
    std::string made = (shm / "korvan-filecopies-XXXXXX").string();
    ASSERT_NE(::mkdtemp(made.data()), nullptr);
    const fs::path other = made;
    const std::string bytes = Bytes(3 << 20, 'x');
    const fs::path from = home.write("big.dat", bytes);
    // There, then back: two calls, as the copies of one call run at the same time.
    std::string failure = CopyFiles({{from, other / "big.dat"}});
    failure += CopyFiles({{other / "big.dat", home / "back.dat"}});
    const std::string there = korvan::test::readFile(other / "big.dat");
    fs::remove_all(other);
    ASSERT_EQ(failure, "");
    EXPECT_EQ(there, bytes);
    EXPECT_EQ(korvan::test::readFile(home / "back.dat"), bytes);
}

TEST(FileCopies, ALinkIsNeverWrittenThroughAndTheFirstFailureIsNamed)
{
    korvan::test::TempProgramFolder home;
    const fs::path secret = home.write("secret/passwd", "outside the copy");
    const fs::path from = home.write("m/a.dat", "medium");
    fs::create_directories(home / "copy");
    fs::create_symlink(secret, home / "copy" / "a.dat");
    const std::string failure = CopyFiles({{from, home / "copy" / "a.dat"}});
    EXPECT_EQ(failure.rfind("cannot copy " + from.string() + ": ", 0), 0u) << failure;
    EXPECT_EQ(korvan::test::readFile(secret), "outside the copy");

    const std::string missing = CopyFiles({{home / "m" / "gone.dat", home / "copy" / "gone.dat"}});
    EXPECT_EQ(missing, "cannot copy " + (home / "m" / "gone.dat").string() + ": No such file or directory");
    EXPECT_FALSE(fs::exists(home / "copy" / "gone.dat"));
}

TEST(FileCopies, ProgressGrowsToTheWholeOnTheCallingThreadAndWhatItThrowsComesBack)
{
    korvan::test::TempProgramFolder home;
    std::vector<FileCopy> copies;
    std::uintmax_t total = 0;
    for (size_t i = 0; i < 9; ++i) {
        const size_t size = i == 4 ? 0 : (size_t(3) << 20) * (i % 3 + 1) + i;  // several steps each, one empty
        copies.push_back({home.write("m/" + std::to_string(i) + ".dat", Bytes(size, char(i))), home / ("copy/" + std::to_string(i))});
        total += size;
    }
    fs::create_directories(home / "copy");
    std::vector<std::uintmax_t> told;
    bool elsewhere = false;
    const auto caller = std::this_thread::get_id();
    ASSERT_EQ(CopyFiles(copies, [&](std::uintmax_t bytes) {
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
        told.push_back(bytes);
    }), "");
    EXPECT_FALSE(elsewhere);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), total);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(std::adjacent_find(told.begin(), told.end()), told.end()) << ::testing::PrintToString(told);  // each count told once
    for (const FileCopy& copy : copies) EXPECT_EQ(korvan::test::readFile(copy.to), korvan::test::readFile(copy.from));

    // A progress that throws (a cancelled install) ends the copies: the exception comes back
    // once the running copies are done, so no copy is left half made.
    std::vector<FileCopy> many;
    for (size_t i = 0; i < 40; ++i) many.push_back({copies[1].from, home / ("many/" + std::to_string(i))});
    fs::create_directories(home / "many");
    EXPECT_THROW(CopyFiles(many, [](std::uintmax_t) { throw std::runtime_error("cancelled"); }), std::runtime_error);
    const std::string whole = korvan::test::readFile(copies[1].from);
    for (const FileCopy& copy : many) {
        if (fs::exists(copy.to)) {
            EXPECT_EQ(korvan::test::readFile(copy.to), whole) << copy.to;
        }
    }

    // A failure is given back as without progress.
    const std::string missing = CopyFiles({{home / "m" / "gone.dat", home / "copy" / "gone"}}, [](std::uintmax_t) {});
    EXPECT_EQ(missing, "cannot copy " + (home / "m" / "gone.dat").string() + ": No such file or directory");
}

}  // namespace
}  // namespace korvan::chartimport
