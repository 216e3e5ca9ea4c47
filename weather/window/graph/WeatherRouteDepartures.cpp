// The departures of route 1 and 2 while the graph page is open: the route editor reckons both
// routes from them, the pickers on the easy view show them in local time, and scrolling a time
// picker's hour across midnight carries its date along.

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimeEdit>

#include <cmath>

#include "core/helpers/ShipTime.h"
#include "core/settings/SettingsBlock.h"
#include "weather/window/NamedControl.h"
#include "weather/window/TWeatherDlg2.h"
#include "weather/window/WeatherWindowNeeds.h"

namespace korvan::weather {

namespace {

constexpr double kNotSet = 1.0;
constexpr double kSecondsPerDay = 86400.0;
const QDate kDayZero(1899, 12, 30);

// The ship time-zone setting in days (steps of 10 minutes).
double TimeZoneDays() { return core::SettingsBlock.time_zone / 144.0; }

double DateDays(const QDate& date) { return double(kDayZero.daysTo(date)); }
QDate DayDate(double days) { return kDayZero.addDays(qint64(std::floor(days))); }
double TimeOfDay(const QTime& time) { return time.msecsSinceStartOfDay() / 1000.0 / kSecondsPerDay; }
QTime DayTime(double fraction)
{
    const double f = fraction - std::floor(fraction);
    return QTime::fromMSecsSinceStartOfDay(int(std::lround(f * kSecondsPerDay)) % int(kSecondsPerDay) * 1000);
}
int HourOf(double pickerValue) { return DayTime(pickerValue).hour(); }

}  // namespace

QWidget* TWeatherDlg2::BuildRouteTimePanel()
{
    pnlRouteTime = Named(new QWidget, "pnlRouteTime");
    auto* grid = new QGridLayout(pnlRouteTime);
    grid->setContentsMargins(0, 0, 0, 0);
    lblRoute1Time = Named(new QLabel("Depart Rt.1"), "lblRoute1Time");
    lblRoute2Time = Named(new QLabel("Rt.2"), "lblRoute2Time");
    dtpRoute1Date = Named(new QDateEdit, "dtpRoute1Date");
    dtpRoute2Date = Named(new QDateEdit, "dtpRoute2Date");
    dtpRoute1Time = Named(new QTimeEdit, "dtpRoute1Time");
    dtpRoute2Time = Named(new QTimeEdit, "dtpRoute2Time");
    for (QDateEdit* date : {dtpRoute1Date, dtpRoute2Date}) date->setCalendarPopup(true);
    for (QTimeEdit* time : {dtpRoute1Time, dtpRoute2Time}) {
        time->setDisplayFormat("HH:mm");
        time->setWrapping(true);
    }
    grid->addWidget(lblRoute1Time, 0, 0);
    grid->addWidget(dtpRoute1Date, 0, 1);
    grid->addWidget(dtpRoute1Time, 0, 2);
    grid->addWidget(lblRoute2Time, 0, 3);
    grid->addWidget(dtpRoute2Date, 0, 4);
    grid->addWidget(dtpRoute2Time, 0, 5);
    pnlRouteTime->hide();
    for (QDateEdit* date : {dtpRoute1Date, dtpRoute2Date})
        connect(date, &QDateEdit::dateChanged, this, [this, date] { dtpRouteChange(date); });
    for (QTimeEdit* time : {dtpRoute1Time, dtpRoute2Time})
        connect(time, &QTimeEdit::timeChanged, this, [this, time] { dtpRouteChange(time); });
    return pnlRouteTime;
}

void TWeatherDlg2::SetupRouteDepartures(bool recompute)
{
    MainWindowForWeatherWindow* main = MainWindow();
    if (!main) {
        for (QWidget* w : std::initializer_list<QWidget*>{dtpRoute1Date, dtpRoute1Time, lblRoute1Time, dtpRoute2Date, dtpRoute2Time, lblRoute2Time})
            w->hide();
        return;
    }
    // The default departure: the next full hour of the local clock.
    const double now = core::PcClockNow();
    double d = std::floor(now);
    double t = (std::floor((now - d) * 24.0 + 1e-9) + 1.0) / 24.0;
    if (t >= 1.0 - 1e-9) d += 1.0, t = 0;
    bool defaulted = false;

    struct Pickers {
        int route;
        QDateEdit* date;
        QTimeEdit* time;
        QLabel* label;
        double& before;
    };
    const Pickers routes[] = {{1, dtpRoute1Date, dtpRoute1Time, lblRoute1Time, Route1TimeBefore},
                              {2, dtpRoute2Date, dtpRoute2Time, lblRoute2Time, Route2TimeBefore}};
    for (const Pickers& r : routes) {
        const bool exists = main->RouteExists(r.route);
        if (exists) {
            const double departure = main->RouteDeparture(r.route);
            if (departure != kNotSet) {
                const double local = departure - TimeZoneDays();
                d = std::floor(local);
                t = local - d;
            } else {
                main->SetRouteDeparture(r.route, d + t + TimeZoneDays());
                defaulted = true;
            }
            const QSignalBlocker quietDate(r.date), quietTime(r.time);
            r.date->setDate(DayDate(d));
            r.time->setTime(DayTime(t));
            if (r.route == 1) lblRoute2Time->setText("Rt.2");
            r.before = t + 1;
        } else if (r.route == 1 && !Route2WeatherPoints.empty()) {
            lblRoute2Time->setText("Depart Rt.2");
        }
        for (QWidget* w : std::initializer_list<QWidget*>{r.date, r.time, r.label}) w->setVisible(exists);
    }
    if (defaulted && recompute) main->UpdateRoute();
}

void TWeatherDlg2::dtpRouteChange(QObject* sender)
{
    MainWindowForWeatherWindow* main = MainWindow();
    if (!main) return;
    const auto carry = [](QTimeEdit* time, QDateEdit* date, double& before) {
        const int n = time->time().hour(), o = HourOf(before);
        const QSignalBlocker quiet(date);
        if ((o == 23 && n == 0) || (o >= 19 && n <= 4 && o - n == 19)) date->setDate(date->date().addDays(1));
        if ((o == 0 && n == 23) || (o <= 4 && n >= 19 && n - o == 19)) date->setDate(date->date().addDays(-1));
        before = TimeOfDay(time->time()) + 1;
    };
    if (sender && sender->objectName() == "dtpRoute1Time")
        carry(dtpRoute1Time, dtpRoute1Date, Route1TimeBefore);
    else if (sender && sender->objectName() == "dtpRoute2Time")
        carry(dtpRoute2Time, dtpRoute2Date, Route2TimeBefore);
    if (!dtpRoute1Date->isHidden())
        main->SetRouteDeparture(1, DateDays(dtpRoute1Date->date()) + TimeOfDay(dtpRoute1Time->time()) + TimeZoneDays());
    if (!dtpRoute2Date->isHidden())
        main->SetRouteDeparture(2, DateDays(dtpRoute2Date->date()) + TimeOfDay(dtpRoute2Time->time()) + TimeZoneDays());
    main->UpdateRoute();
}

}  // namespace korvan::weather
