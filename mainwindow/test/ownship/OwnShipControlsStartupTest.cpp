// The own-ship update of the started main window enables the controls that need own ship: the
// chart following own ship once a position fixing system is set, the position, course and
// heading texts while their sensors report, the event mark while the ship makes way (the
// update runs once own ship has a position).

#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>

#include <memory>

#include "core/state/GlobalState.h"
#include "sentences/input/SensorTimeouts.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/StartedWindowFixture.h"

namespace korvan::mainwindow {
namespace {

using OwnShipControlsTest = test::StartedWindowTest;

TEST_F(OwnShipControlsTest, ControlsFollowTheSensorsOfOwnShip)
{
    std::unique_ptr<TForm1> form;
    StartWithRmcPosition(form);
    for (int pass = 0; pass < 25; ++pass) {
        core::NetworkChannelTexts[0].text = test::Rmc(54.5, 10.25, 90.0);  // 10 kn
        form->iTimers1Timer1(nullptr);
    }
    ASSERT_TRUE(form->MainLoopWork().ownShip.State().known);
    EXPECT_TRUE(form->AutoBtn->isEnabled());
    EXPECT_TRUE(form->AutoBtn2->isEnabled());
    EXPECT_TRUE(form->txLat->isEnabled());
    EXPECT_TRUE(form->txCOG->isEnabled());
    EXPECT_TRUE(form->txSOGX->isEnabled());
    EXPECT_FALSE(form->txHDT->isEnabled());  // no heading sensor
    EXPECT_TRUE(form->EventMarkBtn->isEnabled());
    EXPECT_TRUE(form->EventMarkBtn2->isEnabled());
    const int eastX = form->txLon->x();

    // West of Greenwich the longitude stands 7 pixels further right, once.
    for (int pass = 0; pass < 25; ++pass) {
        core::NetworkChannelTexts[0].text = test::Rmc(54.5, -10.25, 90.0);
        form->iTimers1Timer1(nullptr);
    }
    EXPECT_EQ(form->txLon->x(), eastX + 7);
    for (int pass = 0; pass < 25; ++pass) {
        core::NetworkChannelTexts[0].text = test::Rmc(54.5, 10.25, 90.0);
        form->iTimers1Timer1(nullptr);
    }
    EXPECT_EQ(form->txLon->x(), eastX);

    // The receiver falls silent: dead reckoning keeps the chart following, the course texts go.
    for (int slot : {sentences::kTimeoutPosition1, sentences::kTimeoutCogSog1}) core::SensorTimeouts[size_t(slot)] = -1;
    for (int pass = 0; pass < 12; ++pass) form->iTimers1Timer1(nullptr);
    EXPECT_TRUE(form->AutoBtn->isEnabled());
    EXPECT_FALSE(form->txLat->isEnabled());
    EXPECT_FALSE(form->txCOG->isEnabled());
    EXPECT_FALSE(form->txCOGX->isEnabled());
}

// The "2" beside HDG on both position panels tells that heading 2 gives the heading: shown
// exactly while heading 1 is lost and heading 2 reports.
TEST_F(OwnShipControlsTest, TheSecondHeadingMarkShowsWhileHeadingOneIsLostAndHeadingTwoReports)
{
    std::unique_ptr<TForm1> form;
    StartWithRmcPosition(form);
    ASSERT_NE(form->txHDG2, nullptr);
    ASSERT_NE(form->txHDG2X, nullptr);
    EXPECT_EQ(form->txHDG2->text(), "2");
    const struct {
        int heading1, heading2;
        bool marked;
    } cases[] = {{-1, 5, true}, {5, 5, false}, {5, -1, false}, {-1, -1, false}, {-1, 5, true}, {3, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "heading 1 " << c.heading1 << ", heading 2 " << c.heading2);
        for (int pass = 0; pass < 25; ++pass) {
            core::NetworkChannelTexts[0].text = test::Rmc(54.5, 10.25, 90.0);
            core::SensorTimeouts[size_t(sentences::kTimeoutHeading1)] = c.heading1;
            core::SensorTimeouts[size_t(sentences::kTimeoutHeading2)] = c.heading2;
            form->iTimers1Timer1(nullptr);
        }
        EXPECT_EQ(!form->txHDG2->isHidden(), c.marked);
        EXPECT_EQ(!form->txHDG2X->isHidden(), c.marked);
    }
}

}  // namespace
}  // namespace korvan::mainwindow
