// The simulator's AIS messages, framed as sentences, read back by the program's own assembler
// and decoder (and by gpsd's decoder when it is installed).

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <fstream>

#include <cstdio>
#include <string>
#include <vector>

#include "sentences/NmeaChecksum.h"
#include "sentences/ais/AisAssembler.h"
#include "sentences/ais/AisDecoder.h"
#include "sentences/targets/test/TargetTestSupport.h"
#include "tools/sensorsim/AisMessages.h"
#include "tools/sensorsim/AivdmSentences.h"
#include "tools/sensorsim/Simulator.h"

namespace korvan::sensorsim {
namespace {

using sentences::AisRecords;

// Splits a sentence at its commas, leaving out the checksum from '*' on. Empty fields are kept, so
// positions stay fixed: a one-part "!AIVDM,1,1,,B,abc,0*hh" gives seven fields with an empty one
// at index 3. The last field has no comma after it and is added after the loop.
std::vector<std::string> Fields(const std::string& sentence)
{
    std::vector<std::string> out;
    const std::string body = sentence.substr(0, sentence.find('*'));
    size_t start = 0;
    for (size_t comma; (comma = body.find(',', start)) != std::string::npos; start = comma + 1)
        out.push_back(body.substr(start, comma - start));
    out.push_back(body.substr(start));
    return out;
}

// Checks each sentence's frame and puts the parts together as the program's input does.
class AisRoundTrip : public sentences::test::TargetFixture {
public:
    // One sentence as the program's AIS input takes it: the decoder's result when it completes
    // a message, else -1.
    int32_t DecodeSentence(const std::string& s, int fillBits)
    {
        const auto f = Fields(s);
        EXPECT_EQ(f.size(), 7u) << s;
        EXPECT_EQ(f[0], "!AIVDM");
        // A one-part message has an empty sequence field, which std::stoi would throw on; it
        // becomes -1.
        part = {.inputChannel = 0, .partCount = std::stoi(f[1]), .partNumber = std::stoi(f[2]),
                .sequenceId = f[3].empty() ? -1 : std::stoi(f[3]), .radioChannel = f[4][0], .payload = f[5]};
        // Null until the last missing part has arrived, so a first part of two makes this method
        // return -1.
        const sentences::AisPayload* complete = assembler.AddPart(part);
        // A negative fillBits skips this check, for a caller that sees the sentence but not the
        // bits behind it.
        if (fillBits >= 0) {
            EXPECT_EQ(f[6], complete ? std::to_string(fillBits) : "0") << "only the last part carries fill bits";
        }
        return complete ? sentences::DecodeAisMessage(sentences::kAisVdm, f[4][0], *complete, records) : -1;
    }

protected:
    // Frames the message, checks the length and checksum of each sentence and feeds them in order.
    // The result is the decoder's for the completed message, or -1 if none was completed.
    int32_t Decode(const SixBitWriter& message)
    {
        // Cleared first, so that fields left from an earlier message cannot pass for this one's.
        records = {};
        int32_t result = -1;
        for (const std::string& s : framer.Frame(message, 'B')) {
            // 82 characters is the NMEA 0183 limit, with the start character and the closing CR LF
            // included.
            EXPECT_LE(s.size(), 82u) << s;
            // The last five characters are "*hh" and CR LF; the three from '*' on are compared
            // with a checksum computed afresh over the text before them.
            EXPECT_EQ(s.substr(s.size() - 5, 3), sentences::WithNmeaChecksum(s.substr(0, s.size() - 5)).substr(s.size() - 5, 3));
            // The expected fill is worked out here from the bit count, apart from what the framer
            // wrote: 424 bits leave 4 over and need 2.
            if (const int32_t r = DecodeSentence(s, (6 - message.BitCount() % 6) % 6); r >= 0) result = r;
        }
        return result;
    }
    // The framer and the assembler last for a whole test, so sequence numbers and half-received
    // messages carry over from one sentence to the next. Each test gets a new fixture and starts
    // afresh.
    AivdmFramer framer;
    sentences::AisAssembler assembler;
    sentences::AisPart part;
    AisRecords records;
};

// The cases mix both hemispheres with edge values: no speed, a speed above the field's limit, a
// course that rounds up to a full turn and a heading that is not available.
TEST_F(AisRoundTrip, PositionReportsKeepEveryFieldWestAndSouthIncluded)
{
    const struct {
        AisMessageType type;
        AisPosition p;
        int stationType;
    } cases[] = {
        {AisMessageType::PositionScheduled, {366900001, -76.41234, 38.98765, 12.3, 187.4, 188, 17, true}, 1},
        {AisMessageType::PositionResponse, {366900002, 151.2093, -33.8688, 0.0, 359.96, 0, 59, false}, 1},
        {AisMessageType::ClassBPosition, {338100003, -76.0001, 38.5, 102.4, 0.0, kHeadingNotAvailable, 60, true}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p.mmsi);
        // Class B has an encoder of its own; for class A the type is passed on, since one encoder
        // serves both kinds of report.
        const SixBitWriter m = c.type == AisMessageType::ClassBPosition ? EncodeClassBPosition(c.p)
                                                                        : EncodeClassAPosition(c.type, c.p, 0, 0);
        EXPECT_EQ(m.BitCount(), 168);
        EXPECT_EQ(Decode(m), sentences::kTargetStored);
        const auto& r = records.report;
        EXPECT_EQ(r.Mmsi, c.p.mmsi);
        // Positions travel in 1/10000 of a minute, 600000 to the degree: -76.41234 becomes
        // -45847404. Rounding, not truncation, is expected on both sides of zero.
        EXPECT_EQ(r.AisLon, std::lround(c.p.lonDeg * 600000));
        EXPECT_EQ(r.AisLat, std::lround(c.p.latDeg * 600000));
        EXPECT_EQ(r.SogTenths, std::min(1022L, std::lround(c.p.sogKn * 10)));  // 102.2 kn and more: 1022
        EXPECT_EQ(r.CogTenths, std::lround(c.p.cogDeg * 10) % 3600);          // 359.96 rounds to 0
        // The record holds tenths of a degree, so 188 is read as 1880, and a missing heading is
        // read as 4094.
        EXPECT_EQ(r.Heading, c.p.headingDeg == kHeadingNotAvailable ? 4094 : c.p.headingDeg * 10);
        EXPECT_EQ(r.TimeStamp, c.p.second);
        EXPECT_EQ(r.StationType, c.stationType);
    }
}

// Names go in with lower-case letters and must come back in capitals, without the padding of their
// fixed-length fields.
TEST_F(AisRoundTrip, StaticDataInTwoPartsAndClassBPartsAAndB)
{
    const AisShipData ship{.name = "Chesapeake trader", .callSign = "wda1234", .shipType = 70, .toBow = 120,
                           .toStern = 40, .toPort = 12, .toStarboard = 11, .epfd = 1};
    const AisVoyage voyage{.imo = 9123456, .destination = "BALTIMORE", .draughtM = 9.5, .etaMonth = 6, .etaDay = 14,
                           .etaHour = 18, .etaMinute = 30};
    const SixBitWriter five = EncodeStaticVoyage(366900010, ship, voyage);
    EXPECT_EQ(five.BitCount(), 424);
    // 424 bits make 71 characters, which the framer spreads over two sentences, so this also
    // exercises the assembler.
    EXPECT_EQ(framer.Frame(five, 'A').size(), 2u);
    Decode(five);
    const auto& s = records.staticData;
    EXPECT_EQ(s.StaticMmsi, 366900010u);
    EXPECT_EQ(s.Imo, 9123456);
    EXPECT_STREQ(s.ShipName, "CHESAPEAKE TRADER");
    EXPECT_STREQ(s.CallSign, "WDA1234");
    EXPECT_STREQ(s.Destination, "BALTIMORE");
    EXPECT_EQ(s.ShipType, 70);
    EXPECT_EQ(s.DimA, 120);
    EXPECT_EQ(s.DimB, 40);
    EXPECT_EQ(s.DimC, 12);
    EXPECT_EQ(s.DimD, 11);
    // Draught is kept in tenths of a metre: 9.5 becomes 95.
    EXPECT_EQ(s.Draught, 95);
    EXPECT_EQ(s.EtaMonth, 6);
    EXPECT_EQ(s.EtaMinute, 30);

    EXPECT_EQ(EncodeClassBStaticA(338100020, ship.name).BitCount(), 160);
    Decode(EncodeClassBStaticA(338100020, ship.name));
    EXPECT_STREQ(records.staticData.ShipName, "CHESAPEAKE TRADER");
    const SixBitWriter partB = EncodeClassBStaticB(338100020, ship, "KRV");
    EXPECT_EQ(partB.BitCount(), 168);
    // Decode clears the records first, so the call sign, type and dimensions checked below must
    // come from part B itself and not from the messages before it.
    Decode(partB);
    EXPECT_STREQ(records.staticData.CallSign, "WDA1234");
    EXPECT_EQ(records.staticData.ShipType, 70);
    EXPECT_EQ(records.staticData.DimA, 120);
}

// One message fills both records here: the position goes to the report and the name to the static
// data. Its 272 bits also need 4 fill bits, a count the other messages in these tests of the
// fixture do not give.
TEST_F(AisRoundTrip, AidToNavigationIsAStation)
{
    const SixBitWriter m = EncodeAidToNavigation(993669001, 14, "THOMAS PT", -76.4383, 38.8989, 30, false);
    EXPECT_EQ(m.BitCount(), 272);
    EXPECT_EQ(Decode(m), sentences::kTargetStored);
    EXPECT_EQ(records.report.Mmsi, 993669001u);
    EXPECT_EQ(records.report.AisLon, std::lround(-76.4383 * 600000));
    EXPECT_STREQ(records.staticData.ShipName, "THOMAS PT");
}

// Half a minute of the simulator's traffic through the program's AIS input fills its target
// table: every station is heard within the first seconds.
TEST_F(AisRoundTrip, HalfAMinuteOfTrafficFillsTheTargetTable)
{
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    // The area encloses both waypoints of the route below, so own ship stays on the mask.
    WaterMask bay({-76.4, 38.6, -76.0, 39.0}, 200, 200);
    // The constructor fills the grid with kNoWater; this makes every cell 20 m deep.
    bay.Image().fill(20);
    // The mask must be on disk before the Simulator is built, because its constructor throws when
    // it cannot be read.
    ASSERT_TRUE(bay.Save(folder / "water.png"));
    // The stream is a temporary, closed at the end of this statement, so the route is fully
    // written before the simulator opens it.
    std::ofstream(folder / "route.rtz") << R"(<?xml version="1.0" encoding="UTF-8"?>
<route xmlns="http://www.cirm.org/RTZ/1/1" version="1.1"><routeInfo routeName="Bay"/><waypoints>
<waypoint id="1"><position lat="38.70" lon="-76.30"/></waypoint>
<waypoint id="2"><position lat="38.90" lon="-76.20"/></waypoint></waypoints></route>)";
    // The fleet size and the seed keep their defaults.
    Simulator simulator({.route = folder / "route.rtz", .water = folder / "water.png"});

    // Feeds the simulator's output straight into the fixture's assembler and decoder, with no
    // serial line between them.
    struct Sink : SentenceSink {
        AisRoundTrip& test;
        explicit Sink(AisRoundTrip& t) : test(t) {}
        void Send(std::string_view s) override
        {
            // Only AIS sentences go on, since DecodeSentence expects their seven fields. The -1
            // turns off the fill check, as the bit count is not known here.
            if (s.starts_with("!AIVDM")) test.DecodeSentence(std::string(s.substr(0, s.find('*'))), -1);
        }
    } sink(*this);
    // The wall clock is read once and moved on with t. The loop runs faster than real time, yet
    // the UTC second that Advance hands to the fleet still keeps pace with the simulated time.
    const auto utc = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    for (std::chrono::milliseconds t{0}; t <= std::chrono::seconds(30); t += std::chrono::milliseconds(100))
        simulator.Advance(t, utc + t, sink);

    int vessels = 0;
    // Rows numbered -1 are passed over, and so are targets of any kind other than AIS vessels.
    for (const sentences::Arpa_typ& target : sentences::TargetTable)
        vessels += target.Number != -1 && target.Kind == sentences::kKindAisVessel;
    EXPECT_GE(vessels, 150);
    // Parts of two-part messages must arrive complete and in order even when many stations send in
    // the same run.
    EXPECT_EQ(assembler.droppedParts, 0u);
}

TEST(AisFraming, SequenceIdsCountOnlyMultiPartMessages)
{
    AivdmFramer framer;
    const SixBitWriter single = EncodeClassAPosition(AisMessageType::PositionScheduled, {.mmsi = 1}, 0, 0);
    const SixBitWriter twoParts = EncodeStaticVoyage(2, {}, {});
    // Framed before the loop, this one-part message must leave its sequence field empty and use up
    // no number: the first two-part message still gets 0.
    EXPECT_EQ(Fields(framer.Frame(single, 'A').at(0))[3], "");
    // Eleven rounds run through 0 to 9 and then show the return to 0.
    for (int i = 0; i < 11; ++i) {
        const auto parts = framer.Frame(twoParts, 'A');
        EXPECT_EQ(Fields(parts.at(0))[3], std::to_string(i % 10));
        EXPECT_EQ(Fields(parts.at(1))[3], std::to_string(i % 10));
    }
}

#ifdef KORVAN_GPSDECODE
// gpsd's decoder, a second opinion, also on the extended class B report the program does not read.
TEST(AisFraming, GpsdDecodesEveryType)
{
    AivdmFramer framer;
    const AisPosition p{.mmsi = 338100030, .lonDeg = -76.25, .latDeg = 38.75, .sogKn = 6.5, .cogDeg = 45.0,
                        .headingDeg = 44, .second = 12};
    const AisShipData ship{.name = "OSPREY", .callSign = "WDB1", .shipType = 37, .toBow = 8, .toStern = 4,
                           .toPort = 2, .toStarboard = 2};
    // All sentences are gathered into one text, because a single run of the decoder reads them
    // from its standard input.
    std::string input;
    for (const SixBitWriter& m :
         {EncodeClassAPosition(AisMessageType::PositionScheduled, {366900040, -76.5, 38.6, 11.0, 10.0, 10, 5, true}, 0, 10.0),
          EncodeClassAPosition(AisMessageType::PositionResponse, {366900041, -76.5, 38.6, 11.0, 10.0, 10, 5, true}, 1, 0),
          EncodeStaticVoyage(366900040, {.name = "SEVERN TRADER", .callSign = "WDC7"}, {.imo = 9000001}),
          EncodeClassBPosition(p), EncodeClassBExtended(p, ship),
          EncodeAidToNavigation(993669002, 20, "SANDY PT SHOAL", -76.38, 39.01, 1, true),
          EncodeClassBStaticA(338100030, "OSPREY"), EncodeClassBStaticB(338100030, ship, "KRV")})
        for (const std::string& s : framer.Frame(m, 'A')) input += s;

    QProcess gpsdecode;
    gpsdecode.start(KORVAN_GPSDECODE, {"-j"});
    ASSERT_TRUE(gpsdecode.waitForStarted());
    gpsdecode.write(input.c_str());
    // Closing the input tells gpsdecode that nothing more will come; otherwise it would go on
    // waiting and waitForFinished would run into its time limit.
    gpsdecode.closeWriteChannel();
    ASSERT_TRUE(gpsdecode.waitForFinished());
    const std::string out = gpsdecode.readAllStandardOutput().toStdString();
    // The comma after each type number matters: without it, type 1 would also be found in 18 and
    // 19. The turn of 10 belongs to the first message, whose last argument is 10.0.
    for (const char* expected :
         {"\"type\":1,", "\"type\":3,", "\"type\":5,", "\"type\":18,", "\"type\":19,", "\"type\":21,", "\"type\":24,",
          "\"shipname\":\"SEVERN TRADER\"", "\"shipname\":\"OSPREY\"", "\"name\":\"SANDY PT SHOAL\"",
          "\"callsign\":\"WDB1\"", "\"lon\":-76.250000,\"lat\":38.750000", "\"turn\":10"})
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
}
#endif

}  // namespace
}  // namespace korvan::sensorsim
