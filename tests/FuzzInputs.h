#pragma once
// Inputs of the fuzz loops: a good input changed a few times at random places, so that the
// changes reach past a reader's first checks. Header only; the loops' rounds come from
// fuzzRounds (TestSupport.h).

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace korvan::test {

// Text changed one to six times: a character changed, one of `tokens` put in, a run removed,
// a piece of the text repeated elsewhere, the end cut off.
inline std::string MutatedText(std::string text, std::mt19937& rng, const std::vector<std::string>& tokens)
{
    for (int steps = 1 + int(rng() % 6); steps > 0; --steps) {
        const size_t at = text.empty() ? 0 : rng() % (text.size() + 1);
        switch (rng() % 5) {
        case 0:
            if (at < text.size()) text[at] = char(rng());
            break;
        case 1:
            if (!tokens.empty()) text.insert(at, tokens[rng() % tokens.size()]);
            break;
        case 2: text.erase(at, rng() % 32); break;
        case 3: {
            const size_t from = text.empty() ? 0 : rng() % text.size();
            text.insert(at, text.substr(from, rng() % 400));
            break;
        }
        default: text.resize(at); break;
        }
    }
    return text;
}

// Binary data changed one to eight times: a byte changed or a bit flipped, a 32-bit word made
// the largest, the smallest, 0 or all ones, the end cut off, a run of one byte put in, a piece
// of the data itself or of one of `others` put in.
inline std::string MutatedBytes(std::string bytes, std::mt19937& rng, const std::vector<std::string>& others = {})
{
    static const char* const kWords[] = {"\xFF\xFF\xFF\x7F", "\x00\x00\x00\x80", "\x00\x00\x00\x00", "\xFF\xFF\xFF\xFF"};
    for (int steps = 1 + int(rng() % 8); steps > 0; --steps) {
        const size_t at = bytes.empty() ? 0 : rng() % bytes.size();
        switch (rng() % 6) {
        case 0:
            if (!bytes.empty()) bytes[at] = char(rng());
            break;
        case 1:
            if (!bytes.empty()) bytes[at] = char(uint8_t(bytes[at]) ^ (1u << (rng() % 8)));
            break;
        case 2:
            if (at + 4 <= bytes.size()) bytes.replace(at, 4, kWords[rng() % 4], 4);
            break;
        case 3: bytes.resize(at); break;
        case 4: bytes.insert(at, std::string(1 + rng() % 64, char(rng()))); break;
        default: {
            const std::string& from = others.empty() || rng() % 2 == 0 ? bytes : others[rng() % others.size()];
            if (from.empty()) break;
            const size_t start = rng() % from.size();
            bytes.insert(at, from.substr(start, rng() % 400));
        }
        }
    }
    return bytes;
}

}  // namespace korvan::test
