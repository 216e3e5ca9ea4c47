/*
 * Ties the danger highlight dialog to the main window and hands the highlight flags to the main
 * chart view. The constructor loads the flag words from the settings before it makes the dialog,
 * adds a checkable button to the Safety page and works out the indications once.
 * UpdateHighlightStatus goes the other way: it stores the words in the settings, then recomputes
 * the indications. RefreshRouteDangerHighlight keeps no state of its own and reads the words and
 * the windows afresh on each call.
 */
#include "mainwindow/links/chartmanager/ForDangerHighlight.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>

#include "alerts/windows/TAlarmDlg.h"
#include "alerts/windows/TAlarmList.h"
#include "chartmanager/Mapconfig.h"
#include "core/settings/IniGlobals.h"
#include "chartview/MapView.h"
#include "mainwindow/links/chartmanager/ForHighlightStatus.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

namespace {

// On the Safety page, below the warning switches.
const QRect kButtonPlace(8, 364, 234, 26);

bool Shown(const QWidget* window) { return window != nullptr && window->isVisible(); }

}  // namespace

void RefreshRouteDangerHighlight(TForm1& form)
{
    chartview::MapView* view = form.MainView.get();
    if (view == nullptr) return;
    const bool routePanelHidden = !Shown(form.WpPanel);
    // Either condition is enough. With route_highlight_always set and WpPanel hidden the route
    // flags go out; with WpPanel shown and the alert window at mode 0 the view gets 0 for them,
    // while the anti-grounding flags are passed in both cases.
    const bool withRoute = (core::IniGlobals.route_highlight_always && routePanelHidden) ||
                           (Shown(form.AlarmDlg) && form.AlarmDlg->mode > 0);
    view->SetDangerHighlight(chartmanager::AgndHighlightFlags, withRoute ? chartmanager::RouteHighlightFlags : 0);
}

DangerHighlightOfWindow::DangerHighlightOfWindow(TForm1& form, chartmanager::MapConfigWindows& display)
    : form_(form), display_(display)
{
    TakeHighlightWordsFromSettings();
    dlg_ = std::make_unique<chartmanager::TDngHighlightDlg>(this);
    if (form_.TabSafety != nullptr) {
        btnDangerHighlight = new QToolButton(form_.TabSafety);
        btnDangerHighlight->setObjectName("btnDangerHighlight");
        btnDangerHighlight->setText("Select highlighting");
        btnDangerHighlight->setToolTip("Select which route and anti grounding check objects to highlight");
        btnDangerHighlight->setCheckable(true);
        btnDangerHighlight->setFocusPolicy(Qt::NoFocus);
        btnDangerHighlight->setGeometry(kButtonPlace);
        // The dialog is the connection's context object, so the connection ends with the dialog
        // and the captured pointer is not used after that.
        QObject::connect(btnDangerHighlight, &QToolButton::clicked, dlg_.get(), [this] { btnDangerHighlightClick(); });
    }
    mainwindow::UpdateHighlightStatus(form_);
}

DangerHighlightOfWindow::~DangerHighlightOfWindow() = default;

void DangerHighlightOfWindow::ShowTab(HighlightTab tab)
{
    dlg_->tabMain->setCurrentIndex(int(tab));
    dlg_->show();
    dlg_->raise();
}

void DangerHighlightOfWindow::btnDangerHighlightClick() { dlg_->setVisible(btnDangerHighlight->isChecked()); }

void DangerHighlightOfWindow::SetDisplayApplyCountdown(int32_t seconds) { display_.SetDisplayApplyCountdown(seconds); }

bool DangerHighlightOfWindow::AlarmDlgVisible() const { return Shown(form_.AlarmDlg); }

// Tests the mode alone, so this can be true while the window is hidden; AlarmDlgVisible answers
// the other half.
bool DangerHighlightOfWindow::AlarmDlgShowsRoute() const { return form_.AlarmDlg != nullptr && form_.AlarmDlg->mode > 0; }

void DangerHighlightOfWindow::RefreshAlarmResults()
{
    if (form_.AlarmDlg != nullptr) form_.AlarmDlg->RefreshResults();
}

bool DangerHighlightOfWindow::CourseDeviationPanelVisible() const { return RouteHighlightFactsOf(form_).routeDeviationPanelShown; }

chartview::MapView* DangerHighlightOfWindow::MainView()
{
    return form_.MapBoxView;
}

void DangerHighlightOfWindow::RequestChartRedraw() { loop::RequestFullRedraw(); }

void DangerHighlightOfWindow::UpdateHighlightStatus()
{
    KeepHighlightWordsInSettings();
    // The namespace must be spelled out, since the bare name would find this member, which takes
    // no arguments.
    mainwindow::UpdateHighlightStatus(form_);
}

void DangerHighlightOfWindow::SetDangerHighlightButton(bool down)
{
    if (btnDangerHighlight == nullptr) return;
    // setChecked emits toggled but not clicked, so the dialog's visibility is not changed from
    // here; the blocker keeps toggled from other listeners too.
    const QSignalBlocker quiet(btnDangerHighlight);
    btnDangerHighlight->setChecked(down);
}

QRect DangerHighlightOfWindow::MainWindowRect() const { return form_.frameGeometry(); }

int DangerHighlightOfWindow::MainPanelWidth() const { return form_.MainPanel != nullptr ? form_.MainPanel->width() : 0; }

// Gives a distance from the top of the main window's frame, not a screen position: a frame top of
// 40 and an alert window top of 740 give 700. The alert window is asked before the alert list, and
// with neither shown the form's height stands for the bottom edge.
int DangerHighlightOfWindow::AlertWindowsTop() const
{
    const int mainTop = form_.frameGeometry().top();
    if (Shown(form_.AlarmDlg)) return form_.AlarmDlg->frameGeometry().top() - mainTop;
    if (Shown(form_.AlarmList)) return form_.AlarmList->frameGeometry().top() - mainTop;
    return form_.height();
}

}  // namespace korvan::mainwindow
