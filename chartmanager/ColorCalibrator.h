#pragma once
// The monitor colour calibration of the S-52 chart colours. Each colour token has a CIE colour
// (x, y, luminance L) per illumination table (DAY, DUSK, NIGHT); the calibration turns them
// into the device levels that reproduce them on the bridge monitor, from the monitor's
// primaries and measured luminances, or takes ready levels from palette files (first the
// automatic palette that the display profile converter writes, then the supplied one).
//
// Files of the colour folder, per table: S52-<T>.COL (colour table), <T>.MON (monitor),
// S52-<T>.PAL / INT1-<T>.PAL (palettes), Auto_S52-<T>.PAL, S52-<T>.CAL / INT1-<T>.CAL
// (reports). Failures are logged as "<ColorCalibrator operation> text" and give no table.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <variant>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::chartmanager {

// One colour of an illumination table.
struct tagCOLOURTABLE {
    std::string token;   // "CHBLK"; empty in the closing record
    std::string name;
    double x = 0, y = 0, L = 0;  // CIE 1931 chromaticity, luminance in cd/m2
    int32_t R = 0, G = 0, B = 0;
    double difference = 0;       // requested against achieved colour
};
using ColourTable = std::vector<tagCOLOURTABLE>;  // ends with the closing record

// One entry of a calibrated list: colour index (0..63, -1 for an unknown token) and RGB.
struct tagCALCOLOR {
    int32_t index = -1;
    uint32_t colour = 0;  // R + 256 G + 65536 B
};

// The colour index of a token; -1 for tokens outside the table.
int32_t TokenIndex(std::string_view token);

// The monitor: primaries and the luminance of each primary per level.
struct MonitorModel {
    double xr = 0, yr = 0, xg = 0, yg = 0, xb = 0, yb = 0;
    struct Row {
        int32_t level;
        double red, green, blue;
    };
    std::vector<Row> rows;
};

namespace ColorCalibrator {

// The value of a key in the first section of that name (case-sensitive, untrimmed).
std::optional<std::string> ReadKeyValue(std::string_view section, std::string_view key, const std::filesystem::path& file);
std::optional<ColourTable> read_color_table(const std::filesystem::path& file, std::string_view table);
std::optional<ColourTable> ReadPalFile(const std::filesystem::path& file, std::string_view table);
// Primaries and the luminance table of a monitor file; nothing when either fails.
std::optional<MonitorModel> ReadMonitor(const std::filesystem::path& file);
// Sets R, G, B and the difference of every colour.
bool Calibrate(const MonitorModel& monitor, ColourTable& table);
// One value of a report line, and a line of the report template filled with the ten values
// (token, name, x, y, L, R, G, B, difference, marker).
using ReportValue = std::variant<std::string, double, int32_t>;
std::string FormatReportLine(std::string_view format, std::span<const ReportValue> values);
int32_t WriteCalibrationReport(const std::filesystem::path& report, const ColourTable& table, std::string_view tableName,
                               const std::filesystem::path& settings);
// The table's (index, RGB) pairs in table order, without the closing record.
std::vector<tagCALCOLOR> ToCalibratedList(const ColourTable& table);
// 0 with the list of the scheme (0..4; 3 reads as 1, 4 as 2), 1 on any failure (list empty).
int32_t GetCalibratedTable(uint32_t scheme, std::vector<tagCALCOLOR>* list, bool int1, const std::filesystem::path& colourFolder);
// The illumination table of a scheme: "DAY", "DUSK" or "NIGHT" (empty above 4).
std::string TableName(uint32_t scheme);

// The white luminance of the last table read.
double WhiteLuminance();

}  // namespace ColorCalibrator

}  // namespace korvan::chartmanager
