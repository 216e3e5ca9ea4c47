// The safety page: the safety contour and safety depth of the chart display, and standby mode
// ("HARBOUR MODE"), in which the alarm limit is the harbour contour, the anti-grounding check is
// narrowed to its smallest time and width, and the chart shows every depth contour in four
// shades; what standby changed is put back when it ends, unless the operator changed it
// meanwhile.

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

#include "chartmanager/Mapconfig.h"
#include "chartview/MapView.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/StartupState.h"
#include "mainwindow/chartsettings/ChartSettingsPage.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/form/NumericEdit.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/frame/StatusPanelColours.h"
#include "mainwindow/sidepanel/HarbourModePanel.h"
#include "overlay/routes/RouteCheckStarter.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"

namespace korvan::mainwindow {

namespace {
constexpr form::NumericUnit kMetresUnit{"m", 1.0, true, false};
constexpr int kRouteRecheckSeconds = 3;
constexpr int kRouteMarkedSeconds = 1;
constexpr int kHarbourContourMax = 1000;  // metres
constexpr int kNotSaved = -1;
// The changed settings are applied (and saved soon after) on the next second.
constexpr int kSettingsApplySeconds = 1;

QString MetresText(int metres) { return QString::asprintf(" %d m", metres); }

// The lowest contour allowed: the draught in whole metres rounded up, or the lowest safety
// contour of the settings when that is deeper.
int MinimumContour(int& draughtMetres)
{
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    draughtMetres = int(std::ceil(b.draught / 10.0));
    return std::max<int>(b.safe_depth, draughtMetres);
}
}  // namespace

int32_t TForm1::HarbourSafetyContour()
{
    return std::clamp<int32_t>(core::IniGlobals.harbour_mode_safety_contour, 0, kHarbourContourMax);
}

void TForm1::CreateSafetyControls()
{
    udSafetyContour->OnChangingEx = [this](bool& allow, int value, vcl::UpDownDirection direction) {
        udSafetyContourChangingEx(udSafetyContour, allow, value, direction);
    };
    udSafetyDepth->OnChangingEx = [this](bool& allow, int value, vcl::UpDownDirection direction) {
        udSafetyDepthChangingEx(udSafetyDepth, allow, value, direction);
    };
    new form::EventHook(edSafetyContour, QEvent::KeyRelease, [this](QEvent*) { edSafetyContourKeyUp(edSafetyContour); });
    new form::EventHook(edSafetyDepth, QEvent::KeyRelease, [this](QEvent*) { edSafetyDepthKeyUp(edSafetyDepth); });
    // Every change of the box, by the operator or by the program, runs the handler.
    connect(ckNoAlarm, &QCheckBox::toggled, this, [this] { ckNoAlarmClick(ckNoAlarm); });

    auto* AlarmOffHdr = new QLabel("HARBOUR MODE", AlarmOffPanel);
    auto* AlarmOffTxt = new QLabel(AlarmOffPanel);
    auto* AlarmOffTxt2 = new QLabel("Minimum check time /  width", AlarmOffPanel);
    auto* AlarmOffTxt3 = new QLabel("Route check uses safety depth", AlarmOffPanel);
    AlarmOffHdr->setObjectName("AlarmOffHdr");
    AlarmOffTxt->setObjectName("AlarmOffTxt");
    AlarmOffTxt2->setObjectName("AlarmOffTxt2");
    AlarmOffTxt3->setObjectName("AlarmOffTxt3");
    QFont bold = AlarmOffHdr->font();
    bold.setBold(true);
    AlarmOffHdr->setFont(bold);
    QLabel* lines[] = {AlarmOffHdr, AlarmOffTxt, AlarmOffTxt2, AlarmOffTxt3};
    // Each line as high as its font needs (the bold heading's), at least 15 pixels.
    const int kLineHeight = std::max(15, QFontMetrics(bold).height());
    constexpr int kPanelWidth = 230;  // the longest line in full
    AlarmOffPanel->resize(kPanelWidth, kLineHeight * int(std::size(lines)) + 6);
    for (int i = 0; i < int(std::size(lines)); ++i) {
        QLabel* line = lines[i];
        line->setAlignment(Qt::AlignCenter);
        line->setGeometry(2, 2 + i * kLineHeight, AlarmOffPanel->width() - 4, kLineHeight);
    }
    ShowHarbourContourLine(*AlarmOffPanel, HarbourSafetyContour());
    TakeStatusPanelColours(*AlarmOffPanel);
}

void TForm1::edSafetyContourKeyUp(QObject*) { NumericEditKeyUp(edSafetyContour, udSafetyContour, kMetresUnit); }
void TForm1::edSafetyDepthKeyUp(QObject*) { NumericEditKeyUp(edSafetyDepth, udSafetyDepth, kMetresUnit); }

void TForm1::udSafetyContourChangingEx(QObject*, bool&, int value, vcl::UpDownDirection)
{
    if (!core::StartupComplete) return;
    core::SettingsBlock_typ& b = core::SettingsBlock;
    const int harbour = HarbourSafetyContour();
    if (!(Standby.on && value == harbour)) {
        int draughtMetres = 0;
        const int minimum = MinimumContour(draughtMetres);
        const int contour = value <= draughtMetres || value < b.safe_depth ? minimum : std::min(value, udSafetyContour->Max());
        Standby.on = false;
        b.safety = int16_t(contour);
        b.safety_depth = int16_t(contour);
        udSafetyDepth->SetPosition(contour);
    }
    if (NumericEditSettled()) {
        edSafetyContour->setText(MetresText(Standby.on ? harbour : b.safety));
        if (!Standby.on) edSafetyDepth->setText(MetresText(b.safety));
    }
    if (!Standby.on) RouteRecheckCountdown = kRouteRecheckSeconds;
    StartSettingsApplyCountdown(kSettingsApplySeconds);
    if (value != harbour) ckNoAlarm->setChecked(false);
}

void TForm1::udSafetyDepthChangingEx(QObject*, bool&, int value, vcl::UpDownDirection)
{
    if (!core::StartupComplete) return;
    core::SettingsBlock_typ& b = core::SettingsBlock;
    b.safety_depth = int16_t(std::clamp(value, udSafetyDepth->Min(), udSafetyDepth->Max()));
    if (NumericEditSettled()) edSafetyDepth->setText(MetresText(b.safety_depth));
    // In standby the routes are checked against the safety depth: both are marked at once, and
    // checked on the next second (a held up-down starts one check a second, not one a step).
    if (Standby.on) RouteRecheckCountdown = kRouteMarkedSeconds;
    StartSettingsApplyCountdown(kSettingsApplySeconds);
}

void TForm1::ckNoAlarmClick(QObject*)
{
    const core::MainIniGlobals& g = core::IniGlobals;
    const double speed = mainLoop_->ownShip.State().speedKnots;
    if (g.harbour_mode_max_speed > 0 && speed > g.harbour_mode_max_speed && ckNoAlarm->isChecked()) {
        const QSignalBlocker quiet(ckNoAlarm);  // refused: this run leaves standby
        ckNoAlarm->setChecked(false);
    }
    const bool on = ckNoAlarm->isChecked();
    if (on == Standby.on && on == Standby.panelShown) return;  // nothing changes
    Standby.on = on;
    Standby.panelShown = on;
    chartmanager::TMapConfig& config = chartmanager::ActiveMapConfig();
    const auto contourBoxes = [this] {
        return std::array<QCheckBox*, 2>{pnCSMain ? pnCSMain->CheckBox(chartmanager::kKeyDepthContours) : nullptr,
                                         pnCSMain ? pnCSMain->CheckBox(chartmanager::kKeyFourShades) : nullptr};
    };
    if (on) {
        edSafetyContour->setText(MetresText(HarbourSafetyContour()));
        TakeStatusPanelColours(*AlarmOffPanel);
        AlarmOffPanel->show();
        AlarmOffPanel->raise();
        LayoutPanels();
        if (g.harbour_mode_max_time > 0) loop::MainLoop.shared.StandbySince = std::chrono::system_clock::now();
        // The smallest check time and width.
        Standby.checkTimeIndex = cbFwd->currentIndex();
        cbFwd->setCurrentIndex(0);
        cbFwdChange(cbFwd);
        Standby.widthIndex = cbSector->currentIndex();
        cbSector->setCurrentIndex(0);
        cbSectorChange(cbSector);
        // Every depth contour, in four shades, split at the safety contour.
        const std::array<QCheckBox*, 2> boxes = contourBoxes();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            Standby.boxes[i] = boxes[i] ? int(boxes[i]->isChecked()) : kNotSaved;
            if (boxes[i] && !boxes[i]->isChecked()) boxes[i]->click();
        }
        Standby.shallowContour = config.GetDouble(chartmanager::kKeyShallowContour);
        Standby.deepContour = config.GetDouble(chartmanager::kKeyDeepContour);
        config.SetDouble(chartmanager::kKeyShallowContour, core::SettingsBlock.safety);
        config.SetDouble(chartmanager::kKeyDeepContour, core::SettingsBlock.safety);
        if (MainView) MainView->SetNoAlarmMode(true);
    } else {
        edSafetyContour->setText(MetresText(core::SettingsBlock.safety));
        loop::MainLoop.shared.StandbySince = {};
        // Put back only what the operator did not change meanwhile.
        if (cbFwd->currentIndex() == 0 && Standby.checkTimeIndex != kNotSaved) {
            cbFwd->setCurrentIndex(Standby.checkTimeIndex);
            cbFwdChange(cbFwd);
        }
        if (cbSector->currentIndex() == 0 && Standby.widthIndex != kNotSaved) {
            cbSector->setCurrentIndex(Standby.widthIndex);
            cbSectorChange(cbSector);
        }
        const std::array<QCheckBox*, 2> boxes = contourBoxes();
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i] && Standby.boxes[i] != kNotSaved && boxes[i]->isChecked() != (Standby.boxes[i] != 0))
                boxes[i]->click();
        if (Standby.shallowContour != kNotSaved) config.SetDouble(chartmanager::kKeyShallowContour, Standby.shallowContour);
        if (Standby.deepContour != kNotSaved) config.SetDouble(chartmanager::kKeyDeepContour, Standby.deepContour);
        Standby = {};
        AlarmOffPanel->hide();
        LayoutPanels();
        if (MainView) MainView->SetNoAlarmMode(false);
    }
    StartSettingsApplyCountdown(kSettingsApplySeconds);
}

void TForm1::CountDownRouteRecheck()
{
    if (RouteRecheckCountdown <= 0 || --RouteRecheckCountdown > 0) return;
    RouteChecks().CheckBothRoutes();
    loop::RequestOverlayRepaint();
}

}  // namespace korvan::mainwindow
