#pragma once
// The weather beside the chart cursor: the lines the overlay writes there from the point
// information at the cursor, by the weather window's cursor information mode.

#include <string>
#include <vector>

#include "weather/TWValue.h"

namespace korvan::weather {

enum CursorInfoMode : int {
    kCursorInfoNone = 0,
    kCursorInfoCyclone = 1,   // a cyclone's description only
    kCursorInfoVisible = 2,   // or the values of the layers switched on
    kCursorInfoAll = 3,       // or every value
    kCursorInfoDetailed = 4,  // or every value with its direction and period
};

// A single cyclone record gives its description (one line per line of it) in every mode above
// None; otherwise modes Visible to Detailed give one line per value while `valueLines` (the
// graph page is closed and a forecast is loaded): "short name: value text" ("short name: full
// text" when detailed), or "short name:" when the full text is empty.
std::vector<std::string> CursorInfoLines(const std::vector<TWValue>& values, int mode, bool valueLines);

}  // namespace korvan::weather
