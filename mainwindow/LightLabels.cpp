/*
 * Paints the labels of one light, chosen by index, and reports what was drawn and how far right it
 * reaches. Descriptions come first and go to the overlay alone; the light's own text follows, on
 * the overlay or on the chart picture, if its sector applies.
 */
#include "mainwindow/LightLabels.h"

#include <algorithm>

namespace korvan::mainwindow {

namespace {

constexpr QPoint kDescriptionOffset{8, -19};
constexpr QPoint kOverlayTextOffset{8, 0};
constexpr QPoint kChartTextOffset{15, -6};
constexpr int kBoxPadding = 4;  // the label box's width beyond its text

}  // namespace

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
        // The furthest edge so far is kept: a label at x 108 with width 50 reaches 162, but an
        // earlier 180 stays.
        result.rightEdge = std::max(result.rightEdge, topLeft.x() + width + kBoxPadding);
    };

    if (onOverlay && in.lightsCursorInfo && !skipDescription && in.descriptionPositions && in.descriptions) {
        // Positions and descriptions pair up by index, so the shorter list sets the limit.
        const size_t count = std::min(in.descriptionPositions->size(), in.descriptions->size());
        for (size_t d = 0; d < count; ++d) {
            if ((*in.descriptionPositions)[d] != light.position) continue;
            label(overlayCanvas, at + kDescriptionOffset, in.background, (*in.descriptions)[d]);
            if (!(*in.descriptions)[d].empty()) result.textShown = true;
        }
    }
    // Without cursor information the overlay gets no label, while the chart picture still goes on
    // to the sector test.
    if (!in.lightsCursorInfo && onOverlay) return result;
    // Equal sector angles count as shown whatever inSector says.
    if (light.sectorStart == light.sectorEnd || light.inSector) {
        result.sectorShown = true;
        if (onOverlay) label(overlayCanvas, at + kOverlayTextOffset, in.background, light.text);
        else label(cleanChart, at + kChartTextOffset, overlay::clNone, light.text);
    }
    return result;
}

}  // namespace korvan::mainwindow
