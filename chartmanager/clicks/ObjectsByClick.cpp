// The mariner's own objects by click: the delete tools remove what lies under the pointer, the
// track colour tool recolours a track, the symbol tools place a mark or pick one up and put it
// down elsewhere, the select tools take a track or line for editing, and the line tool bar's
// two-click shapes (circle, rectangle, position line, current arrows) are stored on their second
// click.

#include "chartmanager/clicks/ChartClicks.h"

#include <array>
#include <cstdlib>

#include "core/helpers/Geometry.h"

namespace korvan::chartmanager::clicks {

namespace {

// The kinds the line-and-area delete tool removes, in the order they are walked.
constexpr std::array<int16_t, 6> kLinesAndAreas = {kStoredLine,         kStoredCircle,       kStoredRectangle,
                                                   kStoredPositionLine, kStoredCurrentArrow, kStoredIndexLine};
// A shape's kind is its line shape + 4 (circle 2 -> 6 .. second current arrow 6 -> 10).
constexpr int16_t kShapeKindOffset = 4;

int16_t BearingTenths(const ce::GeoPoint& from, const ce::GeoPoint& to)
{
    double distanceNm = 0, bearingDeg = 0;
    core::RhumbLineDistBrg(distanceNm, bearingDeg, from, to);
    return int16_t(bearingDeg * 10.0);  // truncated
}

}  // namespace

void ChartClicks::DeleteObjectsUnderPointer(int32_t deleteMode)
{
    const QPoint at = State.CursorPoint;
    switch (deleteMode) {
    case kDeleteTracks: objects_.WalkStoredObjects(kStoredTrack, StoreWalk::Delete, at); break;
    case kDeleteSymbols: objects_.WalkStoredObjects(kStoredSymbol, StoreWalk::Delete, at); break;
    case kDeleteLinesAndAreas:
        for (const int16_t kind : kLinesAndAreas) objects_.WalkStoredObjects(kind, StoreWalk::Delete, at);
        break;
    default: return;
    }
    window_.RequestOverlayRedraw();
}

void ChartClicks::RecolourTrackUnderPointer()
{
    const StoredObjectUnderPointer hit = objects_.WalkStoredObjects(kStoredTrack, StoreWalk::Pick, State.CursorPoint);
    if (!hit.hit) return;
    objects_.RecolourTrack(hit.id);
    window_.RequestOverlayRedraw();
}

// A placed mark leaves the sensors' readings alone: the drift the decoder keeps from the
// radar's own-ship data is not cleared by it.
void ChartClicks::PlaceSymbol()
{
    const SymbolToolChoices tool = objects_.SymbolTool();
    objects_.StoreMarkerPoint(State.CursorGeo, tool.symbol, tool.colour);
    window_.RequestOverlayRedraw();
}

// The first click picks the symbol under the pointer; the next click puts it down wherever it
// lands, with the tool's symbol number and colour.
void ChartClicks::MoveSymbolClick()
{
    ChartClickState& s = State;
    if (s.PickedSymbolId == 0) {
        const StoredObjectUnderPointer hit =
            window_.ToolDown(ToolButton::Symbol) ? objects_.WalkStoredObjects(kStoredSymbol, StoreWalk::Pick, s.CursorPoint)
                                                 : StoredObjectUnderPointer{};
        if (!hit.hit) return;
        s.PickedSymbolId = hit.id;
        s.FirstPointGeo = s.CursorGeo;
        window_.ShowRoutePanel();
        window_.LayoutPanels();
        window_.RequestOverlayRedraw();
        return;
    }
    const SymbolToolChoices tool = objects_.SymbolTool();
    objects_.MoveSymbol(s.PickedSymbolId, s.CursorGeo, tool.symbol, tool.colour);
    s.PickedSymbolId = 0;
    window_.RequestOverlayRedraw();
    window_.HideRoutePanel();
    window_.LayoutPanels();
    window_.FocusPositionWindow();
}

void ChartClicks::SelectObjectForEditing()
{
    ChartClickState& s = State;
    const int16_t kind = s.ObjectSelectKind == kSelectTrack ? kStoredTrack : kStoredLine;
    const StoredObjectUnderPointer hit = objects_.WalkStoredObjects(kind, StoreWalk::Select, s.CursorPoint);
    if (!hit.hit) return;
    if (kind == kStoredLine) {
        objects_.SetCurrentLineId(hit.id);
        if (s.LineEditMode != kLineIdle) objects_.PressLineColour(hit.type);
        window_.LineChanged();
    }
    objects_.HideObjectWindow();
    s.ObjectSelectKind = kSelectNone;
    objects_.DropObjectListRefresh();
    window_.RequestOverlayRedraw();
}

void ChartClicks::ShapeClick(QPoint at)
{
    ChartClickState& s = State;
    ++s.DrawPointIndex;
    if (s.DrawPointIndex == 1) {
        s.FirstPointGeo = s.CursorGeo;
        s.RubberBandOrigin = s.CursorPoint;
        window_.ShowRoutePanel();
        window_.LayoutPanels();
        if (s.LineShape == kPositionLineShape) objects_.OpenPositionLineEntry(at);
        window_.FocusPositionWindow();
        return;
    }
    // A second click on the first one does not make a shape: the tool waits for another.
    if (std::abs(s.CursorPoint.x() - s.RubberBandOrigin.x()) < kRepeatClickPx &&
        std::abs(s.CursorPoint.y() - s.RubberBandOrigin.y()) < kRepeatClickPx)
        return;
    ShapeObject shape;
    shape.kind = int16_t(s.LineShape + kShapeKindOffset);
    shape.first = s.FirstPointGeo;
    shape.second = s.CursorGeo;
    shape.colour = s.ObjectColour;
    shape.bearingTenths = BearingTenths(shape.first, shape.second);
    const int32_t id = objects_.AddShape(shape);
    s.DrawPointIndex = 0;
    // The new shape in the object information window, where its values can be typed.
    if (id != 0) objects_.ShowObjectInformation(shape.kind, id, 0, 0);
    objects_.ClosePositionLineEntry();
    window_.RequestOverlayRedraw();
    window_.FocusPositionWindow();
}

void ChartClicks::CancelTrackTools()
{
    ChartClickState& s = State;
    // Only the track delete tool is a track tool; another delete tool stays on.
    if (s.ObjectDeleteMode == kDeleteTracks) s.ObjectDeleteMode = kDeleteNone;
    s.TrackCutMode = s.TrackColourMode = false;
    objects_.DisarmTrackDeleteNotice();
}

}  // namespace korvan::chartmanager::clicks
