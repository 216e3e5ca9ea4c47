#pragma once
// The no-data background of a view's scenes: the presentation library's no-data fill and its dot
// pattern over the whole screen. Drawn once and copied into each scene while the screen, the
// colour scheme and the presentation library stay the same (the pattern is anchored to the
// screen, so a copy equals a fresh fill). Used by one draw thread only.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <memory>

#include "outside/chartengine/draw/PresentationLibrary.h"

namespace korvan::chartview {

class NoDataBackground {
public:
    // Paints the background at the painter's origin. `screen`: the screen rectangle in centred
    // coordinates (y upwards), as the drawing's projection gives it.
    void paint(QPainter& dc, const QRect& screen, const std::shared_ptr<ce::PresentationLibrary>& library, int32_t scheme);

private:
    QImage image_;
    QRect screen_;
    int32_t scheme_ = -1;
    std::shared_ptr<ce::PresentationLibrary> library_;
};

}  // namespace korvan::chartview
