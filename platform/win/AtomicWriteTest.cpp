/*
 * Runs AtomicWriteFile against real temporary folders and checks what stays on disk after
 * successful and failed saves: contents, permissions, the ".tmp" file and the ".bak" file. Each
 * test builds its own folder, so none depends on another's files. Failures are provoked through
 * the file system itself, with folders in the way or missing write permission. One test forks a
 * child that blocks its own system calls, to look at the temporary file in the state it has right
 * after creation.
 */
#include "platform/win/AtomicWrite.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <vector>

namespace fs = std::filesystem;
using korvan::test::readFile;
using korvan::test::TempProgramFolder;
using korvan::win::AtomicWriteFile;

namespace {

TEST(AtomicWrite, ReplacesTheFileAndLeavesNoTemporary) {
    TempProgramFolder home;
    const fs::path file = home.write("a.ini", "old");
    ASSERT_TRUE(AtomicWriteFile(file, "new contents"));
    EXPECT_EQ(readFile(file), "new contents");
    EXPECT_FALSE(fs::exists(home / "a.ini.tmp"));
    EXPECT_FALSE(fs::exists(home / "a.ini.bak"));

    // The target need not exist beforehand. The explicit length 3 matters: built from the literal
    // alone, the string would end at the leading NUL byte and hold nothing.
    ASSERT_TRUE(AtomicWriteFile(home / "fresh.dat", std::string("\0\1\2", 3)));
    EXPECT_EQ(readFile(home / "fresh.dat"), std::string("\0\1\2", 3));
}

TEST(AtomicWrite, KeepsTheOldFileAsBackupOnRequest) {
    TempProgramFolder home;
    const fs::path file = home.write("dta4.res", "first");
    ASSERT_TRUE(AtomicWriteFile(file, "second", true));
    // The second save must also replace the existing ".bak": it goes from "first" to "second", so
    // one earlier generation is kept.
    ASSERT_TRUE(AtomicWriteFile(file, "third", true));
    EXPECT_EQ(readFile(file), "third");
    EXPECT_EQ(readFile(home / "dta4.res.bak"), "second");
}

TEST(AtomicWrite, KeepsTheOldFilesPermissions) {
    TempProgramFolder home;
    const fs::path file = home.write("secret.ini", "a");
    // Mode 0600 differs from the 0644 a new file usually gets under umask 022, so a replacement
    // made with default permissions would show.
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
    // The inner folder makes the obstacle non-empty, so a plain remove of the ".tmp" path cannot
    // clear it out of the way.
    fs::create_directory(home / "Brisline.ini.tmp" / "inside");
    auto result = AtomicWriteFile(file, "lost");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("Brisline.ini.tmp"), std::string::npos) << result.error;
    EXPECT_EQ(readFile(file), "[Setup]\nkeep=1\n");
    fs::remove_all(home / "Brisline.ini.tmp");

    // A non-empty folder in the place of the target: the rename fails, the temporary goes.
    fs::create_directories(home / "Target" / "child");
    // Here the temporary file can be created and written; the failure comes at the last step,
    // which is why its removal is checked below.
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
    // The permission bits do not stop root, so the save would succeed and the test would prove
    // nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempProgramFolder home;
    const fs::path file = home.write("ro/a.txt", "old");
    fs::permissions(home / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    const auto result = AtomicWriteFile(file, "new");
    // Write permission comes back before the checks, so that the folder's contents can be deleted
    // again whatever their outcome.
    fs::permissions(home / "ro", fs::perms::owner_all);
    EXPECT_FALSE(result);
    EXPECT_EQ(readFile(file), "old");
}

// Stops every call that would finish or undo a save (permissions, sync, rename, removal), so
// that the temporary file stays as it was created.
void FreezeSavesAfterCreate() {
    // The filter loads the system call number, then has two instructions per blocked call: on a
    // match the jump falls through to the return of EPERM, otherwise it skips that one. Ten calls
    // give 1 + 20 + 1 = 22 instructions. EPERM instead of a kill lets the save see an ordinary
    // error and return.
    static const int kBlocked[] = {SYS_fchmod, SYS_fchmodat, SYS_chmod, SYS_fsync, SYS_fdatasync,
                                   SYS_rename, SYS_renameat, SYS_renameat2, SYS_unlink, SYS_unlinkat};
    std::vector<sock_filter> prog;
    prog.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    for (const int nr : kBlocked) {
        prog.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(nr), 0, 1));
        prog.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM));
    }
    prog.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog fprog{static_cast<unsigned short>(prog.size()), prog.data()};
    // Without no-new-privileges the kernel refuses a filter from an unprivileged process. A filter
    // cannot be taken off again, so this belongs in a child process. Exit code 2 tells the parent
    // that it could not be installed.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &fprog) != 0)
        ::_exit(2);
}

TEST(AtomicWrite, TemporaryOfAnOwnerOnlyFileIsOwnerOnlyFromItsCreation) {
    TempProgramFolder home;
    const fs::path file = home.write("secrets.ini", "[AIS]\npassword=old\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::umask(022);
        FreezeSavesAfterCreate();
        // The result is ignored, since the save cannot finish here. With umask 022 a file created
        // with default mode would be left at 0644, because the later chmod is blocked; only
        // creation with 0600 passes.
        AtomicWriteFile(file, "[AIS]\npassword=new\n");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "cannot filter system calls here";
    struct stat st {};
    ASSERT_EQ(::stat((home / "secrets.ini.tmp").c_str(), &st), 0) << "the save did not get as far as creating";
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AtomicWrite, StaleTemporaryIsReplacedAndALinkInItsPlaceNotFollowed) {
    TempProgramFolder home;
    const fs::path file = home.write("a.ini", "old");
    const fs::path victim = home.write("victim.txt", "untouched");
    // Following the link would write "new" into victim.txt; renaming the link itself would turn
    // a.ini into a link. The three checks below rule out both.
    fs::create_symlink(victim, home / "a.ini.tmp");
    ASSERT_TRUE(AtomicWriteFile(file, "new"));
    EXPECT_EQ(readFile(victim), "untouched");
    EXPECT_EQ(readFile(file), "new");
    EXPECT_FALSE(fs::is_symlink(file));

    // The leftover is longer than "next", so reusing it without truncation would leave its tail in
    // the result.
    home.write("a.ini.tmp", "half a save that was killed, and longer than the next");
    ASSERT_TRUE(AtomicWriteFile(file, "next"));
    EXPECT_EQ(readFile(file), "next");
    EXPECT_FALSE(fs::exists(home / "a.ini.tmp"));
}

}  // namespace
