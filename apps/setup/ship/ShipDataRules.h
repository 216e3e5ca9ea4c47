#pragma once
// The rules of the ship particulars page on the settings block: the ranges of its values, the
// rules that tie the minimum and maximum draught (decimetres), the safe depth (whole metres)
// and the transducer height (decimetres) together, the reading of a typed depth, and where
// each position falls on the ship diagram.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvan::setup {

// One value of the page shown by an up-down with its edit box.
struct ShipValueRow {
    const char* name;      // control name, e.g. "udLength"
    const char* group;     // the group box caption
    const char* caption;   // the control's caption
    int16_t* field16;      // the block field (16-bit), or
    int32_t* field32;      // the 32-bit field
    int min;
    int max;
    bool redraws;          // a change redraws the diagram
};
// The plain rows in page order (the draught, safe depth and transducer height rows apart).
const std::vector<ShipValueRow>& PlainShipValues();

// Whether the last key in a depth box lies far enough back for the box to be rewritten.
inline constexpr int kQuietAfterKeyMs = 800;

struct DepthChange {
    bool refused = false;
    std::optional<int> safeDepthTo;  // the safe depth up-down is moved there (whole metres)
    bool rewriteBox = false;         // the box shows the stored value again
};

// Minimum draught to `dm`: refused above the maximum; moves the safe depth up when it lies
// below the new draught.
DepthChange ChangeDraughtMin(int dm, bool keyQuiet);
// Maximum draught to `dm`: refused below the minimum.
DepthChange ChangeDraughtMax(int dm, bool keyQuiet);
// Safe depth to `metres`: refused below the minimum draught, and then (more than 0.8 s after
// the last key) moved to the smallest whole metre not below it.
DepthChange ChangeSafeDepth(int metres, bool keyQuietStrict);
// Transducer height above keel to `dm`.
DepthChange ChangeTransducer(int dm, bool keyQuiet);

// The smallest whole metre not below a draught in decimetres.
int SafeDepthFloorOf(int draughtDm);

// A typed depth: nothing when the box is empty, begins or ends with "." or "," or is not a
// number; "." and "," both are the decimal point.
std::optional<double> ReadTypedDepth(const std::string& text);

// The decimal number at the start of a text, leading blanks skipped ("12ab" gives 12); 0 when
// the text does not start with a digit. A number beyond the 32-bit range gives its largest value.
int32_t LeadingNumber(const std::string& text);

// The box text of a decimetre value: metres with one decimal.
std::string DecimetreText(int dm);

// A marker's place on the 58 x 145 diagram (bow at the top); divisions truncate toward zero.
struct DiagramPoint {
    int x;
    int y;
};
inline constexpr int kDiagramWidth = 58;
inline constexpr int kDiagramHeight = 145;
DiagramPoint DiagramPosition(int bowMetres, int starboardMetres, int lengthMetres, int beamMetres);

// "Erase Secondary past track": the own-ship track ring and its index cleared.
void EraseOwnTrack();

}  // namespace korvan::setup
