#pragma once
// The GNSS interference monitor in the main program: the monitor made with the main window (its
// event log read from the program folder's Log), its panel's controls in SecSyncPanel, the log
// window, the [Options] keys it holds (enable_msecuresync, enable_msecuresync_pos,
// msecuresync_m_from_bow, msecuresync_m_to_stbd), the GPS label's click that pins the panel
// while the monitor is in use, and the sentence layer's equipment side for $PGIST and the
// monitor's GLL; the route controller's $PBRV.. go to the route controller and the TriNav
// vertices of the newer layout, and the lines of the older one, to the TriNav objects.

#include <QObject>

#include <memory>

#include "mainwindow/links/sentences/ForSentences.h"
#include "navtools/secsync/MSecureSyncManager.h"

class QEvent;

namespace korvan::core {
struct SettingsRegistry;
}

namespace korvan::navtools {
class SecSyncPanelControls;
class TMSecSyncLogDlg;
}  // namespace korvan::navtools

namespace korvan::mainwindow {

class TForm1;
class RouteControllerOfWindow;
class TriNavOfWindow;

class GnssMonitorOfWindow final : public QObject,
                                  public navtools::WindowForSecureSync,
                                  public sentences::EquipmentForSentences {
    Q_OBJECT
public:
    GnssMonitorOfWindow(TForm1& form, core::SettingsRegistry& registry, RouteControllerOfWindow& routeController,
                        TriNavOfWindow& triNav);
    ~GnssMonitorOfWindow() override;

    navtools::MSecureSyncManager& Manager() { return *manager_; }
    navtools::TMSecSyncLogDlg& LogWindow() { return *logWindow_; }
    navtools::SecSyncPanelControls& Panel() { return *panel_; }

    // The main window's handlers.
    void chkSecSyncUsePosClick();
    void btnSecSyncLogClick();
    // True when the monitor took the click (it is in use); otherwise the GPS panel's own click.
    bool txGPSClick();
    // The 1 s timer's part, after the staged start-up.
    void Tick();

    // WindowForSecureSync
    bool PanelExists() const override;
    bool PanelVisible() const override;
    void SetPanelVisible(bool visible) override;
    void SetUsePositionBox(bool checked) override;
    void FillPanel(const navtools::SecSyncPanelView& view) override;
    void LayoutPanels() override;
    void EventsChanged() override;
    double ProgramUtcNow() const override;

    // EquipmentForSentences
    bool RouteControllerIsType4() const override;
    bool SecureSyncEnabled() const override { return manager_->Enabled; }
    bool EmergencyPositionEnabled() const override { return manager_->EmergencyPositionAllowed; }
    bool EmergencyPositionOn() const override { return manager_->UseEmergencyPosition(); }
    void ReceiveEmergencyPosition(ce::GeoPoint position, bool unchanged) override;
    void SetEmergencyPositionQuality(int quality) override;
    void SecureSyncUpdateStatus(char position, char interference, char jamming, char spoofing) override;
    void RouteControllerParse(const std::string& raw) override;
    void TriNavUpdateItem(const sentences::TriNavItem& item) override;
    void StoreTriNavLine(ce::GeoPoint from, ce::GeoPoint to) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm1& form_;
    core::SettingsRegistry& registry_;
    std::unique_ptr<navtools::MSecureSyncManager> manager_;
    navtools::SecSyncPanelControls* panel_ = nullptr;
    std::unique_ptr<navtools::TMSecSyncLogDlg> logWindow_;
    RouteControllerOfWindow& routeController_;
    TriNavOfWindow& triNav_;
    int colourListener_ = -1;
};

// The program's monitor; null before the main window's composition.
GnssMonitorOfWindow* GnssMonitorOf(TForm1& form);

}  // namespace korvan::mainwindow
