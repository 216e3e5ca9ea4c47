/*
 * Fills the panel that compares a waypoint's ETA with the safe tide window selected for it. Update
 * is the entry point: it remembers the tides window, checks that the selection still fits the
 * route, and then sets texts, box order and colours through the free functions, which hold the
 * rules without touching a widget. A click on the caption uses the remembered window, so it has no
 * effect before the first Update. Times are day numbers, and 0 stands for no time.
 */
#include "mainwindow/chartarea/WaypointTideWindow.h"

#include <QEvent>
#include <QLabel>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "chartview/MapView.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/route/RouteHelpers.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Com.h"
#include "tides/TTManager.h"
#include "tides/windows/TTWindowText.h"
#include "tides/windows/TTotalTideWin.h"

namespace korvan::mainwindow {

namespace {

// The point lies in the view's area (an area across the date line included).
bool InView(const chartview::MapView& view, const ce::GeoPoint& at)
{
    ce::GeoRect area{};
    // Without a view rectangle the point counts as outside, so the caption click centres the chart
    // on the station.
    if (!view.GetViewRect(area)) return false;
    if (at.lat < area.south || at.lat > area.north) return false;
    // West greater than east means the area crosses the date line. With west 170 and east -170,
    // longitudes 175 and -175 are inside and 0 is outside.
    return area.west <= area.east ? at.lon >= area.west && at.lon <= area.east : at.lon >= area.west || at.lon <= area.east;
}

constexpr int kBoxWidth = 53;
constexpr std::array<int, 3> kBoxColumns{2, 57, 112};

QLabel* Text(QWidget* panel, QRect at, Qt::Alignment align = Qt::AlignCenter)
{
    auto* label = new QLabel(panel);
    label->setGeometry(at);
    label->setAlignment(align);
    label->setAutoFillBackground(true);
    return label;
}

void Colour(QLabel* label, core::ColorRef face, core::ColorRef text)
{
    label->setStyleSheet(
        QString("background: %1; color: %2").arg(core::ToQColor(face).name(), core::ToQColor(text).name()));
}

}  // namespace

std::string NeededSpeedText(double target, double base, double restNm)
{
    // Besides covering a target already passed, this keeps the divisor below positive.
    if (restNm <= 0 || base >= target) return "--.- kn";
    // Day numbers differ in days, hence the 24: 60 nm with 0.5 day left is 60 / 12 = 5.0 kn.
    const double knots = restNm / ((target - base) * 24.0);
    if (knots > 99) return "> 99 kn";
    if (knots == 0) return "--.- kn";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f kn", knots);
    return text;
}

// An ETA exactly on the start or the end counts as inside. For a window from 10.0 to 10.5, an ETA
// of 10.1 is 0.1 from the start and 0.4 from the end, so it is near the start; an exact tie goes
// to the end.
EtaPlace PlaceOfEta(double eta, double start, double end)
{
    if (eta == 0) return EtaPlace::None;
    if (eta < start) return EtaPlace::BeforeStart;
    if (eta > end) return EtaPlace::AfterEnd;
    return std::abs(eta - start) < std::abs(eta - end) ? EtaPlace::InsideNearStart : EtaPlace::InsideNearEnd;
}

// The result is indexed like `dates` and `times` (start, ETA, end), not by column. For BeforeStart
// it is {57, 2, 112}: the ETA box takes the left column and the start box moves to the middle.
std::array<int, 3> BoxLefts(EtaPlace place)
{
    if (place == EtaPlace::BeforeStart) return {kBoxColumns[1], kBoxColumns[0], kBoxColumns[2]};
    if (place == EtaPlace::AfterEnd) return {kBoxColumns[0], kBoxColumns[2], kBoxColumns[1]};
    return kBoxColumns;
}

BoxColours EtaBoxColours(EtaPlace place, const core::DerivedColours& c)
{
    if (place == EtaPlace::BeforeStart || place == EtaPlace::AfterEnd) return {c.AlarmCounterFace, c.AlarmCounterText};
    if (place == EtaPlace::InsideNearStart) return {c.StatusPanelFace, c.StatusPanelText};
    // Reached for InsideNearEnd and also for None, so an ETA box showing dashes has the plain
    // window colours.
    return {c.WindowFace, c.WindowText};
}

// The labels are children of the form's panel, so Qt deletes them with it. They start in the order
// start, ETA, end, and the panel stays hidden until Update has something to show.
WaypointTideWindow::WaypointTideWindow(TForm1& form) : form_(form)
{
    QWidget* panel = form.pnTTWin;
    txTTWinCap = Text(panel, QRect(2, 2, 181, 20));
    txTTWinCap->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal, so the filter turns a mouse release on the caption into
    // txTTWinCapClick.
    txTTWinCap->installEventFilter(this);
    txTTWinCap->setObjectName("txTTWinCap");
    for (int i = 0; i < 3; ++i) {
        dates[size_t(i)] = Text(panel, QRect(kBoxColumns[size_t(i)], 26, kBoxWidth, 20));
        times[size_t(i)] = Text(panel, QRect(kBoxColumns[size_t(i)], 46, kBoxWidth, 20));
    }
    txTTWinStartDate = dates[0];
    txTTWinStartTime = times[0];
    txTTWinEndDate = dates[2];
    txTTWinEndTime = times[2];
    txTTWinStartDate->setObjectName("txTTWinStartDate");
    txTTWinStartTime->setObjectName("txTTWinStartTime");
    txTTWinEndDate->setObjectName("txTTWinEndDate");
    txTTWinEndTime->setObjectName("txTTWinEndTime");
    txTTWinStartSpd = Text(panel, QRect(2, 72, 88, 20));
    txTTWinEndSpd = Text(panel, QRect(95, 72, 88, 20));
    txTTWinStartSpd->setObjectName("txTTWinStartSpd");
    txTTWinEndSpd->setObjectName("txTTWinEndSpd");
    panel->hide();
}

bool WaypointTideWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txTTWinCap && event->type() == QEvent::MouseButtonRelease) txTTWinCapClick();
    // The base filter returns false, so the label still receives the event.
    return QObject::eventFilter(watched, event);
}

void WaypointTideWindow::txTTWinCapClick()
{
    if (!window_) return;
    const tides::TTSafeInterval& selected = window_->StationData.SelectedInterval;
    if (!selected.Selected || !selected.Station) return;
    // The tides window on the panel's own station is opened or closed.
    if (window_->StationData.SelectedStationNumber == selected.Station->Number) {
        window_->setVisible(window_->isHidden());
        if (window_->isVisible()) window_->raise();
        return;
    }
    // Another station: the window takes the panel's, and the chart shows where it is.
    const ce::GeoPoint station = selected.Station->Position;
    // `selected` refers into this window's own StationData. The position is already held as a
    // copy, so whatever this call does to the selection cannot affect the centring below.
    window_->SelectStation(selected.Station->Number);
    window_->show();
    window_->raise();
    // The chart is left alone when the station is already in view.
    if (chartview::MapView* view = form_.MapBoxView; view != nullptr && !InView(*view, station)) view->SetCenter(station);
}

void WaypointTideWindow::Update(tides::windows::TTotalTideWin* window)
{
    // Stored before the checks, so passing null also makes later caption clicks do nothing.
    window_ = window;
    QWidget* panel = form_.pnTTWin;
    if (!window || !form_.TideManager || !form_.TideManager->ServerPresent || !form_.TideManager->TidesEnabled) {
        if (panel->isVisible()) {
            panel->hide();
            form_.LayoutPanels();
        }
        return;
    }
    // The tides window's Safe page shows the route's ETAs too.
    window->RefreshSafePage();
    tides::TTSafeInterval& selected = window->StationData.SelectedInterval;
    const core::R_typ& route = core::PrimaryRoute;
    // The route may have changed since the selection was made: the index must still lie within it,
    // and the route's state must be below 2.
    const bool fits = selected.Selected && selected.WaypointIndex >= 0 && route.count > 0 && route.state < 2 &&
                      selected.WaypointIndex < route.count;
    if (!fits) {
        if (!panel->isHidden()) {
            // The stale selection is dropped only while the panel is still up, so this happens on
            // the change and not at each later call.
            if (selected.Selected) window->ClearSelectedSafeWindow();
            panel->hide();
            form_.LayoutPanels();
        }
        return;
    }
    // The panels are laid out again only when this one appears or disappears, not on each refresh.
    if (panel->isHidden()) {
        panel->show();
        form_.LayoutPanels();
    }
    txTTWinCap->setText(QString("WP %1 Tide window").arg(selected.WaypointIndex + 1));
    // Turns the zone value into a fraction of a day to match the day numbers: a value of 6 gives 6
    // / 144, about 0.0417 day or one hour.
    const double shipOffset = form_.TideManager->ShipTimeZone() / 144.0;
    const double start = selected.Start - shipOffset, end = selected.End - shipOffset;
    double plannedDays = 0, restNm = 0;
    // Both results start at 0, and a remaining distance of 0 makes NeededSpeedText return dashes.
    core::RouteLegTimes(&route, core::CurrentWaypointIndex, selected.WaypointIndex, plannedDays, restNm);
    const double base = win::OleDateFromTime(std::chrono::system_clock::now()) + plannedDays;
    txTTWinStartSpd->setText(QString::fromStdString(NeededSpeedText(start, base, restNm)));
    txTTWinEndSpd->setText(QString::fromStdString(NeededSpeedText(end, base, restNm)));
    const double eta = form_.EtaAtWaypoint(selected.WaypointIndex);
    const std::array<double, 3> at{start, eta, end};
    for (size_t i = 0; i < 3; ++i) {
        const bool none = at[i] == 0;
        dates[i]->setText(none ? "--.--" : QString::fromStdString(tides::windows::FormatDisplayTime(at[i], "dd.mm")));
        times[i]->setText(none ? "--:--" : QString::fromStdString(tides::windows::FormatDisplayTime(at[i], "hh:nn")));
    }
    const EtaPlace place = PlaceOfEta(eta, start, end);
    const std::array<int, 3> lefts = BoxLefts(place);
    for (size_t i = 0; i < 3; ++i) {
        // Only the horizontal position changes; dates and times keep their own rows.
        dates[i]->move(lefts[i], dates[i]->y());
        times[i]->move(lefts[i], times[i]->y());
    }
    const BoxColours etaColours = EtaBoxColours(place, core::CurrentColours());
    for (QLabel* box : {dates[1], times[1]}) Colour(box, etaColours.face, etaColours.text);
    // The tide graph marks the ETA.
    const double etaUtc = eta == 0 ? 0.0 : eta + shipOffset;
    // The shift to ship time is undone for the graph, and a missing ETA stays 0 instead of
    // becoming the bare offset. Value and direction belonged to the old time, so they are reset
    // before the redraw, which runs only when the time changed.
    if (window->SelectedTime != etaUtc) {
        window->SelectedTime = etaUtc;
        window->SelectedValue = window->SelectedDirection = 0.0;
        window->RedrawGraph();
    }
}

}  // namespace korvan::mainwindow
