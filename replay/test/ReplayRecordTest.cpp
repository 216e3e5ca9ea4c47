/*
 * Pins the stored form of a record and the conversions around it: byte layout, kind by tag, tenths
 * of speeds and angles, and heading codes in both directions. The tables use plain values without
 * files or shared state, so a failing row points at one conversion. Day files hold these bytes and
 * codes, so a changed expectation also changes how existing files read.
 */
#include "replay/ReplayRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace korvan::replay {
namespace {

TEST(ReplayRecordTest, RecordBytesAreLittleEndianAndPackedAsStored)
{
    // The negative value checks the sign: -0x12345678 is 0xEDCBA988 in two's complement, stored
    // lowest byte first.
    const ReplayRecord record{607, kOwnShipTag, -0x12345678, 0x1A2B3C4D, 123, 2705, 3599};
    unsigned char bytes[kReplayRecordBytes];
    // Copies the layout in memory, so padding between the 16-bit minute and the 32-bit tag would
    // shift the rest and fail.
    std::memcpy(bytes, &record, sizeof bytes);
    const unsigned char expected[kReplayRecordBytes] = {
        0x5F, 0x02,                                    // minute 607 (10:07)
        0xCB, 0x15, 0x9D, 0x01,                        // 27071947
        0x88, 0xA9, 0xCB, 0xED,                        // -0x12345678
        0x4D, 0x3C, 0x2B, 0x1A,                        // latitude
        0x7B, 0x00, 0x91, 0x0A, 0x0F, 0x0E,            // 123, 2705, 3599
    };
    EXPECT_EQ(0, std::memcmp(bytes, expected, sizeof bytes));
}

TEST(ReplayRecordTest, TagsTellTheKind)
{
    // AIS tags begin at 99'999'999. Own ship's tag, 27071947, lies inside the radar range, so it
    // has to be told apart by its exact value; 27071950 is a radar target again.
    const struct { uint32_t tag; ReplayRecordKind kind; } cases[] = {
        {kOwnShipTag, ReplayRecordKind::OwnShip},
        {kChartTag, ReplayRecordKind::Chart},
        {kOffsetTag, ReplayRecordKind::Offset},
        {0, ReplayRecordKind::RadarTarget},
        {27071950, ReplayRecordKind::RadarTarget},
        {99'999'998, ReplayRecordKind::RadarTarget},
        {99'999'999, ReplayRecordKind::AisTarget},
        {211'000'001, ReplayRecordKind::AisTarget},
    };
    for (const auto& c : cases) EXPECT_EQ(c.kind, KindOf(c.tag)) << c.tag;
}

TEST(ReplayRecordTest, SpeedsAndAnglesAreStoredInTruncatedTenths)
{
    // Tenths are cut, not rounded. Own ship's value stops at 65535, while a target's becomes 0
    // from 1023.0 on.
    const struct { double value; uint16_t own; uint16_t target; } cases[] = {
        {12.39, 123, 123},
        {359.99, 3599, 3599},
        {0.0, 0, 0},
        {-0.5, 0, 0},          // never wraps round to a huge value
        {1022.99, 10229, 10229},
        {1023.0, 10230, 0},    // a target's "not available"
        {5000.0, 50000, 0},
        {1e9, 65535, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.own, StoredTenths(c.value)) << c.value;
        EXPECT_EQ(c.target, StoredTargetTenths(c.value)) << c.value;
    }
    // Converting NaN to an integer is undefined in C++, so it has to be caught before the cast.
    EXPECT_EQ(0, StoredTenths(std::nan("")));
}

TEST(ReplayRecordTest, HeadingCodesAreWrittenPerReportClass)
{
    // Class 1 keeps whole degrees (1234 tenths give 123) and class 2 adds 1000 to them (1123).
    // Classes 21 to 23 get a fixed code whatever heading is passed.
    const struct { uint8_t reportClass; uint16_t headingTenths; uint16_t code; } cases[] = {
        {1, 1234, 123},
        {1, 3599, 359},
        {1, 3600, kHeadingCodeUnknown},
        {1, 4094, kHeadingCodeUnknown},
        {2, 1234, 1123},                   // class B, 123.4 degrees
        {2, 0, 1000},
        {2, 4094, kHeadingCodeClassBUnknown},
        {22, 1234, kHeadingCodeSarAircraft},
        {21, 1234, kHeadingCodeClass21},
        {23, 1234, kHeadingCodeBaseStation},
        {31, 4094, kHeadingCodeUnknown},   // a locating device
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, TargetHeadingCode(c.reportClass, c.headingTenths)) << int(c.reportClass) << " " << c.headingTenths;
}

TEST(ReplayRecordTest, HeadingCodesReplayAsStatusClassAndHeading)
{
    // The tenths cut when recording do not come back: 123 replays as 1230. Codes outside the known
    // ones, such as 999 and 2000, fall back to class 1 without a heading.
    const struct { uint16_t code; ReplayedAisHeading replayed; } cases[] = {
        {0, {0, 1, 0}},
        {123, {0, 1, 1230}},
        {359, {0, 1, 3590}},
        {360, {0, 1, kAisHeadingNotAvailable}},
        {kHeadingCodeUnknown, {0, 1, kAisHeadingNotAvailable}},
        {1000, {9, 2, 0}},
        {1123, {9, 2, 1230}},
        {1510, {9, 2, 5100}},
        {kHeadingCodeClassBUnknown, {9, 2, kAisHeadingNotAvailable}},
        {kHeadingCodeSarAircraft, {109, 22, kAisHeadingNotAvailable}},
        {kHeadingCodeClass21, {0, 21, kAisHeadingNotAvailable}},
        {kHeadingCodeBaseStation, {0, 23, kAisHeadingNotAvailable}},
        {999, {0, 1, kAisHeadingNotAvailable}},
        {2000, {0, 1, kAisHeadingNotAvailable}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.replayed, AisHeadingOfCode(c.code)) << c.code;
}

}  // namespace
}  // namespace korvan::replay
