#pragma once
// What the voyage recording and the replay need of the program, implemented by the main
// window and connected in its composition root.

#include <cstdint>
#include <string>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::replay {

// Own ship as the program shows it.
struct RecordedOwnShip {
    ce::GeoPoint position{};   // latitude 0 (as a unit value): no position yet, nothing is recorded
    double sogKnots = 0.0;
    double cogDeg = 0.0;
    double headingDeg = 0.0;
};

// The main chart display.
struct RecordedChart {
    ce::GeoPoint centre{};
    uint16_t zoomStep = 0;     // 0..20
    uint16_t flags = 0;        // DisplayFlag bits
    ce::GeoPoint offset{};     // the position offset (longitude, latitude), read when kDisplayOffsetShown
};

class ProgramForVoyageRecording {
public:
    virtual ~ProgramForVoyageRecording() = default;
    virtual RecordedOwnShip OwnShip() const = 0;
    virtual RecordedChart MainChart() const = 0;
    // A minute that could not be appended: the operator's log gets the reason.
    virtual void RecordingFailed(const std::string& reason) = 0;
};

}  // namespace korvan::replay

namespace korvan::replay {

// What a replayed minute changes of the program beyond own ship and the target table.
class ProgramForReplay {
public:
    virtual ~ProgramForReplay() = default;
    // The replayed minute of the replayed date on the replay window's time picker and the main
    // window's date and clock labels.
    virtual void ShowReplayedMinute(int year, int month, int day, int minuteOfDay) = 0;
    // The MMSI the stored AIS data window showed last (-1 none), and forgetting it once its
    // target was replayed.
    virtual int64_t WatchedMmsi() const = 0;
    virtual void ForgetWatchedMmsi() = 0;
    // Automatic chart movement off and the main view centred on `at` (the chart timer restarts
    // when the view changed).
    virtual void CentreMainViewOn(ce::GeoPoint at) = 0;
    // The main window's 100 ms pass once, so that panels and overlay show the new minute.
    virtual void RunMainPass() = 0;
    // The replay ended: the replay window to its stopped state, an overlay repaint, the
    // simulation indication off.
    virtual void ReplayEnded() = 0;
};

}  // namespace korvan::replay
