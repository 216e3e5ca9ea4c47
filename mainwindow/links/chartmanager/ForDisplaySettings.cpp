/*
 * Supplies the chart display settings with what they need from the main window and the global
 * settings, and carries their results back to its controls. CurrentDisplayInputs gathers one
 * snapshot by value, so a later change of a setting or window shows up only in the next call.
 * Results return through the category buttons, the paper chart alert and the requests that the
 * form apply the settings later. The object holds two references and no copies of state, so the
 * form and the chart legend windows must outlive it.
 */
#include "mainwindow/links/chartmanager/ForDisplaySettings.h"

#include <QCheckBox>
#include <QTimer>
#include <QToolButton>

#include "alerts/AlarmManager.h"
#include "chartmanager/Dlgdnghighlight.h"
#include "chartmanager/clicks/ChartClickState.h"
#include "chartview/MapView.h"
#include "core/AlertType.h"
#include "core/colours/ColourScheme.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/chartmanager/ForChartLegendWindows.h"
#include "mainwindow/links/chartmanager/ForHighlightStatus.h"
#include "mainwindow/loop/ChartStatus.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarItems.h"
#include "mainwindow/form/ToolBarPictures.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/Panel.h"
#include "viewinggroups/DisplaySettings.h"

namespace korvan::mainwindow {

namespace {

// Name of the dynamic property that holds the picture number on the category buttons;
// SetCategoryButton writes it and CategoryButton reads it back.
constexpr char kImageIndex[] = "imageIndex";

}  // namespace

chartview::MapView* WindowForDisplaySettings::MainChartView() { return form_.MainView.get(); }

chartview::MapView* WindowForDisplaySettings::OverviewChartView() { return form_.OverviewView.get(); }

chartmanager::DisplayInputs WindowForDisplaySettings::CurrentDisplayInputs() const
{
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    chartmanager::DisplayInputs in;
    in.safetyContourM = b.safety;
    in.safetyDepthM = b.safety_depth;
    in.connHeight = b.conn_height;
    // In standby the harbour contour stands in for the safety contour on the chart and in the
    // own-ship check, as the harbour mode panel says.
    in.standbyContour = form_.Standby.on;
    // Filled in whether or not standby is on; standbyContour tells the reader which contour
    // counts.
    in.standbyContourM = float(TForm1::HarbourSafetyContour());
    in.agndHighlight = chartmanager::AgndHighlightFlags;
    in.routeHighlight = chartmanager::RouteHighlightFlags;
    in.bothRoutesHighlight = core::IniGlobals.route_highlight_always;
    in.paperChartSymbols = PaperChartSymbols();
    // Taken from the active display setting, not from the state of a button.
    in.baseButtonChecked = viewinggroups::ActiveDisplaySetting == viewinggroups::kSettingBase;
    // Read once, so that both window facts below describe the same moment.
    const RouteHighlightFacts facts = RouteHighlightFactsOf(form_);
    in.routeDeviationPanelShown = facts.routeDeviationPanelShown;
    in.alertWindowListsResults = facts.alertWindowListsResults;
    in.scaleStep = form_.Scales.ScaleStep;
    // The chart status of the last 100 ms pass: the paper-chart caution it raised stays raised.
    in.chartDataIndication = static_cast<int32_t>(form_.ChartStatus);
    return in;
}

void WindowForDisplaySettings::ForceSafeHazardDisplay() { form_.ForceSafeHazardDisplay(); }

void WindowForDisplaySettings::ResetChartWaitCounter() { core::ChartRedrawWatch = 0; }

chartmanager::CategoryButtonState WindowForDisplaySettings::CategoryButton() const
{
    const QVariant image = form_.StdBtn->property(kImageIndex);
    // A button that was never given a picture has no such property and reports -1, which keeps it
    // apart from picture 0.
    return {image.isValid() ? image.toInt() : -1, form_.StdBtn->toolTip().toStdString(), form_.StdBtn->isChecked()};
}

void WindowForDisplaySettings::SetCategoryButton(const chartmanager::CategoryButtonState& state)
{
    // The state's image number is not an icon index: CategoryPicture looks up the matching picture
    // among the main tool items, and a negative result leaves the present icons alone while hint
    // and state still change.
    const int picture = form::CategoryPicture(form::MainToolItems(), state.image);
    // Both buttons get the same state because CategoryButton reads back StdBtn alone and takes it
    // to speak for the two.
    for (QToolButton* button : {form_.StdBtn, form_.StdBtn2}) {
        button->setProperty(kImageIndex, state.image);
        if (picture >= 0) button->setIcon(form_.ImageList1.Icon(picture));
        button->setToolTip(QString::fromStdString(state.hint));
        button->setCheckable(true);  // the category button stays down for the Standard display
        button->setChecked(state.down);
    }
    // Comes after the loop so that it copies the new icon; this button may be absent, and its hint
    // and checked state are not touched.
    if (form_.StdBtnX != nullptr) form_.StdBtnX->setIcon(form_.StdBtn->icon());
}

std::string WindowForDisplaySettings::CategoryHintText() const { return form_.CategoryHint; }

void WindowForDisplaySettings::UpdateChartSettingsControls() { form_.UpdateChartSettingsControls(); }

// Raising and rectifying use the same key and type, so that the second call refers to the alert
// the first one raised. Without an alert manager the request is dropped and not remembered.
void WindowForDisplaySettings::SetPaperChartAlert(bool raised)
{
    alerts::AlarmManager* manager = alerts::TheAlarmManager;
    if (manager == nullptr) return;
    constexpr tagALARM_TYPES kType = tagALARM_TYPES::AT_REFER_TO_PAPER_CHARTS;
    if (raised) manager->RaiseAlert(SingleKey(kType), kType, {});
    else manager->RectifyAlert(SingleKey(kType), kType);
}

bool WindowForDisplaySettings::PaperChartSymbols() const { return core::SettingsBlock.pres_mode == core::kPresInt1; }

bool WindowForDisplaySettings::RoutesTimeSpan(double& first, double& last) const
{
    // Without a route editor the answer is false and both output values stay as the caller left
    // them, so they may be used only after a true result.
    return form_.WpDlg != nullptr && form_.WpDlg->Table().GetRoutesTimeSpan(first, last);
}

// A selected stored route is checked again against the new period of the date-dependent objects.
void WindowForDisplaySettings::RequestMonitoredRouteCheck()
{
    const core::R_typ& route = *core::ActiveRoute;
    // A routeId of 0 or a state other than kRouteSelected starts no check.
    if (route.routeId != 0 && route.state == chartmanager::clicks::kRouteSelected) form_.StartRouteCheck();
}

bool WindowForDisplaySettings::ViewGroupsDialogInClick() const { return windows_.ViewGroupsInClick(); }

void WindowForDisplaySettings::RefreshViewGroupsDialog() { windows_.RefreshViewGroups(true); }

// Applies nothing itself; the form is asked to do so, as it is by the countdown below.
void WindowForDisplaySettings::SetViewGroupsChanged() { form_.RequestApplyDisplaySettings(); }

void WindowForDisplaySettings::SetDisplayApplyCountdown(int32_t seconds) { form_.StartSettingsApplyCountdown(seconds); }

QRect WindowForDisplaySettings::MainWindowRect() const { return form_.frameGeometry(); }

// mapToGlobal turns the panel's own origin into screen coordinates, the same system that
// frameGeometry uses for the top-level main window.
int WindowForDisplaySettings::MainPanelLeft() const { return form_.MainPanel->mapToGlobal(QPoint(0, 0)).x(); }

void WindowForDisplaySettings::ReleaseChartMoreButton() { windows_.btnChartMore->setChecked(false); }

}  // namespace korvan::mainwindow
