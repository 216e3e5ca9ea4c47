#pragma once
// The records of the IEC 61162-450 input: the error counters of its thirteen categories, the
// tag data of one line, one received sentence, a tag-block group being assembled and a
// rejected line.

#include <cstdint>
#include <string>
#include <vector>

#include "sentences/validation/SentenceIdentity.h"

namespace korvan::iec450 {

// One unsigned counter per error category, in slot order.
struct ErrorCounters {
    uint32_t udp_overflow = 0;     // slot 0, category 2
    uint32_t udp_header = 0;       // slot 1, category 3
    uint32_t udp_checksum = 0;     // slot 2, category 4
    uint32_t tag_checksum = 0;     // slot 3, category 5
    uint32_t tag_syntax = 0;       // slot 4, category 6
    uint32_t tag_framing = 0;      // slot 5, category 7
    uint32_t tag_formatting = 0;   // slot 6, category 8
    uint32_t tag_content = 0;      // slot 7, category 9
    uint32_t nmea_syntax = 0;      // slot 8, category 10
    uint32_t nmea_checksum = 0;    // slot 9, category 11
    uint32_t output_overflow = 0;  // slot 10, category 12
    uint32_t ignored = 0;          // slot 11, category 1
    uint32_t forwarded = 0;        // slot 12, category 0

    static constexpr int kSlots = 13;
    uint32_t& Slot(int index);
    uint32_t Slot(int index) const;
    // Any of the line-level slots 3 (tag_checksum) to 10 (output_overflow) non-zero.
    bool AnyLineError() const;
    void Clear() { *this = ErrorCounters{}; }
    void Add(const ErrorCounters& other);
};
static_assert(sizeof(ErrorCounters) == 13 * 4);

// Error category codes kept in rejected entries.
inline constexpr int32_t kCategoryForwarded = 0;
inline constexpr int32_t kCategoryIgnored = 1;
inline constexpr int32_t kCategoryUdpHeader = 3;
inline constexpr int32_t kCategoryUdpChecksum = 4;
inline constexpr int32_t kCategoryIncompleteGroup = 13;
inline constexpr int32_t kCategoryUnknown = 99;

// The parameters of the tag block(s) of one line; the initialisers are the values when not
// given.
struct tag_data {
    char source[7] = {};       // s: SFI
    bool has_source = false;
    char destination[7] = {};  // d: SFI
    bool for_us = false;       // d: names the own SFI
    bool for_other = false;    // d: names another SFI
    int32_t line_count = -1;   // n: 1..999
    int32_t group_line = -1;   // g: first number
    int32_t group_total = -1;  // g: second number
    int32_t group_id = -1;     // g: third number, 1..99
    std::string text;          // t:
    bool valid = false;        // the last tag block read passed every check

    void Reset() { *this = tag_data{}; }
};

using SentenceInfo = sentences::SentenceIdentity;

inline constexpr int kMessageSentenceSize = 83;  // up to 82 characters and an end mark

// One received sentence with everything known about it.
struct nmea_message {
    char sentence[kMessageSentenceSize] = {};  // the bare sentence; CR LF appended when filed
    tag_data tag;
    SentenceInfo info;
    int32_t port = 0;  // UDP destination port

    void Reset() { *this = nmea_message{}; }
};

inline constexpr int32_t kNoPort = 999;

// A tag-block group being assembled.
struct nmea_message_group {
    int32_t port = kNoPort;
    char source[7] = {};
    int32_t group_id = -1;
    int32_t group_total = -1;
    std::vector<nmea_message> messages;
    std::vector<std::string> lines;  // raw lines, kept only while rejected lines are recorded
};

// One rejected line (or datagram).
struct nmea_rejected {
    int32_t port = 0;
    std::string line;
    int32_t category = kCategoryUnknown;
};

}  // namespace korvan::iec450
