#pragma once
// The rendezvous planner: the targets marked for a rendezvous along the own route (at most 8,
// in marking order, each with a colour group 0..3), marked and unmarked by the target window,
// and their rendezvous points, recomputed by the overlay painting while the route is
// monitored. Main thread only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/helpers/Geometry.h"
#include "targets/RdvRoute.h"

namespace korvan::targets {

// A point within this many pixels of the mouse in both x and y is under it.
inline constexpr int kRendezvousHoverPx = 20;

struct RDVTarget {
    int32_t Slot = -1;   // slot in the target table
    int32_t Group = 0;   // 0..3, chooses the colour
};

// What the planner reads of the main window and route monitoring.
class MainWindowForRendezvous {
public:
    virtual ~MainWindowForRendezvous() = default;
    // The waypoint panel ("Course deviation") is shown: a route is monitored.
    virtual bool WaypointPanelVisible() const = 0;
    // The own ship on the primary route (its position is the one UpdateTarget is given).
    virtual OwnShipOnRoute OwnShipOnPrimaryRoute() const = 0;
    // A position in main chart view pixels.
    virtual core::PixelPoint ToMainViewPixels(const ce::GeoPoint& position) const = 0;
    // The current date-time with the time-zone setting (days).
    virtual double Now() const = 0;
    // The chart position under the mouse cursor, as the chart's mouse handling keeps it.
    virtual ce::GeoPoint ChartCursorPosition() const = 0;
};

class RDVManager {
public:
    static constexpr std::size_t kMaxTargets = 8;

    // True when a used slot 0..1999 is marked.
    bool IsRdvTarget(int32_t slot) const;
    // Marks or unmarks a used slot 0..1999; others are ignored. A ninth mark drops the
    // oldest. A new mark takes the first group no mark uses, else the first used by fewer
    // than two, else 0.
    void SetRdvTarget(int32_t slot, bool on);
    // Drops the marks of slots that have become free.
    void DropFreedTargets();

    // Connects the main window (null: none; UpdateTarget then computes nothing).
    void Connect(MainWindowForRendezvous* window) { window_ = window; }
    // Recomputes every rendezvous point of the primary route at the own speed: only while the
    // route has two waypoints or more and is monitored, otherwise dragging ends. While dragging,
    // the hover target's point lies at the chart cursor and OwnSog is the own speed it needs;
    // when it has none, the drag ends. A target that cannot be met gets no point.
    void UpdateTarget(const ce::GeoPoint& ownPosition, double ownSpeedKn);

    // A click on the chart at main view pixels (x, y): ends a drag, or starts one on a point of
    // the hover target less than 20 pixels away in x and y. True when the click was taken.
    bool ChartClick(int x, int y);

    const std::vector<RDVTarget>& Targets() const { return targets_; }
    ce::GeoPoint OwnPos{};
    double OwnSog = 0;                // knots
    std::vector<RDVPoint> Points;     // rebuilt by every computation
    int32_t HoverTarget = -1;         // slot whose point is under the mouse; -1 none
    bool Dragging = false;            // the hover target's point is being moved
    bool Changed = false;             // the list or the drag state changed since the last computation

private:
    // The target's point by the route method at the own speed; none when it cannot be met.
    std::optional<RDVPoint> RoutePointOf(int32_t slot, const OwnShipOnRoute& own, double ownSpeedKn, double now) const;
    // The dragged target's point at the chart cursor, with OwnSog set; false when there is none.
    bool AddDraggedPoint(const OwnShipOnRoute& own, double now);

    std::vector<RDVTarget> targets_;
    MainWindowForRendezvous* window_ = nullptr;
};

// The program's one planner.
RDVManager& TheRdvManager();

}  // namespace korvan::targets
