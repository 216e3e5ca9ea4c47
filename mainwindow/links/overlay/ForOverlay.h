#pragma once
// What the overlay pass needs of the main window: its state and own ship as the sensor layer
// holds it. The layers' painters are set in the composition root's overlay layer table.

#include "overlay/OverlayNeeds.h"

namespace korvan::mainwindow {

class TForm1;
class LogPage;

class MainWindowForOverlay : public overlay::WindowForOverlay {
public:
    explicit MainWindowForOverlay(TForm1& form) : form_(form) {}
    bool InitialSettingsLoaded() const override;
    chartview::MapView* MainView() const override;
    double ChartScale() const override;
    int ChartDragKind() const override;
    bool WholeOverlayEachTick() const override;
    bool ReplayOn() const override;
    int RecordingDelaySeconds() const override;
    bool OwnShipDataReady() const override;
    overlay::OwnShipForOverlay OwnShip() const override;
    QSize ChartBoxSize() const override;
    void CopyToScreen(const QRect& area) override;
    overlay::TrackChoices TrackSettings() const override;
    bool ForcedTrackPoint() const override;
    void ClearForcedTrackPoint() override;
    void RecordTrackPoint() override;
    std::optional<ce::GeoPoint> LastTrackPoint() const override;
    int ClockMinute() const override;
    int32_t ClockTime() const override;
    void ShowChartTimerRedrawing() override;
    void HideChartTimer() override;
    void FollowMainViewOnOverview() override;
    bool TakeChartUpdateMove() override;
    void SetZoomStep(int step) override;
    const core::R_typ& RouteInHand() const override;
    int32_t PointsPlaced() const override;
    void MovePointerTo(QPoint chartPixel) override;

    const LogPage* logPage = nullptr;  // the replay switch; connected by the composition root

private:
    TForm1& form_;
    bool noObjectStoreNamed_ = false;
};

}  // namespace korvan::mainwindow
