// The main window's buttons that open windows made at start-up, pressed on a started window:
// "Pos." the position entry window, "Select AIS types" the AIS object types window, the route
// bar's "Table" the route editor, and the route pick the object list, whose Select loads the
// marked stored route and releases the pick; in testing mode the mode's indication opens the
// alert test window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QPixmap>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "alerts/AlarmManager.h"
#include "alerts/windows/TAlarmDlg.h"
#include "alerts/windows/TAlarmList.h"
#include "alerts/windows/TAlertTestWin.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/chartmanager/keys/ForKeyCommands.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/messages/VolumeWatch.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TPositionDlg.h"
#include "objects/windows/TWpDlg.h"
#include "objects/windows/test/BayApproachRoute.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/PlatformIni.h"
#include "targets/TAisObjectSelDlg.h"

namespace korvan::mainwindow::test {
namespace {

// Presses the buttons and runs the key commands that open secondary windows, and checks that
// button and window stay in step both ways: a click shows or hides the window, and a window closed
// by other means releases its button. Each test calls StartUp itself, after preparing whatever
// files or windows must exist before the form is built. The route tests also follow the global
// PrimaryRoute and ChartClicks' ObjectSelectKind, which holds the value below while a route is
// being picked and 0 when the pick has ended. The last test swaps the watched mount table and
// steps the window by OnceASecond.
constexpr int kPickRoute = 2;
constexpr int kVkEscape = 27;  // the window's keys are virtual-key codes

// Has no SetUp of its own that builds the form, because some tests must write Platform.ini or
// create a window first.
class WindowOpenersStartupTest : public StartedWindowTest {
protected:
    ~WindowOpenersStartupTest() override
    {
        // The form goes before the route record is cleared, so the window never sees the record
        // change under it.
        form.reset();
        core::PrimaryRoute = core::R_typ{};
    }
    void StartUp()
    {
        // Written before the start, so the route file is in place for the test that imports it.
        home().write("Import/bay.rtz", objects::test::kBayApproachRtz);
        form = std::make_unique<TForm1>();
        StartShown(*form, false);
    }
    // Searches the whole form, at any depth, and gives null for an unknown name.
    QToolButton* Button(const char* name) const { return form->findChild<QToolButton*>(name); }
    // With KORVAN_KEEP_PNG: the main window, its Chart page shown, with `window` over it.
    void KeepPicture(QWidget& window) const
    {
        const char* keep = std::getenv("KORVAN_KEEP_PNG");
        if (keep == nullptr) return;
        if (!form->ToolBtn->isChecked()) form->ToolBtn->click();
        form->ToolDlg->setCurrentWidget(form->TabChart);
        QPixmap shot = form->grab();
        QPainter painter(&shot);
        // grab() renders the form and its child widgets only, so the separate window is painted in
        // at its place, turned from screen to form coordinates.
        painter.drawPixmap(form->mapFromGlobal(window.pos()), window.grab());
        // Painting must have ended before the pixmap is saved.
        painter.end();
        shot.save(QString(keep) + "/MainWindowWithPositionWindow.png");
    }

    std::unique_ptr<TForm1> form;
};

TEST_F(WindowOpenersStartupTest, EachButtonShowsItsWindowWhileDown)
{
    // Must exist before StartUp. As a local it is destroyed at the end of the test body, while the
    // form lives on until the fixture's destructor.
    targets::TAisObjectSelDlg aisTypes;  // made at program start with the other windows
    StartUp();
    form->RouteBtn->click();
    ASSERT_FALSE(form->RouteBar->isHidden()) << "the route bar holds the Table button";
    // Filled in after the start, because two of the windows belong to the form and do not exist
    // earlier.
    const struct {
        const char* button;
        QWidget* window;
    } openers[] = {
        {"btnPosition", form->findChild<objects::TPositionDlg*>("PositionDlg")},
        {"btnAisObjectSel", &aisTypes},
        {"btnCalcRt", form->WpDlg.get()},
    };
    for (const auto& o : openers) {
        SCOPED_TRACE(o.button);
        QToolButton* button = Button(o.button);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(o.window, nullptr);
        // Hidden before the click, so its being visible afterwards is the button's doing. The
        // second click leaves it hidden for the next row.
        ASSERT_FALSE(o.window->isVisible());
        button->click();
        EXPECT_TRUE(o.window->isVisible());
        EXPECT_TRUE(button->isChecked());
        if (std::string(o.button) == "btnPosition") KeepPicture(*o.window);
        button->click();
        EXPECT_FALSE(o.window->isVisible());
        EXPECT_FALSE(button->isChecked());
    }

    // Hidden by other means, the windows release their buttons.
    Button("btnAisObjectSel")->click();
    // Hides the window without touching the button, which must come up by itself and without a
    // pass of the timer.
    aisTypes.hide();
    EXPECT_FALSE(Button("btnAisObjectSel")->isChecked());
    auto* position = form->findChild<objects::TPositionDlg*>("PositionDlg");
    Button("btnPosition")->click();
    // The key handler is called directly, and its true result says that the key was taken.
    EXPECT_TRUE(position->FormKeyDown(kVkEscape)) << "Esc closes the window";
    EXPECT_FALSE(position->isVisible());
    EXPECT_FALSE(Button("btnPosition")->isChecked());
}

TEST_F(WindowOpenersStartupTest, ThePositionWindowHasItsButtonOnTheSmallCursorPanelAndOverTheOverview)
{
    StartUp();
    auto* position = form->findChild<objects::TPositionDlg*>("PositionDlg");
    ASSERT_NE(position, nullptr);
    QToolButton* page = Button("btnPosition");
    QToolButton* slave = Button("btnPosition2");
    QToolButton* overview = Button("btnPositionX");
    ASSERT_NE(slave, nullptr);
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(slave->parentWidget(), form->SlavePanel) << "at hand while the side panel is hidden";
    EXPECT_EQ(overview->parentWidget(), form->MiniPanel);
    EXPECT_EQ(slave->text(), "Pos.");
    // Set after the start on one button only; the other two must take it over at once, as no timer
    // pass runs before the check.
    page->setToolTip("Position eingeben");  // as a language file gives it
    EXPECT_EQ(slave->toolTip(), page->toolTip());
    EXPECT_EQ(overview->toolTip(), page->toolTip());

    // Any of the three opens and closes the window; all three show its state.
    for (QToolButton* pressed : {slave, overview, page}) {
        SCOPED_TRACE(pressed->objectName().toStdString());
        pressed->click();
        EXPECT_TRUE(position->isVisible());
        for (QToolButton* b : {page, slave, overview}) EXPECT_TRUE(b->isChecked());
        pressed->click();
        EXPECT_FALSE(position->isVisible());
        for (QToolButton* b : {page, slave, overview}) EXPECT_FALSE(b->isChecked());
    }
    slave->click();
    EXPECT_TRUE(position->FormKeyDown(kVkEscape));
    for (QToolButton* b : {page, slave, overview}) EXPECT_FALSE(b->isChecked()) << "closed by its own key";

    // Over the overview the button stands beside the tool page's, and only while that one shows.
    EXPECT_TRUE(overview->isHidden());
    form->ToolBtnX->show();
    EXPECT_FALSE(overview->isHidden());
    // QRect::right() is the last column inside the rectangle, so neighbours that touch differ by
    // one: a button at x 100 and 30 wide has right 129, and the next begins at 130.
    EXPECT_EQ(overview->geometry().right() + 1, form->ToolBtnX->x());
    EXPECT_EQ(overview->y(), form->ToolBtnX->y());
    form->ToolBtnX->hide();
    EXPECT_TRUE(overview->isHidden());
}

TEST_F(WindowOpenersStartupTest, TheAisObjectTypesStandOnTheAlertWindowsAtTheChartsRightEdge)
{
    targets::TAisObjectSelDlg aisTypes;
    StartUp();
    // Taken in screen coordinates, because the types window is a window of its own and its frame
    // is measured on the screen.
    const QRect chart(form->MapPanel->mapToGlobal(QPoint(0, 0)), form->MapPanel->size());
    Button("btnAisObjectSel")->click();
    ASSERT_TRUE(aisTypes.isVisible());
    EXPECT_EQ(aisTypes.frameGeometry().right(), chart.right()) << "at the chart's right edge";
    EXPECT_EQ(aisTypes.frameGeometry().bottom(), chart.bottom()) << "no alert window: on the chart's bottom";
    // The window is closed between the cases so that each click opens it anew and places it by the
    // alert windows shown at that moment.
    Button("btnAisObjectSel")->click();

    alerts::TheAlarmManager->RaiseAlert(1267, tagALARM_TYPES::AT_MARINERS_DANGER, "Mariners danger object");
    form->AlarmList->show();
    // Called directly so the list holds the raised alert, and has its size, before the types
    // window is placed against it.
    form->AlarmList->UpdateList();
    Button("btnAisObjectSel")->click();
    EXPECT_EQ(aisTypes.frameGeometry().bottom() + 1, form->AlarmList->frameGeometry().top()) << "on the alert list";
    Button("btnAisObjectSel")->click();

    // The alert list is still shown here, so with both windows up the types window has to stand on
    // this one.
    form->AlarmDlg->show();
    ASSERT_TRUE(form->AlarmDlg->isVisible());
    Button("btnAisObjectSel")->click();
    EXPECT_EQ(aisTypes.frameGeometry().bottom() + 1, form->AlarmDlg->frameGeometry().top())
        << "on the anti-grounding window";
    Button("btnAisObjectSel")->click();
    form->AlarmDlg->hide();
    form->AlarmList->hide();
}

TEST_F(WindowOpenersStartupTest, InTestingModeTheIndicationOpensTheAlertTestWindow)
{
    // Both files must be there before the start: the ini names the folders e and g as service
    // drive roots, and the marker file in e turns on service mode alone.
    home().write("Platform.ini", "[Folders]\nServiceDriveRoots=e;g\n");
    home().write("e/sorna.xxx", "");
    StartUp();
    alerts::TAlertTestWin* window = nullptr;
    // The search runs over the application's top-level widgets, which include hidden ones, so the
    // window is found before it was ever shown.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "AlertTestWin") window = dynamic_cast<alerts::TAlertTestWin*>(w);
    ASSERT_NE(window, nullptr) << "made hidden at start";
    EXPECT_FALSE(window->isVisible());
    // Sends only the press, straight to the panel; sendEvent returns after it was handled, so the
    // result can be checked in the next statement.
    const auto clickIndication = [&] {
        const QPoint at(4, 4);
        QMouseEvent press(QEvent::MouseButtonPress, at, form->ServiceModePanel->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->ServiceModePanel, &press);
    };
    ASSERT_TRUE(form->ServiceMode);
    clickIndication();
    EXPECT_FALSE(window->isVisible()) << "service mode alone does not open it";

    home().write("g/sorna.yyy", "");
    // The second marker appears after the start, so the mode has to be read again before the next
    // click can open the window.
    form->CheckServiceMode();
    ASSERT_TRUE(form->TestingMode);
    clickIndication();
    ASSERT_TRUE(window->isVisible());

    // It acts on the program's alert manager: a critical point raised at instance 7 and ended.
    alerts::AlarmManager* manager = alerts::TheAlarmManager;
    ASSERT_NE(manager, nullptr);
    // Looks the alert up anew on every call instead of keeping a pointer, since the manager may
    // change its list between the button presses. Null means that no such alert is held.
    const auto critical = [&]() -> const alerts::TAlarm* {
        for (const alerts::TAlarm& a : manager->Alerts())
            if (a.Key == 7 && a.Type == tagALARM_TYPES::AT_CRITICAL_ROUTE_POINT) return &a;
        return nullptr;
    };
    window->cmbAlerts->setCurrentIndex(window->cmbAlerts->findText("Route critical point"));
    // Instance 7 becomes the alert's Key, which the lookup compares, and the 7 in its description.
    window->udInstance->SetPosition(7);
    window->btnActivate->click();
    ASSERT_NE(critical(), nullptr);
    EXPECT_EQ(critical()->Description, "Critical point at WP 7");
    window->btnRectify->click();
    // Ending the alert may either remove it or keep it as inactive; both are accepted.
    EXPECT_TRUE(critical() == nullptr || !critical()->Active);
    window->hide();
}

TEST_F(WindowOpenersStartupTest, RoutePickListsTheStoreAndLoadsTheMarkedRoute)
{
    StartUp();
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners && mariners->objectList && mariners->open);
    objects::TDbObjWindow& list = *mariners->objectList;
    // A route in the store, imported through the list.
    mariners->ShowObjectList(objects::kListRoutes);
    vcl::RecordingFileDialogs dialogs;
    // While this object lives, the import's file question goes to the recording dialogs, which
    // give the prepared path, so no real dialog blocks the test.
    vcl::ScopedService<vcl::FileDialogs> use(dialogs);
    dialogs.Answer((home().path() / "Import/bay.rtz").string());
    list.btnImport->click();
    const int32_t id = core::PrimaryRoute.routeId;
    // Importing leaves the route in PrimaryRoute. The id must not be 0, or the later comparison
    // could not tell the loaded route from the cleared record.
    ASSERT_NE(id, 0);
    // Hidden so that its being visible again below comes from the pick button.
    list.hide();

    form->RouteBtn->click();
    QToolButton* pick = Button("btnPickRt");
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->parentWidget(), form->RouteBar);
    pick->click();
    EXPECT_TRUE(pick->isChecked());
    // The pick empties the record, so the id and the 3 waypoints found after Select can only have
    // come from the store.
    EXPECT_EQ(core::PrimaryRoute.routeId, 0) << "the route in the editor gives way to the pick";
    EXPECT_EQ(core::PrimaryRoute.count, 0);
    EXPECT_EQ(form->ChartClicks->State.ObjectSelectKind, kPickRoute);
    ASSERT_TRUE(list.isVisible());
    ASSERT_EQ(list.lbListObj->topLevelItemCount(), 1);

    list.lbListObj->setCurrentItem(list.lbListObj->topLevelItem(0));
    list.btnSelect->click();
    EXPECT_EQ(core::PrimaryRoute.routeId, id);
    EXPECT_EQ(core::PrimaryRoute.count, 3);
    EXPECT_FALSE(pick->isChecked()) << "taking the route releases the pick";
    list.hide();
}


TEST_F(WindowOpenersStartupTest, DeleteWithNoStoredRouteOpensTheRoutePick)
{
    StartUp();
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners && mariners->objectList);
    // The condition of this test: with id 0 there is nothing to delete, so the delete button
    // starts the pick instead.
    ASSERT_EQ(core::ActiveRoute->routeId, 0);
    form->RouteBtn->click();
    form->btnDelRt->click();
    EXPECT_TRUE(mariners->objectList->isVisible()) << "the route to delete is picked in the list";
    EXPECT_TRUE(Button("btnPickRt")->isChecked());
    EXPECT_EQ(form->ChartClicks->State.ObjectSelectKind, kPickRoute);
    mariners->objectList->hide();
    // Puts the pick button down again after the list was hidden, so that closing the bar has a
    // pick to end whatever the hiding did to it.
    Button("btnPickRt")->setChecked(true);
    form->RouteBtn->click();
    EXPECT_TRUE(form->RouteBar->isHidden());
    EXPECT_FALSE(Button("btnPickRt")->isChecked()) << "closing the route bar ends the pick";
    EXPECT_EQ(form->ChartClicks->State.ObjectSelectKind, 0);
}


TEST_F(WindowOpenersStartupTest, KeypadCommandsPressTheOpeners)
{
    StartUp();
    // Commands are run on the window's key interface directly, without key events, so only their
    // effect is tested.
    MainWindowForKeyCommands& keys = form->MainLoopWork().keyWindow;
    auto* position = form->findChild<objects::TPositionDlg*>("PositionDlg");
    keys.Run(keys::KeyCommand::EnterPosition);
    EXPECT_TRUE(position->isVisible());
    keys.Run(keys::KeyCommand::EnterPosition);
    EXPECT_FALSE(position->isVisible());

    // The route key: the route bar, then the route pick, then the list's OK.
    objects::TDbObjWindow& list = *form->MarinerObjectStore()->objectList;
    // The same command does the next step each time, depending on what is open: with the bar
    // closed it opens the bar, with the bar open it starts the pick, and with the list open it
    // acts as the list's OK.
    keys.Run(keys::KeyCommand::RouteLibraryKey);
    EXPECT_FALSE(form->RouteBar->isHidden());
    EXPECT_FALSE(list.isVisible());
    keys.Run(keys::KeyCommand::RouteLibraryKey);
    EXPECT_TRUE(list.isVisible());
    EXPECT_TRUE(Button("btnPickRt")->isChecked());
    keys.Run(keys::KeyCommand::RouteLibraryKey);
    EXPECT_FALSE(list.isVisible());

    // The waypoint table only for a route with an id.
    keys.Run(keys::KeyCommand::ShowHideWaypointList);
    EXPECT_FALSE(form->WpDlg->isVisible());
    // An id alone is enough for the table to open; no route with this id was stored here.
    core::ActiveRoute->routeId = 7;
    keys.Run(keys::KeyCommand::ShowHideWaypointList);
    EXPECT_TRUE(form->WpDlg->isVisible());
    keys.Run(keys::KeyCommand::ShowHideWaypointList);
    EXPECT_FALSE(form->WpDlg->isVisible());
}

// A service stick that is mounted while the program runs switches service mode on at once, and
// off when it leaves. The system's mount table cannot be changed by a test: the window's watch
// reads a table of the test's own.
TEST_F(WindowOpenersStartupTest, AServiceStickMountedWhileRunningSwitchesServiceMode)
{
    home().write("Platform.ini", "[Folders]\nServiceDriveRoots=stick\n");
    StartUp();
    ASSERT_FALSE(form->ServiceMode);
    const std::filesystem::path table = home() / "mountinfo";
    const std::filesystem::path stick = home() / "stick";
    const std::string system = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
    // The temporary stream is closed at the end of the statement, so the table is complete on disk
    // before the watch reads it.
    std::ofstream(table) << system;
    const win::PlatformSettings settings = win::LoadPlatformSettings();
    // Replaces the watch the form made at its start, with the same drives and roots but the test's
    // table.
    form->MainLoopWork().volumes = VolumeWatch(table, settings.drives, settings.serviceDriveRoots);
    // A pass with the system line alone, so that the stick's line is a change for the next pass.
    form->OnceASecond();

    // The marker is written before the mount line appears, so the pass that notices the mount
    // already finds it.
    home().write("stick/sorna.xxx", "");
    std::ofstream(table, std::ios::trunc) << system << "40 22 8:17 / " << stick.string() << " rw - vfat /dev/sdb1 rw\n";
    form->OnceASecond();
    EXPECT_TRUE(form->ServiceMode);
    EXPECT_TRUE(form->ServiceModePanel->isVisible());

    // With a real stick the file and the mount vanish together, so both are taken away before the
    // pass.
    std::filesystem::remove(stick / "sorna.xxx");
    std::ofstream(table, std::ios::trunc) << system;
    form->OnceASecond();
    EXPECT_FALSE(form->ServiceMode);
    EXPECT_FALSE(form->ServiceModePanel->isVisible());
}

}  // namespace
}  // namespace korvan::mainwindow::test
