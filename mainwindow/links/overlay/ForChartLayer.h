#pragma once
// What the chart-image layer needs of the main window: the overlay frame, the track and query
// choices, the chart box's geometry, the clock and the on-screen indications.

#include "overlay/chartlayer/ChartLayerPainter.h"
#include "overlay/targets/TargetLayers.h"

namespace korvan::mainwindow {

class TForm1;

// The local hour and minute of a C time value; false when it cannot be converted.
bool LocalHourMinuteOf(int64_t time, int& hour, int& minute);

class MainWindowForChartLayer final : public overlay::ProgramForChartLayer {
public:
    // The targets layer tells whether a display filter hides a target in the chart area.
    MainWindowForChartLayer(TForm1& form, const overlay::TargetsLayer& targets) : form_(form), targets_(targets) {}
    const overlay::OverlayFrame& Frame() const override;
    overlay::ChartLayerChoices LayerChoices() const override;
    int32_t Now() const override;
    bool LocalHourMinute(int32_t time, int& hour, int& minute) const override;
    void PaintIndications(QPainter& chartImage, bool shown) override;
    void DrawLatLonGrid(QPainter& chartImage) override;
    void ShowReplayChartStatus() override;

private:
    TForm1& form_;
    const overlay::TargetsLayer& targets_;
    overlay::OverlayFrame noFrame_;  // before the overlay painter exists
};

}  // namespace korvan::mainwindow
