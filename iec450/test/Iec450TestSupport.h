/*
 * Builds test input from the inside out: a sentence and its tag block get their XOR checksums,
 * Datagram puts the header before the lines, Frame wraps the result in Ethernet, IPv4 and UDP, and
 * WritePcap stores such frames in a file that a capture can replay.
 */
#pragma once
// Lines and datagrams of the IEC 61162-450 input for tests, with their checksums filled in.

#include <pcap/pcap.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace korvan::iec450::test {

// The mask keeps the output at two digits, which with the NUL fill the buffer exactly.
inline std::string Hex2(unsigned v) {
    char b[3];
    std::snprintf(b, sizeof b, "%02X", v & 0xFF);
    return b;
}

inline unsigned Xor(const std::string& s) {
    unsigned x = 0;
    for (unsigned char c : s) x ^= c;
    return x;
}

// "\<params>*hh\" with its checksum.
inline std::string Tag(const std::string& params) { return "\\" + params + "*" + Hex2(Xor(params)) + "\\"; }

// "$<body>*hh" (or "!<body>*hh") with its checksum.
inline std::string Sentence(const std::string& body, char start = '$') {
    return std::string(1, start) + body + "*" + Hex2(Xor(body));
}

// The explicit length 6 keeps the NUL that ends the header; a plain literal would lose it.
inline std::string Datagram(const std::string& lines) { return std::string("UdPbC\0", 6) + lines; }

inline const std::string kGga = Sentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");

// An Ethernet IPv4 UDP frame to the group of `port` (239.192.0.n) carrying `payload`.
inline std::vector<uint8_t> Frame(uint16_t port, const std::string& payload, uint8_t ihl = 5) {
    // Everything starts as zero, so the source address and both checksums stay zero unless a test
    // sets them. ihl counts 32-bit words: 5 gives a header of 20 bytes.
    std::vector<uint8_t> f(14 + 4 * ihl + 8 + payload.size(), 0);
    f[12] = 0x08;
    uint8_t* ip = f.data() + 14;
    ip[0] = static_cast<uint8_t>(0x40 | ihl);
    ip[2] = static_cast<uint8_t>((f.size() - 14) >> 8);
    ip[3] = static_cast<uint8_t>(f.size() - 14);
    ip[8] = 1;
    ip[9] = 17;
    // Port 60004 gives group 239.192.0.4.
    const uint8_t group[4] = {239, 192, 0, static_cast<uint8_t>(port - 60000)};
    std::memcpy(ip + 16, group, 4);
    uint8_t* udp = ip + 4 * ihl;
    udp[2] = static_cast<uint8_t>(port >> 8);
    udp[3] = static_cast<uint8_t>(port);
    const size_t udpLength = 8 + payload.size();
    udp[4] = static_cast<uint8_t>(udpLength >> 8);
    udp[5] = static_cast<uint8_t>(udpLength);
    std::memcpy(udp + 8, payload.data(), payload.size());
    return f;
}

// Writes Ethernet frames as a capture file.
inline void WritePcap(const std::filesystem::path& file, const std::vector<std::vector<uint8_t>>& frames) {
    pcap_t* dead = pcap_open_dead(DLT_EN10MB, 65536);
    pcap_dumper_t* dump = pcap_dump_open(dead, file.c_str());
    for (size_t i = 0; i < frames.size(); ++i) {
        pcap_pkthdr h{};
        // Time stamps rise by a microsecond per frame and jump to the next second after 1000
        // frames: frame 1500 gets second 1700000001 and microsecond 500.
        h.ts.tv_sec = static_cast<time_t>(1700000000 + i / 1000);
        h.ts.tv_usec = static_cast<suseconds_t>(i % 1000);
        h.caplen = h.len = static_cast<bpf_u_int32>(frames[i].size());
        pcap_dump(reinterpret_cast<u_char*>(dump), &h, frames[i].data());
    }
    pcap_dump_close(dump);
    pcap_close(dead);
}

}  // namespace korvan::iec450::test
