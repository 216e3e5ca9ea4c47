// The route editor window through its handlers, offscreen.

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <QToolButton>

#include <cstring>
#include <utility>
#include <vector>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "objects/routes/test/RouteFixture.h"
#include "platform/vcl/KeyBoard.h"
#include "objects/windows/LegSymbols.h"
#include "objects/windows/TWpDlg.h"
#include "tests/TestSupport.h"

namespace korvan::objects::test {
namespace {

// Plays the main window for the route editor. Some members are set by the tests and read by the
// dialog, such as the edit button, the dragged waypoint and the graph height; the others record
// its calls.
struct FakeMainWindow final : MainWindowForRouteEditor {
    bool RouteEditButtonDown() const override { return editButton; }
    void WaypointTableButtonUp() override { ++buttonUps; }
    void WaypointWindowShownOrHidden() override {}
    // The dialog takes its width from this panel, which is why its frame is expected to be 1200
    // wide.
    QRect ChartPanelRect() const override { return {0, 0, 1200, 900}; }
    int WeatherGraphWindowHeight() const override { return weatherGraph; }
    ce::GeoPoint ChartCentre() const override { return {}; }
    void SetRouteRefreshRequest(int r) override { refresh = r; }
    void SetTypingHoldOff(int seconds) override { holdOff = seconds; }
    void FinishRouteEditing() override { ++finished; }
    void StartRouteEditing() override { ++started; }
    void RouteDisplayChanged() override { ++displayChanges; }
    void ShowWaypointInformation(int waypoint, int infoNumber) override { information = {waypoint, infoNumber}; }
    void HideObjectInformation() override { ++informationHidden; }
    void SetKeypadEntryMode(int mode) override { keypadMode = mode; }
    void RegisterOperatorActivity() override { ++activity; }
    void PointerOverWaypointTable() override { ++overTable; }
    // Returns true once and clears the flag in the same step, so one key press is used up by
    // bringing the monitor back and the next one acts normally.
    bool RestoreMonitorInput() override { return std::exchange(monitorAway, false); }
    void ExecuteFunctionKeyCommand(int functionKey) override { commands.push_back(functionKey); }
    void BringIntoView(const ce::GeoPoint& position, bool movePointer) override { broughtIntoView.push_back({position, movePointer}); }
    int DraggedWaypoint() const override { return dragged; }
    bool editButton = true;
    // A pair of -1 means that no information was asked for. Tests put it back before checking that
    // a call does not happen.
    std::pair<int, int> information{-1, -1};
    int buttonUps = 0, refresh = 0, finished = 0, started = 0, displayChanges = 0, activity = 0, overTable = 0, dragged = -1, weatherGraph = 0;
    int informationHidden = 0;
    int keypadMode = -1;
    int holdOff = 0;
    bool monitorAway = false;
    std::vector<int> commands;
    std::vector<std::pair<ce::GeoPoint, bool>> broughtIntoView;
};

// Gives each test a five-waypoint primary route and a dialog on it. Grid row 0 is the header, so
// row r shows waypoints[r - 1]: row 2 is waypoints[1] and row 3 is waypoints[2].
class TWpDlgTest : public RouteTableTest {
protected:
    void SetUp() override {
        RouteTableTest::SetUp();
        // The pairs are latitude and longitude in degrees, the other way round from GeoPoint.
        MakeRoute(core::PrimaryRoute, {{59, 10}, {59.2, 10.3}, {59.4, 10.2}, {59.6, 10.6}, {59.8, 10.5}});
        std::strcpy(core::PrimaryRoute.name, "Oslofjord");
        core::PrimaryRoute.waypoints[2].remarks = "Pilot";
        dlg = std::make_unique<TWpDlg>(program, main);
        dlg->resize(1200, 260);
    }
    // The dialog goes first, so that anything it writes to the settings while closing is replaced
    // by the saved copies. The base fixture is taken down last.
    void TearDown() override {
        dlg.reset();
        core::SettingsBlock = savedBlock_;
        core::IniGlobals = savedIni_;
        RouteTableTest::TearDown();
    }
    QString Cell(int col, int row) const { return dlg->Grid->Cells(col, row); }
    // Shows the window and opens the cell's editor with a typed key, as the officer does.
    QLineEdit* OpenCellEditor(int col, int row, Qt::Key key) {
        dlg->show();
        dlg->activateWindow();
        // Fails with null when the window does not become active or the cell refuses the focus, so
        // callers assert on the result before using the editor.
        if (!QTest::qWaitForWindowActive(dlg.get()) || !dlg->Grid->FocusCell(col, row)) return nullptr;
        dlg->Grid->setFocus();
        // The key goes to the grid, which opens the editor and gives it the focus. If something
        // other than a line edit has the focus afterwards, the cast below gives null.
        QTest::keyClick(dlg->Grid, key, Qt::NoModifier);
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
    // Pixels of a colour in a cell of the grid as it is drawn.
    int PixelsIn(int col, int row, const QColor& colour) const {
        const QImage image = dlg->Grid->viewport()->grab().toImage();
        const QRect cell = dlg->Grid->CellRect(col, row);
        int n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) n += QColor(image.pixel(x, y)) == colour;
        return n;
    }

    FakeMainWindow main;
    std::unique_ptr<TWpDlg> dlg;

private:
    // These copies are taken when the fixture is constructed, before SetUp or a test changes the
    // global settings.
    core::SettingsBlock_typ savedBlock_ = core::SettingsBlock;
    core::MainIniGlobals savedIni_ = core::IniGlobals;
};

TEST_F(TWpDlgTest, ShowsTheActiveRouteAndItsSummary) {
    dlg->show();
    EXPECT_EQ(dlg->Grid->RowCount(), 6);
    EXPECT_EQ(Cell(kColNumber, 5), "5");
    EXPECT_EQ(Cell(kColLat, 1), " 59° 00.000' N");
    EXPECT_EQ(Cell(kColRemarks, 3), "Pilot");
    EXPECT_TRUE(dlg->windowTitle().startsWith("Oslofjord    5 wp"));
    EXPECT_TRUE(dlg->ckEditWp->isChecked());
    // Speeds are kept in tenths of a knot: a default of 100 shows as 10.0.
    EXPECT_EQ(dlg->edSpd->text(), "10.0");

    korvan::test::TempProgramFolder home;
    const QString file = QString::fromStdString((home / "WpDlg.png").string());
    ASSERT_TRUE(dlg->grab().save(file));
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) dlg->grab().save(QString(keep) + "/WpDlg.png");
    // The frame has the panel's full width, while the picture saved above covers the window
    // without its frame and is therefore compared with width().
    EXPECT_EQ(dlg->frameGeometry().width(), 1200) << "the window with its frame as wide as the chart panel";
    EXPECT_EQ(QImage(file).width(), dlg->width());
}

// The weather window's route graphs along the screen's bottom keep their place: the window
// opens right above them.
TEST_F(TWpDlgTest, TheWindowOpensAboveTheWeatherWindowsRouteGraphs) {
    dlg->show();
    const int bottom = dlg->frameGeometry().bottom();
    dlg->hide();
    // Changed while the window is hidden, as the place is worked out when it is shown. The bottom
    // edge must rise by the whole graph height.
    main.weatherGraph = 308;
    dlg->show();
    EXPECT_EQ(dlg->frameGeometry().bottom(), bottom - 308);
}

// Another route taken while the window is shown brings its own defaults into the boxes, which
// a change of one default writes back with the others.
TEST_F(TWpDlgTest, ARouteTakenWhileShownShowsItsOwnDefaults) {
    core::PrimaryRoute.routeId = 4711;
    dlg->show();
    ASSERT_EQ(dlg->edSpd->text(), "10.0");
    core::R_typ& route = core::PrimaryRoute;
    // The route is changed in place, so its new id is the sign that the boxes have to be filled
    // again. Speed is in tenths, cross-track limit and radius in hundredths: 150, 25 and 40 show
    // as 15.0, 0.25 and 0.40.
    route.routeId = 4712;
    route.defaultSpeed = 150;
    route.defaultXtd = 25;
    route.defaultRadius = 40;
    ASSERT_TRUE(dlg->UpdateRoute(true));
    EXPECT_EQ(dlg->edSpd->text(), "15.0");
    EXPECT_EQ(dlg->edIdx->text(), "0.25");
    EXPECT_EQ(dlg->edTurn->text(), "0.40");
    // One step takes the limit from 25 to 26. The commit writes the boxes back together, so a
    // speed box left at the earlier route's 10.0 would have overwritten 150.
    dlg->udIdx->Step(vcl::UpDownButton::Next);
    ASSERT_TRUE(dlg->UpdateRoute(true));  // commits the changed defaults
    EXPECT_EQ(route.defaultXtd, 26);
    EXPECT_EQ(route.defaultSpeed, 150) << "the other defaults stay the route's";
    EXPECT_EQ(route.defaultRadius, 40);
    // The same route again keeps what is being typed in a box.
    dlg->edSpd->setText("13.");
    ASSERT_TRUE(dlg->UpdateRoute(true));
    EXPECT_EQ(dlg->edSpd->text(), "13.");
}

// A second typed ETA works out the default speed that meets both: the speed box shows it, and
// it is the default the next route starts from, as if it had been stepped in the box.
TEST_F(TWpDlgTest, TwoTypedEtasPutTheNeededSpeedIntoTheDefaultSpeedBox) {
    core::PrimaryRoute.routeId = 4711;
    dlg->show();
    ASSERT_EQ(dlg->edSpd->text(), "10.0");
    // Enters an arrival time through the same two handlers that the grid uses: the text first,
    // then the Return that commits it.
    const auto typeEta = [&](int row, const char* eta) {
        dlg->GridSetEditText(kColEta, row, eta);
        dlg->GridKeyPress(QChar('\r'));
    };
    typeEta(1, "15.  12:00");  // four hours from the program's clock
    // Twelve hours after the time in row 1. The legs between add up to about 57 NM, so the speed
    // needed is well below the default of 10 knots.
    typeEta(5, "16.  00:00");
    // The first typed time stays the anchor, and the second one changes the speed.
    ASSERT_EQ(dlg->Table().etaAnchorRow, 1);
    const int16_t speed = core::PrimaryRoute.defaultSpeed;
    // Rules out the starting value, as otherwise the checks below would pass without any change.
    ASSERT_NE(speed, 100) << "the second ETA changed the default speed";
    EXPECT_EQ(dlg->edSpd->text(), QString::asprintf("%.1f", speed * 0.1));
    EXPECT_EQ(dlg->udSpd->Position(), speed);
    EXPECT_EQ(core::SettingsBlock.wp_spd_std, speed);
}

TEST_F(TWpDlgTest, TheRemarksColumnOpensTheObjectInformationWindow) {
    dlg->show();
    core::PrimaryRoute.routeId = 4711;
    core::PrimaryRoute.waypoints[2].number = 2;
    bool canSelect = true;
    // The handler answers through canSelect. For remarks it refuses the cell and opens the
    // information window instead.
    dlg->GridSelectCell(kColRemarks, 3, canSelect);
    EXPECT_FALSE(canSelect) << "remarks are not typed into the grid";
    EXPECT_EQ(main.information, std::make_pair(2, 3)) << "the waypoint's slot and text number";
    // Cleared so that a call for row 9, which is beyond the five waypoints, would be noticed.
    main.information = {-1, -1};
    dlg->GridSelectCell(kColRemarks, 9, canSelect);
    EXPECT_EQ(main.information.first, -1) << "no waypoint in that row";

    // A route only selected that holds a great-circle leg keeps its positions and remarks: with
    // "Edit wayp." checked its latitude is not selectable, nor are its remarks opened; its speed is.
    core::PrimaryRoute.state = 1;
    core::PrimaryRoute.waypoints[1].legGeometry = 1;
    dlg->ckEditWp->setChecked(true);
    canSelect = true;
    dlg->GridSelectCell(kColLat, 2, canSelect);
    EXPECT_FALSE(canSelect);
    dlg->GridSelectCell(kColRemarks, 3, canSelect);
    EXPECT_EQ(main.information.first, -1);
    // The handler left the flag false for the cells before, so it is set again to show that the
    // speed cell is allowed.
    canSelect = true;
    dlg->GridSelectCell(kColSpeed, 2, canSelect);
    EXPECT_TRUE(canSelect);
}

TEST_F(TWpDlgTest, TypedSpeedIsCommittedOnReturn) {
    dlg->show();
    dlg->GridSetEditText(kColSpeed, 2, "12.5 kn");
    // An ordinary key marks the edit as in progress but stores nothing. The Return below reads the
    // text, and 12.5 kn becomes 125 tenths.
    dlg->GridKeyPress(QChar('1'));
    EXPECT_TRUE(dlg->Table().editInProgress);
    dlg->GridKeyPress(QChar('\r'));
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].legSpeed, 125);
    EXPECT_EQ(Cell(kColSpeed, 2), "12.5 kn");
    EXPECT_EQ(main.refresh, 1);
}

TEST_F(TWpDlgTest, HemisphereKeyCommitsTheLatitudeAndMovesToTheLongitude) {
    dlg->show();
    dlg->GridSetEditText(kColLat, 2, " 59° 10.000' N");
    // The key decides the hemisphere although the text still ends in N: 59 degrees 10 minutes
    // south is about -59.17. The cursor then goes on to the longitude in the same row.
    dlg->GridKeyPress(QChar('s'));
    EXPECT_LT(ce::geo::nrm2deg(core::PrimaryRoute.waypoints[1].lat), -59.1);
    EXPECT_EQ(dlg->Grid->Col(), kColLon);
    EXPECT_EQ(dlg->Grid->Row(), 2);
}

TEST_F(TWpDlgTest, DefaultBoxesTakePointOrCommaAndWaitForTheNextDigit) {
    dlg->show();
    for (const char* text : {"12.5", "12,5"}) {
        dlg->edSpd->setText(text);
        dlg->edSpdKeyUp(dlg->edSpd);
        EXPECT_EQ(core::PrimaryRoute.defaultSpeed, 125) << text;
        EXPECT_EQ(dlg->edSpd->text(), text);
        // Puts the default back to 10.0, so that the second spelling has to set 125 by itself.
        dlg->udSpd->SetPosition(100);
    }
    // Each key release holds the main window's cursor panels off for two seconds.
    for (auto [box, keyUp] : {std::pair{dlg->edIdx, &TWpDlg::edIdxKeyUp}, std::pair{dlg->edTurn, &TWpDlg::edTurnKeyUp},
                              std::pair{dlg->edEta, &TWpDlg::edEtaKeyUp}, std::pair{dlg->edSpd, &TWpDlg::edSpdKeyUp}}) {
        main.holdOff = 0;
        box->setText("");
        (dlg.get()->*keyUp)(box);
        EXPECT_EQ(main.holdOff, 2) << box->objectName().toStdString();
    }
    // A trailing point means that a digit is still to come, so the default stays at 100 and is not
    // set to 130.
    dlg->edSpd->setText("13.");
    dlg->edSpdKeyUp(dlg->edSpd);
    EXPECT_EQ(core::PrimaryRoute.defaultSpeed, 100);
    EXPECT_TRUE(dlg->Table().defaultsChanged);
    dlg->edEta->setText("+3");
    dlg->edEtaKeyUp(dlg->edEta);
    EXPECT_EQ(dlg->Table().EtaZone, 3);
    // The zone stops at -12, so -15 is brought to that limit and not refused.
    dlg->edEta->setText("-15");
    dlg->edEtaKeyUp(dlg->edEta);
    EXPECT_EQ(dlg->Table().EtaZone, -12);
}

TEST_F(TWpDlgTest, RightClickTogglesBetweenOwnAndDefaultSpeed) {
    dlg->show();
    // A leg speed of 0 means that the leg uses the route's default. The first click copies the
    // default of 100 into the leg, and the second goes back to 0.
    dlg->GridMouseDown(Qt::RightButton, kColSpeed, 3);
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].legSpeed, 100);
    dlg->GridMouseDown(Qt::RightButton, kColSpeed, 3);
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].legSpeed, 0);
}

TEST_F(TWpDlgTest, InsertAndDeleteWaypoints) {
    dlg->show();
    // Giving the cell its own text back makes row 3 the row being edited without changing a value.
    // The insert and delete keys work on that row.
    dlg->GridSetEditText(kColSpeed, 3, Cell(kColSpeed, 3));
    const int32_t lat1 = core::PrimaryRoute.waypoints[1].lat, lat2 = core::PrimaryRoute.waypoints[2].lat;
    dlg->GridKeyDown(Qt::Key_Insert, {});
    ASSERT_EQ(core::PrimaryRoute.count, 6);
    // The new waypoint takes slot 2, midway between its neighbours, and the old one moves to slot
    // 3 with its remarks. The sum is made in 64 bits because two 32-bit latitudes could overflow.
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].lat, int32_t((int64_t(lat1) + lat2) / 2));
    EXPECT_EQ(core::PrimaryRoute.waypoints[3].remarks, "Pilot");
    EXPECT_EQ(dlg->Grid->RowCount(), 7);
    dlg->GridSetEditText(kColSpeed, 3, Cell(kColSpeed, 3));
    // Deleting the same row removes the inserted waypoint, so the old latitude is back in slot 2.
    dlg->GridKeyDown(Qt::Key_Delete, {});
    EXPECT_EQ(core::PrimaryRoute.count, 5);
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].lat, lat2);
    // Never on the first row.
    dlg->GridSetEditText(kColSpeed, 1, Cell(kColSpeed, 1));
    dlg->GridKeyDown(Qt::Key_Delete, {});
    EXPECT_EQ(core::PrimaryRoute.count, 5);
}

TEST_F(TWpDlgTest, LegSymbolSwitchesLongLegsToGreatCircle) {
    MakeRoute(core::PrimaryRoute, {{40, -10}, {40, -6.8}, {40, 0}});  // about 147 and 330 NM
    core::PrimaryRoute.state = 3;
    dlg->show();
    // A click is a press and a release on the same cell. On this shorter leg it changes nothing,
    // while on the longer one below it switches to great circle and, the second time, back.
    dlg->GridMouseDown(Qt::LeftButton, kColSymbol, 1);
    dlg->GridMouseUp(Qt::LeftButton, kColSymbol, 1);
    EXPECT_EQ(core::PrimaryRoute.waypoints[0].legGeometry, 0);
    dlg->GridMouseDown(Qt::LeftButton, kColSymbol, 2);
    dlg->GridMouseUp(Qt::LeftButton, kColSymbol, 2);
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].legGeometry, 1);
    dlg->GridMouseDown(Qt::LeftButton, kColSymbol, 2);
    dlg->GridMouseUp(Qt::LeftButton, kColSymbol, 2);
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].legGeometry, 0);
}

TEST_F(TWpDlgTest, LockedRouteDisablesTheDefaultsAndTakesNoEdit) {
    // A route that has a password counts as locked. It is set before showing, so the title and the
    // default boxes start in that state.
    core::PrimaryRoute.routePassword = "secret";
    dlg->show();
    EXPECT_FALSE(dlg->gbDefault->isEnabled());
    EXPECT_TRUE(dlg->windowTitle().endsWith("(locked)"));
    dlg->GridSetEditText(kColSpeed, 2, "20");
    dlg->GridKeyPress(QChar('\r'));
    // Even the Return that would commit the text leaves the leg at 0, so the lock holds in the key
    // handler as well as in the disabled boxes.
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].legSpeed, 0);
}

TEST_F(TWpDlgTest, HidingCommitsAPendingEditAndReleasesTheButton) {
    dlg->show();
    dlg->GridSetEditText(kColDelay, 2, "20");
    // Marks the edit as in progress without a Return, so that hiding the window is what has to
    // store the 20 minutes.
    dlg->GridKeyPress(QChar('2'));
    dlg->hide();
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].stayMinutes, 20);
    EXPECT_EQ(main.buttonUps, 1);
    EXPECT_EQ(main.informationHidden, 1) << "the object information window hides with the editor";
}

TEST_F(TWpDlgTest, KeypadTypesIntoTheGridAndItsXButtonHidesIt) {
    dlg->show();
    dlg->activateWindow();
    // The keypad sends its keys to the widget with the focus, and the focus needs an active
    // window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    EXPECT_FALSE(dlg->iKeyBoard1->isVisible()) << "hidden at start";
    EXPECT_FALSE(dlg->btnX->isVisible());
    QTest::mouseClick(dlg->btnKbd, Qt::LeftButton);
    ASSERT_TRUE(dlg->iKeyBoard1->isVisible());
    EXPECT_TRUE(dlg->btnX->isVisible());
    // The keypad stands inside the window, at the grid's right end, the buttons above it.
    EXPECT_EQ(dlg->iKeyBoard1->geometry().right(), dlg->Grid->geometry().right());
    EXPECT_EQ(dlg->btnX->geometry().right(), dlg->iKeyBoard1->geometry().right());
    EXPECT_EQ(dlg->iKeyBoard1->height(), dlg->Grid->height() - 2);

    dlg->Grid->FocusCell(kColSpeed, 2);
    dlg->Grid->setFocus();
    // The keypad has to have noticed the grid before its keys are pressed, or the digits would go
    // elsewhere.
    ASSERT_EQ(dlg->iKeyBoard1->TypingTarget(), dlg->Grid);
    for (int key : {97, 98, vcl::vk::OemPeriod, 101, vcl::vk::Return})  // 1 2 . 5 Enter
        QTest::mouseClick(dlg->iKeyBoard1->Key(key), Qt::LeftButton);
    // Without this the legs would be checked before the typed text has arrived.
    QCoreApplication::processEvents();  // the grid hands its editor's text over queued
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].legSpeed, 125);
    EXPECT_EQ(Cell(kColSpeed, 2), "12.5 kn");
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) dlg->grab().save(QString(keep) + "/WpDlgKeypad.png");

    dlg->btnXClick(dlg->btnX);
    EXPECT_FALSE(dlg->iKeyBoard1->isVisible());
    EXPECT_FALSE(dlg->btnX->isVisible());
}

// The wheel steps the value of the cell the officer is on; the recalculation waits for the
// commit that the next Return or cell change makes.
TEST_F(TWpDlgTest, TheWheelStepsTheCurrentCellsValue) {
    // Gives the lane a known start: one step down from 30 hundredths is 0.29 NM.
    core::PrimaryRoute.waypoints[1].xtd = 30;
    dlg->show();
    // The cases build on each other, because moving to the next cell commits what the wheel
    // changed in the last one. That is why the unstepped arrival time has a refresh of 1: leaving
    // the lane caused it. The first delay case changes nothing, so it has 0.
    struct Case {
        int col, row;
        bool up;
        const char* text;  // the cell afterwards
        int refresh;       // the route refresh request afterwards
    } cases[] = {
        {kColSpeed, 2, true, "10.1 kn", 0},   // the default 10.0 becomes the leg's own
        {kColLane, 2, false, "0.29 NM", 2},   // moving on committed the speed; the lane redraws
        {kColEta, 2, true, nullptr, 1},       // not stepped
        {kColDelay, 2, false, "0 min", 0},    // a delay of 0 stays 0
        {kColDelay, 2, true, "1 min", 0},
    };
    for (const Case& c : cases) {
        // Cleared before the move, so a request made by leaving the previous cell counts for this
        // case.
        main.refresh = 0;
        ASSERT_TRUE(dlg->Grid->FocusCell(c.col, c.row)) << c.col;
        const QString before = Cell(c.col, c.row);
        // A real event with 120 units, one notch, sent to the viewport as the system would send
        // it. The locked-route check at the end calls the handler directly.
        QWheelEvent wheel(QPointF(5, 5), dlg->Grid->mapToGlobal(QPoint(5, 5)), {}, QPoint(0, c.up ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(dlg->Grid->viewport(), &wheel);
        EXPECT_EQ(Cell(c.col, c.row), c.text ? QString(c.text) : before) << c.col;
        EXPECT_EQ(main.refresh, c.refresh) << c.col;
    }
    const core::WP_typ& wp = core::PrimaryRoute.waypoints[1];
    EXPECT_EQ(wp.legSpeed, 101);
    EXPECT_EQ(wp.xtd, 29);
    EXPECT_EQ(wp.stayMinutes, 1);
    // The last delay step has not been committed by a move, so it still waits for the
    // recalculation below.
    EXPECT_TRUE(dlg->Table().editPending);
    EXPECT_TRUE(dlg->UpdateRoute(true)) << "the next recalculation commits the step";
    EXPECT_EQ(Cell(kColDelay, 2), "1 min");
    EXPECT_FALSE(dlg->Table().editInProgress);

    core::PrimaryRoute.routePassword = "secret";
    dlg->UpdateRoute(true);
    dlg->Grid->FocusCell(kColSpeed, 3);
    dlg->GridMouseWheel(true);
    // The step is tried after the password was set on the open window, so the lock is looked up at
    // the time of the wheel and not just when showing.
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].legSpeed, 0) << "a locked route takes no wheel";
}

// Tab walks the columns that can be edited, row by row; Shift+Tab walks back.
TEST_F(TWpDlgTest, TabWalksTheEditableCellsRowByRow) {
    // The walk is latitude, longitude, speed, lane, delay, then the next row. With waypoint
    // editing off the two position columns are left out, so Tab from the delay in row 2 goes to
    // the speed in row 3. At both ends of the walk the cursor stays where it is.
    struct Case {
        bool editWaypoints;
        int col, row;
        bool back;
        int toCol, toRow;
    } cases[] = {
        {true, kColLat, 2, false, kColLon, 2},      {true, kColLon, 2, false, kColSpeed, 2},
        {true, kColSpeed, 2, false, kColLane, 2},   {true, kColDelay, 2, false, kColLat, 3},
        {true, kColDelay, 5, false, kColDelay, 5},  // the last row's delay: Tab stays
        {true, kColLon, 2, true, kColLat, 2},       {true, kColSpeed, 2, true, kColLon, 2},
        {true, kColLane, 2, true, kColSpeed, 2},    {true, kColLat, 3, true, kColDelay, 2},
        {true, kColLat, 1, true, kColLat, 1},       {false, kColSpeed, 2, false, kColLane, 2},
        {false, kColDelay, 2, false, kColSpeed, 3}, {false, kColSpeed, 3, true, kColDelay, 2},
        {false, kColLane, 3, true, kColSpeed, 3},
    };
    for (const Case& c : cases) {
        // The dialog takes the button's state when it is shown, so each case shows it anew and
        // hides it at the end.
        main.editButton = c.editWaypoints;
        dlg->show();
        ASSERT_TRUE(dlg->Grid->FocusCell(c.col, c.row)) << c.col << "," << c.row;
        // Placing the cursor may itself bring a waypoint into view. Clearing here leaves what the
        // key press causes.
        main.broughtIntoView.clear();
        // Qt reports Shift+Tab as a key of its own, Backtab, with the Shift modifier.
        QTest::keyClick(dlg->Grid, c.back ? Qt::Key_Backtab : Qt::Key_Tab, c.back ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(dlg->Grid->Col(), c.toCol) << c.col << "," << c.row << (c.back ? " back" : "");
        EXPECT_EQ(dlg->Grid->Row(), c.toRow) << c.col << "," << c.row << (c.back ? " back" : "");
        EXPECT_EQ(main.broughtIntoView.size(), c.toRow != c.row ? 1u : 0u) << "a new row's waypoint comes into view";
        dlg->hide();
    }
}

// Typing opens the cell's editor; Tab there stores the typed value and moves on as on the grid.
TEST_F(TWpDlgTest, TabInTheCellEditorStoresTheValueAndMovesOn) {
    auto* editor = OpenCellEditor(kColSpeed, 2, Qt::Key_7);
    ASSERT_NE(editor, nullptr) << "the key opened the cell's editor";
    // Replaces the 7 that opened the editor. Tab then has to store 75 tenths before it moves to
    // the lane.
    editor->setText("7.5");
    QTest::keyClick(editor, Qt::Key_Tab);
    // Lets the queued handover from the editor to the grid finish before the route is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].legSpeed, 75);
    EXPECT_EQ(dlg->Grid->Col(), kColLane);
    EXPECT_EQ(dlg->Grid->Row(), 2);
}

// Typed into the latitude's cell editor, the hemisphere letter ends the entry as Return does.
TEST_F(TWpDlgTest, HemisphereLetterTypedInTheCellEditorCommitsTheLatitude) {
    auto* editor = OpenCellEditor(kColLat, 2, Qt::Key_5);
    ASSERT_NE(editor, nullptr) << "the key opened the cell's editor";
    editor->setText(QString::fromUtf8(" 59\u00B0 10.000' N"));
    // The letter replaces the N in the text, so the stored latitude turns negative. This goes
    // through the cell's editor, where the earlier hemisphere test calls the grid's handler.
    QTest::keyClick(editor, Qt::Key_S);
    QCoreApplication::processEvents();
    EXPECT_LT(ce::geo::nrm2deg(core::PrimaryRoute.waypoints[1].lat), -59.1);
    EXPECT_EQ(dlg->Grid->Col(), kColLon);
    EXPECT_EQ(dlg->Grid->Row(), 2);
}

// The position cell's editor keeps the places of the field: digits typed one after the other
// fill degrees, minutes and thousandths.
TEST_F(TWpDlgTest, DigitsTypedIntoAPositionCellFillItsPlaces) {
    // The 5 that opens the editor counts as the first digit. With the 910000 typed next it reads
    // 59 degrees, 10 minutes and 000 thousandths, about 59.1667.
    auto* editor = OpenCellEditor(kColLat, 2, Qt::Key_5);
    ASSERT_NE(editor, nullptr) << "the key opened the cell's editor";
    QTest::keyClicks(editor, "910000");
    QTest::keyClick(editor, Qt::Key_N);
    QCoreApplication::processEvents();
    EXPECT_NEAR(ce::geo::nrm2deg(core::PrimaryRoute.waypoints[1].lat), 59.0 + 10.0 / 60, 1e-4);
    EXPECT_EQ(dlg->Grid->Col(), kColLon);
}

TEST_F(TWpDlgTest, KeysCountAsActivityAndRunTheKeypadCommands) {
    // The programmable commands depend on this setting, which TearDown puts back.
    core::IniGlobals.enable_keypad = 1;
    dlg->show();
    dlg->Grid->FocusCell(kColSpeed, 3);
    // The monitor shows another source: the key only brings the chart computer back.
    main.monitorAway = true;
    // This first Delete is used up by the monitor, so the route must still have five waypoints.
    QTest::keyClick(dlg->Grid, Qt::Key_Delete);
    EXPECT_FALSE(main.monitorAway);
    EXPECT_EQ(core::PrimaryRoute.count, 5);
    EXPECT_GT(main.activity, 0);
    // Delete removes the waypoint of the cell the officer is on.
    QTest::keyClick(dlg->Grid, Qt::Key_Delete);
    EXPECT_EQ(core::PrimaryRoute.count, 4);
    // Row 3 held 59.4 degrees. After its removal the waypoint at 59.6 has moved into slot 2.
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].lat, ce::geo::latDeg2nrm(59.6));
    // Shift+F1, Shift+F2 and the keypad's Shift+p and Shift+q run the programmable commands.
    QTest::keyClick(dlg->Grid, Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(dlg->Grid, Qt::Key_F2, Qt::ShiftModifier);
    QTest::keyClick(dlg->Grid, Qt::Key_P, Qt::ShiftModifier);
    QTest::keyClick(dlg->Grid, Qt::Key_Q, Qt::ShiftModifier);
    // F1 and P both give command 1, F2 and Q both give command 2, in the order pressed.
    EXPECT_EQ(main.commands, (std::vector<int>{1, 2, 1, 2}));
    // Switched off while the window is open, so the setting is read at each key press.
    core::IniGlobals.enable_keypad = 0;
    QTest::keyClick(dlg->Grid, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(main.commands.size(), 4u) << "not without the keypad";
    // A pointer move over the grid is activity too.
    const int before = main.activity;
    QTest::mouseMove(dlg->Grid->viewport(), QPoint(40, 40));
    EXPECT_GT(main.activity, before);
    EXPECT_GT(main.overTable, 0) << "and the main window learns the pointer is over the table";
    QTest::keyClick(dlg->Grid, Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
}

// Over the window the wheel steps the spin button of the default or zone box that has the focus.
TEST_F(TWpDlgTest, TheWheelOverTheWindowStepsTheFocusedDefaultBox) {
    // Taken before showing, because filling the boxes moves their spin buttons and must not be
    // mistaken for an officer's change.
    const int16_t wpSpeed = core::SettingsBlock.wp_spd_std;
    dlg->show();
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    EXPECT_EQ(core::SettingsBlock.wp_spd_std, wpSpeed) << "showing the boxes changes no last default";
    // With no box focused the wheel has nothing to step, and the default stays at 100.
    dlg->FormMouseWheel(true);
    EXPECT_EQ(core::PrimaryRoute.defaultSpeed, 100) << "no box has the focus";
    dlg->edSpd->setFocus();
    dlg->FormMouseWheel(true);
    // One notch is one tenth of a knot. The step also reaches the box, the stored last default and
    // the flag that asks for a commit.
    EXPECT_EQ(core::PrimaryRoute.defaultSpeed, 101);
    EXPECT_EQ(dlg->edSpd->text(), "10.1");
    EXPECT_EQ(core::SettingsBlock.wp_spd_std, 101);
    EXPECT_TRUE(dlg->Table().defaultsChanged);
}

TEST_F(TWpDlgTest, EnterAndClicksBringTheirWaypointIntoView) {
    dlg->show();
    dlg->GridSetEditText(kColSpeed, 4, "9.0");
    dlg->GridKeyPress(QChar('\r'));
    ASSERT_EQ(main.broughtIntoView.size(), 1u);
    const core::WP_typ& fourth = core::PrimaryRoute.waypoints[3];
    // GeoPoint takes the longitude first. Row 4 is waypoints[3].
    EXPECT_EQ(main.broughtIntoView[0].first, (ce::GeoPoint{fourth.lon, fourth.lat}));
    EXPECT_TRUE(main.broughtIntoView[0].second) << "Enter puts the pointer on it";

    // Lists for each column the kind of editing it starts and whether a click there brings the
    // waypoint into view. The symbol column does neither, as a click there concerns the leg's
    // geometry.
    struct Click {
        int col;
        int focus;
        bool brought;
    } clicks[] = {{kColLat, kEditFocusPositions, true}, {kColDelay, kEditFocusLegValues, true},
                  {kColRemarks, kEditFocusRemarks, true}, {kColSymbol, kEditFocusNone, false}};
    for (const Click& c : clicks) {
        main.broughtIntoView.clear();
        dlg->GridMouseDown(Qt::LeftButton, c.col, 2);
        EXPECT_EQ(dlg->WpEditFocus, c.focus) << c.col;
        EXPECT_EQ(main.keypadMode, c.focus) << "what the keypad types follows the column " << c.col;
        // Asserted, since the check below reads the first entry.
        ASSERT_EQ(main.broughtIntoView.size(), c.brought ? 1u : 0u) << c.col;
        if (c.brought) {
            EXPECT_FALSE(main.broughtIntoView[0].second) << "a click leaves the pointer";
        }
    }
    // Hiding resets the focus kind and passes it on to the main window.
    dlg->hide();
    EXPECT_EQ(dlg->WpEditFocus, kEditFocusNone);
    EXPECT_EQ(main.keypadMode, kEditFocusNone) << "the keypad's keys are commands again";
}

TEST_F(TWpDlgTest, ShowTakesTheDisplaySettingsAndTheTrackControlMinimum) {
    // These settings differ from what the checks expect later, so the dialog has to read them when
    // it is shown. The last part changes two of them and shows the window again.
    core::IniGlobals.enable_wp_num_control = true;
    core::IniGlobals.route_show_wp_num = false;
    core::SettingsBlock.info_lane = 0;
    core::SettingsBlock.wp_t_eta = -3;
    program.trackControlConfigured = true;
    // In hundredths of a mile. The route's radius of 10 lies below it, so the spin button is
    // raised to 30.
    program.minTurnRadius = 30;
    dlg->show();
    EXPECT_TRUE(dlg->PanelWpNum->isVisible());
    EXPECT_FALSE(dlg->ckShowWpNum->isChecked());
    EXPECT_FALSE(dlg->ckShowInfo->isChecked());
    EXPECT_EQ(dlg->udTurn->Min(), 30);
    EXPECT_EQ(dlg->udTurn->Position(), 30) << "the route's 0.10 NM is below the minimum";
    EXPECT_EQ(dlg->Table().EtaZone, -3);
    EXPECT_EQ(dlg->edEta->text(), " -3");
    EXPECT_EQ(dlg->WpEditFocus, kEditFocusPositions);

    QTest::mouseClick(dlg->ckShowInfo, Qt::LeftButton);
    QTest::mouseClick(dlg->ckShowWpNum, Qt::LeftButton);
    EXPECT_EQ(core::SettingsBlock.info_lane, 1);
    EXPECT_TRUE(core::IniGlobals.route_show_wp_num);
    // Setting the position acts like a step by hand: the new default speed and the zone go
    // straight into the settings.
    dlg->udSpd->SetPosition(125);
    dlg->udEta->SetPosition(2);
    EXPECT_EQ(core::SettingsBlock.wp_spd_std, 125) << "the primary route's default is the next route's";
    EXPECT_EQ(core::SettingsBlock.wp_t_eta, 2);
    dlg->hide();

    core::IniGlobals.enable_wp_num_control = false;
    program.trackControlConfigured = false;
    dlg->show();
    EXPECT_FALSE(dlg->PanelWpNum->isVisible());
    // Without track control the lower limit goes back to 1, so the minimum is set at each showing
    // and does not linger.
    EXPECT_EQ(dlg->udTurn->Min(), 1);
}

// The anchor ETA, the row in hand, a radius that cannot be turned and the leg symbols in the
// scheme's colours, by day and at night.
TEST_F(TWpDlgTest, CellsTakeTheSchemesColoursAndTheLegSymbols) {
    core::PrimaryRoute.state = 3;                // being edited
    // The dragged waypoint is a slot number, so 1 is grid row 2. Likewise slot 2 below is row 3
    // and flag slot 0 is row 1, while the anchor is given as a row.
    main.dragged = 1;                            // waypoint 2 is in hand on the chart
    core::PrimaryRoute.waypoints[2].noTurnArc = 1;
    dlg->Table().marks.wpFlags[0] = 0x04;
    dlg->Table().etaAnchorRow = 4;
    dlg->show();
    ASSERT_TRUE(dlg->UpdateRoute(true));
    // Keeps the cursor in row 5, away from the cells whose pixels are counted, as a current cell
    // may be drawn differently.
    dlg->Grid->FocusCell(kColSpeed, 5);
    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        core::SourceColours source;
        // The night run needs source colours of its own, a dark background and a dim text. The day
        // run uses the defaults.
        if (scheme == core::kSchemeNight) source.background = 0x080808, source.text = 0x405050;
        core::ApplyColourScheme(scheme, core::kPresS52, source);
        const core::DerivedColours& c = core::CurrentColours();
        const QColor green = core::ToQColor(c.samples.green), blue = core::ToQColor(c.samples.blue);
        const QColor red = core::ToQColor(c.samples.red);
        // Each mark is checked together with a neighbouring row that must not have the colour.
        // Otherwise a cell drawn in that colour throughout the grid would pass.
        EXPECT_GT(PixelsIn(kColEta, 4, green), 0) << scheme << ": the typed ETA";
        EXPECT_EQ(PixelsIn(kColEta, 3, green), 0) << scheme;
        EXPECT_GT(PixelsIn(kColLat, 2, blue), 0) << scheme << ": the row in hand";
        EXPECT_EQ(PixelsIn(kColLat, 3, blue), 0) << scheme;
        EXPECT_GT(PixelsIn(kColRadius, 3, red), 0) << scheme << ": no turn at a radius";
        EXPECT_GT(PixelsIn(kColSymbol, 1, red), 0) << scheme << ": the symbol group of bit 0x04";
        EXPECT_EQ(PixelsIn(kColSymbol, 2, red), 0) << scheme;
        if (const char* keep = std::getenv("KORVAN_KEEP_PNG"))
            dlg->grab().save(QString(keep) + (scheme == core::kSchemeNight ? "/WpDlgCells-night.png" : "/WpDlgCells-day.png"));
    }
    // The scheme is shared by the whole program, so the day colours are put back for later tests.
    core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, {});
}

// A code is a group times 16 plus a geometry from 0 to 3, and the groups are stored from the
// highest down with four symbols each. Code 33 is group 2, geometry 1, so its index is (3 - 2) * 4
// + 1 = 5, and code 18 gives (3 - 1) * 4 + 2 = 10.
TEST(LegSymbols, CodesChooseTheGroupAndTheGeometry) {
    EXPECT_EQ(LegSymbolIndex(48), 0);
    EXPECT_EQ(LegSymbolIndex(51), 3);
    EXPECT_EQ(LegSymbolIndex(33), 5);
    EXPECT_EQ(LegSymbolIndex(18), 10);
    EXPECT_EQ(LegSymbolIndex(0), 12);
    EXPECT_EQ(LegSymbolIndex(3), 15);
    // Codes outside the scheme give -1: 4 and 20 have geometry 4, 64 would be group 4, and -1 is
    // negative.
    for (int bad : {-1, 4, 20, 64}) EXPECT_EQ(LegSymbolIndex(bad), -1) << bad;
    // Four groups of four, so every valid index has a picture.
    EXPECT_EQ(DrawLegSymbols().Count(), 16);
}

}  // namespace
}  // namespace korvan::objects::test
