#pragma once
// The main window's chart lights: the light table collected from the main view after each view
// change (while a light option is on and the scale is 1:300 000 or larger), the in-sector state of
// every light, the three lights pinned by click, and the flash phase the blinker keeps.
//
// Drawn in two places: into the chart image before the rest of the chart-image layer (the
// sectors of the pinned lights, the full light lines and the lead sectors, the steady markers
// while the lights do not flash, the characteristics of fixed lights), and on the overlay (layer
// "chart lights": the markers of the lights that shine in this phase of their rhythm). A flashing
// marker goes only on the overlay, which is rebuilt from the chart image on every pass, so that it
// goes out again when its light does. Main thread only.

#include <QPoint>

#include <cstdint>
#include <string>
#include <vector>

#include "chartmanager/ChartLights.h"
#include "mainwindow/chartarea/ChartImageStep.h"
#include "overlay/OverlayLayerTable.h"

namespace korvan::mainwindow {

class ChartLightsOfWindow final : public ChartImageStep,
                                  public overlay::LayerPainter,
                                  private chartmanager::ChartProjectionForLights {
public:
    // `chartLayer` is the rest of the chart-image layer, drawn after the light step.
    ChartLightsOfWindow(TForm1& form, overlay::ChartImageLayerPainter& chartLayer) : ChartImageStep(form, chartLayer) {}

    // After a change of the main view: the lights in and around the view, or none while no light
    // option is on or the scale is smaller than 1:300 000. A change of the scale band unpins
    // every light.
    void CollectLights();

    // The 100 ms tick asks for a blink step while the scale is 1:300 000 or larger and active
    // lights or active lead sectors are on.
    bool BlinkWanted() const;
    // One blink step: every light whose marker changes state takes it; true when one did (the
    // overlay must then be repainted).
    bool BlinkActiveLights();

    // A chart click on a light (mode 0 left, 1 right) pins it, changes its mode or unpins it;
    // a chart repaint follows. False when the click took no light.
    bool SelectLightAt(uint8_t mode, QPoint at);

    const std::vector<chartmanager::TMapLightSector>& Lights() const { return lights_; }
    const chartmanager::LightSelectionSlots& Pinned() const { return pinned_; }
    // The long descriptions of light positions, position by position.
    const std::vector<ce::GeoPoint>& DescriptionPositions() const { return descriptionPositions_; }
    const std::vector<std::string>& Descriptions() const { return descriptions_; }
    // Set by a blink step that changed a marker, cleared by every chart repaint.
    bool FlashPhase() const { return flashPhase_; }

    // The light step, then the rest of the chart-image layer.
    void PaintChartLayer(QPainter& chartImage, bool panning) override;
    // Overlay layer "chart lights".
    void Paint(overlay::OverlayCanvas& on, bool tick) override;

private:
    bool GeoToScreen(const ce::GeoPoint& p, QPoint& out) const override;
    // The screen points on the current view, then the in-sector state of every light from the
    // reference point; asks for a chart repaint when the probe crossed a narrow white sector.
    void UpdateLightPositions();
    // The probe of the lead-sector test: the cursor while a route is drawn or edited, else own
    // ship's pixel when its position is valid, else none.
    bool Probe(QPoint& at) const;
    bool OwnShipValid() const;
    bool ProbeInPanel() const;
    // While the camera control is on: the light near the camera marker for the camera.
    void SelectCameraLight();
    void PaintLightStep(QPainter& chartImage);

    std::vector<chartmanager::TMapLightSector> lights_;
    std::vector<ce::GeoPoint> descriptionPositions_;
    std::vector<std::string> descriptions_;
    chartmanager::LightSelectionSlots pinned_;
    int32_t pinnedBand_ = -1;
    bool flashPhase_ = false;
};

}  // namespace korvan::mainwindow
