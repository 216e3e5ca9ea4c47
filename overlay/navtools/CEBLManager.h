#pragma once
// The curved EBL's settings and values: whether it is shown, its mode, and the set course, turn
// radius and length the operator or the autopilot gives it. Kept in the [CEBL] section of the
// main settings file. The line's geometry and drawing are not part of it yet.

#include <cstdint>
#include <string_view>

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

    bool show = false;
    CeblMode mode = CeblMode::Manual;
    double straightToleranceDeg = 0.5;
    bool useActive = false;   // AP mode: $PESSA's second number as course
    bool useHeading = true;   // built from the heading instead of the course over ground
    double courseDeg = 0.0;
    double turnNm = 0.5;
    double distanceNm = 5.0;
};

}  // namespace korvan::overlay
