#pragma once
// What a pass of the overlay's renderers draws from besides the notices: the view as the chart
// picture shows it and the ENC cells the picture shows. A renderer keeps these of its last
// completed pass; a pass whose every part is as it was then would draw what that pass drew,
// and puts the kept drawing over its picture instead of drawing again.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QTransform>

#include <cstdint>
#include <string>
#include <vector>

#include "aio/AioPicture.h"
#include "chartview/AioLayers.h"
#include "outside/chartengine/store/GeoId.h"
#include "outside/chartengine/view/Projection.h"

namespace navtor {

// The view of one chart picture: the projection's geometry and screen, the chart's rotation,
// the scene rectangle, where the painter puts its logical pixels on the picture, the picture's
// size and row layout and the render target's resolution (dots per inch).
struct ViewKey {
    ce::ProjectionInit projection;
    QSize screen;
    double rotationDeg = 0;
    QRect sceneRect;
    QTransform device;
    QSize picture;
    qsizetype bytesPerLine = 0;
    QImage::Format format = QImage::Format_Invalid;
    float dotsPerInch = 0;
    friend bool operator==(const ViewKey&, const ViewKey&) = default;
};
// Of a canvas with a projection, the painter and the picture it paints.
ViewKey ViewKeyOf(const korvan::chartview::AioCanvas& canvas, const QPainter& dc, const QImage& picture);

// One ENC cell of an AVCS database that the picture shows, as the notices are cut to it: its
// 8-character name, its data set and where the picture shows it (device pixels).
struct CellInView {
    std::u16string name;
    ce::GeoId dataSet;
    QRegion region;
    friend bool operator==(const CellInView&, const CellInView&) = default;
};
using CellsInView = std::vector<CellInView>;

}  // namespace navtor
