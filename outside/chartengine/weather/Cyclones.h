#pragma once
// Tropical cyclone files: the XML form the weather layer reads (README.md of this folder gives
// it), and the cyclones with their tracks of observed, interpolated and forecast positions.
// Speeds are in metres per second, courses in degrees, times UTC (OLE dates).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "outside/chartengine/weather/WeatherVocabulary.h"

namespace ce::weather {

enum CyclonePointKind : int32_t { kPointUnknown = 0, kPointForecast = 2, kPointObserved = 3, kPointInterpolated = 4 };

struct CyclonePoint {
    double timeUtc = 0;
    int32_t kind = kPointUnknown;
    double latDeg = 0, lonDeg = 0;  // -90..90, -180..180
    std::optional<double> course, speed, maxWind, maxGust;
    std::optional<int32_t> category;  // 1 depression, 2 storm, 3 hurricane, 4 typhoon, 5 cyclone
};

struct Cyclone {
    std::string name;
    std::string wmoHeader;
    std::vector<CyclonePoint> points;  // rising times, at least one
};

struct CycloneSet {
    std::vector<Cyclone> cyclones;
    double firstTimeUtc() const;
    double lastTimeUtc() const;
    // The track point nearest a position within `toleranceDeg` degrees (of latitude; longitude
    // differences scaled by the cosine of the latitude), of equally near ones the nearest in
    // time; null when none. `of` receives its cyclone.
    const CyclonePoint* nearest(double latDeg, double lonDeg, double toleranceDeg, double timeUtc,
                                const Cyclone** of = nullptr) const;
};

// Where a cyclone is at a time: between the two track points around it, along the straight
// line; none outside its track's times.
struct CyclonePosition {
    double latDeg, lonDeg;
};
std::optional<CyclonePosition> positionAt(const Cyclone& cyclone, double timeUtc);

struct CycloneReadResult {
    // S_OK with cyclones; S_FALSE with none in effect (an empty set); E_WEATHER_FILE_NOT_FOUND,
    // E_WEATHER_NO_ACCESS, E_WEATHER_CYCLONE_FORMAT (not the form, or no usable number where one
    // is needed) or E_WEATHER_CYCLONE_POINTS (a position, time or motion that cannot be).
    HRESULT code = korvan::win::S_OK;
    std::shared_ptr<const CycloneSet> set;
    std::string detail;
};

CycloneReadResult readCycloneFile(const std::filesystem::path& file);
CycloneReadResult readCycloneText(const std::string& xml);

}  // namespace ce::weather
