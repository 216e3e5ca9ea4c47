#pragma once
// The piracy information window as the main window holds it: made once at start-up over the
// chart manager's piracy data and the main chart view's piracy filter; a chart click on
// incidents shows it with them, the supplementary data window's piracy layer switch shows it
// with the filters only or hides it.

#include <QObject>

#include <memory>
#include <vector>

#include "navtools/layers/PiracyNeeds.h"

namespace korvan::navtools {
class TPiracyInfo;
}

namespace korvan::mainwindow {

class TForm1;

class WindowForPiracy final : public navtools::MainWindowForPiracy {
public:
    explicit WindowForPiracy(TForm1& form) : form_(form) {}
    int ChartEngineVersion() const override;
    bool ChartManagerExists() const override;
    std::string PiracyNote() const override;
    int32_t PiracyInfo(const std::vector<ce::GeoId>& keys, std::vector<chartmanager::TMapPiracy>& out) override;
    bool ChartViewExists() const override;
    chartview::PiracyFilter ViewFilter() const override;
    void SetViewFilter(const chartview::PiracyFilter& filter) override;
    int32_t IncidentsDrawn() const override;
    void HighlightIncident(const ce::GeoId& key) override;
    void ClearHighlight() override;
    void RefreshView() override;
    void RequestChartRedraw() override;
    void LayoutPanels() override;
    int AvailableWidth() const override;
    int LeftPosition() const override;
    int ScreenHeight() const override;
    double Today() const override;

private:
    TForm1& form_;
};

// A child of the main window, found with PiracyWindowOf.
class PiracyWindow final : public QObject {
    Q_OBJECT
public:
    explicit PiracyWindow(TForm1& form);
    ~PiracyWindow() override;
    PiracyWindow(const PiracyWindow&) = delete;
    PiracyWindow& operator=(const PiracyWindow&) = delete;

    navtools::TPiracyInfo* Dialog() const { return dialog_.get(); }
    // The chart engine has the piracy window (version 4.03 on).
    bool Offered() const;
    // The incidents of a chart click, shown; false (nothing done) while not offered.
    bool ShowIncidents(const std::vector<ce::GeoId>& keys);
    // The piracy layer switched on: the filters shown; off: the window hidden.
    void LayerSwitched(bool on);

private:
    WindowForPiracy window_;
    std::unique_ptr<navtools::TPiracyInfo> dialog_;
};

PiracyWindow* PiracyWindowOf(const TForm1& form);

}  // namespace korvan::mainwindow
