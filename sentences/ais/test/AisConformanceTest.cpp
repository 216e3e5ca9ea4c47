// Decodes real AIS logs and compares what the target table keeps with independent decodes of
// the same messages (raw, unscaled JSON: positions in 1/10000 minute, speed and course in
// tenths).

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sentences/ais/AisAssembler.h"
#include "sentences/ais/AisDecoder.h"
#include "sentences/decoder/SentenceFields.h"
#include "sentences/targets/test/TargetTestSupport.h"
#include "tests/TestSupport.h"

namespace korvan::sentences::test {
namespace {

// `payload` keeps the armoured characters, not the bits, so a test builds a fresh AisPayload from
// it for each decode.
struct DecodedMessage {
    int type = 0;
    char channel = 0;
    std::string payload;
};

// Every complete message of a log of !AIVDM lines, in order.
std::vector<DecodedMessage> ReadMessages(const std::filesystem::path& log) {
    std::vector<DecodedMessage> out;
    // A log that can't be opened reads as an empty one: the loop never runs and the result has no
    // messages.
    std::ifstream in(log);
    AisAssembler assembler;
    std::string line;
    while (std::getline(in, line)) {
        // getline removes only the '\n'; the '\r' of a CRLF log would otherwise stay in the last
        // field of a line without a checksum.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Reports of other stations, and own-station reports that the log holds as samples.
        if (line.rfind("!AIVDM", 0) != 0 && line.rfind("!AIVDO", 0) != 0) continue;
        // Without a '*' find gives npos and substr keeps the whole line. The checksum itself is
        // cut off and not compared.
        const size_t star = line.find('*');
        const std::string body = line.substr(0, star);
        const SentenceFields f(body);
        // -1 stands for an empty sequence field, so it can't be mistaken for a sequence number 0.
        int count = 0, number = 0, sequence = -1;
        if (!f.Integer(1, count) || !f.Integer(2, number)) continue;
        if (f.Has(3)) f.Integer(3, sequence);
        AisPart part;
        part.partCount = count;
        part.partNumber = number;
        part.sequenceId = sequence;
        part.radioChannel = f.Letter(4, 0);
        part.payload = f.Text(5);
        // A null result means that no message is complete yet. The characters are copied into a
        // string, so the entry no longer depends on the assembler when the next part goes in.
        if (const AisPayload* p = assembler.AddPart(part))
            out.push_back({p->MessageType(), part.radioChannel, std::string(p->Chars())});
    }
    return out;
}

// One JSON object per line; lines that don't begin with '{' are skipped. A line that fails to
// parse still adds an empty object, which keeps its place in the order.
std::vector<QJsonObject> ReadExpected(const std::filesystem::path& chk) {
    std::vector<QJsonObject> out;
    std::ifstream in(chk);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '{') continue;
        out.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object());
    }
    return out;
}

// A missing key, or a value that is not a whole number, gives 0, so a comparison then expects 0.
int Int(const QJsonObject& o, const char* key) { return o.value(key).toInt(); }

// A raw position (1/10000 minute) that lies on the earth; others are "not available" or bad.
bool PositionAvailable(const QJsonObject& e) {
    // 180 degrees * 60 * 10000 = 108000000 and 90 degrees give 54000000. The "not available"
    // values, 181 and 91 degrees, are 108600000 and 54600000 and fall outside.
    return std::abs(Int(e, "lon")) <= 108000000 && std::abs(Int(e, "lat")) <= 54000000;
}
std::string Text(const QJsonObject& o, const char* key) { return o.value(key).toString().toStdString(); }

// Holds the comparisons by field group: CheckDynamic looks at the target table, CheckStatic at the
// records in `last`, which a test must have filled by its decode just before.
class AisConformanceTest : public TargetFixture {
protected:
    void SetUp() override {
        // The base set-up goes first, so that the two values below stand whatever it sets.
        TargetFixture::SetUp();
        core::SettingsBlock.mmsi = 0;  // no own station among the samples
        // Two points on the earth are at most about 10800 nm apart, so no sample lies beyond this
        // range.
        core::IniGlobals.AisActivationRangeNm = 99999.0;
    }

    // Compares the dynamic block of the stored target with the expected report.
    void CheckDynamic(const QJsonObject& e, bool classA) {
        const int s = SlotOf(Int(e, "mmsi"));
        // A negative slot cast to size_t would index far outside the table. The ASSERT leaves only
        // this helper; the calling test goes on.
        ASSERT_GE(s, 0);
        const AisReport& r = TargetTable[static_cast<size_t>(s)].Dynamic;
        // The unary plus passes a promoted copy: one-byte fields then print as numbers, not
        // characters, in a failure.
        EXPECT_EQ(+r.Mmsi, static_cast<uint32_t>(Int(e, "mmsi")));
        EXPECT_EQ(+r.Repeat, Int(e, "repeat"));
        EXPECT_EQ(+r.AisLon, Int(e, "lon"));
        EXPECT_EQ(+r.AisLat, Int(e, "lat"));
        EXPECT_EQ(+r.SogTenths, Int(e, "speed"));
        EXPECT_EQ(+r.CogTenths, Int(e, "course"));
        EXPECT_EQ(+r.TimeStamp, Int(e, "second"));
        // Bit 0 of PosFlags is the position accuracy, bit 1 the RAIM flag.
        EXPECT_EQ(+r.PosFlags & 1, e.value("accuracy").toBool() ? 1 : 0);
        EXPECT_EQ((r.PosFlags >> 1) & 1, e.value("raim").toBool() ? 1 : 0);
        if (e.contains("heading")) {
            const int heading = Int(e, "heading");
            // The table keeps tenths of a degree: 359 becomes 3590, while 511, "not available",
            // becomes 4094 and not 5110.
            EXPECT_EQ(+r.Heading, heading == 511 ? 4094 : heading * 10);
        }
        // Navigation status and rate of turn exist in types 1 to 3 only; type 18 passes false.
        if (classA) {
            EXPECT_EQ(+r.NavStatus, Int(e, "status"));
            EXPECT_EQ(+r.Rot, Int(e, "turn"));
        }
    }

    // Reset before each decode that is checked, or a field left by the previous message could
    // satisfy a comparison.
    AisRecords last;  // the records of the last message decoded

    // Compares the static hand-over record with the expected message (for message 24 the
    // fields of the part that was decoded).
    void CheckStatic(const QJsonObject& e, const AisPayload& payload) {
        const AisStatic& s = last.staticData;
        EXPECT_EQ(+s.StaticMmsi, static_cast<uint32_t>(Int(e, "mmsi")));
        const bool type5 = Int(e, "type") == 5;
        // The part number of message 24 is the two bits after the MMSI (8 + 30 = 38): 0 is part A,
        // which has the name; anything else is taken as part B.
        const bool partB = !type5 && payload.ReadPayloadBits(38, 2) != 0;
        if (type5 || !partB) {
            EXPECT_EQ(std::string(s.ShipName), Text(e, "shipname"));
        }
        if (type5 || partB) {
            EXPECT_EQ(std::string(s.CallSign), Text(e, "callsign"));
            EXPECT_EQ(+s.ShipType, Int(e, "shiptype"));
            EXPECT_EQ(+s.DimA, Int(e, "to_bow"));
            EXPECT_EQ(+s.DimB, Int(e, "to_stern"));
            EXPECT_EQ(+s.DimC, Int(e, "to_port"));
            EXPECT_EQ(+s.DimD, Int(e, "to_starboard"));
        }
        if (partB) {
            // Part B's vendor id is handed over in Destination. Only its first three characters
            // are compared; substr copes with a shorter text.
            EXPECT_EQ(std::string(s.Destination).substr(0, 3), Text(e, "vendorid").substr(0, 3));
        }
        if (type5) {
            EXPECT_EQ(+s.Imo, Int(e, "imo"));
            EXPECT_EQ(+s.Epfd, Int(e, "epfd"));
            EXPECT_EQ(+s.Draught, Int(e, "draught"));
            EXPECT_EQ(std::string(s.Destination), Text(e, "destination"));
            EXPECT_EQ(+s.Dte, Int(e, "dte"));
            // "MM-DDTHH:MMZ"
            const std::string eta = Text(e, "eta");
            // "05-14T20:10Z" gives 5, 14, 20 and 10 from positions 0, 3, 6 and 9. stoi reads
            // decimal despite a leading zero, and throws on an empty text, which fails the test.
            EXPECT_EQ(+s.EtaMonth, std::stoi(eta.substr(0, 2)));
            EXPECT_EQ(+s.EtaDay, std::stoi(eta.substr(3, 2)));
            EXPECT_EQ(+s.EtaHour, std::stoi(eta.substr(6, 2)));
            EXPECT_EQ(+s.EtaMinute, std::stoi(eta.substr(9, 2)));
        }
    }
};

// Walks the log and the expected objects in step, except for message 24, which is looked up by
// MMSI.
TEST_F(AisConformanceTest, SampleLogMatchesTheIndependentDecode) {
    KORVAN_SHARED_DATA_OR_SKIP(log, "nmea-ais/gpsd/sample.aivdm");
    KORVAN_SHARED_DATA_OR_SKIP(chk, "nmea-ais/gpsd/sample.aivdm.ju.chk");
    const std::vector<DecodedMessage> messages = ReadMessages(log);
    // The independent decode reports message 24 once both parts of an MMSI are in; every
    // other message in log order.
    std::vector<QJsonObject> expected;
    // An MMSI that occurs more than once keeps its last object.
    std::map<int, QJsonObject> classBStatic;
    for (const QJsonObject& e : ReadExpected(chk)) {
        if (Int(e, "type") == 24) classBStatic[Int(e, "mmsi")] = e;
        else expected.push_back(e);
    }
    size_t next = 0;
    int compared = 0;
    for (size_t i = 0; i < messages.size(); ++i) {
        const DecodedMessage& m = messages[i];
        SCOPED_TRACE("message " + std::to_string(i) + " type " + std::to_string(m.type));
        if (m.type == 24) {
            last = {};
            // Static data alone makes no target, hence 0. Parts A and B are each checked against
            // the same merged object.
            EXPECT_EQ(DecodeAisMessage(kAisVdm, m.channel, AisPayload(m.payload), last), 0);
            const auto it = classBStatic.find(static_cast<int>(AisPayload(m.payload).ReadPayloadBits(8, 30)));
            if (it != classBStatic.end()) {
                CheckStatic(it->second, AisPayload(m.payload));
                ++compared;
            }
            continue;
        }
        // Guards the access below when the log has more messages than the independent decode.
        ASSERT_LT(next, expected.size());
        const QJsonObject& e = expected[next++];
        // Stops at the first mismatch of types, since the pairs after it would all be shifted.
        ASSERT_EQ(m.type, Int(e, "type"));
        last = {};
        const int32_t result = DecodeAisMessage(kAisVdm, m.channel, AisPayload(m.payload), last);
        // These types need a position to become a target. The expected object is already consumed,
        // so skipping one below keeps both lists in step.
        const bool positioned = m.type <= 4 || m.type == 9 || m.type == 18 || m.type == 21;
        if (positioned && !PositionAvailable(e)) {
            EXPECT_EQ(result, 0);  // no target without a position
            continue;
        }
        switch (m.type) {
        case 1: case 2: case 3:
            EXPECT_EQ(result, kTargetStored);
            CheckDynamic(e, true);
            ++compared;
            break;
        case 18:
            EXPECT_EQ(result, kTargetStored);
            CheckDynamic(e, false);
            EXPECT_EQ(+TargetTable[static_cast<size_t>(SlotOf(Int(e, "mmsi")))].Dynamic.StationType, 2);
            ++compared;
            break;
        case 9: {
            EXPECT_EQ(result, kTargetStored);
            const AisReport& r = TargetTable[static_cast<size_t>(SlotOf(Int(e, "mmsi")))].Dynamic;
            EXPECT_EQ(+r.AisLon, Int(e, "lon"));
            EXPECT_EQ(+r.AisLat, Int(e, "lat"));
            // For a type 9 report Heading carries the altitude, unscaled: 300 stays 300, where a
            // heading would become 3000.
            EXPECT_EQ(+r.Heading, Int(e, "alt"));
            EXPECT_EQ(+r.SogTenths, Int(e, "speed"));
            EXPECT_EQ(+r.CogTenths, Int(e, "course"));
            EXPECT_EQ(+r.TimeStamp, Int(e, "second"));
            EXPECT_EQ(+r.StationType, 22);
            ++compared;
            break;
        }
        case 4: {
            EXPECT_EQ(result, kTargetStored);
            const Arpa_typ& t = TargetTable[static_cast<size_t>(SlotOf(Int(e, "mmsi")))];
            EXPECT_EQ(+t.Dynamic.AisLon, Int(e, "lon"));
            EXPECT_EQ(+t.Dynamic.AisLat, Int(e, "lat"));
            // "YYYY-MM-DDTHH:MM:SSZ"
            const std::string ts = Text(e, "timestamp");
            // A base station's UTC time is spread over fields with other names: the year in
            // SogTenths, month to minute in the Eta fields, the seconds in TimeStamp.
            EXPECT_EQ(+t.Dynamic.SogTenths, std::stoi(ts.substr(0, 4)));
            EXPECT_EQ(+t.Static.EtaMonth, std::stoi(ts.substr(5, 2)));
            EXPECT_EQ(+t.Static.EtaDay, std::stoi(ts.substr(8, 2)));
            EXPECT_EQ(+t.Static.EtaHour, std::stoi(ts.substr(11, 2)));
            EXPECT_EQ(+t.Static.EtaMinute, std::stoi(ts.substr(14, 2)));
            EXPECT_EQ(+t.Dynamic.TimeStamp, std::stoi(ts.substr(17, 2)));
            EXPECT_EQ(+t.Dynamic.StationType, 23);
            ++compared;
            break;
        }
        case 21: {
            EXPECT_EQ(result, kTargetStored);
            const Arpa_typ& t = TargetTable[static_cast<size_t>(SlotOf(Int(e, "mmsi")))];
            EXPECT_EQ(+t.Dynamic.AisLon, Int(e, "lon"));
            EXPECT_EQ(+t.Dynamic.AisLat, Int(e, "lat"));
            EXPECT_EQ(+t.Static.ShipType, Int(e, "aid_type"));
            EXPECT_EQ(std::string(t.Name), Text(e, "name"));
            EXPECT_EQ(+t.Static.DimA, Int(e, "to_bow"));
            // An aid to navigation also reuses fields: EtaMonth holds its position-fixing type and
            // Draught the regional bits.
            EXPECT_EQ(+t.Static.EtaMonth, Int(e, "epfd"));
            EXPECT_EQ(+t.Static.Draught, Int(e, "regional"));
            // Bit 1 of SourceFlags marks an aid off its position, bit 0 a virtual one.
            EXPECT_EQ((t.Dynamic.SourceFlags >> 1) & 1, e.value("off_position").toBool() ? 1 : 0);
            EXPECT_EQ(+t.Dynamic.SourceFlags & 1, e.value("virtual_aid").toBool() ? 1 : 0);
            ++compared;
            break;
        }
        case 5:
            EXPECT_EQ(result, 0);
            CheckStatic(e, AisPayload(m.payload));
            ++compared;
            break;
        case 8:
            // `result` is not checked for message 8: a new station returns the store's result, one
            // already held returns 0. Other kinds of message 8 are only decoded.
            if (Int(e, "dac") == 1 && (Int(e, "fid") == 11 || Int(e, "fid") == 31)) {
                const bool fi11 = Int(e, "fid") == 11;
                EXPECT_EQ(MetHydroBlock[0], std::stoi(Text(e, "timestamp").substr(0, 2)));
                EXPECT_EQ(MetHydroBlock[30], Int(e, "wspeed"));
                // Two-byte values lie low byte first: 300 is stored as 0x2C, 0x01.
                EXPECT_EQ(MetHydroBlock[4] | (MetHydroBlock[5] << 8), Int(e, "wdir"));
                EXPECT_EQ(MetHydroBlock[32], Int(e, "humidity"));
                const int rawTemp = Int(e, "airtemp");  // signed in the decode, raw 11 bits here
                // The mask gives the two's complement in 11 bits: -5 becomes 2043, stored as 0xFB,
                // 0x07.
                EXPECT_EQ(MetHydroBlock[8] | (MetHydroBlock[9] << 8), rawTemp & 0x7FF);
                // The channel byte also tells the format: 'A' is 65 for FI 11 and 85 for FI 31.
                EXPECT_EQ(MetHydroBlock[48], m.channel + (fi11 ? 0 : 20));
                ++compared;
            }
            break;
        default:
            EXPECT_EQ(result, 0);
            break;
        }
    }
    // Catches a log that ends before the expected objects do.
    EXPECT_EQ(next, expected.size());
    // Keeps the test from passing when hardly anything was compared.
    EXPECT_GT(compared, 30);
}

TEST_F(AisConformanceTest, TypeExamplesDecode) {
    KORVAN_SHARED_DATA_OR_SKIP(log, "nmea-ais/libais/typeexamples.nmea");
    KORVAN_SHARED_DATA_OR_SKIP(json, "nmea-ais/libais/typeexamples.json");
    const std::vector<DecodedMessage> messages = ReadMessages(log);
    const std::vector<QJsonObject> expected = ReadExpected(json);
    ASSERT_FALSE(messages.empty());
    // Match by type: one example of each type.
    int compared = 0;
    for (const DecodedMessage& m : messages) {
        for (const QJsonObject& e : expected) {
            // Only position reports are compared; the first object of the same type decides, as
            // each path below ends in a break.
            if (Int(e, "type") != m.type || !(m.type <= 3 || m.type == 18)) continue;
            SCOPED_TRACE("type " + std::to_string(m.type));
            const int32_t result = DecodeAisMessage(kAisVdm, m.channel, AisPayload(m.payload));
            // These values are in degrees, so "not available" shows as 181 or 91.
            if (std::fabs(e.value("lon").toDouble()) > 180.0 || std::fabs(e.value("lat").toDouble()) > 90.0) {
                EXPECT_EQ(result, 0);  // position not available: no target
                break;
            }
            EXPECT_EQ(result, kTargetStored);
            const int s = SlotOf(Int(e, "mmsi"));
            ASSERT_GE(s, 0);
            const AisReport& r = TargetTable[static_cast<size_t>(s)].Dynamic;
            // Scaled decode: degrees and knots.
            EXPECT_NEAR(+r.AisLon / 600000.0, e.value("lon").toDouble(), 1e-4);
            // One degree is 60 * 10000 = 600000 raw units; the tolerance of 1e-4 degrees is 60 of
            // them.
            EXPECT_NEAR(+r.AisLat / 600000.0, e.value("lat").toDouble(), 1e-4);
            // Half of the field's step of 0.1 knot, enough for rounding but not for a wrong raw
            // value.
            EXPECT_NEAR(+r.SogTenths / 10.0, e.value("speed").toDouble(), 0.05);
            ++compared;
            break;
        }
    }
    EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace korvan::sentences::test
