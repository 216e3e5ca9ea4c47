#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <cmath>
#include <limits>
#include <vector>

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

// A band paints only the items whose points and anchor lie within their reach of its rows: no
// item in any style paints a row beyond that reach.
TEST(BandClip, NoItemPaintsBeyondItsReach)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* legend;
        Presentation shown;
        std::vector<DevicePoint> points;  // one part; none for a point symbol
        DevicePoint anchor;
        std::vector<double> values;
    } rows[] = {
        {"area", {0, 5, Style::Fill, CHBRN, 1}, {{40, 40}, {90, 45}, {80, 90}, {35, 85}, {40, 40}}, {60, 60}, {}},
        {"wide line", {0, 5, Style::Line, CHBLK, 3}, {{20, 60}, {100, 62}, {110, 100}}, {60, 60}, {}},
        {"dashed outline", {0, 5, Style::Outline, CHBLK, 2}, {{20, 60}, {100, 30}, {20, 100}}, {60, 60}, {}},
        {"soundings", {0, 5, Style::Soundings, SNDG1, 1}, {{30, 60}, {60, 61}, {90, 59}}, {60, 60}, {3.4, 12, -1.2}},
        {"isolated danger", {14010, 5, Style::Danger, ISDNG, 1}, {{50, 55}, {70, 65}}, {60.3f, 60.6f}, {}},
        {"small danger", {34051, 5, Style::Danger, CHBLK, 1}, {}, {60.3f, 60.6f}, {}},
        {"light sector", {0, 5, Style::Light, LITRD, 1}, {}, {60.5f, 60.5f}, {10, 200}},
        {"light flare", {0, 5, Style::Light, LITGN, 1}, {}, {60.5f, 60.5f}, {nan, nan}},
        {"buoy", {0, 5, Style::Buoy, CHBLK, 1}, {}, {60.5f, 60.5f}, {}},
        {"beacon", {0, 5, Style::Beacon, CHBLK, 1}, {}, {60.5f, 60.5f}, {}},
        {"point", {0, 5, Style::Generic, CHBLK, 1}, {}, {60.5f, 60.5f}, {}},
    };
    const std::vector<QColor> colours(256, QColor(Qt::black));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        Scene scene;
        scene.dataSets.resize(1);
        SceneItem item;
        item.anchor = row.anchor;
        item.colourCode = 3;
        item.partCount = row.points.empty() ? 0 : 1;
        scene.points = row.points;
        if (!row.points.empty()) scene.partEnds.push_back(uint32_t(row.points.size()));
        scene.values = row.values;
        scene.items.push_back(item);
        float top = row.anchor.y, bottom = row.anchor.y;
        for (const DevicePoint& p : row.points) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        QImage image(120, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            const DrawContext ctx{&painter, QRect(-60, -60, 120, 120)};
            ObjectPainter(ctx, scene, colours, DepthSettings{}).paint(scene.items[0], row.shown);
        }
        const float reach = ObjectPainter::reachOf(row.shown);
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
                ++painted;
                EXPECT_TRUE(float(y) >= top - reach && float(y) <= bottom + reach) << "row " << y;
            }
        EXPECT_GT(painted, 0);
    }
}

}  // namespace
}  // namespace ce
