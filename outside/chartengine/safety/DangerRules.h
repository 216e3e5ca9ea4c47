#pragma once
// Which chart objects inside a check area the safety check reports, and why.
//
//   danger classes (buoys, beacons, wrecks, obstructions, rocks, soundings, bridges, overhead
//     cables and pipelines, piles, platforms ...): reported unless a known depth (VALSOU) lies
//     deeper than the safety depth, or a known vertical clearance lies above the ship's height;
//   caution-area classes (anchorage, caution, restricted, military practice areas ...): always;
//   depth and dredged areas whose shallow limit (DRVAL1) lies above the safety contour, or is
//     unknown;
//   land, unsurveyed areas, hulks, pontoons, floating docks and shoreline constructions: always;
//   any other object with a vertical clearance: reported, the caller weighs it against the
//     ship's height;
//   sounding groups: only their points at or above the safety depth (see SafetyNavigation).
// With a date mode set, objects whose dates (DATSTA/PERSTA .. DATEND/PEREND) lie wholly
// outside the date window are left out.

#include <cstdint>
#include <optional>
#include <string_view>

namespace ce {
class ChartObject;
}

namespace ce::safety {

struct SafetySettings {
    double safetyContourMetres = 0;
    std::optional<double> safetyDepthMetres;  // property 2; the safety contour when unset
    double shipHeightMetres = 0;
    int32_t dateMode = 0;                     // property 3; 0: no date window
    double windowStart = 0, windowEnd = 0;    // properties 4 and 5, OLE dates
    double safetyDepth() const { return safetyDepthMetres.value_or(safetyContourMetres); }
};

bool isDangerClass(int32_t classCode);
bool isCautionAreaClass(int32_t classCode);

inline constexpr int32_t kClassSounding = 129;

// Whether the object (not a sounding group) is reported when it meets the check area.
bool reportsObject(const ChartObject& object, const SafetySettings& settings);

// Whether the object's dates keep it inside the date window (always true without a date mode).
bool insideDateWindow(const ChartObject& object, const SafetySettings& settings);

// An S-57 date "CCYYMMDD" as an OLE date; nothing for another form (periodic "--MMDD" dates,
// texts that are not dates).
std::optional<double> s57DateToOle(std::string_view text);

}  // namespace ce::safety
