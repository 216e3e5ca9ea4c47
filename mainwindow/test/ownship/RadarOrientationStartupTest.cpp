// A chart that follows a radar's orientation, with Auto down, is scaled by the 100 ms pass so
// that it shows the radar's range: when the orientation is chosen and whenever the radar reports
// another range.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QToolButton>

#include "chartview/MapView.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarPictures.h"
#include "mainwindow/form/ToolBarItems.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "overlay/movement/ChartMovement.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "sentences/targets/TargetLinks.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/TargetSentences.h"

namespace korvan::mainwindow {
namespace {

constexpr int kOrientationRadar1 = 3;  // of DispMode

class RadarOrientationStartupTest : public test::StartedWindowTest {
protected:
    ~RadarOrientationStartupTest() override
    {
        sentences::radarRangeScale = 0.0f;
        sentences::radarRotation = 0;
        sentences::TargetInputs.chartUpdateRequested = false;
    }
    // The main view's height in nautical miles.
    double ViewHeightNm() const
    {
        chartview::GeoRect r;
        if (!form.MainView->GetViewRect(r)) return 0.0;
        double distance = 0.0;
        ce::geo::InvPosComputation({r.west, r.south}, {r.west, r.north}, &distance, nullptr);
        return distance;
    }
    // 100 ms passes until the re-scaling wish is taken, at most two seconds.
    bool Rescaled()
    {
        for (int pass = 0; pass < 20 && form.AutoCentreWanted; ++pass) form.iTimers1Timer1(nullptr);
        form.iTimers1Timer1(nullptr);
        return !form.AutoCentreWanted;
    }
    TForm1 form;
};

TEST_F(RadarOrientationStartupTest, AChartFollowingARadarShowsTheRadarsRange)
{
    StartShown(form, true);
    sentences::radarRangeScale = 3.0f;
    form.AutoBtn->click();
    EXPECT_FALSE(Rescaled()) << "north up: Auto alone does not scale to the radar";
    const double northUpHeight = ViewHeightNm();

    form.DispMode->setCurrentIndex(kOrientationRadar1);
    form.DispModeChange(form.DispMode);
    ASSERT_TRUE(form.RadarOrientation);
    ASSERT_TRUE(Rescaled());
    EXPECT_NEAR(ViewHeightNm(), 6.0, 0.3) << "the range scale on either side of the ship";
    EXPECT_NE(ViewHeightNm(), northUpHeight);

    // The radar reports a shorter range.
    sentences::radarRangeScale = 1.5f;
    sentences::TargetInputs.chartUpdateRequested = true;
    form.iTimers1Timer1(nullptr);
    ASSERT_TRUE(Rescaled());
    EXPECT_NEAR(ViewHeightNm(), 3.0, 0.2);
    EXPECT_FALSE(sentences::TargetInputs.chartUpdateRequested);

    // Without Auto the chart is left as it is.
    form.AutoBtn->click();
    ASSERT_FALSE(form.AutoBtn->isChecked());
    sentences::radarRangeScale = 6.0f;
    sentences::TargetInputs.chartUpdateRequested = true;
    for (int pass = 0; pass < 5; ++pass) form.iTimers1Timer1(nullptr);
    EXPECT_NEAR(ViewHeightNm(), 3.0, 0.2);
}

// The chart turns as the followed radar's display reports: north up, course up with the heading
// of the moment the radar went course up, or else as the own ship's up direction; the next
// display report of the radar now followed counts as a change.
TEST_F(RadarOrientationStartupTest, AChartFollowingARadarTurnsAsTheRadarsDisplay)
{
    StartShown(form, true);
    sentences::OwnShipSensors.courseUpHeading = 30.0f;
    sentences::OwnShipSensors.heading = 45.0f;
    core::SensorTimeouts[sentences::kTimeoutHeading1] = 10;  // heading 1 is there
    struct Case {
        char rotation;
        int orientation;
        float chartRotation;
    };
    const Case cases[] = {
        {'N', kOrientationRadar1, 0.0f},
        {'C', kOrientationRadar1 + 1, 30.0f},  // the heading as the radar went course up
        {'H', kOrientationRadar1, 45.0f},      // as the own ship's heading
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        sentences::radarRotation = c.rotation;
        form.DispMode->setCurrentIndex(c.orientation);
        form.DispModeChange(form.DispMode);
        EXPECT_EQ(form.ChartRotation, c.chartRotation);
        EXPECT_EQ(sentences::radarRotation, 0);
        EXPECT_EQ(form.SelectedRadar, c.orientation == kOrientationRadar1 ? 0 : 1);
        // The automatic chart movement turns and re-centres by the radar's next report.
        sentences::radarRotation = c.rotation;
        EXPECT_EQ(form.ChartMovement_->ForcedByOrientation(), c.rotation == 'H');
    }
    // A right press on a radar target button selects that radar as the orientation does.
    sentences::radarRotation = 'H';
    form.Arpa2BtnMouseDown(form.Arpa2Btn, Qt::RightButton);
    EXPECT_EQ(form.SelectedRadar, 1);
    EXPECT_EQ(sentences::radarRotation, 0);
    EXPECT_EQ(form.Arpa1Btn->property("imageIndex").toInt(), 19);
    EXPECT_EQ(form.Arpa2Btn2->property("imageIndex").toInt(), !form.Arpa1Btn->isHidden() && !form.Arpa2Btn->isHidden() ? 36 : 19);
}

// With both radars configured the radar whose cursor the chart shows is marked on its buttons
// from the start; the line bar offers no current tools.
class RadarButtonsStartupTest : public test::StartedWindowTest {};

TEST_F(RadarButtonsStartupTest, TheCursorRadarIsMarkedFromTheStart)
{
    core::SettingsBlock_typ block{};
    core::SetSettingsBlockDefaults(block);
    block.sensor_port[7] = 13;  // slot 8: radar 1 targets, network input 1
    block.sensor_port[8] = 14;  // slot 9: radar 2 targets
    block.radar_cursor2 = 1;
    ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
    TForm1 form;
    StartShown(form, false);
    ASSERT_FALSE(form.Arpa1Btn->isHidden());
    ASSERT_FALSE(form.Arpa2Btn->isHidden());
    EXPECT_EQ(form.Arpa1Btn->property("imageIndex").toInt(), 19);
    EXPECT_EQ(form.Arpa2Btn2->property("imageIndex").toInt(), 36);
    // The officer sees the mark: the selected radar's buttons show its picture of the selected
    // radar, the other's their own; a right press moves the mark.
    const auto picture = [](const QToolButton* b) { return b->icon().pixmap(32, 32).toImage(); };
    const auto shown = [&](int radar, int image) {
        return form.ImageList1.Icon(form::RadarPicture(form::MainToolItems(), radar, image)).pixmap(32, 32).toImage();
    };
    EXPECT_EQ(picture(form.Arpa2Btn), shown(1, 36));
    EXPECT_EQ(picture(form.Arpa2Btn2), shown(1, 36));
    EXPECT_EQ(picture(form.Arpa1Btn), shown(0, 19));
    EXPECT_NE(shown(1, 36), shown(1, 19));
    form.Arpa1BtnMouseDown(form.Arpa1Btn, Qt::RightButton);
    EXPECT_EQ(picture(form.Arpa1Btn2), shown(0, 36));
    EXPECT_EQ(picture(form.Arpa2Btn), shown(1, 19));
    QWidget* current = form.LineBar->findChild<QWidget*>(QStringLiteral("btnCurrent1"));
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->isHidden());
}

}  // namespace
}  // namespace korvan::mainwindow
