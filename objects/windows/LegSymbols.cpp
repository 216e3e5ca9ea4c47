#include "objects/windows/LegSymbols.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace korvan::objects {

namespace {

// Design colours (Windows values, turned into RGB below) the recolouring knows.
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kGrey = qRgb(128, 128, 128);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

void DrawGeometry(QPainter& p, int geometry) {
    switch (geometry) {
        case 0:  // rhumb line: straight
            p.setPen(QPen(QColor(kBlack), 2));
            p.drawLine(2, 13, 15, 2);
            break;
        case 1:  // great circle
        case 2: {  // great circle of a route that is only shown: open arc
            QPainterPath arc;
            arc.moveTo(2, 13);
            arc.quadTo(3, 1, 15, 3);
            p.setPen(QPen(QColor(kBlue), geometry == 1 ? 2 : 1));
            p.drawPath(arc);
            break;
        }
        default:  // not a route leg
            p.setPen(QPen(QColor(kGrey), 1, Qt::DotLine));
            p.drawLine(2, 8, 15, 8);
            break;
    }
}

void DrawGroupMark(QPainter& p, int group) {
    p.setPen(Qt::NoPen);
    switch (group) {
        case 0:  // bit 0x04
            p.setBrush(QColor(kRed));
            p.drawRect(12, 10, 5, 5);
            break;
        case 1:  // bit 0x01
            p.setBrush(QColor(kGreen));
            p.drawEllipse(12, 10, 5, 5);
            break;
        case 2: {  // bit 0x10
            p.setBrush(QColor(kYellow));
            const std::array<QPoint, 3> triangle{QPoint(12, 15), QPoint(17, 15), QPoint(14, 10)};
            p.drawPolygon(triangle.data(), int(triangle.size()));
            break;
        }
        default:
            break;
    }
}

}  // namespace

vcl::ImageList DrawLegSymbols() {
    vcl::ImageList list(kLegSymbolWidth, kLegSymbolHeight);
    for (int group = 0; group < 4; ++group) {
        for (int geometry = 0; geometry < 4; ++geometry) {
            QImage image(kLegSymbolWidth, kLegSymbolHeight, QImage::Format_RGB32);
            image.fill(kWhite);
            QPainter p(&image);  // no smoothing: every pixel keeps a design colour
            DrawGeometry(p, geometry);
            DrawGroupMark(p, group);
            p.end();
            list.Add(image, kWhite);
        }
    }
    return list;
}

int LegSymbolIndex(int code) {
    const int group = code / 16, geometry = code % 16;
    if (code < 0 || group > 3 || geometry > 3) return -1;
    return (3 - group) * 4 + geometry;
}

}  // namespace korvan::objects
