/*
 * Checks how armoured AIS characters become bits, text, whole messages and finally entries in the
 * program's global tables. The decoder tests build a payload field by field, pass it to
 * DecodeAisMessage through Vdm or Vdo, and check the return value and tables such as TargetTable
 * and PositionSensors. Those tables keep their contents from one message to the next within a
 * test, so order matters: static data, for instance, takes effect only after a position report has
 * created the target. The payload and assembler tests use local objects instead.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/ais/AisAssembler.h"
#include "sentences/ais/AisDecoder.h"
#include "sentences/ais/AisMetHydro.h"
#include "sentences/targets/TargetIndex.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/targets/test/TargetTestSupport.h"
#include "sentences/test/TestProgram.h"

namespace korvan::sentences::test {
namespace {

class AisDecoderTest : public TargetFixture {
protected:
    int32_t Vdm(const std::string& payload, char channel = 'A') {
        // Emptied first, so that a field the decoder leaves unfilled cannot show a value from the
        // message before.
        last = {};
        return DecodeAisMessage(kAisVdm, channel, AisPayload(payload), last);
    }
    AisRecords last;  // what the last Vdm filled
    int32_t Vdo(const std::string& payload) { return DecodeAisMessage(kAisVdo, 'A', AisPayload(payload)); }
};

// The armouring has two ranges: '0' to 'W' give 0 to 39, and '`' to 'w' give 40 to 63. 'X' lies
// between them and the zero byte below them, and both read as 0.
TEST(AisPayloadTest, BitsSignsAndText) {
    EXPECT_EQ(SixBitValue('0'), 0);
    EXPECT_EQ(SixBitValue('W'), 39);
    EXPECT_EQ(SixBitValue('`'), 40);
    EXPECT_EQ(SixBitValue('w'), 63);
    EXPECT_EQ(SixBitValue('X'), 0);
    EXPECT_EQ(SixBitValue(0), 0);

    PayloadWriter w;
    // The text starts at bit 28 + 3 = 31, inside a six-bit character, so reading it also proves
    // that a field need not start at a character's edge.
    w.Put(0x0FFFFFFF, 28).Put(0x5, 3).PutText("AB CD  @?", 9);
    const AisPayload p(w.Armoured());
    EXPECT_EQ(p.ReadSignedBits(0, 28), -1);  // all 28 bits set: -1/10000 minute
    EXPECT_EQ(p.ReadPayloadBits(28, 3), 5u);
    EXPECT_EQ(p.ReadPayloadText(31, 9), "AB CD");  // trailing blanks cut, padding after '@' ignored
    EXPECT_EQ(p.ReadPayloadText(31, 0), "");
    EXPECT_EQ(p.ReadPayloadBits(p.BitCount(), 12), 0u);  // beyond the end
}

// Every field of a payload, at every offset and width, reads as its six-bit characters say,
// however the payload was put together: in one piece or in parts that end anywhere in a byte,
// after a longer payload was held (nothing of it may show through), up to the end and past it.
// Characters outside the armouring (beside its ranges, blanks, bytes from 128 on) read as 0.
TEST(AisPayloadTest, FieldsReadAsTheCharactersSayWhateverTheParts) {
    const std::string alphabet = std::string("0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVW`abcdefghijklmnopqrstuvw") +
                                 "/X_x \x7f\x80\xff";
    ASSERT_EQ(alphabet.size(), 72u);
    std::string chars;
    // 37 and 72 share no factor, so the 71 steps hit 71 different places: each character of the
    // alphabet except 'f' occurs once. The first index is 11, which is ';' with the value 11.
    for (int i = 0; i < 71; ++i) chars.push_back(alphabet[size_t(i * 37 + 11) % alphabet.size()]);
    // Most significant bit first: bit 7 is in character 7 / 6 = 1, at shift 5 - 1 = 4. Past the
    // last character it gives 0, so a field that runs over the end is expected to be filled up
    // with zeros.
    auto bit = [&](int n) { return n / 6 < int(chars.size()) ? (SixBitValue(chars[size_t(n / 6)]) >> (5 - n % 6)) & 1 : 0; };
    // Four characters make three bytes, so splits 0, 4 and 60 end on a byte edge. The others end
    // inside a byte (3 characters are 18 bits), and the second part has to go on from there.
    for (const size_t split : {size_t(0), size_t(1), size_t(3), size_t(4), size_t(5), size_t(60), size_t(70)}) {
        AisPayload p(std::string(200, 'w'));  // all bits set before
        ASSERT_TRUE(p.Assign(std::string_view(chars).substr(0, split)));
        ASSERT_TRUE(p.Append(std::string_view(chars).substr(split)));
        ASSERT_EQ(p.CharCount(), int(chars.size()));
        EXPECT_EQ(p.MessageType(), SixBitValue(chars[0]));
        for (int offset = 0; offset < p.BitCount() + 8; ++offset)
            for (const int width : {1, 6, 7, 12, 27, 28, 30, 32}) {
                uint32_t expected = 0;
                for (int k = 0; k < width; ++k) expected = expected << 1 | uint32_t(bit(offset + k));
                if (offset >= p.BitCount()) expected = 0;
                ASSERT_EQ(p.ReadPayloadBits(offset, width), expected) << split << " " << offset << " " << width;
            }
    }
    // The old bits were all ones, so anything that Clear left behind would show as a message type
    // of 63 or as set bits.
    AisPayload cleared(std::string(200, 'w'));
    cleared.Clear();
    EXPECT_EQ(cleared.MessageType(), 0);
    EXPECT_EQ(cleared.ReadPayloadBits(0, 32), 0u);
}

// Text reads as its six-bit characters say, one by one, at every offset (in and past a full
// payload of 200 characters), for every count and field width: '@' ends it, trailing blanks are
// cut, the field is zero-filled and never written past its width.
TEST(AisPayloadTest, TextReadsAsTheCharactersSayAtEveryOffset) {
    // Values 0 ('@', every ninth), 32 (blank, runs of one and two) and the rest.
    std::string chars;
    for (int i = 0; i < AisPayload::kMaxChars; ++i) {
        // The end mark comes before the blank: i = 44 fits both rules (44 % 9 = 8, 44 % 11 = 0)
        // and gives 0. i = 2 fits neither and gives 2 * 29 + 5 = 63, which the next line armours
        // as 'w'.
        const int value = i % 9 == 8 ? 0 : (i % 7 == 3 || i % 11 < 2) ? 32 : (i * 29 + 5) % 64;
        chars.push_back(static_cast<char>(value < 40 ? '0' + value : '`' + value - 40));
    }
    const AisPayload p(chars);
    ASSERT_EQ(p.CharCount(), AisPayload::kMaxChars);
    auto expected = [&](int offset, int count, size_t width) {
        std::string text;
        // One place of the width is kept for the closing zero: width 8 with count 20 reads at most
        // 7 characters. Width 1, or a count of -1 or 0, gives an empty text.
        for (int i = 0; i < std::min<int>(count, int(width) - 1); ++i) {
            uint32_t v = p.ReadPayloadBits(offset + i * 6, 6);
            if (v == 0) break;
            // Values 1 to 31 become 'A' to '_', and 32 to 63 are their own character codes: 1
            // gives 65, 'A', and 48 gives '0'.
            text.push_back(static_cast<char>(v < 32 ? v + 64 : v));
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    };
    for (const size_t width : {size_t(1), size_t(2), size_t(8), size_t(21), size_t(AisPayload::kMaxChars + 1)}) {
        // Single steps near the start and around the end at bit 1200. The steps of 7 between them
        // still pass through every position within a character (6 bits) and within a byte (8
        // bits).
        for (int offset = 0; offset <= p.BitCount() + 70; offset += offset < 60 || offset > 1130 ? 1 : 7) {
            for (const int count : {-1, 0, 1, 7, 8, 9, 16, 20, 33, AisPayload::kMaxChars}) {
                // The largest width is 201, so the guard byte field[width] checked below is still
                // inside the array of 208.
                char field[AisPayload::kMaxChars + 8];
                std::memset(field, 'x', sizeof field);
                p.ReadPayloadText(offset, count, field, width);
                const std::string want = expected(offset, count, width);
                ASSERT_EQ(std::string(field, strnlen(field, width)), want) << offset << " " << count << " " << width;
                for (size_t k = want.size(); k < width; ++k) ASSERT_EQ(field[k], 0) << offset << " " << count << " " << k;
                ASSERT_EQ(field[width], 'x') << offset << " " << count << " " << width;
            }
        }
    }
}

// Positions are kept in 1/10000 minute: 10.0 degrees * 600000 = 6000000. Headings are kept in
// tenths, 90 giving 900, but the mark 511 becomes 4094, not 5110. The second report has the same
// MMSI and must update slot 0, to which t still refers.
TEST_F(AisDecoderTest, PositionReportCreatesATarget) {
    EXPECT_EQ(Vdm(PositionReport(211000100, 10.0, 54.1, 0, 0, 511, 123, 2240), 'B'), kTargetStored);
    const Arpa_typ& t = TargetTable[0];
    EXPECT_EQ(+t.Number, 211000100);
    EXPECT_EQ(+t.Dynamic.Heading, 4094);  // 511: not available
    EXPECT_EQ(+t.Dynamic.SogTenths, 123);
    EXPECT_EQ(+t.Dynamic.CogTenths, 2240);
    EXPECT_EQ(+t.Dynamic.AisLon, 6000000);
    EXPECT_EQ(+t.Dynamic.AisLat, 32460000);
    EXPECT_EQ(+t.Dynamic.SourceFlags, 'B');
    EXPECT_EQ(+t.Dynamic.StationType, 1);
    EXPECT_EQ(+t.Dynamic.PosFlags, 1);
    Vdm(PositionReport(211000100, 10.0, 54.1, 0, 0, 90));
    EXPECT_EQ(+t.Dynamic.Heading, 900);
}

// Longitude 181 and latitude 91 are the AIS marks for an unavailable position. A result of 0 means
// that no position was stored, and SlotOf gives -1 for a station without a slot.
TEST_F(AisDecoderTest, UnavailablePositionsAndOwnReports) {
    EXPECT_EQ(Vdm(PositionReport(211000101, 181.0, 54.1)), 0);
    EXPECT_EQ(Vdm(PositionReport(211000101, 10.0, 91.0)), 0);
    // Beyond 180 and 90 degrees, though not the marks of "not available": no place on earth.
    EXPECT_EQ(Vdm(PositionReport(211000101, 200.0, 54.1)), 0);
    EXPECT_EQ(Vdm(PositionReport(211000101, 10.0, 100.0)), 0);
    EXPECT_EQ(Vdm(PositionReport(kOwnMmsi, 10.0, 54.1)), 0);
    EXPECT_EQ(SlotOf(211000101), -1);

    // The same report as VDO from the own station: no position, but COG/SOG and heading still
    // reach the slots that select the AIS.
    core::SettingsBlock.sensor_id[kSlotCogSog1 - 1] = kKindCogVDO;
    core::SettingsBlock.sensor_id[kSlotHeading1 - 1] = kKindHdgVDO;
    PositionSensors[0].quality = 1;
    // Longitude 181 makes the position unusable, hence the 0, yet the other values arrive: 87
    // tenths as 8.7 knots, 1234 tenths as 123.4 degrees, and the heading of 45 degrees.
    EXPECT_EQ(Vdo(PositionReport(kOwnMmsi, 181.0, 54.1, 0, 0, 45, 87, 1234)), 0);
    EXPECT_NEAR(PositionSensors[0].courseOverGround, 123.4, 1e-4);
    EXPECT_NEAR(PositionSensors[0].speedOverGround, 8.7, 1e-4);
    EXPECT_EQ(PositionSensors[0].courseReference, 'P');
    EXPECT_FLOAT_EQ(OwnShipSensors.heading, 45.0f);
    EXPECT_EQ(core::SensorTimeouts[4], 10);
    EXPECT_EQ(+TargetTable[kOwnShipSlot].Dynamic.Mmsi, static_cast<uint32_t>(kOwnMmsi));
    EXPECT_EQ(Vdo(PositionReport(211000101, 10.0, 54.1)), 0);  // VDO of another station
    EXPECT_EQ(Vdo(PositionReport(kOwnMmsi, 10.0, 54.1)), 1);
}

TEST_F(AisDecoderTest, OwnPositionGoesToThePositionSensorThatSelectsVdo) {
    core::SettingsBlock.sensor_id[kSlotPosition1 - 1] = kKindPosVDO;
    core::SensorTimeouts[0] = 0;
    EXPECT_EQ(Vdo(PositionReport(kOwnMmsi, 10.5, 54.25)), 1);
    EXPECT_EQ(PositionSensors[0].position, ce::geo::toGeoPoint(10.5, 54.25));
    EXPECT_EQ(PositionSensors[0].quality, 9);
    EXPECT_EQ(PositionSensors[0].talker, 10);

    // With a client on the output server, the fix of the sensor in use carries the PC's UTC time.
    TestHooks().readUtcClock = [] { return UtcClockTime{2026, 7, 4, 3, 4, 5, 0}; };
    TargetInputs.OutputClientConnected = true;
    EXPECT_EQ(Vdo(PositionReport(kOwnMmsi, 10.5, 54.25)), 1);
    // The hooks are global, so they are reset here; otherwise the fixed clock would stay in force
    // after this test. The values checked below were already stored by the call above.
    TestHooks() = TestProgram{};
    EXPECT_EQ(OwnShipSensors.utcHour, 3);
    EXPECT_EQ(OwnShipSensors.utcMinute, 4);
    EXPECT_EQ(OwnShipSensors.utcSecond, 5);
}

// The class depends on the MMSI and on the status: 970000006 with status 5 stays an ordinary class
// 1, while 970000005 with 14 becomes 31. The numbers 971999999 (still 31) and 976000000 (1 again)
// test two edges of the ranges.
TEST_F(AisDecoderTest, LocatingDeviceClassesByMmsiAndStatus) {
    struct Case {
        uint32_t mmsi;
        int navStatus;
        uint8_t cls;
    } cases[] = {{970000005, 14, 31}, {971999999, 15, 31}, {972500000, 14, 32}, {975000000, 15, 33},
                 {970000006, 5, 1},   {976000000, 14, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mmsi);
        Vdm(PositionReport(c.mmsi, 10.0, 54.1, c.navStatus));
        EXPECT_EQ(+TargetTable[static_cast<size_t>(SlotOf(static_cast<int32_t>(c.mmsi)))].Dynamic.StationType, c.cls);
    }
}

// The limit shrinks as the table fills: 30 NM is accepted with 499 targets in use and refused with
// 500. Each report has a new MMSI, so the gate decides about a station without a slot. With the
// filter off, 114 degrees of latitude (114 * 60 = 6840 NM) still pass.
TEST_F(AisDecoderTest, RangeGate) {
    core::IniGlobals.ais_sleep_filter = true;
    core::IniGlobals.AisActivationRangeNm = 3.0;
    TargetInputs.aisDisplayRangeNm = 6.0;
    TargetInputs.UsedTargetCount = 499;
    EXPECT_EQ(Vdm(PositionReport(211000110, 10.0, 54.5)), kTargetStored);  // 30 NM: limit 50
    TargetInputs.UsedTargetCount = 500;
    EXPECT_EQ(Vdm(PositionReport(211000111, 10.0, 54.5)), 0);  // limit 6
    core::IniGlobals.ais_sleep_filter = false;
    EXPECT_EQ(Vdm(PositionReport(211000112, 10.0, -60.0)), kTargetStored);  // 6840 NM < 9999
}

TEST_F(AisDecoderTest, RangeGateIsExactAtItsLimit) {
    core::IniGlobals.ais_sleep_filter = true;
    core::IniGlobals.AisActivationRangeNm = 3.0;
    TargetInputs.aisDisplayRangeNm = 6.0;
    TargetInputs.UsedTargetCount = 499;  // limit 50
    uint32_t mmsi = 211000115;
    // The margin of 0.005 NM is about 9 metres, far more than the payload's step of 1/10000 minute
    // (0.0001 NM in latitude), so rounding cannot change a result. The bearings cover differences
    // in latitude alone, in longitude alone and in both.
    for (const double bearing : {0.0, 45.0, 100.0, 270.0}) {
        for (const double nm : {49.995, 50.005}) {
            ce::GeoPoint at{};
            ASSERT_EQ(ce::geo::RL_DirPosComputation(TargetInputs.OwnPosition, at, ce::geo::deg2rad(bearing), nm), 0);
            const int32_t stored = Vdm(PositionReport(mmsi++, ce::geo::nrm2deg(at.lon), ce::geo::nrm2deg(at.lat)));
            EXPECT_EQ(stored, nm < 50.0 ? kTargetStored : 0) << bearing << " " << nm;
        }
    }
}

TEST_F(AisDecoderTest, ShortPayloadsAreDropped) {
    const std::string full = PositionReport(211000120, 10.0, 54.1);
    EXPECT_EQ(Vdm(full.substr(0, 27)), 0);  // 162 bits of 168
    EXPECT_EQ(SlotOf(211000120), -1);
    EXPECT_EQ(Vdm(full), kTargetStored);
}

// Message 5 with its fields; `bits` cuts the payload.
std::string StaticVoyage(uint32_t mmsi, const std::string& name, int bits = 424, int dte = 0) {
    // The widths add up to 424 bits, and a changed width would shift every field after it. The
    // destination takes bits 302 to 421 and the DTE flag is bit 422.
    PayloadWriter w;
    w.Put(5, 6).Put(0, 2).Put(mmsi, 30).Put(0, 2).Put(9134270, 30).PutText("3FOF8", 7).PutText(name, 20);
    w.Put(70, 8).Put(225, 9).Put(70, 9).Put(1, 6).Put(31, 6).Put(1, 4).Put(5, 4).Put(15, 5).Put(14, 5).Put(0, 6);
    w.Put(122, 8).PutText("NEW YORK", 20).Put(static_cast<uint64_t>(dte), 1).Put(0, 1);
    std::string armoured = w.Armoured();
    // Rounds up to whole characters: 424 bits give 71 characters, 420 give 70 and 414 give 69.
    // With 70 the payload ends before bit 422, so the DTE flag is missing.
    return armoured.substr(0, static_cast<size_t>((bits + 5) / 6));
}

TEST_F(AisDecoderTest, StaticDataUpdatesAKnownTargetOnly) {
    EXPECT_EQ(Vdm(StaticVoyage(211000130, "EVER DIADEM")), 0);
    EXPECT_EQ(SlotOf(211000130), -1);  // static data never creates a target
    Vdm(PositionReport(211000130, 10.0, 54.1));
    Vdm(StaticVoyage(211000130, "EVER DIADEM"));
    const Arpa_typ& t = TargetTable[0];
    EXPECT_STREQ(t.Name, "EVER DIADEM");
    EXPECT_STREQ(t.Static.CallSign, "3FOF8");
    EXPECT_STREQ(t.Static.Destination, "NEW YORK");
    EXPECT_EQ(+t.Static.Imo, 9134270);
    EXPECT_EQ(+t.Static.DimA, 225);
    EXPECT_EQ(+t.Static.DimD, 31);
    EXPECT_EQ(+t.Static.EtaMonth, 5);
    EXPECT_EQ(+t.Static.Draught, 122);
    EXPECT_EQ(+t.Static.Dte, 0);
    // 420 bits (common in the field) are accepted; the DTE flag then reads as not ready.
    EXPECT_EQ(+last.staticData.Dte, 0);
    Vdm(StaticVoyage(211000130, "EVER DIADEM", 420));
    EXPECT_EQ(+last.staticData.Dte, 1);
    // 414 bits are too short: nothing changes.
    CopyFixedText(TargetTable[0].Name, 34, "KEPT");
    Vdm(StaticVoyage(211000130, "OTHER", 414));
    EXPECT_STREQ(TargetTable[0].Name, "KEPT");
}

// The result is 0 because static data stores no position; the effect shows only in the slot kept
// for the own ship.
TEST_F(AisDecoderTest, OwnStaticDataGoesToTheOwnShipSlot) {
    EXPECT_EQ(Vdo(StaticVoyage(kOwnMmsi, "OWN SHIP")), 0);
    EXPECT_STREQ(TargetTable[kOwnShipSlot].Name, "OWN SHIP");
    EXPECT_EQ(+TargetTable[kOwnShipSlot].Static.StaticMmsi, static_cast<uint32_t>(kOwnMmsi));
}

std::string AidToNavigation(uint32_t mmsi, int status, bool offPosition, bool isVirtual, int repeat,
                            const std::string& extension = "") {
    PayloadWriter w;
    w.Put(21, 6).Put(static_cast<uint64_t>(repeat), 2).Put(mmsi, 30).Put(20, 5).PutText("BUOY", 20).Put(1, 1);
    w.PutSigned(static_cast<int64_t>(10.0 * 600000), 28).PutSigned(static_cast<int64_t>(54.1 * 600000), 27);
    w.Put(5, 9).Put(5, 9).Put(5, 6).Put(5, 6).Put(1, 4).Put(50, 6).Put(offPosition, 1).Put(static_cast<uint64_t>(status), 8);
    w.Put(0, 1).Put(isVirtual, 1).Put(0, 1).Put(0, 1);
    if (!extension.empty()) w.PutText(extension, static_cast<int>(extension.size()));
    // Without an extension there are 272 bits, and 272 % 6 = 2, so 4 fill bits follow. The outer %
    // 6 gives 0 instead of 6 when the last character is already full.
    w.Put(0x3F, (6 - w.BitCount() % 6) % 6);  // spare and fill bits set, as some stations send them
    return w.Armoured();
}

// In the flags, 1 stands for a virtual aid and 2 for one off position, so both together give 3.
// The page is the upper three bits of the status, 170 >> 5 = 5, and it selects classes 44 and 45
// in place of 41 to 43.
TEST_F(AisDecoderTest, AidToNavigationClassesAndFlags) {
    struct Case {
        const char* legend;
        int status;
        bool off, isVirtual;
        int repeat;
        uint8_t cls;
        uint8_t flags;
    } cases[] = {
        {"virtual off position", 0, true, true, 0, 42, 3},
        {"virtual on position", 0, false, true, 0, 43, 1},
        {"status 230", 230, false, false, 0, 42, 4},
        {"status 224", 224, false, false, 0, 41, 0},
        {"status 254: both light bits", 254, false, false, 0, 41, 12},
        {"repeated physical", 0, false, false, 1, 46, 0},
        {"page 5 physical", 170, true, false, 0, 44, 2},
        {"page 5 virtual", 170, false, true, 0, 45, 1},
    };
    uint32_t mmsi = 992110001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        EXPECT_EQ(Vdm(AidToNavigation(mmsi, c.status, c.off, c.isVirtual, c.repeat)), kTargetStored);
        const Arpa_typ& t = TargetTable[static_cast<size_t>(SlotOf(static_cast<int32_t>(mmsi)))];
        EXPECT_EQ(+t.Dynamic.StationType, c.cls);
        EXPECT_EQ(+t.Dynamic.SourceFlags, c.flags);
        EXPECT_EQ(+t.Kind, kKindAisStation);
        // For these stations Static.Draught holds the raw status byte, not a draught.
        EXPECT_EQ(+t.Static.Draught, c.status);
        ++mmsi;
    }
}

// The extension starts at bit 272 and has (bits - 272) / 6 characters, rounded down: 342 bits
// leave 70, so 11 characters and 4 fill bits. The last case has room for 16, but no more than 14
// are read.
TEST_F(AisDecoderTest, AidToNavigationNameExtensionReadsWholeCharactersOnly) {
    struct Case {
        std::string extension;
        size_t payloadChars;
        const char* name;
    } cases[] = {
        {"", 46, "BUOY"},                                     // 4 fill bits: no character
        {"AB", 48, "BUOYAB"},                                 // 288 bits: 2 characters
        {"XYZ", 49, "BUOYXYZ"},
        {"ABCDEFGHIJK", 57, "BUOYABCDEFGHIJK"},               // 342 bits: 11
        {"ABCDEFGHIJKLMN", 60, "BUOYABCDEFGHIJKLMN"},         // 360 bits, the most: 14
        {"ABCDEFGHIJKLMNOP", 62, "BUOYABCDEFGHIJKLMN"},       // beyond the message's length
    };
    uint32_t mmsi = 992110100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        const std::string payload = AidToNavigation(mmsi, 0, false, false, 0, c.extension);
        ASSERT_EQ(payload.size(), c.payloadChars);
        Vdm(payload);
        EXPECT_STREQ(TargetTable[static_cast<size_t>(SlotOf(static_cast<int32_t>(mmsi)))].Name, c.name);
        ++mmsi;
    }
}

// Latitude and longitude are in 1/1000 minute here, ten times coarser than in position reports:
// 54.1 degrees are 54.1 * 60000 = 3246000. Everything after the air temperature is padding up to
// 352 bits.
std::string MetHydro11(uint32_t mmsi, uint32_t rawLat, uint32_t rawLon, int day, int airTemp) {
    PayloadWriter w;
    w.Put(8, 6).Put(0, 2).Put(mmsi, 30).Put(0, 2).Put(1, 10).Put(11, 6).Put(rawLat, 24).Put(rawLon, 25);
    w.Put(static_cast<uint64_t>(day), 5).Put(17, 5).Put(15, 6).Put(3, 7).Put(6, 7).Put(12, 9).Put(15, 9);
    w.Put(static_cast<uint64_t>(airTemp), 11).PadTo(352);
    return w.Armoured();
}

TEST_F(AisDecoderTest, MetHydroStationKeyedAndStored) {
    const uint32_t rawLat = static_cast<uint32_t>(54.1 * 60000);
    const uint32_t rawLon = static_cast<uint32_t>(10.0 * 60000);
    // The key is 2190047 + 3246000 + 600000 = 6036047, so reports of one sender for different
    // places can be told apart. The number 992509977 is its own key, whatever the position.
    const uint32_t key = 2190047u + rawLat + rawLon;
    EXPECT_EQ(MetHydroStationKey(2190047, rawLat, rawLon), key);
    EXPECT_EQ(MetHydroStationKey(992509977, rawLat, rawLon), 992509977u);
    EXPECT_EQ(Vdm(MetHydro11(2190047, rawLat, rawLon, 18, 742), 'B'), kTargetStored);
    const int s = SlotOf(static_cast<int32_t>(key));
    ASSERT_GE(s, 0);
    EXPECT_STREQ(TargetTable[static_cast<size_t>(s)].Name, "METO/HYDRO");
    EXPECT_EQ(+TargetTable[static_cast<size_t>(s)].Dynamic.StationType, 111);
    ASSERT_EQ(links.infoFile.count(key), 1u);
    const std::vector<uint8_t>& block = links.infoFile[key];
    EXPECT_EQ(block[0], 18);
    EXPECT_EQ(block[4], 12);                      // wind direction, little-endian
    EXPECT_EQ(block[8] | (block[9] << 8), 742);   // air temperature
    EXPECT_EQ(block[30], 3);                      // wind speed
    EXPECT_EQ(block[48], 'B');
    // The second message only updates the stored block and marks the station.
    EXPECT_EQ(Vdm(MetHydro11(2190047, rawLat, rawLon, 19, 700)), 0);
    EXPECT_EQ(links.infoFile[key][0], 19);
    EXPECT_EQ(+TargetTable[static_cast<size_t>(s)].Static.Epfd, 98);
}

// A station's later message marks the slot in use that holds its key, found through the index,
// also when a freed slot below it still holds the same key.
TEST_F(AisDecoderTest, MetHydroStationFoundPastAFreedSlotOfItsKey) {
    const uint32_t rawLat = static_cast<uint32_t>(54.1 * 60000), rawLon = static_cast<uint32_t>(10.0 * 60000);
    const uint32_t key = MetHydroStationKey(2190047, rawLat, rawLon);
    ASSERT_EQ(Vdm(MetHydro11(2190047, rawLat, rawLon, 18, 742)), kTargetStored);
    const int freed = SlotOf(static_cast<int32_t>(key));
    ASSERT_GE(freed, 0);
    // A second slot is filled by hand above the first. NoteTargetSlot follows once the key is
    // written, so that the index sees the final number, and the lower slot is freed last. A plain
    // scan for the key from the start of the table could stop at the freed slot.
    const int held = freed + 7;
    Arpa_typ& slot = TargetTable[static_cast<size_t>(held)];
    slot.Number = static_cast<int32_t>(key);
    slot.Dynamic.Mmsi = key;
    slot.Kind = kKindAisStation;
    NoteTargetSlot(held);
    FreeTargetSlot(freed);
    EXPECT_EQ(Vdm(MetHydro11(2190047, rawLat, rawLon, 19, 700)), 0);
    EXPECT_EQ(+TargetTable[static_cast<size_t>(held)].Static.Epfd, 98);
    EXPECT_EQ(TargetTable[static_cast<size_t>(freed)].Number, -1);
    EXPECT_NE(+TargetTable[static_cast<size_t>(freed)].Static.Epfd, 98);
}

// Only type 12 carries an addressee and two further bits, so its text starts at bit 72. In type 14
// the text starts at bit 40 and the argument `to` is ignored.
std::string SafetyText(int type, uint32_t from, uint32_t to, const std::string& text) {
    PayloadWriter w;
    w.Put(static_cast<uint64_t>(type), 6).Put(0, 2).Put(from, 30).Put(0, 2);
    if (type == 12) w.Put(to, 30).Put(0, 1).Put(0, 1);
    w.PutText(text, static_cast<int>(text.size()));
    return w.Armoured();
}

TEST_F(AisDecoderTest, SafetyTextsReachKnownSendersOnly) {
    EXPECT_EQ(Vdm(SafetyText(12, 211000140, kOwnMmsi, "HELLO")), 0);
    EXPECT_TRUE(links.messages.empty());  // the sender has no target
    Vdm(PositionReport(211000140, 10.0, 54.1));
    Vdm(SafetyText(12, 211000140, 211999999, "NOT FOR US"));
    EXPECT_TRUE(links.messages.empty());
    Vdm(SafetyText(12, 211000140, kOwnMmsi, "HELLO"));
    Vdm(SafetyText(14, 211000140, 0, "BROADCAST"));
    ASSERT_EQ(links.messages.size(), 2u);
    // The digit before the text is 1 for an addressed message and 0 for a broadcast.
    EXPECT_EQ(links.messages[0], "211000140/1/1 HELLO");
    EXPECT_EQ(links.messages[1], "211000140/1/0 BROADCAST");

    Vdm(PositionReport(970000200, 10.0, 54.1, 14));
    // Status 14 makes this 970 number a locating device. Its broadcast text becomes the target's
    // name, cut from 40 to 32 characters.
    const std::string forty(40, 'S');
    Vdm(SafetyText(14, 970000200, 0, forty));
    EXPECT_EQ(std::string(TargetTable[static_cast<size_t>(SlotOf(970000200))].Name), forty.substr(0, 32));
}

TEST_F(AisDecoderTest, ClassBStaticParts) {
    PayloadWriter a;
    // The two bits after the MMSI are the part number: 0 here, with the name, and 1 further down,
    // with the call sign and dimensions.
    a.Put(24, 6).Put(0, 2).Put(211000150, 30).Put(0, 2).PutText("PROGUY", 20);
    EXPECT_EQ(Vdm(a.Armoured()), 0);
    EXPECT_EQ(SlotOf(211000150), -1);  // no target: nothing changes
    PayloadWriter b18;
    b18.Put(18, 6).Put(0, 2).Put(211000150, 30).Put(0, 8).Put(50, 10).Put(0, 1);
    b18.PutSigned(static_cast<int64_t>(10.0 * 600000), 28).PutSigned(static_cast<int64_t>(54.1 * 600000), 27);
    b18.Put(900, 12).Put(511, 9).Put(10, 6).PadTo(168);
    EXPECT_EQ(Vdm(b18.Armoured()), kTargetStored);
    const Arpa_typ& t = TargetTable[static_cast<size_t>(SlotOf(211000150))];
    EXPECT_EQ(+t.Dynamic.StationType, 2);
    EXPECT_EQ(+t.Dynamic.NavStatus, 9);
    Vdm(a.Armoured());
    EXPECT_STREQ(t.Name, "PROGUY");
    PayloadWriter b;
    b.Put(24, 6).Put(0, 2).Put(211000150, 30).Put(1, 2).Put(60, 8).PutText("1D00014", 7).PutText("TC6163", 7);
    b.Put(0, 9).Put(15, 9).Put(0, 6).Put(5, 6).Put(0, 6);
    Vdm(b.Armoured());
    EXPECT_STREQ(t.Static.CallSign, "TC6163");
    // Message 24 has no destination or draught: Static.Destination takes the seven characters sent
    // before the call sign, and the draught becomes 255.
    EXPECT_STREQ(t.Static.Destination, "1D00014");
    EXPECT_EQ(+t.Static.DimB, 15);
    EXPECT_EQ(+t.Static.Draught, 255);
}

TEST(AisAssemblerTest, PartsJoinPerInputChannelAndSequence) {
    AisAssembler assembler;
    // The payload member is a view, so its characters must outlive the AddPart call, as the
    // literals and `big` do.
    auto part = [](int input, int count, int number, int seq, char radio, const char* payload) {
        AisPart p;
        p.inputChannel = input;
        p.partCount = count;
        p.partNumber = number;
        p.sequenceId = seq;
        p.radioChannel = radio;
        p.payload = payload;
        return p;
    };
    EXPECT_EQ(assembler.AddPart(part(0, 2, 1, 3, 'A', "AAA")), nullptr);
    EXPECT_EQ(assembler.AddPart(part(1, 2, 1, 3, 'A', "BBB")), nullptr);   // another input
    // Part 2 of sequence 4 neither completes nor disturbs the open group of sequence 3, which the
    // next part completes.
    EXPECT_EQ(assembler.AddPart(part(0, 2, 2, 4, 'A', "xxx")), nullptr);   // another message
    const AisPayload* whole = assembler.AddPart(part(0, 2, 2, 3, 'A', "CCC"));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->Chars(), "AAACCC");
    whole = assembler.AddPart(part(1, 2, 2, 3, 'A', "DDD"));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->Chars(), "BBBDDD");
    // A lone part 2 completes nothing; parts out of order drop the group.
    EXPECT_EQ(assembler.AddPart(part(0, 2, 2, 5, 'B', "EEE")), nullptr);
    EXPECT_EQ(assembler.AddPart(part(0, 3, 1, 6, 'B', "F")), nullptr);
    EXPECT_EQ(assembler.AddPart(part(0, 3, 3, 6, 'B', "H")), nullptr);
    // Part 3 straight after part 1 has ended the group, so part 2 completes nothing although all
    // three parts have now arrived.
    EXPECT_EQ(assembler.AddPart(part(0, 3, 2, 6, 'B', "G")), nullptr);
    // Too long for 200 characters: dropped.
    const std::string big(150, '0');
    EXPECT_EQ(assembler.AddPart(part(0, 2, 1, 7, 'A', big.c_str())), nullptr);
    // The parts together have 150 + 150 = 300 characters; the result is null, not a payload cut at
    // 200.
    EXPECT_EQ(assembler.AddPart(part(0, 2, 2, 7, 'A', big.c_str())), nullptr);
    EXPECT_EQ(assembler.AddPart(part(0, 1, 1, -1, 'A', "15RTgt")) != nullptr, true);
}

TEST(AisAssemblerTest, AMissingPayloadFieldGivesAnEmptyPayload) {
    // "!AIVDM,1,1," ends before its payload: the part's view has no characters and no data.
    AisAssembler assembler;
    AisPart p;
    p.partCount = 1;
    p.partNumber = 1;
    p.sequenceId = -1;
    // A view made this way has a null data pointer as well as length 0. The assembler must still
    // return a payload, so a caller gets an empty message of type 0 and not null.
    p.payload = std::string_view();
    const AisPayload* whole = assembler.AddPart(p);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->CharCount(), 0);
    EXPECT_EQ(whole->MessageType(), 0);
    AisPayload grown("15RT");
    EXPECT_TRUE(grown.Append(std::string_view()));
    EXPECT_EQ(grown.Chars(), "15RT");
}

}  // namespace
}  // namespace korvan::sentences::test
