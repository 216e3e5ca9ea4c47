#pragma once
// The chart steps of the 100 ms pass on the main window's chart views: the view bookkeeping
// after a view change, the chart and overlay repaints, the overview repaint and panel fit, and
// the remote view clients' picture, and the finished own-ship danger check. The chart position
// link's mark is drawn by its own layer; the chart lights are collected after each view change
// and blink from the pass.

#include <string>

#include "mainwindow/loop/MainTickNeeds.h"
#include "overlay/navtools/BearingToolLayers.h"

namespace korvan::mainwindow {

class TForm1;
class ChartLightsOfWindow;

class ChartViewsForTick final : public loop::ChartDisplayForMainTick, public overlay::ProgramForChartPositionLink {
public:
    explicit ChartViewsForTick(TForm1& form) : form_(form) {}

    void HandleDangerResults() override;
    void PollTimeZeroLink() override;
    bool RemoteSchemeDiffers() const override;
    void ChartViewChanged() override;
    bool RepaintChartAndOverlay() override;
    bool DragPreviewActive() const override { return false; }
    void RepaintOverview() override;
    bool ThirdViewExists() const override;
    void ProduceScreenImage() override;
    void ResizeOverviewPanel() override;
    // The alert list's chart object in the inspector may go back to the chart again.
    void ClearAlertListMarker() override;
    void PaintOverlayPartly() override;
    void SetLinkMarker(bool on) override { linkMark_.phaseOn = on; }
    void PlaceLinkMark(double latitudeDeg, double longitudeDeg) override;
    overlay::ChartPositionLinkMark LinkMark() const override { return linkMark_; }
    bool ActiveLightsWanted() const override;
    void BlinkActiveLights() override;

    // The window's light table, collected after each view change and blinked by the pass.
    void ConnectLights(ChartLightsOfWindow& lights) { lights_ = &lights; }
    bool LightsConnected() const { return lights_ != nullptr; }

private:
    void OverlayRepainted();

    TForm1& form_;
    ChartLightsOfWindow* lights_ = nullptr;  // connected by the settings stage
    overlay::ChartPositionLinkMark linkMark_;
};

}  // namespace korvan::mainwindow
