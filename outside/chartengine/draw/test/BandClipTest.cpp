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

// And a cross the bounds of neither clip come near (the symbol's reach and two pixels more) is the
// same through the band's clip alone: a band needs the far pixels only for a symbol near its edges.
TEST(BandClip, AWideLineCrossInsideTheBoundsOfBothClipsIsTheSameThroughTheBandsClip)
{
    const int reach = ObjectPainter::kDangerSymbolReach;
    const QRegion odd = QRegion(QRect(2, 2, 120, 60)) | QRegion(QRect(20, 62, 40, 60));
    int compared = 0;
    for (int i = 0; i < 2000; ++i) {
        const QPointF at(double(float(24 + (i % 97) * 0.0137 + (i % 7) * 3)), double(float(24 + (i / 97) * 0.0213 + (i % 5) * 4)));
        QImage whole(128, 128, QImage::Format_RGB32), banded(128, 128, QImage::Format_RGB32);
        for (QImage* image : {&whole, &banded}) image->fill(Qt::white);
        paintCross(whole, at, &odd);
        // Bands whose edges lie beyond the symbol's reach, the symbol in the band above or below.
        const int edge = int(at.y()) + (i % 2 ? reach + 3 : -reach - 3);
        bool inside = false;
        for (const QRect band : {QRect(0, 0, 128, edge), QRect(0, edge, 128, 128 - edge)}) {
            const QRegion inBand = odd & band;
            if (!inBand.boundingRect().adjusted(reach + 2, reach + 2, -reach - 2, -reach - 2).contains(at.toPoint())) continue;
            paintCross(banded, at, &inBand);
            inside = true;
        }
        if (!inside) continue;
        ++compared;
        EXPECT_EQ(banded, whole) << at.x() << " " << at.y();
    }
    EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace ce
