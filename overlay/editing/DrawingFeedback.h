#pragma once
// Feedback of the drawing tools on the overlay:
//  - the index line preview (layer "index line preview"): while the route index tool has a leg
//    or a template in hand, a 300-pixel dash-dot-dot line through the cursor along the line's
//    bearing with squares of +-4 pixels at its ends, and, near a leg parallel to it (within 10
//    degrees either way), its distance from the leg ("%.2f NM") and its bearing ("%03dT", none
//    with info_lane) beside it;
//  - the cross-bearing point (layer "cross-bearing point"): while the value entry is open over
//    a two-click shape being drawn and holds a bearing above 0, the cursor's chart position
//    becomes the point on the reciprocal of that bearing from the first point, at the cursor's
//    distance from it (nothing is drawn);
//  - the shape being drawn (layer "object shape"), from the first point to the cursor, and the
//    pick marker (symbol 60 in black) where the symbol move tool picked the symbol it holds;
//  - the rubber band (layer "rubber band"): while a line is drawn, a dashed line from its last
//    point to the cursor; while a route is drawn, its last leg and the leg to the cursor with
//    the number of the next waypoint beside the cursor;
//  - the waypoint being moved (layer "moved waypoint"): the legs into and out of it and its
//    number beside it.
// Main thread only, inside the overlay pass.

#include <QPoint>
#include <QString>

#include <optional>

#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayLayerTable.h"

namespace korvan::overlay {

class MarinerObjectPainter;
class RouteLegPainter;

struct DrawingForOverlay {
    // The index line placement: mode 0 off, 1 free (the line follows the cursor).
    int indexLineMode = 0;
    double indexLineBearingDeg = 0.0;
    bool legKnown = false;           // the line's leg, which the distance label measures from
    ce::GeoPoint legStart{};
    double legCourseDeg = 0.0;
    bool infoLane = false;
    // The two-click shape being drawn.
    int lineShape = 0;               // the line tool's kind: 2 and above take two clicks
    int colour = 1;
    int pointsPlaced = 0;
    ce::GeoPoint firstPoint{};
    bool areaSelection = false;      // the data transfer's area is being drawn
    // While the area is the weather download area: the area the weather window takes from the
    // corners (kept within the model's limits); it is drawn in place of the dragged rectangle.
    std::optional<ce::GeoRect> weatherArea;
    bool symbolPicked = false;       // the symbol move tool holds a symbol, picked at firstPoint
    bool crossPanelShown = false;
    QString crossText;               // the bearing typed into the value entry
    // Lines and routes drawn and edited point by point.
    bool lineDrawing = false;        // a line is being drawn
    bool routeDrawing = false;       // the route in hand is being drawn, the pointer over the chart
    bool routeEditing = false;       // the route in hand is being edited
    int movedWaypoint = -1;          // 1-based number of the waypoint in hand; below 1 none
    ce::GeoPoint lastPoint{};        // the point placed last
    bool primaryRoute = true;        // the route in hand is the monitored route
};

class ProgramForDrawingFeedback {
public:
    virtual ~ProgramForDrawingFeedback() = default;
    virtual DrawingForOverlay Drawing() const = 0;
    // The cursor's chart position taken by the cross-bearing point (the next click uses it).
    virtual void SetCursorPosition(const ce::GeoPoint& at) = 0;
    virtual MarinerObjectPainter& ObjectPainter() = 0;
    virtual RouteLegPainter& RoutePainter() = 0;
    // The route being drawn or edited.
    virtual core::R_typ& RouteInHand() = 0;
};

inline constexpr int kTwoClickShapeFrom = 2;
inline constexpr int kShapeKindOffset = 4;  // stored kind = line tool kind + 4

class IndexLinePreviewLayer final : public LayerPainter {
public:
    explicit IndexLinePreviewLayer(ProgramForDrawingFeedback& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

private:
    ProgramForDrawingFeedback& program_;
};

class CrossBearingPointLayer final : public LayerPainter {
public:
    explicit CrossBearingPointLayer(ProgramForDrawingFeedback& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

private:
    ProgramForDrawingFeedback& program_;
};

class RubberBandLayer final : public LayerPainter {
public:
    explicit RubberBandLayer(ProgramForDrawingFeedback& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

private:
    ProgramForDrawingFeedback& program_;
};

class MovedWaypointLayer final : public LayerPainter {
public:
    explicit MovedWaypointLayer(ProgramForDrawingFeedback& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

private:
    ProgramForDrawingFeedback& program_;
};

class ObjectShapeLayer final : public LayerPainter {
public:
    explicit ObjectShapeLayer(ProgramForDrawingFeedback& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

private:
    ProgramForDrawingFeedback& program_;
};

}  // namespace korvan::overlay
