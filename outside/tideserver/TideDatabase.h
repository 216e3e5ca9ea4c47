#pragma once
// The harmonic constants of a station file as the server holds them after loading: read-only,
// so that every server object on every thread shares one copy. Units are SI throughout: levels
// in metres, stream rates in metres per second (a hydraulic stream's sum in (m/s)^2), times as
// automation dates in UTC, angles in degrees.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace korvan::tideserver {

// One constituent of the file: its speed and, for each year the file covers, the equilibrium
// argument (V0 + u) at 00:00 UTC on 1 January and the node factor f.
struct Constituent {
    std::string name;
    double speedDegPerHour = 0.0;
    std::vector<float> equilibriumDeg;  // [year - TideDatabase::startYear]
    std::vector<float> nodeFactor;      // [year - TideDatabase::startYear]
};

// A constituent of one station: amplitude in the station's unit, phase lag referred to UTC.
struct StationConstituent {
    int32_t index = 0;  // into TideDatabase::constituents
    double amplitude = 0.0;
    double phaseDeg = 0.0;
};

enum class StationKind { Tide, Stream };

// How a station predicted from another one moves the other's events: the time offset, then
// level = reference level x multiply + add (for streams on the rate's magnitude).
struct EventOffset {
    double minutes = 0.0;
    double levelMultiply = 1.0;
    double levelAdd = 0.0;  // metres, or m/s
};

struct StationRecord {
    int32_t number = 0;       // the record number in the file, which is the station number
    std::string name;         // UTF-8
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;
    std::string zoneName;     // IANA name ("America/New_York"); empty when the file has none
    std::string country;
    std::string datumName;    // the levels' datum ("Mean Lower Low Water"); may be empty
    StationKind kind = StationKind::Tide;

    // A harmonic station has constituents of its own; the others are predicted from
    // `reference` by their offsets.
    bool harmonic = true;
    double meanLevel = 0.0;   // Z0 above the datum (metres; mean rate for a stream)
    std::vector<StationConstituent> constituents;
    bool squaredRates = false;  // the sum gives (m/s)^2: the rate is its signed square root

    size_t reference = 0;       // index into TideDatabase::stations
    EventOffset high;           // high water, or maximum flood
    EventOffset low;            // low water, or maximum ebb
    std::optional<double> floodBeginsMinutes;  // slack before the flood
    std::optional<double> ebbBeginsMinutes;    // slack before the ebb

    std::optional<double> floodDirectionDeg;   // streams: true bearing of the flood
    std::optional<double> ebbDirectionDeg;     // and of the ebb
};

struct TideDatabase {
    std::filesystem::path file;
    std::string version;       // the file's own version text
    std::string lastModified;  // "2019-12-29 12:43 EST"
    int32_t startYear = 0;
    int32_t numberOfYears = 0;
    std::vector<Constituent> constituents;
    std::vector<StationRecord> stations;  // the usable stations, in record order
    std::unordered_map<int32_t, size_t> byNumber;  // station number -> index into stations

    // The station of a station number, or none.
    const StationRecord* Find(int32_t number) const;
    // True when the file holds the equilibrium arguments of `year`.
    bool CoversYear(int32_t year) const { return year >= startYear && year < startYear + numberOfYears; }
};

}  // namespace korvan::tideserver
