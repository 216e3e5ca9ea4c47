#pragma once
// What the chart manager's scale steps need of the program: the main window's two chart views,
// its controls (the band buttons of both tool bars, the Auto button, the error boxes) and the
// chart legend's status of the charts at the chart position.
// The zoom preview frame stands over the chart box until the next overlay repaint; the object
// list, shown sorted, is sorted again from the new chart centre once the step is drawn. The band
// buttons keep their one tool-bar picture: only their enabled state follows the bands. The
// chart lights unpin their selections themselves.

#include "chartmanager/ChartImportForLegend.h"
#include "chartmanager/Chartlegend.h"
#include "chartmanager/ScaleSteps.h"
#include "mainwindow/form/QueuedCall.h"

namespace korvan::mainwindow {

class TForm1;
class ChartLegendWindows;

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
    // `legends` is made after this window and only used once the main timer runs.
    WindowForScales(TForm1& form, ChartLegendWindows& legends);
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
    // The legend's check of the charts at the chart position: outdated ENCs (counted and named)
    // and chart information that is not up to date; its data sets are the entries.
    void FillLegendStatus(chartmanager::LegendStatus& status, std::vector<chartview::TMapLegendData>& entries) override;

private:
    TForm1& form_;
    ChartLegendWindows& legends_;
    form::QueuedCall resortList_;  // the steps of one event sort the list once
};

// The program's chart state that the chart legend's check of the charts reads.
class ChartStateOfWindow final : public chartmanager::ChartStateForLegend {
public:
    explicit ChartStateOfWindow(TForm1& form) : form_(form) {}
    bool HasNonS63Base() const override;
    bool OwnPositionKnown() const override;
    bool AlarmResultsInFlaggedCells() const override;

private:
    TForm1& form_;
};

// The version of the presentation library the chart manager opened, for the legend's
// "Libraries" row; empty while the chart manager has none.
class PresLibOfChartManager final : public chartmanager::PresLibForLegend {
public:
    explicit PresLibOfChartManager(TForm1& form) : form_(form) {}
    std::string PresLibVersion() override;

private:
    TForm1& form_;
};

}  // namespace korvan::mainwindow
