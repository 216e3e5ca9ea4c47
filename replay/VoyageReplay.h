#pragma once
// Plays a recorded day back minute by minute: OpenReplayAt finds the first record at or after a
// minute of the day, each ReplayStep applies the buffered minute (own ship and targets through
// their normal paths) and reads on to the first record of the next minute, EndReplay closes the
// file and returns the replay window to its stopped state. Main thread only.

#include <filesystem>
#include <optional>
#include <vector>

#include "replay/ReplayFile.h"
#include "replay/ReplayNeeds.h"

namespace korvan::replay {

class VoyageReplay {
public:
    explicit VoyageReplay(ProgramForReplay& program) : program_(program) {}

    // The day to replay: its file (ReplayFilePath) and date.
    void ChooseDay(std::filesystem::path file, int year, int month, int day);
    const std::filesystem::path& ReplayFilePath() const { return file_; }

    // Ends any replay, opens the day's file and reads up to the first record of `minuteOfDay`
    // or later; false when the file is missing or ends first.
    bool OpenReplayAt(int minuteOfDay);
    // Replays the buffered minute; true when the next minute's first record was read, false at
    // the end of the file or when no file is open.
    bool ReplayStep();
    // Closes the file and tells the program that the replay ended.
    void EndReplay();
    bool IsOpen() const { return reader_.IsOpen(); }
    // Own ship was replayed since the file was chosen.
    bool OwnShipReplayed() const { return ownShipReplayed_; }

private:
    void Apply(const ReplayRecord& record);
    void ForgetTargetsNotReplayed();

    ProgramForReplay& program_;
    std::filesystem::path file_;
    int year_ = 0, month_ = 0, day_ = 0;
    ReplayFileReader reader_;
    std::optional<ReplayRecord> buffered_;
    std::vector<bool> replayedSlots_;  // target slots the current minute stored
    bool ownShipReplayed_ = false;
};

}  // namespace korvan::replay
