#pragma once
// The main view following own ship: AutoFollowOwnShip re-centres the view by the follow rule
// (ChartFollow.h) and keeps the chart-move-pending flag, which blocks further moves until the
// main loop reports that the view has followed. Main thread only.

#include <optional>

#include "overlay/movement/ChartFollow.h"

namespace korvan::chartview {
class MapView;
}

namespace korvan::overlay {

// What the movement needs of the main window. The composition root connects one
// implementation; no method has a default body.
class ProgramForChartMovement {
public:
    virtual ~ProgramForChartMovement() = default;
    virtual bool AutoButtonDown() const = 0;
    virtual FollowFrame Frame() const = 0;
    // Own ship on the main view; none while its position is not known.
    virtual std::optional<OwnShipForFollowing> OwnShip() const = 0;
    // The main view; null before the managers made it.
    virtual chartview::MapView* MainView() const = 0;
    // The remote orientation letter ('N', 'C' or 'H') while the orientation follows the remote
    // source (list item above 2) and the source has reported one; 0 otherwise.
    virtual char RemoteOrientation() const = 0;
    // The heading when a heading source exists, else the course over ground; and the course-up
    // reference course. Degrees.
    virtual float ReferenceHeading() const = 0;
    virtual float CourseUpReference() const = 0;
    // The chart redraw timer (seconds since a chart move was requested) starts at 0.
    virtual void StartChartRedrawTimer() = 0;
};

class ChartMovement {
public:
    explicit ChartMovement(ProgramForChartMovement& program) : program_(program) {}

    // Moves the main view for own ship; true when it moved. `forced` is set in head-up display.
    bool AutoFollowOwnShip(bool forced);
    // The forced argument the callers pass: the orientation list shows item 2, or an item above
    // 2 while the remote orientation letter is 'H'.
    bool ForcedByOrientation() const;
    // The main loop: the view has followed the last move; the pending rotation is the chart's.
    void ViewFollowed();

    bool MovePending() const { return movePending_; }
    float PendingRotation() const { return pendingRotation_; }
    // The program-wide follow tolerance the last look-ahead move computed (pixels).
    int Tolerance() const { return tolerance_; }

private:
    ProgramForChartMovement& program_;
    bool movePending_ = false;
    bool pendingRotationSet_ = false;
    float pendingRotation_ = 0.0f;
    int tolerance_ = 1;
};

}  // namespace korvan::overlay
