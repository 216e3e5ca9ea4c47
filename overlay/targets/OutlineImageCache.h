#pragma once
// Kept images of the small outlines the target painters draw with wide pens (the vessel
// triangle): a wide pen makes the raster engine build and fill a stroke path for every
// outline, while most targets of a pass share an outline with a pass before. The outline is
// drawn once into a transparent image with the same pen and render hints and copied at its
// place after that; the key is the outline's integer points relative to its place, its colour
// and its pen width, so the copy is the pixels the pen would draw. Main thread only.

#include <QImage>
#include <QPainter>
#include <QPoint>

#include <array>
#include <cstddef>
#include <unordered_map>

#include "overlay/OverlayFrame.h"

namespace korvan::overlay {

inline constexpr std::size_t kOutlinePoints = 4;

class OutlineImageCache {
public:
    // Draws the polyline through `points` (relative to `at`) with a solid pen of `colour` and
    // `width` pixels onto `canvas`. A canvas with a transformation is drawn on directly.
    void DrawPolyline(QPainter& canvas, QPoint at, const std::array<QPoint, kOutlinePoints>& points, Colour colour,
                      int width);

    std::size_t Size() const { return images_.size(); }

private:
    struct Key {
        std::array<QPoint, kOutlinePoints> points;
        Colour colour;
        int width;
        QPainter::RenderHints hints;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Outline {
        QImage image;
        QPoint offset;  // of the image's top left from the outline's place
    };
    const Outline& Kept(const Key& key);

    std::unordered_map<Key, Outline, KeyHash> images_;
};

}  // namespace korvan::overlay
