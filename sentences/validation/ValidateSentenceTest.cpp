/*
 * Runs the sentence check, its lookup tables and the checksum filler on literal lines and compares
 * verdict, error kind and decoded address. Check appends a correct checksum, so its rows cannot
 * fail for a wrong one; CheckLine sends the line as it stands, for the tests about length, start
 * character and checksum. Both run the check on a copy and again in the line's own buffer, so one
 * row covers both ways of calling. The table tests pin numeric codes by value, so renumbering an
 * entry fails here.
 */
#include "sentences/validation/ValidateSentence.h"

#include "sentences/validation/FieldChecks.h"
#include "sentences/validation/SentenceTables.h"
#include "sentences/validation/test/ValidationTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace korvan::sentences {
namespace {

using test::Check;
using test::CheckLine;
using test::WithChecksum;

enum class Error { None, Syntax, Checksum };

// Folds the two counters into one kind. At most one error is expected per line, so a line with two
// faults has to stop at the first. The expectation only records a failure; the mapping still goes
// on, syntax first.
Error ErrorOf(const test::Checked& c)
{
    EXPECT_LE(c.errors.nmeaSyntaxErrors + c.errors.nmeaChecksumErrors, 1);
    if (c.errors.nmeaSyntaxErrors != 0) return Error::Syntax;
    if (c.errors.nmeaChecksumErrors != 0) return Error::Checksum;
    return Error::None;
}

// A GGA of exactly `length` characters, checksum included, padded in the altitude field.
std::string GgaOfLength(std::size_t length)
{
    const std::string head = "$GPGGA,123519.00,4807.038,N,01131.000,E,1,08,0.9,";
    const std::string tail = ",M,46.9,M,,";
    // The fixed parts take 49 and 11 characters and the checksum 3, so the shortest line this can
    // build has 64. For 80 the altitude becomes a 1 followed by sixteen zeros.
    std::string altitude = "1";
    while (head.size() + altitude.size() + tail.size() + 3 < length) altitude += "0";
    return WithChecksum(head + altitude + tail);
}

TEST(ValidateSentence, LengthBounds)
{
    const std::string at80 = GgaOfLength(80);
    // A fatal assertion, because the bound tested next means nothing if the line came out at
    // another length.
    ASSERT_EQ(at80.size(), 80U);
    EXPECT_TRUE(CheckLine(at80).accepted);
    const std::string at81 = GgaOfLength(81);
    ASSERT_EQ(at81.size(), 81U);
    EXPECT_EQ(ErrorOf(CheckLine(at81)), Error::Syntax);
    // The checksum is wrong too (G, P and A combine to 56), so a syntax error here shows that the
    // length is judged ahead of the checksum.
    EXPECT_EQ(ErrorOf(CheckLine("$GPA*00")), Error::Syntax);  // 7 characters

    ValidationSwitches doubleLength;
    doubleLength.allowDoubleLength = true;
    EXPECT_TRUE(CheckLine(at81, doubleLength).accepted);
    EXPECT_TRUE(CheckLine(GgaOfLength(160), doubleLength).accepted);
    EXPECT_EQ(ErrorOf(CheckLine(GgaOfLength(161), doubleLength)), Error::Syntax);
}

TEST(ValidateSentence, StartAndChecksum)
{
    struct Row {
        const char* legend;
        std::string line;
        Error error;
    } rows[] = {
        {"good", WithChecksum("$GPHDT,123.4,T"), Error::None},
        {"no start character", "GPHDT,123.4,T*00", Error::Syntax},
        {"lower-case hex of the right value", "$IIHDT,1,T*3d", Error::Checksum},
        {"upper-case of that value", "$IIHDT,1,T*3D", Error::None},
        {"wrong value", "$IIHDT,1,T*3E", Error::Checksum},
        {"no checksum", "$GPHDT,123.4,T", Error::Checksum},
        {"star elsewhere", "$GPHDT,12*3.4,T", Error::Checksum},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.legend);
        const auto c = CheckLine(row.line);
        EXPECT_EQ(ErrorOf(c), row.error);
        EXPECT_EQ(c.accepted, row.error == Error::None);
    }
}

TEST(ValidateSentence, ReservedCharacters)
{
    // An escape is ^ and two upper-case hex digits. In "A^2CB" the digits are 2C and the B is
    // plain text; in "AB^2" only one digit stands before the star of the appended checksum.
    struct Row {
        const char* legend;
        const char* body;
        bool accepted;
    } rows[] = {
        {"tilde", "$GPTXT,01,01,01,A~B", false},
        {"tab", "$GPTXT,01,01,01,A\tB", false},
        {"backslash", "$GPTXT,01,01,01,A\\B", false},
        {"second start character", "$GPTXT,01,01,01,A!B", false},
        {"high byte", "$GPTXT,01,01,01,A\xB0", false},
        {"escape", "$GPTXT,01,01,01,A^2CB", true},
        {"escape cut by the end", "$GPTXT,01,01,01,AB^2", false},
        {"lower-case escape", "$GPTXT,01,01,01,A^2cB", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.legend);
        const auto c = Check(row.body);
        EXPECT_EQ(c.accepted, row.accepted);
        if (!row.accepted) {
            EXPECT_EQ(ErrorOf(c), Error::Syntax);
        }
    }
}

TEST(ValidateSentence, AddressAndIdentity)
{
    {
        // An address starting with P has no two-letter talker: the talker is "P" alone, the
        // formatter is the whole address, and both codes are 888 instead of a table position.
        const auto c = Check("$PABCD,1,,x");
        EXPECT_TRUE(c.accepted);
        EXPECT_STREQ(c.identity.talker, "P");
        EXPECT_STREQ(c.identity.formatter, "PABCD");
        EXPECT_EQ(c.identity.formatterCode, 888U);
        EXPECT_EQ(c.identity.talkerCode, 888);
    }
    // The counts include the start character, so eight address characters pass and nine do not.
    EXPECT_TRUE(Check("$PZRVABCD,1").accepted);                 // 9 characters
    EXPECT_EQ(ErrorOf(Check("$PZRVABCDE,1")), Error::Syntax);  // 10
    {
        // A five-character address ending in Q is a query: it gets code 777, while the formatter
        // text keeps the Q.
        const auto c = Check("$GPGGQ,GGA");
        EXPECT_TRUE(c.accepted);
        EXPECT_EQ(c.identity.formatterCode, 777U);
        EXPECT_STREQ(c.identity.talker, "GP");
        EXPECT_STREQ(c.identity.formatter, "GGQ");
    }
    {
        const auto c = Check("!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0");
        EXPECT_TRUE(c.accepted);
        EXPECT_EQ(c.identity.formatterCode, 90U);
        EXPECT_EQ(c.identity.talkerCode, 3);
    }
    {
        // listed with the other start character: unknown formatter, generic check
        const auto c = Check("$AIVDM,x");
        EXPECT_TRUE(c.accepted);
        EXPECT_EQ(c.identity.formatterCode, 0U);
    }
    {
        // The sixth field is the fix quality. A 1 claims a position, so the empty time and
        // position fields are refused; a 0 claims none, and the same empty fields pass below.
        const auto c = Check("$XXGGA,,,,,,1,,,,,,,,");  // GGA check despite the unknown talker
        EXPECT_FALSE(c.accepted);
        EXPECT_EQ(c.identity.talkerCode, 0);
        EXPECT_EQ(c.identity.formatterCode, 34U);
        EXPECT_TRUE(Check("$XXGGA,,,,,,0,,,,,,,,").accepted);
    }
    {
        // A six-character address passes in this form: the S belongs neither to the talker nor to
        // the formatter. With an X in its place the address is refused below.
        const auto c = Check("$N2SHDT,12.0,T");
        EXPECT_TRUE(c.accepted);
        EXPECT_STREQ(c.identity.talker, "N2");
        EXPECT_STREQ(c.identity.formatter, "HDT");
        EXPECT_EQ(c.identity.formatterCode, 43U);
    }
    // Each of these has at least 11 characters once the checksum is on, so it is the address that
    // is refused and not the length of the line.
    for (const char* body : {"$N2XHDT,12.0,T", "$GPHDTX,12.0,T", "$GPHD,12", "$,1,2,3,4", "$G,12345"}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(ErrorOf(Check(body)), Error::Syntax);
    }
    EXPECT_EQ(Check("$EIHDT,1,T").identity.talkerCode, 15);
    EXPECT_EQ(Check("$WIMWV,1,R,1,N,A").identity.talkerCode, 65);
}

TEST(ValidateSentence, GenericFieldCount)
{
    // GSV takes three fields, whole groups of four and one closing field: 3 + 4 + 1 = 8 and 3 + 8
    // + 1 = 12. Empty fields count, so a trailing comma can complete a pair, as the two DSE rows
    // show.
    struct Row {
        const char* body;
        bool accepted;
    } rows[] = {
        {"$GPGSV,3,1,11,03,03,111,00,1", true},                     // 8
        {"$GPGSV,3,1,11,03,03,111,00,04,15,270,00,1", true},        // 12
        {"$GPGSV,3,1,11,03,03,111,00,04,15", false},                // 10: not a whole group
        {"$GPGSV,3,1,11,03,03,111,00", false},                      // 7
        {"$GPSTN,", true},                                            // one empty field counts
        {"$GPUID,1", false},
        {"$GPDSE,1,1,A,1234567890,,", true},                          // 6 = 4 + a pair
        {"$GPDSE,1,1,A,1234567890,", false},
        {"$GPAAA,", true},                                            // not in the table
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.body);
        EXPECT_EQ(Check(row.body).accepted, row.accepted);
    }
}

TEST(ValidateSentence, HostSwitches)
{
    const char* xdr = "$IIXDR,C,21.5,C,AIR,P";  // 5 fields
    EXPECT_FALSE(Check(xdr).accepted);
    ValidationSwitches ignoreXdr;
    // XDR fields come in groups of four, which five fields cannot fill. With the switch on, even a
    // line without any field passes.
    ignoreXdr.ignoreXdrSyntax = true;
    EXPECT_TRUE(Check(xdr, ignoreXdr).accepted);
    EXPECT_TRUE(Check("$IIXDR", ignoreXdr).accepted);

    const char* trd = "$IITRD,1";
    EXPECT_FALSE(Check(trd).accepted);
    ValidationSwitches ignoreTrc;
    ignoreTrc.ignoreTrcTrdSyntax = true;
    EXPECT_TRUE(Check(trd, ignoreTrc).accepted);
    EXPECT_TRUE(Check("$IITRC,x,y", ignoreTrc).accepted);
    EXPECT_FALSE(Check(xdr, ignoreTrc).accepted);  // each switch only its own formatters

    ValidationSwitches skip;
    // This switch turns off the checksum and field checks together, but not the search for
    // reserved characters.
    skip.skipNmeaValidation = true;
    EXPECT_TRUE(CheckLine("$GPHDT,1,T*2a", skip).accepted);  // lower-case
    EXPECT_TRUE(CheckLine("$GPHDT,1,T*00", skip).accepted);  // wrong
    EXPECT_TRUE(CheckLine("$GPHDT,1,T", skip).accepted);     // missing
    EXPECT_TRUE(CheckLine("$GPHDT,1,X", skip).accepted);     // no field check
    {
        // A six-letter address like this is refused without the switch, as "$GPHDTX" is. Here it
        // is reported the way a P address is: code 888 and the whole address as formatter.
        const auto c = Check("$GPGGAX,1", skip);
        EXPECT_TRUE(c.accepted);
        EXPECT_EQ(c.identity.formatterCode, 888U);
        EXPECT_STREQ(c.identity.formatter, "GPGGAX");
    }
    EXPECT_FALSE(CheckLine("$GPHDT,1~,T", skip).accepted);  // still no reserved characters
}

TEST(ValidateSentence, WorkBuffer)
{
    // an accepted sentence is left whole, checksum included, also when checked in place
    std::string line = WithChecksum("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    std::string buffer = line;
    SentenceIdentity id;
    SentenceErrorCounts errors;
    // Source and work buffer are the same memory. The size is one more than the text because
    // std::string keeps a terminating zero behind it.
    EXPECT_TRUE(ValidateSentence(buffer.data(), buffer.data(), buffer.size() + 1, id, errors));
    EXPECT_EQ(buffer, line);

    // a rejected one is repaired too
    const auto rejected = Check("$GPGGA,123519,4807.038,X,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    // Check computed the checksum over the body with the X in it, so the refusal comes from the
    // hemisphere field.
    EXPECT_FALSE(rejected.accepted);
    EXPECT_EQ(rejected.work,
              WithChecksum("$GPGGA,123519,4807.038,X,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));

    // a work buffer too small for the line refuses it
    char small[20];
    SentenceErrorCounts e2;
    EXPECT_FALSE(ValidateSentence(line.c_str(), small, sizeof small, id, e2));
    // Lack of room is counted as a syntax error, so a caller cannot tell it from a malformed line
    // by the counters.
    EXPECT_EQ(e2.nmeaSyntaxErrors, 1);

    // counts that are not zero on entry make the result false
    SentenceErrorCounts dirty;
    // The counters are not cleared on entry and the verdict depends on them: a good line adds
    // nothing and still gets false. Pass fresh counters for each line.
    dirty.nmeaChecksumErrors = 1;
    char work[kSentenceWorkSize];
    EXPECT_FALSE(ValidateSentence(line.c_str(), work, sizeof work, id, dirty));
    EXPECT_EQ(dirty.nmeaSyntaxErrors, 0);
    EXPECT_EQ(dirty.nmeaChecksumErrors, 1);
}

TEST(SentenceTables, CodesFollowTableOrder)
{
    // Names match whole: "GG" and "GGAA" both give 0, the code for unknown, although GGA is
    // listed.
    struct Row {
        const char* name;
        std::uint32_t code;
    } formatters[] = {{"AAM", 1}, {"ABM", 3}, {"GGA", 34}, {"HDT", 43}, {"RTE", 75}, {"TRC", 82},
                      {"TTM", 85}, {"VDM", 90}, {"XDR", 103}, {"ZTG", 109}, {"ACN", 110},
                      {"RRT", 115}, {"ABB", 116}, {"ASM", 117}, {"XYZ", 0}, {"GG", 0}, {"GGAA", 0}};
    for (const auto& f : formatters) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(FormatterCodeOf(f.name), f.code);
    }
    // With a start character given, it has to match the table entry as well; the one-argument form
    // finds VDM without it.
    EXPECT_EQ(FormatterCodeOf('$', "VDM"), 0U);
    EXPECT_EQ(FormatterCodeOf('!', "VDM"), 90U);
    EXPECT_EQ(FormatterNameOf(117), "ASM");
    EXPECT_EQ(FormatterNameOf(118), "");

    EXPECT_EQ(TalkerCodeOf("AG"), 1);
    EXPECT_EQ(TalkerCodeOf("HD"), 30);  // HD follows HN
    EXPECT_EQ(TalkerCodeOf("GN"), 25);
    EXPECT_EQ(TalkerCodeOf("U9"), 53);
    EXPECT_EQ(TalkerCodeOf("WI"), 65);
    EXPECT_EQ(TalkerCodeOf("P"), 888);
    EXPECT_EQ(TalkerCodeOf("XX"), 0);
    EXPECT_EQ(TalkerCodeOf("GPS"), 0);
    // The cast gives the null a pointer type for the call. A null name gets 0, like an unknown
    // one.
    EXPECT_EQ(TalkerCodeOf(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(FormatterCodeOf(static_cast<const char*>(nullptr)), 0U);
}

TEST(SentenceTables, FormattersWithAFieldCheck)
{
    const char* const checked[] = {
        "DBT", "DPT", "DTM", "GEN", "GGA", "GLL", "GNS", "HDT", "MTW", "MWV", "RMC", "ROT", "RSA",
        "THS", "TRC", "TRD", "VBW", "VDR", "VHW", "VTG", "XDR", "ZDA", "OSD", "RSD", "TLB", "TTM",
        "WPL", "ABM", "BBM", "MEB", "ABB", "ASM", "VDM", "VDO", "TTD", "ABK", "RTE", "TXT", "TUT",
        "VER", "NRX", "NRM", "ACK", "ALR", "HBT", "ACN", "ARC", "ALC", "ALF", "NSR", "RRT"};
    // Counts up once per listed name and down once per code that has a check. A formatter that
    // gains a check without being listed leaves -1, and a name listed twice leaves 1. The loop
    // runs to 118, one past the last table code.
    int count = 0;
    for (const char* name : checked) {
        SCOPED_TRACE(name);
        EXPECT_NE(checks::FieldCheckOf(FormatterCodeOf(name)), nullptr);
        ++count;
    }
    for (std::uint32_t code = 0; code <= 118; ++code) {
        if (checks::FieldCheckOf(code) != nullptr) --count;
    }
    EXPECT_EQ(count, 0);  // no other formatter has one
    EXPECT_EQ(checks::FieldCheckOf(777), nullptr);
    EXPECT_EQ(checks::FieldCheckOf(888), nullptr);
}

TEST(FillChecksum, FillsOnlyAPlaceholder)
{
    char work[kSentenceWorkSize];
    EXPECT_TRUE(FillChecksum("$GPHDT,1,T*hh", work, sizeof work));
    EXPECT_STREQ(work, WithChecksum("$GPHDT,1,T").c_str());
    EXPECT_TRUE(FillChecksum("!AIVDM,x*hh", work, sizeof work));
    EXPECT_STREQ(work, WithChecksum("!AIVDM,x").c_str());

    // A refused text still arrives unchanged in the work buffer. Only lower-case hh is a
    // placeholder: HH and digits already filled in are left alone.
    for (const char* text : {"$GPHDT,1,T*HH", "$GPHDT,1,T*3C", "GPHDT,1,T*hh", "$A,B*hh", "$GPHDT,1,T"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(FillChecksum(text, work, sizeof work));
        EXPECT_STREQ(work, text);
    }
    std::string inPlace = "$GPHDT,1,T*hh";
    EXPECT_TRUE(FillChecksum(inPlace.c_str(), inPlace.data(), inPlace.size() + 1));
    // Passing the full check proves that the digits filled in are the right ones.
    EXPECT_TRUE(CheckLine(inPlace).accepted);
}

}  // namespace
}  // namespace korvan::sentences
