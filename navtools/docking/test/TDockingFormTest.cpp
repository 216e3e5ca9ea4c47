// The docking window over a stand-in main window: the anchor watch raises and rectifies its
// alert, the switch and the radius slider, the drag plot, the docking page's values and lamps,
// the wind toggles, the transit page's route section, and the keys; the skin archive's shape and
// background picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

#include "core/settings/SettingsBlock.h"
#include "navtools/docking/TDockingForm.h"
#include "navtools/skin/test/SkinArchiveWriter.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/UpDown.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::navtools {
namespace {

// Queries are answered from plain fields that a test sets beforehand; commands are counted or
// recorded in call order, so a test can check both what the form asked for and what it did not.
struct MainWindow final : MainWindowForDocking {
    DockingShipState ship;
    int scheme = 0;
    int32_t word = 0;
    bool waypointPanel = false;
    bool externalVideo = false;
    bool alertManager = true;
    std::optional<QRect> editBar;
    std::optional<QRect> outline;
    int redraws = 0, layouts = 0, buttonReleases = 0, activity = 0;
    std::vector<int> restoredKeys, forwardedKeys;
    std::vector<std::pair<int32_t, tagALARM_TYPES>> raised, rectified;
    std::vector<tagALARM_TYPES> removed;

    DockingShipState Ship() const override { return ship; }
    int ColourScheme() const override { return scheme; }
    int32_t ConningStatusWord() const override { return word; }
    bool WaypointPanelVisible() const override { return waypointPanel; }
    int MainWindowHeight() const override { return 1000; }
    std::optional<QRect> FirstShownEditBar() const override { return editBar; }
    void LayoutPanels() override { ++layouts; }
    void ShowDragOutline(std::optional<QRect> globalRect) override { outline = globalRect; }
    void ReleaseConningButtons() override { ++buttonReleases; }
    void RequestOverlayRedraw() override { ++redraws; }
    void RegisterOperatorActivity() override { ++activity; }
    bool ExternalVideoShown() const override { return externalVideo; }
    void RestoreMonitorInput(int key) override { restoredKeys.push_back(key); }
    void MainWindowKeyDown(QKeyEvent* event) override { forwardedKeys.push_back(event->key()); }
    bool AlertManagerExists() const override { return alertManager; }
    void RaiseAlert(int32_t key, tagALARM_TYPES type, const char* description) override
    {
        EXPECT_STREQ(description, "Anchor watch");
        raised.emplace_back(key, type);
    }
    void RectifyAlert(int32_t key, tagALARM_TYPES type) override { rectified.emplace_back(key, type); }
    void RemoveAlertsOfType(tagALARM_TYPES type) override { removed.push_back(type); }
};

const ce::GeoPoint kAnchor = ce::geo::toGeoPoint(10.0, 54.0);

// The position `metres` from the anchor on a true bearing.
ce::GeoPoint FromAnchor(double metres, double bearingDeg)
{
    ce::GeoPoint p{};
    // The distance goes in as nautical miles and the bearing as radians, hence the two
    // conversions.
    ce::geo::DirPosComputation(kAnchor, p, ce::geo::deg2rad(bearingDeg), metres / 1852.0);
    return p;
}

// Each test starts with the watch on in mode 2, the anchor at kAnchor and a 200 m circle. The
// settings block and the sensor state are global, so the constructor sets what the tests rely on,
// and the destructor switches the watch off again for whatever runs next in the same process.
class DockingForm : public ::testing::Test {
protected:
    DockingForm()
    {
        sentences::InitOwnShipSensors();
        core::SettingsBlock.anchor_mode = 2;
        core::SettingsBlock.anchor_up = 0;
        core::SetAnchorPosition(core::SettingsBlock, kAnchor);
        core::SettingsBlock.boat_length = 100;
        // A hull of five points 40 m round the own position.
        for (size_t i = 0; i < 5; ++i) {
            // Five points 72 degrees apart, the first at bearing 0. With the ship due north of the
            // anchor that point lies straight outward, so the farthest hull point is the ship's
            // distance plus 40 m.
            main.ship.hull.distanceNm[i] = 40.0 / 1852.0;
            main.ship.hull.bearingRad[i] = double(i) * 2.0 * M_PI / 5.0;
        }
        form.SetRangeSliderPosition(20);  // a 200 m circle
    }
    ~DockingForm() override
    {
        core::SettingsBlock.anchor_mode = 0;
        core::SettingsBlock.anchor_up = 1;
    }

    // Moves the own position and the ship's anchor point together, so the drag distance and the
    // hull's reach are both measured from the same place.
    void ShipAt(double metres, double bearingDeg = 0.0)
    {
        main.ship.ownPosition = FromAnchor(metres, bearingDeg);
        main.ship.shipAnchorPoint = main.ship.ownPosition;
    }

    // Must stay declared before the form, which keeps a reference to it: members are built in this
    // order and destroyed in reverse.
    MainWindow main;
    // The folder is not there, so neither the plot picture nor the skin archive can be loaded and
    // these tests do not depend on picture files.
    TDockingForm form{nullptr, main, std::filesystem::temp_directory_path() / "no-such-docking-folder"};
};

// The alarm depends on the hull and not on the ship's position: at 170 m the position is still
// inside the 200 m circle, but the hull is not. The drag distance shown leaves the hull out.
TEST_F(DockingForm, AnchorWatchRaisesOnceAndRectifiesBothAlerts)
{
    ShipAt(100);  // 100 + 40 m: inside 200 m
    form.CheckAnchorWatch();
    EXPECT_FALSE(form.AnchorAlarm);
    EXPECT_TRUE(main.raised.empty());
    EXPECT_NEAR(form.iDrift->Value(), 100.0, 0.5);

    ShipAt(170);  // the hull reaches 210 m
    form.CheckAnchorWatch();
    // The second pass finds the same condition; the single entry expected below proves that an
    // alert is raised on the change and not on each pass.
    form.CheckAnchorWatch();
    EXPECT_TRUE(form.AnchorAlarm);
    ASSERT_EQ(main.raised.size(), 1u);
    EXPECT_EQ(main.raised[0], std::make_pair(kAnchorWatchWarningKey, tagALARM_TYPES::AT_ANCHOR_WATCH_WARNING));

    // 150 + 40 = 190 m, back inside the circle.
    ShipAt(150);
    form.CheckAnchorWatch();
    EXPECT_FALSE(form.AnchorAlarm);
    // Both keys are rectified, the warning first, although only the warning was raised here. The
    // exact comparison also proves that the first pass, with no alarm standing, rectified nothing.
    const std::vector<std::pair<int32_t, tagALARM_TYPES>> both = {
        {kAnchorWatchWarningKey, tagALARM_TYPES::AT_ANCHOR_WATCH_WARNING},
        {kAnchorWatchAlarmKey, tagALARM_TYPES::AT_ANCHOR_WATCH_ALARM}};
    EXPECT_EQ(main.rectified, both);
    EXPECT_GE(main.redraws, 2);
}

// AnchorAlarm is the form's own state and the alerts are a consequence of it with two further
// conditions: an alert manager exists and the mode is 2. Each half of the test takes away one of
// them.
TEST_F(DockingForm, WithoutAlertManagerOrOutsideModeTwoTheAlarmStillFollowsTheSwing)
{
    main.alertManager = false;
    ShipAt(300);
    form.CheckAnchorWatch();
    EXPECT_TRUE(form.AnchorAlarm);
    // The ship lies on the anchor, so its hull reaches 40 m of the 200 m allowed.
    ShipAt(0);
    form.CheckAnchorWatch();
    EXPECT_FALSE(form.AnchorAlarm);

    main.alertManager = true;
    core::SettingsBlock.anchor_mode = 1;  // only mode 2 raises
    ShipAt(300);
    form.CheckAnchorWatch();
    EXPECT_TRUE(form.AnchorAlarm);
    // The lists are never emptied, so these two checks cover the half without an alert manager as
    // well.
    EXPECT_TRUE(main.raised.empty());
    EXPECT_TRUE(main.rectified.empty());
}

TEST_F(DockingForm, SwitchingTheWatchOnTakesTheAnchorPointOnlyFromOff)
{
    core::SettingsBlock.anchor_mode = 0;
    ShipAt(50, 90);
    // The handler takes no argument and goes by the state of the box, so the box is set before
    // each call that changes it.
    form.slMode->setChecked(true);
    form.slModeChangeUser();
    EXPECT_EQ(core::SettingsBlock.anchor_mode, 2);
    EXPECT_EQ(core::SettingsBlock.anchor_up, 0);
    EXPECT_EQ(core::AnchorPosition(core::SettingsBlock), main.ship.shipAnchorPoint);
    EXPECT_TRUE(form.btnMove->isEnabled());

    const ce::GeoPoint dropped = core::AnchorPosition(core::SettingsBlock);
    // The ship moves away first; if the handler took the anchor point again, the position would
    // now differ from the one kept.
    ShipAt(80, 0);
    form.slModeChangeUser();  // on again while on
    EXPECT_EQ(core::AnchorPosition(core::SettingsBlock), dropped);

    // 500 m puts the hull far outside the circle. A standing alarm is needed so that switching off
    // has something to clear.
    ShipAt(500);
    core::SetAnchorPosition(core::SettingsBlock, kAnchor);
    form.CheckAnchorWatch();
    ASSERT_TRUE(form.AnchorAlarm);
    form.slMode->setChecked(false);
    form.slModeChangeUser();
    EXPECT_EQ(core::SettingsBlock.anchor_mode, 0);
    EXPECT_EQ(core::SettingsBlock.anchor_up, 1);
    EXPECT_FALSE(form.AnchorAlarm);
    // Switching off removes the alerts by type, which is a different call from the rectifying done
    // when the ship swings back inside.
    EXPECT_EQ(main.removed, (std::vector<tagALARM_TYPES>{tagALARM_TYPES::AT_ANCHOR_WATCH_WARNING, tagALARM_TYPES::AT_ANCHOR_WATCH_ALARM}));
    EXPECT_EQ(form.iDrift->Value(), 0.0);
    EXPECT_FALSE(form.btnMove->isEnabled());
    // A cleared plot and a fresh one are told apart by the marker's x value: switching off leaves
    // kClearedMarkerX, a change of radius leaves kFreshMarkerX.
    EXPECT_EQ(form.Plot().Marker().x(), AnchorPlot::kClearedMarkerX);
}

TEST_F(DockingForm, RadiusSliderSetsTheCircleAndClearsThePlot)
{
    // One pass first gives the marker a real place, so that its reset by the slider can be seen.
    ShipAt(100);
    form.CheckAnchorWatch();
    ASSERT_NE(form.Plot().Marker().x(), AnchorPlot::kFreshMarkerX);
    // One slider step is ten metres, so 35 is a radius of 350 m. The setting, the up-down, the
    // display and the circle in nautical miles must all follow from this single change.
    form.ssRange->setValue(35);
    EXPECT_EQ(core::SettingsBlock.anchor_range, 35);
    EXPECT_EQ(form.udRange->Position(), 35);
    EXPECT_EQ(form.iRange->Value(), 350.0);
    EXPECT_DOUBLE_EQ(form.CircleRadiusNm, 350.0 / 1852.0);
    EXPECT_EQ(form.Plot().Marker().x(), AnchorPlot::kFreshMarkerX);
    form.CheckAnchorWatch();  // a fresh marker: 100 m north is 100/350 of the ring up
    // The ring has a radius of 94 pixels: 100 * 94 / 350 = 26.86, cut to 26. The marker is kept as
    // an offset from the anchor with north positive, whereas picture rows count downwards.
    EXPECT_EQ(form.Plot().Marker(), QPoint(0, int(100.0 * 94 / 350)));
    // The up-down steps the slider.
    form.udRange->Step(vcl::UpDownButton::Next);
    // The up-down acts through the slider, so its step reaches the setting by the same path as a
    // drag of the slider.
    EXPECT_EQ(form.ssRange->value(), 36);
    EXPECT_EQ(core::SettingsBlock.anchor_range, 36);
}

// The plot keeps two pictures: PlotBow2 holds the track alone and PlotBow the track with the
// marker on top. A marker can therefore be taken away by copying its area back from the track
// picture.
TEST(AnchorPlotTest, BeyondThePictureBlacksTheMarkerOutOnce)
{
    AnchorPlot plot(DrawnEmptyPlot());
    plot.Plot(0.5, 0.0, 1.0, Qt::green, Qt::yellow);  // r = 47 px straight up
    const QPoint marker(AnchorPlot::kCentre, AnchorPlot::kCentre - 47);
    EXPECT_EQ(plot.PlotBow().pixelColor(marker), QColor(Qt::yellow));
    EXPECT_EQ(plot.PlotBow2().pixelColor(marker), QColor(Qt::green));  // the track
    plot.Plot(1.25, 0.0, 1.0, Qt::green, Qt::yellow);  // 117.5 px: beyond 113
    EXPECT_TRUE(plot.Outside());
    // Sampled two pixels off the middle, because the whole marker area is blacked out and not just
    // its centre.
    EXPECT_EQ(plot.PlotBow().pixelColor(marker + QPoint(2, 2)), QColor(Qt::black));
    // Back inside: the old marker area comes back from the track layer, a new marker is drawn.
    plot.Plot(0.25, M_PI / 2, 1.0, Qt::green, Qt::red);
    EXPECT_FALSE(plot.Outside());
    EXPECT_EQ(plot.PlotBow().pixelColor(marker), QColor(Qt::green));
    // A quarter of the radius is 23.5 pixels, cut to 23; a bearing of 90 degrees puts it to the
    // right of the centre.
    EXPECT_EQ(plot.PlotBow().pixelColor(QPoint(AnchorPlot::kCentre + 23, AnchorPlot::kCentre)), QColor(Qt::red));
}

TEST_F(DockingForm, DockingPageShowsSpeedsLampsAndRate)
{
    // Update refreshes the displays only while the window is shown, so this has to come first.
    form.show();
    sentences::OwnShipSensorState& s = sentences::OwnShipSensors;
    // An age of 0 means that there is no valid value. Without a heading the field falls back to
    // the course over ground and its label changes with it.
    s.headingAge = 0;
    main.ship.cogDeg = 123.0f;
    s.longitudinalGroundSpeed = -2.5f;
    // The speeds need an age above 0, or the motion computation run by Update would replace them
    // with values derived from course, speed and heading.
    s.longitudinalGroundSpeedAge = 10;
    s.transverseGroundSpeed = 0.4f;
    s.transverseGroundSpeedAge = 10;
    s.sternTransverseGroundSpeed = -0.3f;
    s.sternTransverseGroundSpeedAge = 10;
    s.rateOfTurn = -12.0f;
    s.rateOfTurnAge = 20;
    main.word = 0x8 | 0x10 | 0x80;
    form.Update();
    EXPECT_EQ(form.iLabel1->text(), "COG");
    EXPECT_EQ(form.iHdt->text(), QString::fromUtf8("123.0°"));
    // The speeds are shown without their sign; the direction is left to the lamps. The rate of
    // turn keeps its sign.
    EXPECT_EQ(form.iSog->text(), "2.5");
    EXPECT_EQ(form.iTransBow->text(), "0.4");
    EXPECT_EQ(form.iTransStern->text(), "0.3");
    EXPECT_EQ(form.iRot->text(), QString::fromUtf8("-12°"));
    // The gauge section lies between zero and the rate with the lower end first, so a turn of -12
    // runs from -12 to 0.
    EXPECT_DOUBLE_EQ(form.sRot->SectionStart(), -12.0);
    EXPECT_DOUBLE_EQ(form.sRot->SectionEnd(), 0.0);
    // One lamp of each pair is lit, in agreement with the signs above: astern for -2.5, starboard
    // bow for 0.4 and port stern for -0.3.
    const std::vector<std::pair<LedArrow*, bool>> lamps = {{form.iLedForward, false}, {form.iLedBackward, true},
                                                           {form.iLedStbdBow, true},  {form.iLedPortBow, false},
                                                           {form.iLedStbdStern, false}, {form.iLedPortStern, true}};
    for (const auto& [lamp, on] : lamps) EXPECT_EQ(lamp->Active(), on) << lamp->objectName().toStdString();

    // A valid heading takes precedence over the course, which is still 123.
    s.headingAge = 10;
    s.heading = 45.0f;
    form.Update();
    EXPECT_EQ(form.iLabel1->text(), "HDT");
    EXPECT_EQ(form.iHdt->text(), QString::fromUtf8("45.0°"));
}

TEST_F(DockingForm, WindTogglesUnitsModesAndPrecision)
{
    form.show();
    sentences::OwnShipSensorState& s = sentences::OwnShipSensors;
    s.trueWindSpeed = 9.0f;
    s.trueWindDirection = 30.0f;
    s.relativeWindSpeed = 12.0f;
    s.relativeWindAngle = 0.0f;
    s.heading = 10.0f;
    form.Update();
    EXPECT_EQ(form.iWind->text(), "9.0 m/s");
    // True wind: heading 10 minus direction 30 is -20, folded to 340.
    EXPECT_DOUBLE_EQ(form.sArrow->Angle(), 340.0);
    EXPECT_EQ(form.WindClassShown, 1);
    form.iWindClick();  // knots: 17.5, from 10 up without decimals
    EXPECT_EQ(form.iWind->text(), "17 kn");
    form.iWindClick();
    // 9.0 m/s exceeds the five limits up to 7.9, so it is force 5. The decimal appears because the
    // value is below 10, whatever the unit. Each click takes effect at once, without an Update.
    EXPECT_EQ(form.iWind->text(), "5.0 B");
    form.sArrowClick();  // relative: 12 m/s is force 6
    EXPECT_EQ(form.iLabel2->text(), "R");
    EXPECT_EQ(form.iWind->text(), "6.0 B");
    // Relative wind at angle 0 gives 360 - 0, which is not folded back to 0.
    EXPECT_DOUBLE_EQ(form.sArrow->Angle(), 360.0);
    // The units go round in a circle, so Beaufort is followed by metres per second.
    form.iWindClick();
    EXPECT_EQ(form.iWind->text(), "12 m/s");
    // The display is still on relative wind, whose speed remains 12. The reading of 0 expected
    // below shows that a missing true wind blanks the relative reading too.
    s.trueWindSpeed = -1.0f;  // no wind data
    form.Update();
    EXPECT_EQ(form.iWind->text(), "0.0 m/s");
    EXPECT_EQ(form.WindClassShown, 0);
}

TEST_F(DockingForm, PagesAndTheTransitRouteSection)
{
    form.show();
    EXPECT_TRUE(form.sRot->isVisible());
    EXPECT_FALSE(form.pnBow->isVisible());
    form.EmptyAreaClick();
    EXPECT_TRUE(form.TransitPage);
    EXPECT_TRUE(form.pnTransit->isVisible());
    EXPECT_FALSE(form.iHdt->isVisible());
    EXPECT_FALSE(form.iRouteCTS->isVisible());  // no waypoint panel
    main.waypointPanel = true;
    // The route section follows the main window's waypoint panel, which the form looks up during
    // Update.
    form.Update();
    EXPECT_TRUE(form.iRouteCTS->isVisible());
    EXPECT_TRUE(form.pnRouteTTG->isVisible());
    EXPECT_FALSE(form.iRouteDTG->isVisible());
    // Time to go and distance to go are alternatives: one click hides the first and shows the
    // second.
    form.TransitTTGDTGClick();
    EXPECT_FALSE(form.pnRouteTTG->isVisible());
    EXPECT_TRUE(form.iRouteDTG->isVisible());
    // Unlike the docking page, the transit page hides its heading when there is none, as the
    // course has a field of its own there.
    sentences::OwnShipSensors.headingAge = 0;
    form.Update();
    EXPECT_FALSE(form.iTransitHDG->isVisible());

    form.ShowPage(false);  // the anchor watch page; an empty-area click does nothing there
    EXPECT_TRUE(form.pnBow->isVisible());
    EXPECT_TRUE(form.iHdt->isVisible());
    // The heading display is used on the docking page and the anchor watch page, so its place is
    // checked as well as its visibility.
    EXPECT_EQ(form.iHdt->y(), 74);
    form.EmptyAreaClick();
    EXPECT_TRUE(form.pnBow->isVisible());
    form.hide();
    EXPECT_EQ(main.buttonReleases, 1);
}

TEST_F(DockingForm, RouteSectionShowsTheMonitoredLeg)
{
    DockingRouteValues route{.waypointLine = "To WOL 3 ", .routeText = "Harbour approach", .ctsDeg = 87.25,
                             .nextCtsDeg = 132.0, .dtgNm = 12.345, .turnRadiusNm = 0.5, .plannedRotDegPerMin = 30,
                             .ttg = "01:14", .etaWaypoint = 2, .eta = "18.  14:05", .stgKnots = -1.0};
    // The window has not been shown and the waypoint panel is off; the route fields are filled all
    // the same.
    form.ShowRoute(route);
    EXPECT_EQ(form.iRouteCTS2->palette().color(QPalette::WindowText), form.ValueColour);
    EXPECT_EQ(form.iRouteWP->text(), "To WOL 3 ");
    // 87.25 has an exact binary value halfway between two tenths, and it is expected to round up.
    EXPECT_EQ(form.iRouteCTS->text(), QString::fromUtf8("87.3°"));
    EXPECT_EQ(form.iRouteCTS2->text(), QString::fromUtf8("132.0°"));
    EXPECT_EQ(form.iRouteDTG->text(), "12.3 NM");  // one decimal above 10 NM
    EXPECT_EQ(form.iRouteTurn->text(), "0.50 NM");
    EXPECT_EQ(form.iRouteROT->text(), QString::fromUtf8("30 °/min"));
    EXPECT_EQ(form.pnRouteTTG->text(), "01:14");
    // The waypoint index counts from 0, so 2 is shown as WP 3.
    EXPECT_EQ(form.pnRouteETALbl->text(), "WP 3 ETA");
    EXPECT_EQ(form.pnRouteETA->text(), "18.  14:05");
    // A planned arrival at the final waypoint shows the speed to go while that option is on.
    route.etaWaypointIsLast = true;
    route.plannedArrival = true;
    route.stgKnots = 11.26;
    route.nextCtsDeg = -1.0;  // the last leg keeps the shown next course
    route.dtgNm = 4.5;
    form.ShowRoute(route);
    EXPECT_EQ(form.pnRouteETALbl->text(), "FINAL WP STG");
    EXPECT_EQ(form.pnRouteETA->text(), "11.3 kt");
    // Without a next leg the text is left standing and only the colour changes, from ValueColour
    // to black.
    EXPECT_EQ(form.iRouteCTS2->text(), QString::fromUtf8("132.0°"));
    EXPECT_EQ(form.iRouteCTS2->palette().color(QPalette::WindowText), QColor(Qt::black)) << "no next leg";
    EXPECT_EQ(form.iRouteDTG->text(), "4.50 NM");
    // Once the planned time has passed there is no speed to go: the final waypoint keeps its
    // name, another shows none.
    route.stgKnots = -1.0;
    route.eta = "---";
    form.ShowRoute(route);
    // The label still says STG while the field shows the arrival text, since the planned arrival
    // and the option are both still on.
    EXPECT_EQ(form.pnRouteETALbl->text(), "FINAL WP STG");
    EXPECT_EQ(form.pnRouteETA->text(), "---");
    route.etaWaypointIsLast = false;
    form.ShowRoute(route);
    EXPECT_EQ(form.pnRouteETALbl->text(), "---");
    // The remark is written only when route monitoring says it is due.
    route.routeText = "Outer anchorage";
    route.routeTextDue = false;
    form.ShowRoute(route);
    EXPECT_EQ(form.iRouteText->text(), "Harbour approach");
    route.etaWaypointIsLast = true;
    // A valid speed to go is set again, so that the arrival text below can come only from the
    // option that the click turns off.
    route.stgKnots = 11.26;
    route.eta = "18.  14:05";
    form.pnRouteETAClick();
    form.ShowRoute(route);
    EXPECT_EQ(form.pnRouteETALbl->text(), "FINAL WP ETA");
    EXPECT_EQ(form.pnRouteETA->text(), "18.  14:05");
}

TEST_F(DockingForm, DraggingMovesTheWindowClearOfTheEditBar)
{
    form.move(300, 400);
    form.imgCentreMouseDown({500, 500});
    // The pointer moved by -50 and +20, so the window at 300, 400 would land at 250, 420. Until
    // the button is released only the outline moves.
    form.imgCentreMouseMove({450, 520});
    EXPECT_TRUE(form.MovedByOperator);
    EXPECT_EQ(main.outline, QRect(QPoint(250, 420), form.size())) << "the chart shows where the window lands";
    EXPECT_EQ(form.pos(), QPoint(300, 400));
    form.imgCentreMouseUp({450, 520});
    EXPECT_EQ(form.pos(), QPoint(250, 420));
    EXPECT_FALSE(main.outline);
    // The bar covers x from 0 to 319 and y from 100 to 699. The next drop would put the corner at
    // 230, 420, so the window is pushed right to x = 320 and keeps its y.
    main.editBar = QRect(0, 100, 320, 600);  // the dropped window's corner lies over the bar
    form.imgCentreMouseDown({500, 500});
    // No move comes in between: the release alone works out the final place from where the press
    // began.
    form.imgCentreMouseUp({480, 500});
    EXPECT_EQ(form.pos(), QPoint(320, 420));
}

// Qt also sends a hide event to a child window when its parent is hidden. That must not count as
// the operator closing the form, or the conning buttons would come up while the form returns with
// its parent.
TEST(DockingFormOverMainWindow, HidingTheMainWindowLeavesTheConningButtonsDown)
{
    MainWindow main;
    // Declared before the form, so the form is destroyed first and takes itself off its parent's
    // list of children. In the opposite order the parent would delete an object on the stack.
    QWidget mainWindow;
    mainWindow.resize(1280, 1024);
    TDockingForm form(&mainWindow, main, std::filesystem::temp_directory_path());
    mainWindow.show();
    form.ShowPage(true);
    mainWindow.hide();
    mainWindow.show();
    EXPECT_EQ(main.buttonReleases, 0);
    EXPECT_TRUE(form.isVisible());
    form.hide();
    EXPECT_EQ(main.buttonReleases, 1);
}

TEST(DockingFormSkin, TheSkinArchiveShapesTheWindowAndItsPictureFollowsSchemeAndPage)
{
    using skin::test::BmpBytes;
    using skin::test::Filled;
    MainWindow main;
    {
        TDockingForm plain(nullptr, main, std::filesystem::temp_directory_path() / "no-such-docking-folder");
        EXPECT_TRUE(plain.mask().isEmpty()) << "without the archive a rectangle";
        EXPECT_TRUE(plain.imgCentre->pixmap().isNull());
    }

    // The mask's top left corner is white: outside the window.
    QImage mask = Filled(TDockingForm::kWidth, TDockingForm::kHeight, Qt::black);
    // White where x + y is below 30: the point 3, 3 falls in the cut corner, while 29, 3 is just
    // inside the window.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30 - y; ++x) mask.setPixelColor(x, y, Qt::white);
    QTemporaryDir folder;
    const std::filesystem::path programFolder = folder.path().toStdString();
    // The archive must be written before the form is made. The two backgrounds differ in colour so
    // that a pixel tells which is shown: skin3B1.bmp for scheme 0 and skin3B3.bmp for scheme 2.
    skin::test::WriteFile(
        programFolder / "osv2.dat",
        skin::test::ArchiveBytes({{"skin3BM.bmp", BmpBytes(mask)},
                                  {"skin3B1.bmp", BmpBytes(Filled(TDockingForm::kWidth, TDockingForm::kHeight, Qt::yellow))},
                                  {"skin3B3.bmp", BmpBytes(Filled(TDockingForm::kWidth, TDockingForm::kHeight, Qt::darkBlue))}}));
    TDockingForm form(nullptr, main, programFolder);
    EXPECT_FALSE(form.mask().contains(QPoint(3, 3)));
    EXPECT_TRUE(form.mask().contains(QPoint(29, 3)));
    EXPECT_TRUE(form.mask().contains(QPoint(TDockingForm::kWidth - 1, TDockingForm::kHeight - 1)));

    // Renders the form with its children into an image, so the check sees what ends up on top.
    const auto shown = [&form](QPoint at) { return form.grab().toImage().pixelColor(at); };
    form.show();
    EXPECT_EQ(shown({270, 4}), QColor(Qt::yellow)) << "day";
    main.scheme = 2;
    form.ApplyColours();
    EXPECT_EQ(shown({270, 4}), QColor(Qt::darkBlue)) << "night";
    form.EmptyAreaClick();  // the transit page
    ASSERT_TRUE(form.TransitPage);
    // One label serves the pages: it is moved into the page shown and has to go behind the
    // controls there, which the last colour check confirms.
    EXPECT_EQ(form.imgCentre->parentWidget(), form.pnTransit);
    EXPECT_EQ(shown({270, 4}), QColor(Qt::darkBlue)) << "behind the transit page's controls";
    EXPECT_NE(shown(form.iTransitCOG->geometry().center()), QColor(Qt::darkBlue)) << "not over them";
    form.hide();
}

TEST_F(DockingForm, KeysRestoreTheMonitorCloseOrGoToTheMainWindow)
{
    form.show();
    // While the external video is shown, a key brings the monitor input back and goes no further.
    // Scroll Lock is the exception and is passed on to the main window.
    main.externalVideo = true;
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    form.FormKeyDown(&a);
    QKeyEvent scroll(QEvent::KeyPress, Qt::Key_ScrollLock, Qt::NoModifier);
    form.FormKeyDown(&scroll);
    EXPECT_EQ(main.restoredKeys, std::vector<int>{Qt::Key_A});
    EXPECT_EQ(main.forwardedKeys, std::vector<int>{Qt::Key_ScrollLock});
    main.externalVideo = false;
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    form.FormKeyDown(&f4);
    EXPECT_FALSE(form.isVisible());
    // All three keys count as operator activity, including the one that closes the window.
    EXPECT_EQ(main.activity, 3);
}

}  // namespace
}  // namespace korvan::navtools
