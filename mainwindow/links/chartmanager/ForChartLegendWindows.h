#pragma once
// The chart legend, the INT-1 dictionary, the viewing groups and the zones of confidence windows
// of the main window: made once at start-up, hidden, and owned by the composition root, with
// the Chart page's legend button "?" and viewing groups button "More" that open them (the
// legend's "Quality" row opens the zones of confidence). What the windows need of the main
// window is answered by WindowForChartWindows (legend, dictionary, zones of confidence) and
// WindowForDisplaySettings (viewing groups).

#include <memory>

#include "chartmanager/Chartlegend.h"
#include "chartmanager/Dlgviewgroups.h"
#include "chartmanager/Unitint1.h"
#include "navtools/Dlgzoc.h"

class QToolButton;

namespace korvan::mainwindow {

class TForm1;

// The chart engine version from which the viewing groups window is offered.
inline constexpr int kFirstEngineWithViewGroups = 502;

class ChartLegendWindows {
public:
    ChartLegendWindows(TForm1& form, chartmanager::LegendWindow& forLegend, chartmanager::Int1DicSource& forDictionary,
                       chartmanager::ViewGroupsDlgWindow& forViewGroups, navtools::ZocDlgWindow& forZoc);
    ~ChartLegendWindows();
    ChartLegendWindows(const ChartLegendWindows&) = delete;
    ChartLegendWindows& operator=(const ChartLegendWindows&) = delete;

    // "?": hidden or in pick report: out of pick report, shown (refreshed when already shown),
    // button down; otherwise hidden, button up.
    void btnLegendClick();
    // "More": toggles the viewing groups window from chart engine 502 on; else the button stays up.
    void btnChartMoreClick();
    // "INT 1 dictionary" of the Setup menu.
    void ShowInt1Dictionary();
    // The legend's "Quality" row.
    void ShowZoneOfConfidence();

    // The chart object inspector's pick report legend.
    bool LegendVisible() const;
    bool LegendInPickReport() const { return legend->PickReportMode; }
    void ShowLegendInPickReport();
    void RefreshLegend();  // queries the data sets again when shown
    void HideLegend();
    // After the chart view changed: the data sets at own ship (while the chart follows it) or at
    // the view centre, with full details while the legend shows, which then shows them; none
    // when the view gives none. The program's list of the data sets at the chart position.
    void RefreshDataSets(chartview::MapView& view);

    // The viewing groups window shows the active tree afresh when it is visible.
    void RefreshViewGroups(bool force);
    bool ViewGroupsInClick() const { return viewGroups->InClick; }

    std::unique_ptr<chartmanager::TLegend> legend;
    std::unique_ptr<chartmanager::TInt1Dic> int1Dictionary;
    std::unique_ptr<chartmanager::TViewGroupsDlg> viewGroups;
    std::unique_ptr<navtools::TZocDlg> zocDlg;
    QToolButton* btnLegend = nullptr;
    QToolButton* btnChartMore = nullptr;

private:
    TForm1& form_;
    chartmanager::LegendWindow& forLegend_;
    int colourListener_ = -1;
};

}  // namespace korvan::mainwindow
