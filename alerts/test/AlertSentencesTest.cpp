/*
 * Pins down the exact text of the outgoing alert sentences: ALF, ALR, ALC, ACN, ARC and HBT. Most
 * tests start from OwnAlert, change the fields in question and compare with a body that Sentence
 * completes with checksum and line end. FormatAlf and FormatAlfContinuation are coupled through
 * the alert itself: the first sets TwoPartText when the text needs a second sentence, and the
 * second relies on that flag and clears it. They must therefore be called in that order on the
 * same alert object.
 */
#include "alerts/AlertSentences.h"

#include <gtest/gtest.h>

#include "alerts/test/AlertTestSupport.h"

namespace korvan::alerts::test {
namespace {

TAlarm OwnAlert(std::string description) {
    // Fresh supplies what is not set below. The expected sentences show the results: time
    // 120000.000, an empty instance, revision 1 and escalation 0.
    TAlarm a = TAlarm::Fresh(kNoon, 0);
    a.Type = tagALARM_TYPES::AT_LOST_POSITION_1_WARNING;
    a.Number = 558;
    a.Category = 'B';
    a.Priority = 2;
    a.Mnemonic = "SRN";
    a.Identifier = 10558;
    a.Description = std::move(description);
    return a;
}

TEST(AlertSentences, ChecksumIsTheXorAfterTheDollarInUpperCaseHex) {
    // These checksums are written out as literals, so they also hold without the Sentence helper.
    // An empty body stays empty and gets no frame.
    EXPECT_EQ(AppendChecksum("$EIALR,,,V,V,"), "$EIALR,,,V,V,*7F\r\n");
    EXPECT_EQ(FormatEmptyAlr(), "$EIALR,,,V,V,*7F\r\n");
    EXPECT_EQ(AppendChecksum(""), "");
    EXPECT_EQ(FormatHbt('A', 0), "$EIHBT,28.0,A,0*1B\r\n");
}

TEST(AlertSentences, TimeOfDayKeepsSecondsAndMilliseconds) {
    EXPECT_EQ(FormatTimeOfDay(kNoon, false), "120000");
    // 3662.25 seconds after noon are 1 h 1 min 2.25 s, hence 13:01:02.250.
    EXPECT_EQ(FormatTimeOfDay(kNoon + (3600 + 62.25) * kSecond, true), "130102.250");
    EXPECT_EQ(FormatTimeOfDay(kNoon + 0.9994 * kSecond, false), "120000");  // no rounding up
    // 0.4999999 of a day is 43199.99136 s after noon. The milliseconds are cut to 991, so the time
    // cannot roll over to midnight.
    EXPECT_EQ(FormatTimeOfDay(kNoon + 0.4999999, true), "235959.991");
}

TEST(AlertSentences, AlfOfEachStateCarriesItsLetter) {
    struct Row {
        const char* legend;
        bool active, acknowledged, silenced, transferred;
        int32_t priority;
        char letter;
    };
    // While the alert is active, the letter depends on the other flags and, for a transfer, on the
    // priority: 'O' appears for a warning, but a transferred caution keeps 'V' or 'S'. Once
    // inactive, a missing acknowledgement gives 'U' and an existing one 'N'.
    const Row rows[] = {
        {"active", true, false, false, false, 2, 'V'},
        {"silenced", true, false, true, false, 2, 'S'},
        {"acknowledged", true, true, false, false, 2, 'A'},
        {"transferred warning", true, false, false, true, 2, 'O'},
        {"transferred caution reports V", true, false, false, true, 1, 'V'},
        {"transferred silenced caution reports S", true, false, true, true, 1, 'S'},
        {"rectified", false, false, false, false, 2, 'U'},
        {"normal", false, true, false, false, 2, 'N'},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.legend);
        // A fresh alert for each row keeps flags from one row out of the next.
        TAlarm a = OwnAlert("Short");
        a.Active = r.active;
        a.Acknowledged = r.acknowledged;
        a.Silenced = r.silenced;
        a.Transferred = r.transferred;
        a.Priority = r.priority;
        const char priority = r.priority == 2 ? 'W' : 'C';
        EXPECT_EQ(FormatAlf(a, 3, true), Sentence(std::string("$EIALF,1,1,3,120000.000,B,") + priority + "," +
                                                  r.letter + ",SRN,10558,,1,0,Short"));
    }
}

TEST(AlertSentences, SixteenCharactersFitOneAlfSeventeenNeedTwo) {
    TAlarm a = OwnAlert("Lost Sensor Posi");  // 16
    EXPECT_EQ(FormatAlf(a, 0, true),
              "$EIALF,1,1,0,120000.000,B,W,V,SRN,10558,,1,0,Lost Sensor Posi*45\r\n");
    EXPECT_FALSE(a.TwoPartText);
    // Without TwoPartText there is nothing to continue, and the result is an empty string instead
    // of a sentence.
    EXPECT_EQ(FormatAlfContinuation(a, 0), "");

    a = OwnAlert("  Lost Sensor Position 1 ");  // trimmed to 24
    a.Instance = 7;
    a.Revision = 12;
    a.Escalation = 3;
    EXPECT_EQ(FormatAlf(a, 9, true),
              Sentence("$EIALF,2,1,9,120000.000,B,W,V,SRN,10558,7,12,3,Lost Sensor Posi"));
    EXPECT_TRUE(a.TwoPartText);
    // The second sentence leaves time, category, priority and state empty but repeats the
    // identifying fields. It carries the whole text again, not just the part after the 16th
    // character.
    EXPECT_EQ(FormatAlfContinuation(a, 9),
              Sentence("$EIALF,2,2,9,,,,,SRN,10558,7,12,3,Lost Sensor Position 1"));
    // Fetching the continuation clears the flag, so it is not due a second time.
    EXPECT_FALSE(a.TwoPartText);
}

TEST(AlertSentences, SecondAlfIsCutSoTheSentenceStaysWithin78Characters) {
    TAlarm a = OwnAlert(std::string(70, 'x'));
    a.Mnemonic = "SRN";
    a.Identifier = 1234567;
    a.Instance = 0;
    // middle part "0,,,,,SRN,1234567,,1,0" is 22 characters: 44 of the text fit
    FormatAlf(a, 0, true);
    // FormatAlf had to run first to set TwoPartText. The length adds up as 11 for "$EIALF,2,2,",
    // 22 for the middle part, 1 comma and 44 of the 70 text characters, which makes 78.
    const std::string second = FormatAlfContinuation(a, 0);
    EXPECT_EQ(second, Sentence("$EIALF,2,2,0,,,,,SRN,1234567,,1,0," + std::string(44, 'x')));
    // The five characters taken off are "*hh" and CR LF, which do not count towards the limit.
    EXPECT_EQ(second.size() - 5, 78u);
}

TEST(AlertSentences, AlfWithoutPositionHasAnEmptyTimeField) {
    TAlarm a = OwnAlert("Short");
    // The milliseconds of the time field come from ChangedMs, here .042. With the last argument
    // false the field stays empty, but its comma remains so that later fields keep their places.
    a.ChangedMs = 42;
    EXPECT_EQ(FormatAlf(a, 1, false), Sentence("$EIALF,1,1,1,,B,W,V,SRN,10558,,1,0,Short"));
    EXPECT_EQ(FormatAlf(a, 1, true), Sentence("$EIALF,1,1,1,120000.042,B,W,V,SRN,10558,,1,0,Short"));
}

TEST(AlertSentences, EmergencyPriorityAndDegreeSignOfOtherEquipment) {
    // The text holds the degree sign as the two UTF-8 bytes C2 B0. An own alert sends it as the
    // single byte B0, while an external one sends the escape "^B0" in both ALF and ALR.
    TAlarm a = OwnAlert("Off 5\xC2\xB0");
    a.Priority = 4;
    a.Mnemonic = "ANZ";
    a.Identifier = 18063;
    EXPECT_EQ(FormatAlf(a, 0, true), Sentence("$EIALF,1,1,0,120000.000,B,E,V,ANZ,18063,,1,0,Off 5\xB0"));
    a.External = true;
    EXPECT_EQ(FormatAlf(a, 0, true), Sentence("$EIALF,1,1,0,120000.000,B,E,V,ANZ,18063,,1,0,Off 5^B0"));
    a.Number = 63;
    EXPECT_EQ(FormatAlr(a, true), Sentence("$EIALR,120000,063,A,V,Off 5^B0"));
}

TEST(AlertSentences, CharactersThatBreakTheFrameBecomeBlanks) {
    // An asterisk introduces the checksum, a dollar or exclamation mark starts a sentence and CR
    // ends one. Each is replaced by one blank, so the length of the text does not change.
    TAlarm a = OwnAlert("a*b$c!d\re");
    EXPECT_EQ(FormatAlf(a, 0, true), Sentence("$EIALF,1,1,0,120000.000,B,W,V,SRN,10558,,1,0,a b c d e"));
}

TEST(AlertSentences, AlrCarriesNumberStatesAndFixedTexts) {
    TAlarm a = OwnAlert("Lost Sensor Position 1");
    a.Type = tagALARM_TYPES::AT_LOST_POSITION_1;
    a.Number = 7;
    // The number is padded to three digits. The next two fields are separate yes/no flags, active
    // and then acknowledged, with 'A' for yes and 'V' for no.
    EXPECT_EQ(FormatAlr(a, true), Sentence("$EIALR,120000,007,A,V,Lost Sensor Position 1"));
    a.Type = tagALARM_TYPES::AT_CRITICAL_ROUTE_POINT;
    a.Active = false;
    a.Acknowledged = true;
    // With the flag true this type sends a fixed text in place of its description; with false the
    // description is sent. AT_LOST_POSITION_1 above keeps its description even with true.
    EXPECT_EQ(FormatAlr(a, true), Sentence("$EIALR,120000,007,V,A,Critical Point"));
    EXPECT_EQ(FormatAlr(a, false), Sentence("$EIALR,120000,007,V,A,Lost Sensor Position 1"));
}

TEST(AlertSentences, AcnArcAndInstanceFields) {
    const double t = kNoon + 3723.5 * kSecond;  // 13:02:03.500
    EXPECT_EQ(FormatAcn("EI", "ANZ", 18063, 0, 'A', t), Sentence("$EIACN,130203.500,ANZ,18063,,A,C"));
    EXPECT_EQ(FormatAcn("II", "ANZ", 18063, 4, 'S', t), Sentence("$IIACN,130203.500,ANZ,18063,4,S,C"));
    // Instances of 0 and below leave the field empty, and an empty talker becomes "AA". ARC takes
    // no talker argument, starts with "EI" and has no closing status field.
    EXPECT_EQ(FormatAcn("", "", 3015, -1, 'Q', t), Sentence("$AAACN,130203.500,,3015,,Q,C"));
    EXPECT_EQ(FormatArc("SRN", 10262, 0, 'A', t), Sentence("$EIARC,130203.500,SRN,10262,,A"));
    EXPECT_EQ(FormatArc("", 3015, 2, 'O', t), Sentence("$EIARC,130203.500,,3015,2,O"));
}

TEST(AlertSentences, AlcListIsCutAtTheRunningLengthWithOneSequence) {
    // An empty list still yields one sentence with an entry count of 0, which tells the receiver
    // that no alerts are present.
    EXPECT_EQ(FormatAlcList({}, 0), std::vector<std::string>{"$EIALC,01,01,00,0*72\r\n"});

    std::vector<TAlarm> alerts;
    for (int i = 0; i < 7; ++i) {
        TAlarm a = OwnAlert("x");
        a.Identifier = 10262 + i;
        a.Instance = i == 0 ? 0 : i;
        a.Revision = 5;
        alerts.push_back(a);
    }
    EXPECT_EQ(alerts[0].AlcEntryText(), "SRN,10262,,5");
    // entries of 12 and 13 characters: 20 + 13 + 4 * 14 = 89 > 79, so four fit the first sentence
    const std::vector<std::string> list = FormatAlcList(alerts, 99);
    ASSERT_EQ(list.size(), 2u);
    // Four entries bring this sentence to 17 + 13 + 3 * 14 = 72 characters before the checksum; a
    // fifth would make it 86. The entry count, 4 here and 3 in the next sentence, is per sentence,
    // while both carry the same sequence number 99.
    EXPECT_EQ(list[0], Sentence("$EIALC,02,01,99,4,SRN,10262,,5,SRN,10263,1,5,SRN,10264,2,5,SRN,10265,3,5"));
    EXPECT_EQ(list[1], Sentence("$EIALC,02,02,99,3,SRN,10266,4,5,SRN,10267,5,5,SRN,10268,6,5"));
    for (const std::string& s : list) EXPECT_LE(s.size() - 5, 79u);
}

}  // namespace
}  // namespace korvan::alerts::test
