// The alert list window driven through its handlers over a real alert manager: pages, height
// and place, icons, colours, and the windows a press on an alert opens.
// The test support names a member "signals": it comes before any Qt header.
#include "alerts/test/AlertTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <filesystem>

#include "alerts/windows/TAlarmList.h"

namespace korvan::alerts::test {
namespace {

// A main window that only records stands behind the alert list: its questions are answered from
// plain fields a test sets beforehand, and its commands store their arguments or count the calls.
// The fixture puts the list between this recorder and a real alert manager. A test raises alerts,
// lets the manager tick so that they are announced, calls the list's handlers directly, then reads
// the result from the list's widgets and from the recorder. UpdateList carries later changes in
// the manager or the main window over to the list.
class RecordingMainWindow final : public MainWindowForAlertList {
public:
    int chartPanelHeight = 1000;
    int mainWindowHeight = 1024;
    // Empty means there is no waypoint window to leave room for.
    std::optional<int> waypointHeight;
    bool radarOverlay = false;
    int scheme = 0;
    int alertButtonReleases = 0, layouts = 0, activity = 0;
    std::pair<bool, bool> highlight{false, false};
    bool agVisible = false;
    int32_t agMode = 0;
    std::vector<int32_t> agShown;
    bool inspectorVisible = false;
    int inspectorHeight = 0;
    std::vector<int32_t> objectsShown;  // alert keys
    // Target slots, not alert keys: the alert with key 3017 arrives here as 17.
    std::vector<int32_t> targetsShown;

    int ChartPanelHeight() const override { return chartPanelHeight; }
    int MainWindowHeight() const override { return mainWindowHeight; }
    std::optional<int> WaypointWindowHeight() const override { return waypointHeight; }
    bool RadarOverlayOn() const override { return radarOverlay; }
    int ColourScheme() const override { return scheme; }
    void ReleaseAlertButton() override { ++alertButtonReleases; }
    void LayoutPanels() override { ++layouts; }
    void RegisterOperatorActivity() override { ++activity; }
    void SetDangerHighlightOptions(bool route, bool own) override { highlight = {route, own}; }
    bool AntiGroundingVisible() const override { return agVisible; }
    int32_t AntiGroundingMode() const override { return agMode; }
    void HideAntiGrounding() override { agVisible = false; }
    // Leaves agVisible alone, so a test that expects this window to open reads agShown.
    void ShowAntiGrounding(int32_t mode) override { agShown.push_back(mode); }
    bool InspectorVisible() const override { return inspectorVisible; }
    void HideInspector() override { inspectorVisible = false; }
    void SetInspectorHeight(int h) override { inspectorHeight = h; }
    void ShowAlertObject(const TAlarm& alert) override { objectsShown.push_back(alert.Key); }
    void ShowTarget(int32_t slot) override { targetsShown.push_back(slot); }
};

struct AlertListWindow : AlertFixture {
    // The list is built while managerPointer is still null and the variable is filled afterwards,
    // so the tests count on the list following the variable itself.
    void SetUp() override
    {
        Make(1);
        list = std::make_unique<TAlarmList>(main, managerPointer);
        managerPointer = manager.get();
    }
    // `count` route critical point alarms, announced.
    void RaiseAlarms(int count, int firstKey = 1)
    {
        // Keys run on from firstKey, so a second batch must start after the last key of the first
        // to add new alerts.
        for (int i = 0; i < count; ++i)
            manager->RaiseAlert(firstKey + i, AT_CRITICAL_ROUTE_POINT, "Critical point at WP " + std::to_string(firstKey + i));
        TickFor(4);
    }
    // A press in the middle of a list row.
    void PressRow(int row)
    {
        // Row 0 holds the headings, so the alerts of a page start at row 1.
        const QRect cell = list->Grid->CellRect(1, row);
        list->GridMouseDown(cell.center().x(), cell.center().y());
    }

    RecordingMainWindow main;
    AlarmManager* managerPointer = nullptr;
    // Declared last and so destroyed first, while the recorder and the pointer it was given still
    // exist.
    std::unique_ptr<TAlarmList> list;
};

// The grid has one row per alert on the page plus the heading, and never fewer than 2. The 21st
// alert opens a second page: page 1 keeps its 21 rows, and the page panel adds 26 to the height,
// 682 to 708.
TEST_F(AlertListWindow, PagesHeightAndPlaceFollowTheNumberOfAlerts)
{
    struct Case {
        int alerts;
        int rows, height;
        bool pagePanel;
    };
    const Case cases[] = {{0, 2, 218, false}, {5, 6, 218, false}, {20, 21, 682, false}, {21, 21, 708, true}};
    int raised = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alerts);
        // The counts are totals, so just the difference is raised: going from 5 to 20 adds 15
        // alerts with keys 6 to 20.
        RaiseAlarms(c.alerts - raised, raised + 1);
        raised = c.alerts;
        list->show();
        list->UpdateList();
        EXPECT_EQ(list->Grid->RowCount(), c.rows);
        EXPECT_EQ(list->height(), c.height);
        // Asks whether the panel itself is hidden, whatever the state of the windows above the
        // list.
        EXPECT_EQ(list->pnPage->isVisibleTo(list.get()), c.pagePanel);
        // The list stands on the bottom edge of the main window: with 20 alerts its top is at 1024
        // - 682 = 342.
        EXPECT_EQ(list->geometry().y(), main.mainWindowHeight - c.height);
    }
    EXPECT_EQ(list->lbPage->text(), "Showing page 1 of 2");
    EXPECT_TRUE(list->btnNextPage->isEnabled());
    list->btnNextPageClick();
    // Page 2 holds alert 21 alone, below the heading. The height stays at 708 all the same, so the
    // window does not jump when pages are turned.
    EXPECT_EQ(list->Grid->RowCount(), 2);
    EXPECT_EQ(list->lbPage->text(), "Showing page 2 of 2");
    EXPECT_FALSE(list->btnNextPage->isEnabled());
    EXPECT_EQ(list->height(), 708);
    list->btnFirstPageClick();
    EXPECT_EQ(list->PageStart, 0);

    // The chart panel and the waypoint window limit the height.
    main.chartPanelHeight = 500;
    main.waypointHeight = 200;
    list->UpdateList();
    // 500 of chart panel less 200 of waypoint window leaves 300. The top is at 1024 - 500 = 524,
    // so the list ends at 824, which is 200 above the bottom edge.
    EXPECT_EQ(list->height(), 300);
    EXPECT_EQ(list->geometry().y(), main.mainWindowHeight - 500);
}

// The officer sizes a column by its line in the headings and moves it by its heading.
TEST_F(AlertListWindow, ColumnsAreSizedAndMovedByTheirHeadings)
{
    RaiseAlarms(3);
    list->show();
    list->UpdateList();
    QWidget* headings = list->Grid->findChild<QTableView*>()->viewport();
    // QRect::right() is the last pixel inside the cell, so one more is the line between the two
    // columns.
    const int timeLine = list->Grid->CellRect(0, 0).right() + 1;
    QTest::mousePress(headings, Qt::LeftButton, {}, QPoint(timeLine, 10));
    QTest::mouseMove(headings, QPoint(timeLine + 30, 10));
    QTest::mouseRelease(headings, Qt::LeftButton, {}, QPoint(timeLine + 30, 10));
    EXPECT_EQ(list->Grid->ColWidths(0), 63 + 30);

    // Taken after the resize, because the Alert column has moved 30 pixels to the right by then.
    const QPoint alertHeading = list->Grid->CellRect(1, 0).center();
    QTest::mousePress(headings, Qt::LeftButton, {}, alertHeading);
    QTest::mouseRelease(headings, Qt::LeftButton, {}, list->Grid->CellRect(0, 0).center());
    // Columns keep their numbers when they move: column 1 now stands at place 0, and CellRect(1,
    // ...) follows it to the left edge.
    EXPECT_EQ(list->Grid->ColumnPlace(1), 0);
    EXPECT_EQ(list->Grid->CellRect(1, 1).left(), 0);
    EXPECT_GT(list->Grid->CellRect(0, 1).left(), list->Grid->CellRect(1, 1).right());
}

TEST_F(AlertListWindow, ShrinkingListReturnsToThePageThatStillExists)
{
    RaiseAlarms(25);
    list->show();
    list->btnNextPageClick();
    ASSERT_EQ(list->PageStart, 20);
    // Keys 16 to 25 are both acknowledged and rectified, since an alert that is only rectified
    // stays with the manager as inactive. That leaves 15 alerts.
    for (int key = 16; key <= 25; ++key) {
        manager->AcknowledgeAlert(key, AT_CRITICAL_ROUTE_POINT);
        manager->RectifyAlert(key, AT_CRITICAL_ROUTE_POINT);
    }
    list->UpdateList();
    // Page 2 started at index 20, past the 15 alerts left, so the list falls back to the first
    // page: 15 rows and the heading.
    EXPECT_EQ(list->PageStart, 0);
    EXPECT_FALSE(list->pnPage->isVisibleTo(list.get()));
    EXPECT_EQ(list->Grid->RowCount(), 16);
}

TEST_F(AlertListWindow, APressOpensTheCauseOfTheAlertOnItsPage)
{
    RaiseAlarms(20);
    manager->RaiseAlert(3017, AT_LOST_AIS_ATON, "Lost AIS AtoN");
    manager->RaiseAlert(1257, AT_SAFETY_CONTOUR, "Crossing safety contour");
    const AlertObjectKey area{7};
    manager->RaiseAlert(1524, AT_SPECIAL_AREA_WARNING, "Chart area: Restricted area", &area, "(S57-gen)");
    TickFor(4);
    list->show();
    list->UpdateList();
    ASSERT_EQ(list->Alerts.size(), 23u);
    // Presses the row of the first alert of that type on the page that shows it.
    const auto press = [&](tagALARM_TYPES type) {
        // A copy, so that index i keeps its meaning while the page buttons work on the list.
        const std::vector<TAlarm> all = list->Alerts;
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i].Type != type) continue;
            list->btnFirstPageClick();
            // One step forward reaches indexes 20 to 39, enough for 23 alerts. Index 21, for
            // example, is row 21 % 20 + 1 = 2 of page 2.
            if (i >= TAlarmList::kRowsPerPage) list->btnNextPageClick();
            PressRow(static_cast<int>(i % TAlarmList::kRowsPerPage) + 1);
            return static_cast<int>(i);
        }
        // No alert of that type is listed; the EXPECT_GE around each call turns this into a
        // failure.
        return -1;
    };
    EXPECT_GE(press(AT_SAFETY_CONTOUR), 0);
    EXPECT_EQ(main.agShown, std::vector<int32_t>{0});
    EXPECT_GE(press(AT_SPECIAL_AREA_WARNING), 0);
    EXPECT_EQ(main.objectsShown, std::vector<int32_t>{1524});
    EXPECT_GE(press(AT_LOST_AIS_ATON), 0);
    EXPECT_EQ(main.targetsShown, std::vector<int32_t>{17});
    // One for each press on a row; the page buttons used on the way do not count as activity.
    EXPECT_EQ(main.activity, 3);

    // On page 2, row 1 is alert 21.
    list->btnFirstPageClick();
    list->btnNextPageClick();
    const TAlarm twentyFirst = list->Alerts[20];
    PressRow(1);
    // Which alert comes 21st depends on the list's order, so its type decides which record must
    // have grown. The 2 is the earlier press plus this one.
    if (twentyFirst.Type == AT_LOST_AIS_ATON) {
        EXPECT_EQ(main.targetsShown.size(), 2u);
    } else if (twentyFirst.Type == AT_SAFETY_CONTOUR) {
        EXPECT_EQ(main.agShown.size(), 2u);
    } else if (twentyFirst.Type == AT_SPECIAL_AREA_WARNING) {
        EXPECT_EQ(main.objectsShown.size(), 2u);
    }
    // The heading row and rows without an alert do nothing.
    const size_t opened = main.agShown.size() + main.objectsShown.size() + main.targetsShown.size();
    PressRow(0);
    // Page 2 has three alerts in rows 1 to 3, so row 6 lies below the last one.
    PressRow(1 + 5);
    EXPECT_EQ(main.agShown.size() + main.objectsShown.size() + main.targetsShown.size(), opened);
}

TEST_F(AlertListWindow, IconsFollowPriorityStateAndBlinkPhase)
{
    TAlarm warning;
    warning.Priority = kPriorityWarning;
    warning.Active = true;
    warning.Silenced = true;  // state 'S'
    EXPECT_EQ(list->ListIconIndex(warning), 12);
    // The blink phase moves the icon of this silenced warning from 12 to 13.
    list->SetBlinkPhase(1);
    EXPECT_EQ(list->ListIconIndex(warning), 13);
    list->SetBlinkPhase(0);
    TAlarm alarm;
    alarm.Priority = kPriorityAlarm;
    alarm.Active = true;
    alarm.Acknowledged = true;  // state 'A'
    EXPECT_EQ(list->ListIconIndex(alarm), 6);
    main.scheme = 0;
    EXPECT_EQ(list->GetImageIndex(kPriorityAlarm, 2), 7);
    // The scheme is asked for at each call: the same priority and state give 7 in scheme 0 and 6
    // in scheme 2, with no update of the list between.
    main.scheme = 2;
    EXPECT_EQ(list->GetImageIndex(kPriorityAlarm, 2), 6);
    EXPECT_EQ(list->GetImageIndex(kPriorityCaution, 5), 20);
    // -1 instead of an index: state 5 has an icon for a caution but none for an emergency.
    EXPECT_EQ(list->GetImageIndex(kPriorityEmergency, 5), -1);
    EXPECT_EQ(list->GetImageIndex(kPriorityWarning, 1), 18);
    EXPECT_EQ(list->GetImageIndex(kPriorityWarning, 0), -1);
}

TEST_F(AlertListWindow, ShowAndHideSetTheHighlightingAndTheButton)
{
    main.agVisible = true;
    main.inspectorVisible = true;
    list->show();
    EXPECT_FALSE(main.agVisible);
    EXPECT_FALSE(main.inspectorVisible);
    EXPECT_EQ(main.highlight, std::make_pair(false, true));
    // The inspector is given the list's own height, 218 for an empty list.
    EXPECT_EQ(main.inspectorHeight, 218);
    EXPECT_EQ(list->Grid->Cells(0, 0), "Time");
    EXPECT_EQ(list->Grid->Cells(1, 0), "Alert");
    list->hide();
    EXPECT_EQ(main.highlight, std::make_pair(false, false));
    EXPECT_EQ(main.alertButtonReleases, 1);
    main.radarOverlay = true;
    list->show();
    // With the radar overlay on, showing the list leaves the own highlight off, unlike the first
    // show above.
    EXPECT_EQ(main.highlight, std::make_pair(false, false));
}

TEST_F(AlertListWindow, GrabbedAtDayAndNight)
{
    RaiseAlarms(2);
    manager->RaiseAlert(1538, AT_NAV_HAZARD_WARNING, "Navigational hazard, see danger list");
    manager->RaiseAlert(2034, AT_NAV_HAZARD_CAUTION, "Navigational hazard, see danger list");
    TickFor(4);
    manager->AcknowledgeAlert(2, AT_CRITICAL_ROUTE_POINT);
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const auto folder = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(folder);
    list->show();
    // The rows the list grew by carry their texts from the first update on.
    ASSERT_EQ(list->Grid->RowCount(), static_cast<int>(list->Alerts.size()) + 1);
    // Row r shows alert r - 1; this holds without a page offset because the four alerts fit on one
    // page.
    for (int row = 1; row < list->Grid->RowCount(); ++row)
        EXPECT_EQ(list->Grid->Cells(1, row).toStdString(), list->Alerts[static_cast<size_t>(row - 1)].Description) << row;
    for (int scheme : {0, 2}) {
        main.scheme = scheme;
        list->UpdateList();
        const QImage image = list->grab().toImage();
        ASSERT_FALSE(image.isNull());
        // The first row is painted in the alarm colour of the scheme.
        const QImage cells = list->Grid->viewport()->grab().toImage();
        // The probe is in the coordinates of the grid's viewport, which is why the viewport is
        // grabbed separately.
        const QPoint probe = list->Grid->CellRect(1, 1).center() + QPoint(100, 0);
        EXPECT_GT(qRed(cells.pixel(probe)), qGreen(cells.pixel(probe))) << scheme;
        // The heading row follows the scheme as well: dark at night, not the light button face.
        const QPoint heading = list->Grid->viewport()->mapTo(list.get(), list->Grid->CellRect(1, 0).center() + QPoint(100, 0));
        const int lightness = QColor(image.pixel(heading)).lightness();
        if (scheme == 2) EXPECT_LT(lightness, 80);
        else EXPECT_GT(lightness, 150);
        image.save(QString::fromStdString((folder / (scheme == 0 ? "alertlist-day.png" : "alertlist-night.png")).string()));
    }
}

}  // namespace
}  // namespace korvan::alerts::test
