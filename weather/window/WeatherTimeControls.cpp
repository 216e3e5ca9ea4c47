// The weather window's forecast time panel: the period of the loaded forecast, the step
// buttons, the date and time pickers, "Now" and the track bar of one position per hour; every
// move clamped to the period, the route ship marks following.

#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTimeEdit>
#include <QToolButton>

#include <cmath>

#include "core/helpers/ShipTime.h"
#include "outside/chartengine/weathergraph/WeatherGraph.h"
#include "platform/win/Com.h"
#include "weather/ForecastPeriod.h"
#include "weather/WeatherManager2.h"
#include "weather/window/TWeatherDlg2.h"
#include "weather/window/WeatherWindowNeeds.h"

namespace korvan::weather {

namespace {

// Shows the forecast's period and moves the current time within it. Buttons, pickers, "Now" and
// track bar all lead to SetForecastTime, which clamps the time, gives it to the manager and writes
// it back to the controls. UpdatingTimeBar is up during that writing, so the controls' own change
// handlers do not start another move. Times are OLE dates: days as a double, with the time of day
// in the fraction.
constexpr int kBothRoutes = 3;
// A time of day is converted as a fraction of day 1: 06:00 is 1.25, and the day is taken off again
// afterwards.
constexpr double kPickerTimeDay = 1.0;  // the time picker's date

// A value that cannot be decoded gives an invalid QDateTime; in the other direction FromQDateTime
// falls back to 0.
QDateTime ToQDateTime(double dateTime)
{
    const std::optional<win::DateTimeParts> p = win::DecodeOleDate(dateTime);
    if (!p) return {};
    return QDateTime(QDate(p->year, p->month, p->day), QTime(p->hour, p->minute, p->second, p->millisecond));
}

double FromQDateTime(const QDateTime& t)
{
    const QDate d = t.date();
    const QTime c = t.time();
    return win::EncodeOleDate({d.year(), d.month(), d.day(), c.hour(), c.minute(), c.second(), c.msec()}).value_or(0.0);
}

QString PeriodText(double dateTime)
{
    const QDateTime t = ToQDateTime(dateTime);
    const QLocale locale;
    return QString("%1 %2").arg(locale.toString(t.date(), QLocale::ShortFormat), locale.toString(t.time(), QLocale::LongFormat));
}

struct Period {
    double start, end, current;
};

// One failed reading gives none at all, so callers never work with a partly filled period.
std::optional<Period> ReadPeriod(WeatherManager2& manager)
{
    Period p{};
    if (manager.GetStartTime(&p.start) < 0 || manager.GetEndTime(&p.end) < 0 || manager.GetCurrentTime(&p.current) < 0)
        return std::nullopt;
    return p;
}

// Asked anew by each handler, since a forecast may not be loaded when a control is used.
WeatherManager2* LoadedManager()
{
    WeatherManager2* manager = WeatherManagerInstance;
    return manager && manager->IsInitialized() && manager->IsDataLoaded() ? manager : nullptr;
}

}  // namespace

void TWeatherDlg2::InitTimeControls()
{
    QWidget* const steps[] = {WbtnTimeStepPrevDay, WbtnTimeStepPrev, WbtnTimeStepNext, WbtnTimeStepNextDay};
    WeatherManager2* manager = LoadedManager();
    if (!manager) {
        for (QWidget* w : steps) w->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{WdtpDate, WdtpTime, WbtnTimeNow, WtbTime, WlblStartTime, WlblEndTime})
            w->setEnabled(false);
        return;
    }
    const std::optional<Period> period = ReadPeriod(*manager);
    if (!period) return;
    const auto [s, e, t] = *period;
    if (MainWindowForWeatherWindow* main = MainWindow(); main && main->RouteToolOpen()) main->RoutePositionAtTime(kBothRoutes, t);
    WlblStartTime->setText(PeriodText(s));
    WlblEndTime->setText(PeriodText(e));

    // Setting the controls can signal a change, which would otherwise come back as a move by the
    // user.
    UpdatingTimeBar = true;
    WdtpDate->setDate(ToQDateTime(std::floor(t)).date());
    WdtpTime->setTime(ToQDateTime(kPickerTimeDay + t - std::floor(t)).time());
    // The maximum goes first because a slider cuts its value to the range in force. Six hours into
    // a 48 hour period gives maximum 48 and value 6.
    WtbTime->setMaximum(WholeHours(s, e));
    WtbTime->setValue(WholeHours(s, t));
    UpdatingTimeBar = false;

    // A forecast of a single time leaves nowhere to move, so pickers, bar and buttons are
    // disabled.
    const bool period_ = s != e;
    for (QWidget* w : std::initializer_list<QWidget*>{WdtpDate, WdtpTime, WtbTime}) w->setEnabled(period_);
    WlblStartTime->setEnabled(true);
    WlblEndTime->setEnabled(true);
    const double now = core::PcClockNow();
    WbtnTimeNow->setEnabled(period_ && !(now < s || now > e));
    WbtnTimeStepPrevDay->setEnabled(period_ && t != s);
    WbtnTimeStepPrev->setEnabled(period_ && t != s);
    WbtnTimeStepNext->setEnabled(period_ && t != e);
    WbtnTimeStepNextDay->setEnabled(period_ && t != e);
}

// The manager gets the time before any display does, so the graph, route ships and controls follow
// a time it has accepted.
void TWeatherDlg2::SetForecastTime(bool fromTrackBar, double time)
{
    WeatherManager2* manager = LoadedManager();
    if (!manager) return;
    const std::optional<Period> period = ReadPeriod(*manager);
    if (!period) return;
    const ClampedTime clamped = ClampToPeriod(time, period->start, period->end);
    WbtnTimeStepPrevDay->setEnabled(clamped.backOpen);
    WbtnTimeStepPrev->setEnabled(clamped.backOpen);
    WbtnTimeStepNext->setEnabled(clamped.forwardOpen);
    WbtnTimeStepNextDay->setEnabled(clamped.forwardOpen);
    const double t = clamped.time;
    // If the time is refused, the pickers and the track bar keep showing the former one.
    if (manager->SetCurrentTime(&t, true) < 0) return;
    SyncGraphTime();  // the graph's time line follows
    if (MainWindowForWeatherWindow* main = MainWindow(); main && main->RouteToolOpen()) main->RoutePositionAtTime(kBothRoutes, t);
    if (sbtTimeline->isChecked() && CMWGraph) CMWGraph->update();

    UpdatingTimeBar = true;
    const double day = std::floor(t);
    WdtpDate->setDate(ToQDateTime(day == 0 ? kPickerTimeDay : day).date());
    WdtpTime->setTime(ToQDateTime(kPickerTimeDay + t - day).time());
    // When the move came from the bar, it already stands where the user put it and is not set
    // again.
    if (!fromTrackBar) WtbTime->setValue(WholeHours(period->start, t));
    UpdatingTimeBar = false;
}

void TWeatherDlg2::WbtnTimeStepPrevDayClick() { StepTime(-kOneDay); }
void TWeatherDlg2::WbtnTimeStepPrevClick() { StepTime(-kThreeHours); }
void TWeatherDlg2::WbtnTimeStepNextClick() { StepTime(kThreeHours); }
void TWeatherDlg2::WbtnTimeStepNextDayClick() { StepTime(kOneDay); }

void TWeatherDlg2::StepTime(double days)
{
    WeatherManager2* manager = LoadedManager();
    double t = 0;
    if (!manager || manager->GetCurrentTime(&t) < 0) return;
    // May go past either end; the clamping in SetForecastTime brings it back, so a day's step two
    // hours before the end lands on the end.
    SetForecastTime(false, t + days);
}

void TWeatherDlg2::WdtpDateChange() { WdtpChange(); }
void TWeatherDlg2::WdtpTimeChange() { WdtpChange(); }

void TWeatherDlg2::WdtpChange()
{
    if (UpdatingTimeBar || !LoadedManager()) return;
    const double date = std::floor(FromQDateTime(QDateTime(WdtpDate->date(), QTime(0, 0))));
    const QDateTime time(ToQDateTime(kPickerTimeDay).date(), WdtpTime->time());
    // Both pickers make one time: day 45000 and 06:00 give 45000 + 1.25 - 1 = 45000.25.
    SetForecastTime(false, date + FromQDateTime(time) - kPickerTimeDay);
}

void TWeatherDlg2::WbtnTimeNowClick()
{
    if (!LoadedManager()) return;
    SetForecastTime(false, core::PcClockNow());
}

void TWeatherDlg2::WtbTimeChange()
{
    if (UpdatingTimeBar) return;
    WeatherManager2* manager = LoadedManager();
    if (!manager) return;
    const std::optional<Period> period = ReadPeriod(*manager);
    if (!period) return;
    SetForecastTime(true, TrackBarTime(WtbTime->value(), WtbTime->maximum(), period->start, period->end));
}

}  // namespace korvan::weather
