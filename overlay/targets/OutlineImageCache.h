#pragma once
// Kept images of the small outlines the target painters draw many times a pass (the vessel
// triangle, the AtoN and base-station diamond): stroking an outline makes the raster engine
// build and fill a stroke for every target, while most targets of a pass share an outline with
// a pass before. The outline is drawn once into a transparent image with the same pen and render
// hints and copied at its place after that; the key is the outline's integer points relative to
// its place, its colour and its pen width, so the copy is the pixels the pen would draw. Without
// antialiasing every pixel of the outline is the pen's colour or untouched: the outline is kept
// as its runs of pixels along the rows and written straight into a 32-bit image the canvas
// paints on (no clip, plain source-over, full opacity), else filled as a one-bit mask with the
// pen's colour. Main thread only.

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPoint>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "overlay/OverlayFrame.h"

namespace korvan::overlay {

// The most points an outline kept here may have.
inline constexpr std::size_t kMostOutlinePoints = 8;

class OutlineImageCache {
public:
    // Draws the polyline through `points` (relative to `at`, at most kMostOutlinePoints) with a
    // solid pen of `colour` and `width` pixels onto `canvas`. A canvas with a transformation, or
    // a longer outline, is drawn on directly. The canvas keeps its pen.
    void DrawPolyline(QPainter& canvas, QPoint at, std::span<const QPoint> points, Colour colour, int width);

    std::size_t Size() const { return images_.size(); }

private:
    struct Key {
        std::array<QPoint, kMostOutlinePoints> points{};
        uint8_t count = 0;
        Colour colour = 0;
        int width = 0;
        QPainter::RenderHints hints;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    // A run of `length` pixels from (dx, dy) of the outline's place.
    struct Run {
        int16_t dx, dy, length;
    };
    struct Outline {
        QImage image;           // antialiased outlines: blended
        QBitmap mask;           // the others: the outline's pixels, filled with the pen's colour
        std::vector<Run> runs;  // and the same pixels as runs
        QRgb pixel = 0;         // of the runs: the colour, opaque
        QPoint offset;          // of the image's top left from the outline's place
    };
    static bool WriteRuns(QPainter& canvas, QPoint at, const Outline& outline);
    const Outline& Kept(const Key& key);

    std::unordered_map<Key, Outline, KeyHash> images_;
};

// The outlines the target painters keep from pass to pass.
OutlineImageCache& TargetOutlines();

}  // namespace korvan::overlay
