#pragma once
// The pixels of the main view's picture within a generated AIO notice's area that are near a
// colour: how the tests see that a notice is drawn there.

#include <QColor>
#include <QImage>
#include <QPoint>

#include <algorithm>
#include <cstdlib>

#include "chartview/MapView.h"
#include "outside/chartengine/geo/Units.h"
#include "tools/s57gen/AioCells.h"

namespace korvan::mainwindow::test {

inline int AioNoticePixelsNear(chartview::MapView& view, const QImage& picture, const s57gen::AioNotice& n, QColor colour)
{
    QPoint a, b;
    view.GeoToScreen(ce::geo::toGeoPoint(n.west, n.north), a);
    view.GeoToScreen(ce::geo::toGeoPoint(n.east, n.south), b);
    int near = 0;
    for (int y = std::max(a.y(), 0); y <= std::min(b.y(), picture.height() - 1); ++y)
        for (int x = std::max(a.x(), 0); x <= std::min(b.x(), picture.width() - 1); ++x) {
            const QColor c = picture.pixelColor(x, y);
            near += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) < 24;
        }
    return near;
}

}  // namespace korvan::mainwindow::test
