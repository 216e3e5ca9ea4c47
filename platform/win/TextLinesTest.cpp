/*
 * Runs the splitter over a table of line-end combinations, then reads a real file and a missing
 * one through ReadTextLines.
 */
#include "platform/win/TextLines.h"

#include <gtest/gtest.h>

#include "tests/TestSupport.h"

namespace korvan::win {
namespace {

using Lines = std::vector<std::string>;

TEST(TextLinesTest, EveryLineEndEndsOneLineAndTheLastAddsNone)
{
    // Only CR followed by LF is a pair: "\n\r" is two ends, and "\r\r\n" is a lone CR and then a
    // pair.
    const struct {
        std::string_view text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n\r", {"", ""}},
        {"\r\r\n", {"", ""}},
        {" a \tb ", {" a \tb "}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.text;
}

TEST(TextLinesTest, ReadsAFileAndAnswersNoneForAMissingOne)
{
    test::TempProgramFolder home;
    // The length 11 is given because the text holds a NUL, which would otherwise end it early.
    EXPECT_EQ(ReadTextLines(home.write("x.txt", std::string("one\r\ntw\0o\r\n", 11))), (Lines{"one", std::string("tw\0o", 4)}));
    EXPECT_FALSE(ReadTextLines(home / "missing.txt"));
}

}  // namespace
}  // namespace korvan::win
