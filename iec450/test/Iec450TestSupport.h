#pragma once
// Lines and datagrams of the IEC 61162-450 input for tests, with their checksums filled in.

#include <cstdio>
#include <string>

namespace korvan::iec450::test {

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

inline std::string Datagram(const std::string& lines) { return std::string("UdPbC\0", 6) + lines; }

inline const std::string kGga = Sentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");

}  // namespace korvan::iec450::test
