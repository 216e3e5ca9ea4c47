/*
 * Turns a light's chart attributes into plain fields and flags, and writes such fields as the
 * short text printed beside the light. The reading half accepts attributes stored as lists,
 * numbers or text and leaves a field at its default where nothing usable is found. The writing
 * half takes the values one by one and leaves out those equal to the unknown mark, so the two meet
 * only in the flags, the character codes and that mark.
 */
#include "outside/chartengine/draw/LightText.h"

#include "outside/chartengine/draw/Symbolisation.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <utility>

namespace ce {

namespace {

using korvan::win::Variant;

// S-57 colour codes and their flags.
constexpr std::pair<int32_t, uint32_t> kColourFlags[] = {
    {1, kLightWhite}, {3, kLightRed}, {4, kLightGreen}, {5, kLightBlue}, {6, kLightYellow},
    {9, kLightAmber}, {10, kLightViolet}, {11, kLightOrange},
};
// CATLIT values and their flags.
constexpr std::pair<int32_t, uint32_t> kCategoryFlags[] = {{1, kLightDirectional}, {5, kLightAero}, {7, kLightFogDetector}};
// STATUS values and their flags.
constexpr std::pair<int32_t, uint32_t> kStatusFlags[] = {
    {2, kLightOccasional}, {7, kLightTemporary}, {8, kLightPrivate}, {11, kLightExtinguished}, {17, kLightUnwatched},
};

constexpr int32_t kCatlitFlood = 8;
// Stand in the group number for groups that are not a number.
constexpr int32_t kGroupAlternating = 165;  // "(A)"
constexpr int32_t kGroupUnknownText = 185;  // "(U)"
constexpr int32_t kGroupOtherText = 195;

const Variant* attribute(const ChartObject& object, int32_t code)
{
    for (const AttributeValue& a : object.record().attributes)
        if (a.code == code) return &a.value;
    return nullptr;
}

// A list attribute's values; a single number or a text "1,3" reads as a list too.
std::vector<int32_t> listOf(const Variant* v)
{
    if (!v) return {};
    if (const auto* list = v->Get<std::vector<int32_t>>()) return *list;
    if (const auto* text = v->Get<std::string>()) {
        std::vector<int32_t> out;
        const char* p = text->c_str();
        while (*p) {
            char* end = nullptr;
            const long x = std::strtol(p, &end, 10);
            // No number begins here, so one character is skipped; without that step the loop would
            // not end. "1,3" gives 1, skips the comma and gives 3.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(int32_t(x));
            p = end;
        }
        return out;
    }
    int32_t x = 0;
    if (v->ToInt32(x) == korvan::win::S_OK) return {x};
    return {};
}

// Leaves `out` as it was when the attribute is absent or not a number, so the caller's default
// remains.
void readNumber(const ChartObject& object, int32_t code, double& out)
{
    double v = 0;
    if (const Variant* a = attribute(object, code); a && a->ToDouble(v) == korvan::win::S_OK) out = v;
}

uint32_t flagsOf(const std::vector<int32_t>& values, std::span<const std::pair<int32_t, uint32_t>> table)
{
    uint32_t flags = 0;
    for (int32_t v : values)
        for (const auto& [value, flag] : table)
            if (v == value) flags |= flag;
    return flags;
}

// The abbreviation of a light character; the combined characters take the two groups.
const char* abbreviation(int32_t character)
{
    // The entries with two %s are used as formats and have to be the very characters combined()
    // names; the others are appended as they stand.
    switch (character) {
    case 1: return "F";
    case 2: return "Fl";
    case 3: return "LFl";
    case 4: return "Q";
    case 5: return "VQ";
    case 6: return "UQ";
    case 7: return "Iso";
    case 8: return "Oc";
    case 9: return "IQ";
    case 10: return "IVQ";
    case 11: return "IUQ";
    case 12: return "Mo";
    case 13: return "FFl";
    case 14: return "Fl%s+LFl%s";
    case 15: return "OcFl";
    case 16: return "FLFl";
    case 17: return "AlOc";
    case 18: return "AlLFl";
    case 19: return "AlFl";
    case 20: return "Al";
    case 25: return "Q%s+LFl%s";
    case 26: return "VQ%s+LFl%s";
    case 27: return "UQ%s+LFl%s";
    case 28: return "Al";
    case 29: return "AlF Fl";
    default: return "";
    }
}

bool combined(int32_t character) { return character == 14 || (character >= 25 && character <= 27); }

// A group of one says no more than the character alone, so it is not written.
std::string withoutUnitGroup(std::string g) { return g == "()" || g == "(1)" ? std::string() : g; }

std::string oneDecimal(double v, const char* unit)
{
    char buf[48];
    // Rounds to a tenth, halves upwards, and %g drops a trailing zero: 12.34 gives 12.3 and 10.0
    // gives 10.
    std::snprintf(buf, sizeof buf, "%g%s", std::floor(v * 10 + 0.5) / 10, unit);
    return buf;
}

}  // namespace

LightAttributes lightAttributesOf(const ChartObject& light)
{
    LightAttributes a;
    const std::vector<int32_t> colours = listOf(attribute(light, kAttrColour));
    a.flags |= flagsOf(colours, kColourFlags);
    // The last colour that is not zero wins, while the flags hold all the known ones.
    for (int32_t c : colours)
        if (c != 0) a.colourCode = c;
    // Amber, violet and lists of several values share code 5: {3} stays 3, {9} and {1, 3} become
    // 5.
    if (a.colourCode != kLightUnknownCode && (a.colourCode == 9 || a.colourCode == 10 || colours.size() > 1)) a.colourCode = 5;
    if (const Variant* v = attribute(light, kAttrLitchr)) {
        int32_t x = 0;
        if (v->ToInt32(x) == korvan::win::S_OK) a.character = x;
    }
    const std::vector<int32_t> categories = listOf(attribute(light, kAttrCatlit));
    // Comes after the character is read, as a flood light overrides it. Only the first category
    // counts.
    if (!categories.empty() && categories.front() == kCatlitFlood) a.character = kLightFloodCharacter;
    a.flags |= flagsOf(categories, kCategoryFlags);
    readNumber(light, kAttrSectr1, a.sector1);
    readNumber(light, kAttrSectr2, a.sector2);
    if (const Variant* v = attribute(light, kAttrSiggrp); v && v->Get<std::string>()) {
        a.group = *v->Get<std::string>();
        // Shorter than three characters there is nothing between the brackets, and the number
        // keeps its default.
        if (a.group.size() >= 3) {
            const std::string inner = a.group.substr(1, a.group.size() - 2);
            // Reads the leading digits only: "(2+1)" gives 2. Text without a number gives 0 and is
            // then sorted into the codes for "A", "U" or anything else.
            a.groupNumber = int32_t(std::atoi(inner.c_str()));
            if (a.groupNumber == 0) a.groupNumber = inner == "A" ? kGroupAlternating : inner == "U" ? kGroupUnknownText : kGroupOtherText;
        }
    }
    readNumber(light, kAttrSigper, a.period);
    readNumber(light, kAttrValnmr, a.range);
    readNumber(light, kAttrHeight, a.height);
    a.flags |= flagsOf(listOf(attribute(light, kAttrStatus)), kStatusFlags);
    return a;
}

// Character 2, group "(2)", period 10, height 15, range 12 and the white flag give "Fl(2)W
// 10s15m12M".
std::string lightDescription(int32_t character, const std::string& group, double period, double height, double range,
                             uint32_t flags)
{
    std::string text;
    if (flags & kLightDirectional) text += "Dir ";
    if (flags & kLightAero) text += "Aero ";
    if (flags & kLightFogDetector) text += "Fog Det Lt ";

    std::string first = group, second;
    if (combined(character)) {
        // Splits between the two brackets: "(2)(1)" gives "(2)" and, as a group of one is dropped,
        // an empty second, so character 14 reads "Fl(2)+LFl ". Without a second bracket the whole
        // group goes to the first half.
        if (const size_t cut = group.find(")("); cut != std::string::npos) {
            first = group.substr(0, cut + 1);
            second = withoutUnitGroup(group.substr(cut + 1));
        }
    }
    first = withoutUnitGroup(first);
    const char* abbr = abbreviation(character);
    if (combined(character)) {
        char buf[96];
        // The size bounds the result, so a very long group is cut short.
        std::snprintf(buf, sizeof buf, abbr, first.c_str(), second.c_str());
        text += buf;
        if (second.empty()) text += ' ';
    } else {
        text += abbr;
        text += first;
        if (first.empty()) text += ' ';
    }

    constexpr std::pair<uint32_t, char> kColourLetters[] = {
        {kLightWhite, 'W'}, {kLightRed, 'R'}, {kLightGreen, 'G'}, {kLightBlue, 'B'},
        {kLightYellow, 'Y'}, {kLightAmber, 'A'}, {kLightViolet, 'V'}, {kLightOrange, 'O'},
    };
    bool coloured = false;
    // Letters follow the table's order, not the attribute's: red and white give "WR" either way.
    for (const auto& [flag, letter] : kColourLetters)
        if (flags & flag) {
            text += letter;
            coloured = true;
        }
    if (coloured) text += ' ';

    if (period != kLightUnknown) text += oneDecimal(period, "s");
    if (height != kLightUnknown) text += oneDecimal(height, "m");
    if (range != kLightUnknown) text += oneDecimal(range, "M");

    constexpr std::pair<uint32_t, const char*> kStatusTexts[] = {
        {kLightOccasional, "(occas)"}, {kLightTemporary, "(temp)"}, {kLightPrivate, "(priv)"},
        {kLightExtinguished, "(exting)"}, {kLightUnwatched, "(U)"},
    };
    for (const auto& [flag, t] : kStatusTexts)
        if (flags & flag) text += t;
    return text;
}

}  // namespace ce
