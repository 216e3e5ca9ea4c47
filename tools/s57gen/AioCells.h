#pragma once
// Exchange sets of the Admiralty Information Overlay of our own: cells of notices (object
// classes 21384 no information, 21385 temporary and 21386 preliminary notices) with their names
// (OBJNAM, "(EP)" marking EP preliminary notices), the ENC cells they affect (ENCAFF) and their
// text and picture files (TXTDSC, PICREP, written beside the cell).
//
// The standard set, folder "<folder>/ENC_ROOT/<cell>/":
// "GB800001" (coverage lon 9.90..10.50 E, lat 53.90..54.20 N, over the test cells KV500001 and
// KV500002; kAioNotices rows 0-5) and "GB800002" (coverage lon 76.70..75.90 W, lat 38.30..39.10
// N, over the NOAA cell US4MD81M; rows 6-9, invented notices named as demo data, which the demo
// program folder carries).

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/s57gen/S57Cell.h"

namespace korvan::s57gen {

inline constexpr int kAioNoInformation = 21384, kAioTemporary = 21385, kAioPreliminary = 21386;
inline constexpr int kAttributeEncaff = 22284;
inline constexpr const char* kAioCellGenerated = "GB800001";
inline constexpr const char* kAioCellNoaa = "GB800002";

struct AioNotice {
    const char* cell;       // the AIO cell that holds it
    int objectClass;
    const char* name;       // OBJNAM
    const char* encaff;     // ENCAFF ("" none)
    double west, south, east, north;  // its area, degrees
};

inline constexpr std::array<AioNotice, 10> kAioNotices{{
    {kAioCellGenerated, kAioTemporary, "T 01/26 Wreck buoy moved", "KV500001", 10.02, 54.02, 10.06, 54.06},
    {kAioCellGenerated, kAioPreliminary, "P 02/26 (EP) Depths less than charted", "KV500001,KV500002", 10.16, 54.03, 10.24, 54.07},
    {kAioCellGenerated, kAioPreliminary, "P 03/26 New cable (ep)", "KV500002", 10.30, 54.075, 10.36, 54.095},
    {kAioCellGenerated, kAioNoInformation, "N.I. Survey in progress", "KV500002; KV500002", 10.22, 54.01, 10.28, 54.03},
    {kAioCellGenerated, kAioTemporary, "T 04/26 Works in another cell", "KV599999", 10.08, 54.02, 10.12, 54.04},
    {kAioCellGenerated, kAioTemporary, "T 05/26 Harbour works", "", 10.12, 54.075, 10.16, 54.095},
    {kAioCellNoaa, kAioTemporary, "T 10/26 DEMO light extinguished", "US4MD81M", -76.45, 38.75, -76.38, 38.82},
    {kAioCellNoaa, kAioPreliminary, "P 11/26 (EP) DEMO dredging", "US4MD81M", -76.35, 38.60, -76.28, 38.66},
    {kAioCellNoaa, kAioNoInformation, "N.I. DEMO bay survey", "US4MD81M", -76.30, 38.45, -76.22, 38.52},
    {kAioCellNoaa, kAioPreliminary, "P 12/26 DEMO buoyage change", "US4MD81M,US5XX99X", -76.50, 38.90, -76.44, 38.95},
}};

// Writes the standard set into `folder`; returns the cell files written.
std::vector<std::filesystem::path> writeAioExchangeSet(const std::filesystem::path& folder);

// A cell "GB8BULK1" of `count` temporary and preliminary notices, small squares in rows over
// lon 10.00..10.40 E, lat 54.00..54.10 N, each naming KV500001 or KV500002 (the cell under it),
// for benchmarks; with `badNotices` also a notice without geometry, one whose ring has two
// points, a self-crossing one and one of 100,000 vertices. Returns the cell file.
std::filesystem::path writeAioBulkCell(const std::filesystem::path& folder, int count, bool badNotices);

// A cell `name` (8 characters) of `count` notices over the NOAA cell US4MD81M for benchmarks,
// temporary and preliminary in turn, named "T <i> <name>" and "P <i> <name>", each naming
// US4MD81M: with `stacked` squares round kAioStackedAt, each holding it, so that one pick there
// lists them all; else small squares in rows from lon 76.60 W, lat 38.40 N to the east and
// north (10,000 of them reach 76.20 W, 38.60 N). With `files` above 0 each notice names one of
// `files` text files and one of `files` pictures (notice i the (i mod files)-th), written beside
// the cell. Returns the cell file.
inline constexpr double kAioStackedAt[2] = {-76.40, 38.78};  // lon, lat
std::filesystem::path writeAioNoaaBulkCell(const std::filesystem::path& folder, const std::string& name, int count, bool stacked,
                                           int files);

}  // namespace korvan::s57gen
