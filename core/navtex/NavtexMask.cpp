/*
 * Converts letter selections between hexadecimal text, an array of flags, a bit set and a readable
 * list. The flag array is the common form: the list is made by reading the hexadecimal text into
 * flags first and then joining neighbouring letters into runs. No state is kept between calls.
 */
#include "core/navtex/NavtexStore.h"

#include <algorithm>

#include "core/helpers/Formatting.h"

namespace korvan::core {

namespace {
constexpr int kLetters = 26;
}

void NavtexMaskFromHex(const std::string& text, NavtexMaskFlags& flags, uint8_t defaultValue) {
    for (int k = 0; k < kLetters; ++k) flags[k] = defaultValue;
    const size_t used = std::min<size_t>(text.size(), 8);
    for (size_t n = 0; n < used; ++n) {
        // Digits are taken from the end, so a short text sets the low flags: "F" sets flags 0 to 3
        // only.
        const char c = text[text.size() - 1 - n];
        int value = -1;
        if (c >= '0' && c <= '9') value = c - '0';
        else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
        if (value < 0) continue;
        // The digit B is 11, binary 1011, and sets flags 0, 1 and 3.
        for (int bit = 0; bit < 4; ++bit) flags[4 * n + bit] = (value >> bit) & 1;
    }
}

std::string NavtexMaskToHex(const NavtexMaskFlags& flags, int count) {
    std::string text;
    // An incomplete last group is dropped: a count of 26 gives six digits, for flags 0 to 23.
    for (int k = 0; k + 3 < std::min(count, kNavtexMaskFlags); k += 4) {
        const int digit = (flags[k] ? 1 : 0) + (flags[k + 1] ? 2 : 0) + (flags[k + 2] ? 4 : 0) + (flags[k + 3] ? 8 : 0);
        text.insert(0, FormatText("%X", digit));
    }
    return text;
}

std::string NavtexMaskToText(const std::string& maskText) {
    NavtexMaskFlags flags{};
    NavtexMaskFromHex(maskText, flags, 1);
    std::string list;
    int runLength = 0;
    // One step past Z, never selected, closes a run that reaches Z.
    for (int k = 0; k <= kLetters; ++k) {
        const bool selected = k < kLetters && flags[k];
        if (selected) {
            if (runLength == 0) {
                if (!list.empty()) list += ", ";
                list.push_back(char('A' + k));
            }
            ++runLength;
            continue;
        }
        if (runLength == 2) list += ", ";
        if (runLength >= 3) list += "-";
        if (runLength >= 2) list.push_back(char('A' + k - 1));
        runLength = 0;
    }
    return list.empty() ? "<empty>" : list;
}

NavtexMaskFlags NavtexMaskFromBits(uint32_t bits) {
    NavtexMaskFlags flags{};
    for (int k = 0; k < kNavtexMaskFlags; ++k) flags[k] = (bits >> k) & 1;
    return flags;
}

uint32_t NavtexMaskToBits(const NavtexMaskFlags& flags) {
    uint32_t bits = 0;
    for (int k = 0; k < kNavtexMaskFlags; ++k)
        if (flags[k]) bits |= 1u << k;
    return bits;
}

}  // namespace korvan::core
