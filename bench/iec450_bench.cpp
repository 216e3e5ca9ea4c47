// IEC 61162-450 receiver throughput: datagrams per second from a generated capture file of
// four sources (a GNSS on NAVD, a gyro on NAVD, an AIS transponder and a radar on TGTD, with
// tag blocks, line counts and two-line groups), read with libpcap and passed through the frame
// layout, the tag block parser, the sentence check and the sensor queues (drained as the main
// loop does). For comparison the same file is dissected by tshark (Wireshark's command-line
// tool, `tshark -r <file>`) in the same run where it is installed: tshark_datagrams_per_second,
// and x_tshark, our datagrams per second over tshark's.

#include <benchmark/benchmark.h>
#include <pcap/pcap.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "iec450/FrameLayout.h"
#include "iec450/T450Receiver.h"

namespace {

using korvan::iec450::T450Receiver;

constexpr int kDatagrams = 200000;

std::string Hex2(unsigned v) {
    char b[3];
    std::snprintf(b, sizeof b, "%02X", v & 0xFF);
    return b;
}
unsigned Xor(const std::string& s) {
    unsigned x = 0;
    for (unsigned char c : s) x ^= c;
    return x;
}
std::string Tag(const std::string& p) { return "\\" + p + "*" + Hex2(Xor(p)) + "\\"; }
std::string Sentence(const std::string& body, char start = '$') { return std::string(1, start) + body + "*" + Hex2(Xor(body)); }

std::vector<uint8_t> Frame(uint16_t port, const std::string& payload) {
    std::vector<uint8_t> f(42 + payload.size(), 0);
    f[12] = 0x08;
    uint8_t* ip = f.data() + 14;
    ip[0] = 0x45;
    ip[2] = static_cast<uint8_t>((f.size() - 14) >> 8);
    ip[3] = static_cast<uint8_t>(f.size() - 14);
    ip[8] = 1;
    ip[9] = 17;
    const uint8_t group[4] = {239, 192, 0, static_cast<uint8_t>(port - 60000)};
    std::memcpy(ip + 16, group, 4);
    uint8_t* udp = ip + 20;
    udp[0] = 0xEA;
    udp[1] = 0x61;
    udp[2] = static_cast<uint8_t>(port >> 8);
    udp[3] = static_cast<uint8_t>(port);
    udp[4] = static_cast<uint8_t>((8 + payload.size()) >> 8);
    udp[5] = static_cast<uint8_t>(8 + payload.size());
    std::memcpy(udp + 8, payload.data(), payload.size());
    return f;
}

// The capture file, generated once.
const std::filesystem::path& CaptureFile() {
    static const std::filesystem::path file = [] {
        const auto path = std::filesystem::temp_directory_path() / "korvan_iec450_bench.pcap";
        pcap_t* dead = pcap_open_dead(DLT_EN10MB, 65536);
        pcap_dumper_t* dump = pcap_dump_open(dead, path.c_str());
        const std::string header("UdPbC\0", 6);
        for (int i = 0; i < kDatagrams; ++i) {
            const std::string n = std::to_string(i % 999 + 1);
            std::string payload;
            uint16_t port = 60004;
            switch (i % 4) {
            case 0:
                payload = Tag("s:GP0001,n:" + n + ",c:1700000000") +
                          Sentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") + "\r\n" +
                          Tag("s:GP0001,n:" + n) + Sentence("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A") + "\r\n";
                break;
            case 1:
                payload = Tag("s:HE0001,n:" + n) + Sentence("HEHDT," + std::to_string(i % 360) + ".0,T") + "\r\n";
                break;
            case 2:
                port = 60002;
                payload = Tag("s:AI0001,n:" + n + ",g:1-2-" + std::to_string(i % 99 + 1)) +
                          Sentence("AIVDM,2,1,3,A,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0", '!') + "\r\n" +
                          Tag("s:AI0001,n:" + n + ",g:2-2-" + std::to_string(i % 99 + 1)) +
                          Sentence("AIVDM,2,2,3,A,88888888880,2", '!') + "\r\n";
                break;
            default:
                port = 60002;
                payload = Tag("s:RA0001,n:" + n) +
                          Sentence("RATTM," + std::to_string(10 + i % 50) + ",1.5,090.0,T,10.0,180.0,T,0.5,10.0,N,TGT,T,,123519,A") + "\r\n";
                break;
            }
            const std::vector<uint8_t> frame = Frame(port, header + payload);
            pcap_pkthdr h{};
            h.ts.tv_sec = 1700000000 + i / 1000;
            h.caplen = h.len = static_cast<bpf_u_int32>(frame.size());
            pcap_dump(reinterpret_cast<u_char*>(dump), &h, frame.data());
        }
        pcap_dump_close(dump);
        pcap_close(dead);
        return path;
    }();
    return file;
}

void Configure(T450Receiver& r) {
    r.AddQueue(60002, "AI0001");
    r.AddQueue(60002, "RA0001");
    r.AddQueue(60004, "GP0001");
    r.AddQueue(60004, "HE0001");
}

// tshark's datagrams per second dissecting the capture file (the best of three runs), or 0 when
// it is not installed.
double TsharkRate() {
    if (std::system("command -v tshark > /dev/null 2>&1") != 0) {
        std::fprintf(stderr, "tshark is not installed (Debian tshark): the peer is skipped\n");
        return 0.0;
    }
    const std::string command = "tshark -r '" + CaptureFile().string() + "' > /dev/null 2>&1";
    double best = 0.0;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) return 0.0;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::max(best, kDatagrams / seconds);
    }
    return best;
}

// The whole path from the capture file into the queues.
void BM_ReceiverFromCaptureFile(benchmark::State& state) {
    const std::filesystem::path& file = CaptureFile();
    static const double peer = TsharkRate();
    T450Receiver r;
    Configure(r);
    char drain[1024];
    int64_t datagrams = 0;
    for (auto _ : state) {
        char error[PCAP_ERRBUF_SIZE];
        pcap_t* p = pcap_open_offline(file.c_str(), error);
        const int link = pcap_datalink(p);
        pcap_pkthdr* h = nullptr;
        const u_char* data = nullptr;
        uint8_t frame[1461];
        while (pcap_next_ex(p, &h, &data) == 1) {
            const auto ref = korvan::iec450::LocateUdpPayload(data, h->caplen, link);
            if (!ref || h->caplen > 1460) continue;
            std::memcpy(frame, data, h->caplen);
            frame[h->caplen] = 0;
            r.ProcessDatagram(ref->port, reinterpret_cast<char*>(frame) + ref->offset, static_cast<int>(ref->length), 0,
                              false, nullptr);
            if (++datagrams % 64 == 0) {
                for (int q = 0; q < r.QueueCount(); ++q) {
                    int size = sizeof drain;
                    r.DrainQueue(q, drain, size);
                }
            }
        }
        pcap_close(p);
    }
    state.SetItemsProcessed(datagrams);
    state.counters["forwarded"] = static_cast<double>(r.Stats().forwarded);
    state.counters["tag_content"] = static_cast<double>(r.Stats().tag_content);
    state.counters["nmea_syntax"] = static_cast<double>(r.Stats().nmea_syntax);
    if (peer > 0.0) {
        state.counters["tshark_datagrams_per_second"] = peer;
        // (datagrams per pass / tshark's rate) x passes / our time.
        state.counters["x_tshark"] = benchmark::Counter(kDatagrams / peer, benchmark::Counter::kIsIterationInvariantRate);
    }
}
BENCHMARK(BM_ReceiverFromCaptureFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
