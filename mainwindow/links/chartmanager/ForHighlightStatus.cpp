/*
 * Reads from the main window's panels the facts that route highlighting depends on, and feeds them
 * with the highlight words into the check of the indications. RouteHighlightFactsOf is the one
 * place where the windows are read; the class methods each take a single fact from it. The words
 * live in chartmanager while the program runs and are copied from and to the settings by the two
 * functions named for that.
 */
#include "mainwindow/links/chartmanager/ForHighlightStatus.h"

#include <QCheckBox>

#include "alerts/windows/TAlarmDlg.h"
#include "chartmanager/Dlgdnghighlight.h"
#include "core/settings/IniGlobals.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

RouteHighlightFacts RouteHighlightFactsOf(const TForm1& form)
{
    RouteHighlightFacts facts;
    facts.routeDeviationPanelShown = form.WpPanel != nullptr && form.WpPanel->isVisible();
    const alerts::TAlarmDlg* alerts = form.AlarmDlg;
    // Both alert facts stay false while the window is hidden, even if it still holds a route mode
    // or old results.
    if (alerts != nullptr && alerts->isVisible()) {
        facts.alertWindowShowsRoute = alerts->mode > 0;
        facts.alertWindowListsResults = !alerts->shownResults.empty();
    }
    facts.routeLanesShown = form.WpDlg && form.WpDlg->ckShowLanes != nullptr && form.WpDlg->ckShowLanes->isChecked();
    return facts;
}

bool HighlightStatusOfWindow::RouteDeviationPanelVisible() const { return RouteHighlightFactsOf(form_).routeDeviationPanelShown; }

bool HighlightStatusOfWindow::AlertWindowListsResults() const { return RouteHighlightFactsOf(form_).alertWindowListsResults; }

bool HighlightStatusOfWindow::RouteLanesShown() const { return RouteHighlightFactsOf(form_).routeLanesShown; }

// The reason passed in is not used; the redraw is recorded under HighlightStatusChanged, written
// after the request so that this value stands.
void HighlightStatusOfWindow::RequestChartRepaint(int32_t)
{
    loop::RequestFullRedraw();
    loop::MainLoop.counters.redrawReason = loop::RedrawReason::HighlightStatusChanged;
}

// Overwrites the words in use, so a change not yet handed back by KeepHighlightWordsInSettings is
// lost.
void TakeHighlightWordsFromSettings()
{
    chartmanager::AgndHighlightFlags = core::IniGlobals.agnd_highlight;
    chartmanager::RouteHighlightFlags = core::IniGlobals.route_highlight;
}

void KeepHighlightWordsInSettings()
{
    core::IniGlobals.agnd_highlight = chartmanager::AgndHighlightFlags;
    core::IniGlobals.route_highlight = chartmanager::RouteHighlightFlags;
}

void UpdateHighlightStatus(const TForm1& form)
{
    // A temporary adapter that lives for this call only; the lasting result is kept in
    // NoticeStates, which the check receives last.
    HighlightStatusOfWindow window(form);
    const chartmanager::HighlightSettings settings{.agndHighlight = chartmanager::AgndHighlightFlags,
                                                   .routeHighlight = chartmanager::RouteHighlightFlags,
                                                   .bothRoutes = core::IniGlobals.route_highlight_always};
    chartmanager::UpdateHighlightStatus(settings, window, chartmanager::NoticeStates);
}

}  // namespace korvan::mainwindow
