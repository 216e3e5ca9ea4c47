#pragma once
// The highlight indications of the main chart ("Highlights are Off", "Route highlights are Off")
// as the main window's windows stand: the route deviation panel, the anti-grounding alerts
// window and the route editor's "Lane" box. The same facts decide which route word the display
// settings hand to the main chart view.

#include "chartmanager/HighlightStatus.h"

namespace korvan::mainwindow {

class TForm1;

// What the windows show that the route highlighting depends on.
struct RouteHighlightFacts {
    bool routeDeviationPanelShown = false;  // WpPanel shown: a route is monitored
    bool alertWindowShowsRoute = false;     // the anti-grounding alerts window is shown with a route's check
    bool alertWindowListsResults = false;   // ... and lists at least one result
    bool routeLanesShown = false;           // the route editor's "Lane" box is ticked
};

RouteHighlightFacts RouteHighlightFactsOf(const TForm1& form);

class HighlightStatusOfWindow final : public chartmanager::WindowForHighlightStatus {
public:
    explicit HighlightStatusOfWindow(const TForm1& form) : form_(form) {}
    bool RouteDeviationPanelVisible() const override;
    bool AlertWindowListsResults() const override;
    bool RouteLanesShown() const override;
    void RequestChartRepaint(int32_t reason) override;

private:
    const TForm1& form_;
};

// The highlight words are kept with the program's settings ([MenuSetup] agnd_highlight and
// route_highlight): taken from them once the settings are read, handed back on every change.
void TakeHighlightWordsFromSettings();
void KeepHighlightWordsInSettings();

// Recomputes the two highlight indications from the highlight words and the windows; the chart
// is repainted when they changed.
void UpdateHighlightStatus(const TForm1& form);

}  // namespace korvan::mainwindow
