#pragma once
// The main window's side of the navigation program link: the view switch's link over the
// program's TZManager, the window system's front for the navigation program's window, the
// controls that keep their clicks while its view is in front, and the filter that routes the
// program's mouse clicks in front mode.

#include <QObject>

#include <string>
#include <vector>

#include "mainwindow/messages/TimeZeroLinkForWindow.h"
#include "reports/navprogram/TZManager.h"

class QWidget;

namespace korvan::mainwindow {

class TForm1;

// The pass-through controls and the excepted ones inside them, by the window's names.
inline const std::vector<const char*> kTimeZeroPassThroughControls{
    "btnTzChart", "MiniBox",  "Notice",   "DepthPanel", "DepthPanelX", "DriftPanel",
    "DriftPanelX", "WindPanel", "WindPanelX", "GpsPanel",  "GpsPanelX",  "WpPanel"};
inline const std::vector<const char*> kTimeZeroExceptedControls{"btnTide", "btnWpEta", "pnRouteName"};

class TimeZeroDesktopOfWindow final : public reports::navprogram::DesktopForTZManager {
public:
    explicit TimeZeroDesktopOfWindow(const TForm1& form) : form_(form) {}
    // X11 only (EWMH _NET_ACTIVE_WINDOW); nothing on other window systems.
    void ForceForeground(win::HWND window) override;
    bool IsCursorOverPassThrough(int screenX, int screenY) const override;

private:
    const TForm1& form_;
};

class TimeZeroLinkOfManager final : public TimeZeroLinkForWindow {
public:
    explicit TimeZeroLinkOfManager(reports::navprogram::TZManager& link) : link_(link) {}
    bool Enabled() const override { return link_.Enabled(); }
    bool ViewInFront() const override { return link_.FrontMode(); }
    bool Found() const override { return link_.Found(); }
    void ShowTimeZeroView() override { link_.EnterFrontMode(); }
    void ShowChartView() override { link_.LeaveFrontMode(); }

private:
    reports::navprogram::TZManager& link_;
};

// Every mouse button event of the program passes here first (the application's message event):
// in front mode a click off the pass-through controls goes no further.
class TimeZeroClickFilter final : public QObject {
public:
    explicit TimeZeroClickFilter(reports::navprogram::TZManager& link);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    reports::navprogram::TZManager& link_;
};

// The one-second step of TZPanel's buttons: "MFD" only while the program is found, and "Chart"
// pressed again when the view left the front by itself.
void RefreshTimeZeroButtons(TForm1& form, const reports::navprogram::TZManager& link);

}  // namespace korvan::mainwindow
