#pragma once
// The end of every written sentence: "*hh" CR LF, where hh is the exclusive-or of all
// characters after the first ('$' or '!'), as two upper-case hexadecimal digits.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvan::sentences {

// Exclusive-or of every character of `body` after its first one (the '$' or '!').
std::uint8_t NmeaChecksumOf(std::string_view body);

// Appends "*hh\r\n" to a sentence given without its checksum; returns the new length.
int AppendNmeaChecksum(std::string& sentence);

// The sentence with its checksum and CR LF.
std::string WithNmeaChecksum(std::string_view sentence);

}  // namespace korvan::sentences
