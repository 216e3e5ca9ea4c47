#pragma once
// The window side of the overlay pass in the overlay's own tests: a chart view on an offscreen
// window (empty, or with the NOAA cell), the window's state as plain fields, and the painters of
// the other layers recorded.

#include <QImage>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "chartview/test/ViewFixture.h"
#include "core/state/RouteRecord.h"
#include "overlay/OverlayNeeds.h"
#include "overlay/OverlayPainter.h"

namespace korvan::overlay::test {

class TestWindow : public WindowForOverlay {
public:
    explicit TestWindow(chartview::MapView* view) : view_(view) {}
    bool InitialSettingsLoaded() const override { return settingsLoaded; }
    chartview::MapView* MainView() const override { return view_; }
    double ChartScale() const override { return chartScale; }
    int ChartDragKind() const override { return dragKind; }
    bool WholeOverlayEachTick() const override { return wholeEachTick; }
    bool ReplayOn() const override { return replay; }
    int RecordingDelaySeconds() const override { return recordingDelaySeconds; }
    bool OwnShipDataReady() const override { return ownDataReady; }
    OwnShipForOverlay OwnShip() const override { return own; }
    QSize ChartBoxSize() const override { return size; }
    void CopyToScreen(const QRect& area) override { copies.push_back(area); }
    TrackChoices TrackSettings() const override { return track; }
    bool ForcedTrackPoint() const override { return forcedPoint; }
    void ClearForcedTrackPoint() override { forcedPoint = false; }
    // As the store: the point takes own ship's present position.
    void RecordTrackPoint() override
    {
        ++storedPoints;
        lastStored = own.position;
    }
    std::optional<ce::GeoPoint> LastTrackPoint() const override { return lastStored; }
    int ClockMinute() const override { return minute; }
    int32_t ClockTime() const override { return 1'700'000'000 + minute * 60; }
    // The chart timer panel, the overview and the zoom step are the main window's (its tests).
    void ShowChartTimerRedrawing() override {}
    void HideChartTimer() override {}
    void FollowMainViewOnOverview() override {}
    bool TakeChartUpdateMove() override { return false; }
    void SetZoomStep(int) override {}
    const core::R_typ& RouteInHand() const override { return route; }
    int32_t PointsPlaced() const override { return pointsPlaced; }
    void MovePointerTo(QPoint chartPixel) override { pointerMoves.push_back(chartPixel); }

    bool settingsLoaded = true;
    double chartScale = 30000;
    int dragKind = -1;
    bool wholeEachTick = false;
    bool replay = false;
    bool ownDataReady = true;
    OwnShipForOverlay own;
    std::optional<ce::GeoPoint> lastStored;
    QSize size{800, 800};
    std::vector<QRect> copies;
    TrackChoices track;
    bool forcedPoint = false;
    int storedPoints = 0;
    int minute = 0;
    int recordingDelaySeconds = 0;
    core::R_typ route;
    int32_t pointsPlaced = 0;
    std::vector<QPoint> pointerMoves;

private:
    chartview::MapView* view_;
};

class RecordingPainters : public PaintersForOverlay {
public:
    void PaintLayer(OverlayLayer layer, OverlayCanvas& on, bool) override
    {
        layers.push_back(layer);
        if (throwAt == layer) throw std::runtime_error("painter failed");
        if (draw) draw(layer, on);
    }
    void PaintChartLayer(QPainter& chartImage, bool) override
    {
        ++chartLayerPasses;
        if (drawChart) drawChart(chartImage);
    }
    void DrawTrackTimeLabel(QPainter&, QPoint, int, int32_t, int kind) override { labels.push_back(kind); }
    std::vector<int> labels;
    std::vector<OverlayLayer> layers;
    OverlayLayer throwAt{};
    int chartLayerPasses = 0;
    // What the test draws in every layer of a pass, and into the chart image after a repaint.
    std::function<void(OverlayLayer, OverlayCanvas&)> draw;
    std::function<void(QPainter&)> drawChart;
};

}  // namespace korvan::overlay::test
