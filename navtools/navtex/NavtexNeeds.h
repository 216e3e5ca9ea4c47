#pragma once
// What the NAVTEX window needs of the main window: the place it stands on (the main window's
// left edge and height, the chart panel's width less the autopilot window's), the panel
// re-stacking and chart repaint after its changes, the NAVTEX caution, the NAVTEX button, the
// operator activity of its selections, the chart centring of its "Chart" button and the
// printer. The program connects one implementation from its composition root.

#include <QPoint>
#include <QStringList>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::navtools {

class MainWindowForNavtex {
public:
    virtual ~MainWindowForNavtex() = default;
    // The main window's left edge (screen pixels) and height, frame included.
    virtual QPoint MainWindowTopLeft() const = 0;
    virtual int MainWindowHeight() const = 0;
    // The chart panel's width, less the autopilot window's while that is shown.
    virtual int ChartPanelWidth() const = 0;
    // The main window's panels stacked again (TForm1::LayoutPanels).
    virtual void LayoutPanels() = 0;
    // A full repaint of the chart and its overlay (the NAVTEX marks follow the list).
    virtual void RequestChartRepaint() = 0;
    // The caution "Refer to Navtex window for full message list" (instance 2032, type 1032)
    // raised or rectified; nothing without the alert manager.
    virtual void RaiseNavtexCaution() = 0;
    virtual void RectifyNavtexCaution() = 0;
    // NavtexBtn is down.
    virtual bool NavtexButtonDown() const = 0;
    // The program is ending.
    virtual bool ShuttingDown() const = 0;
    // Operator activity at station 0.
    virtual void RegisterOperatorActivity() = 0;
    // Releases the chart's automatic movement with own ship (AutoBtn, AutoBtn2, without their
    // actions) and centres the main view on the point.
    virtual void CentreMainViewAndStopAutoMovement(const ce::GeoPoint& point) = 0;
    // One print job of the lines (Courier New 10 points bold, 67 lines a page); false when it
    // failed or no printer is there.
    virtual bool PrintLines(const QStringList& lines) = 0;
};

}  // namespace korvan::navtools
