// The once-a-second display refresh: its rules on their own, then on the started window.

#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <cmath>

#include "chartview/MapView.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "core/state/GlobalState.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/DisplayRefresh.h"
#include "mainwindow/navtools/BearingControls.h"
#include "platform/vcl/Panel.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/UpDown.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {
namespace {

// The cases fix the rule from both sides. A step is allowed when its ratio to the band's chart
// scale is high enough: 22000 / 100000 = 0.22 passes and 15000 / 100000 = 0.15 does not, unless
// the band is offered. Step 1500 is refused even when offered, and also at 1500 / 3000 = 0.5, a
// ratio that would pass by itself.
TEST(DisplayRefresh, ZoomingInBeyondTheBandsChartIsOfferedNearItsScaleAndNeverAt1To1500)
{
    const struct {
        uint32_t step, band;
        bool offered;
        int32_t inUse;
        bool allowed;
    } cases[] = {
        {22000, 100000, false, 22000, true},    // ratio 0.22
        {15000, 100000, false, 15000, false},   // ratio 0.15
        {15000, 100000, true, 15000, true},     // the offered band
        {3000, 0, false, 3000, true},           // no chart in the band: ratio against 1
        {1500, 0, true, 1500, false},           // the largest scale
        {1500, 3000, false, 1500, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loop::RightZoomAllowed(c.step, c.band, c.offered, c.inUse), c.allowed) << c.step << " " << c.band;
}

// OverviewFollow gives nothing while the overview may stay as it is, and a new centre and rotation
// when it must move. The test starts from inputs that need no move and then spoils one condition
// at a time.
TEST(DisplayRefresh, TheOverviewRecentresOnlyWhenOwnShipLeavesItsPlace)
{
    // A 165 x 230 overview: R = 100; own ship at rest in its place is (82, 215).
    loop::OverviewFollowInputs in;
    // The place lies R below the panel's middle: 230 / 2 + 100 = 215, and across it is 165 / 2 =
    // 82 in whole pixels.
    in.panelWidth = 165;
    in.panelHeight = 230;
    in.ownShip = QPoint(82, 215);
    in.sogKnots = 10.0;
    // The course is 5 degrees off the overview's rotation of 40, inside the 10 that are tolerated.
    in.cogDeg = 45.0;
    in.rotationDeg = 40.0;
    EXPECT_FALSE(loop::OverviewFollow(in)) << "within 10 degrees, in the band, below the line";

    // The band round column 82 is narrow: 69 is 13 pixels to the left and 96 is 14 to the right,
    // and both are already outside. In the last case the course is 389, so plain subtraction gives
    // 349 degrees, while the turn the short way is 11.
    const struct {
        const char* what;
        QPoint at;
        double cog;
    } due[] = {
        {"moved up past the line", QPoint(82, 129), 45.0},
        {"left of the band", QPoint(69, 215), 45.0},
        {"right of the band", QPoint(96, 215), 45.0},
        {"off the bottom", QPoint(82, 231), 45.0},
        {"turned by more than 10 degrees, the short way", QPoint(82, 215), 40.0 + 360.0 - 11.0},
    };
    // Position and course are both set for each case, so no case inherits the cause of the one
    // before.
    for (const auto& c : due) {
        in.ownShip = c.at;
        in.cogDeg = c.cog;
        EXPECT_TRUE(loop::OverviewFollow(in)) << c.what;
    }

    // Re-centring puts the centre R pixels ahead along the turn, and the direction up.
    in.ownShip = QPoint(82, 215);
    // 130 - 40 = 90, so ahead is straight to the right on the panel as it is still drawn: the new
    // centre moves 100 in x and not at all in y.
    in.cogDeg = 130.0;  // 90 degrees to the right of the overview's up
    const auto to = loop::OverviewFollow(in);
    ASSERT_TRUE(to);
    EXPECT_EQ(to->centre, QPoint(82 + 100, 215));
    EXPECT_DOUBLE_EQ(to->rotationDeg, 130.0);

    // At rest the display course decides, and the line does not count.
    in.sogKnots = 0.5;
    // The course over ground is still 130, which would force a turn if it counted. The display
    // course equals the rotation of 40, so nothing is due, even at row 100, above the row 129 that
    // was past the line under way.
    in.displayCourseDeg = 40.0;
    in.ownShip = QPoint(82, 100);
    EXPECT_FALSE(loop::OverviewFollow(in));

    // The side panel's 256-pixel overview keeps own ship in the band about its own middle.
    in.panelWidth = 256;
    // With a width of 256 the middle is column 128, and 115 and 141 lie 13 pixels to either side
    // of it. Were the band still round column 82, the middle itself would be outside.
    in.sogKnots = 10.0;
    in.cogDeg = 45.0;
    in.ownShip = QPoint(128, 215);
    EXPECT_FALSE(loop::OverviewFollow(in)) << "in the middle of a wide overview";
    in.ownShip = QPoint(115, 215);
    EXPECT_TRUE(loop::OverviewFollow(in)) << "left of the wide overview's band";
    in.ownShip = QPoint(141, 215);
    EXPECT_TRUE(loop::OverviewFollow(in)) << "right of the wide overview's band";
}

TEST(DisplayRefresh, TheWindPanelIsRewrittenFromAChangeOfATenth)
{
    // WindPanelDue also updates the kept sums when it reports a change. The first call must leave
    // the other sum at 5, though 9 is passed in, or the second call would find no difference to
    // report.
    loop::WindSums kept{10.0f, 5.0f};
    EXPECT_FALSE(loop::WindPanelDue(kept, {10.05f, 9.0f}, false));
    EXPECT_TRUE(loop::WindPanelDue(kept, {10.05f, 9.0f}, true)) << "the other wind with the relative panel";
    EXPECT_FLOAT_EQ(kept.other, 9.0f);
    EXPECT_TRUE(loop::WindPanelDue(kept, {10.2f, 9.0f}, false));
    EXPECT_FLOAT_EQ(kept.own, 10.2f);
}

// Runs the refresh by calling the timer handler directly, so each call stands for one second and
// no test waits for real time.
class DisplayTick : public test::StartedWindowTest {
protected:
    DisplayTick()
    {
        // The sensor states are already saved here, because the member initialisers below run
        // before this body.
        StartShown(form, false);
    }
    ~DisplayTick() override
    {
        // The form is still alive at this point; members are destroyed only after the destructor's
        // body.
        sentences::OwnShipSensors = saved_;
        sentences::PositionSensors = savedPositions_;
    }

    TForm1 form;

private:
    sentences::OwnShipSensorState saved_ = sentences::OwnShipSensors;
    std::array<sentences::PositionSensor, 2> savedPositions_ = sentences::PositionSensors;
};

// 10.3 m/s is 20.02 knots and shows as "20"; 10.2 m/s is 19.83 knots and shows as "19.8". The pair
// sits on either side of the limit.
TEST_F(DisplayTick, TheWindSpeedInKnotsDropsItsDecimalFrom20AndALostSensorKeepsItsDashes)
{
    core::SensorTimeouts[size_t(sentences::kTimeoutWind)] = 10;
    form.btnWindKnot->setChecked(true);
    const struct {
        float metresPerSecond;
        const char* shown;
    } cases[] = {{10.3f, "20"}, {10.2f, "19.8"}};
    for (const auto& c : cases) {
        sentences::OwnShipSensors.trueWindSpeed = c.metresPerSecond;
        sentences::OwnShipSensors.trueWindDirection = 275.0f;
        // Forces the rewrite, since the two speeds differ by just a tenth, close to the change
        // below which the panel may be left alone.
        form.WindPanelSum = -1.0f;  // as each minute does
        form.iTimers1Timer3(nullptr);
        EXPECT_EQ(form.txWndSpd->text(), c.shown);
        EXPECT_EQ(form.txWndDir->text(), QString::fromUtf8("275°"));
    }
    // The sensor is lost: "---", and its speed of -1 is not shown.
    core::SensorTimeouts[size_t(sentences::kTimeoutWind)] = 1;
    // A count of 1 runs out in this pass. The next pass checks that the dashes stay once the loss
    // has been handled.
    form.iTimers1Timer3(nullptr);
    EXPECT_EQ(form.txWndSpd->text(), "---");
    form.iTimers1Timer3(nullptr);
    EXPECT_EQ(form.txWndSpd->text(), "---");
}

TEST_F(DisplayTick, TheEditFieldsShowTheirValuesTwoSecondsAfterTyping)
{
    // The draught is kept in tenths, so 73 comes back as " 7.3 m" in place of the half-typed "7,".
    core::SettingsBlock.draught = 73;
    form.udWheelover->setEnabled(true);
    // The minimum goes first so that -1 is within the range when the position is set. The field
    // shows that position as dashes.
    form.udWheelover->SetMin(-1);
    form.udWheelover->SetPosition(-1);
    form.edDraught->setText("7,");
    form.edWheelover->setText("0.5");
    form.edDraught->setFocus();
    // Set after the texts and the focus, so the count is exactly 2 whatever those calls did: the
    // first pass leaves the typing alone, the second ends it.
    form.EditSettleCountdown = 2;
    form.iTimers1Timer3(nullptr);
    EXPECT_EQ(form.edDraught->text(), "7,") << "still typing";
    form.iTimers1Timer3(nullptr);
    EXPECT_EQ(form.edDraught->text(), " 7.3 m");
    EXPECT_EQ(form.edWheelover->text(), "------");
    EXPECT_FALSE(form.edDraught->hasFocus());
    EXPECT_EQ(form.EditSettleCountdown, 0);
}

TEST_F(DisplayTick, BeforeOwnShipIsKnownTheSensorsValuesAreShownAndALapsedHeadingIsLost)
{
    ASSERT_FALSE(form.txHDT == nullptr);
    core::SensorTimeouts[size_t(sentences::kTimeoutCogSog2)] = 10;
    // These values tell rounding from cutting off: 7.26 becomes 7.3, with the course padded to
    // three digits, and 11.94 becomes 11.9.
    sentences::PositionSensors[1].courseOverGround = 7.26f;
    sentences::PositionSensors[1].speedOverGround = 11.94f;
    auto& own = sentences::OwnShipSensors;
    own.heading = 123.4f;
    // The ages count down once per pass. A heading age of 2 survives the first pass and lapses in
    // the second, while the water speed's age of 1 lapses at once. A lapsed value is also set to
    // 0, so the dashes cannot be derived from the number alone.
    own.headingAge = 2;
    own.speedThroughWater = 9.5f;
    own.speedThroughWaterAge = 1;
    form.iTimers1Timer3(nullptr);
    EXPECT_EQ(form.txCOG->text(), QString::fromUtf8("007.3 °"));
    EXPECT_EQ(form.txSOGX->text(), "11.9");
    EXPECT_EQ(form.txHDT->text(), QString::fromUtf8("123.4 °"));
    EXPECT_EQ(form.txSTW->text(), "---");
    EXPECT_EQ(form.txSTWX->text(), "---");
    EXPECT_EQ(own.speedThroughWater, 0.0f);

    form.iTimers1Timer3(nullptr);
    EXPECT_EQ(form.txHDT->text(), "---    ");
    EXPECT_EQ(form.txHDTX->text(), "---    ");
    EXPECT_EQ(own.heading, 0.0f);
}

// Bearings and the EBL taken relative to the heading fall back to true bearings when the
// heading is lost: nothing shows "R" over a heading of 0.
TEST_F(DisplayTick, RelativeBearingsAndEblFallBackToTrueWhenTheHeadingIsLost)
{
    auto* controls = form.findChild<BearingControls*>(QStringLiteral("BearingControls"));
    ASSERT_NE(controls, nullptr);
    auto& own = sentences::OwnShipSensors;
    own.heading = 100.0f;
    own.headingAge = 2;
    // Runs out in the same pass as the heading age above, so no other count keeps the heading
    // alive after the second refresh.
    core::SensorTimeouts[size_t(sentences::kTimeoutHeading1)] = 2;
    for (QToolButton* button : {controls->btnBrgTrue, controls->btnEblTrue}) {
        button->click();
        ASSERT_EQ(button->text(), "R") << "relative while the heading comes";
    }
    form.iTimers1Timer3(nullptr);
    EXPECT_EQ(controls->btnBrgTrue->text(), "R") << "the heading still counts";
    form.iTimers1Timer3(nullptr);
    ASSERT_EQ(form.txHDT->text(), "---    ");
    // Just one button of each pair was clicked, but both tool bars' buttons must fall back, in
    // text and in checked state.
    for (QToolButton* button : {controls->btnBrgTrue, controls->btnBrgTrueX, controls->btnEblTrue, controls->btnEblTrueX}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_EQ(button->text(), "T");
        EXPECT_FALSE(button->isChecked());
    }
    // The fixture's destructor restores the two sensor states but not this count.
    core::SensorTimeouts[size_t(sentences::kTimeoutHeading1)] = -1;
}

// The window started with RMC on network channel 1 as position and course 1.
class OverviewFollowTick : public test::StartedWindowTest {
protected:
    OverviewFollowTick()
    {
        StartWithRmcPosition(form);
        // Set before the timer pass so that this pass sizes the overview; the test needs a panel
        // with a real height.
        form->OverviewResizePending = true;
        form->iTimers1Timer1(nullptr);
    }
    ~OverviewFollowTick() override { form.reset(); }

    std::unique_ptr<TForm1> form;
};

TEST_F(OverviewFollowTick, TheOverviewTurnsToTheCourseAndCentresAheadOfOwnShip)
{
    ASSERT_GT(form->MiniPanel->height(), 10);
    const std::string rmc = sentences::WithNmeaChecksum("$GPRMC,120000,A,4542.0000,N,09100.0000,W,10.0,45.0,010125,,,A");
    for (int pass = 0; pass < 25; ++pass) {  // the own-ship update runs about once a second
        // The sentence is supplied anew for every pass, as a receiver would keep sending it.
        core::NetworkChannelTexts[0].text = rmc;
        form->iTimers1Timer1(nullptr);
    }
    ASSERT_TRUE(form->MainLoopWork().ownShip.State().known);
    double scale = 0.0, rotation = 0.0;
    int32_t lonBefore = 0, latBefore = 0, lonAfter = 0, latAfter = 0;
    uint32_t limit = 0;
    // Read after the own-ship passes and just before the refresh, so a changed centre can only
    // come from the refresh.
    form->OverviewView->GetViewParameters(&scale, &lonBefore, &latBefore, &rotation, &limit);
    form->iTimers1Timer3(nullptr);
    // Heading 45 at 10 kn: the overview turns to the course and is centred anew.
    EXPECT_DOUBLE_EQ(form->OverviewRotation, 45.0);
    EXPECT_DOUBLE_EQ(form->OverviewView->rotation(), 45.0);
    form->OverviewView->GetViewParameters(&scale, &lonAfter, &latAfter, &rotation, &limit);
    // A move along either axis is enough; the exact centre is covered by the OverviewFollow test.
    EXPECT_TRUE(lonAfter != lonBefore || latAfter != latBefore);
}

}  // namespace
}  // namespace korvan::mainwindow
