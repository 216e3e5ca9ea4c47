#pragma once
// What the position entry window needs of the main window: its chart view, its edit tools and
// its "Pos." buttons.

#include <QPoint>
#include <QString>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::objects {

class MainWindowForPositionWindow {
public:
    virtual ~MainWindowForPositionWindow() = default;
    virtual ce::GeoPoint ChartCentre() const = 0;
    // The window was shown or hidden (the main window's flag, panels and "Pos." buttons).
    virtual void PositionWindowShown(bool shown) = 0;
    virtual void ReleaseAutoButtons() = 0;
    // Centres the main chart view; true when it moved.
    virtual bool CentreChartAt(const ce::GeoPoint& position) = 0;
    // The main window's entered position, with its position-entered flag set.
    virtual void SetEnteredPosition(const ce::GeoPoint& position) = 0;
    // Placing symbols, drawing a line of 2 points or more, drawing a route, or moving a point.
    virtual bool PlacingOrEditing() const = 0;
    virtual QPoint GeoToScreen(const ce::GeoPoint& position) const = 0;
    virtual void ChartClickAt(const QPoint& pixel) = 0;
    // Finishes the visible edit bar (symbols, line or route).
    virtual void FinishEdit() = 0;
    virtual void ClosePositionWindow() = 0;
    // Switches the monitor back to this computer; true when it was switched away.
    virtual bool RestoreMonitorInput() = 0;
    // The OK button's caption in step 1, 2 and 3 (language texts).
    virtual QString StepCaption(int step) const = 0;
};

}  // namespace korvan::objects
