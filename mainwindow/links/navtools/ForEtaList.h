#pragma once
// The waypoint ETA list in the main program: what the list reads of the monitored route, the
// check panel, the speed basis and the clocks, and what its clicks do to the main window; the
// window itself, made hidden with the main window, with its three modes kept in [Options]
// (eta_cur_tz_selection, eta_cur_wp_selection, eta_cur_val_selection); and the route monitor
// panel's two buttons: "wp" (btnWpEta) shows and hides the list, the speed basis button
// (btnWpSpd) switches the ETAs between planned speeds and the speed over ground. A waypoint
// chosen or check waypoints picked in the list refill the tide window's Safe page while it shows.

#include <QObject>

#include <memory>
#include <string>

#include "navtools/etalist/Dlgeta.h"
#include "navtools/etalist/EtaListNeeds.h"

namespace korvan::core {
struct SettingsRegistry;
}

namespace korvan::vcl {
class Panel;
}

namespace korvan::mainwindow {

class TForm1;
class WindowForChartClicks;

class MainWindowForEtaListOfForm final : public navtools::MainWindowForEtaList {
public:
    explicit MainWindowForEtaListOfForm(TForm1& form) : form_(form) {}
    // The check panel's stretch is picked as the chart's right clicks pick it.
    void Attach(WindowForChartClicks& chartClicks) { chartClicks_ = &chartClicks; }
    bool Attached() const { return chartClicks_ != nullptr; }

    const core::R_typ& PrimaryRoute() const override;
    navtools::EtaRouteProgress RouteProgress() const override;
    uint32_t WaypointChartScale(int32_t waypoint) const override;
    navtools::EtaCheckPanel CheckPanel() const override;
    bool UseActualSpeed() const override;
    double SpeedOverGroundKnots() const override;
    double PcClockNow() const override;
    double ProgramUtcNow() const override;
    int32_t ZoneDescription() const override;
    std::string SpeedBasisText(bool actualSpeed) const override;
    QRect MainWindowRect() const override;
    int TopToolBarHeight() const override;
    int RouteEditorHeight() const override;
    int BottomPanelsHeight() const override;
    int MainPanelLeft() const override;
    void SelectWaypoint(int32_t waypoint) override;
    void PickCheckWaypoint(int32_t waypoint) override;
    void TimeBaseChanged() override;
    void RowFilterChanged() override;
    void ShownChanged(bool shown) override;

private:
    TForm1& form_;
    WindowForChartClicks* chartClicks_ = nullptr;
};

class WaypointEtaList final : public QObject {
public:
    // Made by the main window stage, before the settings load reads the list's modes.
    WaypointEtaList(TForm1& form, core::SettingsRegistry& registry);
    ~WaypointEtaList();
    WaypointEtaList(const WaypointEtaList&) = delete;
    WaypointEtaList& operator=(const WaypointEtaList&) = delete;

    // While the list shows, the route editor's showing and hiding rebuild it and move it above
    // the editor or back down.
    void FollowRouteEditor(QWidget& editor);

    MainWindowForEtaListOfForm window;
    std::unique_ptr<navtools::TEtaList> list;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* routeEditor_ = nullptr;
    core::SettingsRegistry& registry_;
};

// The route monitor panel's "wp" and speed basis buttons; a child of the main window. The speed
// basis button follows the colour scheme; a scheme change also redraws a shown list.
class RoutePanelEtaButtons final : public QObject {
    Q_OBJECT
public:
    explicit RoutePanelEtaButtons(TForm1& form);
    ~RoutePanelEtaButtons() override;
    vcl::Panel* btnWpSpd = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm1& form_;
    int colourListener_ = -1;
};

// The list of a started main window; null before the main window stage made it.
navtools::TEtaList* EtaListOf(const TForm1& form);
bool EtaListShown(const TForm1& form);
// Rebuilds the list while it is shown.
void RefreshEtaListWhenShown(const TForm1& form);
// The ETAs' speed changed: the list and the waypoint tide-window panel, while shown, follow.
void RefreshEtaViewsWhenShown(TForm1& form);

// "wp": shows the list, or hides it when shown.
void btnWpEtaClick(TForm1& form);
// The speed basis button: a click (a sender) switches [Dialogs] wp_eta_curr; with or without one
// the button shows the basis in force ("current spd." in the scheme's highlight colours, or
// "planned spd." in the button face) and a shown list is rebuilt. The settings load and the
// language switch call it without a sender, so the loaded basis is shown, not turned over.
void btnWpSpdClick(TForm1& form, QObject* sender);

}  // namespace korvan::mainwindow
