#include "tests/NetworkNamespace.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace korvan::test {

namespace {

constexpr const char* kInNamespace = "KORVAN_TEST_IN_NETNS";

bool BringLoopbackUp()
{
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0) return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool ok = ::ioctl(s, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
    ok = ok && ::ioctl(s, SIOCSIFFLAGS, &request) == 0;
    ::close(s);
    return ok;
}

}  // namespace

bool RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool InOwnNetworkNamespace(const std::string& gtestFilter, int timeoutMs)
{
    if (std::getenv(kInNamespace) != nullptr) {
        if (BringLoopbackUp()) return true;
        [] { GTEST_SKIP() << "unshare failed: the loopback interface cannot be brought up"; }();
        return false;
    }
    QProcess inner;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kInNamespace, "1");
    inner.setProcessEnvironment(env);
    inner.start("unshare", {"-rn", QCoreApplication::applicationFilePath(),
                            QString::fromStdString("--gtest_filter=" + gtestFilter)});
    if (!inner.waitForStarted(10000)) {
        [] { GTEST_SKIP() << "unshare is not available"; }();
        return false;
    }
    EXPECT_TRUE(inner.waitForFinished(timeoutMs)) << "the run in the namespace did not end";
    const std::string output = inner.readAllStandardOutput().toStdString() + inner.readAllStandardError().toStdString();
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
