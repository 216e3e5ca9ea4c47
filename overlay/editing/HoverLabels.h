#pragma once
// Texts for what the pointer hovers over, found by the chart mouse move:
//  - the waypoint of the monitored route under the pointer (layer "wheel-over mark"): its
//    wheel-over mark (not for the first waypoint), and the first line of its note (at most 80
//    characters) beside it, in SNDG2 on the window colour; when no whole mark was drawn, the
//    area around the waypoint is marked dirty so that the note reaches the screen;
//  - the leg label under the pointer (layer "hovered course label"): drawn again, centred on
//    its place, in NINFO on the window colour.
// Main thread only, inside the pass.

#include <QPainter>
#include <QPoint>

#include <cstdint>
#include <vector>

#include "core/state/RouteRecord.h"
#include "overlay/OverlayLayerTable.h"

namespace korvan::overlay {

class ProgramForHoverLabels {
public:
    virtual ~ProgramForHoverLabels() = default;
    // The waypoint of the monitored route under the pointer, and the leg label (an index into
    // InfoLabelList); -1 none.
    virtual int HoveredRouteWaypoint() const = 0;
    virtual int HoveredInfoLabel() const = 0;
    // The chart lights under the pointer (indexes into the main window's lights, in list order).
    virtual const std::vector<int32_t>& HoveredLights() const = 0;
    virtual const core::R_typ& HoveredRoute() const = 0;
    // The system window colour, the labels' background.
    virtual Colour WindowColour() const = 0;
    // The wheel-over mark of waypoint `w` of the hovered route; true when the whole mark was drawn.
    virtual bool DrawWheelOverMark(QPainter& canvas, int w, QPoint offset) = 0;
};

inline constexpr int kNoteMaxCharacters = 80;

class HoveredWaypointLayer final : public LayerPainter {
public:
    explicit HoveredWaypointLayer(ProgramForHoverLabels& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

private:
    ProgramForHoverLabels& program_;
};

class HoveredCourseLabelLayer final : public LayerPainter {
public:
    explicit HoveredCourseLabelLayer(ProgramForHoverLabels& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

private:
    ProgramForHoverLabels& program_;
};

}  // namespace korvan::overlay
