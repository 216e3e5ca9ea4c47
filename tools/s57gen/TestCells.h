#pragma once
// The synthetic S-57 cells the chart engine's tests and benchmarks import.
//
// "KV500001" (lon 10.00..10.20 E, lat 54.00..54.10 N), with one update "KV500001.001":
//   M_COVR (CATCOV 1) and M_CSCL (CSCALE 22000) over the whole cell;
//   DEPARE 0-5 m at lon 10.00..10.05, 5-10 m at 10.05..10.10, 10-20 m at 10.10..10.20;
//   DEPCNT VALDCO 10 along lon 10.10;
//   WRECKS VALSOU 3.5 at kWreck; OBSTRN VALSOU 4 at kObstruction (deleted by the update);
//   RESARE RESTRN 14 over lon 10.12..10.16, lat 54.06..54.09;
//   SOUNDG of the five kSoundings;
//   LIGHTS at kLight, sectors 45..135 degrees, VALNMR 10 (12 after the update);
//   BOYLAT at kBuoy with DATEND 20200101.
// "KV500002" (lon 10.20..10.40 E, same latitudes):
//   M_COVR; DEPARE 10-20 m over the cell with a hole for LNDARE at lon 10.30..10.34,
//   lat 54.04..54.07; CBLOHD VERCLR 25 along lat 54.08 from lon 10.22 to 10.28.

#include <array>
#include <filesystem>
#include <vector>

#include "tools/s57gen/S57Cell.h"

namespace korvan::s57gen {

inline constexpr const char* kHarbourCell = "KV500001";
inline constexpr const char* kIslandCell = "KV500002";
inline constexpr Position kWreck{10.15, 54.05};
inline constexpr Position kObstruction{10.17, 54.03};
inline constexpr Position kLight{10.06, 54.095};
inline constexpr Position kBuoy{10.14, 54.045};
inline constexpr std::array<Sounding, 5> kSoundings{{
    {10.02, 54.02, 2.0}, {10.07, 54.02, 6.5}, {10.12, 54.02, 12.0}, {10.15, 54.02, 4.2}, {10.18, 54.02, 18.0}}};

// Writes both cells and the update into `folder`; returns the files written.
std::vector<std::filesystem::path> writeTestCells(const std::filesystem::path& folder);

// A damaged cell file: a copy of `cell` cut short inside its first data record, an ISO 8211
// file whose header cannot be read. Returns `copy`.
std::filesystem::path writeDamagedCell(const std::filesystem::path& cell, const std::filesystem::path& copy);

// "KV500003", a cell of tide data only around `centre`, for the chart engine's tide window:
//   T_HMON "Fixture Tide Port" at the centre, T_VAHC kTidePortHarmonics (time zone -1 h);
//   TS_PRH "Fixture Stream" 0.01 degrees east, T_VAHC kStreamHarmonics (flood and ebb);
//   T_HMON "Fixture No Data" 0.01 degrees north, without T_VAHC;
//   T_HMON "Fixture Absurd" 0.01 degrees west, with an amplitude of 10^9 m.
inline constexpr const char* kTideCell = "KV500003";
inline constexpr const char* kTidePortHarmonics = "TZ=-1;Z0=1.5;M2=1.1/40;S2=0.35/70;K1=0.1/200";
inline constexpr const char* kStreamHarmonics = "FLOOD=35;EBB=215;M2=1.8/10;S2=0.5/40";
std::filesystem::path writeTideCell(const std::filesystem::path& folder, Position centre);

// A grid of cells for benchmarks: columns x rows cells of sizeDeg degrees from the south-west
// corner, each with coverage, three depth bands, a depth contour, a sounding group of
// `soundings` points, a wreck and an obstruction every 0.02 degrees along its diagonal, and a
// small island. Cell names "KV6ccrr" + a digit.
struct GridOptions {
    int columns = 4;
    int rows = 4;
    Position southWest{10.0, 54.0};
    double sizeDeg = 0.1;
    int soundings = 400;
};
std::vector<std::filesystem::path> writeGridCells(const std::filesystem::path& folder, const GridOptions& options);

}  // namespace korvan::s57gen
