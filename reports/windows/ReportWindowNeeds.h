#pragma once
// What the report viewer needs of the main window: where it stands, the route print button and
// the text window it works with in the route report, the chart loading window that bars the
// chart report, and the chart databases the chart report can be made for.

#include <QPoint>

#include <string>
#include <vector>

namespace korvan::reports {

class MainWindowForReports {
public:
    virtual ~MainWindowForReports() = default;
    // The bottom right corner of the main chart area on the screen (right of a side tool bar
    // when the tool bar stands there).
    virtual QPoint ChartAreaBottomRight() const = 0;
    // The route report left: the route print button is released and the text window leaves
    // its route report mode.
    virtual void RouteReportClosed() = 0;
    virtual void HideTextWindow() = 0;
    // The text window holds the route printout (its route report mode).
    virtual bool TextWindowInRouteMode() const = 0;
    // The text window's Save of the route; true when the operator saved as PDF.
    virtual bool SaveRouteFromTextWindow() = 0;
    virtual bool ChartLoadingVisible() const = 0;
    // The chart databases: false without a chart manager (the list then keeps its items).
    virtual bool HasChartManager() const = 0;
    virtual std::vector<std::string> DatabaseNames() const = 0;
    virtual bool HasDatabase(const std::string& name) const = 0;
};

}  // namespace korvan::reports
