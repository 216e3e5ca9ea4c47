// Own ship's position sources: the records copied into own ship's state, missing course and
// speed keeping the last values, the dead-reckoning origin and the start of dead reckoning.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/chartengine/geo/Units.h"
#include "overlay/movement/PositionSources.h"

namespace korvan::overlay {
namespace {

// Keeps the last value passed to each setter, so a test can read what StartDeadReckoning sent to
// the panel. The labels are copied into strings because the pointer passed in need not outlive the
// call. The -1 starts differ from the numbers expected later, so a call left out shows up.
class RecordingPanel : public DeadReckoningPanel {
public:
    void Show() override { shown = true; }
    void SetCourseLabel(const char* text) override { courseLabel = text; }
    void SetSpeedLabel(const char* text) override { speedLabel = text; }
    void ShowCourse(int value) override { course = value; }
    void ShowSpeedTenths(int value) override { speedTenths = value; }
    void LayoutAndMarkReady() override { ready = true; }
    void ReleaseTrackControlIfDue() override {}
    bool shown = false, ready = false;
    std::string courseLabel, speedLabel;
    int course = -1, speedTenths = -1;
};

class PositionSources : public ::testing::Test {
protected:
    PositionSources()
    {
        // PositionSourceRecord has no default initialisers, so the records are cleared before
        // single fields are set; clearing afterwards would wipe the values below.
        ClearPositionSources(records);
        records[0].current = ce::geo::toGeoPoint(10.0, 54.0);
        records[0].fixQuality = 2;
        records[0].systemType = 1;
        records[0].course = 45;
        records[0].speed = 12;
        records[0].courseLetter = 'P';
        records[1].current = ce::geo::toGeoPoint(10.5, 54.5);
    }
    PositionSourceRecords records;
    SecureSyncPosition monitor;
    OwnShipSourceState own;
};

TEST_F(PositionSources, ThePrimaryAndSecondarySourcesAreCopiedAndNoneZeroesThem)
{
    SelectPositionSource(records, monitor, own, 0, 1);
    EXPECT_NEAR(own.latitudeDeg, 54.0, 1e-6);
    EXPECT_NEAR(own.secondLongitudeDeg, 10.5, 1e-6);
    EXPECT_EQ(own.fixQuality, 2);
    monitor.position = ce::geo::toGeoPoint(11.0, 55.0);
    monitor.mode = 'A';
    // The second longitude stays at the 10.5 that the call before took from record 1, while the
    // first position now comes from the monitor.
    SelectPositionSource(records, monitor, own, kSecureSyncSource, 7);  // 7: second position unchanged
    EXPECT_NEAR(own.longitudeDeg, 11.0, 1e-6);
    EXPECT_NEAR(own.secondLongitudeDeg, 10.5, 1e-6);
    // The monitor's 'A' was selected just before, so the ' ' expected below has to come from the
    // reset that -1 causes.
    SelectPositionSource(records, monitor, own, -1, -1);
    EXPECT_EQ(own.longitudeDeg, 0);
    EXPECT_EQ(own.secondLatitudeDeg, 0);
    EXPECT_EQ(own.mode, ' ');
    EXPECT_EQ(own.systemType, kSystemNone);
}

TEST_F(PositionSources, MissingCourseOrSpeedKeepsTheLastValues)
{
    SelectCourseSpeedSource(records, own, 0, -1);
    EXPECT_EQ(own.courseOverGround, 45);
    EXPECT_EQ(own.courseLetter, 'P');
    // Exactly the limits at which a value counts as missing, the same floats as kNoCourse and
    // kNoSpeed. The next call must leave the 45 and 12 that the first one took from record 0.
    records[0].course = 360.0f;
    records[0].speed = 102.3f;
    SelectCourseSpeedSource(records, own, 0, -1);
    EXPECT_EQ(own.courseOverGround, 45);
    EXPECT_EQ(own.speedOverGround, 12);
    EXPECT_EQ(own.referenceHeading, 45);  // no heading source: the course
    own.headingSource = 1;
    own.heading = 50;
    // The reference heading is worked out inside the call, so the new heading counts only after
    // another one.
    SelectCourseSpeedSource(records, own, 0, -1);
    EXPECT_EQ(own.referenceHeading, 50);
}

TEST_F(PositionSources, TheOriginIsUnchangedOnlyWhenSetTwiceAndDeadReckoningTruncatesItsOffsets)
{
    EXPECT_EQ(+records[kDeadReckoningRecord].systemType, kSystemNone);  // copies: the records are packed
    EXPECT_EQ(+records[kDeadReckoningRecord].originSource, -1);
    const ce::GeoPoint origin = ce::geo::toGeoPoint(10.0, 54.0);
    own.headingSource = 1;
    own.heading = 10;
    own.speedOverGround = 8.25f;
    // The cleared record holds a different origin, so the first set gives 0 and the same point
    // again gives 1. With a heading source the course letter is 'D'; with waterSpeedSource still 0
    // the speed letter is 'X'.
    SetDeadReckoningOrigin(records, own, origin, 0);
    EXPECT_EQ(+records[kDeadReckoningRecord].unchanged, 0);
    SetDeadReckoningOrigin(records, own, origin, 0);
    EXPECT_EQ(+records[kDeadReckoningRecord].unchanged, 1);
    EXPECT_EQ(+records[kDeadReckoningRecord].courseLetter, 'D');
    EXPECT_EQ(+records[kDeadReckoningRecord].speedLetter, 'X');

    records[kDeadReckoningRecord].course = 7.4f;  // 2.6 degrees to port of the heading
    RecordingPanel panel;
    // The offset 7.4 - 10 = -2.6 is cut to -2, and the record's course is rebuilt from it as 10 -
    // 2 = 8; rounding would give -3 and 7. The speed, 8.25 knots or 82.5 tenths, is cut to 82 in
    // the same way.
    StartDeadReckoning(records, own, panel);
    EXPECT_EQ(panel.course, -2);  // int(-2.6), toward zero
    EXPECT_FLOAT_EQ(+records[kDeadReckoningRecord].course, 8.0f);
    EXPECT_EQ(panel.speedTenths, 82);
    EXPECT_EQ(panel.courseLabel, "HDT");
    EXPECT_EQ(panel.speedLabel, "SOG");
    EXPECT_TRUE(panel.shown && panel.ready);
    EXPECT_EQ(own.systemType, kSystemDeadReckoning);
    EXPECT_EQ(own.fixQuality, 0);
}

}  // namespace
}  // namespace korvan::overlay
