// The NAVTEX markers on the chart: which messages are marked, each position tested alone against
// the chart area, the drawing order (read first, new and kept on top, the selected one last and
// highlighted) and the colours.

#include <gtest/gtest.h>

#include "overlay/marks/NavtexMarkers.h"
#include "overlay/navtools/test/NavToolCanvas.h"

namespace korvan::overlay::test {
namespace {

constexpr Colour kKept = 0x000000FF, kRead = 0x00808080, kFresh = 0x00FF0000, kWindow = 0x00FFFFFF;

class NavtexMarkers : public NavToolCanvasTest {
protected:
    NavtexMarkers() { bitmap.fill(QColor(0, 0, 0)); }  // a dark chart: the window colour shows
    ce::GeoPoint At(double bearingDeg, double rangeNm) const
    {
        ce::GeoPoint p{};
        ce::geo::DirPosComputation(kCentre, p, bearingDeg * M_PI / 180.0, rangeNm);
        return p;
    }
    void Paint(int selected = -1)
    {
        QPainter canvas(&bitmap);
        PaintNavtexMarkers(&canvas, messages, {harness.view, area, 3.78f, {kKept, kRead, kFresh, kWindow}, selected});
    }
    int Count(Colour c, QPoint around, int r = 25) const
    {
        int n = 0;
        for (int y = around.y() - r; y <= around.y() + r; ++y)
            for (int x = around.x() - r; x <= around.x() + r; ++x)
                n += bitmap.valid(x, y) && bitmap.pixelColor(x, y) == ToQColor(c);
        return n;
    }
    std::vector<NavtexMarkerMessage> messages = std::vector<NavtexMarkerMessage>(300);
};

TEST_F(NavtexMarkers, OnlyMessagesOnTheChartWithAPositionInTheAreaAreMarkedInTheirColours)
{
    const QPoint a = ScreenAt(kCentre, 0, 0), b = ScreenAt(kCentre, 90, 0.5), c = ScreenAt(kCentre, 270, 0.5);
    messages[0] = {"NA01", false, false, true, kCentre, {}};              // new
    messages[1] = {"NA02", true, true, true, At(90, 0.5), {}};            // kept (and read)
    messages[2] = {"NA03", false, true, true, At(270, 0.5), {}};          // read
    messages[3] = {"NA04", false, false, false, At(0, 0.5), {}};          // not on the chart
    messages[4] = {"NA05", false, false, true, At(0, 5), {}};             // outside the area
    // Several positions: each one marked alone, the one outside the area left out.
    messages[5] = {"NA06", false, false, true, At(180, 0.5), {At(180, 0.5), At(180, 5)}};
    Paint();
    EXPECT_GT(Count(kFresh, a), 20);
    EXPECT_GT(Count(kKept, b), 20);
    EXPECT_EQ(Count(kRead, b), 0) << "kept wins over read";
    EXPECT_GT(Count(kRead, c), 20);
    EXPECT_EQ(Count(kFresh, ScreenAt(kCentre, 0, 0.5), 10), 0) << "not on the chart";
    EXPECT_GT(Count(kFresh, ScreenAt(kCentre, 180, 0.5)), 20) << "first of several positions";
    EXPECT_EQ(Count(kWindow, a, 30), 0) << "no box fill unless highlighted";
}

TEST_F(NavtexMarkers, TheSelectedMessageIsDrawnOnceHighlightedOverTheOthers)
{
    const QPoint a = ScreenAt(kCentre, 0, 0);
    messages[7] = {"NA07", false, false, true, kCentre, {}};
    messages[8] = {"NA08", false, true, true, kCentre, {}};  // read, same place
    Paint(8);
    EXPECT_GT(Count(kRead, a), 20) << "the selected (read) message on top";
    EXPECT_GT(Count(kWindow, a), 20) << "highlighted: window-coloured box";
    bitmap.fill(QColor(0, 0, 0));
    Paint(-1);  // window hidden: drawn like the others, the new one over the read one
    EXPECT_EQ(Count(kWindow, a), 0);
    EXPECT_GT(Count(kFresh, a), 20);
    // Rows beyond 299 and a null canvas are not looked at.
    messages.resize(400);
    messages[350] = {"NA99", false, false, true, At(90, 0.5), {}};
    bitmap.fill(QColor(0, 0, 0));
    Paint();
    EXPECT_EQ(Count(kFresh, ScreenAt(kCentre, 90, 0.5)), 0);
    PaintNavtexMarkers(nullptr, messages, {harness.view, area, 3.78f, {}, -1});
}

}  // namespace
}  // namespace korvan::overlay::test
