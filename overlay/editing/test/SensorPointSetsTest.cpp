// The sentence decoder's point sets on the overlay: the TriNav grid rows from the reference
// position and the numbered position-list groups, each only while its time-out runs and the
// display preset is not Standard; empty points are left out of their lines.

#include <gtest/gtest.h>

#include "outside/chartengine/geo/Units.h"
#include "overlay/editing/SensorPointSets.h"
#include "overlay/navtools/test/NavToolCanvas.h"
#include "sentences/equipment/EquipmentSentences.h"

namespace korvan::overlay::test {
namespace {

class FakeSensorPoints : public ProgramForSensorPoints {
public:
    SensorPointsForOverlay SensorPoints() const override { return state; }
    SensorPointsForOverlay state{.standardPreset = false, .chainsCurrent = true, .listsCurrent = true};
};

class SensorPointSetsTest : public NavToolCanvasTest {
protected:
    SensorPointSetsTest()
    {
        frame.palette.UINFM = kToolColour;
        frame.palette.NINFO = 0x00123456;
        sentences::receivedPoints = {};
        sentences::triNavPosition = kCentre;
    }
    ~SensorPointSetsTest() override
    {
        sentences::receivedPoints = {};
        sentences::triNavPosition = {};
    }
    void Paint(LayerPainter& layer)
    {
        bitmap.fill(Qt::white);
        QPainter canvas(&bitmap);
        OverlayCanvas on = On(canvas);
        layer.Paint(on, true);
    }
    // A position-list entry at `rangeNm` and `bearingDeg` from the centre.
    static void ListEntry(int index, double bearingDeg, double rangeNm)
    {
        ce::GeoPoint p{};
        ce::geo::DirPosComputation(kCentre, p, bearingDeg * M_PI / 180.0, rangeNm);
        sentences::receivedPoints[size_t(index)] = {ce::geo::nrm2deg(p.lon), ce::geo::nrm2deg(p.lat)};
    }
    FakeSensorPoints program;
};

TEST_F(SensorPointSetsTest, AGridRowJoinsItsPointsAroundTheReferenceAndSkipsEmptyOnes)
{
    // Row 2: east at 0.3 NM, an empty point, then north-east at 0.5 NM.
    sentences::receivedPoints[9] = {0.3, 90.0};
    sentences::receivedPoints[10] = {0.0, 180.0};
    sentences::receivedPoints[11] = {0.5, 45.0};
    SensorPointGridLayer layer{program};
    Paint(layer);
    const QPoint east = ScreenAt(kCentre, 90, 0.3), northEast = ScreenAt(kCentre, 45, 0.5);
    EXPECT_TRUE(Near(east, 2)) << "the point's circle";
    EXPECT_TRUE(Near((east + northEast) / 2, 2)) << "the row joins its points";
    EXPECT_FALSE(Near(ScreenAt(kCentre, 180, 0.3), 3)) << "an empty point is not drawn";
    EXPECT_FALSE(Near((east + ScreenAt(kCentre, 180, 0.3)) / 2, 3)) << "nor joined";

    for (const SensorPointsForOverlay off : {SensorPointsForOverlay{.standardPreset = true, .chainsCurrent = true},
                                             SensorPointsForOverlay{.standardPreset = false, .chainsCurrent = false}}) {
        program.state = off;
        Paint(layer);
        EXPECT_EQ(ToolPixels(), 0) << "standard preset or time-out run out";
    }
}

TEST_F(SensorPointSetsTest, GroupsWithAFirstPositionAreNumberedPolylinesAndTheFinalLineIsJoined)
{
    // Group 1: five positions along bearing 90; group 2 has no first position.
    for (int k = 0; k < kSensorGroupPoints; ++k) ListEntry(k, 90, 0.1 + 0.1 * k);
    ListEntry(6, 180, 0.4);
    ListEntry(7, 200, 0.4);
    // The final line of four positions west of the centre.
    for (int k = 0; k < kSensorFinalLinePoints; ++k) ListEntry(kSensorFinalLineFirst + k, 270, 0.2 + 0.1 * k);
    SensorPointGroupsLayer layer{program};
    Paint(layer);
    EXPECT_TRUE(Near((ScreenAt(kCentre, 90, 0.1) + ScreenAt(kCentre, 90, 0.5)) / 2, 1)) << "group 1";
    EXPECT_FALSE(Near((ScreenAt(kCentre, 180, 0.4) + ScreenAt(kCentre, 200, 0.4)) / 2, 3)) << "group 2 has no first";
    EXPECT_TRUE(Near((ScreenAt(kCentre, 270, 0.2) + ScreenAt(kCentre, 270, 0.5)) / 2, 1)) << "the final line";
    // The number 1 is written right of and above the fifth point.
    const QPoint fifth = ScreenAt(kCentre, 90, 0.5);
    int numberInk = 0;  // text may be smoothed: any magenta tint counts
    for (int y = fifth.y() - 14; y < fifth.y() - 2; ++y)
        for (int x = fifth.x() + 1; x < fifth.x() + 10; ++x) {
            const QColor c = bitmap.pixelColor(x, y);
            numberInk += c.green() < 200 && c.red() > 150 && c.blue() > 150;
        }
    EXPECT_GT(numberInk, 3) << "the group's number";

    program.state.listsCurrent = false;
    Paint(layer);
    EXPECT_EQ(ToolPixels(), 0) << "time-out run out";
}

}  // namespace
}  // namespace korvan::overlay::test
