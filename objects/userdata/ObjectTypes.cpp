/*
 * Turns received object types and colour indexes into the values the store keeps, and old DOS
 * letters into Windows-1252. Nothing is kept between calls, and input with no entry gets a
 * fallback or stays as it is, never an error.
 */
#include "objects/userdata/ObjectTypes.h"

#include <array>
#include <cstddef>

namespace korvan::objects {

namespace {

struct TypeEntry {
    int type;
    int16_t kind;
    int16_t value;  // symbol number before the rule "less 12 above 30"
};
constexpr TypeEntry kTypes[] = {
    {15, 5, 48}, {16, 5, 10}, {17, 5, 15}, {18, 5, 16}, {19, 5, 72}, {20, 3, 20}, {21, 7, 21}, {22, 6, 22},
    {23, 8, 23}, {24, 9, 24}, {25, 10, 25}, {30, 3, 30}, {48, 5, 17}, {62, 5, 18}, {66, 5, 62},
};

constexpr std::array<int16_t, kColourIndexCount> kLstColours{6, 1, 2, 3, 4, 5, 6, 6, 2, 5, 1, 3, 6, 4};
constexpr std::array<int16_t, kColourIndexCount> kSentenceColours{6, 1, 2, 3, 4, 5, 6, 6, 2, 5, 10, 3, 6, 4};
constexpr int16_t kBlack = 6;

}  // namespace

StoredObjectType MapObjectType(int type) {
    StoredObjectType out{5, int16_t(type)};
    for (const TypeEntry& e : kTypes) {
        if (e.type == type) out = {e.kind, e.value};
    }
    // The subtraction comes after the lookup, so it applies to table values too: type 19 finds 72
    // and gives 60, type 20 stays 20, and the unlisted type 40 gives kind 5, symbol 28.
    if (out.symbol > 30) out.symbol = int16_t(out.symbol - 12);
    return out;
}

int16_t LstColourCode(int index) {
    return index >= 0 && index < kColourIndexCount ? kLstColours[std::size_t(index)] : kBlack;
}

int16_t SentenceColourCode(int index) {
    return index >= 0 && index < kColourIndexCount ? kSentenceColours[std::size_t(index)] : kBlack;
}

void ConvertNordicLetters(char* text, int length, int from) {
    for (int i = from; i < length; ++i) {
        switch (static_cast<unsigned char>(text[i])) {
        case 0x92: text[i] = char(0xC6); break;
        case 0x9D: text[i] = char(0xD8); break;
        case 0x8F: text[i] = char(0xC5); break;
        default: break;
        }
    }
}

}  // namespace korvan::objects
