// Sentence decoding throughput and allocations per sentence:
//   the AIS corpus (85,194 !AIVDM and !BSVDM lines of real traffic, read from its .tar.gz)
//   through the decoder, the VDM handler, the AIS decoder and the target store;
//   a seeded generated log of own-ship sentences (GGA, RMC, HDT, VTG) and radar target
//   sentences (OSD, TTM, TTD) through the same path.
// Throughput is reported as sentences per second ("items_per_second"); allocations as
// "allocs_per_sentence", counted by the replaced global operator new of this binary in the
// measured loop (after one warm-up pass, so one-time growth of buffers is not counted).
// For comparison, Debian's gpsdecode (gpsd-clients) on the same corpus:
//   tar -xzf ais-sample.tar.gz && time gpsdecode < ais-sample.txt > /dev/null

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <atomic>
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
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/TargetSentences.h"

namespace {
std::atomic<uint64_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
    const uint64_t allocsBefore = allocations.load();
    for (auto _ : state) sentences += Feed(log, channel);
    const uint64_t allocs = allocations.load() - allocsBefore;
    state.SetItemsProcessed(static_cast<int64_t>(sentences));
    state.counters["sentences_per_pass"] = static_cast<double>(sentences) / static_cast<double>(state.iterations());
    state.counters["allocs_per_sentence"] = sentences ? static_cast<double>(allocs) / static_cast<double>(sentences) : 0.0;
    int used = 0;
    for (int s = 0; s < kTargetSlots; ++s) used += IsUsedTargetSlot(s) ? 1 : 0;
    state.counters["targets"] = used;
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
    // The corpus's talkers (!AI and !BS) both carry VDM.
    RunLog(state, corpus, kAisChannel);
}
BENCHMARK(BM_AisCorpus)->Unit(benchmark::kMillisecond);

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
