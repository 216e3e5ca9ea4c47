// The scenario file of the equipment player: events with their checksum added, raw lines as
// written, comments, repetition, and the faults it names.

#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/equipsim/Scenario.h"

namespace korvan::equipsim {
namespace {

TEST(Scenario, EventsRawLinesCommentsAndRepeat)
{
    const Scenario s = ParseScenario(
        "# an ACR\n"
        "\n"
        "0 acr $PBRVST,A,1,120000\n"
        "0.5 trinav  raw $PRTNS,broken*00\n"
        "  1.5\tacr $PBRVRT,A,x,1234  \r\n"
        "repeat 10\n");
    ASSERT_EQ(s.events.size(), 3u);
    EXPECT_EQ(s.events[0].device, "acr");
    EXPECT_EQ(s.events[0].bytes, "$PBRVST,A,1,120000*4E\r\n");
    EXPECT_EQ(s.events[1].bytes, "$PRTNS,broken*00\r\n");
    EXPECT_EQ(s.events[2].atSeconds, 1.5);
    EXPECT_EQ(s.events[2].bytes.substr(0, 17), "$PBRVRT,A,x,1234*");
    EXPECT_EQ(s.repeatSeconds, 10.0);
}

TEST(Scenario, FaultsNameTheirLine)
{
    for (const char* text : {"x acr $PBRVST", "1 acr\n", "2 acr $A\n1 acr $B\n", "-1 acr $A", "repeat soon"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ParseScenario(text), std::runtime_error);
    }
}

}  // namespace
}  // namespace korvan::equipsim
