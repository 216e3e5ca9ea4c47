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

#include "outside/chartengine/draw/PresentationLibrary.h"

namespace korvan::chartview {

class NoDataBackground {
public:
    // Paints the background at the painter's origin with the pattern anchored at `anchor`
    // (pixels of the painter). `screen`: the screen rectangle in centred coordinates (y
    // upwards), as the drawing's projection gives it.
    void paint(QPainter& dc, const QRect& screen, const std::shared_ptr<ce::PresentationLibrary>& library, int32_t scheme,
               QPoint anchor);

    // The period of the dot pattern, pixels.
    static constexpr int kPatternPeriod = 8;

private:
    QImage image_;  // the screen and one period more, the pattern anchored at its top left
    QRect screen_;
    int32_t scheme_ = -1;
    std::shared_ptr<ce::PresentationLibrary> library_;
};

}  // namespace korvan::chartview
