#include "mainwindow/ForMainTick.h"

#include <QAbstractButton>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "core/startup/DriverLibraries.h"
#include "core/startup/StartupState.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {

constexpr const char* kControlNames[] = {
    "txDpt", "ckNoAlarm", "txCOG", "txCOGX", "txSOG", "txSOGX", "txCOGref", "txCOGrefX", "txSOGref",
    "txHDT", "txHDTX", "txSTW", "txSTWX", "txLat", "txLon", "txGPS", "txDriftSpd", "txDriftDir",
    "RadarBtn", "RadarBtn2", "AutoBtn", "AutoBtn2",
};
static_assert(std::size(kControlNames) == WindowControlsForTick::ControlCount);

using C = WindowControlsForTick;
// The labels of each own-ship text: the label and its twin on the second panel (or none).
constexpr C::Control kOwnShipLabels[][2] = {
    {C::txCOG, C::txCOGX},       // Course
    {C::txSOG, C::txSOGX},       // Speed
    {C::txCOGref, C::txCOGrefX}, // CourseReference
    {C::txSOGref, C::ControlCount},
    {C::txHDT, C::txHDTX},       // Heading
    {C::txSTW, C::txSTWX},       // WaterSpeed
    {C::txLat, C::ControlCount},
    {C::txLon, C::ControlCount},
    {C::txGPS, C::ControlCount},
    {C::txDriftSpd, C::ControlCount},
    {C::txDriftDir, C::ControlCount},
};
static_assert(std::size(kOwnShipLabels) == static_cast<size_t>(loop::OwnShipText::Count));

constexpr int kCursorFence = 10;  // pixels kept free at the right screen edge

}  // namespace

QWidget* WindowControlsForTick::Find(Control control) const
{
    const auto i = static_cast<size_t>(control);
    if (!looked_[i]) {
        looked_[i] = true;
        controls_[i] = form_.findChild<QWidget*>(QString::fromLatin1(kControlNames[i]));
    }
    return controls_[i];
}

void WindowControlsForTick::SetText(Control control, std::string_view text) const
{
    if (control == ControlCount) return;
    auto* label = qobject_cast<QLabel*>(Find(control));
    if (label == nullptr) return;
    const QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (label->text() != value) label->setText(value);
}

void WindowControlsForTick::FenceCursor()
{
    if (loop::MainLoop.shared.ServiceMode) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QPoint pos = QCursor::pos();
    const int limit = screen->geometry().width() - kCursorFence;
    if (pos.x() > limit) QCursor::setPos(limit, pos.y());
}

void WindowControlsForTick::RefreshAlertDisplay() { form_.PaintAlertIndicator(); }

// The tool bars, image lists and the chart-set list are the window's own build-out; until it
// has them there is nothing to recolour or refill.
void WindowControlsForTick::RecolourToolbar() {}
void WindowControlsForTick::RefreshChartSetList() {}

bool WindowControlsForTick::TakeOverviewResizeRequest()
{
    if (!form_.OverviewResizePending) return false;
    form_.OverviewResizePending = false;
    return true;
}

void WindowControlsForTick::StartAutomaticMovement()
{
    for (Control c : {AutoBtn, AutoBtn2})
        if (auto* button = qobject_cast<QAbstractButton*>(Find(c))) button->setChecked(true);
}

// The GNSS status and integrity labels belong to the own-ship panel of the window's build-out.
void WindowControlsForTick::UpdatePositionIndications() {}

void WindowControlsForTick::ShowDepthText(std::string_view text) { SetText(txDpt, text); }

// The chart cursor follows the chart area, which the window does not have yet.
void WindowControlsForTick::UpdateChartCursor() {}
void WindowControlsForTick::RepairDaylightSelector() {}

void WindowControlsForTick::SwitchRadarOverlayOff()
{
    for (Control c : {RadarBtn, RadarBtn2})
        if (auto* button = qobject_cast<QAbstractButton*>(Find(c))) button->setChecked(false);
}

bool WindowControlsForTick::StandbyChecked() const
{
    const auto* box = qobject_cast<QAbstractButton*>(Find(ckNoAlarm));
    return box != nullptr && box->isChecked();
}

bool WindowControlsForTick::StandbyEnabled() const
{
    const QWidget* box = Find(ckNoAlarm);
    return box == nullptr || box->isEnabled();
}

void WindowControlsForTick::SetStandbyEnabled(bool enabled)
{
    if (QWidget* box = Find(ckNoAlarm)) box->setEnabled(enabled);
}

void WindowControlsForTick::LeaveStandby()
{
    // Unchecking runs the box's click handler through its toggled signal.
    if (auto* box = qobject_cast<QAbstractButton*>(Find(ckNoAlarm))) box->setChecked(false);
}

double WindowControlsForTick::DaysInStandby() const
{
    const auto since = loop::MainLoop.shared.StandbySince;
    if (since == std::chrono::system_clock::time_point{}) return 0.0;
    return std::chrono::duration<double, std::ratio<86400>>(std::chrono::system_clock::now() - since).count();
}

void WindowControlsForTick::ShowOwnShipText(loop::OwnShipText which, std::string_view text)
{
    for (Control c : kOwnShipLabels[static_cast<int>(which)]) SetText(c, text);
}

// The chart views are not part of the main window yet: own ship has no view to be placed on.
void WindowControlsForTick::PlaceOwnShip(bool, double, double, double, double) {}

bool DriverChartPositionLink::Loaded() const { return core::PositionLinkActive; }

bool DriverChartPositionLink::Active() const
{
    const auto active = core::DriverEntries.Get<core::PositionLinkGetActive>("_TGetActive");
    return core::PositionLinkActive && active != nullptr && active() != 0;
}

void DriverChartPositionLink::Mark(int32_t& latitude, int32_t& longitude) const
{
    const auto mark = core::DriverEntries.Get<core::PositionLinkGetMark>("_TGetMark");
    if (core::PositionLinkActive && mark != nullptr) mark(&latitude, &longitude);
}

void NoChartDisplayForTick::Unbuilt() const
{
    if (logged_) return;
    logged_ = true;
    win::Trace("MainLoop", "the chart views and the overlay painter are not part of the main window yet: "
                           "chart repaints, the overview and the chart position mark are not drawn");
}

void NoRouteMonitoringForTick::StartRouteMonitoring()
{
    win::Trace("MainLoop", "route monitoring is not built: the start request is dropped");
}

}  // namespace korvan::mainwindow
