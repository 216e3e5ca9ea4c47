// The $PZRVL message of the selected bearings: its records, counts, letters, notes made safe for
// a sentence, the closing record with or without the estimated position, and the checksums.

#include <gtest/gtest.h>

#include "navtools/brglist/BearingSentences.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/Com.h"
#include "sentences/NmeaChecksum.h"

namespace korvan::navtools::brglist {
namespace {

// The result is an OLE date: whole days in the integer part, the time of day in the fraction. The
// late hour that Selected passes, 23:55:30, lets a zone step of ten minutes carry an entry into
// 19.12.
double Day(int hour, int minute, int second)
{
    return win::EncodeOleDate({2026, 12, 18, hour, minute, second, 0}).value();
}

// The two ends lie in opposite hemispheres, so the position found in a record shows at once
// whether it was taken from the near or the far end.
TBearings Selected(BearingKind kind, bool lop, std::string note)
{
    TBearings e;
    e.selected = true;
    e.kind = kind;
    e.lop = lop;
    // toGeoPoint takes the longitude first. 10.5 is 10 degrees 30 minutes, hence 01030.000,E, and
    // 59.5 gives 5930.000,N.
    e.from = ce::geo::toGeoPoint(10.5, 59.5);  // 5930.000,N,01030.000,E
    e.to = ce::geo::toGeoPoint(-0.5, -1.25);   // 0115.000,S,00030.000,W
    e.time = Day(23, 55, 30);
    e.bearingDeg = 45.04;
    e.rangeNm = 2.345;
    e.note = std::move(note);
    return e;
}

TEST(BearingSentences, ThreeEntriesWithNotesMakeSevenSentences)
{
    // The default entry in second place is unselected. It gets no records and uses up no entry
    // number, so the third entry in the list goes out as number 2.
    const BearingList list{Selected(BearingKind::Chart, false, "a, b"), TBearings{},
                           Selected(BearingKind::BearingAndRange, false, "\u00C6gir"),
                           Selected(BearingKind::Observed, false, "OBD 03")};
    const std::vector<std::string> message = BuildBearingSentences(list, 1, 4, std::nullopt, Day(12, 0, 0));
    // Each of the three selected entries gives a type 1 record and, for its note, a type 2 record;
    // the closing type 3 record makes seven.
    ASSERT_EQ(message.size(), 7u);
    for (size_t i = 0; i < message.size(); ++i) {
        const std::string& s = message[i];
        EXPECT_EQ(s.substr(0, 15), "$PZRVL,07," + std::string(i < 9 ? "0" : "") + std::to_string(i + 1) + ",4,");
        ASSERT_GE(s.size(), 5u);
        EXPECT_EQ(s.substr(s.size() - 2), "\r\n");
        // The last five characters are the star, two checksum digits, CR and LF. Building the
        // sentence again from the rest must give the same text.
        const std::string body = s.substr(0, s.size() - 5);
        EXPECT_EQ(sentences::WithNmeaChecksum(body), s);
    }
    // The entry time moves by one zone step of ten minutes, into the next day.
    EXPECT_EQ(message[0], sentences::WithNmeaChecksum("$PZRVL,07,01,4,1,1,19,12,26,000530,045.0,,B,5930.000,N,01030.000,E"));
    // A comma inside a note would split the field, so it goes out as a dash.
    EXPECT_EQ(message[1], sentences::WithNmeaChecksum("$PZRVL,07,02,4,2,1,a- b"));
    EXPECT_EQ(message[2], sentences::WithNmeaChecksum("$PZRVL,07,03,4,1,2,19,12,26,000530,045.0,2.35,D,5930.000,N,01030.000,E"));
    EXPECT_EQ(message[3], sentences::WithNmeaChecksum("$PZRVL,07,04,4,2,2,Egir"));
    EXPECT_NE(message[4].find(",O,5930.000,N"), std::string::npos);
    // Without an estimated position the closing record has the letter O and empty position fields.
    // It carries the time passed in unchanged, 120000, although the zone step is 1.
    EXPECT_EQ(message[6], sentences::WithNmeaChecksum("$PZRVL,07,07,4,3,18,12,26,120000,O,,N,,E"));
}

TEST(BearingSentences, LettersPositionsAndTheEstimatedPosition)
{
    // A line of position is sent with its far end, any other bearing with its near end. The last
    // case also pins the empty range field.
    struct Case {
        BearingKind kind;
        bool lop;
        std::string letter;
    } const cases[] = {
        {BearingKind::BearingAndRange, true, ",R,0115.000,S,00030.000,W"},
        {BearingKind::Chart, true, ",L,0115.000,S,00030.000,W"},
        {BearingKind::Entered, true, ",L,0115.000,S"},
        {BearingKind::BearingAndRange, false, ",D,5930.000,N"},
        {BearingKind::Observed, false, ",O,5930.000,N"},
        {BearingKind::Entered, false, ",B,5930.000,N"},
        {BearingKind::RangeSwitchedOff, false, ",045.0,,B,5930.000,N"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> fields = BuildBearingFields({Selected(c.kind, c.lop, "")}, 0);
        ASSERT_EQ(fields.size(), 1u) << "no note, no type-2 record";
        EXPECT_NE(fields[0].find(c.letter), std::string::npos) << fields[0];
    }
    const EstimatedPosition ep{ce::geo::toGeoPoint(10.5, 59.5), Day(6, 0, 0)};
    const std::vector<std::string> message =
        BuildBearingSentences({Selected(BearingKind::BearingAndRange, false, "")}, -6, 9, ep, Day(12, 0, 0));
    ASSERT_EQ(message.size(), 2u);
    // Zone step -6 is minus 60 minutes, so the position's 06:00 goes out as 050000.
    EXPECT_EQ(message[1], sentences::WithNmeaChecksum("$PZRVL,02,02,9,3,18,12,26,050000,E,5930.000,N,01030.000,E"));
    EXPECT_TRUE(BuildBearingSentences({TBearings{}}, 0, 1, std::nullopt, 0.0).empty()) << "nothing selected";
    // The sequence is a single digit that runs from 1 to 9 and starts again at 1.
    EXPECT_EQ(NextMessageSequence(9), 1);
    EXPECT_EQ(NextMessageSequence(1), 2);
}

TEST(BearingSentences, ALongNoteGoesOutCutTo57Characters)
{
    // The note has 60 characters. The 57th is a letter outside ASCII that must arrive as a whole
    // "o", so the cut has to count characters and not the bytes of the UTF-8 text.
    const std::string note = std::string(56, 'x') + "\u00F8" + "yyy";
    const std::vector<std::string> fields = BuildBearingFields({Selected(BearingKind::Chart, false, note)}, 0);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[1], "2,1," + std::string(56, 'x') + "o");
}

}  // namespace
}  // namespace korvan::navtools::brglist
