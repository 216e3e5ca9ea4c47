#pragma once
// The daily dead-reckoning log "Log\DRyymmdd.txt" in the program folder: one block per estimated
// position and per start and stop of dead reckoning, each closed by a check value (CRC-32 of the
// block's essential texts) and an empty line. Blocks are only ever appended. Windows-1252 text
// with CR LF line ends; nothing in the program reads it back except for display.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::navtools::marcalc {

// The log file of a day of the program clock (year with century, month 1-12, day 1-31).
std::filesystem::path DrLogFile(const std::filesystem::path& programFolder, int year, int month, int day);

// Events of the maritime calculations window, by their numbers in the log.
enum class DrEvent : int {
    ManualEp = 1,           // "Manual positioned EP symbol"
    EpSelectedDrStart = 2,  // "EP symbol selected DR start"
    AutoDrFromLops = 3,     // "Auto DR start from LOP's"
    DrCancelled = 4,        // "DR cancelled"
};

// A checked line of position behind an estimated position: slots 0-2 bearings ("EBL n"),
// 3-5 ranges ("VRM n"), with its anchor as placed and the value and age texts the window shows.
struct DrLogLop {
    int slot = 0;
    ce::GeoPoint anchor{};
    std::string valueText, ageText;
};

struct DrLogEntry {
    DrEvent event = DrEvent::ManualEp;
    ce::GeoPoint position{};     // the position logged
    std::tm clock{};             // the program clock (local time) at writing
    float cogDeg = 0, sogKnots = 0;
    std::vector<DrLogLop> lops;  // events 1 and 3 only; others ignore them
    // Event 4: the last position of position sensor 1 (else 2) while its time-out is valid; none
    // repeats the logged position.
    std::optional<ce::GeoPoint> sensorPosition;
};

// The block as written (UTF-8, "\n" line ends) and its check value.
struct DrLogBlock {
    std::string text;
    uint32_t check = 0;
};
DrLogBlock BuildDrLogBlock(const DrLogEntry& entry);

// Appends the entry's block to its day's file (the Log folder is made when missing). False when
// the file could not be opened or written; what was written of the block stays.
bool AppendDrLog(const std::filesystem::path& programFolder, const DrLogEntry& entry);
// Appends a block (UTF-8, "\n" line ends) to the log of the day of `clock` in the same way.
bool AppendDrLogText(const std::filesystem::path& programFolder, const std::tm& clock, std::string_view block);

}  // namespace korvan::navtools::marcalc
