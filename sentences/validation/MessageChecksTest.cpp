// Field checks of multi-sentence, AIS, text, alert and status sentences, through the sentence
// check.

#include "sentences/validation/test/ValidationTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace korvan::sentences {
namespace {

using test::Case;
using test::ExpectCases;

// A row holds a label, a sentence without its checksum and whether it must be accepted. Refused
// rows stand beside accepted ones that differ in little, so that a failure points at one rule: the
// two-part VDM is refused without its identifier and accepted with 3.
TEST(MessageChecks, AisEncapsulation)
{
    // The ABM row ending in "2,x" still has valid fill bits in field eight and is refused because
    // the last field decides. ABM stops at identifier 3 while BBM takes 9. ABB must leave its
    // sixth field empty. For ABK the message number sets the rest: 8 needs no MMSI and 6 does, 7
    // needs a channel, 14 needs a sequence, 15 must not have one, and 25 may omit it.
    const Case cases[] = {
        {"VDM single", "!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0", true},
        {"VDM first of two without identifier", "!AIVDM,2,1,,A,55?MbV02,0", false},
        {"VDM first of two", "!AIVDM,2,1,3,A,55?MbV02,0", true},
        {"VDM number above total", "!AIVDM,2,3,1,A,55?MbV02,0", false},
        {"VDM without channel", "!AIVDM,1,1,,,15RTgt0PAso,0", true},
        {"VDM channel C", "!AIVDM,1,1,,C,15RTgt0PAso,0", false},
        {"VDM fill bits 6", "!AIVDM,1,1,,A,15RTgt0PAso,6", false},
        {"VDM payload outside the armouring", "!AIVDM,1,1,,A,15RTgt0PAsoX,0", false},
        {"VDM empty payload", "!AIVDM,1,1,,A,,0", false},
        {"VDM total 0", "!AIVDM,0,1,,A,15RT,0", false},
        {"VDO", "!AIVDO,1,1,,,B5NJ;PP005l4ot5Isbl03wsUkP06,0", true},
        {"VDO five fields", "!AIVDO,1,1,,,B5NJ;PP005l4ot5Isbl03wsUkP06", false},
        {"ABM eight fields", "!AIABM,1,1,0,123456789,1,6,D0C,2", true},
        {"ABM ending in a non-fill field", "!AIABM,1,1,0,123456789,1,6,D0C,2,x", false},
        {"ABM identifier 4", "!AIABM,1,1,4,123456789,1,6,D0C,2", false},
        {"ABM seven fields", "!AIABM,1,1,0,123456789,1,D0C,2", false},
        {"BBM six fields", "!AIBBM,1,1,0,1,8,0", false},
        {"BBM seven fields", "!AIBBM,1,1,0,1,8,D0C,0", true},
        {"BBM identifier 9", "!AIBBM,1,1,9,1,8,D0C,0", true},
        {"MEB thirteen fields", "!AIMEB,1,1,0,1,123456789,,,,,,8,D0C,0", true},
        {"MEB twelve fields", "!AIMEB,1,1,0,1,123456789,,,,,8,D0C,0", false},
        {"ABB", "!AIABB,01,01,1,123456789,1,,0,D0C,0", true},
        {"ABB reserved field used", "!AIABB,01,01,1,123456789,1,1,0,D0C,0", false},
        {"ABB total of one digit", "!AIABB,1,01,1,123456789,1,,0,D0C,0", false},
        {"ASM broadcast", "!AIASM,01,01,,,,,,D0C,2", true},
        {"ASM short MMSI", "!AIASM,01,01,,12345678,,,,D0C,2", false},
        {"ABK", "$AIABK,123456789,A,6,1,0", true},
        {"ABK broadcast without MMSI", "$AIABK,,,8,5,0", true},
        {"ABK addressed without MMSI", "$AIABK,,A,6,1,0", false},
        {"ABK message 7 without channel", "$AIABK,123456789,,7,1,0", false},
        {"ABK message 15 with a sequence", "$AIABK,123456789,A,15,1,0", false},
        {"ABK message 15", "$AIABK,123456789,A,15,,0", true},
        {"ABK message 14 without sequence", "$AIABK,,,14,,0", false},
        {"ABK message 6 sequence 4", "$AIABK,123456789,A,6,4,0", false},
        {"ABK acknowledgement 6", "$AIABK,123456789,A,6,1,6", false},
        {"ABK message 25 without sequence", "$AIABK,123456789,A,25,,3", true},
    };
    ExpectCases(cases);
}

TEST(MessageChecks, TrackedTargetData)
{
    // The letter w belongs to the six-bit alphabet, so length is the sole difference between the
    // accepted payload of 60 and the refused one of 61.
    const std::string payload60(60, 'w');
    const std::string payload61(61, 'w');
    // The identifier is empty, which a total of 01 allows.
    const std::string ok = "!RATTD,01,01,," + payload60 + ",0";
    const std::string tooLong = "!RATTD,01,01,," + payload61 + ",0";
    EXPECT_TRUE(test::Check(ok).accepted);
    EXPECT_FALSE(test::Check(tooLong).accepted);
    // The text has 14 characters before the payload, 61 in it and 2 after it, 77 together; the
    // asterisk and two checksum digits make 80. With CR and LF that is 82, still within the NMEA
    // 0183 limit.
    EXPECT_EQ(test::WithChecksum(tooLong).size(), 80U);  // refused for the payload, not the length

    // "0F" and "10" are 15 and 16, so the number exceeds its total by one. "FF" is the largest
    // total; "ff" has the same value but the wrong case. One character is the shortest payload,
    // and an empty one is refused.
    const Case cases[] = {
        {"TTD total FF", "!RATTD,FF,01,1,ABC,0", true},
        {"TTD total 00", "!RATTD,00,01,1,ABC,0", false},
        {"TTD lower-case hex", "!RATTD,ff,01,1,ABC,0", false},
        {"TTD number above total", "!RATTD,0F,10,1,ABC,0", false},
        {"TTD payload of one character", "!RATTD,01,01,,A,0", true},
        {"TTD without payload", "!RATTD,01,01,,,0", false},
    };
    ExpectCases(cases);
}

// The identity shows what the header rules stored while the fields were checked. A value of -1
// means that nothing was stored.
TEST(MessageChecks, HeaderValuesGoToTheIdentity)
{
    const auto vdm = test::Check("!AIVDM,2,1,3,B,55?MbV02,0");
    ASSERT_TRUE(vdm.accepted);
    EXPECT_EQ(vdm.identity.totalSentences, 2);
    EXPECT_EQ(vdm.identity.sentenceNumber, 1);
    EXPECT_EQ(vdm.identity.sequenceId, 3);

    // 0 is a valid identifier, so an absent one needs a value outside the digits.
    const auto single = test::Check("!AIVDM,1,1,,A,15RT,0");
    EXPECT_EQ(single.identity.sequenceId, -1);  // an empty identifier stores nothing

    // "1A" is 1 * 16 + 10 = 26 and "0B" is 11. Both hold a letter, so a decimal reading could not
    // give these results.
    const auto ttd = test::Check("!RATTD,1A,0B,7,ABC,0");
    ASSERT_TRUE(ttd.accepted);
    EXPECT_EQ(ttd.identity.totalSentences, 26);  // read in base 16
    EXPECT_EQ(ttd.identity.sentenceNumber, 11);

    // The source "EI" comes first and shifts the header by one field: total, number and identifier
    // are fields 2, 3 and 4.
    const auto tut = test::Check("$IITUT,EI,02,01,5,A,4142");
    ASSERT_TRUE(tut.accepted);
    EXPECT_EQ(tut.identity.totalSentences, 2);
    EXPECT_EQ(tut.identity.sentenceNumber, 1);
    EXPECT_EQ(tut.identity.sequenceId, 5);

    // Seven commas follow "AI", which puts the 7 into field ten. The total of 2 makes it required.
    const auto ver = test::Check("$IIVER,2,1,AI,,,,,,,7");
    ASSERT_TRUE(ver.accepted);
    EXPECT_EQ(ver.identity.sequenceId, 7);  // from the tenth field

    // The third field of a route is its mode, not an identifier, so the sequence stays at -1
    // although the sentence is one of two.
    const auto rte = test::Check("$GPRTE,2,1,c,0,W1");
    ASSERT_TRUE(rte.accepted);
    EXPECT_EQ(rte.identity.totalSentences, 2);
    EXPECT_EQ(rte.identity.sequenceId, -1);

    // a value is stored once its characters pass, before its range test
    const auto above = test::Check("!AIVDM,2,3,1,A,55?MbV02,0");
    // The sentence is refused, yet its number 3 has reached the identity. A caller must look at
    // accepted before it uses these values.
    EXPECT_FALSE(above.accepted);
    EXPECT_EQ(above.identity.sentenceNumber, 3);

    // sentences without a header leave the caller's values alone
    const auto hdt = test::Check("$HEHDT,1.0,T");
    // None of the HDT rules stores a value, so both keep their starting value of -1.
    EXPECT_EQ(hdt.identity.totalSentences, -1);
    EXPECT_EQ(hdt.identity.sentenceNumber, -1);
}

// RTE and TUT need some fields in the first sentence alone: the mode may be empty in "2,2" and not
// in "2,1", and the same holds for the TUT text code. RTE refuses number 2 of 1, while VER accepts
// 3 of 1 because its number is not compared.
TEST(MessageChecks, RoutesTextsVersions)
{
    // The VER length limits are tried at both edges. One row fills the unique identifier with 15
    // characters and the serial number with 32 and passes. The rows with 16 or 33 characters
    // overfill one field at a time, so a limit missing from one field cannot hide behind another.
    // For TUT, "16" is the last accepted part number and "17" the first refused one; its source
    // may be empty, but one character is too short.
    const Case cases[] = {
        {"RTE", "$GPRTE,2,1,c,0,PBRCPK,PBRTO,PTELGR", true},
        {"RTE first without mode", "$GPRTE,2,1,,0,W1", false},
        {"RTE second without mode", "$GPRTE,2,2,,0,W2", true},
        {"RTE empty waypoint", "$GPRTE,2,1,c,0,W1,,W3", false},
        {"RTE bad mode", "$GPRTE,1,1,x,0,W1", false},
        {"RTE total 0", "$GPRTE,0,1,c,0,W1", false},
        {"RTE number above total", "$GPRTE,1,2,c,0,W1", false},
        {"RTE four fields", "$GPRTE,1,1,c,0", false},
        {"TXT", "$GPTXT,01,01,02,ANTENNA OK", true},
        {"TXT total of one digit", "$GPTXT,1,01,02,ANTENNA OK", false},
        {"TXT multi without identifier", "$GPTXT,02,01,,TEXT", false},
        {"TXT multi", "$GPTXT,02,01,25,TEXT", true},
        {"TXT identifier 00", "$GPTXT,02,01,00,TEXT", false},
        {"TXT three fields", "$GPTXT,01,01,02", false},
        {"TUT", "$IITUT,EI,01,01,1,A,414243", true},
        {"TUT Unicode", "$IITUT,EI,01,01,1,U,0041", true},
        {"TUT long U code", "$IITUT,EI,01,01,1,UX,41", false},
        {"TUT proprietary code", "$IITUT,EI,01,01,1,PABC,41", true},
        {"TUT lower-case proprietary code", "$IITUT,EI,01,01,1,Pabc,41", false},
        {"TUT ISO part 16", "$IITUT,,01,01,1,16,41", true},
        {"TUT ISO part 17", "$IITUT,,01,01,1,17,41", false},
        {"TUT second sentence without code", "$IITUT,EI,02,02,1,,4142", true},
        {"TUT first sentence without code", "$IITUT,EI,02,01,1,,4142", false},
        {"TUT lower-case body", "$IITUT,EI,01,01,1,A,4a", false},
        {"TUT source of one character", "$IITUT,E,01,01,1,A,41", false},
        {"VER", "$IIVER,1,1,AI,VEN,ID123,SN1,MODEL,1.0,2.0,", true},
        {"VER number above total", "$IIVER,1,3,AI,,,,,,,", true},
        {"VER multi without identifier", "$IIVER,2,1,AI,,,,,,,", false},
        {"VER lower-case device", "$IIVER,1,1,ai,,,,,,,", false},
        {"VER vendor of six", "$IIVER,1,1,AI,VENDOR,,,,,,", false},
        {"VER longest texts", "$IIVER,1,1,AI,VEN,ABCDEFGHIJKLMNO,12345678901234567890123456789012,,,,", true},
        {"VER unique identifier of 16", "$IIVER,1,1,AI,VEN,ABCDEFGHIJKLMNOP,,,,,", false},
        {"VER serial number of 33", "$IIVER,1,1,AI,,,123456789012345678901234567890123,,,,", false},
        {"VER model code of 33", "$IIVER,1,1,AI,,,,123456789012345678901234567890123,,,", false},
        {"VER software revision of 33", "$IIVER,1,1,AI,,,,,123456789012345678901234567890123,,", false},
        {"VER hardware revision of 33", "$IIVER,1,1,AI,,,,,,123456789012345678901234567890123,", false},
        {"VER nine fields", "$IIVER,1,1,AI,,,,,,", false},
    };
    ExpectCases(cases);
}

// The first sentence of a message must carry the code, frequency, time, date and status. The
// character counts may be empty even there, and a later sentence may leave all of these out.
TEST(MessageChecks, Navtex)
{
    // The row with day 27 alone is a second sentence, where the date is optional as a whole, so
    // its refusal comes from the rule that day, month and year go together. "01,01" shows that
    // zero-padded values pass. The short NRM mask has seven digits, all valid, and fails on
    // length. Frequency 0 is refused for NRM.
    const Case cases[] = {
        {"NRX", "$CRNRX,001,001,00,IE69,1,135600,27,06,2001,241,3,A,====", true},
        {"NRX later sentence", "$CRNRX,002,002,00,,,,,,,,,,text", true},
        {"NRX first without code", "$CRNRX,001,001,00,,1,135600,27,06,2001,241,3,A,x", false},
        {"NRX first without counts", "$CRNRX,001,001,00,IE69,1,135600,27,06,2001,,,A,x", true},
        {"NRX day without month", "$CRNRX,002,002,00,,,,27,,,,,,x", false},
        {"NRX code with a digit first", "$CRNRX,001,001,00,I369,1,135600,27,06,2001,241,3,A,x", false},
        {"NRX total of one digit", "$CRNRX,1,001,00,IE69,1,135600,27,06,2001,241,3,A,x", false},
        {"NRX twelve fields", "$CRNRX,001,001,00,IE69,1,135600,27,06,2001,241,3,A", false},
        {"NRX first of January", "$CRNRX,001,001,00,IE69,1,135600,01,01,2001,241,3,A,x", true},
        {"NRM", "$CRNRM,2,1,00001E1F,0000001F,R", true},
        {"NRM lower-case mask", "$CRNRM,2,1,00001e1f,0000001F,R", false},
        {"NRM short mask", "$CRNRM,2,1,0001E1F,0000001F,R", false},
        {"NRM frequency 0", "$CRNRM,2,0,00001E1F,0000001F,R", false},
    };
    ExpectCases(cases);
}

// Identifier 3008 is accepted without a manufacturer and refused with one; 10001 is the reverse.
// "00003008" and "0000001" have values in range and fail on their length, while 9999999 and 999999
// are the largest accepted. The same five fields are a full ARC and an ACN that lacks its last
// field.
TEST(MessageChecks, Alerts)
{
    // The ALC rows set the announced count against the entries sent: 0 with none passes, 2 with
    // one fails, and so does 1 with none. ALF allows 16 characters of text in its first sentence
    // and refuses 17, while its second may be longer. In NSR the letter P is valid in other fields
    // and refused in field 11. RRT passes with texts of 30, 20 and 10 characters and fails at 31,
    // 21 and 11; an alternate route must leave the identifier empty.
    const Case cases[] = {
        {"ACK", "$IIACK,001", true},
        {"ACK empty", "$IIACK,", true},
        {"ACK two digits", "$IIACK,01", false},
        {"ALR", "$IIALR,123456.00,001,A,V,ALARM TEXT", true},
        {"ALR bad condition", "$IIALR,123456.00,001,X,V,ALARM TEXT", false},
        {"ALR four fields", "$IIALR,123456.00,001,A,V", false},
        {"HBT", "$IIHBT,60,A,1", true},
        {"HBT empty", "$IIHBT,,,", true},
        {"HBT two fields", "$IIHBT,60,A", false},
        {"HBT negative interval", "$IIHBT,-1,A,1", false},
        {"ACN standard alert with manufacturer", "$IIACN,123456.00,ABC,3008,1,A,C", false},
        {"ACN standard alert", "$IIACN,123456.00,,3008,1,A,C", true},
        {"ACN own alert without manufacturer", "$IIACN,,,10001,,A,C", false},
        {"ACN own alert", "$IIACN,,ABC,10001,,A,C", true},
        {"ARC five fields", "$IIARC,,,3008,1,A", true},
        {"ACN five fields", "$IIACN,,,3008,1,A", false},
        {"ACN instance 0", "$IIACN,,,3008,0,A,C", false},
        {"ACN instance of seven digits", "$IIACN,,,3008,1234567,A,C", false},
        {"ACN bad command", "$IIACN,,,3008,1,X,C", false},
        {"ACN bad status", "$IIACN,,,3008,1,A,R", false},
        {"ACN identifier of eight characters", "$IIACN,,,00003008,1,A,C", false},
        {"ACN instance of seven characters", "$IIACN,,,3008,0000001,A,C", false},
        {"ACN largest identifier and instance", "$IIACN,,ABC,9999999,999999,A,C", true},
        {"ACN identifier of eight digits", "$IIACN,,ABC,12345678,1,A,C", false},
        {"ALC empty list", "$IIALC,01,01,00,0", true},
        {"ALC one entry", "$IIALC,01,01,00,1,,3008,1,2", true},
        {"ALC two entries announced, one sent", "$IIALC,01,01,00,2,,3008,1,2", false},
        {"ALC one entry announced, none sent", "$IIALC,01,01,00,1", false},
        {"ALC two entries", "$IIALC,01,01,00,2,,3008,1,2,ABC,10001,,1", true},
        {"ALC without entry count", "$IIALC,01,01,00,", false},
        {"ALC revision of three characters", "$IIALC,01,01,00,1,,3008,1,002", false},
        {"ALC revision 0", "$IIALC,01,01,00,1,,3008,1,0", false},
        {"ALC without identifier", "$IIALC,01,01,,0", false},
        {"ALC incomplete group", "$IIALC,01,01,00,1,,3008,1", false},
        {"ALF first sentence", "$IIALF,1,1,0,123456.00,B,W,A,,3008,1,1,0,HIGH TEMP", true},
        {"ALF text of 17", "$IIALF,1,1,0,123456.00,B,W,A,,3008,1,1,0,ABCDEFGHIJKLMNOPQ", false},
        {"ALF text of 16", "$IIALF,1,1,0,123456.00,B,W,A,,3008,1,1,0,ABCDEFGHIJKLMNOP", true},
        {"ALF second with category", "$IIALF,2,2,0,,B,,,,3008,1,1,0,MORE TEXT", false},
        {"ALF second", "$IIALF,2,2,0,,,,,,3008,1,1,0,THE REST OF A LONGER TEXT", true},
        {"ALF second without text", "$IIALF,2,2,0,,,,,,3008,1,1,0,", false},
        {"ALF first without category", "$IIALF,1,1,0,123456.00,,W,A,,3008,1,1,0,X", false},
        {"ALF total 3", "$IIALF,3,1,0,123456.00,B,W,A,,3008,1,1,0,X", false},
        {"ALF identifier 0", "$IIALF,1,1,0,,B,W,A,,0,1,1,0,X", false},
        {"NSR", "$IINSR,P,A,P,A,P,A,P,A,P,A,W,P,A", true},
        {"NSR field of two", "$IINSR,PP,A,P,A,P,A,P,A,P,A,W,P,A", false},
        {"NSR bad mode", "$IINSR,P,A,P,A,P,A,P,A,P,A,P,P,A", false},
        {"NSR twelve fields", "$IINSR,P,A,P,A,P,A,P,A,P,A,W,P", false},
        {"RRT", "$IIRRT,M,ROUTE1,1.0,ID1,A,A", true},
        {"RRT alternate with an identifier", "$IIRRT,A,ROUTE1,1.0,ID1,A,A", false},
        {"RRT alternate", "$IIRRT,A,ROUTE1,1.0,,A,A", true},
        {"RRT five fields", "$IIRRT,M,ROUTE1,1.0,ID1,A", false},
        {"RRT longest texts", "$IIRRT,Q,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123,ABCDEFGHIJKLMNOPQRST,ABCDEFGHIJ,,", true},
        {"RRT version of 21", "$IIRRT,M,R,ABCDEFGHIJKLMNOPQRSTU,,A,A", false},
        {"RRT identifier of 11", "$IIRRT,M,R,1.0,ABCDEFGHIJK,A,A", false},
        {"RRT name of 31", "$IIRRT,M,ABCDEFGHIJKLMNOPQRSTUVWXYZ01234,1.0,,A,A", false},
    };
    ExpectCases(cases);
}

}  // namespace
}  // namespace korvan::sentences
