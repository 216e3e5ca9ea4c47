/*
 * Collects the settings, button states and window positions that the chart-image layer draws by,
 * and passes its requests for the grid, the indications and the replay status on to the form and
 * the notice manager. LayerChoices reads everything afresh at each call, so a change in the main
 * window shows at the next paint. Horizontal and vertical places are given in pixels of the chart
 * box, which is why other windows' corners are mapped through screen coordinates. Widgets are
 * tested before use, and a missing one leaves a neutral value.
 */
#include "mainwindow/links/overlay/ForChartLayer.h"

#include <QApplication>
#include <QComboBox>
#include <QToolButton>

#include <algorithm>
#include <ctime>

#include "alerts/windows/TAlarmList.h"
#include "chartmanager/Mapconfig.h"
#include "chartview/MapView.h"
#include "chartmanager/Noticemanager.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/objects/ForQueryWindow.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "platform/vcl/Panel.h"
#include "overlay/OverlayPainter.h"
#include "weather/WeatherManager2.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::mainwindow {

namespace {

// Said as the weather download says why it cannot start at these scales.
constexpr const char* kWeatherScaleNotice = "Zoom out to a minimum of 1:500 000 to show weather data";

// Red goes into the lowest byte and blue into the third: (255, 128, 0) gives 0x0080FF.
overlay::Colour ColourOf(const QColor& c) { return overlay::Colour(c.red() | (c.green() << 8) | (c.blue() << 16)); }

}  // namespace

const overlay::OverlayFrame& MainWindowForChartLayer::Frame() const
{
    // Until the painter exists the empty frame is returned. It is a member, so the reference stays
    // valid after the call.
    return form_.OverlayPainter_ ? form_.OverlayPainter_->Frame() : noFrame_;
}

overlay::ChartLayerChoices MainWindowForChartLayer::LayerChoices() const
{
    overlay::ChartLayerChoices c;
    c.paperChartPresentation = core::SettingsBlock.pres_mode == core::kPresInt1;
    c.queryButtonDown = form_.QueryBtn && form_.QueryBtn->isChecked();
    const MarinerObjects* objects = form_.MarinerObjectStore();
    c.ownTrackQueried = objects != nullptr && objects->window.queryWindow != nullptr &&
                        objects->window.queryWindow->dialog->ShowsOwnTrackPoint();
    // Sensor 0 is a valid one; only a negative number means that no sensor delivers the position.
    c.positionDelivered = form_.PositionSensorInUse() >= 0;
    c.radar1TargetsShown = form_.Arpa1Btn && form_.Arpa1Btn->isChecked();
    c.radar2TargetsShown = form_.Arpa2Btn && form_.Arpa2Btn->isChecked();
    c.trackPeriodDays = core::IniGlobals.track_select_last_num_days;
    c.trackSpanFixed = core::SettingsBlock.trk_sel_fixed != 0;
    c.trackSpanFrom = core::SettingsBlock.trk_sel_from;
    c.trackSpanTo = core::SettingsBlock.trk_sel_to;
    c.trackSpanAfter = core::SettingsBlock.trk_sel_after;
    c.trackInterval1 = core::SettingsBlock.trk_show_timestep;
    c.trackInterval2 = core::SettingsBlock.trk_show_timestep2;
    c.secondTrackTwelveHours = core::SettingsBlock.trk_show_long2 != 0;  // the Secondary group's "12 hr"
    // With no chart box the rectangle is empty and its right() is -1, so the edges worked out
    // below come to 0.
    c.chartArea = form_.MapBox ? form_.MapBox->rect() : QRect();
    // The main panel's left edge in chart-box pixels; the chart box's right edge while hidden.
    const bool panelShown = form_.MainPanel && !form_.MainPanel->isHidden();
    // QRect::right() is the last pixel inside, hence the + 1: a chart box 1000 pixels wide has
    // right() 999 and its edge at 1000.
    c.mainPanelLeft = panelShown && form_.MapBox ? form_.MapBox->mapFromGlobal(form_.MainPanel->mapToGlobal(QPoint(0, 0))).x()
                                                 : c.chartArea.right() + 1;
    // A panel beyond the right edge, or at or left of the chart's left edge, does not limit the
    // chart: in a box 1000 wide, both 1200 and -5 become 1000.
    if (c.mainPanelLeft > c.chartArea.right() + 1 || c.mainPanelLeft <= 0) c.mainPanelLeft = c.chartArea.right() + 1;
    c.chartPanelHeight = c.chartArea.height();
    const QPalette palette = QApplication::palette();
    c.panelFace = ColourOf(palette.color(QPalette::Button));
    c.windowText = ColourOf(palette.color(QPalette::WindowText));
    // The areas are handed over only while their display is switched on; otherwise the layer sees
    // the defaults.
    if (form_.ShowWeatherModelCoverage) c.weatherAreas.modelCoverage = form_.WeatherModelCoverage;
    if (form_.ShowWeatherRequestArea) c.weatherAreas.downloadArea = form_.WeatherRequestArea;
    // The weather layer is not drawn at large scales: the officer who shows it is told so.
    const weather::WeatherManager2* weather = weather::WeatherManagerInstance;
    // The notice waits while weather data is loading. GetScale() gives the scale's denominator, so
    // a small value means a large scale.
    if (weather != nullptr && weather->IsOverlayShown() && !weather->IsLoading() && form_.MainView != nullptr &&
        form_.MainView->GetScale() <= chartview::kWeatherScaleFloor) {
        c.weatherScaleNotice = kWeatherScaleNotice;
        // Above the windows that lie over the chart's foot, so that nothing hides it.
        c.weatherNoticeFoot = c.chartArea.bottom();
        QWidget* const over[] = {weather::WeatherDlg2(), ProgramWindow<alerts::TAlarmList>()};
        for (const QWidget* window : over) {
            if (window == nullptr || !window->isVisible() || !form_.MapBox) continue;
            // frameGeometry() takes in the title bar and border, so the notice also clears the
            // window's frame.
            const QRect at(form_.MapBox->mapFromGlobal(window->frameGeometry().topLeft()), window->frameGeometry().size());
            // Only a window that reaches down over the notice's place at the chart's foot.
            constexpr int kNoticeBand = 60;
            // With the chart's bottom at 799 the band starts at 739. A window from 500 to 760
            // lifts the foot to 500, one that ends at 700 is ignored, and of two that count the
            // higher top wins.
            if (at.intersects(c.chartArea) && at.bottom() >= c.chartArea.bottom() - kNoticeBand)
                c.weatherNoticeFoot = std::min(c.weatherNoticeFoot, at.top());
        }
    }
    c.deadReckoningMark = form_.SimulatorActive;
    if (c.deadReckoningMark) {
        // Left of the dead-reckoning panel (or of the main panel), and of the second tool bar.
        constexpr int kMarkInset = 47;
        const bool drPanel = form_.pnDR && !form_.pnDR->isHidden() && form_.MapBox;
        int left = drPanel ? form_.MapBox->mapFromGlobal(form_.pnDR->mapToGlobal(QPoint(0, 0))).x() : c.mainPanelLeft;
        // The mark never goes right of the main panel's edge, and a panel mapped to 0 or less is
        // taken as giving no usable place.
        if (left > c.mainPanelLeft || left <= 0) left = c.mainPanelLeft;
        if (form_.ToolBar2 && !form_.ToolBar2->isHidden()) left -= form_.ToolBar2->width();
        // With the dead-reckoning panel at 800 and a second tool bar 40 wide, the mark stands at
        // 800 - 40 - 47 = 713.
        c.deadReckoningMarkX = left - kMarkInset;
        c.deadReckoningMarkColour = overlay::Colour(core::CurrentColours().samples.red);
    }
    return c;
}

int32_t MainWindowForChartLayer::Now() const { return int32_t(std::time(nullptr)); }

bool MainWindowForChartLayer::LocalHourMinute(int32_t time, int& hour, int& minute) const
{
    return LocalHourMinuteOf(time, hour, minute);
}

void MainWindowForChartLayer::PaintIndications(QPainter& chartImage, bool shown)
{
    chartmanager::NoticeFrame frame;
    frame.withIndications = shown;
    frame.ReplayRunning = chartmanager::NoticeStates.ReplayMode;
    frame.int1Presentation = core::SettingsBlock.pres_mode == core::kPresInt1;
    const chartmanager::TMapConfig& config = chartmanager::ActiveMapConfig();
    frame.dateDepStart = config.GetDouble(chartmanager::kKeyDateDepStart);
    frame.dateDepStop = config.GetDouble(chartmanager::kKeyDateDepStop);
    // The red night presentation stands for the adjusted chart brightness: offered, and in use.
    frame.ChartBrightnessAdjust = core::IniGlobals.RedNightOption;
    frame.ChartBrightnessStep = core::IniGlobals.RedNightActive ? 1 : 0;
    frame.daylightMode = form_.Daylight ? form_.Daylight->currentIndex() : 0;
    // The targets layer answers for the chart area, so the notice appears only when a filter
    // really hides a target in view.
    frame.AisFiltered = targets_.HiddenTargetInView();
    frame.pixelsPerMm = Frame().pixelsPerMm;
    const QPalette palette = QApplication::palette();
    frame.textColour = palette.color(QPalette::ButtonText);
    frame.backColour = palette.color(QPalette::Button);
    // The notices are raised even when the indications are not shown, so their states keep up with
    // the frame; only the painting depends on shown. Raising comes first, so that the paint sees
    // this frame's notices.
    chartmanager::RaiseNotices(chartmanager::GlobalNoticeManager, chartmanager::NoticeStates, frame);
    if (shown && form_.MapBox) chartmanager::PaintNotices(chartmanager::GlobalNoticeManager, frame, &chartImage, form_.MapBox->rect());
}

bool LocalHourMinuteOf(int64_t time, int& hour, int& minute)
{
    const std::time_t t = std::time_t(time);
    std::tm local{};
    // localtime_r fills the caller's own buffer and gives null for a time it cannot convert; hour
    // and minute then keep their old values.
    if (!localtime_r(&t, &local)) return false;
    hour = local.tm_hour;
    minute = local.tm_min;
    return true;
}

void MainWindowForChartLayer::DrawLatLonGrid(QPainter& chartImage) { form_.DrawLatLonGrid(chartImage); }

void MainWindowForChartLayer::ShowReplayChartStatus() { form_.ChartStatus = loop::ChartStatusCode::Replay; }

}  // namespace korvan::mainwindow
