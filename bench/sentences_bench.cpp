// Sentence decoding throughput and allocations per sentence:
//   the AIS corpus (85,194 !AIVDM and !BSVDM lines of real traffic, read from its .tar.gz)
//   through the decoder, the VDM handler, the AIS decoder and the target store;
//   a seeded generated log of own-ship sentences (GGA, RMC, HDT, VTG) and radar target
//   sentences (OSD, TTM, TTD) through the same path.
// Throughput is reported as sentences per second ("items_per_second"); allocations as
// "allocs_per_sentence", counted by the replaced global operator new of this binary in the
// measured loop (after one warm-up pass, so one-time growth of buffers is not counted).
// Against Debian's gpsdecode (gpsd-clients), both as whole processes on the same file:
// `aisdecode` (tools/aisdecode, the same recording set-up as here) and `gpsdecode -u -j` (which
// also prints JSON) on the corpus and on the corpus four times over; wall and CPU time of each,
// the ratios x_wall and x_cpu (gpsdecode's time over ours) and the load average beside them.
// Besides the real corpus, seeded recordings of 100, 1000, 2000 and 10,000 stations (class A
// and B position reports and two-part static reports) show the time per sentence as the table
// fills, and beyond its slots turning over. The dead-reckoning pass over 2000 moving targets
// is timed on its own.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/RunProgram.h"
#include <zlib.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "outside/chartengine/geo/Units.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetPasses.h"
#include "tools/aisdecode/AisRecording.h"

namespace {

using namespace korvan;
using namespace korvan::sentences;
using aisdecode::kAisChannel;
using aisdecode::RecordSentences;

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

void RunLog(benchmark::State& state, const std::string& log, int channel) {
    aisdecode::StartAisRecording();
    RecordSentences(log, channel);  // warm-up: the table and buffers reach their working size
    uint64_t sentences = 0;
    const uint64_t allocsBefore = bench::Allocations();
    for (auto _ : state) sentences += RecordSentences(log, channel);
    const uint64_t allocs = bench::Allocations() - allocsBefore;
    state.SetItemsProcessed(static_cast<int64_t>(sentences));
    state.counters["sentences_per_pass"] = static_cast<double>(sentences) / static_cast<double>(state.iterations());
    state.counters["allocs_per_sentence"] = sentences ? static_cast<double>(allocs) / static_cast<double>(sentences) : 0.0;
    state.counters["time_per_sentence"] =
        benchmark::Counter(static_cast<double>(sentences), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["targets"] = aisdecode::TargetsHeld();
    bench::reportLoad(state);
}

const std::string& Corpus() {
    static const std::string corpus = [] {
        const char* root = std::getenv("KORVAN_SHARED_DATA");
        const std::string path = std::string(root ? root : "../shared/data") + "/nmea-ais/marnav/ais-sample.tar.gz";
        return ReadTarGz(path.c_str());
    }();
    return corpus;
}

void BM_AisCorpus(benchmark::State& state) {
    if (Corpus().empty()) {
        state.SkipWithError("AIS corpus not found (set KORVAN_SHARED_DATA)");
        return;
    }
    // The corpus's talkers (!AI and !BS) both carry VDM.
    RunLog(state, Corpus(), kAisChannel);
}
BENCHMARK(BM_AisCorpus)->Unit(benchmark::kMillisecond);

// The corpus `range(0)` times over, written to a file and decoded by aisdecode and by
// gpsdecode, each a whole process.
void BM_AisRecordingProcess(benchmark::State& state) {
    if (Corpus().empty()) {
        state.SkipWithError("AIS corpus not found (set KORVAN_SHARED_DATA)");
        return;
    }
    char path[] = "/tmp/korvan-ais-XXXXXX";
    const int fd = ::mkstemp(path);
    bool written = fd >= 0;
    for (int64_t i = 0; written && i < state.range(0); ++i)
        written = ::write(fd, Corpus().data(), Corpus().size()) == static_cast<ssize_t>(Corpus().size());
    if (fd >= 0) ::close(fd);
    bench::ProgramRace race;
    if (!written) state.SkipWithError("the recording could not be written");
    else
        for (auto _ : state)
            if (!race.run(state, {AISDECODE_PROGRAM, path}, {"gpsdecode", "-u", "-j"}, path)) break;
    ::unlink(path);
    race.report(state);
    bench::reportLoad(state);
    state.counters["lines"] = static_cast<double>(std::count(Corpus().begin(), Corpus().end(), '\n') * state.range(0));
}
BENCHMARK(BM_AisRecordingProcess)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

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

// The time per sentence against the number of stations heard: the table fills up to 2000
// stations (a lookup must not grow with it); 10,000 keep it full and turning over.
void BM_AisStations(benchmark::State& state) {
    const std::string log = ManyStationsLog(static_cast<int>(state.range(0)), 100000);
    RunLog(state, log, kAisChannel);
}
BENCHMARK(BM_AisStations)->Arg(100)->Arg(1000)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Dead reckoning of a full table of moving targets with reports of 0 to 12 seconds ago.
void BM_DeadReckonTargets(benchmark::State& state) {
    aisdecode::StartAisRecording();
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
