/*
 * Translates between the slots of a display parameters record and the numbered properties of a
 * view. One table pairs each slot with its type and property, and both the single-value setter and
 * the full listing walk it, so a new row takes effect in both. The listing then adds values that
 * do not come from table rows: constants, and settings from the caller's context. The defaults are
 * written by slot number, not by property number.
 */
#include "chartview/DisplayParameters.h"

namespace korvan::chartview {

namespace {

using korvan::win::Variant;

enum class SlotType { R4, I4, R8 };

// The type must match how the slot is stored, because it selects the accessor used for both
// reading and writing.
struct Slot {
    int slot;
    SlotType type;
    int32_t property;
};


// Slot and property numbers differ: slot 6 is property 3, while property 6 is slot 9. No row uses
// 47 or 49, the numbers following the two R8 slots, and slot 16 is left out because it is the
// view's own switch.
const Slot kSlots[] = {
    {0, SlotType::R4, 0},    {1, SlotType::R4, 1},    {2, SlotType::R4, 2},    {3, SlotType::R4, 7},
    {4, SlotType::R4, 23},   {5, SlotType::R4, 31},   {6, SlotType::I4, 3},    {7, SlotType::I4, 4},
    {8, SlotType::I4, 5},    {9, SlotType::I4, 6},    {10, SlotType::I4, 8},   {11, SlotType::I4, 9},
    {12, SlotType::I4, 10},  {13, SlotType::I4, 11},  {14, SlotType::I4, 12},  {15, SlotType::I4, 14},
    {17, SlotType::I4, 16},  {18, SlotType::I4, 17},  {19, SlotType::I4, 18},  {20, SlotType::I4, 19},
    {21, SlotType::I4, 20},  {22, SlotType::I4, 21},  {23, SlotType::I4, 22},  {24, SlotType::I4, 24},
    {25, SlotType::I4, 26},  {26, SlotType::I4, 27},  {27, SlotType::I4, 34},  {28, SlotType::I4, 37},
    {29, SlotType::I4, 39},  {30, SlotType::I4, 40},  {31, SlotType::I4, 41},  {32, SlotType::I4, 49},
    {33, SlotType::I4, 60},  {34, SlotType::I4, 54},  {35, SlotType::I4, 55},  {36, SlotType::I4, 64},
    {37, SlotType::I4, 43},  {39, SlotType::I4, 62},  {40, SlotType::I4, 66},  {41, SlotType::I4, 74},
    {42, SlotType::I4, 75},  {43, SlotType::I4, 44},  {44, SlotType::I4, 46},  {45, SlotType::I4, 50},
    {46, SlotType::R8, 51},  {48, SlotType::R8, 52},  {50, SlotType::I4, 57},  {51, SlotType::I4, 58},
    {52, SlotType::I4, 65},  {53, SlotType::I4, 76},  {55, SlotType::I4, 78},  {57, SlotType::I4, 42},
    {58, SlotType::I4, 72},  {60, SlotType::I4, 82},  {61, SlotType::I4, 83},  {62, SlotType::I4, 84},
    {63, SlotType::I4, 86},  {64, SlotType::I4, 88},  {65, SlotType::I4, 87},  {66, SlotType::I4, 92},
    {67, SlotType::I4, 99},  {68, SlotType::I4, 100},
};

// Slots not applied whose property is set to 0 instead.
constexpr int32_t kZeroedInstead[] = {77, 79, 81};

constexpr std::pair<int32_t, int32_t> kFixed[] = {
    {108, 1}, {110, 0}, {111, 1}, {112, 1}, {113, 1}, {114, 1}, {115, 1}, {116, 1}, {81, 0}, {124, 1}, {125, 0}, {130, 1},
};

}  // namespace

// Searches by property, not slot: property 8 with value 2.9 finds slot 10 and stores the integer
// 2. An unknown property leaves the record untouched.
bool SetDisplayParameter(TMapDisplayParameters& r, int32_t property, double value)
{
    for (const Slot& s : kSlots) {
        if (s.property != property) continue;
        switch (s.type) {
        case SlotType::R4: r.setReal4(s.slot, float(value)); break;
        case SlotType::I4: r.setInt4(s.slot, int32_t(value)); break;
        case SlotType::R8: r.setReal8(s.slot, value); break;
        }
        return true;
    }
    return false;
}

std::vector<std::pair<int32_t, Variant>> displayParameterProperties(const TMapDisplayParameters& r,
                                                                    const DisplayParameterContext& c)
{
    std::vector<std::pair<int32_t, Variant>> out;
    for (const Slot& s : kSlots) {
        switch (s.type) {
        // Widened to double, so R4 and R8 slots both reach the view as double variants.
        case SlotType::R4: out.emplace_back(s.property, Variant(double(r.real4(s.slot)))); break;
        case SlotType::I4: out.emplace_back(s.property, Variant(r.int4(s.slot))); break;
        case SlotType::R8: out.emplace_back(s.property, Variant(r.real8(s.slot))); break;
        }
    }
    for (int32_t p : kZeroedInstead) out.emplace_back(p, Variant(int32_t(0)));
    // These two are sent only for engine versions above 500, which includes the default of 510.
    // Property 102 repeats slot 11, already sent as property 9.
    if (c.engineVersion > 500) {
        out.emplace_back(101, Variant(int32_t(1)));
        out.emplace_back(102, Variant(r.int4(11)));
    }
    for (const auto& [p, v] : kFixed) out.emplace_back(p, Variant(v));
    out.emplace_back(123, Variant(int32_t(c.s52 ? 1 : 0)));
    out.emplace_back(13, Variant(c.displayDate1));
    out.emplace_back(63, Variant(c.displayDate2));
    out.emplace_back(69, Variant(c.drawOption3));
    out.emplace_back(70, Variant(c.property70));
    out.emplace_back(85, Variant(int32_t(c.paletteValue)));
    // Property 80 is passed an empty variant, not a zero.
    out.emplace_back(80, Variant());
    out.emplace_back(25, Variant(int32_t(0)));
    out.emplace_back(32, Variant(int32_t(0x7FFFFFFF)));
    out.emplace_back(33, Variant(int32_t(0x7FFFFFFF)));
    return out;
}

void GetDefaultDisplayParameters(TMapDisplayParameters& out)
{
    // The fill below clears the whole record, so word 69 is saved first and put back afterwards.
    const uint32_t keep69 = out.words[69];
    out.words.fill(0);
    out.words[69] = keep69;
    // Slots 0 to 3 become properties 0, 1, 2 and 7.
    for (int i = 0; i <= 3; ++i) out.setReal4(i, 30.0f);
    out.setReal4(4, 2.0f);
    // The indexes from here on are slots too: slot 10 is sent as property 8 and slot 12 as
    // property 10.
    out.setInt4(10, 1);
    out.setInt4(12, 2);
    out.setInt4(24, 1);
    out.setInt4(34, 1);
    out.setInt4(35, 1);
    out.setInt4(43, 1);
    out.setReal8(46, 2.0);
    out.setReal8(48, 401769.0);
    out.setInt4(64, 1);
}

}  // namespace korvan::chartview
