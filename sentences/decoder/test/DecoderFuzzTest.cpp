// Random bytes and mutated real sentences through the decoder: nothing crashes, nothing reads
// outside its buffers (run under the sanitizers), and every sentence that is not dropped is
// one that was sent.

#include <array>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/test/DecoderFixture.h"
#include "tests/TestSupport.h"

namespace korvan::sentences::test {
namespace {

const std::vector<std::string> kSentences = {
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
    "$GPRMC,132820.60,A,4134.49821229,N,09345.03351845,W,3.252,92.308,180320,11.5985,E,D",
    "$GNGNS,000000,0100.000,N,00100.000,E,AD,10,0.8,,,,,S",
    "$ECGLL,5119.881,N,00125.169,E,164326,A,D",
    "$HEHDT,123.4,T", "$HETHS,13.5,A", "$SDVHW,231.3,T,229.9,M,6.6,N,12.3,K",
    "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A", "$RAOSD,35.1,A,36.0,P,12.0,W,,,N", "$HEROT,-3.5,A",
    "$VDVBW,1.0,0.1,A,0.10,0.00,A,,V,,V", "$SDVLW,,N,545.6,N,1109.4,N,393.6,N", "$SDDPT,12.3,-1.0",
    "$SDDBT,7.7,f,2.3,M,1.3,F", "$SDMTW,17.5,C", "$WIMWV,45.0,R,10.0,N,A", "$WIMWV,96.6,T,11.2,N,A",
    "$IIVDR,10.1,T,12.3,M,1.2,N", "$AGRSA,-5.0,A,3.0,A", "$XXBRG,1,2,3,90,R", "$GPZDA,201530.00,04,07,2026,00,00",
    "$GPDTM,EUR,,0.0,N,0.0,E,0.0,W84"};

// Every sentence family accepted on channel 0.
void ConfigureEverything() {
    const struct { int slot; int kind; } slots[] = {
        {1, kKindGGA}, {2, kKindRMC}, {3, kKindVTG}, {4, kKindCogRMC}, {5, kKindHDT}, {6, kKindTHS},
        {7, kKindLogVBW}, {13, kKindDPT}, {14, 0}};
    for (const auto& s : slots) {
        core::SettingsBlock.sensor_port[s.slot - 1] = 1;
        core::SettingsBlock.sensor_id[s.slot - 1] = static_cast<uint8_t>(s.kind);
    }
}

class DecoderFuzz : public DecoderFixture {};

TEST_F(DecoderFuzz, RandomBytesAreDroppedWithoutHarm) {
    ConfigureEverything();
    std::mt19937 rng(20261216);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 1500), channel(-2, 20);
    std::array<uint64_t, kInputChannels> starts{}, bytes{};
    for (int round = 0; round < 3000; ++round) {
        std::string chunk(static_cast<size_t>(length(rng)), '\0');
        for (char& c : chunk) c = static_cast<char>(byte(rng));
        // Sprinkle sentence starts, stars and ends so that the frame's paths are all taken.
        for (int k = 0; k < 8 && !chunk.empty(); ++k) {
            const char marks[] = {'$', '!', '*', '\r', ','};
            chunk[rng() % chunk.size()] = marks[rng() % 5];
        }
        const int on = channel(rng);
        DecodeSentences(on, static_cast<int>(rng() % 3) - 1, chunk);
        if (on < 0 || on >= kInputChannels) continue;
        for (const char c : chunk) {
            starts[on] += c == '$' || c == '!';
            bytes[on] += c != '\r' && c != '\n';
        }
    }
    // Every sentence that ended was begun by a start character, and no byte was counted twice;
    // each channel still decodes a clean sentence after the noise.
    for (int on = 0; on < kInputChannels; ++on) {
        SCOPED_TRACE(on);
        EXPECT_LE(SentencesEnded(on), starts[on]);
        EXPECT_LE(DecoderCountersOf(on).ignoredBytes, bytes[on]);
        const uint64_t decoded = DecoderCountersOf(on).sentences;
        DecodeSentences(on, -1, "\r\n" + WithNmeaChecksum(kSentences[0]));
        EXPECT_EQ(DecoderCountersOf(on).sentences, decoded + 1);
    }
}

TEST_F(DecoderFuzz, MutatedSentencesAreEitherDroppedOrDecoded) {
    ConfigureEverything();
    TrackControl(0);  // checksums required
    std::mt19937 rng(4711);
    uint64_t sent = 0;
    constexpr int kRounds = 20000;
    for (int round = 0; round < kRounds; ++round) {
        std::string s = WithNmeaChecksum(kSentences[rng() % kSentences.size()]);
        const int mutation = static_cast<int>(rng() % 6);
        // Mutations keep the start character and take no framing character into the body, so
        // that every line fed begins exactly one sentence.
        const size_t at = 1 + rng() % (s.find('*') - 1);
        char changed = static_cast<char>(rng() % 256);
        if (std::strchr("$!*\r\n", changed) != nullptr) changed = ',';
        switch (mutation) {
            case 0: s[at] = changed; break;                                     // one byte changed
            case 1: s.erase(at, 1 + rng() % 8); break;                          // bytes lost
            case 2: s.insert(at, std::string(1 + rng() % 200, ',')); break;    // fields added
            case 3: s = s.substr(0, at); break;                                 // truncated line
            case 4: s.insert(at, "$GPGGA,"); break;                             // a start inside
            default: ++sent; break;                                             // untouched
        }
        DecodeSentences(0, -1, s);
    }
    // Feeding one clean sentence recovers the channel whatever came before.
    const uint64_t before = DecoderCountersOf(0).sentences;
    DecodeSentences(0, -1, WithNmeaChecksum(kSentences[0]));
    EXPECT_EQ(DecoderCountersOf(0).sentences, before + 1);
    EXPECT_GE(DecoderCountersOf(0).sentences, sent);  // the untouched ones all came through
    EXPECT_GT(DecoderCountersOf(0).badChecksum, 0u);
    // Each line fed ended once: decoded, refused, cut off by the next line, or too long.
    EXPECT_EQ(SentencesEnded(0), kRounds + 1u);
    EXPECT_GT(DecoderCountersOf(0).abandoned, 0u);
    EXPECT_GT(DecoderCountersOf(0).overLong, 0u);
    // Whatever got through, the own-ship values stayed in their ranges.
    EXPECT_GE(OwnShipSensors.heading, 0.0f);
    EXPECT_LT(OwnShipSensors.heading, 360.0f);
    for (const PositionSensor& p : PositionSensors) EXPECT_LE(p.quality, 5);
}

TEST_F(DecoderFuzz, RealSentenceLogsDecodeWithoutDrops) {
    KORVAN_SHARED_DATA_OR_SKIP(log, "nmea-ais/gpsd/bundg_zeus_9.log");
    ConfigureEverything();
    std::ifstream in(log);
    std::string line, all;
    int lines = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        all += line + "\r\n";
        ++lines;
    }
    for (size_t at = 0; at < all.size(); at += 37) DecodeSentences(0, -1, all.substr(at, 37));
    const DecoderCounters& c = DecoderCountersOf(0);
    EXPECT_EQ(c.badChecksum, 0u);
    EXPECT_EQ(c.sentences + c.unidentified, static_cast<uint64_t>(lines));
    EXPECT_GT(OwnShipSensors.depthAge, 0);
}

}  // namespace
}  // namespace korvan::sentences::test
