#pragma once
// What the chart manager's scale steps need of the program: the main window's two chart views
// and its controls (the band buttons of both tool bars, the Auto button, the error boxes).
// Not built yet, and so done as little as the interface allows, each traced: the chart wait
// counter of the main timer, the light selection slots,
// the zoom preview frame on the chart panel, the object list window and the legend window
// (whose status stays untouched), and the band buttons' pictures (only their enabled state
// is set).

#include "chartmanager/ScaleSteps.h"

namespace korvan::mainwindow {

class TForm1;

class ChartViewsOfWindow final : public chartmanager::ChartViewsForScales {
public:
    explicit ChartViewsOfWindow(TForm1& form) : form_(form) {}
    bool ViewsReady() const override;
    bool SetMainScale(double scale, uint32_t drawScaleLimit) override;
    bool SetOverviewScale(double scale) override;
    double MainViewScale() const override;
    bool MainScaleLevels(const ce::GeoPoint* at, std::vector<chartview::TMapViewScaleLevel>& out) override;

private:
    TForm1& form_;
};

class WindowForScales final : public chartmanager::MainWindowForScales {
public:
    explicit WindowForScales(TForm1& form) : form_(form) {}
    bool FormsReady() const override;
    bool AutoButtonDown() const override;
    void ResetChartWaitCounter() override;
    void ShowErrorBox(const std::string& section, int32_t entry, int32_t icon) override;
    void ApplyDisplaySettings() override;
    void ClearLightSelections() override;
    void PaintZoomPreview(const chartmanager::ZoomPreviewFrame& frame) override;
    void SetBandButton(int32_t level, bool enabled, int32_t image) override;
    void PressBandButton(int32_t level) override;
    void ResortObjectList() override;
    double ViewHeightNm(const ce::GeoRect& rect) const override;
    void FillLegendStatus(chartmanager::LegendStatus& status, std::vector<chartview::TMapLegendData>& entries) override;

private:
    TForm1& form_;
};

}  // namespace korvan::mainwindow
