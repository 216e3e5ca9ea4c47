// The Log page's odometer: the log distance, run up by the blink timer from the speed in use or
// taken from the speed log's VLW distance, kept over restarts, and zeroed on the operator's
// answer.

#include <QLabel>

#include <algorithm>

#include "core/settings/IniGlobals.h"
#include "mainwindow/TForm1.h"
#include "platform/iocomp/Odometer.h"
#include "platform/vcl/MessageBoxes.h"

namespace korvan::mainwindow {

namespace {
constexpr int kVlwDecimals = 2;     // the speed log's distance is shown to hundredths
constexpr int kRunDecimals = 1;
constexpr uint32_t kQuestion = vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_TASKMODAL | vcl::MB_TOPMOST;
}  // namespace

void TForm1::CreateOdometer()
{
    auto* caption = new QLabel(QStringLiteral("Distance total"), TabLog);
    caption->setObjectName("txOdometer");
    caption->setGeometry(8, 153, 108, 24);
    iOdometer1 = new iocomp::IOdometer(TabLog);
    iOdometer1->setObjectName("iOdometer1");
    iOdometer1->setGeometry(116, 152, 126, 26);
    connect(iOdometer1, &iocomp::IOdometer::Click, this, [this] { iOdometer1Click(iOdometer1); });
    ShowLogDistance();
}

double TForm1::LogDistanceNm() const { return core::IniGlobals.dist_from_vlw ? TripDistanceNm : Blink.DistanceRun; }

void TForm1::ShowLogDistance()
{
    iOdometer1->SetPrecision(core::IniGlobals.dist_from_vlw ? kVlwDecimals : kRunDecimals);
    iOdometer1->SetValue(LogDistanceNm());
}

void TForm1::TakeOdometerFromSettings()
{
    const core::MainIniGlobals& g = core::IniGlobals;
    Blink.DistanceRun = std::max(0.0, g.distance_odometer);
    TripDistanceNm = std::max(0.0, g.curr_dist_val - g.last_dist_reset_val);
    ShowLogDistance();
}

void TForm1::iOdometer1Click(QObject*)
{
    PointAtMessageBoxes();
    if (vcl::ShowMessageBox("Zero", "Distance total", kQuestion) != vcl::IDYES) return;
    // The distance run, the speed log's trip and the log reading it counts from.
    core::MainIniGlobals& g = core::IniGlobals;
    Blink.DistanceRun = 0.0;
    TripDistanceNm = 0.0;
    g.last_dist_reset_val = g.curr_dist_val;
    g.distance_odometer = 0.0;
    ShowLogDistance();
    SaveSettingsCountdown = kSettingsSaveDelaySeconds;
}

}  // namespace korvan::mainwindow
