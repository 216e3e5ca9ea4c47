#pragma once
// The station file most tests of the server use: pure M2 stations whose levels are known in
// closed form (equilibrium arguments 0, node factors 1, years 2000 to 2049).
//
//   0 "Alpha Harbour"     harmonic tide, Z0 2 m, M2 1 m at phase 0: HW 3 m at 00:00 UTC on
//                         1 January and every M2 period after, LW 1 m half a period later
//   1 "Beta Quay"         from 0: HW +1 h 30 min x 0.5, LW +1 h 00 min + 0.1 m
//   2 "Gamma Narrows"     harmonic stream, M2 2 kn: flood 090 at HW of 0, ebb 270
//   3 "Delta Point"       M2 1 ft over Z0 1 m in feet, phases in US Eastern time
//   4 "Date Line Bay"     as 0, at 179.5 E
//   5 "Silent Cove"       no constituents: not predictable, left out
//   6 "Nameless Race"     a stream without directions: left out

#include <filesystem>

#include "outside/tideserver/fixtures/TcdFixture.h"

namespace korvan::tideserver::test {

inline constexpr int kFixtureStartYear = 2000;
inline constexpr int kFixtureYears = 50;
inline constexpr double kM2PeriodDays = 360.0 / fixtures::kM2SpeedDegPerHour / 24.0;

inline bool WriteFixtureFile(const std::filesystem::path& file)
{
    using fixtures::FixtureStation;
    const std::vector<fixtures::FixtureConstituent> constituents{{"M2", fixtures::kM2SpeedDegPerHour}};
    FixtureStation alpha{.name = "Alpha Harbour", .latitudeDeg = 50.5, .longitudeDeg = -1.25,
                         .datumOffset = 2.0, .amplitudes = {1.0}, .phases = {0.0}};
    FixtureStation beta{.name = "Beta Quay", .latitudeDeg = 50.6, .longitudeDeg = -1.2, .reference = 0,
                        .highTimeAdd = 130, .lowTimeAdd = 100, .highLevelMultiply = 0.5, .lowLevelMultiply = 1.0,
                        .lowLevelAdd = 0.1};
    FixtureStation gamma{.name = "Gamma Narrows", .latitudeDeg = 50.7, .longitudeDeg = -1.3, .unit = "knots",
                         .amplitudes = {2.0}, .phases = {0.0}, .floodDirection = 90, .ebbDirection = 270};
    FixtureStation delta{.name = "Delta Point", .latitudeDeg = 38.9, .longitudeDeg = -76.4,
                         .zone = ":America/New_York", .unit = "feet", .datumOffset = 1.0 / 0.3048,
                         .amplitudes = {1.0}, .phases = {0.0}, .zoneOffset = -500};
    FixtureStation dateLine = alpha;
    dateLine.name = "Date Line Bay";
    dateLine.longitudeDeg = 179.5;
    FixtureStation silent{.name = "Silent Cove", .latitudeDeg = 10.0, .longitudeDeg = 10.0, .amplitudes = {0.0},
                          .phases = {0.0}};
    FixtureStation nameless = gamma;
    nameless.name = "Nameless Race";
    nameless.floodDirection = nameless.ebbDirection = 361;
    return fixtures::WriteTcdFixture(file, constituents, kFixtureStartYear, kFixtureYears,
                                     {alpha, beta, gamma, delta, dateLine, silent, nameless});
}

}  // namespace korvan::tideserver::test
