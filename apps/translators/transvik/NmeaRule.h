#pragma once
// A forwarding rule of Transvik: up to five criteria (transmission group, source, destination,
// talker, sentence) and the output that a matching sentence goes to. Its text form is the
// "$PZRVNRL" record, with which rules are stored in Transvik.ini and in .nrl rule files:
//   $PZRVNRL,<group>,<source>,<destination>,<talker>,<sentence>,<output 1-8>*hh
// An empty field is "any"; the talker "P" is any proprietary sentence.

#include <cstdint>
#include <string>

#include "iec450/Nmeadefines.h"

namespace korvan::transvik {

inline constexpr int32_t kAnyGroup = 999;
inline constexpr int32_t kAnyTalker = 999;
inline constexpr int32_t kAnySentence = 999;
inline constexpr int kRuleTextMax = 82;

struct nmea_rule {
    int32_t group_port = kAnyGroup;  // 60001-60016, or any
    char source[7] = {};
    bool has_source = false;
    char destination[7] = {};
    bool has_destination = false;
    int32_t talker = kAnyTalker;        // 1-65, 888 proprietary, or any
    int32_t formatter = kAnySentence;   // 1-117, or any
    int32_t output = -1;                // 0-7

    // The rule selects the sentence of `message` received on its group port.
    bool Matches(const iec450::nmea_message& message) const;
};

// "*" and two upper-case hex digits of the XOR of every character of `text` after the first.
std::string ChecksumSuffix(const std::string& text);
std::string FormatRule(const nmea_rule& rule);
// Reads a record into `rule`; false, with `rule` untouched, when any part of it is wrong.
bool ParseRule(const std::string& text, nmea_rule& rule);

// "GP" for talker codes 1-65, "P" for proprietary, else empty.
std::string TalkerName(int32_t talkerCode);
// The three letters of formatter codes 1-117, else empty.
std::string SentenceName(int32_t formatterCode);
// "MISC" .. "USR8" for 60001-60016, else empty; and back (exact names, else 0).
std::string GroupName(int32_t groupPort);
int32_t GroupPort(const std::string& name);
// "239.192.0.1" .. "239.192.0.16" for 60001-60016, else empty.
std::string GroupAddress(int32_t groupPort);

}  // namespace korvan::transvik
