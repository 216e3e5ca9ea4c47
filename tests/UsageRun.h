#pragma once
// A program started with "--help" in a folder of its own: it prints its usage and ends at once,
// without a window and without writing anything into its program folder.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>
#include <string>

#include "tests/TestSupport.h"

namespace korvan::test {

inline void ExpectUsageAndEnd(const char* program, const std::string& name)
{
    const TempProgramFolder folder;
    const std::filesystem::path home = folder / "help";
    std::filesystem::create_directories(home);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KORVAN_HOME", QString::fromStdString(home.string()));
    p.setProcessEnvironment(env);
    p.start(program, {"--help"});
    ASSERT_TRUE(p.waitForStarted(10000)) << program;
    const bool ended = p.waitForFinished(10000);
    if (!ended) p.kill(), p.waitForFinished(5000);
    ASSERT_TRUE(ended) << name << " --help did not end: it went on to run";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    const std::string out = p.readAllStandardOutput().toStdString();
    EXPECT_EQ(out.rfind("Usage: " + name, 0), 0u) << out;
    EXPECT_EQ(p.readAllStandardError().toStdString(), "");
    std::error_code ec;
    EXPECT_TRUE(std::filesystem::is_empty(home, ec)) << "nothing written into the program folder";
}

}  // namespace korvan::test
