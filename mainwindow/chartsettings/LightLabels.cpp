/*
 * Draws the text labels of chart lights. PaintLightLabel draws one light's label on either the
 * overlay or the chart image and reports what it drew and how far right it reaches.
 * PaintHoveredLightLabels calls it for the lights under the cursor, stacks the lines of lights at
 * one position and marks the covered area as dirty. LightLabelsLayer::Paint gathers the inputs for
 * that from the window, the light table and the configuration.
 */
#include "mainwindow/chartsettings/LightLabels.h"

#include <algorithm>

#include "chartmanager/Mapconfig.h"
#include "chartmanager/WindowColours.h"
#include "mainwindow/chartsettings/ChartLightsOfWindow.h"
#include "overlay/OverlayCanvas.h"
#include "overlay/OverlayFrame.h"
#include "overlay/editing/HoverLabels.h"

namespace korvan::mainwindow {

namespace {

constexpr QPoint kDescriptionOffset{8, -19};
constexpr QPoint kOverlayTextOffset{8, 0};
constexpr QPoint kChartTextOffset{15, -6};
constexpr int kBoxPadding = 4;  // the label box's width beyond its text
constexpr int kLabelLineStep = 20;  // between the characteristics of lights at one position
// The dirty area of a label line, from the light's shifted pixel and the line's offset.
constexpr int kDirtyLeft = 8, kDirtyAbove = 20, kDirtyRight = 15, kDirtyBelow = 25;

}  // namespace

// An index outside the table or a null table gives a result with nothing shown.
LightLabelResult PaintLightLabel(QPainter& overlayCanvas, QPainter& cleanChart, const LightLabelInputs& in, size_t index,
                                 bool onOverlay, QPoint offset, bool skipDescription)
{
    LightLabelResult result;
    if (in.lights == nullptr || index >= in.lights->size()) return result;
    const chartmanager::TMapLightSector& light = (*in.lights)[index];
    const QPoint at = light.screen + offset;
    const auto label = [&](QPainter& canvas, QPoint topLeft, overlay::Colour background, const std::string& text) {
        const int width = overlay::DrawLabel(canvas, in.context, topLeft.x(), topLeft.y(), background,
                                             QString::fromStdString(text), in.textColour, false);
        // Keeps the farthest edge of all labels drawn: a text 50 wide starting at x 108 gives 162.
        result.rightEdge = std::max(result.rightEdge, topLeft.x() + width + kBoxPadding);
    };

    if (onOverlay && in.lightsCursorInfo && !skipDescription && in.descriptionPositions && in.descriptions) {
        // Positions and descriptions are parallel lists; the shorter one sets the limit.
        const size_t count = std::min(in.descriptionPositions->size(), in.descriptions->size());
        for (size_t d = 0; d < count; ++d) {
            if ((*in.descriptionPositions)[d] != light.position) continue;
            label(overlayCanvas, at + kDescriptionOffset, in.background, (*in.descriptions)[d]);
            if (!(*in.descriptions)[d].empty()) result.textShown = true;
        }
    }
    // The option governs the overlay only; on the chart image the characteristic is drawn without
    // it.
    if (!in.lightsCursorInfo && onOverlay) return result;
    // Equal limits mean the label does not depend on the sector; a light with limits 90 and 180 is
    // labelled only while inSector is set.
    if (light.sectorStart == light.sectorEnd || light.inSector) {
        result.sectorShown = true;
        if (onOverlay) label(overlayCanvas, at + kOverlayTextOffset, in.background, light.text);
        else label(cleanChart, at + kChartTextOffset, overlay::clNone, light.text);
    }
    return result;
}

void PaintHoveredLightLabels(QPainter& overlayCanvas, const LightLabelInputs& in, const std::vector<int32_t>& hovered,
                             QPoint pan)
{
    if (in.lights == nullptr) return;
    const std::vector<chartmanager::TMapLightSector>& lights = *in.lights;
    const chartmanager::TMapLightSector* first = nullptr;
    int lineOffset = 0;
    bool descriptionDrawn = false;
    for (const int32_t index : hovered) {
        if (index < 0 || size_t(index) >= lights.size()) continue;
        const chartmanager::TMapLightSector& light = lights[size_t(index)];
        // The first valid index fixes the position, and the walk ends at the first light
        // elsewhere, so lights at one position must be adjacent in `hovered`.
        if (first == nullptr) first = &light;
        else if (light.position != first->position) break;
        const QPoint offset = pan + QPoint(0, lineOffset);
        const LightLabelResult r =
            PaintLightLabel(overlayCanvas, overlayCanvas, in, size_t(index), true, offset, descriptionDrawn);
        // The description belongs to the position, so the lights that follow skip it.
        if (r.textShown) descriptionDrawn = true;
        if (r.textShown || r.sectorShown) {
            const QPoint at = light.screen + offset;
            // For a light at (100, 200) with right edge 162, the area runs from (108, 180) to
            // (177, 225); the 20 pixels above take in the description, which starts 19 above.
            const int right = std::max(r.rightEdge, at.x() + kDirtyLeft) + kDirtyRight;
            overlay::AddOverlayDirtyRect(at.x() + kDirtyLeft, at.y() - kDirtyAbove, right, at.y() + kDirtyBelow);
        }
        // Only a characteristic uses up a line, so the third of three labelled lights sits 40
        // pixels lower.
        if (r.sectorShown) lineOffset += kLabelLineStep;
    }
}

void LightLabelsLayer::Paint(overlay::OverlayCanvas& on, bool /*tick*/)
{
    const std::vector<int32_t>& hovered = window_.HoveredLights();
    if (hovered.empty()) return;
    LightLabelInputs in;
    in.lights = &lights_.Lights();
    in.descriptionPositions = &lights_.DescriptionPositions();
    in.descriptions = &lights_.Descriptions();
    in.lightsCursorInfo = chartmanager::ActiveMapConfig().GetToggle(chartmanager::kKeyLightsCursor);
    in.context = on.primitives;
    in.textColour = chartmanager::WindowColourSettings.LabelTextColour;
    in.background = window_.WindowColour();
    // Painter state changed by the labels is put back, so that it does not reach whatever is drawn
    // next.
    on.canvas.save();
    PaintHoveredLightLabels(on.canvas, in, hovered, on.frame.OverlayPanOffset);
    on.canvas.restore();
}

}  // namespace korvan::mainwindow
