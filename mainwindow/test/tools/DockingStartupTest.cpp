// The docking display in the started program: the conning buttons show it (left click the
// conning pages, another button the anchor watch page), the one-second timer completes the
// motion values from the fed heading, position and course and the window shows them; the
// settings stage sets the rate-of-turn gauge; with the anchor watch on, the overlay draws the
// swing circle and the watch raises its alert through the alert manager. Both pages are grabbed
// by day and at night.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>
#include <QToolButton>

#include "alerts/AlarmManager.h"
#include "chartview/MapView.h"
#include "core/state/GlobalState.h"
#include "mainwindow/links/navtools/ForDocking.h"
#include "mainwindow/links/overlay/ForOverlay.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "navtools/docking/TDockingForm.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayPainter.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {
namespace {

constexpr int kNetworkChannel1 = 13;

class DockingStartup : public test::StartedWindowTest {
protected:
    ~DockingStartup() override
    {
        core::SettingsBlock.anchor_mode = 0;
        core::SettingsBlock.anchor_up = 1;
    }

    // The conning display and anchor watch page grabbed in both schemes.
    static void KeepPages(TForm1& form, navtools::TDockingForm& window, bool conningMode, const char* name)
    {
        for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
            test::SetWindowScheme(scheme);
            form.Daylight->blockSignals(true);
            form.Daylight->setCurrentIndex(scheme == core::kSchemeNight ? 2 : 0);
            form.Daylight->blockSignals(false);
            window.ShowPage(conningMode);  // the skin of the scheme
            window.Update();
            test::KeepGrab(window, (std::string(name) + (scheme == core::kSchemeNight ? "-night.png" : "-day.png")).c_str());
        }
        test::SetWindowScheme(core::kSchemeDay);
        form.Daylight->blockSignals(true);
        form.Daylight->setCurrentIndex(0);
        form.Daylight->blockSignals(false);
    }
};

TEST_F(DockingStartup, ConningButtonsShowTheWindowWithTheFedMotionValues)
{
    sentences::ResetDecoder();
    core::SettingsBlock_typ block{};
    core::SetSettingsBlockDefaults(block);
    test::PositionFromRmcOnChannelOne(block);
    block.sensor_port[sentences::kSlotHeading1 - 1] = kNetworkChannel1;
    block.sensor_id[sentences::kSlotHeading1 - 1] = sentences::kKindHDT;
    block.tc_rot_max = 12;
    block.anchor_mode = 2;  // the watch on, its anchor where own ship lies, a 300 m circle
    block.anchor_up = 0;
    block.anchor_range = 30;
    core::SetAnchorPosition(block, ce::geo::toGeoPoint(10.25, 54.5));
    ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
    auto form = std::make_unique<TForm1>();
    StartShown(*form, true);

    DockingDisplay* docking = DockingOf(*form);
    ASSERT_NE(docking, nullptr) << "made by the composition root";
    navtools::TDockingForm& window = docking->Form();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.sRot->Minimum(), -240) << "20 x tc_rot_max";
    EXPECT_EQ(window.sRot->Maximum(), 240);
    EXPECT_EQ(window.sRot->MajorTicks(), 13);
    EXPECT_TRUE(window.slMode->isChecked()) << "anchor_mode 2";
    EXPECT_EQ(window.ssRange->value(), 30);
    EXPECT_EQ(window.iRange->text(), "300");
    EXPECT_DOUBLE_EQ(window.CircleRadiusNm, 300.0 / 1852.0);
    EXPECT_EQ(MainWindowForOverlay(*form).OwnShip().rateOfTurn, window.SmoothedTurnRateForVector())
        << "the curved own-ship vector turns with the smoothed turn rate";

    form->ConningBtn->click();
    ASSERT_TRUE(window.isVisible());
    EXPECT_TRUE(window.ConningMode);
    EXPECT_TRUE(form->ConningBtn2->isChecked());

    // Heading 30, course 90 at 10 kn: the ship goes ahead and to starboard, 60 degrees off its head.
    const std::string hdt = sentences::WithNmeaChecksum("$HEHDT,30.0,T");
    for (int pass = 0; pass < 25; ++pass) {
        core::NetworkChannelTexts[0].text = test::Rmc(54.5, 10.25, 90.0) + hdt;
        form->iTimers1Timer1(nullptr);
    }
    // Two seconds: the first sees the heading change from the history's 0, the second none.
    form->iTimers1Timer3(nullptr);
    form->iTimers1Timer3(nullptr);
    form->iTimers1Timer1(nullptr);  // the 100 ms pass keeps the conning status bits
    form->iTimers1Timer3(nullptr);
    EXPECT_EQ(window.iLabel1->text(), "HDT");
    EXPECT_EQ(window.iHdt->text(), QString::fromUtf8("30.0°"));
    EXPECT_EQ(window.iSog->text(), "5.0");
    EXPECT_EQ(window.iTransBow->text(), "8.7");
    EXPECT_EQ(window.iTransStern->text(), "8.7");
    EXPECT_NEAR(sentences::OwnShipSensors.longitudinalGroundSpeed, 5.0, 1e-3);
    EXPECT_TRUE(window.iLedForward->Active());
    EXPECT_TRUE(window.iLedStbdBow->Active());
    EXPECT_TRUE(window.iLedStbdStern->Active());
    EXPECT_FALSE(window.iLedBackward->Active());
    EXPECT_FALSE(window.iLedPortBow->Active());
    KeepPages(*form, window, true, "DockingForm-conning");
    // Dragged, the window shows on the chart where it will land, and moves there on release.
    const QPoint start = window.pos();
    window.imgCentreMouseDown(QPoint(600, 500));
    window.imgCentreMouseMove(QPoint(560, 480));
    ASSERT_TRUE(form->PanelDragOutline.has_value());
    EXPECT_EQ(form->PanelDragOutline->size(), window.size());
    window.imgCentreMouseUp(QPoint(560, 480));
    EXPECT_FALSE(form->PanelDragOutline.has_value());
    EXPECT_NE(window.pos(), start);

    // A left click that releases the button hides the conning display.
    form->ConningBtn->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(form->ConningBtn2->isChecked());
    // Another button on the released button opens the anchor watch page, both buttons down.
    QTest::mousePress(form->ConningBtn, Qt::RightButton);
    ASSERT_TRUE(window.isVisible());
    EXPECT_FALSE(window.ConningMode);
    EXPECT_TRUE(window.pnBow->isVisible());
    EXPECT_TRUE(form->ConningBtn->isChecked());
    EXPECT_TRUE(form->ConningBtn2->isChecked());
    KeepPages(*form, window, false, "DockingForm-anchor");
    // A left click on the pressed button turns the anchor watch page into the conning display.
    form->ConningBtn->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.ConningMode);
    EXPECT_TRUE(form->ConningBtn->isChecked());
    // Another button on the pressed button in conning mode: the anchor watch page; again: hidden.
    QTest::mousePress(form->ConningBtn2, Qt::RightButton);
    EXPECT_FALSE(window.ConningMode);
    QTest::mousePress(form->ConningBtn2, Qt::RightButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(form->ConningBtn->isChecked());
    EXPECT_TRUE(window.ConningMode);
}


// A window left open while the operator goes from day to night takes the night colours.
TEST_F(DockingStartup, AnOpenWindowFollowsTheColourSchemeChange)
{
    auto form = std::make_unique<TForm1>();
    StartShown(*form, true);
    navtools::TDockingForm& window = DockingOf(*form)->Form();
    form->ConningBtn->click();
    ASSERT_TRUE(window.isVisible());
    const auto background = [&window] { return window.grab().toImage().pixelColor(2, 2).lightness(); };
    const int day = background();

    // Night through the main window's own handler; its 100 ms pass recolours the windows.
    const auto choose = [&form](int item) {
        form->Daylight->setCurrentIndex(item);
        form->DaylightChange(form->Daylight);
        form->iTimers1Timer1(nullptr);
    };
    choose(2);
    const int night = background();
    EXPECT_EQ(window.grab().toImage().pixelColor(2, 2), core::ToQColor(core::CurrentColours().WindowFace))
        << "the night's window face, as the other windows have it";
    choose(0);
    EXPECT_LE(night, day / 2) << "day " << day << ", night " << night;
    EXPECT_EQ(background(), day) << "and back to day";
}

class DockingOverlayStartup : public test::NoaaChartStartupTest {
protected:
    // The anchor watch warning is in the alert list and not rectified.
    static bool AnchorWarningActive()
    {
        for (const alerts::TAlarm& a : alerts::TheAlarmManager->Alerts())
            if (a.Type == tagALARM_TYPES::AT_ANCHOR_WATCH_WARNING && a.Active) return true;
        return false;
    }

    ~DockingOverlayStartup() override
    {
        core::SettingsBlock.anchor_mode = 0;
        core::SettingsBlock.anchor_up = 1;
        core::SensorTimeouts[sentences::kTimeoutPosition1] = 0;
    }
};

TEST_F(DockingOverlayStartup, AnchorWatchDrawsTheSwingCircleAndRaisesItsAlert)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "KORVAN_SHARED_DATA with the NOAA cell is missing";
    const ce::GeoPoint centre = chartview::test::firstCellCentre(*db);
    DockingDisplay* docking = DockingOf(*form);
    ASSERT_NE(docking, nullptr);
    ASSERT_NE(alerts::TheAlarmManager, nullptr);
    // Own ship at the chart's centre; the anchor 0.5 NM to the west with a 300 m circle.
    sentences::PositionSensors[0].position = centre;
    core::SensorTimeouts[sentences::kTimeoutPosition1] = 10;
    form->OwnShipDataReady = true;
    ce::GeoPoint anchorGeo{};
    ce::geo::DirPosComputation(centre, anchorGeo, ce::geo::deg2rad(270), 0.5);
    QPoint anchor;
    ASSERT_TRUE(harness->view.GeoToScreen(anchorGeo, anchor));
    core::SettingsBlock.anchor_up = 0;
    core::SettingsBlock.anchor_mode = 2;
    core::SetAnchorPosition(core::SettingsBlock, anchorGeo);
    docking->Form().SetRangeSliderPosition(30);
    form->PaintOverlay(false);  // measures the view's pixels per nautical mile

    constexpr overlay::Colour kProbe = 0x00FF00FF;
    overlay::OverlayFrame& frame = form->OverlayPainter_->Frame();
    frame.palette.DNGHL = kProbe;  // the circle of a watch in alarm
    form->PaintOverlay(false);
    EXPECT_TRUE(docking->Form().AnchorAlarm) << "own ship is 0.5 NM from the anchor";
    EXPECT_TRUE(AnchorWarningActive());
    const QImage overlay = form->OverlayPainter_->OverlayImage();
    const int r = int(300.0 / 1852 * frame.pixelsPerNm);
    ASSERT_GT(r, 10);
    for (const QPoint d : {QPoint(r, 0), QPoint(-r, 0), QPoint(0, r), QPoint(0, -r)})
        EXPECT_TRUE(test::ProbeNear(overlay, anchor + d, 2, kProbe)) << "the swing circle";

    // Own ship back at the anchor: the alarm clears and the alert is rectified.
    sentences::PositionSensors[0].position = anchorGeo;
    form->PaintOverlay(false);
    EXPECT_FALSE(docking->Form().AnchorAlarm);
    EXPECT_FALSE(AnchorWarningActive());

    // With the anchor watch page and Move down, a click within 10 pixels picks the anchor up;
    // it follows the cursor until the next click drops it, which clears the plot and Move.
    QTest::mousePress(form->ConningBtn, Qt::RightButton);
    navtools::TDockingForm& window = docking->Form();
    ASSERT_TRUE(window.isVisible());
    ASSERT_TRUE(window.btnMove->isEnabled());
    window.btnMove->setChecked(true);
    form->MapBoxClick(form->MapBox, 0, anchor.x() + 30, anchor.y());
    EXPECT_FALSE(window.AnchorBeingMoved) << "30 pixels away";
    form->MapBoxClick(form->MapBox, 0, anchor.x() + 8, anchor.y() - 8);
    ASSERT_TRUE(window.AnchorBeingMoved);
    ce::GeoPoint movedGeo{};
    ce::geo::DirPosComputation(anchorGeo, movedGeo, ce::geo::deg2rad(0), 0.2);
    QPoint moved;
    ASSERT_TRUE(harness->view.GeoToScreen(movedGeo, moved));
    frame.palette.UINFB = kProbe;  // the planning circle
    HoverTo(moved);  // the move alone repaints the overlay
    const ce::GeoPoint placed = core::AnchorPosition(core::SettingsBlock);
    double offNm = 1.0;
    ce::geo::InvPosComputation(placed, movedGeo, &offNm, nullptr);
    EXPECT_LT(offNm, 0.01) << "the anchor goes where the pointer is";
    EXPECT_TRUE(test::ProbeNear(form->OverlayPainter_->OverlayImage(), moved + QPoint(r, 0), 3, kProbe))
        << "the planning circle around the cursor";
    form->MapBoxClick(form->MapBox, 0, moved.x(), moved.y());
    EXPECT_FALSE(window.AnchorBeingMoved);
    EXPECT_FALSE(window.btnMove->isChecked());
    EXPECT_EQ(window.Plot().Marker().x(), navtools::AnchorPlot::kClearedMarkerX);
}

}  // namespace
}  // namespace korvan::mainwindow
