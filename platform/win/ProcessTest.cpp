#include "platform/win/Process.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "tests/TestSupport.h"

namespace korvan::win {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

TEST(Process, ExitCodes) {
    struct Case {
        const char* program;
        std::vector<std::string> args;
        int exitCode;
    };
    const Case cases[] = {
        {"/bin/true", {}, 0},
        {"/bin/false", {}, 1},
        {"/bin/sh", {"-c", "exit 7"}, 7},
        {"/bin/sh", {"-c", "exit 255"}, -1},  // exit(-1) of a program reads back as -1
        {"/bin/sh", {"-c", "kill -9 $$"}, kExitCodeUnreadable},
    };
    for (const Case& c : cases) {
        auto p = Process::Start(c.program, c.args);
        ASSERT_TRUE(p.has_value()) << c.program;
        ASSERT_TRUE(p->Wait(10s, 10ms));
        EXPECT_EQ(p->ExitCode(), c.exitCode) << c.program;
    }
}

TEST(Process, RunningProcessTimesOutThenIsKilled) {
    auto p = Process::Start("sleep", {"30"}, {.newProcessGroup = true});
    ASSERT_TRUE(p.has_value());
    EXPECT_FALSE(p->Wait(50ms, 10ms));
    EXPECT_EQ(p->ExitCode(), kExitCodeNotRead);
    EXPECT_EQ(::getpgid(p->Id()), p->Id());
    EXPECT_TRUE(IsProcessRunning("SLEEP.EXE"));
    EXPECT_TRUE(p->Kill());
    ASSERT_TRUE(p->Wait(5s, 10ms));
    EXPECT_EQ(p->ExitCode(), kExitCodeUnreadable);
    EXPECT_EQ(p->TermSignal(), SIGKILL);
}

TEST(Process, ArgumentsWithBlanksAndQuotesArriveUnsplit) {
    test::TempProgramFolder home;
    const fs::path dir = home / "dir with \"quote\" and blank";
    const fs::path script = home.write("dir with \"quote\" and blank/it's a script.sh",
                                       "#!/bin/sh\nprintf '%s\\n' \"$@\" > args.txt\npwd >> args.txt\n");
    fs::permissions(script, fs::perms::owner_all);
    auto p = Process::Start(script, {"a b", "\"q\"", "$HOME;rm -rf x", ""}, {.workingFolder = dir});
    ASSERT_TRUE(p.has_value());
    ASSERT_TRUE(p->Wait(10s, 10ms));
    EXPECT_EQ(p->ExitCode(), 0);
    EXPECT_EQ(test::readFile(dir / "args.txt"),
              "a b\n\"q\"\n$HOME;rm -rf x\n\n" + fs::canonical(dir).string() + "\n");
}

TEST(Process, StartFailureSaysWhy) {
    std::string error;
    EXPECT_FALSE(Process::Start("/nonexistent/Repolin", {}, {}, &error).has_value());
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

// Waits until the process has ended but is not yet reaped (or is gone altogether).
bool WaitUntilEnded(pid_t pid) {
    for (int i = 0; i < 1000; ++i) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(in, line)) return true;
        const std::size_t close = line.rfind(')');
        if (close != std::string::npos && line.substr(close + 2, 1) == "Z") return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

TEST(Process, EndedChildrenDoNotCountAsRunning) {
    test::TempProgramFolder home;
    // Named for this test process, so that another run of this test on the machine is not seen.
    const std::string name = "Probe" + std::to_string(::getpid());
    const fs::path probe = home.write(name, "#!/bin/sh\nsleep 1\n");
    fs::permissions(probe, fs::perms::owner_all);

    auto kept = Process::Start(probe, {});
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(IsProcessRunning("probe" + std::to_string(::getpid()) + ".exe"));
    ASSERT_TRUE(WaitUntilEnded(kept->Id()));  // ended, not yet waited for: a zombie
    EXPECT_FALSE(IsProcessRunning(name));
    EXPECT_TRUE(kept->HasEnded());

    pid_t droppedPid = 0;
    {
        auto dropped = Process::Start(probe, {});
        ASSERT_TRUE(dropped.has_value());
        droppedPid = dropped->Id();
    }  // dropped while running: handed to the reaper
    ASSERT_TRUE(WaitUntilEnded(droppedPid));
    EXPECT_FALSE(IsProcessRunning(name));  // also reaps it
    EXPECT_FALSE(fs::exists("/proc/" + std::to_string(droppedPid)));
    EXPECT_FALSE(IsProcessRunning("no-such-program-korvan.exe"));
}

}  // namespace
}  // namespace korvan::win
