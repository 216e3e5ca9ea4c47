#pragma once
// The main chart window's two off-screen bitmaps and the passes that fill them. The chart image
// holds the chart as the main view drew it plus the chart-image layers, rebuilt by RepaintChart
// after each chart redraw. The overlay bitmap is rebuilt by PaintOverlay on every pass: the chart
// image at the pan offset, then every layer in its fixed order; only the changed area (this
// frame's and the previous frame's) is copied to the screen.
//
// Main thread only. The two painters stay open on the bitmaps from their making to their
// replacement, so a pass allocates nothing to start drawing; each pass and chart repaint starts
// them from their opening state. A copy of an open bitmap would change under the next pass, so
// no reader gets one: readers take deep copies or paint from the bitmap, under the overlay lock,
// which the pass holds for its whole run.

#include <QFont>
#include <QImage>
#include <QPainter>

#include <mutex>

#include "overlay/OverlayFrame.h"
#include "overlay/OverlayNeeds.h"
#include "overlay/OwnTrack.h"

namespace korvan::overlay {

class OverlayPainter {
public:
    OverlayPainter(WindowForOverlay& window, PaintersForOverlay& painters);
    ~OverlayPainter();
    OverlayPainter(const OverlayPainter&) = delete;
    OverlayPainter& operator=(const OverlayPainter&) = delete;

    // Makes both bitmaps of the chart box's size, 32 bits per pixel.
    void CreateBitmaps();
    // One overlay pass; `tick` is set by the main loop after new sensor data (records own data
    // and marks own ship's surroundings for the screen copy). False when nothing was drawn (the
    // settings not loaded yet, no chart scale, no main view). An exception from a painter leaves
    // the lock, skips the screen copy and goes on to the caller.
    bool PaintOverlay(bool tick);
    // Rebuilds the chart image from the main view and the chart-image layers; nothing before the
    // initial settings are loaded or while the chart itself is dragged.
    void RepaintChart();

    OverlayFrame& Frame() { return frame_; }
    // Copies of the bitmaps as the last pass or repaint left them, taken under the overlay lock;
    // later passes never change them. A null image before the bitmaps are made. Throws
    // std::logic_error when called from inside a pass (the pass holds the lock).
    QImage ChartImage() const;
    QImage OverlayImage() const;
    // Draws `area` of the overlay bitmap at the same place on `onto`, under the overlay lock.
    void DrawOverlay(QPainter& onto, const QRect& area) const;
    QSize BitmapSize() const { return OverlayBitmap.size(); }
    // The chart image under the overlay, for the layers of a pass to paint from while the pass
    // runs; never to be copied or kept. Throws std::logic_error outside a pass.
    const QImage& ChartImageInPass() const;
    // The area the last pass copied to the screen.
    QRect LastCopiedArea() const { return lastCopied_; }

    mutable std::mutex OverlayLock;

private:
    void OpenCanvases();
    void CloseCanvases();
    // The font the chart canvas starts each pass and chart repaint with: the label font, which
    // the chart layer writes with first. The chart's own drawing writes no text, so a canvas that
    // keeps it from pass to pass is set no new font.
    const QFont& ChartCanvasFont() const;
    void StartFrame(const chartview::MapView& view, const OwnShipForOverlay& own);
    // Takes the overlay lock for a reader; throws when the pass holds it.
    std::unique_lock<std::mutex> ReaderLock() const;
    void PaintLayers(OverlayCanvas& on, const OwnShipForOverlay& own, bool tick);
    // Paints a layer this painter draws itself; false for the layers of other painters.
    bool PaintOwnLayer(OverlayLayer layer, OverlayCanvas& on, const OwnShipForOverlay& own, bool tick);

    WindowForOverlay& window_;
    PaintersForOverlay& painters_;
    OverlayFrame frame_;
    QImage ChartBitmap;
    QImage OverlayBitmap;
    // Open on the bitmaps above (declared after them: they end before the bitmaps go), with the
    // font the overlay canvas opened with. The chart canvas starts its passes with the label
    // font instead (ChartCanvasFont).
    QPainter chartCanvas_;
    QPainter overlayCanvas_;
    QFont overlayFont_;
    bool inPass_ = false;
    QRect lastCopied_;
    OwnTrack track_;
};


// Pixels per nautical mile of a view at its centre, measured on the chart; 0 when the view
// cannot convert.
float MeasurePixelsPerNm(const chartview::MapView& view, QSize client);

}  // namespace korvan::overlay
