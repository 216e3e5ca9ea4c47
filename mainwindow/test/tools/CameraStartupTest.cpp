// The camera link on the started window: the camera box offered only with a camera unit (the
// simulated one that Platform.ini names here) or a camera port, switching the unit on and off,
// the unit's view and tracking once a second, and its errors told to the operator.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTabWidget>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <memory>

#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/GlobalState.h"
#include "chartview/MapView.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "outside/cameraunit/CameraUnit.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/MessageBoxes.h"
#include "sentences/targets/ArpaRecord.h"

namespace korvan::mainwindow::test {
namespace {

class CameraStartupTest : public StartedWindowTest {
protected:
    CameraStartupTest() { cameraunit::Simulated() = {}; }
    ~CameraStartupTest() override
    {
        form.reset();
        cameraunit::Simulated() = {};
    }
    void Start(bool simulatedCamera)
    {
        if (simulatedCamera) std::ofstream(home() / "Platform.ini") << "[Outside]\ncamera=sim\n";
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
    }
    void ClickCamera()
    {
        ASSERT_FALSE(form->ckCamera->isHidden());
        ASSERT_TRUE(form->ckCamera->isEnabled());
        form->ckCamera->click();
    }
    std::unique_ptr<TForm1> form;
};

TEST_F(CameraStartupTest, WithoutACameraTheBoxStaysHiddenAndTheWheelOptionShows)
{
    Start(false);
    EXPECT_FALSE(form->ckCamera->isVisibleTo(form.get()));
    EXPECT_FALSE(form->ckCamera->isEnabled());
    EXPECT_FALSE(form->ckScrollWheel->isHidden());
    form->OnceASecond();
    EXPECT_EQ(cameraunit::Simulated().commands, 0);
}

TEST_F(CameraStartupTest, TheBoxSwitchesTheUnitWhichIsPointedWhileItTracks)
{
    Start(true);
    form->ToolDlg->setCurrentWidget(form->TabSafety);
    EXPECT_TRUE(form->ckScrollWheel->isHidden()) << "the camera box stands in the wheel option's place";
    ClickCamera();
    const cameraunit::SimulatedCamera& unit = cameraunit::Simulated();
    EXPECT_EQ(unit.status, cameraunit::kStatusOn);
    EXPECT_EQ(unit.commands, 1);

    // On: the unit's view places the point it looks at, ahead along its pan.
    cameraunit::Simulated().panDeg = 90.0f;
    form->OnceASecond();
    const camera::CameraLinkState& link = form->CameraLink_->State();
    EXPECT_TRUE(link.viewPointSet);
    EXPECT_FLOAT_EQ(link.panDeg, 90.0f);
    EXPECT_FLOAT_EQ(link.fieldOfViewDeg, 30.0f);
    EXPECT_TRUE(unit.lastTarget.empty()) << "only a tracking unit is sent its target";

    // Tracking: the target goes to the unit every second, with the chosen object.
    form->CameraLink_->State().objectName = std::string(50, 'N');
    cameraunit::Simulated().status = cameraunit::kStatusTracking;
    form->OnceASecond();
    ASSERT_EQ(unit.lastTarget.size(), 13u);
    EXPECT_EQ(unit.lastTarget.back(), 'T');
    EXPECT_EQ(unit.objectName, std::string(40, 'N'));
    EXPECT_TRUE(form->ckCamera->isChecked());

    // A pan reset asked by the chart goes once.
    form->CameraLink_->State().panResetRequested = true;
    form->OnceASecond();
    form->OnceASecond();
    EXPECT_EQ(unit.panResets, 1);

    // The unit switched off by itself: the box follows.
    cameraunit::Simulated().status = cameraunit::kStatusOff;
    form->OnceASecond();
    EXPECT_FALSE(form->ckCamera->isChecked());

    // Off by the box: the off command.
    ClickCamera();
    ClickCamera();
    EXPECT_EQ(unit.status, cameraunit::kStatusOff);
    EXPECT_EQ(unit.commands, 3);
}

// The marker of the point the camera looks at is picked up by a click on the chart, follows
// the pointer and is put down by the next click; the tracking unit is sent the new point.
TEST_F(CameraStartupTest, TheMarkerMovedOnTheChartIsWhereTheTrackingUnitIsPointed)
{
    Start(true);
    form->ToolDlg->setCurrentWidget(form->TabSafety);
    ClickCamera();
    cameraunit::Simulated().status = cameraunit::kStatusTracking;
    form->OnceASecond();
    const cameraunit::SimulatedCamera& unit = cameraunit::Simulated();
    camera::CameraLinkState& link = form->CameraLink_->State();
    ASSERT_TRUE(link.viewPointSet);
    // Without a position the unit's point lies off the chart: it is put in the middle of it.
    link.viewPoint = form->MainView->center();
    form->OnceASecond();
    const std::string placed = unit.lastTarget;
    ASSERT_FALSE(placed.empty());
    QPoint marker;
    ASSERT_TRUE(form->MainView->GeoToScreen(link.viewPoint, marker));
    ASSERT_TRUE(form->MapBox->rect().contains(marker));
    const QPoint moved = marker + (marker.y() > form->MapBox->height() / 2 ? QPoint(0, -150) : QPoint(0, 150));
    const double scale = form->MainView->GetScale();

    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, marker + QPoint(3, -3));
    EXPECT_TRUE(link.markerHeld);
    EXPECT_DOUBLE_EQ(form->MainView->GetScale(), scale) << "the click took the marker, the chart did not zoom";
    QTest::mouseMove(form->MapBox, moved);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, moved);
    EXPECT_FALSE(link.markerHeld);
    QPoint now;
    ASSERT_TRUE(form->MainView->GeoToScreen(link.viewPoint, now));
    EXPECT_LE((now - moved).manhattanLength(), 2);

    form->OnceASecond();
    EXPECT_NE(unit.lastTarget, placed) << "the unit is pointed at the marker's new place";
    EXPECT_FALSE(link.changed);

    // Given a target, the camera looks at it where the target is now, and follows it.
    const int32_t slot = 7;
    sentences::Arpa_typ& target = sentences::TargetTable[size_t(slot)];
    target.Number = 2007;
    target.Pos = form->MainView->center();
    link.target = slot;
    form->OnceASecond();
    EXPECT_EQ(link.viewPoint.lat, target.Pos.lat);
    EXPECT_EQ(link.viewPoint.lon, target.Pos.lon);
    target.Pos.lat += 6000;
    form->OnceASecond();
    EXPECT_EQ(link.viewPoint.lat, target.Pos.lat) << "it follows the target";
    sentences::FreeTargetSlot(slot);
    const ce::GeoPoint last = link.viewPoint;
    form->OnceASecond();
    EXPECT_EQ(link.viewPoint.lat, last.lat) << "a target gone leaves the point where it was";
}

// The target the camera follows: the overlay pass hands its place and its name to the camera
// link, and the tracking unit is sent them as the object it looks at.
TEST_F(CameraStartupTest, TheTargetTheCameraFollowsIsSentToTheUnitWithItsName)
{
    core::SettingsBlock_typ block{};
    core::SetSettingsBlockDefaults(block);
    PositionFromRmcOnChannelOne(block);
    ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
    Start(true);
    // Own ship known: the overlay draws the targets.
    const ce::GeoPoint centre0 = form->MainView->center();
    for (int pass = 0; pass < 25; ++pass) {
        core::NetworkChannelTexts[0].text = Rmc(ce::geo::nrm2deg(centre0.lat), ce::geo::nrm2deg(centre0.lon) - 0.01, 90.0);
        form->iTimers1Timer1(nullptr);
    }
    form->ToolDlg->setCurrentWidget(form->TabSafety);
    ClickCamera();
    cameraunit::Simulated().status = cameraunit::kStatusTracking;
    camera::CameraLinkState& link = form->CameraLink_->State();
    const int32_t slot = 7;
    sentences::Arpa_typ& target = sentences::TargetTable[size_t(slot)];
    target.Number = 1005;
    target.Kind = 0;  // a radar target, named by the radar
    std::snprintf(target.Name, sizeof target.Name, "%s", "TRAWLER");
    target.Pos = form->MainView->center();
    link.target = slot;
    form->Arpa1Btn->setChecked(true);  // radar 1's targets shown
    form->PaintOverlay(true);
    EXPECT_EQ(link.objectName, "TRAWLER");
    EXPECT_TRUE(link.objectDescription.empty()) << "a radar target has no call sign";
    QPoint centre;
    ASSERT_TRUE(form->MainView->GeoToScreen(target.Pos, centre));
    EXPECT_LE((link.viewScreenPoint - centre).manhattanLength(), 1);
    form->OnceASecond();
    EXPECT_EQ(cameraunit::Simulated().objectName, "TRAWLER");

    // While the camera's marker is in hand the pass leaves the link's texts alone.
    link.markerHeld = true;
    std::snprintf(target.Name, sizeof target.Name, "%s", "OTHER");
    form->PaintOverlay(true);
    EXPECT_EQ(link.objectName, "TRAWLER");
    sentences::FreeTargetSlot(slot);
}

TEST_F(CameraStartupTest, AUnitInErrorIsToldEverySecondAndUnchecksTheBox)
{
    Start(true);
    form->ToolDlg->setCurrentWidget(form->TabSafety);
    ClickCamera();
    cameraunit::Simulated().status = 20;
    cameraunit::Simulated().errorCode = 5;
    recorder.Clear();
    form->OnceASecond();
    form->OnceASecond();
    ASSERT_EQ(recorder.Calls().size(), 2u);
    EXPECT_EQ(recorder.Calls()[0].text, "Errorcode: 5");
    EXPECT_EQ(recorder.Calls()[0].caption, "Camera control error!");
    EXPECT_TRUE(recorder.Calls()[0].flags & vcl::MB_ICONWARNING);
    EXPECT_TRUE(recorder.Calls()[0].flags & vcl::MB_TASKMODAL);
    EXPECT_FALSE(form->ckCamera->isChecked());
}

TEST_F(CameraStartupTest, ACameraOnItsSerialPortLooksAheadOfOwnShip)
{
    core::SettingsBlock_typ block{};
    core::SetSettingsBlockDefaults(block);
    PositionFromRmcOnChannelOne(block);
    block.sensor_port[26] = 3;  // the camera's port, COM3
    ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
    Start(false);
    form->ToolDlg->setCurrentWidget(form->TabSafety);
    ClickCamera();
    const camera::CameraLinkState& link = form->CameraLink_->State();
    EXPECT_TRUE(link.controlOn);
    EXPECT_TRUE(link.viewPointSet) << "no unit: the point ahead of own ship";
    EXPECT_EQ(cameraunit::Simulated().commands, 0);
}

}  // namespace
}  // namespace korvan::mainwindow::test
