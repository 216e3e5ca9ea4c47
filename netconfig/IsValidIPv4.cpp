/*
 * Decides whether a text is a dotted IPv4 address and rewrites an accepted one in plain decimal.
 * The check splits at the dots and judges each part alone; the rewrite calls it first, so its
 * digit loop can count on four parts, each with a digit and none above 255.
 */
#include "netconfig/IsValidIPv4.h"

#include <cctype>
#include <cstddef>
#include <string>

namespace korvan::netconfig {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A part of the address: optional leading blanks, then digits with a value up to 255 (leading
// zeros count for nothing: "010" is 10).
bool IsAddressPart(std::string_view part) {
    std::size_t i = 0;
    while (i < part.size() && IsBlank(part[i])) ++i;
    const std::string_view digits = part.substr(i);
    if (digits.empty()) return false;
    int value = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
        // Tested after each digit, so value never passes 2559 and a long run of digits cannot
        // overflow it.
        if (value > 255) return false;
    }
    return true;
}

}  // namespace

bool IsValidIPv4(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    // The trimmed bounds serve only this length test; the parts are cut from the whole text, so a
    // blank after the last digit still fails.
    if (last - first > 15) return false;
    int parts = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == text.npos ? text.npos : dot - start);
        if (++parts > 4 || !IsAddressPart(part)) return false;
        if (dot == text.npos) break;
        start = dot + 1;
    }
    return parts == 4;
}

std::string CanonicalIPv4(std::string_view text) {
    if (!IsValidIPv4(text)) return std::string(text);
    std::string out;
    int value = -1;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            value = (value < 0 ? 0 : value * 10) + (c - '0');
        } else if (c == '.') {
            out += std::to_string(value) + '.';
            value = -1;
        }
    }
    return out + std::to_string(value);
}

}  // namespace korvan::netconfig
