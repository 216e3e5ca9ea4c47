#pragma once
// What the search-and-rescue window needs of the main window: the start points, the object-point
// store the pattern is written through, the route and line tools it finishes, the line colour,
// and the countdowns and repaint requests.

#include <QColor>
#include <QString>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::objects {

class MainWindowForSarWindow {
public:
    virtual ~MainWindowForSarWindow() = default;
    virtual ce::GeoPoint OwnShipPosition() const = 0;
    virtual ce::GeoPoint ChartCentre() const = 0;
    // Point `number` (1 = the first, which starts a new object named "S.A.R.") of the pattern
    // into the object-point store, as a route point or a line point.
    virtual void StorePatternPoint(int number, const ce::GeoPoint& at, bool line) = 0;
    // After a stored line: the line tool finished, the "Symbol" buttons down, the data copy
    // options refreshed and the overlay repainted.
    virtual void FinishStoredLine() = 0;
    // After a stored route: the route counts forward, is marked as drawn, and the route tool's
    // Finish ends the edit.
    virtual void FinishStoredRoute() = 0;
    // Cancel: the route tool's Finish.
    virtual void FinishRouteEditing() = 0;
    // The line colour 1 red .. 6 black (CurrentLineColour) and its colour on the chart.
    virtual int LineColour() const = 0;
    virtual QColor ObjectColour(int colour) const = 0;
    // Sets CurrentLineColour and presses the line tool bar's button of that colour.
    virtual void SetLineColour(int colour) = 0;
    // The window was hidden: the SAR button goes up and no edit is in progress any more.
    virtual void SarWindowHidden() = 0;
    virtual void SetOverlayDirty() = 0;
    virtual void SetChartRedrawCountdown(int seconds) = 0;
    virtual void SetTypingHoldOff(int seconds) = 0;
    // The caption of the target simulator window's cancel button.
    virtual QString SimulatorCancelCaption() const = 0;
};

}  // namespace korvan::objects
