/*
 * Paints the overview box's overlay from one OverviewValues snapshot and two chart views, and
 * keeps no state between calls. PaintOverviewView decides what is shown: own ship when its data
 * and position are there, then either the danger zone or the main chart's outline, depending on
 * followsMainChart. Geographic positions become overview pixels through the overview view. The
 * outline starts as main-view pixels, so MainAreaOnOverview takes it through geographic positions
 * first.
 */
#include "overlay/overview/OverviewPainter.h"

#include <array>
#include <numbers>

#include "chartview/MapView.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "overlay/OverlayPrimitives.h"
#include "overlay/targets/PenCache.h"

namespace korvan::overlay {

namespace {

constexpr int kMinPanelHeight = 11;
constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr size_t kDangerZonePoints = 5;

void DrawOwnShip(QPainter& canvas, const OverviewValues& v, QPoint own, QPoint vectorEnd)
{
    DrawLine(canvas, v.palette.target, 2, own, vectorEnd, kSolid);
    canvas.setBrush(Qt::NoBrush);
    SetPen(canvas, v.palette.DNGHL, 3);
    // QRect includes both corner points, so -8 to +7 is 16 wide and the ring centres on own: at x
    // = 150 it spans 142 to 158. The inner ring's -6 to +5 works the same way.
    canvas.drawEllipse(QRect(QPoint(own.x() - 8, own.y() - 8), QPoint(own.x() + 7, own.y() + 7)));
    SetPen(canvas, v.palette.DNGHL, 1);
    if (v.secondRect) canvas.drawLine(v.secondRect->left(), v.secondRect->top(), v.secondRect->left(), v.secondRect->bottom());
    SetPen(canvas, v.palette.SNDG2, 1);
    canvas.drawEllipse(QRect(QPoint(own.x() - 6, own.y() - 6), QPoint(own.x() + 5, own.y() + 5)));
}

// Dotted in the colour of the own-ship symbol's inner circle, which leaves its pen solid again.
void DrawDangerZone(QPainter& canvas, const OverviewValues& v, const chartview::MapView& overview)
{
    // The size test must come first: front() and the loop below need the points to exist.
    if (v.dangerZone.size() < kDangerZonePoints || v.dangerZone.front().lon == 0) return;
    std::array<QPoint, kDangerZonePoints> zone{};
    for (size_t i = 0; i < kDangerZonePoints; ++i) overview.GeoToScreen(v.dangerZone[i], zone[i]);
    SetPen(canvas, v.palette.SNDG2, 1, Qt::DotLine);
    // A polyline isn't closed for us: five points give four segments, so the outline closes only
    // if the fifth repeats the first.
    canvas.drawPolyline(zone.data(), int(zone.size()));
    SetPen(canvas, v.palette.SNDG2, 1);
}

// A main-view point of the chart area on the overview.
std::optional<QPoint> MainToOverview(const OverviewValues& v, const chartview::MapView& overview,
                                     const chartview::MapView& mainView, QPoint mainPoint)
{
    ce::GeoPoint geo{};
    QPoint out;
    // The main pan comes off before the conversion and the overview pan goes on after it. With a
    // main pan of (10, 0), point (400, 300) is looked up at (390, 300).
    if (!mainView.ScreenToGeo(mainPoint - v.mainPanOffset, geo) || !overview.GeoToScreen(geo, out)) return std::nullopt;
    return out + v.overviewPanOffset;
}

}  // namespace

std::optional<std::array<QPoint, 4>> MainAreaOnOverview(const OverviewValues& v, const chartview::MapView& overview,
                                                        const chartview::MapView& mainView)
{
    const QRect& a = v.chartArea;
    // Left plus width, because QRect::right() is one less: 800 wide from 0 gives 800, not 799.
    const int left = a.left(), top = a.top(), right = a.left() + a.width(), bottom = a.top() + a.height();
    std::array<QPoint, 4> corners;
    // Converting corner by corner keeps the chart's turn, which the north-up box below can't
    // express, so a rotated chart comes here even when panned.
    if (v.overviewPanOffset.isNull() || v.chartRotation != 0.0f) {
        const std::array<QPoint, 4> area{QPoint(left, top), QPoint(right, top), QPoint(right, bottom), QPoint(left, bottom)};
        for (size_t i = 0; i < 4; ++i) {
            const std::optional<QPoint> p = MainToOverview(v, overview, mainView, area[i]);
            if (!p) return std::nullopt;
            corners[i] = *p;
        }
        return corners;
    }
    // The overview is panned on a north-up chart: the area's rhumb-line extents laid out around
    // the centre as it now lies on the overview.
    const int w = a.width() >> 1, h = a.height() >> 1;
    ce::GeoPoint west{}, east{}, north{}, south{}, centre{};
    if (!mainView.ScreenToGeo({left, h}, west) || !mainView.ScreenToGeo({right, h}, east) ||
        !mainView.ScreenToGeo({w, top}, north) || !mainView.ScreenToGeo({w, bottom}, south))
        return std::nullopt;
    double widthNm = 0, heightNm = 0, bearing = 0;
    ce::geo::RL_InvPosComputation(west, east, &widthNm, &bearing);
    ce::geo::RL_InvPosComputation(north, south, &heightNm, &bearing);
    // Halved because each extent is laid out both ways from the centre.
    widthNm /= 2, heightNm /= 2;
    ce::GeoPoint middle{};
    QPoint onOverview;
    // The pan is built into centre here: with a pan of (10, 5), a middle at (150, 100) is read
    // back from (160, 105). The final conversion therefore adds no offset.
    if (!mainView.ScreenToGeo({w, h}, middle) || !overview.GeoToScreen(middle, onOverview) ||
        !overview.ScreenToGeo(onOverview + v.overviewPanOffset, centre))
        return std::nullopt;
    ce::GeoPoint n{}, s{}, e{}, wst{};
    ce::geo::RL_DirPosComputation(centre, n, 0.0, heightNm);
    ce::geo::RL_DirPosComputation(centre, s, 180.0 * kDegToRad, heightNm);
    ce::geo::RL_DirPosComputation(centre, e, 90.0 * kDegToRad, widthNm);
    ce::geo::RL_DirPosComputation(centre, wst, 270.0 * kDegToRad, widthNm);
    // Same corner order as the other path, since the caller joins neighbours.
    const std::array<ce::GeoPoint, 4> geo{ce::GeoPoint{wst.lon, n.lat}, ce::GeoPoint{e.lon, n.lat},
                                          ce::GeoPoint{e.lon, s.lat}, ce::GeoPoint{wst.lon, s.lat}};
    for (size_t i = 0; i < 4; ++i)
        if (!overview.GeoToScreen(geo[i], corners[i])) return std::nullopt;
    return corners;
}

std::optional<QPoint> PaintOverviewView(QPainter& canvas, const OverviewValues& v, const chartview::MapView& overview,
                                        const chartview::MapView* mainView)
{
    // A height of 10 draws nothing, 11 draws.
    if (v.miniPanelHeight < kMinPanelHeight || v.dragBlocks) return std::nullopt;
    std::optional<QPoint> ownPoint;
    if (v.ownDataReady && v.positionKnown) {
        QPoint own, end;
        overview.GeoToScreen(v.ownPosition, own);
        overview.GeoToScreen(v.vectorEnd, end);
        ownPoint = own;
        DrawOwnShip(canvas, v, own, end);
        if (!v.followsMainChart) DrawDangerZone(canvas, v, overview);
    }
    if (mainView != nullptr && v.followsMainChart) {
        // The modulo joins corner 3 back to 0. If any corner fails to convert, no side is drawn.
        if (const auto corners = MainAreaOnOverview(v, overview, *mainView))
            for (size_t i = 0; i < 4; ++i) DrawLine(canvas, v.palette.target, 2, (*corners)[i], (*corners)[(i + 1) % 4], kSolid);
    }
    // Stays empty when only the outline was drawn.
    return ownPoint;
}

}  // namespace korvan::overlay
