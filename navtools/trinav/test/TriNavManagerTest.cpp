// The TriNav line objects: assembly vertex by vertex (out of order, repeated, lost first
// vertex, a new cycle, a count of one, indexes above the count) and the drawing of lines and
// the path on an image: straight and arc segments, the marked vertices' colour, visibility.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>

#include "navtools/trinav/TriNavManager.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::navtools {
namespace {

TriNavVertex Line(int number, int index, int count, double lat, double lon, const std::string& name = "L")
{
    return {.path = false, .markLetter = 'X', .name = name, .number = number, .index = index, .count = count,
            .segmentLetter = 'S', .latitude = lat, .longitude = lon};
}

TriNavVertex Path(int index, int count, double lat, double lon, char mark = 'N', char segment = 'S')
{
    return {.path = true, .markLetter = mark, .number = 1, .index = index, .count = count, .segmentLetter = segment,
            .latitude = lat, .longitude = lon};
}

std::vector<int> Indexes(const TriNavLine& line)
{
    std::vector<int> out;
    for (const TriNavPoint& p : line.Points) out.push_back(p.Index);
    return out;
}

TEST(TriNavAssembly, VerticesOutOfOrderMakeASortedCompleteLine)
{
    TriNavManager m;
    m.UpdateItem(Line(5, 1, 3, 60.0, 5.0));
    m.UpdateItem(Line(5, 3, 3, 60.2, 5.0));
    m.UpdateItem(Line(5, 3, 3, 61.0, 5.0));  // a repeated index: ignored
    EXPECT_EQ(m.PendingLine.Points.size(), 2u);
    m.UpdateItem(Line(5, 2, 3, 60.1, 5.0));
    ASSERT_EQ(m.Lines.count(5), 1u);
    EXPECT_EQ(Indexes(m.Lines[5]), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m.Lines[5].Points[2].Latitude, 60.2);
    EXPECT_TRUE(m.PendingLine.Points.empty());
}

TEST(TriNavAssembly, LostFirstVertexChangedCountAndNewCycle)
{
    TriNavManager m;
    m.UpdateItem(Line(5, 1, 2, 60.0, 5.0));
    m.UpdateItem(Line(6, 2, 2, 60.1, 5.0));  // line 6 never started
    m.UpdateItem(Line(5, 2, 3, 60.1, 5.0));  // another count
    m.UpdateItem(Line(5, 2, 2, 60.1, 5.0, "other"));  // another name
    EXPECT_TRUE(m.Lines.empty());
    EXPECT_EQ(m.PendingLine.Points.size(), 1u);
    m.UpdateItem(Line(5, 2, 2, 60.1, 5.0));
    EXPECT_EQ(m.Lines.count(5), 1u);

    // Vertex 1 of line 1 clears every line, line 1 itself too, before assembling it again.
    m.UpdateItem(Line(1, 1, 2, 59.0, 5.0));
    m.UpdateItem(Line(1, 2, 2, 59.1, 5.0));
    m.UpdateItem(Line(1, 1, 2, 58.0, 5.0));
    EXPECT_TRUE(m.Lines.empty());
    m.UpdateItem(Line(1, 2, 2, 58.1, 5.0));
    ASSERT_EQ(m.Lines.size(), 1u);
    EXPECT_EQ(m.Lines[1].Points[0].Latitude, 58.0);

    // Line 1 again replaces its entry; a vertex above the count still counts.
    m.UpdateItem(Line(2, 1, 2, 57.0, 5.0));
    m.UpdateItem(Line(2, 7, 2, 57.1, 5.0));
    EXPECT_EQ(Indexes(m.Lines[2]), (std::vector<int>{1, 7}));
}

TEST(TriNavAssembly, PathReplacesThePreviousOnlyWhenComplete)
{
    TriNavManager m;
    m.UpdateItem(Path(1, 2, 60.0, 5.0, 'P'));
    m.UpdateItem(Path(2, 2, 60.1, 5.0, 'P'));
    ASSERT_EQ(m.CurrentPath.Points.size(), 2u);
    EXPECT_TRUE(m.CurrentPath.Points[1].IsMarked);
    m.UpdateItem(Path(1, 3, 61.0, 5.0));
    m.UpdateItem(Path(2, 3, 61.1, 5.0));
    EXPECT_EQ(m.CurrentPath.Points[0].Latitude, 60.0) << "the incomplete path is not shown";
    m.UpdateItem(Path(3, 3, 61.2, 5.0));
    EXPECT_EQ(m.CurrentPath.Count, 3);
    EXPECT_FALSE(m.CurrentPath.Points[0].IsMarked);
    // Line vertices never carry the mark.
    TriNavVertex v = Line(3, 1, 1, 60.0, 5.0);
    v.markLetter = 'P';
    m.UpdateItem(v);
    ASSERT_EQ(m.Lines.count(3), 1u);  // a complete object of one point
    EXPECT_FALSE(m.Lines[3].Points[0].IsMarked);
}

// The waters at 60 N, 5 E on 400 x 400 pixels; the view is the whole image.
class PlainChart final : public ChartForTriNav {
public:
    bool GeoToScreen(const ce::GeoPoint& p, QPoint& out) const override
    {
        out = {int(std::lround((ce::geo::nrm2deg(p.lon) - 4.9) * 1000.0)),
               int(std::lround((60.3 - ce::geo::nrm2deg(p.lat)) * 1000.0))};
        return true;
    }
    bool GetViewRect(ce::GeoRect& out) const override
    {
        out = view;
        return true;
    }
    ce::GeoRect view{ce::geo::deg2nrm(4.9), ce::geo::deg2nrm(59.9), ce::geo::deg2nrm(5.3), ce::geo::deg2nrm(60.3)};
};

class TriNavPaint : public ::testing::Test {
protected:
    QImage Paint() const
    {
        QImage image(400, 400, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        if (byPainter) p.setClipRect(image.rect());  // not written straight: stroked
        m.Paint(&p, chart, {Qt::yellow, Qt::blue, Qt::green});
        EXPECT_EQ(p.pen().style(), Qt::DotLine) << "the pen is restored";
        return image;
    }
    static int Count(const QImage& image, QRect in, const QColor& colour)
    {
        int n = 0;
        for (int y = in.top(); y <= in.bottom(); ++y)
            for (int x = in.left(); x <= in.right(); ++x)
                if (image.pixelColor(x, y) == colour) ++n;
        return n;
    }
    TriNavManager m;
    PlainChart chart;
    bool byPainter = false;
};

TEST_F(TriNavPaint, LinesYellowPathBlueAndGreenAtMarks)
{
    m.UpdateItem(Line(1, 1, 2, 60.0, 5.0));  // (100, 300) to (100, 100)
    m.UpdateItem(Line(1, 2, 2, 60.2, 5.0));
    m.UpdateItem(Line(2, 1, 1, 60.1, 5.2));  // one point: never drawn
    m.UpdateItem(Path(1, 3, 60.0, 5.1));     // (200, 300) to (200, 200), then to (300, 200) marked
    m.UpdateItem(Path(2, 3, 60.1, 5.1));
    m.UpdateItem(Path(3, 3, 60.1, 5.2, 'P'));
    const QImage image = Paint();
    EXPECT_GT(Count(image, {98, 150, 5, 100}, Qt::yellow), 100);
    EXPECT_GT(Count(image, {198, 220, 5, 60}, Qt::blue), 60);
    EXPECT_GT(Count(image, {220, 198, 60, 5}, Qt::green), 60);
    EXPECT_EQ(Count(image, {0, 0, 400, 400}, Qt::black), 0);
}

TEST_F(TriNavPaint, ArcsFollowTheirSense)
{
    // From (100, 150) to (300, 150) round the centre (200, 150): clockwise on screen passes
    // above the centre, counter-clockwise below it.
    m.UpdateItem(Path(1, 2, 60.15, 5.0));
    TriNavVertex arc = Path(2, 2, 60.15, 5.2, 'N', 'C');
    arc.centreLatitude = 60.15;
    arc.centreLongitude = 5.1;
    arc.arcSense = 1.0;
    m.UpdateItem(arc);
    for (const bool painter : {false, true}) {
        byPainter = painter;
        const QImage image = Paint();
        EXPECT_GT(Count(image, {190, 45, 20, 10}, Qt::blue), 5) << "clockwise: over the top";
        EXPECT_EQ(Count(image, {190, 245, 20, 10}, Qt::blue), 0);
        // On the circle of 100 pixels: nothing a pixel and more inside or beyond it.
        EXPECT_GT(Count(image, {198, 48, 5, 5}, Qt::blue), 4);
        EXPECT_EQ(Count(image, {195, 53, 10, 90}, Qt::blue), 0);
        EXPECT_EQ(Count(image, {195, 40, 10, 6}, Qt::blue), 0);
    }
    byPainter = false;
    arc.arcSense = -1.0;
    m.UpdateItem(Path(1, 2, 60.15, 5.0));
    m.UpdateItem(arc);
    const QImage image = Paint();
    EXPECT_EQ(Count(image, {190, 45, 20, 10}, Qt::blue), 0);
    EXPECT_GT(Count(image, {190, 245, 20, 10}, Qt::blue), 5) << "counter-clockwise: underneath";
}

TEST_F(TriNavPaint, ASegmentThroughTheViewIsDrawnAnObjectBesideItIsNot)
{
    chart.view.east = ce::geo::deg2nrm(5.1);  // the view is the image's left half
    m.UpdateItem(Line(3, 1, 2, 60.1, 4.0));  // both ends far west and east of the view
    m.UpdateItem(Line(3, 2, 2, 60.1, 6.0));
    m.UpdateItem(Line(4, 1, 2, 60.0, 5.22));  // east of the view, on the image at x = 320
    m.UpdateItem(Line(4, 2, 2, 60.05, 5.22));
    const QImage image = Paint();
    EXPECT_GT(Count(image, {0, 198, 400, 5}, Qt::yellow), 300);
    EXPECT_EQ(Count(image, {310, 255, 20, 40}, Qt::yellow), 0);
}

}  // namespace
}  // namespace korvan::navtools
