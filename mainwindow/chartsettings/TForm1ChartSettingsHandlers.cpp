// The handlers of the chart settings panel that go beyond writing one configuration entry (the
// date ranges kept in order, the date-dependent range widened from the chart's indication, the
// contour edits), and the three alert class switches of the safety page.

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <exception>

#include "alerts/AlarmManager.h"
#include "chartmanager/ChartSettingsPanel.h"
#include "chartmanager/DatePeriods.h"
#include "chartmanager/Mapconfig.h"
#include "core/settings/IniGlobals.h"
#include "core/startup/StartupState.h"
#include "mainwindow/chartsettings/ChartSettingsPage.h"
#include "mainwindow/links/chartmanager/ForDisplaySettings.h"
#include "mainwindow/sidepanel/SetupPanels.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/form/NumericEdit.h"
#include "platform/vcl/PlaceControl.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/Trace.h"
#include "sentences/monitor/MonitorThreads.h"

namespace korvan::mainwindow {

namespace {

using chartmanager::kKeyDateDepIndex;
using chartmanager::kKeyDateDepStart;
using chartmanager::kKeyDateDepStop;
using chartmanager::kKeyUpdRevStart;
using chartmanager::kKeyUpdRevStop;

// The last two items of the date-dependent selector.
constexpr int32_t kRouteDateRangeItem = chartmanager::kDateDepRouteRange;
constexpr int32_t kCustomDateRangeItem = chartmanager::kDateDepCustomRange;

constexpr int kContourMaxMetres = chartmanager::kContourMaxMetres;
// An operator's change reaches the chart views once the operator has paused this long.
constexpr int kSettingsApplySeconds = 2;
constexpr int kSwitchTop = 284, kSwitchStep = 26, kSwitchWidth = 234, kSwitchHeight = 22;

}  // namespace

void CreateAlertClassSwitches(TForm1& form)
{
    const core::MainIniGlobals& g = core::IniGlobals;
    const struct {
        QCheckBox*& box;
        const char* name;
        const char* caption;
        bool checked;
        void (TForm1::*handler)(QObject*);
    } switches[] = {
        {form.ckSpesAreWarn, "ckSpesAreWarn", "Special areas as warnings", g.warning_special, &TForm1::ckSpesAreWarnClick},
        {form.ckNavHazWarn, "ckNavHazWarn", "Nav. hazards as warnings", g.warning_navhazards, &TForm1::ckNavHazWarnClick},
        {form.ckShortWarnInterval, "ckShortWarnInterval", "Repeat warnings every 60 s", g.warning_repeat_60s,
         &TForm1::ckShortWarnIntervalClick},
    };
    int top = kSwitchTop;
    for (const auto& s : switches) {
        s.box = vcl::Place(new QCheckBox(QString::fromLatin1(s.caption), form.TabSafety), s.name, 8, top, kSwitchWidth,
                           kSwitchHeight);
        s.box->setChecked(s.checked);
        QObject::connect(s.box, &QCheckBox::clicked, &form, [&form, box = s.box, handler = s.handler] { (form.*handler)(box); });
        top += kSwitchStep;
    }

    // The contour edits of the panel: typed metres go into their up-down, whose change is the
    // contour (once the system is up).
    for (int32_t key : {chartmanager::kKeyShallowContour, chartmanager::kKeyDeepContour}) {
        vcl::UpDown* upDown = form.pnCSMain->UpDownOf(key);
        QLineEdit* edit = upDown != nullptr ? upDown->Associate() : nullptr;
        if (edit == nullptr) continue;
        new form::EventHook(edit, QEvent::KeyRelease,
                            [&form, edit, upDown](QEvent*) { form.NumericEditKeyUp(edit, upDown, form::kContourUnit); });
    }
    form.pnCSMain->OnContourChanging = [&form](int32_t key, int value) {
        if (!core::StartupComplete) return;
        const vcl::UpDown* upDown = form.pnCSMain->UpDownOf(key);
        chartmanager::ActiveMapConfig().SetDouble(key, std::clamp(value, 0, kContourMaxMetres));
        if (form.NumericEditSettled() && upDown != nullptr && upDown->Associate() != nullptr)
            upDown->Associate()->setText(QString::asprintf(" %g", double(std::clamp(value, 0, kContourMaxMetres))));
        form.ChartSettingsDirty = true;
        form.StartSettingsApplyCountdown(kSettingsApplySeconds);
    };
}

namespace {

// A class switch acts only once the alert manager exists; before, the box shows the setting.
void SwitchAlertClass(QCheckBox* box, bool& setting, void (alerts::AlarmManager::*apply)(bool))
{
    alerts::AlarmManager* manager = alerts::TheAlarmManager;
    if (manager == nullptr) {
        box->setChecked(setting);
        return;
    }
    setting = box->isChecked();
    (manager->*apply)(setting);
}

}  // namespace

void TForm1::ckSpesAreWarnClick(QObject*)
{
    SwitchAlertClass(ckSpesAreWarn, core::IniGlobals.warning_special, &alerts::AlarmManager::SetSpecialAreaWarning);
}

void TForm1::ckNavHazWarnClick(QObject*)
{
    SwitchAlertClass(ckNavHazWarn, core::IniGlobals.warning_navhazards, &alerts::AlarmManager::SetNavHazardWarning);
}

void TForm1::ckShortWarnIntervalClick(QObject*)
{
    core::IniGlobals.warning_repeat_60s = ckShortWarnInterval->isChecked();
    if (alerts::AlarmManager* manager = alerts::TheAlarmManager) {
        alerts::AlertSettings settings = manager->Settings();
        settings.warning_repeat_60s = core::IniGlobals.warning_repeat_60s;
        manager->SetSettings(settings);
    }
    // The display monitor's warning beeps take the new repeat from their next sound on.
    if (sentences::MonitorComOutThread* monitor = sentences::MonitorThread()) {
        sentences::MonitorThreadConfig config = monitor->Config();
        config.warningRepeat60s = core::IniGlobals.warning_repeat_60s;
        monitor->SetConfig(config);
    }
}

void TForm1::ChartSettingsChanged(int32_t key)
{
    chartmanager::TMapConfig& config = chartmanager::ActiveMapConfig();
    // A start after its stop takes the stop along, a stop before its start the start. The
    // date-dependent stop picker follows at once; the other pickers at the controls refresh.
    const auto order = [&config](int32_t startKey, int32_t stopKey, int32_t changed) {
        const double start = config.GetDouble(startKey), stop = config.GetDouble(stopKey);
        if (start <= stop) return false;
        if (changed == startKey) config.SetDouble(stopKey, start);
        else config.SetDouble(startKey, stop);
        return changed == startKey;
    };
    if ((key == kKeyDateDepStart || key == kKeyDateDepStop) && order(kKeyDateDepStart, kKeyDateDepStop, key))
        pnCSMain->SetPickerDate(kKeyDateDepStop, config.GetDouble(kKeyDateDepStop));
    if (key == kKeyUpdRevStart || key == kKeyUpdRevStop) order(kKeyUpdRevStart, kKeyUpdRevStop, key);
    // The contour edits serve the four depth shades only.
    if (key == chartmanager::kKeyFourShades) pnCSMain->SetDepthControlsEnabled(pnCSMain->IsChecked(key));
    // The route shown takes its date range again: its check follows the new period.
    if ((key == kKeyDateDepIndex || key == kKeyDateDepStart || key == kKeyDateDepStop) && displayWindow_ != nullptr)
        displayWindow_->RequestMonitoredRouteCheck();
    UpdateChartSettingsControls();
    ChartSettingsDirty = true;
    StartSettingsApplyCountdown(kSettingsApplySeconds);
}

bool TForm1::ExtendDateDependentRange()
{
    try {
        chartmanager::TMapConfig& config = chartmanager::ActiveMapConfig();
        const int32_t item = config.GetInt(kKeyDateDepIndex);
        if (item != kRouteDateRangeItem && item != kCustomDateRangeItem) return false;
        const double today = chartmanager::TodayDate();
        double start = config.GetDouble(kKeyDateDepStart), stop = config.GetDouble(kKeyDateDepStop);
        if (item == kRouteDateRangeItem) {
            config.SetInt(kKeyDateDepIndex, kCustomDateRangeItem);
            double first = 0, last = 0;
            if (displayWindow_ != nullptr && displayWindow_->RoutesTimeSpan(first, last)) {
                start = std::floor(first);
                stop = std::floor(last);
            }
        }
        if (today < start) start = today;
        else if (today > stop) stop = today;
        config.SetDouble(kKeyDateDepStart, start);
        config.SetDouble(kKeyDateDepStop, stop);
        ChartSettingsChanged(kKeyDateDepIndex);
        return true;
    } catch (const std::exception& e) {
        win::LogError("TForm1::ExtendDateDependentRange", e.what());
        return false;
    }
}

}  // namespace korvan::mainwindow
