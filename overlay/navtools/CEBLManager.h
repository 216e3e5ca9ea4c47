#pragma once
// The curved EBL's settings and values: whether it is shown, its mode, and the set course, turn
// radius and length the operator or the autopilot gives it, kept in the [CEBL] section of the
// main settings file; its line, and the operator's drags of the line's handles on the chart.
// Main thread only.

#include <cstdint>
#include <string_view>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/navtools/CurvedEblLine.h"

namespace korvan::win {
class IniFile;
}

namespace korvan::overlay {

enum class CeblMode : int32_t { Off = 0, Autopilot = 1, Manual = 2 };

class CEBLManager {
public:
    // Reads and writes show_cebl, cebl_mode, straight_tolerance, cebl_crs, cebl_turn, cebl_dist,
    // cebl_use_active and cebl_use_heading; reading keeps the current value as the default.
    // Nothing with an empty section name; a failed write throws.
    void LoadSettings(const win::IniFile& ini, std::string_view section);
    void SaveSettings(win::IniFile& ini, std::string_view section) const;

    void SetMode(CeblMode newMode) { mode = newMode; }
    // Set course (degrees), turn radius and distance (NM). Values from the autopilot count only
    // in autopilot mode; in autopilot mode the operator's course and radius are not taken, his
    // distance is. Nothing when all three are unchanged.
    void SetParameters(double courseDeg, double turnNm, double distanceNm, bool fromAutopilot);

    // The handles, for a chart position and the chart's scale in pixels per NM. HitTestCurve:
    // Manual mode only, within 10 pixels of the final leg; HitTestEndPoint: not Off, within 10
    // pixels of the end point. No hit before the line is computed or when the geodesy fails.
    bool HitTestCurve(const ce::GeoPoint& at, double pixelsPerNm) const;
    bool HitTestEndPoint(const ce::GeoPoint& at, double pixelsPerNm) const;
    // The set course (degrees 0 <= c < 360) for the final leg dragged to `at`, -1 none; the
    // distance (NM 0..10) for the end point dragged to `at` (CurvedEblLine::CourseThrough, LengthTo).
    double DragCourse(const ce::GeoPoint& at) const;
    double DragDistance(const ce::GeoPoint& at) const;

    // The line is shown, not off, and computed: its handles can be taken.
    bool HandlesOnChart() const;
    // A chart click while the line is shown and not off: it ends the drag in hand, else a click on
    // the end point starts a distance drag and, in Manual mode, one on the final leg a course
    // drag. True when the click was taken.
    bool ChartClick(const ce::GeoPoint& at, double pixelsPerNm);

    bool show = false;
    CeblMode mode = CeblMode::Manual;
    double straightToleranceDeg = 0.5;
    bool useActive = false;   // AP mode: $PESSA's second number as course
    bool useHeading = true;   // built from the heading instead of the course over ground
    double courseDeg = 0.0;
    double turnNm = 0.5;
    double distanceNm = 5.0;
    bool courseDragActive = false;    // the operator drags the final leg's direction
    bool distanceDragActive = false;  // the operator drags the end point
    // Computed by the overlay from own ship and the settings, drawn there.
    CurvedEblLine line;
};

}  // namespace korvan::overlay
