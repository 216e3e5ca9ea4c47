#pragma once
// The numeric edit boxes of the main window that stand beside an up-down control: what a key
// release makes of the typed text. Half-typed numbers are left alone; otherwise the unit text
// goes, "," reads as ".", and the number is scaled to the up-down's unit with the fraction
// dropped.

#include <QString>

#include <optional>

namespace korvan::mainwindow::form {

struct NumericUnit {
    const char* unit;         // removed from the text ("m", "kn", "NM", "°")
    double scale;             // up-down steps per unit (10: tenths)
    bool negativeAsZero;      // a negative number sets 0
    bool minusMeansOff;       // "-" is removed first; nothing left sets -1 (wheel-over off), and
                              // a text ending with "." is still being typed
};

// Edits of the main window and their units.
inline constexpr NumericUnit kDraughtUnit{"m", 10.0, true, false};        // udDraught 1..500
inline constexpr NumericUnit kWheeloverUnit{"NM", 100.0, false, true};    // udWheelover from -1; the field shows "%.2f NM"
inline constexpr NumericUnit kKnotsUnit{"kn", 10.0, true, false};         // edChkWp, edChkStgTtgSTG
inline constexpr NumericUnit kContourUnit{"m", 1.0, true, false};         // edCSShallowCont, edCSDeepCont
inline constexpr NumericUnit kCourseUnit{"\u00B0", 10.0, true, false};    // edCEBLcrs
inline constexpr NumericUnit kTurnUnit{"NM", 100.0, true, false};         // edCEBLturn
inline constexpr NumericUnit kDistanceUnit{"NM", 10.0, true, false};      // edCEBLdist

// The up-down position a key release sets from `text`, or nothing when the text is left as
// it is (empty, starting with "." or ",", ending with ",", not a number or not finite; for the
// wheel-over edit also ending with "."). A number beyond the range of int gives its end.
std::optional<int> NumericEditPosition(const QString& text, const NumericUnit& unit);

}  // namespace korvan::mainwindow::form
