#pragma once
// The display monitor's colour calibration in the program folder's "Color" folder: the
// status that Setup shows (which calibration is loaded, for which display, and whether the two
// agree), and the installation of a calibration archive (.czp).

#include <filesystem>
#include <string>

namespace korvan::setup {

enum class StatusColour { Red, Yellow, Lime };

struct CalibrationStatus {
    std::string name = "Unknown";         // "Calibration Name:"
    std::string displayType = "Unknown";  // "Monitor Type:"
    bool automatic = false;               // Auto_Monitor.cfg names the calibration
    StatusColour colour = StatusColour::Red;
    bool yellowText = true;               // yellow text, else the window text colour
    std::string text;
};

// The status for the calibration files of `colourFolder` and the monitor's serial port
// (0 none). Files that cannot be read leave the fields as far as they were read.
CalibrationStatus ReadCalibrationStatus(const std::filesystem::path& colourFolder, int monitorPort);

// Installs the calibration archive `czpFile` into the program folder's "Color" folder: the
// archive must unpack whole, hold bare file names only, no programs, and the calibration
// (the three palettes and "Monitor.cfg"); then its files replace those of the folder and the
// archive is kept there as "newcolor.zip". False, with the folder unchanged, otherwise, or
// when the file or the folder does not exist. The chart database set-up's
// InstallColorCalibration calls this.
bool InstallColorCalibration(const std::filesystem::path& programFolder, const std::filesystem::path& czpFile);

}  // namespace korvan::setup
