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
    return t <= 0 ? 0u : t >= std::time_t(UINT32_MAX) ? UINT32_MAX : uint32_t(t);
}

bool ColourShown(const ObjectFilter& f, int colour)
{
    return colour >= 1 && colour <= 6 && (f.colours & (1u << (colour - 1))) != 0;
}

bool DateShown(const ObjectFilter& f, uint32_t time)
{
    return time >= f.afterTime || (time >= f.fromTime && time <= f.toTime);
}

}  // namespace

ObjectFilter CurrentObjectFilter()
{
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    ObjectFilter f;
    f.on = b.obj_sel_fixed != 0;
    f.symbols = b.symb_show != 0;
    f.lines = b.line_show != 0;
    f.colours = uint32_t(b.obj_sel_color);
    f.fromTime = DayStart(b.obj_sel_from);
    f.toTime = DayStart(b.obj_sel_to);
    f.afterTime = DayStart(b.obj_sel_after);
    return f;
}

bool ObjectFilterLets(const ObjectFilter& f, const IdRecord& h, int32_t selectedId)
{
    if (!f.on) return true;
    if (h.kind == kKindLine) {
        if (!f.lines) return false;
        const int colour = h.type % 10;
        if (colour != 1 && !ColourShown(f, colour)) return false;
        return h.id == selectedId || h.type == 1 || h.type == 31 || DateShown(f, h.time);
    }
    if (h.kind < kKindSymbol || h.kind == kKindIndexLine) return true;
    if (h.kind == kKindSymbol && !f.symbols) return false;
    const bool alwaysShown = ((h.kind == kKindCircle || h.kind == kKindRectangle) && (h.type == 1 || h.type == 31)) ||
                             (h.kind == kKindSymbol && h.type == 1 && h.count == kFirstFixedSymbolVariant);
    if (alwaysShown) return true;
    const int colour = (h.type > 99 ? h.type - 100 : h.type) % 10;
    return ColourShown(f, colour) && DateShown(f, h.time);
}

}  // namespace korvan::objects
