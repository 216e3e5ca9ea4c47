// The route editor window through its handlers, offscreen.

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QToolButton>

#include <cstring>

#include "objects/routes/test/RouteFixture.h"
#include "platform/vcl/KeyBoard.h"
#include "objects/windows/TWpDlg.h"
#include "tests/TestSupport.h"

namespace korvan::objects::test {
namespace {

struct FakeMainWindow final : MainWindowForRouteEditor {
    bool RouteEditButtonDown() const override { return editButton; }
    void WaypointTableButtonUp() override { ++buttonUps; }
    QRect ChartPanelRect() const override { return {0, 0, 1200, 900}; }
    ce::GeoPoint ChartCentre() const override { return {}; }
    void SetRouteRefreshRequest(int r) override { refresh = r; }
    void FinishRouteEditing() override { ++finished; }
    void StartRouteEditing() override { ++started; }
    void RouteDisplayChanged() override { ++displayChanges; }
    void ShowWaypointInformation(int waypoint, int infoNumber) override { information = {waypoint, infoNumber}; }
    bool editButton = true;
    std::pair<int, int> information{-1, -1};
    int buttonUps = 0, refresh = 0, finished = 0, started = 0, displayChanges = 0;
};

class TWpDlgTest : public RouteTableTest {
protected:
    void SetUp() override {
        RouteTableTest::SetUp();
        MakeRoute(core::PrimaryRoute, {{59, 10}, {59.2, 10.3}, {59.4, 10.2}, {59.6, 10.6}, {59.8, 10.5}});
        std::strcpy(core::PrimaryRoute.name, "Oslofjord");
        core::PrimaryRoute.waypoints[2].remarks = "Pilot";
        dlg = std::make_unique<TWpDlg>(program, main);
        dlg->resize(1200, 260);
    }
    QString Cell(int col, int row) const { return dlg->Grid->Cells(col, row); }

    FakeMainWindow main;
    std::unique_ptr<TWpDlg> dlg;
};

TEST_F(TWpDlgTest, ShowsTheActiveRouteAndItsSummary) {
    dlg->show();
    EXPECT_EQ(dlg->Grid->RowCount(), 6);
    EXPECT_EQ(Cell(kColNumber, 5), "5");
    EXPECT_EQ(Cell(kColLat, 1), " 59° 00.000' N");
    EXPECT_EQ(Cell(kColRemarks, 3), "Pilot");
    EXPECT_TRUE(dlg->windowTitle().startsWith("Oslofjord    5 wp"));
    EXPECT_TRUE(dlg->ckEditWp->isChecked());
    EXPECT_EQ(dlg->edSpd->text(), "10.0");

    korvan::test::TempProgramFolder home;
    const QString file = QString::fromStdString((home / "WpDlg.png").string());
    ASSERT_TRUE(dlg->grab().save(file));
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) dlg->grab().save(QString(keep) + "/WpDlg.png");
    EXPECT_EQ(QImage(file).width(), 1200);
}

TEST_F(TWpDlgTest, TheRemarksColumnOpensTheObjectInformationWindow) {
    dlg->show();
    core::PrimaryRoute.routeId = 4711;
    core::PrimaryRoute.waypoints[2].number = 2;
    bool canSelect = true;
    dlg->GridSelectCell(kColRemarks, 3, canSelect);
    EXPECT_FALSE(canSelect) << "remarks are not typed into the grid";
    EXPECT_EQ(main.information, std::make_pair(2, 3)) << "the waypoint's slot and text number";
    main.information = {-1, -1};
    dlg->GridSelectCell(kColRemarks, 9, canSelect);
    EXPECT_EQ(main.information.first, -1) << "no waypoint in that row";
}

TEST_F(TWpDlgTest, TypedSpeedIsCommittedOnReturn) {
    dlg->show();
    dlg->GridSetEditText(kColSpeed, 2, "12.5 kn");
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
        dlg->udSpd->SetPosition(100);
    }
    dlg->edSpd->setText("13.");
    dlg->edSpdKeyUp(dlg->edSpd);
    EXPECT_EQ(core::PrimaryRoute.defaultSpeed, 100);
    EXPECT_TRUE(dlg->Table().defaultsChanged);
    dlg->edEta->setText("+3");
    dlg->edEtaKeyUp(dlg->edEta);
    EXPECT_EQ(dlg->Table().EtaZone, 3);
    dlg->edEta->setText("-15");
    dlg->edEtaKeyUp(dlg->edEta);
    EXPECT_EQ(dlg->Table().EtaZone, -12);
}

TEST_F(TWpDlgTest, RightClickTogglesBetweenOwnAndDefaultSpeed) {
    dlg->show();
    dlg->GridMouseDown(Qt::RightButton, kColSpeed, 3);
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].legSpeed, 100);
    dlg->GridMouseDown(Qt::RightButton, kColSpeed, 3);
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].legSpeed, 0);
}

TEST_F(TWpDlgTest, InsertAndDeleteWaypoints) {
    dlg->show();
    dlg->GridSetEditText(kColSpeed, 3, Cell(kColSpeed, 3));
    const int32_t lat1 = core::PrimaryRoute.waypoints[1].lat, lat2 = core::PrimaryRoute.waypoints[2].lat;
    dlg->GridKeyDown(Qt::Key_Insert, {});
    ASSERT_EQ(core::PrimaryRoute.count, 6);
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].lat, int32_t((int64_t(lat1) + lat2) / 2));
    EXPECT_EQ(core::PrimaryRoute.waypoints[3].remarks, "Pilot");
    EXPECT_EQ(dlg->Grid->RowCount(), 7);
    dlg->GridSetEditText(kColSpeed, 3, Cell(kColSpeed, 3));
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
    core::PrimaryRoute.routePassword = "secret";
    dlg->show();
    EXPECT_FALSE(dlg->gbDefault->isEnabled());
    EXPECT_TRUE(dlg->windowTitle().endsWith("(locked)"));
    dlg->GridSetEditText(kColSpeed, 2, "20");
    dlg->GridKeyPress(QChar('\r'));
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].legSpeed, 0);
}

TEST_F(TWpDlgTest, HidingCommitsAPendingEditAndReleasesTheButton) {
    dlg->show();
    dlg->GridSetEditText(kColDelay, 2, "20");
    dlg->GridKeyPress(QChar('2'));
    dlg->hide();
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].stayMinutes, 20);
    EXPECT_EQ(main.buttonUps, 1);
}

TEST_F(TWpDlgTest, KeypadTypesIntoTheGridAndItsXButtonHidesIt) {
    dlg->show();
    dlg->activateWindow();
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
    ASSERT_EQ(dlg->iKeyBoard1->TypingTarget(), dlg->Grid);
    for (int key : {97, 98, vcl::vk::OemPeriod, 101, vcl::vk::Return})  // 1 2 . 5 Enter
        QTest::mouseClick(dlg->iKeyBoard1->Key(key), Qt::LeftButton);
    QCoreApplication::processEvents();  // the grid hands its editor's text over queued
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].legSpeed, 125);
    EXPECT_EQ(Cell(kColSpeed, 2), "12.5 kn");
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) dlg->grab().save(QString(keep) + "/WpDlgKeypad.png");

    dlg->btnXClick(dlg->btnX);
    EXPECT_FALSE(dlg->iKeyBoard1->isVisible());
    EXPECT_FALSE(dlg->btnX->isVisible());
}

}  // namespace
}  // namespace korvan::objects::test
