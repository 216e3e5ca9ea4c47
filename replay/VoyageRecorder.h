#pragma once
// Records the voyage once a minute into the day file: own ship, the main chart's centre, zoom
// and display flags, the position offset when its panel is shown, and every tracked radar and
// AIS class A target of the target table (kinds 0..4). Main thread only.

#include <ctime>
#include <filesystem>
#include <vector>

#include "replay/ReplayNeeds.h"
#include "replay/ReplayRecord.h"

namespace korvan::replay {

// The records of one minute, in file order, from the program's state and the target table.
std::vector<ReplayRecord> MinuteRecords(uint16_t minuteOfDay, const RecordedOwnShip& own, const RecordedChart& chart);

class VoyageRecorder {
public:
    VoyageRecorder(ProgramForVoyageRecording& program, std::filesystem::path programFolder)
        : program_(program), programFolder_(std::move(programFolder)) {}

    // Called once a second while no replay runs: appends the minute of the local time `now`
    // (a std::tm of the local clock; years since 1900, or the
    // two-digit year) once, when own ship has a position. A minute that cannot be
    // appended is not tried again and is reported.
    void RecordVoyageMinute(const std::tm& now);

private:
    ProgramForVoyageRecording& program_;
    std::filesystem::path programFolder_;
    // The local minute last recorded (days since 1900 * 1440 + minute of day); none at start,
    // so that the first minute is recorded whatever its minute of the hour.
    int64_t LastRecordedMinute = -1;
};

}  // namespace korvan::replay
