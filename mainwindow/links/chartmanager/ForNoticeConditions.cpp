/*
 * Collects the conditions behind the on-screen indications from the legend, the active display
 * configuration and the settings, and keeps the monitor brightness record up to date. The first
 * function only fills a structure for its caller, while the second changes the shared NoticeStates
 * and may request a redraw.
 */
#include "mainwindow/links/chartmanager/ForNoticeConditions.h"

#include <QComboBox>

#include "chartmanager/DatePeriods.h"
#include "chartmanager/Mapconfig.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "sentences/monitor/MonitorCommands.h"

namespace korvan::mainwindow {

chartmanager::ChartConditionInputs ChartConditionsOf(const chartmanager::LegendStatus& legend)
{
    const chartmanager::TMapConfig& config = chartmanager::ActiveMapConfig();
    chartmanager::ChartConditionInputs in;
    in.encShown = legend.encShown;
    in.nonEncShown = legend.nonEncShown;
    in.int1Presentation = core::SettingsBlock.pres_mode == core::kPresInt1;
    in.dateDepItem = config.GetInt(chartmanager::kKeyDateDepIndex);
    in.dateDepStart = config.GetDouble(chartmanager::kKeyDateDepStart);
    in.dateDepStop = config.GetDouble(chartmanager::kKeyDateDepStop);
    in.today = chartmanager::TodayDate();
    in.updateReviewItem = config.GetInt(chartmanager::kKeyUpdRevIndex);
    in.relativeVectors = core::IniGlobals.targets_show_relcrs;
    in.ecsMode = core::IniGlobals.ecs_mode;
    return in;
}

void CheckMonitorBrightness(const TForm1& form)
{
    // -1 stands for a missing box or one with no selection. An index outside 0 to kSchemeNightItem
    // leaves the calibrated value empty, so no brightness is looked up for it.
    const int mode = form.Daylight != nullptr ? form.Daylight->currentIndex() : -1;
    std::optional<int32_t> calibrated;
    if (mode >= 0 && mode <= TForm1::kSchemeNightItem) calibrated = TForm1::CalibratedBrilliance(mode);
    chartmanager::SrnNoticeStates& record = chartmanager::NoticeStates;
    // A copy, not a reference: the next call changes the record in place, and the comparison after
    // it needs the old values. An unchanged record thus costs no full redraw on these repeated
    // checks.
    const chartmanager::SrnNoticeStates before = record;
    chartmanager::KeepMonitorConditions(sentences::Monitor.backlightValue, calibrated, record);
    if (!(record == before)) {
        loop::RequestFullRedraw();
        loop::MainLoop.counters.redrawReason = loop::RedrawReason::ChartStatusChanged;
    }
}

}  // namespace korvan::mainwindow
