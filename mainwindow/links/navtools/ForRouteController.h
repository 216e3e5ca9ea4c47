#pragma once
// The route controller interface in the main program: the manager made with the main window,
// started by the settings load with the kind of sensor source 25; its [Brunvoll] section; its
// status sentence as the periodic output's route-controller sentence; the route totals of the
// 100 ms poll; the one-second tick; the Brunvoll ACR's panel in BVPanel, the check box ckCEBL,
// which serves the ACR in place of the curved EBL, and its reported routes on the overlay (the
// route controller's layer, in the curved EBL's colour).

#include <QObject>

#include <memory>
#include <string>

#include "navtools/acr/ACRManager.h"
#include "overlay/OverlayLayerTable.h"
#include "routeexchange/rtz450/RouteTransferNeeds.h"

namespace korvan::core {
struct SettingsRegistry;
}

namespace korvan::mainwindow {

class TForm1;
class RouteControllerPanel;

class RouteControllerOfWindow final : public QObject,
                                      public navtools::WindowForAcr,
                                      public overlay::LayerPainter,
                                      public routeexchange::RouteControllerForRouteTransfer {
    Q_OBJECT
public:
    RouteControllerOfWindow(TForm1& form, core::SettingsRegistry& registry);
    ~RouteControllerOfWindow() override;

    navtools::ACRManager& Manager() { return *manager_; }
    const navtools::ACRManager& Manager() const { return *manager_; }

    // The sentence layer: a $PBRV.. sentence of the controller's port.
    void RouteControllerParse(const std::string& sentence);
    // The 100 ms poll: the monitored route's totals and the own-ship values of the sentences.
    void PollAcrManager();
    // The one-second tick, after the staged start-up; it also sends a route restored at
    // start-up to the ACR (see RequestRouteSend).
    void Tick();
    // A route was restored into monitoring at start-up: with the ACR it goes to the controller
    // through the route transfer window, once route transfer is on, the window exists and the
    // primary route holds it.
    void RequestRouteSend();
    // ckCEBL's click; true when the ACR took it (in use with kind 4).
    bool ckCEBLClick();

    // The overlay layer.
    void Paint(overlay::OverlayCanvas& on, bool tick) override;

    // The route transfer window: the Brunvoll ACR takes the CRC of the primary route's file.
    bool TakesRouteFileChecksum() const override { return manager_->IsBrunvoll(); }
    void SetRouteFileChecksum(const std::filesystem::path& file) override { manager_->brunvoll.ComputeRouteFileCrc(file); }

    // WindowForAcr
    bool StatusPanelVisible() const override;
    void ShowStatus(const navtools::BrunvollStatusView& view) override;
    void RepaintOverlay() override;
    void RepaintWholeOverlay() override;

private:
    // After the [Brunvoll] section was read: the check box, the panel and its state.
    void ApplyShowPath();
    void SendRestoredRoute();

    TForm1& form_;
    core::SettingsRegistry& registry_;
    // Shared with the periodic output's sentence source, which may still hold it while the
    // output thread stops.
    std::shared_ptr<navtools::ACRManager> manager_;
    RouteControllerPanel* panel_ = nullptr;
    int colourListener_ = -1;
};

// The program's route controller; null before the main window's composition.
RouteControllerOfWindow* RouteControllerOf(TForm1& form);

}  // namespace korvan::mainwindow
