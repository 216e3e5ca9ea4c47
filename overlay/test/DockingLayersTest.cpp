// The anchor drop planning circle: drawn at the cursor, which becomes the anchor position, with
// a pen of 0.6 mm in whole pixels per millimetre of the main view.

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "overlay/navtools/DockingLayers.h"
#include "overlay/test/OverlayTestWindow.h"

namespace korvan::overlay::test {
namespace {

class AnchorBeingMoved final : public ProgramForDockingLayers {
public:
    DockingForOverlay Docking() const override
    {
        DockingForOverlay d;
        d.anchorBeingMoved = true;
        d.anchor = anchor;
        d.radiusNm = 0.5;
        return d;
    }
    void CheckAnchorWatch() override {}
    void MoveAnchorTo(const ce::GeoPoint& position) override { anchor = position; }
    ce::GeoPoint anchor{};
};

// The run of painted pixels where the circle crosses the row through its centre on the left.
int LeftEdgeWidth(const QImage& image, QPoint centre)
{
    int x = 0;
    while (x < centre.x() && image.pixelColor(x, centre.y()) == QColor(Qt::white)) ++x;
    int width = 0;
    while (x + width < centre.x() && image.pixelColor(x + width, centre.y()) != QColor(Qt::white)) ++width;
    return width;
}

TEST(AnchorDropPlanning, MovesTheAnchorToTheCursorAndDrawsItsCircleWithAPenOfWholeMillimetrePixels)
{
    chartview::test::ViewHarness harness{QSize(400, 400)};
    const ce::GeoPoint centre{-910000000, 457000000};
    harness.start(nullptr, centre, 30000);
    QPoint at;
    ASSERT_TRUE(harness.view.GeoToScreen(centre, at));
    struct Case {
        float pixelsPerMm;
        int densityPerMm;
        int pen;
    };
    // 0.6 mm: 0.6 x 6 = 3.6 gives 3 (not 0.6 x 6.9 = 4.1); never below 2 pixels.
    for (const Case c : {Case{6.9f, 6, 3}, Case{3.7f, 3, 2}, Case{10.9f, 10, 6}}) {
        QImage bitmap{400, 400, QImage::Format_RGB32};
        bitmap.fill(Qt::white);
        OverlayFrame frame;
        frame.cursorGeo = centre;
        frame.pixelsPerNm = 200;
        frame.pixelsPerMm = c.pixelsPerMm;
        frame.densityPerMm = c.densityPerMm;
        AnchorBeingMoved program;
        DockingLayers layers(program);
        {
            QPainter canvas(&bitmap);
            OverlayCanvas on{bitmap, canvas, harness.view, frame, {}};
            layers.Planning().Paint(on, false);
        }
        EXPECT_EQ(program.anchor.lat, centre.lat);
        EXPECT_EQ(program.anchor.lon, centre.lon);
        EXPECT_EQ(LeftEdgeWidth(bitmap, at), c.pen) << c.pixelsPerMm << " pixels per mm";
    }
}

}  // namespace
}  // namespace korvan::overlay::test
