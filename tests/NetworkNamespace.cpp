/*
 * Puts the test program, or one test of it, into a network namespace with nothing but loopback in
 * it, and runs helper tools for tests. Two environment variables carry the state from process to
 * process: one marks a program started again as a whole, the other the inner run of one test. Both
 * ways end in bringing loopback up, because a new namespace starts with it down.
 */
#include "tests/NetworkNamespace.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/netguard/NetGuard.h"

namespace korvan::test {

namespace {

constexpr const char* kInNamespace = "KORVAN_TEST_IN_NETNS";
constexpr const char* kProgramStartedAgain = "KORVAN_TEST_PROGRAM_NETNS";

bool BringLoopbackUp()
{
    // The socket is only a handle for the interface ioctls; nothing is sent through it.
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0) return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    // The flags are read first and written back with IFF_UP added, so the other flags stay as they
    // are. If the read fails, nothing is written.
    bool ok = ::ioctl(s, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
    ok = ok && ::ioctl(s, SIOCSIFFLAGS, &request) == 0;
    ::close(s);
    return ok;
}

}  // namespace

void EnterNetworkNamespaceOfItsOwn(char** argv)
{
    // The inner run of a test in a namespace of its own is in one already.
    if (std::getenv(kInNamespace) != nullptr) return;
    // The mark is removed once read, so that programs started from here do not inherit it and skip
    // their own unshare.
    const bool startedAgain = std::getenv(kProgramStartedAgain) != nullptr;
    ::unsetenv(kProgramStartedAgain);
    if (startedAgain || ::unshare(CLONE_NEWNET) == 0) {
        if (!BringLoopbackUp()) std::fprintf(stderr, "the test program's network namespace has no loopback\n");
        // The guard took the namespace at start as its home; without this call a namespace just
        // unshared would count as foreign and everything in it would pass.
        GuardInThisNetworkNamespace();
        return;
    }
    // An ordinary user: the program again, in a user namespace of this user's.
    char self[PATH_MAX] = {};
    // The last byte stays zero because readlink writes no terminator.
    if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0) std::snprintf(self, sizeof self, "%s", argv[0]);
    ::setenv(kProgramStartedAgain, "1", 1);
    // "prog --gtest_filter=A" becomes "unshare -rn /full/path/prog --gtest_filter=A".
    std::vector<char*> args{const_cast<char*>("unshare"), const_cast<char*>("-rn"), self};
    for (char** a = argv + 1; *a != nullptr; ++a) args.push_back(*a);
    args.push_back(nullptr);
    ::execvp("unshare", args.data());
    ::unsetenv(kProgramStartedAgain);
    // Reached only when execvp failed, since it does not return otherwise.
    std::fprintf(stderr, "the test program runs on the machine's network: no network namespace of its own could be "
                         "made (%s)\n", std::strerror(errno));
}

bool RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // A program that cannot be started makes waitForFinished return false as well.
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool InOwnNetworkNamespace(const std::string& gtestFilter, int timeoutMs)
{
    if (std::getenv(kInNamespace) != nullptr) {
        if (BringLoopbackUp()) return true;
        // GTEST_SKIP returns without a value, so it needs a void lambda here. The words "unshare
        // failed" are what the outer run looks for in the output to turn this into a skip of its
        // own.
        [] { GTEST_SKIP() << "unshare failed: the loopback interface cannot be brought up"; }();
        return false;
    }
    QProcess inner;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kInNamespace, "1");
    inner.setProcessEnvironment(env);
    // A test before may have left the working folder in a folder it removed.
    inner.setWorkingDirectory(QCoreApplication::applicationDirPath());
    inner.start("unshare", {"-rn", QCoreApplication::applicationFilePath(),
                            QString::fromStdString("--gtest_filter=" + gtestFilter)});
    if (!inner.waitForStarted(10000)) {
        [] { GTEST_SKIP() << "unshare is not available"; }();
        return false;
    }
    EXPECT_TRUE(inner.waitForFinished(timeoutMs)) << "the run in the namespace did not end";
    const std::string output = inner.readAllStandardOutput().toStdString() + inner.readAllStandardError().toStdString();
    // Refusals are looked for before the exit code: a refused unshare also ends with an error and
    // would otherwise count as a failed test.
    if (output.find("unshare failed") != std::string::npos || output.find("unshare:") != std::string::npos ||
        output.find("Operation not permitted") != std::string::npos) {
        [&] { GTEST_SKIP() << "network namespaces are refused here: " << output.substr(0, 200); }();
        return false;
    }
    EXPECT_EQ(inner.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ]"), std::string::npos) << output;
    return false;
}

}  // namespace korvan::test
