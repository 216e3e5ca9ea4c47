#pragma once
// The estimated position (EP) from the checked lines of position, in screen pixels on the LOPs
// as drawn: the crossing of two or three bearing lines (the truncated mean of the crossings of
// three), else a bearing line with the first checked range circle, else two range circles. Of
// two candidate points the one nearer own ship (|dx| + |dy|) wins. The range check boxes the fix
// does not use come back unchecked.

#include <QPoint>

#include <array>
#include <optional>

#include "navtools/marcalc/LopTable.h"

namespace korvan::navtools::marcalc {

struct LopFixInput {
    std::array<bool, kLopSlotCount> checked{};
    // Screen points of each slot: a bearing LOP is the segment anchor-farPoint, a range LOP the
    // circle around anchor through farPoint.
    std::array<QPoint, kLopSlotCount> anchor{};
    std::array<QPoint, kLopSlotCount> farPoint{};
    QPoint ownShip;
};

struct LopFix {
    std::optional<QPoint> position;                 // none: no fix, nothing else happens
    std::array<bool, kLopSlotCount> checked{};      // the check boxes afterwards
};

LopFix EstimatedPositionFromLops(const LopFixInput& input);

// Tolerances of the meetings, pixels.
inline constexpr double kBearingRangeTolerancePx = 10.0;
inline constexpr double kRangesTolerancePx = 20.0;

}  // namespace korvan::navtools::marcalc
