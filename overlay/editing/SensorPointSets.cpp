/*
 * Turns the decoder's received points into polylines on the overlay. Both layers read the same
 * global table, sentences::receivedPoints, but give its columns different meanings: the grid layer
 * takes range and bearing, the groups layer longitude and latitude. Each layer therefore first
 * checks its own time-out flag in the state it fetches at the start of Paint.
 */
#include "overlay/editing/SensorPointSets.h"

#include <QPolygon>

#include "chartview/MapView.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/targets/PenCache.h"
#include "sentences/equipment/EquipmentSentences.h"

namespace korvan::overlay {

namespace {

constexpr int kPenWidth = 2;
constexpr int kGridDirtyBefore = 7, kGridDirtyAfter = 8;
constexpr int kGroupDirty = 2, kNumberDirty = 20;

// The index is not checked here; callers keep it within the constants of the header. The highest
// one used is 123, the end of the final line.
const sentences::ReceivedPoint& Entry(int index) { return sentences::receivedPoints[static_cast<size_t>(index)]; }

// A position-list entry: longitude in columnA, latitude in columnB (degrees); 0 is absent.
bool ListPointOnScreen(const OverlayCanvas& on, int index, QPoint& at)
{
    const sentences::ReceivedPoint& e = Entry(index);
    // Either column at 0 makes the entry absent. `at` is written only on success, so callers may
    // use it only after true.
    if (e.columnA == 0.0 || e.columnB == 0.0) return false;
    QPoint p;
    if (!on.view.GeoToScreen({ce::geo::deg2nrm(e.columnA), ce::geo::deg2nrm(e.columnB)}, p)) return false;
    at = ApplyPanOffset(on.frame, p);
    return true;
}

void DrawPolyline(QPainter& canvas, const QPolygon& points)
{
    // A single point makes no line; its circle, number or dirty mark is still handled by the
    // caller.
    if (points.size() > 1) canvas.drawPolyline(points);
}

}  // namespace

void SensorPointGridLayer::Paint(OverlayCanvas& on, bool tick)
{
    const SensorPointsForOverlay state = program_.SensorPoints();
    if (state.standardPreset || !state.chainsCurrent) return;
    SetPen(on.canvas, on.frame.palette.UINFM, kPenWidth);
    on.canvas.setBrush(Qt::NoBrush);
    for (int row = 0; row < kSensorGridRows; ++row) {
        QPolygon line;
        for (int column = 0; column < kSensorGridColumns; ++column) {
            // A chain point: range (NM) in columnA, true bearing (degrees) in columnB.
            const sentences::ReceivedPoint& e = Entry(row * kSensorGridColumns + column);
            if (e.columnA <= 0.0) continue;
            ce::GeoPoint point{};
            QPoint p;
            // A non-zero result counts as a failed computation and is tested first, so `point` is
            // projected only once it has been filled. Points left out here do not break the row:
            // the line joins their neighbours.
            if (ce::geo::DirPosComputation_f(sentences::triNavPosition, point, float(ce::geo::deg2rad(e.columnB)),
                                             float(e.columnA)) != 0 ||
                !on.view.GeoToScreen(point, p))
                continue;
            line << ApplyPanOffset(on.frame, p);
        }
        DrawPolyline(on.canvas, line);
        for (const QPoint& p : line) {
            // QRect takes both corners as inside, so the circle's box is 5 pixels wide and centred
            // on the point.
            on.canvas.drawEllipse(QRect(QPoint(p.x() - 2, p.y() - 2), QPoint(p.x() + 2, p.y() + 2)));
            if (tick) AddOverlayDirtyRect(p.x() - kGridDirtyBefore, p.y() - kGridDirtyBefore, p.x() + kGridDirtyAfter,
                                          p.y() + kGridDirtyAfter);
        }
    }
}

void SensorPointGroupsLayer::Paint(OverlayCanvas& on, bool tick)
{
    const SensorPointsForOverlay state = program_.SensorPoints();
    if (state.standardPreset || !state.listsCurrent) return;
    SetPen(on.canvas, on.frame.palette.UINFM, kPenWidth);
    on.canvas.setBrush(Qt::NoBrush);
    const auto markDirty = [&](const QPolygon& points) {
        if (!tick) return;
        for (const QPoint& p : points) AddDirtyAround(p, kGroupDirty);
    };
    for (int group = 0; group < kSensorGroups; ++group) {
        // Group 0 covers entries 0..4 and group 22 entries 110..114, which stays clear of the
        // final line at 120.
        const int first = group * kSensorGroupPoints;
        QPoint start;
        if (!ListPointOnScreen(on, first, start)) continue;
        QPolygon line;
        line << start;
        for (int k = 1; k < kSensorGroupPoints; ++k)
            if (QPoint p; ListPointOnScreen(on, first + k, p)) line << p;
        DrawPolyline(on.canvas, line);
        // `line` holds at least `start` here, so last() is valid.
        const QPoint label = line.last();
        on.canvas.drawText(label, QString::number(group + 1));
        markDirty(line);
        // drawText puts the left end of the baseline at the label point, so the number reaches up
        // and to the right, and the box does too.
        if (tick) AddOverlayDirtyRect(label.x() - kGroupDirty, label.y() - kNumberDirty, label.x() + kNumberDirty,
                                      label.y() + kGroupDirty);
    }
    // Unlike a group, this line does not depend on its first position; whichever of the four are
    // present are joined.
    QPolygon finalLine;
    for (int k = 0; k < kSensorFinalLinePoints; ++k)
        if (QPoint p; ListPointOnScreen(on, kSensorFinalLineFirst + k, p)) finalLine << p;
    DrawPolyline(on.canvas, finalLine);
    markDirty(finalLine);
}

}  // namespace korvan::overlay
