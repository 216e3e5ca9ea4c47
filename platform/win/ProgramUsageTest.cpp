#include "platform/win/ProgramUsage.h"

#include <gtest/gtest.h>

namespace korvan::win {
namespace {

TEST(ProgramUsage, HelpIsAskedByAnyOfItsSpellingsAnywhereAfterTheName)
{
    struct Case {
        std::vector<const char*> argv;
        bool asked;
    };
    const Case cases[] = {
        {{"P"}, false},
        {{"P", "--help"}, true},
        {{"P", "/NOSPLASH", "-h"}, true},
        {{"P", "-?"}, true},
        {{"P", "/?"}, true},
        {{"--help"}, false},  // the program's own name
        {{"P", "pdf", "--helpful.pdf"}, false},
        {{"P", "help"}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(HelpAsked(int(c.argv.size()), c.argv.data()), c.asked) << c.argv.back();
}

TEST(ProgramUsage, TheUsageGoesToStandardOutputEndingInANewLine)
{
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(PrintUsage("Usage: P [x]"), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Usage: P [x]\n");
}

}  // namespace
}  // namespace korvan::win
