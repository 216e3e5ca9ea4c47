#pragma once
// The labels of the chart lights under the cursor ("lights cursor info"): the long description
// of the light's position above its characteristic on the overlay, or the characteristic alone
// on the clean chart picture. Main thread only, from the overlay painter's light collection.

#include <QPainter>
#include <QPoint>

#include <string>
#include <vector>

#include "chartmanager/ChartLights.h"
#include "overlay/OverlayLayerTable.h"
#include "overlay/OverlayPrimitives.h"

namespace korvan::overlay {
class ProgramForHoverLabels;
}

namespace korvan::mainwindow {

class ChartLightsOfWindow;

// What the labels read of the lights and the settings.
struct LightLabelInputs {
    const std::vector<chartmanager::TMapLightSector>* lights = nullptr;
    // The long descriptions of light positions (LightDescriptions), position by position.
    const std::vector<ce::GeoPoint>* descriptionPositions = nullptr;
    const std::vector<std::string>* descriptions = nullptr;
    bool lightsCursorInfo = false;      // the configuration's "lights cursor info"
    overlay::PrimitiveContext context;
    overlay::Colour textColour = 0;     // LabelTextColour
    overlay::Colour background = 0;    // the window colour behind overlay labels
};

struct LightLabelResult {
    int rightEdge = 0;        // the larger right edge of the labels drawn (0 with none)
    bool sectorShown = false; // the characteristic was drawn: no sector, or the probe is in it
    bool textShown = false;   // a description was drawn
};

// Labels light `index` at its screen position plus `offset`: with `onOverlay` on the overlay
// canvas (the description only with lights cursor info and not `skipDescription`), else the
// characteristic on the clean chart canvas without a box.
LightLabelResult PaintLightLabel(QPainter& overlayCanvas, QPainter& cleanChart, const LightLabelInputs& in,
                                 size_t index, bool onOverlay, QPoint offset, bool skipDescription);

// The labels of the lights under the pointer (`hovered`, indexes into the lights in list order)
// on the overlay, shifted by the pan offset: the lights that stand at the first valid one's
// position, one below the other (20 pixels apart after each drawn characteristic); the
// description of the position goes with the first light only. Each label drawn marks its area
// dirty.
void PaintHoveredLightLabels(QPainter& overlayCanvas, const LightLabelInputs& in, const std::vector<int32_t>& hovered,
                             QPoint pan);

// Overlay layer "light labels": the lights under the pointer that the chart mouse move found.
class LightLabelsLayer final : public overlay::LayerPainter {
public:
    LightLabelsLayer(const ChartLightsOfWindow& lights, overlay::ProgramForHoverLabels& window)
        : lights_(lights), window_(window) {}
    void Paint(overlay::OverlayCanvas& on, bool tick) override;

private:
    const ChartLightsOfWindow& lights_;
    overlay::ProgramForHoverLabels& window_;
};

}  // namespace korvan::mainwindow
