#pragma once
// The radar echo overlay in the main window: the radar SDK the program talks to (Platform.ini
// [Outside] radar: absent or off no radar, "sim" a simulated radar that sees the chart's land
// and the targets around own ship), the main chart view as the overlay switches and colours it,
// the main window as the owner told of new echoes, and the chart-image layer that lays the
// echoes over the chart under everything the layer draws.

#include <memory>
#include <optional>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "outside/radar/RadarModule.h"
#include "mainwindow/chartarea/ChartImageStep.h"
#include "overlay/OverlayLayerTable.h"
#include "targets/radar/RadarNeeds.h"
#include "targets/radar/window/TRadarDlg.h"

namespace korvan::radarsim {
class LandGrid;
class ChartSweepSource;
}

namespace ce {
class Database;
}

namespace korvan::mainwindow {

class TForm1;

// The land the simulated radar sees round own ship: from the first of `databases` (the main
// view's, in its order) whose charts cover `ownShip` and hold land; none when no chart does.
std::unique_ptr<radarsim::LandGrid> LandAroundOwnShip(const std::vector<std::shared_ptr<ce::Database>>& databases,
                                                      const ce::GeoPoint& ownShip);

class RadarOverlayOfWindow final : public targets::ViewForRadar, public targets::OwnerForRadar {
public:
    explicit RadarOverlayOfWindow(TForm1& form) : form_(form) {}
    void ShowRadarOverlay(bool on) override;  // any thread; carried to the main thread
    void RedrawChart() override;
    std::optional<targets::EchoRgb> RadarColour(bool high) const override;
    int32_t ColourScheme() const override;
    void EchoesRendered(bool drawn, bool newScene) override;

private:
    void OnMainThread(bool on);
    TForm1& form_;
};

// What the correction window needs of the main window.
class RadarDlgOfWindow final : public targets::WindowForRadarDlg {
public:
    explicit RadarDlgOfWindow(TForm1& form) : form_(form) {}
    targets::RadarManager3* RadarManager() const override;
    bool ServiceMode() const override;
    int MainWindowHeight() const override;

private:
    TForm1& form_;
};

// The radar the program talks to, and the simulated radar's picture.
class RadarLinkOfWindow {
public:
    RadarLinkOfWindow();
    ~RadarLinkOfWindow();
    radar::RadarSdk& sdk() { return *module_; }
    bool simulated() const { return simulated_; }
    // Main thread, each chart repaint while the overlay is on: the simulated radar's antenna,
    // heading and targets; its land comes from the chart database at the antenna, once.
    void UpdateSimulatedScene(TForm1& form);

private:
    bool simulated_ = false;
    std::unique_ptr<radarsim::LandGrid> land_;
    std::unique_ptr<radarsim::ChartSweepSource> source_;
    std::unique_ptr<radar::RadarModule> module_;
};

// The chart-image layer with the radar echoes laid over the chart first.
class ChartImageWithRadar final : public ChartImageStep {
public:
    ChartImageWithRadar(TForm1& form, overlay::ChartImageLayerPainter& chartLayer) : ChartImageStep(form, chartLayer) {}
    void PaintChartLayer(QPainter& chartImage, bool panning) override;
};

}  // namespace korvan::mainwindow
