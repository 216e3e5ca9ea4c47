#pragma once
// The description of one stored forecast, kept as an info file (".winfo") in the "winfo"
// folder of the weather folder: what the forecast is, when it was asked for and starts, how
// long it runs in which steps, the area and parameters, and where its data lie. The info list
// holds the descriptions newest request first.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "weatherdownload/WeatherSub.h"

namespace korvan::weatherdownload {

struct WeatherFileInfo {
    std::string FileName;      // the forecast's data: a data file or a data folder
    double SendTime = -1.0;    // when it was asked for; the key of the list order
    double StartDate = -1.0;   // first forecast time; -1.0 unknown
    std::string Name;          // forecast model
    std::string Description;
    int32_t Period = -1;       // days
    int32_t TimeStep = -1;     // hours
    double North = 0.0, South = 0.0, West = 0.0, East = 0.0;  // degrees
    bool Loaded = false;       // filled from its info file
    std::vector<WeatherSub_Object> Objects;

    // Ordered by SendTime alone.
    bool operator>(const WeatherFileInfo& other) const { return SendTime > other.SendTime; }
};

// Fills the record from an info file's text; false for an empty text or one the binding does
// not read (the record keeps its other values). Objects are appended to those held.
bool InfoFromText(WeatherFileInfo& info, const std::string& text);
// The info file's text: the declaration, then one element a line, every line ended by CR LF.
bool InfoToText(const WeatherFileInfo& info, std::string& text);
// False for a missing file (the record untouched), a folder, or an unreadable file.
bool LoadInfoFile(WeatherFileInfo& info, const std::filesystem::path& path);
// Replaces the file (its folder must exist), as UTF-16 with a byte-order mark.
bool SaveInfoFile(const WeatherFileInfo& info, const std::filesystem::path& path);

// The info file name of a forecast's data: its last path component, for a data file without
// ".prognosis.grb" and ".cyclones.xml", followed by ".winfo".
std::string InfoFileName(const std::string& fileName, bool dataFolder);

inline constexpr std::string_view kForecastSuffix = ".prognosis.grb";
inline constexpr std::string_view kCycloneSuffix = ".cyclones.xml";

// The name holds one of the two data file suffixes.
bool IsDataFileName(std::string_view name);

// The last component of a path: the text behind its last separator.
std::string LastPathComponent(std::string_view path);

}  // namespace korvan::weatherdownload
