// Sentence decoding throughput and allocations per sentence:
//   the AIS corpus (85,194 !AIVDM and !BSVDM lines of real traffic, read from its .tar.gz)
//   through the decoder, the VDM handler, the AIS decoder and the target store;
//   a seeded generated log of own-ship sentences (GGA, RMC, HDT, VTG) and radar target
//   sentences (OSD, TTM, TTD) through the same path.
// Throughput is reported as sentences per second ("items_per_second"); allocations as
// "allocs_per_sentence", counted by the replaced global operator new of this binary in the
// measured loop (after one warm-up pass, so one-time growth of buffers is not counted).
// AIS decoding is measured against Debian's gpsdecode (gpsd-clients) in the same run, where it
// is installed: `gpsdecode -u -j` on the same lines (which also prints JSON), timed as a whole
// program on a file; "x_gpsdecode" is our sentences per second over gpsdecode's. Besides the
// real corpus, a seeded recording of more stations than the table has slots (10,000 stations,
// class A and B position reports and two-part static reports) keeps the table full and
// turning over. The dead-reckoning pass over 2000 moving targets is timed on its own.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include <zlib.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetConnector.h"
#include "sentences/targets/NeutralTargetLinks.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/TargetPasses.h"
#include "sentences/targets/TargetSentences.h"

namespace {

using namespace korvan;
using namespace korvan::sentences;

constexpr int kAisChannel = 0;    // COM1 carries the AIS
constexpr int kRadarChannel = 1;  // COM2 the radar
constexpr int kGpsChannel = 2;    // COM3 the position receiver

// The text of every regular file of a .tar.gz, concatenated.
std::string ReadTarGz(const char* path) {
    std::string out;
    gzFile f = gzopen(path, "rb");
    if (!f) return out;
    std::vector<char> block(512);
    while (gzread(f, block.data(), 512) == 512) {
        if (block[0] == 0) break;
        const long size = std::strtol(std::string(&block[124], 12).c_str(), nullptr, 8);
        const char type = block[156];
        const long padded = (size + 511) / 512 * 512;
        std::string data(static_cast<size_t>(padded), '\0');
        if (padded > 0 && gzread(f, data.data(), static_cast<unsigned>(padded)) != padded) break;
        if (type == '0' || type == 0) out.append(data.data(), static_cast<size_t>(size));
    }
    gzclose(f);
    return out;
}

void Configure() {
    core::SettingsBlock = {};
    core::IniGlobals = {};
    core::SettingsBlock.mmsi = 257000000;
    core::SensorIecQueueIndex.fill(-1);
    core::SensorTimeouts.fill(-1);
    core::SettingsBlock.sensor_port[kSlotAis - 1] = kAisChannel + 1;
    core::SettingsBlock.sensor_port[kSlotRadarTargets1 - 1] = kRadarChannel + 1;
    core::SettingsBlock.sensor_id[kSlotRadarTargets1 - 1] = kKindTTDTLB;
    core::SettingsBlock.sensor_port[kSlotPosition1 - 1] = kGpsChannel + 1;
    core::SettingsBlock.sensor_id[kSlotPosition1 - 1] = kKindGGA;
    core::SettingsBlock.sensor_port[kSlotHeading1 - 1] = kGpsChannel + 1;
    core::SettingsBlock.sensor_id[kSlotHeading1 - 1] = kKindHDT;
    core::IniGlobals.ais_sleep_filter = false;
    core::IniGlobals.AisActivationRangeNm = 9999.0;
    core::IniGlobals.ttdMode = true;
    // The decoder alone: no chart view, alert manager or stores above it.
    static NeutralTargetLinks links;
    ConnectTargetLinks(&links);
    InitTargetTable();
    TargetConnector() = target_connector{};
    TargetConnector().LabelMode = true;
    TargetConnector().CorrIsTargetNumber = true;
    InitOwnShipSensors();
    TargetInputs = {};
    TargetInputs.sensorPositionValid = true;
    ResetDecoder();
    ResetTargetSentenceState();
    RegisterTargetSentenceHandlers();
}

// Feeds a log in chunks of at most kChunkCapacity bytes; returns the sentences decoded.
uint64_t Feed(const std::string& log, int channel) {
    const uint64_t before = DecoderCountersOf(channel).sentences;
    for (size_t at = 0; at < log.size(); at += kChunkCapacity)
        DecodeSentences(channel, -1, std::string_view(log).substr(at, kChunkCapacity));
    return DecoderCountersOf(channel).sentences - before;
}

void RunLog(benchmark::State& state, const std::string& log, int channel) {
    Configure();
    Feed(log, channel);  // warm-up: the table and buffers reach their working size
    uint64_t sentences = 0;
    const uint64_t allocsBefore = bench::Allocations();
    for (auto _ : state) sentences += Feed(log, channel);
    const uint64_t allocs = bench::Allocations() - allocsBefore;
    state.SetItemsProcessed(static_cast<int64_t>(sentences));
    state.counters["sentences_per_pass"] = static_cast<double>(sentences) / static_cast<double>(state.iterations());
    state.counters["allocs_per_sentence"] = sentences ? static_cast<double>(allocs) / static_cast<double>(sentences) : 0.0;
    int used = 0;
    for (int s = 0; s < kTargetSlots; ++s) used += IsUsedTargetSlot(s) ? 1 : 0;
    state.counters["targets"] = used;
}

// gpsdecode's sentences per second on `log` (its lines counted as sentences), or 0 when it is
// not installed. The log goes through a file, as gpsdecode reads a recording.
double GpsdecodeRate(const std::string& log) {
    if (std::system("command -v gpsdecode > /dev/null 2>&1") != 0) {
        std::fprintf(stderr, "gpsdecode is not installed (Debian gpsd-clients): the peer is skipped\n");
        return 0.0;
    }
    char path[] = "/tmp/korvan-ais-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0) return 0.0;
    const bool written = ::write(fd, log.data(), log.size()) == static_cast<ssize_t>(log.size());
    ::close(fd);
    double rate = 0.0;
    if (written) {
        const uint64_t lines = static_cast<uint64_t>(std::count(log.begin(), log.end(), '\n'));
        const std::string command = std::string("gpsdecode -u -j < ") + path + " > /dev/null 2>&1";
        double best = 0.0;
        for (int run = 0; run < 3; ++run) {  // the best of three, as the benchmark's own figure is a mean of many
            const auto start = std::chrono::steady_clock::now();
            if (std::system(command.c_str()) != 0) break;
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            best = std::max(best, static_cast<double>(lines) / seconds);
        }
        rate = best;
    }
    ::unlink(path);
    return rate;
}

// RunLog on an AIS log, with gpsdecode's rate on the same lines beside it.
void RunAisLog(benchmark::State& state, const std::string& log, double gpsdecodeRate) {
    RunLog(state, log, kAisChannel);
    if (gpsdecodeRate <= 0.0) return;
    // Our lines per second over gpsdecode's: (lines / its rate) x passes / our time.
    const double lines = static_cast<double>(std::count(log.begin(), log.end(), '\n'));
    state.counters["gpsdecode_per_second"] = gpsdecodeRate;
    state.counters["x_gpsdecode"] = benchmark::Counter(lines / gpsdecodeRate, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_AisCorpus(benchmark::State& state) {
    static const std::string corpus = [] {
        const char* root = std::getenv("KORVAN_SHARED_DATA");
        const std::string path = std::string(root ? root : "../shared/data") + "/nmea-ais/marnav/ais-sample.tar.gz";
        return ReadTarGz(path.c_str());
    }();
    if (corpus.empty()) {
        state.SkipWithError("AIS corpus not found (set KORVAN_SHARED_DATA)");
        return;
    }
    static const double peer = GpsdecodeRate(corpus);
    // The corpus's talkers (!AI and !BS) both carry VDM.
    RunAisLog(state, corpus, peer);
}
BENCHMARK(BM_AisCorpus)->Unit(benchmark::kMillisecond);

// Six-bit armouring of AIS payload bits, most significant bit first.
class Armour {
public:
    Armour& Put(uint64_t value, int width) {
        for (int i = width - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1) != 0);
        return *this;
    }
    Armour& Text(const char* text, int chars) {
        for (int i = 0; i < chars; ++i) {
            const char c = *text ? *text++ : '@';
            Put(static_cast<uint64_t>(c >= 64 ? c - 64 : c), 6);
        }
        return *this;
    }
    // The armoured characters and the number of fill bits.
    std::pair<std::string, int> Done() const {
        std::string out;
        for (size_t i = 0; i < bits_.size(); i += 6) {
            int v = 0;
            for (size_t k = 0; k < 6; ++k) v = v * 2 + ((i + k < bits_.size() && bits_[i + k]) ? 1 : 0);
            out.push_back(static_cast<char>(v < 40 ? v + '0' : v + '0' + 8));
        }
        return {out, static_cast<int>(out.size() * 6 - bits_.size())};
    }

private:
    std::vector<bool> bits_;
};

// A seeded recording of `stations` stations around 54 N 10 E: per station a class A (type 1) or
// class B (type 18) position report, every tenth sentence a two-part static report (type 5).
std::string ManyStationsLog(int stations, int sentences) {
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> lat(53.5, 54.5), lon(9.5, 10.5);
    std::string log;
    int sequence = 0;
    auto line = [&](const std::string& body) { log += WithNmeaChecksum(body); };
    for (int n = 0; n < sentences; ++n) {
        const uint64_t mmsi = 211000000u + random() % static_cast<unsigned>(stations);
        const bool classB = mmsi % 4 == 0;
        const auto lonRaw = static_cast<uint64_t>(static_cast<int64_t>(lon(random) * 600000.0)) & 0xFFFFFFF;
        const auto latRaw = static_cast<uint64_t>(static_cast<int64_t>(lat(random) * 600000.0)) & 0x7FFFFFF;
        const uint64_t sog = random() % 200, cog = random() % 3600, heading = random() % 360;
        Armour a;
        if (n % 10 == 9 && !classB) {
            a.Put(5, 6).Put(0, 2).Put(mmsi, 30).Put(0, 2).Put(9000000 + mmsi % 1000000, 30).Text("DA1234", 7)
                .Text("GENERATED VESSEL", 20).Put(70, 8).Put(100, 9).Put(20, 9).Put(10, 6).Put(10, 6).Put(1, 4)
                .Put(12, 4).Put(24, 5).Put(12, 5).Put(0, 6).Put(85, 8).Text("HAMBURG", 20).Put(0, 1).Put(0, 1);
            const auto [payload, fill] = a.Done();
            const char id = static_cast<char>('0' + sequence++ % 10);
            line(std::string("!AIVDM,2,1,") + id + ",A," + payload.substr(0, 60) + ",0");
            line(std::string("!AIVDM,2,2,") + id + ",A," + payload.substr(60) + "," + std::to_string(fill));
            continue;
        }
        if (classB) {
            a.Put(18, 6).Put(0, 2).Put(mmsi, 30).Put(0, 8).Put(sog, 10).Put(1, 1).Put(lonRaw, 28).Put(latRaw, 27)
                .Put(cog, 12).Put(511, 9).Put(random() % 60, 6).Put(0, 2).Put(1, 1).Put(0, 5).Put(0, 1).Put(0, 20);
        } else {
            a.Put(1, 6).Put(0, 2).Put(mmsi, 30).Put(0, 4).Put(128, 8).Put(sog, 10).Put(1, 1).Put(lonRaw, 28)
                .Put(latRaw, 27).Put(cog, 12).Put(heading, 9).Put(random() % 60, 6).Put(0, 2).Put(0, 3).Put(0, 1)
                .Put(0, 19);
        }
        const auto [payload, fill] = a.Done();
        line("!AIVDM,1,1,,B," + payload + "," + std::to_string(fill));
    }
    return log;
}

void BM_AisManyStations(benchmark::State& state) {
    static const std::string log = ManyStationsLog(10000, 100000);
    static const double peer = GpsdecodeRate(log);
    RunAisLog(state, log, peer);
}
BENCHMARK(BM_AisManyStations)->Unit(benchmark::kMillisecond);

// Dead reckoning of a full table of moving targets with reports of 0 to 12 seconds ago.
void BM_DeadReckonTargets(benchmark::State& state) {
    Configure();
    std::mt19937 random(7);
    for (int s = 0; s < kTargetSlots; ++s) {
        Arpa_typ& t = TargetTable[static_cast<size_t>(s)];
        t.Number = 211000000 + s;
        t.Dynamic.Mmsi = static_cast<uint32_t>(t.Number);
        t.Kind = kKindAisVessel;
        t.ReportedPos = ce::geo::toGeoPoint(10.0 + (random() % 1000) / 1000.0, 54.0 + (random() % 1000) / 1000.0);
        t.Pos = t.ReportedPos;
        t.Sog = static_cast<float>(random() % 300) / 10.0f;
        t.Cog = static_cast<float>(random() % 3600) / 10.0f;
        t.Age = static_cast<int32_t>(random() % 13);
    }
    double worst = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        DeadReckonTargets();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // The one-second pass ages every target, so each call has new positions to work out.
        for (int s = 0; s < kTargetSlots; ++s) {
            int32_t& age = TargetTable[static_cast<size_t>(s)].Age;
            age = age >= 12 ? 0 : age + 1;
        }
    }
    state.counters["worst_ms"] = worst;
    state.SetItemsProcessed(state.iterations() * kTargetSlots);
}
BENCHMARK(BM_DeadReckonTargets)->Unit(benchmark::kMicrosecond);

// A seeded log of own-ship and radar sentences: one own-ship fix (GGA, RMC, HDT, VTG) and one
// radar scan (OSD, 20 TTM, one TTD of 4 targets) per second of a 10-minute voyage; the radar
// labels its TTM numbers first (TLB).
std::string GeneratedLog(bool radar) {
    std::mt19937 random(1234);
    std::uniform_real_distribution<double> jitter(-0.5, 0.5);
    std::string log;
    auto add = [&](const std::string& body) { log += WithNmeaChecksum(body); };
    char buffer[160];
    double lat = 54.0, lon = 10.0;
    if (radar) {
        // The radar works in TTD mode: its labels link the TTM numbers 1..20 to its targets.
        for (int group = 0; group < 4; ++group) {
            std::string tlb = "$RATLB";
            for (int t = group * 5 + 1; t <= group * 5 + 5; ++t) {
                std::snprintf(buffer, sizeof buffer, ",%d,%02d", t, t);
                tlb += buffer;
            }
            add(tlb);
        }
    }
    for (int second = 0; second < 600; ++second) {
        lat += 0.00005;
        lon += 0.00002;
        const int hh = 12, mm = second / 60, ss = second % 60;
        const double latMin = (lat - 54.0) * 60.0, lonMin = (lon - 10.0) * 60.0;
        if (!radar) {
            std::snprintf(buffer, sizeof buffer, "$GPGGA,%02d%02d%02d.00,54%07.4f,N,010%07.4f,E,1,09,0.9,12.0,M,40.0,M,,",
                          hh, mm, ss, latMin, lonMin);
            add(buffer);
            std::snprintf(buffer, sizeof buffer, "$GPRMC,%02d%02d%02d.00,A,54%07.4f,N,010%07.4f,E,12.3,%05.1f,161226,,,A",
                          hh, mm, ss, latMin, lonMin, 20.0 + jitter(random));
            add(buffer);
            std::snprintf(buffer, sizeof buffer, "$HEHDT,%05.1f,T", 21.0 + jitter(random));
            add(buffer);
            std::snprintf(buffer, sizeof buffer, "$GPVTG,%05.1f,T,,M,12.3,N,22.8,K,A", 20.0 + jitter(random));
            add(buffer);
            continue;
        }
        std::snprintf(buffer, sizeof buffer, "$RAOSD,%05.1f,A,%05.1f,P,12.3,P,,,N", 21.0 + jitter(random), 20.0);
        add(buffer);
        for (int t = 1; t <= 20; ++t) {
            std::snprintf(buffer, sizeof buffer, "$RATTM,%02d,%.2f,%05.1f,T,%.1f,%05.1f,T,0.50,12.0,N,,T,,,A", t,
                          1.0 + t * 0.2 + jitter(random) * 0.01, t * 17.0, 8.0 + t * 0.1, t * 11.0);
            add(buffer);
        }
        // Four tracked-target records of 15 characters each ('0' armour of zero bits, with
        // target number, bearing and distance set in the leading characters).
        std::string payload;
        for (int t = 0; t < 4; ++t) {
            payload.push_back('0');
            payload.push_back(static_cast<char>('1' + t));
            payload.append("P0h0h0h0h0P0l0");
        }
        add("!RATTD,01,01,," + payload + ",0");
    }
    return log;
}

void BM_OwnShipLog(benchmark::State& state) {
    static const std::string log = GeneratedLog(false);
    RunLog(state, log, kGpsChannel);
}
BENCHMARK(BM_OwnShipLog)->Unit(benchmark::kMillisecond);

void BM_RadarLog(benchmark::State& state) {
    static const std::string log = GeneratedLog(true);
    RunLog(state, log, kRadarChannel);
}
BENCHMARK(BM_RadarLog)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
