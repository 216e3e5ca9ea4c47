#pragma once
// What the text window needs of the main window: the corner it is placed at, and for the
// route export the active route's stored texts, its LST file and the route print button; for
// the chart usage report its archive.

#include <QPoint>

#include "objects/exchange/RouteExport.h"

namespace korvan::objects {

// Beside its own needs, the route export's: the active route's stored texts and its LST file.
class MainWindowForTextWindow : public ActiveRouteFileSources {
public:
    // The bottom right corner of the main chart area on the screen: the main window's bottom
    // and the chart area's right edge (right of a side tool bar when the tool bar stands there).
    virtual QPoint ChartAreaBottomRight() const = 0;
    // The window hid: the route print button is released.
    virtual void RoutePrintoutClosed() = 0;
    // The chart usage report was printed or saved: the usage ring is archived for the hour.
    virtual void ArchiveChartUsageLog() = 0;
    // The route printout's Print: the graphical route report printed by the report viewer;
    // false when there is no report viewer (the text is printed then).
    virtual bool PrintRouteReport() = 0;
};

}  // namespace korvan::objects
