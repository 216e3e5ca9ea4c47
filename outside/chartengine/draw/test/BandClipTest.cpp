#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRegion>

#include "outside/chartengine/draw/ObjectPainter.h"

namespace ce {
namespace {

// The isolated danger's symbol as the painter draws it: a circle and a cross of wide lines.
void paintCross(QImage& image, QPointF at, const QRegion* clip)
{
    QPainter p(&image);
    if (clip) p.setClipRegion(*clip);
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(at, 7.0, 7.0);
    p.drawLine(at + QPointF(-4, -4), at + QPointF(4, 4));
    p.drawLine(at + QPointF(-4, 4), at + QPointF(4, -4));
}

// What painting in bands relies on: the painter cuts wide lines at the bounds of its clip, so a
// cross straddling a band edge is changed by a band's clip, and is not once two pixels far from it
// give the band's clip the bounds of the whole picture.
TEST(BandClip, AWideLineCrossIsTheSameThroughAClipOfTheWholePicturesBounds)
{
    const int reach = ObjectPainter::kDangerSymbolReach;
    const QRegion corners = QRegion(0, 0, 1, 1) | QRegion(63, 63, 1, 1);
    int cutDiffers = 0, boundedDiffers = 0;
    for (int i = 0; i < 2000; ++i) {
        const QPointF at(double(float(24 + (i % 97) * 0.0137)), double(float(24 + (i / 97) * 0.0213)));
        ASSERT_GT(at.x() - reach, 1);
        QImage whole(64, 64, QImage::Format_RGB32), cut(64, 64, QImage::Format_RGB32), bounded(64, 64, QImage::Format_RGB32);
        for (QImage* image : {&whole, &cut, &bounded}) image->fill(Qt::white);
        paintCross(whole, at, nullptr);
        const int edge = int(at.y());
        for (const QRect band : {QRect(0, 0, 64, edge), QRect(0, edge, 64, 64 - edge)}) {
            const QRegion alone(band), withCorners = QRegion(band) | corners;
            paintCross(cut, at, &alone);
            paintCross(bounded, at, &withCorners);
        }
        cutDiffers += cut != whole;
        boundedDiffers += bounded != whole;
    }
    EXPECT_GT(cutDiffers, 0);
    EXPECT_EQ(boundedDiffers, 0);
}

}  // namespace
}  // namespace ce
