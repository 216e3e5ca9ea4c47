// The own-ship update of the started main window enables the controls that need own ship: the
// chart following own ship once a position fixing system is set, the position, course and
// heading texts while their sensors report, the event mark while the ship makes way (the
// update runs once own ship has a position).

#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>

#include <memory>

#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/ownship/OwnShipSensors.h"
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

// A heading sensor other than HDT or THS (here VHW) gives the calculations their heading too:
// the main loop copies the heading in use, so that a relative bearing turns true by it.
TEST_F(OwnShipControlsTest, AVhwHeadingIsTheHeadingTheCalculationsUse)
{
    core::SettingsBlock_typ block{};
    core::SetSettingsBlockDefaults(block);
    test::PositionFromRmcOnChannelOne(block);
    constexpr int kNetworkChannel1 = 13;
    constexpr int kHeading1 = 4;  // sensor slot 5, from 0
    block.sensor_port[kHeading1] = kNetworkChannel1;
    block.sensor_id[kHeading1] = sentences::kKindHdgVHW;
    block.backward = 0;
    ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
    auto form = std::make_unique<TForm1>();
    StartShown(*form, true);
    sentences::OwnShipSensors.headingForCalculations = 0.0f;
    const std::string vhw = sentences::WithNmeaChecksum("$VDVHW,123.4,T,,M,5.0,N,,K");
    for (int pass = 0; pass < 25; ++pass) {
        core::NetworkChannelTexts[0].text = test::Rmc(54.5, 10.25, 90.0) + vhw;
        form->iTimers1Timer1(nullptr);
    }
    ASSERT_FLOAT_EQ(sentences::OwnShipSensors.heading, 123.4f);
    EXPECT_FLOAT_EQ(sentences::OwnShipSensors.headingForCalculations, 123.4f);
    core::NetworkChannelTexts[0].text = sentences::WithNmeaChecksum("$IIBRG,,,,30,R");
    form->iTimers1Timer1(nullptr);
    EXPECT_EQ(sentences::OwnShipSensors.receivedBearing, 153);
}

}  // namespace
}  // namespace korvan::mainwindow
