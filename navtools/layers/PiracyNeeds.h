#pragma once
// What the piracy information window needs of the program: the chart engine's version, the
// chart manager's incidents and note, the main chart view's piracy filter, highlight and
// redraw, and the main window's room and panels. The program connects one implementation from
// its composition root.

#include <string>
#include <vector>

#include "chartmanager/MapManager.h"
#include "chartview/ObjectFilter.h"

namespace korvan::navtools {

class MainWindowForPiracy {
public:
    virtual ~MainWindowForPiracy() = default;
    // Major x 100 + minor.
    virtual int ChartEngineVersion() const = 0;
    virtual bool ChartManagerExists() const = 0;
    // The piracy data's note ("|" between its lines); empty when there is none.
    virtual std::string PiracyNote() const = 0;
    // The incidents of these object keys appended to `out`; the chart manager's result (below 0:
    // failed, 0: incidents found, 1: none).
    virtual int32_t PiracyInfo(const std::vector<ce::GeoId>& keys, std::vector<chartmanager::TMapPiracy>& out) = 0;

    virtual bool ChartViewExists() const = 0;
    virtual chartview::PiracyFilter ViewFilter() const = 0;
    virtual void SetViewFilter(const chartview::PiracyFilter& filter) = 0;
    // The incidents the view let through in its last drawing.
    virtual int32_t IncidentsDrawn() const = 0;
    // The incident's chart object highlighted, without a redraw; an empty key clears it.
    virtual void HighlightIncident(const ce::GeoId& key) = 0;
    virtual void ClearHighlight() = 0;
    virtual void RefreshView() = 0;
    // The main window's deferred redraw of chart and overlay.
    virtual void RequestChartRedraw() = 0;
    virtual void LayoutPanels() = 0;

    // Pixels: the room beside the main panel (its left edge, less the side tool bar when that
    // stands at the side), the left edge the window keeps (the side tool bar's width, else 0),
    // and the screen's height.
    virtual int AvailableWidth() const = 0;
    virtual int LeftPosition() const = 0;
    virtual int ScreenHeight() const = 0;
    // Today at 00:00, local time (OLE date).
    virtual double Today() const = 0;
};

}  // namespace korvan::navtools
