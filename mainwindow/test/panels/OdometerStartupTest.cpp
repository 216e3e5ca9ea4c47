// The Log page's odometer in the started main window: the saved distance run comes back at the
// start and goes on from the blink timer; with the distance from the speed log it is the VLW
// distance since the last zero, to hundredths; "Zero" zeroes it only on Yes.

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/GlobalState.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/iocomp/Odometer.h"
#include "platform/vcl/MessageBoxes.h"
#include "sentences/NmeaChecksum.h"

namespace korvan::mainwindow {
namespace {

constexpr int kNetworkChannel1 = 13;

class OdometerTest : public test::StartedWindowTest {
protected:
    ~OdometerTest() override
    {
        form.reset();
        core::IniGlobals.dist_from_vlw = false;
        core::IniGlobals.curr_dist_val = core::IniGlobals.last_dist_reset_val = core::IniGlobals.distance_odometer = 0.0;
    }
    // Started with `ini` as the main settings; the speed log on network channel 1.
    void Start(const std::string& ini)
    {
        sentences::ResetDecoder();
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        block.sensor_port[sentences::kSlotSpeedLog - 1] = kNetworkChannel1;
        block.sensor_id[sentences::kSlotSpeedLog - 1] = sentences::kKindLogVHW;
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        WriteMainIni(ini);
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
    }
    void Log(double totalNm)
    {
        char vlw[64];
        std::snprintf(vlw, sizeof vlw, "$VWVLW,%.1f,N,%.1f,N", totalNm, totalNm);
        core::NetworkChannelTexts[0].text = sentences::WithNmeaChecksum(vlw);
        form->iTimers1Timer1(nullptr);
        form->iTimers1Timer3(nullptr);  // the second's odometer step
    }
    std::string Shown() const { return form->iOdometer1->Digits().toStdString(); }
    std::unique_ptr<TForm1> form;
};

TEST_F(OdometerTest, TheSavedDistanceRunComesBackAndRunsOn)
{
    Start("[ShipData]\ndistance_odometer=345.6\n");
    EXPECT_EQ(Shown(), "000345.6");
    form->Blink.DistanceRun += 1.2;  // the blink timer's distance of the speed in use
    form->iTimers1Timer3(nullptr);
    EXPECT_EQ(Shown(), "000346.8");
    // Saved with the settings as the odometer.
    core::SettingsBlock_typ block = core::SettingsBlock;
    form->CopyLiveValues(block);
    EXPECT_NEAR(core::IniGlobals.distance_odometer, 346.8, 1e-9);
}

TEST_F(OdometerTest, FromTheSpeedLogItIsTheDistanceSinceTheLastZero)
{
    Start("[ShipData]\nlast_dist_reset_val=1000.0\n[Options]\ndist_from_vlw=1\n");
    ASSERT_TRUE(core::IniGlobals.dist_from_vlw);
    Log(1234.5);
    EXPECT_EQ(Shown(), "000234.50");

    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> use(boxes);
    boxes.Answer(vcl::IDNO);
    QTest::mouseClick(form->iOdometer1, Qt::LeftButton);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Zero");
    EXPECT_EQ(boxes.Calls()[0].caption, "Distance total");
    EXPECT_EQ(boxes.Calls()[0].flags, vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_TASKMODAL | vcl::MB_TOPMOST);
    EXPECT_EQ(Shown(), "000234.50") << "No keeps the distance";

    boxes.Answer(vcl::IDYES);
    QTest::mouseClick(form->iOdometer1, Qt::LeftButton);
    EXPECT_EQ(Shown(), "000000.00");
    EXPECT_DOUBLE_EQ(core::IniGlobals.last_dist_reset_val, 1234.5) << "the log reading it counts from";
    EXPECT_EQ(form->Blink.DistanceRun, 0.0);
    Log(1235.0);
    EXPECT_EQ(Shown(), "000000.50");
}

}  // namespace
}  // namespace korvan::mainwindow
