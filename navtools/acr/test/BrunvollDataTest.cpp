// The Brunvoll ACR's status and route check sentences: each field broken in turn, the values
// kept, the ages of 11 s and the panel they give, the mismatch counter against the CRC of the
// sent route file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "navtools/acr/BrunvollData.h"
#include "navtools/acr/test/RecordingAcrWindow.h"
#include "tests/TestSupport.h"

namespace korvan::navtools {
namespace {

struct Row {
    const char* sentence;
    bool accepted;
    int mode;       // kept when accepted
    bool etaValid;
    double etaSeconds;
};

TEST(BrunvollStatus, EachFieldValidatedInOrder)
{
    const Row rows[] = {
        {"$PBRVST,A,3,123456", true, 3, true, 12 * 3600 + 34 * 60 + 56},
        {"$PBRVST,V,0,", true, 0, false, 0},                      // no ETA
        {"$PBRVST,A,9,235959.75", true, 9, true, 86399},          // a fraction: whole seconds
        {"$PBRVST,A,2,000000,X,Y", true, 2, true, 0},             // fields beyond ignored
        {"$PBRVST,X,3,123456", false},                            // engage flag
        {"$PBRVST,,3,123456", false},
        {"$PBRVST,AA,3,123456", false},
        {"$PBRVST,A,,123456", false},                             // mode empty
        {"$PBRVST,A,12,123456", false},                           // two digits
        {"$PBRVST,A,x,123456", false},
        {"$PBRVST,A,3,243456", false},                            // hour 24
        {"$PBRVST,A,3,126056", false},                            // minute 60
        {"$PBRVST,A,3,123460", false},                            // second 60
        {"$PBRVST,A,3,1234", false},                              // four characters
        {"$PBRVST,A,3,12-456", false},
        {"$PBRVST,A,3,1234.5.6", false},
        {"$PBRVST,A,3", false},                                   // two data fields
        {"$PBRVST,A", false},                                     // shorter than 10 characters
        {"$PBRVST,A,3,123456,", true, 3, true, 12 * 3600 + 34 * 60 + 56},
        {"$PBRVST,A,3,123456,!x", false},                          // a reserved character
        {"$PBRVST,A,3,123456^2G", false},                          // "^" without two hex digits
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sentence);
        BrunvollData d;
        d.modeNumber = 7;
        d.ParseSentence(row.sentence);
        EXPECT_EQ(d.statusAge, row.accepted ? kBrunvollAgeSeconds : -1);
        EXPECT_EQ(d.modeNumber, row.accepted ? row.mode : 7);
        if (!row.accepted) continue;
        EXPECT_EQ(d.etaValid, row.etaValid);
        EXPECT_DOUBLE_EQ(d.etaDayFraction * 86400.0, row.etaSeconds);
    }
    BrunvollData d;
    d.ParseSentence("$PBRVST,A,1,000000," + std::string(60, 'x'));  // 79 characters
    EXPECT_EQ(d.statusAge, -1);
}

struct CheckRow {
    const char* sentence;
    bool accepted;
    bool known;
    uint16_t crc;
};

TEST(BrunvollRouteCheck, EachFieldValidatedInOrder)
{
    const CheckRow rows[] = {
        {"$PBRVRT,A,any text,12AF", true, true, 0x12AF},
        {"$PBRVRT,V,,0000", true, true, 0},
        {"$PBRVRT,A,text,", true, false, 0},        // no CRC: none known any more
        {"$PBRVRT,A,text,12af", false},             // lower-case hexadecimal
        {"$PBRVRT,A,text,12A", false},              // three characters
        {"$PBRVRT,A,text,12AF0", false},
        {"$PBRVRT,A,text,12G0", false},
        {"$PBRVRT,B,text,12AF", false},
        {"$PBRVRT,A,text", false},                  // two data fields
        {"$PBRVRT,A,x,12AF,more", true, true, 0x12AF},
    };
    for (const CheckRow& row : rows) {
        SCOPED_TRACE(row.sentence);
        BrunvollData d;
        d.routeCrcKnown = true;
        d.reportedRouteCrc = 0x4444;
        d.ParseSentence(row.sentence);
        EXPECT_EQ(d.routeCheckAge, row.accepted ? kBrunvollAgeSeconds : -1);
        EXPECT_EQ(d.routeCrcKnown, row.accepted ? row.known : true);
        EXPECT_EQ(d.reportedRouteCrc, row.accepted ? row.crc : 0x4444);
    }
}

TEST(BrunvollData, OtherAddressesAndShortTextsAreIgnored)
{
    BrunvollData d;
    for (const char* s : {"$PBRVXX,A,3,123456", "$PBRV", "$PBRVS", "$PBRVSTA,3,123456", "$PBRVST"}) d.ParseSentence(s);
    EXPECT_EQ(d.statusAge, -1);
    EXPECT_EQ(d.modeNumber, kModeNoInput);
    EXPECT_EQ(d.routeCheckAge, -1);
}

TEST(BrunvollData, StatusLivesElevenSecondsAndThePanelFollows)
{
    RecordingAcrWindow window;
    BrunvollData d;
    d.Connect(&window);
    EXPECT_EQ(d.StatusView().stateText, "No Input");
    EXPECT_EQ(d.StatusView().baseHeightPx, 58);

    d.ParseSentence("$PBRVST,A,1,093000");
    BrunvollStatusView view = d.StatusView();
    EXPECT_EQ(view.stateText, "Heading Control");
    EXPECT_EQ(view.etaText, "ETA  09:30:00");
    EXPECT_EQ(view.baseHeightPx, 82);
    for (int s = 1; s <= 10; ++s) d.Tick();
    EXPECT_EQ(d.StatusView().stateText, "Heading Control");
    d.Tick();
    EXPECT_EQ(window.shown.back().stateText, "Lost Input");
    EXPECT_EQ(window.shown.back().etaText, "");
    EXPECT_EQ(window.shown.back().baseHeightPx, 58);
    EXPECT_EQ(window.shown.size(), 11u);  // one refresh a second while the panel is visible

    d.ParseSentence("$PBRVST,A,4,");
    EXPECT_EQ(d.StatusView().stateText, "Station Keeping");
    d.ParseSentence("$PBRVST,A,7,");
    EXPECT_EQ(d.StatusView().stateText, "Unrecognized");

    window.panelVisible = false;
    d.Tick();
    EXPECT_EQ(window.shown.size(), 11u);
}

TEST(BrunvollData, MismatchPanelElevenSecondsAfterTheFirstDifferingCrc)
{
    RecordingAcrWindow window;
    BrunvollData d;
    d.Connect(&window);
    d.sentRouteCrc = 0x1234;
    int seconds = 0;
    while (!d.StatusView().alertShown && seconds < 30) {
        d.ParseSentence("$PBRVRT,A,route,5678");
        d.Tick();
        ++seconds;
    }
    EXPECT_EQ(seconds, 11);
    EXPECT_TRUE(window.shown.back().alertShown);

    d.ParseSentence("$PBRVRT,A,route,1234");
    EXPECT_EQ(d.mismatchCounter, kMismatchStartSeconds);
    d.Tick();
    EXPECT_FALSE(window.shown.back().alertShown);

    // The reports stop: 11 s later no route CRC is known and the panel stays hidden.
    for (int s = 0; s < 11; ++s) d.Tick();
    EXPECT_FALSE(d.routeCrcKnown);
    EXPECT_EQ(d.reportedRouteCrc, 0);
    EXPECT_FALSE(window.shown.back().alertShown);
}

class RouteFileCrc : public ::testing::Test {
protected:
    std::filesystem::path File(const std::string& name, const std::string& bytes) { return folder.write(name, bytes); }
    test::TempProgramFolder folder;
};

TEST_F(RouteFileCrc, X25OfTheWholeFileOrUnchanged)
{
    BrunvollData d;
    d.ComputeRouteFileCrc(File("check.rtz", "123456789"));
    EXPECT_EQ(d.sentRouteCrc, 0x906E);  // the CRC-16/X-25 check value

    std::string big(5000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7);
    d.ComputeRouteFileCrc(File("big.rtz", big));
    const uint16_t bigCrc = d.sentRouteCrc;
    EXPECT_NE(bigCrc, 0x906E);
    big[4999] ^= 1;
    d.ComputeRouteFileCrc(File("big2.rtz", big));
    EXPECT_NE(d.sentRouteCrc, bigCrc);  // the last block is read too

    d.sentRouteCrc = 0x1234;
    d.ComputeRouteFileCrc(File("empty.rtz", ""));
    d.ComputeRouteFileCrc(folder.path() / "missing.rtz");
    d.ComputeRouteFileCrc({});
    d.ComputeRouteFileCrc(folder.path());  // a folder cannot be read
    EXPECT_EQ(d.sentRouteCrc, 0x1234);
}

}  // namespace
}  // namespace korvan::navtools
