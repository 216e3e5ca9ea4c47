#pragma once
// The mariner-object display selection of the "Mariner Objects" window: when it is on, only
// symbols and lines or areas of the chosen kinds, colours and dates are drawn. The selection
// lives in the settings block ([Dialogs] obj_sel_fixed, symb_show, line_show, obj_sel_color,
// obj_sel_from / to / after); the dates are used as C times of the start of their local day.

#include <cstdint>

#include "objects/StoreRecords.h"

namespace korvan::objects {

struct ObjectFilter {
    bool ObjectFilterOn = false;          // "Selection"; off = "Show all"
    bool ObjectFilterSymbols = true;      // symbols are shown
    bool ObjectFilterLines = true;        // lines and areas are shown
    uint32_t ObjectFilterColours = 0x3F;  // bit i: colour i + 1 (red .. black) is shown
    // Seconds since 1970: an object is shown from the from time to the to time, or at or after
    // the after time.
    uint32_t ObjectFilterFromTime = 0, ObjectFilterToTime = 0, ObjectFilterAfterTime = 0;
};

// The selection the settings block holds now.
ObjectFilter CurrentObjectFilter();

// Whether a stored object passes the selection. Tracks, routes and route index lines always
// pass, and so do red circles and rectangles of type 1 or 31 and the red man-overboard mark
// (variant 50). A line passes with its colour (its type without its tens) chosen or red, and
// with its date inside the bounds unless it is the selected line or of type 1 or 31; other
// objects need their colour (type less 100, without its tens) and date; symbols also need
// "Symbols" and lines "Lines/Areas".
inline constexpr int16_t kFirstFixedSymbolVariant = 50;
bool ObjectFilterLets(const ObjectFilter& filter, const IdRecord& header, int32_t selectedId);

}  // namespace korvan::objects
