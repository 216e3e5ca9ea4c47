/*
 * Copies the display selection out of the settings block and decides for one stored header whether
 * it may be drawn. The dates become seconds once, when the filter is built, so testing many
 * objects against the same filter costs just comparisons.
 */
#include "objects/list/ObjectFilter.h"

#include <climits>
#include <cstdint>
#include <ctime>

#include "core/helpers/ShipTime.h"
#include "core/settings/SettingsBlock.h"

namespace korvan::objects {

namespace {

// Dates before 1970 count from 1970.
uint32_t DayStart(double date)
{
    double d = date;
    const std::time_t t = core::DateToTimeT(d);
    // Clamps to what 32 unsigned bits hold instead of wrapping: a date in 1960 gives 0, not a time
    // far in the future.
    return t <= 0 ? 0u : t >= std::time_t(UINT32_MAX) ? UINT32_MAX : uint32_t(t);
}

bool ColourShown(const ObjectFilter& f, int colour)
{
    // The range check also keeps the shift valid. Colour 3 tests bit 2 (0x04); a type ending in 0
    // or 7 has no bit and is not shown.
    return colour >= 1 && colour <= 6 && (f.ObjectFilterColours & (1u << (colour - 1))) != 0;
}

bool DateShown(const ObjectFilter& f, uint32_t time)
{
    return time >= f.ObjectFilterAfterTime || (time >= f.ObjectFilterFromTime && time <= f.ObjectFilterToTime);
}

}  // namespace

ObjectFilter CurrentObjectFilter()
{
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    ObjectFilter f;
    f.ObjectFilterOn = b.obj_sel_fixed != 0;
    f.ObjectFilterSymbols = b.symb_show != 0;
    f.ObjectFilterLines = b.line_show != 0;
    f.ObjectFilterColours = uint32_t(b.obj_sel_color);
    f.ObjectFilterFromTime = DayStart(b.obj_sel_from);
    f.ObjectFilterToTime = DayStart(b.obj_sel_to);
    f.ObjectFilterAfterTime = DayStart(b.obj_sel_after);
    return f;
}

bool ObjectFilterLets(const ObjectFilter& f, const IdRecord& h, int32_t selectedId)
{
    if (!f.ObjectFilterOn) return true;
    if (h.kind == kKindLine) {
        if (!f.ObjectFilterLines) return false;
        // The units digit is the colour: 13 and 23 both give 3. Colour 1 skips the colour choice
        // but still has to pass the date test below.
        const int colour = h.type % 10;
        if (colour != 1 && !ColourShown(f, colour)) return false;
        return h.id == selectedId || h.type == 1 || h.type == 31 || DateShown(f, h.time);
    }
    if (h.kind < kKindSymbol || h.kind == kKindIndexLine) return true;
    if (h.kind == kKindSymbol && !f.ObjectFilterSymbols) return false;
    const bool alwaysShown = ((h.kind == kKindCircle || h.kind == kKindRectangle) && (h.type == 1 || h.type == 31)) ||
                             (h.kind == kKindSymbol && h.type == 1 && h.count == kFirstFixedSymbolVariant);
    // Must come before the colour and date tests, which could otherwise hide these objects.
    if (alwaysShown) return true;
    // Type 123 becomes 23 and then colour 3.
    const int colour = (h.type > 99 ? h.type - 100 : h.type) % 10;
    return ColourShown(f, colour) && DateShown(f, h.time);
}

}  // namespace korvan::objects
