#pragma once
// The main chart window's two off-screen bitmaps and the passes that fill them. The chart image
// holds the chart as the main view drew it plus the chart-image layers, rebuilt by RepaintChart
// after each chart redraw. The overlay bitmap is rebuilt by PaintOverlay on every pass: the chart
// image at the pan offset, then every layer in its fixed order; only the changed area (this
// frame's and the previous frame's) is copied to the screen.
//
// Main thread only. The overlay lock is held for the whole pass and entered by nothing else.

#include <QImage>

#include <mutex>

#include "overlay/OverlayFrame.h"
#include "overlay/OverlayNeeds.h"
#include "overlay/OwnTrack.h"

namespace korvan::overlay {

class OverlayPainter {
public:
    OverlayPainter(WindowForOverlay& window, PaintersForOverlay& painters);
    OverlayPainter(const OverlayPainter&) = delete;
    OverlayPainter& operator=(const OverlayPainter&) = delete;

    // Makes both bitmaps of the chart box's size, 32 bits per pixel.
    void CreateBitmaps();
    // One overlay pass; `tick` is set by the main loop after new sensor data (records own data
    // and marks own ship's surroundings for the screen copy). An exception from a painter leaves
    // the lock, skips the screen copy and goes on to the caller.
    void PaintOverlay(bool tick);
    // Rebuilds the chart image from the main view and the chart-image layers; nothing before the
    // initial settings are loaded or while the chart itself is dragged.
    void RepaintChart();

    OverlayFrame& Frame() { return frame_; }
    const QImage& ChartImage() const { return chartImage_; }
    const QImage& OverlayImage() const { return overlayImage_; }
    // The area the last pass copied to the screen.
    QRect LastCopiedArea() const { return lastCopied_; }

    std::mutex OverlayLock;

private:
    void StartFrame(const chartview::MapView& view, const OwnShipForOverlay& own);
    void PaintLayers(OverlayCanvas& on, const OwnShipForOverlay& own, bool tick);
    // Paints a layer this painter draws itself; false for the layers of other painters.
    bool PaintOwnLayer(OverlayLayer layer, OverlayCanvas& on, const OwnShipForOverlay& own, bool tick);

    WindowForOverlay& window_;
    PaintersForOverlay& painters_;
    OverlayFrame frame_;
    QImage chartImage_;
    QImage overlayImage_;
    QRect lastCopied_;
    OwnTrack track_;
    QPainter* chartCanvas_ = nullptr;  // on the chart image during a pass
};

// Pixels per nautical mile of a view at its centre, measured on the chart; 0 when the view
// cannot convert.
float MeasurePixelsPerNm(const chartview::MapView& view, QSize client);

}  // namespace korvan::overlay
