// The day, dusk and night schemes, the monitor brilliance slider and the chart orientation on
// the started window.

#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QSlider>
#include <QToolButton>

#include <cmath>
#include <filesystem>

#include "chartview/MapView.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/helpers/ShipOffsets.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "mainwindow/chartsettings/BrillianceSteps.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "overlay/OverlayPainter.h"
#include "platform/serial/FakeSerialLine.h"
#include "platform/vcl/Panel.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/ports/PortTable.h"

namespace korvan::mainwindow {
namespace {

// Checks the two directions of the brilliance mapping against each other: a calibrated value gives
// the slider position it is shown at, and a position, together with the calibrated value, gives
// the brilliance. They must agree, so 85 is shown at 6 and position 6 gives back exactly 85.
TEST(BrillianceSlider, CalibratedValuesAndOperatorPositions)
{
    // The pairs 10 and 11, and 196 and 197, stand on either side of a step: 10 is still position 0
    // and 11 is position 1, 196 is position 8 and 197 is position 9. Even 255 stays at 9.
    const struct {
        uint8_t calibrated;
        int position;
    } shown[] = {{85, 6}, {5, 0}, {10, 0}, {11, 1}, {197, 9}, {255, 9}, {196, 8}};
    for (const auto& c : shown) EXPECT_EQ(BrilliancePositionOf(c.calibrated), c.position) << +c.calibrated;

    // Night calibrated at 85: off calibration at position 3, back on it at 6.
    EXPECT_EQ(BrillianceAtPosition(3, 85).value, 25);
    EXPECT_FALSE(BrillianceAtPosition(3, 85).inCalibration);
    EXPECT_EQ(BrillianceAtPosition(6, 85).value, 85);
    EXPECT_TRUE(BrillianceAtPosition(6, 85).inCalibration);
    EXPECT_EQ(BrillianceAtPosition(10, 240).value, 255);  // only the operator reaches 10
    EXPECT_EQ(BrillianceAtPosition(14, 85).value, 255);   // clamped
}

class DayNight : public test::StartedWindowTest {
protected:
    // The colour scheme is global state that outlives the form, so a test that ends at night, or
    // stops early at a failed assertion, would otherwise leave its colours to the next test.
    ~DayNight() override { core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, core::SourceColours{}); }

    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex, so the
    // signal is emitted by hand. The index is set first, so that a handler reading the box finds
    // the new item.
    void Choose(QComboBox* box, int item)
    {
        box->setCurrentIndex(item);
        emit box->activated(item);
    }
    static std::filesystem::path ReviewFolder()
    {
        const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
        return std::filesystem::path(dir ? dir : ".") / "review";
    }
};

// The form is built but not started here, so choosing night in one list must leave the other list
// at item 0 and the brilliance at 255.
TEST_F(DayNight, NothingChangesBeforeTheSettingsAreLoaded)
{
    TForm1 form;
    Choose(form.Daylight, 2);
    EXPECT_EQ(form.Daylight2->currentIndex(), 0);
    EXPECT_EQ(form.CurrentBrilliance, 255);
}

TEST_F(DayNight, EachSchemeReachesTheViewsTheWindowAndTheMonitorBrilliance)
{
    std::filesystem::create_directories(ReviewFolder());
    TForm1 form;
    StartShown(form, true);
    core::SettingsBlock.BackDay = 255;
    core::SettingsBlock.BackDusk = 240;
    core::SettingsBlock.BackNight = 85;
    const struct {
        int item;
        int32_t viewScheme;
        int32_t windowScheme;
        uint8_t brilliance;
        int slider;
        const char* shot;
    } schemes[] = {{2, ce::kNight, core::kSchemeNight, 85, 6, "DayNight-night.png"},
                   {1, ce::kDusk, core::kSchemeDusk, 240, 9, "DayNight-dusk.png"},
                   {0, ce::kDayBright, core::kSchemeDay, 255, 9, "DayNight-day.png"}};
    // Indexed by list item and not by loop order, so night, which runs first, lands in element 2.
    int lightness[3] = {};
    routemonitor::RouteMonitorState& monitor = form.RouteMonitoringWork().Monitor().MutableState();
    for (const auto& s : schemes) {
        monitor.ShownEtaWaypoint = 3;  // the route texts written for waypoint 3
        Choose(form.Daylight2, s.item);  // the vertical bar's twin
        EXPECT_EQ(monitor.ShownEtaWaypoint, -1) << "the route monitor panel writes its texts again";
        EXPECT_EQ(form.Daylight->currentIndex(), s.item);
        EXPECT_EQ(core::SettingsBlock.colour_mode, s.item);
        EXPECT_EQ(form.CurrentBrilliance, s.brilliance);
        EXPECT_EQ(form.sBrillVal->value(), s.slider);
        EXPECT_EQ(form.BrillPanelCountdown, 10);
        // The flag is still set right after the choice, so the window's colours are compared only
        // after the wait below has seen a pass clear it.
        EXPECT_TRUE(form.AppearanceChanged);
        // The 100 ms pass recolours the window once the main view reports its change.
        EXPECT_TRUE(WaitFor([&] {
            form.iTimers1Timer1(nullptr);
            return !form.AppearanceChanged;
        }));
        EXPECT_EQ(core::CurrentColours().scheme, s.windowScheme) << s.shot;
        EXPECT_EQ(form.MainView->colourScheme(), s.viewScheme) << s.shot;
        EXPECT_EQ(form.OverviewView->colourScheme(), s.viewScheme) << s.shot;
        // The status panels take the scheme's status colours, shown or not.
        for (const vcl::Panel* panel : {form.WpErrPanel, form.ServiceModePanel})
            EXPECT_EQ(panel->Color(), core::ToQColor(core::CurrentColours().StatusPanelFace)) << s.shot;
        // The overlay takes the scheme's palette and knows the scheme as a window scheme.
        form.RepaintChart();
        EXPECT_EQ(form.OverlayPainter_->Frame().colourScheme, s.windowScheme) << s.shot;
        EXPECT_EQ(form.OverlayPainter_->Frame().palette.SNDG2, overlay::PaletteOfScheme(s.viewScheme).SNDG2) << s.shot;

        QApplication::processEvents();
        const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        shot.save(QString::fromStdString((ReviewFolder() / s.shot).string()));
        const QPoint side = form.MainPanel->mapTo(&form, QPoint(form.MainPanel->width() / 2, 100));  // a data panel
        lightness[s.item] = shot.pixelColor(side).lightness();
    }
    EXPECT_LT(lightness[2], lightness[0]);  // the side panel darkens at night

    // The slider moved off the calibration and back.
    Choose(form.Daylight, 2);
    form.sBrillVal->setValue(3);
    EXPECT_EQ(form.CurrentBrilliance, 25);
    EXPECT_FALSE(form.BrillianceInCalibration);
    form.sBrillVal->setValue(6);
    EXPECT_EQ(form.CurrentBrilliance, 85);
    EXPECT_TRUE(form.BrillianceInCalibration);
    form.sBrillVal->setValue(2);
    form.btnBrillCal->click();
    EXPECT_EQ(form.sBrillVal->value(), 6);

    // The panel closes itself ten seconds after the last brilliance action.
    form.pnBrill->show();
    // Nine calls leave the panel open and the tenth hides it, which matches the 10 that a
    // brilliance action puts in BrillPanelCountdown.
    for (int s = 0; s < 9; ++s) form.CountDownBrillPanel();
    EXPECT_TRUE(form.pnBrill->isVisible());
    form.CountDownBrillPanel();
    EXPECT_FALSE(form.pnBrill->isVisible());
}

// Opening a list shows the panel only when the brilliance control is enabled and the monitor's
// port is open. The cases take away one condition at a time, and the panel must then stay hidden
// with its countdown at 0.
TEST_F(DayNight, OpeningEitherSchemeListShowsTheBrilliancePanelOfAMonitorSetOverItsPort)
{
    TForm1 form;
    StartShown(form, true);
    core::IniGlobals.MonitorBrillianceControl = true;
    // Slots count from 1 while the array counts from 0, hence the minus one. The stored port
    // number counts from 1 too: port 2 is PortTable[1], which gets the fake line below.
    core::SettingsBlock.sensor_port[sentences::kSlotDisplayMonitor - 1] = 2;
    const struct {
        bool control;
        bool portOpen;
        bool shown;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (QComboBox* list : {form.Daylight, form.Daylight2}) {
        for (const auto& c : cases) {
            core::IniGlobals.MonitorBrillianceControl = c.control;
            // A non-null handle stands for an open port. It is reset at the end of each case, so
            // the case without a port does not inherit the line of an earlier one.
            if (c.portOpen) sentences::PortTable[1].handle = std::make_unique<serial::FakeSerialLine>();
            form.pnBrill->hide();
            form.BrillPanelCountdown = 0;
            list->showPopup();
            list->hidePopup();
            EXPECT_EQ(form.pnBrill->isVisible(), c.shown) << list->objectName().toStdString() << c.control << c.portOpen;
            EXPECT_EQ(form.BrillPanelCountdown, c.shown ? 10 : 0);
            if (c.shown && list == form.Daylight) test::KeepDayAndNight(form, "DayNight-brilliance");
            sentences::PortTable[1].handle.reset();
        }
    }
    // These settings are global and outlast the form, so they are put back for the tests that
    // follow.
    core::SettingsBlock.sensor_port[sentences::kSlotDisplayMonitor - 1] = 0;
    core::IniGlobals.MonitorBrillianceControl = false;
}

TEST_F(DayNight, TheOrientationTurnsTheMainViewAndPicksTheReferenceRadar)
{
    TForm1 form;
    StartShown(form, true);
    // The heading is set together with a non-zero timeout count for its sensor; the choice of item
    // 1 below must turn the chart by these 47 degrees.
    sentences::OwnShipSensors.heading = 47.0f;
    core::SensorTimeouts[sentences::kTimeoutHeading1] = 10;

    Choose(form.DispMode2, 1);
    EXPECT_EQ(form.DispMode->currentIndex(), 1);
    EXPECT_FLOAT_EQ(form.ChartRotation, 47.0f);
    EXPECT_DOUBLE_EQ(form.MainView->rotation(), 47.0);
    EXPECT_TRUE(form.OrientationChanged);
    EXPECT_FALSE(form.RadarOrientation);

    // The reference radar's antenna is the ship geometry's radar A point (a radar 5 m and one
    // 500 m aft of the bow, on the centre line).
    core::SettingsBlock.radar_bow1 = 5;
    // The distances are set before the choice, since the choice is what moves radar A. With a
    // HullToBow of 50, for example, item 4 would expect 450 m and item 3 would expect 45 m.
    core::SettingsBlock.radar_bow2 = 500;
    core::SettingsBlock.radar_stbd1 = core::SettingsBlock.radar_stbd2 = 0;
    const auto radarAMetres = [] { return core::ShipReferenceOffsets.radarA.distanceNm * 1852.0f; };
    Choose(form.DispMode, 4);
    EXPECT_TRUE(form.RadarOrientation);
    EXPECT_TRUE(form.AutoCentreWanted);
    EXPECT_EQ(form.SelectedRadar, 1);
    EXPECT_FALSE(form.RadarOneReference);
    EXPECT_NEAR(radarAMetres(), std::abs(core::HullToBow - 500.0f), 0.05f);
    Choose(form.DispMode, 3);
    EXPECT_EQ(form.SelectedRadar, 0);
    EXPECT_TRUE(form.RadarOneReference);
    EXPECT_NEAR(radarAMetres(), std::abs(core::HullToBow - 5.0f), 0.05f);

    // The heading is still 47 here, so a rotation of 0 comes from the choice alone.
    Choose(form.DispMode, 0);
    EXPECT_FLOAT_EQ(form.ChartRotation, 0.0f);
    EXPECT_DOUBLE_EQ(form.MainView->rotation(), 0.0);
    EXPECT_FALSE(form.RadarOrientation);
    core::SensorTimeouts[sentences::kTimeoutHeading1] = 0;
}

}  // namespace
}  // namespace korvan::mainwindow
