// SERIAL.ENC: framing, fields, versions and dates.
#include <gtest/gtest.h>

#include "chartimport/ImportResults.h"
#include "chartimport/media/S63CD.h"
#include "platform/win/Com.h"
#include "tests/TestSupport.h"

namespace korvan::chartimport {
namespace {

// Writes small SERIAL.ENC files and reads them with S63_CD::ReadSerialFile, checking the result
// code and the fields left in the set. A table covers both supported versions and the ways a
// record can fail, and single cases after it cover partial results, dates, bad paths and a zero
// byte. The order of the checks matters: framing comes first, then the data server, then the
// fields, so a failing record can still leave values behind. These three bytes close a well-framed
// record.
constexpr const char* kEnd = "\x0b\x0d\x0a";

TEST(SerialFile, RecordsOfBothVersionsAndTheirFailures)
{
    korvan::test::TempProgramFolder home;
    // The record is read by position: 2 characters of server code, 10 of name, 8 of date, 10 of
    // type and 5 of version, 35 in all. The two numbers of version 02.00 end at character 41. A
    // record of 40 therefore counts as 1 of 1 and its tail goes to the remainder.
    const struct {
        const char* what;
        std::string bytes;
        int32_t result;
        int32_t number, count;
        std::string remainder;
    } cases[] = {
        {"02.00 with its numbers", std::string("PMWK12_09   20240301BASE      02.00 03 05") + kEnd, kSuccess, 3, 5, ""},
        {"02.00 with letters for the number", std::string("PMWK12_09   20240301BASE      02.00 xx 05") + kEnd,
         kSerialFileInvalid, 0, 0, ""},
        {"01.00 with 50 characters", std::string("PMWK12_09   20240301UPDATE    01.00ABCDEFGHIJKLMNO") + kEnd, kSuccess, 1,
         1, "ABCDEFGHIJKLMNO"},
        {"02.00 of 40 characters", std::string("PMWK12_09   20240301BASE      02.00 03 0") + kEnd, kSuccess, 1, 1,
         " 03 0"},
        {"version 03.00", std::string("PMWK12_09   20240301BASE      03.00") + kEnd, kUnsupportedS63Version, 0, 0, ""},
        {"37 bytes", std::string("PMWK12_09   20240301BASE      02.0") + kEnd, kSerialFileInvalid, 0, 0, ""},
        {"no 0x0B before CR LF", std::string("PMWK12_09   20240301BASE      02.00 03 05\r\n"), kSerialFileInvalid, 0, 0, ""},
        {"month and day 00", std::string("PMWK12_09   20240000BASE      02.00 03 05") + kEnd, kExceptionOccurred, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        S63_CD set;
        EXPECT_EQ(set.ReadSerialFile(home.write("SERIAL.ENC", c.bytes).string()), c.result);
        EXPECT_EQ(set.serialRead, c.result == kSuccess);
        // The row of 37 bytes has 34 characters and the 3 closing ones, one short of the least
        // length. Version 03.00 with its 35 reaches 38 and goes on.
        if (c.bytes.size() < 38 || !c.bytes.ends_with(kEnd)) continue;  // the framing is checked first
        EXPECT_EQ(set.dataServerCode, "PM") << "stored before the fields can fail";
        EXPECT_TRUE(set.knownDataServer);
        EXPECT_EQ(set.trustScore, 1);
        if (c.result != kSuccess) continue;
        // The name loses its padding, and its underscore becomes a hyphen.
        EXPECT_EQ(set.exchangeSetName, "WK12-09");
        EXPECT_EQ(set.issueDate, *win::EncodeOleDate({.year = 2024, .month = 3, .day = 1}));
        EXPECT_EQ(set.exchangeSetNumber, c.number);
        EXPECT_EQ(set.exchangeSetCount, c.count);
        EXPECT_EQ(set.serialRemainder, c.remainder);
    }
    // Version 03.00 keeps what came before it; a month 13 only leaves the date unset.
    S63_CD set;
    set.ReadSerialFile(home.write("SERIAL.ENC", std::string("ZZWK12_09   20240301UPDATE    03.00") + kEnd).string());
    EXPECT_EQ(set.exchangeSetType, "UPDATE");
    EXPECT_FALSE(set.knownDataServer);
    S63_CD thirteen;
    EXPECT_EQ(thirteen.ReadSerialFile(
                  home.write("SERIAL.ENC", std::string("PMWK12_09   20241301BASE      02.00 01 01") + kEnd).string()),
              kSuccess);
    EXPECT_EQ(thirteen.issueDate, kDateNotSet);
    EXPECT_EQ(set.ReadSerialFile((home / "missing").string()), kInvalidArgument);
    EXPECT_EQ(set.ReadSerialFile(""), kInvalidArgument);
    // The record ends at its first zero byte.
    S63_CD zero;
    // The length 40 is 35 characters, the zero byte and the 4 of "junk". Without it the string
    // would end at the zero byte and the case would test nothing.
    EXPECT_EQ(zero.ReadSerialFile(
                  home.write("SERIAL.ENC", std::string("PMWK12_09   20240301BASE      01.00\0junk", 40) + kEnd).string()),
              kSuccess);
    EXPECT_EQ(zero.serialRemainder, "");
}

}  // namespace
}  // namespace korvan::chartimport
