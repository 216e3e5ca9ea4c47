#pragma once
// The no-data background of a view's scenes: the presentation library's no-data fill and its dot
// pattern over the whole screen. The pattern is anchored to a point of the chart (the view's
// pattern origin), so that it moves with the chart when the view is panned and a scene shifted
// by a pan matches one drawn afresh. Drawn once and copied into each scene while the screen, the
// colour scheme and the presentation library stay the same. Used by one draw thread only.

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <memory>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/draw/PresentationLibrary.h"

namespace korvan::chartview {

class NoDataBackground {
public:
    // Paints the background at the painter's origin with the pattern anchored at `anchor`
    // (pixels of the painter). `screen`: the screen rectangle in centred coordinates (y
    // upwards), as the drawing's projection gives it.
    void paint(QPainter& dc, const QRect& screen, const std::shared_ptr<ce::PresentationLibrary>& library, int32_t scheme,
               QPoint anchor);
    // Sets every pixel of `frame` (a 32-bit picture of the screen's size) to what paint gives on
    // it, copied in rows on the frame's painters; false, and `frame` unchanged, when it cannot
    // (another format or size, no library, a background not opaque throughout).
    bool fill(QImage& frame, const QRect& screen, const std::shared_ptr<ce::PresentationLibrary>& library, int32_t scheme,
              QPoint anchor);

    // What `fill` set the frame to: the pattern's tile (a hash of its pixels) anchored at
    // `anchor`; call after a fill that succeeded.
    ce::FrameBackground filled(QPoint anchor) const;

    // The period of the dot pattern, pixels.
    static constexpr int kPatternPeriod = 8;

private:
    // Makes the picture for the screen and scheme unless it is made; false without a library or
    // screen.
    bool ready(const QRect& screen, const std::shared_ptr<ce::PresentationLibrary>& library, int32_t scheme);
    // Where the picture's top left goes for the pattern's phase to be the anchor's: up to one
    // period before the painter's origin.
    static QPoint cornerFor(QPoint anchor);

    // The screen and one period more, the pattern anchored at its top left; of 32-bit RGB pixels
    // when the background is opaque throughout, as it is in every colour scheme of the library.
    QImage image_;
    uint64_t tile_ = 0;  // a hash of the pixels of the period's square at image_'s top left
    QRect screen_;
    int32_t scheme_ = -1;
    std::shared_ptr<ce::PresentationLibrary> library_;
};

}  // namespace korvan::chartview
