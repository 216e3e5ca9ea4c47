/*
 * Carries out the remedy for a clicked indication by working the main window's own controls and
 * handlers, so that settings, controls and chart change together. Each method returns a bool:
 * false where a control, view or mode it depends on is not there, true once it has run its steps.
 * Some optional controls are passed over without turning the result to false. The highlight
 * remedies end in the danger highlight dialog, opened at the tab that fits.
 */
#include "mainwindow/links/chartmanager/ForNotices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QToolButton>

#include "chartmanager/DatePeriods.h"
#include "chartmanager/Dlgdnghighlight.h"
#include "chartmanager/Mapconfig.h"
#include "chartview/MapView.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/chartsettings/ChartSettingsPage.h"
#include "mainwindow/links/chartmanager/ForDangerHighlight.h"
#include "mainwindow/links/chartmanager/ForHighlightStatus.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "objects/windows/TWpDlg.h"
#include "sentences/monitor/MonitorCommands.h"
#include "targets/TAisObjectSelDlg.h"

namespace korvan::mainwindow {

namespace {

constexpr int32_t kMonitorSchemeCommand = 2;  // + the mode: 2 day, 3 dusk, 4 night

}  // namespace

bool NoticeRemediesOfWindow::SwitchToS52()
{
    if (core::SettingsBlock.pres_mode != core::kPresInt1 || form_.btnS52 == nullptr) return false;
    // setChecked does not emit clicked, so the button's handler is called by hand afterwards, when
    // it can already see the new state.
    form_.btnS52->setChecked(true);
    form_.btnS52Click(form_.btnS52);
    return true;
}

bool NoticeRemediesOfWindow::SetMainViewScale(uint32_t scale)
{
    chartview::MapView* view = form_.MapBoxView;
    if (view == nullptr) return false;
    view->SetScale(double(scale), 0);
    loop::RequestViewChanged();
    return true;
}

bool NoticeRemediesOfWindow::ExtendDateDependentRange()
{
    form_.ExtendDateDependentRange();
    return true;
}

bool NoticeRemediesOfWindow::ShowRouteHighlightSettings()
{
    // The lanes are switched on only if no route highlight is wanted permanently, the alert window
    // shows no route and the lanes are off. The dialog opens in all cases.
    if (!core::IniGlobals.route_highlight_always) {
        const RouteHighlightFacts facts = RouteHighlightFactsOf(form_);
        if (!facts.alertWindowShowsRoute && !facts.routeLanesShown) {
            // The route lanes come on, as their box's own click would do it.
            if (form_.WpDlg && form_.WpDlg->ckShowLanes != nullptr) {
                form_.WpDlg->ckShowLanes->setChecked(true);
                form_.WpDlg->ckShowLanesClick(form_.WpDlg->ckShowLanes);
                // Called after the box and its handler, because the indications read the box's
                // checked state.
                UpdateHighlightStatus(form_);
            }
            loop::RequestFullRedraw();
        }
    }
    highlights_.ShowTab(HighlightTab::RouteCheck);
    return true;
}

bool NoticeRemediesOfWindow::ShowHighlightSettings()
{
    highlights_.ShowTab(HighlightTab::AntiGrounding);
    return true;
}

bool NoticeRemediesOfWindow::SwitchUpdateReviewOff()
{
    if (form_.pnCSMain == nullptr) return false;
    // The configuration is changed first, then the combo box that displays it, and last the form
    // is told which key changed, so that it finds both already agreeing.
    chartmanager::ActiveMapConfig().SetInt(chartmanager::kKeyUpdRevIndex, chartmanager::kUpdateReviewOff);
    form_.pnCSMain->SetComboIndex(chartmanager::kKeyUpdRevIndex, chartmanager::kUpdateReviewOff);
    form_.ChartSettingsChanged(chartmanager::kKeyUpdRevIndex);
    return true;
}

bool NoticeRemediesOfWindow::SetTrueVectors()
{
    // The box's click runs its own handler.
    if (form_.ckAisRelCrs != nullptr && form_.ckAisRelCrs->isChecked()) form_.ckAisRelCrs->click();
    form_.PaintOverlay(false);
    return true;
}

bool NoticeRemediesOfWindow::RestoreCalibratedBrightness()
{
    const int mode = form_.Daylight != nullptr ? form_.Daylight->currentIndex() : -1;
    // Refuses before anything is sent, since the mode is used below both in the command number and
    // to look up the brightness.
    if (mode < 0 || mode > TForm1::kSchemeNightItem) return false;
    // The mode is added to the base: 0 sends 2, 1 sends 3 and 2 sends 4.
    sentences::SendMonitorCommand(kMonitorSchemeCommand + mode);
    form_.CurrentBrilliance = TForm1::CalibratedBrilliance(mode);
    // The calibrated value is also written into the monitor record that CheckMonitorBrightness
    // compares, and both values are set before the slider's handler runs.
    sentences::Monitor.backlightValue = form_.CurrentBrilliance;
    form_.sBrillValPositionChange(nullptr);
    return true;
}

bool NoticeRemediesOfWindow::RestoreChartBrightness()
{
    // Out of the red night presentation: the day and night change hands the standard chart
    // brightness to the chart manager.
    core::IniGlobals.RedNightActive = false;
    // The flag must be cleared first, because this handler works from the presentation then in
    // force.
    form_.DaylightChange(nullptr);
    return true;
}

bool NoticeRemediesOfWindow::OpenTargetFilters()
{
    // The tools button is pressed only if it is up, so an open tool window is not toggled shut.
    if (form_.ToolBtn != nullptr && !form_.ToolBtn->isChecked()) {
        form_.ToolBtn->setChecked(true);
        form_.ToolsExecute(form_.ToolBtn);
    }
    // The filter window is brought up only when this call changes the page; with the target page
    // already current, it is left as it is.
    if (form_.ToolDlg != nullptr && form_.TabAis != nullptr && form_.ToolDlg->currentWidget() != form_.TabAis) {
        form_.ToolDlg->setCurrentWidget(form_.TabAis);
        targets::TAisObjectSelDlg* filters = targets::AisObjectSelDlg();
        if (filters != nullptr && filters->isHidden()) filters->show();
    }
    return true;
}

}  // namespace korvan::mainwindow
