// The dead-reckoning entries and position offsets, alone and on the started main window.

#include "mainwindow/ownship/DeadReckoningEntry.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "mainwindow/TForm1.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/UpDown.h"

namespace korvan::mainwindow {
namespace {

using deadreckoning::DeadReckoningEntry;
using deadreckoning::PositionOffsets;

TEST(DeadReckoningEntryTest, CourseAndSpeedByMode)
{
    DeadReckoningEntry e;
    e.sensorCourseDeg = 100;
    e.sensorSpeedKnots = 10;
    // In mode 'D' the entry is an offset to the sensor's course, limited to 30 degrees either way:
    // 45 is kept as 30 and gives 100 + 30 = 130. In mode 'X' it is the course itself, and going
    // past one end lands on the other: 360 becomes 0 and -1 becomes 359.
    const struct {
        char mode;
        int asked, kept, entry;
        double course;
        const char* text;
    } courses[] = {
        {'D', 45, 30, 30, 130, "+30"}, {'D', -40, -30, -30, 70, "-30"}, {'D', 0, 0, 0, 100, "+0"},
        {'X', 360, 0, 0, 0, "0"},      {'X', -1, 359, 359, 359, "359"}, {'X', 200, 200, 200, 200, "200"},
    };
    // All rows share one entry. The 'D' row with 0 gives 100 again after 70, so an offset counts
    // from the sensor's course and not from the last result.
    for (const auto& c : courses) {
        e.courseMode = c.mode;
        EXPECT_EQ(deadreckoning::ChangeCourse(e, c.asked), c.kept) << c.mode << c.asked;
        EXPECT_EQ(e.courseEntryDeg, c.entry) << c.mode << c.asked;  // a direct entry keeps the course steered
        EXPECT_DOUBLE_EQ(e.courseDeg, c.course) << c.mode << c.asked;
        EXPECT_EQ(deadreckoning::CourseText(e, c.kept), c.text);
    }
    e.speedMode = 'D';
    // Speeds are entered in tenths of a knot. The offset 150 is limited to 100, which is 10.0
    // knots on top of the sensor's 10; a direct entry is limited to 999, or 99.9 knots.
    EXPECT_EQ(deadreckoning::ChangeSpeed(e, 150), 100);
    EXPECT_DOUBLE_EQ(e.speedKnots, 20.0);
    EXPECT_EQ(deadreckoning::SpeedText(e, -25), "-2.5");
    e.speedMode = 'X';
    EXPECT_EQ(deadreckoning::ChangeSpeed(e, 1200), 999);
    EXPECT_DOUBLE_EQ(e.speedKnots, 99.9);
    EXPECT_EQ(deadreckoning::SpeedText(e, 55), "5.5");
    e.speedMode = '?';  // only kept
    EXPECT_EQ(deadreckoning::ChangeSpeed(e, 42), 42);
    EXPECT_EQ(e.speedEntryTenths, 42);
    EXPECT_DOUBLE_EQ(e.speedKnots, 99.9);
}

TEST(DeadReckoningEntryTest, OffsetsInMinutesWithTheirLetters)
{
    PositionOffsets o;
    EXPECT_EQ(deadreckoning::OffsetText(o, true), "0.000' S");  // zero reads south and west
    EXPECT_EQ(deadreckoning::OffsetText(o, false), "0.000' W");
    o.editing = true;  // a step rewrites the field's text: the edit begun by a click ends
    // The first flag picks latitude and the second the direction. One step is a thousandth of a
    // minute, and south is stored as negative degrees.
    EXPECT_EQ(deadreckoning::StepOffset(o, true, false), "0.001' S");
    EXPECT_NEAR(o.latitudeDeg * 60.0, -0.001, 1e-6);
    EXPECT_FALSE(o.editing);

    o.editing = true;
    deadreckoning::TakeOffsetText(o, "1.500' E");
    EXPECT_FALSE(o.editing);
    // 1.5 minutes / 60 = 0.025 degrees. The letter in the text decides both which offset is set
    // and its sign, so the W text below replaces this value with a negative one.
    EXPECT_NEAR(o.longitudeDeg, 0.025, 1e-12);
    deadreckoning::TakeOffsetText(o, "2.000' W");
    EXPECT_NEAR(o.longitudeDeg, -2.0 / 60.0, 1e-12);
    deadreckoning::TakeOffsetText(o, "3.000' Q");  // no such letter: nothing stored
    EXPECT_NEAR(o.longitudeDeg, -2.0 / 60.0, 1e-12);
    EXPECT_NEAR(o.latitudeDeg * 60.0, -0.001, 1e-6);
}

class DeadReckoningStartupTest : public test::StartedWindowTest {};

TEST_F(DeadReckoningStartupTest, TheControlsOfBothPanelsKeepTheEntries)
{
    TForm1 form;
    StartShown(form, false);
    form.DrEntry.courseMode = 'X';
    form.udDRcrs->SetPosition(359);
    // The step from 359 asks for 360, which the entry keeps as 0. The kept value has to be written
    // back to the up-down too, or its position and the course would drift apart.
    form.udDRcrs->Step(vcl::UpDownButton::Next);  // past north
    EXPECT_EQ(form.udDRcrs->Position(), 0);
    EXPECT_EQ(form.DrCourse, 0);
    EXPECT_EQ(form.edDRcrs->text(), "0");
    form.udDRcrs->Step(vcl::UpDownButton::Prev);
    EXPECT_EQ(form.udDRcrs->Position(), 359);

    form.DrEntry.courseMode = 'D';
    form.edDRcrs->setText("+45");
    // setText raises no key event, so the handler is called by hand. The typed +45 is limited to
    // 30, and the up-down takes the kept value.
    form.edDRcrsKeyUp(form.edDRcrs);
    EXPECT_EQ(form.DrCourse, 30);
    EXPECT_EQ(form.udDRcrs->Position(), 30);

    form.DrEntry.speedMode = 'X';
    // A comma is accepted as the decimal sign. 12.37 knots becomes 123 tenths; rounding would have
    // given 124.
    form.edDRspd->setText("12,37");
    form.edDRspdKeyUp(form.edDRspd);
    EXPECT_EQ(form.DrSpeed, 123);  // cut to tenths
    EXPECT_DOUBLE_EQ(form.DrEntry.speedKnots, 12.3);

    // Both offsets start at zero, so one step back reads 0.001' S and two steps forward read
    // 0.002' E.
    form.udLatOffs->Step(vcl::UpDownButton::Prev);
    EXPECT_EQ(form.mePosOffsN->text(), "0.001' S");
    form.udLonOffs->Step(vcl::UpDownButton::Next);
    form.udLonOffs->Step(vcl::UpDownButton::Next);
    EXPECT_EQ(form.mePosOffsE->text(), "0.002' E");
    EXPECT_NEAR(form.PositionOffsets.longitudeDeg * 60.0, 0.002, 1e-6);
}

}  // namespace
}  // namespace korvan::mainwindow
