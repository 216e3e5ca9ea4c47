// The tide window in the started main window on the NOAA chart with a station file of its own:
// the Chart page's Tide button opens it on the tide station nearest the chart's centre and closes
// it; a station clicked on the chart is selected, a stream station shows its pages; each page by
// day, dusk and night into the review folder. A changed view asks for the stations of its area;
// the ETA list and the check panel's time base refill the Safe page and the waypoint tide panel.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/routes/RouteCheckPanel.h"
#include "mainwindow/chartarea/WaypointTideWindow.h"
#include "mainwindow/links/navtools/ForEtaList.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "platform/vcl/Panel.h"
#include "chartmanager/clicks/ChartClickState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/tideserver/fixtures/TcdFixture.h"
#include "platform/win/IniFile.h"
#include "tides/TTManager.h"
#include "tides/TTStation.h"
#include "tides/TTTimeBase.h"
#include "navtools/etalist/Dlgeta.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/StringGrid.h"
#include "routemonitor/RouteMonitor.h"
#include "tides/windows/TTotalTideWin.h"

namespace korvan::mainwindow {
namespace {

using tideserver::fixtures::FixtureStation;
using tides::windows::TTotalTideWin;

struct StationNearCentre {
    const char* name;
    double northDeg, eastDeg;
    bool stream;
};

// "Fixture Landing" is nearest the centre (east distances shrink by the cosine of 39°).
constexpr StationNearCentre kStations[] = {
    {"Fixture Creek", 0.004, -0.006, false},
    {"Fixture Landing", -0.001, -0.001, false},
    {"Fixture Point", 0.003, 0.007, false},
    {"Fixture Narrows", -0.004, 0.006, true},
};

class TideWindowStartupTest : public test::NoaaChartStartupTest {
protected:
    bool WriteStationsAtTheChart(const std::string& zone = ":UTC")
    {
        const std::shared_ptr<ce::Database> chart = chartview::test::noaaDatabase();
        if (!chart) return false;
        const ce::GeoPoint centre = chartview::test::firstCellCentre(*chart);
        std::vector<FixtureStation> stations;
        for (const StationNearCentre& s : kStations) {
            FixtureStation f{.name = s.name, .latitudeDeg = ce::geo::nrm2deg(centre.lat) + s.northDeg,
                             .longitudeDeg = ce::geo::nrm2deg(centre.lon) + s.eastDeg, .unit = s.stream ? "knots" : "meters",
                             .datumOffset = s.stream ? 0.0 : 1.0, .amplitudes = {s.stream ? 1.5 : 0.6}, .phases = {0.0}};
            if (s.stream) f.floodDirection = 20, f.ebbDirection = 200;
            f.zone = zone;
            stations.push_back(f);
        }
        EXPECT_TRUE(tideserver::fixtures::WriteTcdFixture(home().path() / "stations.tcd",
                                                          {{"M2", tideserver::fixtures::kM2SpeedDegPerHour}}, 2000, 60, stations));
        home().write("Platform.ini", "[Outside]\ntideserver=stations.tcd\n");
        return true;
    }

    QToolButton* TideButton() const { return form->findChild<QToolButton*>("btnTide"); }

    // Started on the NOAA cell with the prediction server, the Tide button opens the window on
    // the station nearest the chart's centre; null (with the failure) when it did not.
    TTotalTideWin* OpenOnTheCentreStation()
    {
        if (!StartOnTheNoaaCell()) {
            ADD_FAILURE() << "not started on the NOAA cell";
            return nullptr;
        }
        if (!form->TideManager->ServerPresent) {
            ADD_FAILURE() << form->TideManager->GetLastError();
            return nullptr;
        }
        EXPECT_TRUE(form->MainView->SetCenter(chartview::test::firstCellCentre(*db)));
        TideButton()->click();
        TTotalTideWin* window = tides::windows::TotalTideWin();
        return window && window->isVisible() ? window : nullptr;
    }

    // The window opened by the Tide button on the station nearest the chart centre, on its Safe
    // page with a minimum safe tide of 1.2 m: Fixture Landing runs between 0.4 and 1.6 m, safe
    // twice a day. False without the shared data; `window` stays null when it did not open so.
    bool OpenOnTheSafePage(TTotalTideWin*& window)
    {
        if (!WriteStationsAtTheChart()) return false;
        EXPECT_TRUE(StartOnTheNoaaCell());
        EXPECT_TRUE(form->MainView->SetCenter(chartview::test::firstCellCentre(*db)));
        TideButton()->click();
        TTotalTideWin* shown = tides::windows::TotalTideWin();
        if (shown == nullptr || !shown->isVisible()) return true;
        shown->rbSafe->click();
        shown->cbTideMinSafe2->click();
        shown->EditTideMinSafe2->setText("1.2");
        shown->SetMinSafeTide(1.2);
        EXPECT_GE(shown->StationData.GetSafeIntervalCount(), 2);
        EXPECT_EQ(shown->sgTideWins->rowCount(), shown->StationData.GetSafeIntervalCount()) << "a row per safe interval";
        if (shown->StationData.GetSafeIntervalCount() >= 2) window = shown;
        return true;
    }

    // 100 ms passes until the stream station is placed on the chart box (at most 20 s).
    std::optional<QPoint> PlacedStream()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            for (const auto& [number, s] : form->TideManager->MapStreamData)
                if (s.ScreenX != tides::kNoScreenPoint) return QPoint(s.ScreenX, s.ScreenY);
            form->iTimers1Timer1(nullptr);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return std::nullopt;
    }

    void ClickChartAt(QPoint at)
    {
        MoveTo(at);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), form->MapBox->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->MapBox, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), form->MapBox->mapToGlobal(QPointF(at)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->MapBox, &release);
        QCoreApplication::processEvents();
    }

    // Every page of the window by day, dusk and night into the review folder.
    static void ReviewPages(TTotalTideWin& window, const std::string& name)
    {
        const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
        const std::filesystem::path folder = std::filesystem::path(dir ? dir : ".") / "review";
        std::filesystem::create_directories(folder);
        for (QRadioButton* page : {window.rbGraph, window.rbValues, window.rbHWLW, window.rbLevels, window.rbSafe}) {
            if (page->isHidden()) continue;
            page->click();
            for (const auto& [scheme, suffix] : {std::pair{core::kSchemeDay, "day"}, std::pair{core::kSchemeDusk, "dusk"},
                                                 std::pair{core::kSchemeNight, "night"}}) {
                test::SetWindowScheme(scheme);
                const std::string file = name + "-" + page->text().remove(' ').remove('/').toLower().toStdString() + "-" +
                                         suffix + ".png";
                EXPECT_TRUE(window.grab().save(QString::fromStdString((folder / file).string()))) << file;
            }
        }
        test::SetWindowScheme(core::kSchemeDay);
    }
};

TEST_F(TideWindowStartupTest, TheTideButtonOpensTheWindowOnTheStationNearestTheChartCentre)
{
    if (!WriteStationsAtTheChart()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_TRUE(StartOnTheNoaaCell());
    ASSERT_TRUE(form->TideManager->ServerPresent) << form->TideManager->GetLastError();
    QToolButton* btnTide = TideButton();
    ASSERT_NE(btnTide, nullptr);
    ASSERT_TRUE(btnTide->isEnabled());
    const ce::GeoPoint centre = chartview::test::firstCellCentre(*db);
    ASSERT_TRUE(form->MainView->SetCenter(centre));

    btnTide->click();
    TTotalTideWin* window = tides::windows::TotalTideWin();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    EXPECT_TRUE(btnTide->isChecked());
    EXPECT_EQ(window->StationData.Station.Name, "Fixture Landing");
    EXPECT_EQ(window->windowTitle().toStdString().rfind("TotalTide tides at Fixture Landing (", 0), 0u)
        << window->windowTitle().toStdString();
    EXPECT_EQ(window->rbGraph->text(), "Graph");
    EXPECT_EQ(window->rbValues->text(), "Heights");
    EXPECT_EQ(window->rbHWLW->text(), "HW / LW");
    EXPECT_EQ(window->rbLevels->text(), "Levels");
    EXPECT_EQ(window->rbSafe->text(), "Safe");
    EXPECT_TRUE(form->TideManager->MapDataActive);  // on while the window is shown
    // The one-second timer keeps it running.
    form->OnceASecond();
    ReviewPages(*window, "tide-window");

    // The stream station clicked on the chart: its own pages.
    const std::optional<QPoint> stream = PlacedStream();
    ASSERT_TRUE(stream) << form->TideManager->GetLastError();
    ClickChartAt(*stream);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->CurrentPage(), TTotalTideWin::Page::GraphStream);
    EXPECT_EQ(window->windowTitle().toStdString().rfind("TotalTide tidal stream at ", 0), 0u);
    EXPECT_EQ(window->rbValues->text(), "Rates");
    EXPECT_TRUE(window->rbSafe->isHidden());
    ReviewPages(*window, "stream-window");
    // The same station again hides the window.
    ClickChartAt(*stream);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(btnTide->isChecked());

    // Open again and close with the button.
    btnTide->click();
    EXPECT_TRUE(window->isVisible());
    btnTide->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(btnTide->isChecked());
    EXPECT_FALSE(form->TideManager->MapDataActive);
}

// The shown window's frame stands on the screen's foot, above the route window while that is
// shown, follows the route window's opening and closing, and gives the foot back when it
// reopens without it.
TEST_F(TideWindowStartupTest, TheWindowStandsOnTheFootAboveTheRouteWindow)
{
    if (!WriteStationsAtTheChart()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_TRUE(StartOnTheNoaaCell());
    ASSERT_TRUE(form->MainView->SetCenter(chartview::test::firstCellCentre(*db)));
    ASSERT_NE(form->WpDlg, nullptr);
    // The route window is open while a route is drawn: without a route in hand the one-second
    // tick closes it again.
    struct RouteStateGuard {
        int32_t state = core::ActiveRoute->state;
        ~RouteStateGuard() { core::ActiveRoute->state = state; }
    } guard;
    core::ActiveRoute->state = chartmanager::clicks::kRouteDrawing;
    form->WpDlg->show();
    QCoreApplication::processEvents();
    const QRect route = form->WpDlg->frameGeometry();
    ASSERT_GT(route.height(), 0);

    TideButton()->click();
    TTotalTideWin* window = tides::windows::TotalTideWin();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(window->frameGeometry().bottom() + 1, form->ScreenH() - route.height()) << "on the route window";
    EXPECT_EQ(window->frameGeometry().left(), 0);

    // The route window closed and opened again under the shown window: it follows.
    form->WpDlg->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->frameGeometry().bottom() + 1, form->ScreenH()) << "down on the foot with the route window gone";
    form->WpDlg->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->frameGeometry().bottom() + 1, form->ScreenH() - route.height()) << "up on the route window again";

    TideButton()->click();
    form->WpDlg->hide();
    TideButton()->click();
    ASSERT_TRUE(window->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(window->frameGeometry().bottom() + 1, form->ScreenH()) << "on the screen's foot";
    TideButton()->click();
}

// Stations in Maryland: the window names their zone as the clock's offset from UTC (-0500 in
// winter, -0400 in summer), and the Levels page shows every name and height whole.
TEST_F(TideWindowStartupTest, TheZoneIsTheOffsetFromUtcAndTheLevelsAreShownWhole)
{
    if (!WriteStationsAtTheChart(":America/New_York")) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    TTotalTideWin* window = OpenOnTheCentreStation();
    ASSERT_NE(window, nullptr);
    const QTimeZone newYork("America/New_York");
    ASSERT_TRUE(newYork.isValid());
    const int offset = newYork.offsetFromUtc(QDateTime::currentDateTimeUtc()) / 3600;  // -5 or -4
    const std::string zone = "(Time zone -0" + std::to_string(-offset) + "00)";
    if (form->TideManager->TimeMode() == tides::kTimeModeStation) {
        EXPECT_NE(window->windowTitle().toStdString().find(zone), std::string::npos) << window->windowTitle().toStdString();
    }

    window->rbLevels->click();
    EXPECT_NE(window->MemoHeader->text().toStdString().find(zone), std::string::npos)
        << window->MemoHeader->text().toStdString();
    QTableWidget* table = window->PanelLevels;
    ASSERT_GE(table->rowCount(), 5);
    QCoreApplication::processEvents();
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible()) << "no column is cut";
    EXPECT_FALSE(table->verticalScrollBar()->isVisible()) << "every level is shown";
    const QFontMetrics metrics(table->font());
    int columns = 0;
    for (int c = 0; c < table->columnCount(); ++c) {
        columns += table->columnWidth(c);
        for (int r = 0; r < table->rowCount(); ++r) {
            const QString text = table->item(r, c)->text();
            EXPECT_GE(table->columnWidth(c), metrics.horizontalAdvance(text)) << text.toStdString();
        }
    }
    EXPECT_LE(columns, table->viewport()->width()) << "the columns fit the table";
    test::KeepDayAndNight(*window, "tide-window-levels");
    TideButton()->click();
    EXPECT_FALSE(window->isVisible());
}

// A new ship's time zone set on the setup page: the shown window in ship time lists its high and
// low waters in the new zone at once, not only at the next hourly refresh.
TEST_F(TideWindowStartupTest, ANewShipTimeZoneShowsAtOnceInTheShownWindow)
{
    if (!WriteStationsAtTheChart()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    TTotalTideWin* window = OpenOnTheCentreStation();
    ASSERT_NE(window, nullptr);
    window->rbTimeECDIS->click();
    window->rbHWLW->click();
    ASSERT_EQ(form->TideManager->TimeMode(), tides::kTimeModeShip);
    const auto listed = [window] {
        std::string all;
        for (const tides::TTHWLWStrings& day : window->HWLWDaysDrawn)
            all += day.Date + " " + day.HighTime1 + " " + day.HighTime2 + " " + day.LowTime1 + " " + day.LowTime2 + "\n";
        return all;
    };
    const std::string before = listed();
    ASSERT_FALSE(before.empty());

    const char* zoneBefore = std::getenv("TZ");
    const std::string savedZone = zoneBefore ? zoneBefore : "";
    const int steps = form->udTimeZone->Position();
    form->udTimeZone->SetPosition(steps <= 60 ? steps + 6 : steps - 6);  // an hour further
    EXPECT_EQ(form->TideManager->ShipTimeZone(), form->udTimeZone->Position());
    EXPECT_NE(listed(), before) << "the high and low waters in the new ship time";
    if (zoneBefore) setenv("TZ", savedZone.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    TideButton()->click();
}

// A panel put away while the route was drawn comes back at the next refresh of any of its
// callers once the route is let go, not only at the ten-second pass.
TEST_F(TideWindowStartupTest, EachRefreshBringsBackTheWaypointPanelOfARouteLetGo)
{
    TTotalTideWin* window = nullptr;
    if (!OpenOnTheSafePage(window)) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_NE(window, nullptr);
    auto* speedButton = form->WpPanel->findChild<vcl::Panel*>(QStringLiteral("btnWpSpd"));
    ASSERT_NE(speedButton, nullptr);
    core::PrimaryRoute.count = 3;
    const struct {
        const char* caller;
        std::function<void()> refresh;
    } callers[] = {
        {"the ETA time base of the check panel", [this] { form->txWpEtaClick(true); }},
        {"the planned/current speed button", [this, speedButton] { btnWpSpdClick(*form, speedButton); }},
    };
    for (const auto& c : callers) {
        // The route being drawn puts the shown panel away and lets its window go.
        core::PrimaryRoute.state = 0;
        if (!window->StationData.SelectedInterval.Selected) window->SelectSafeWindow(0);
        window->StationData.SelectedInterval.WaypointIndex = 1;
        form->iTimers1Timer4(nullptr);
        ASSERT_TRUE(form->pnTTWin->isVisible()) << c.caller;
        core::PrimaryRoute.state = 2;
        form->iTimers1Timer4(nullptr);
        ASSERT_FALSE(form->pnTTWin->isVisible()) << c.caller;
        // Let go, with a safe window chosen again: the next refresh shows the panel.
        core::PrimaryRoute.state = 0;
        ASSERT_FALSE(window->StationData.SelectedInterval.Selected) << c.caller;
        window->SelectSafeWindow(0);
        window->StationData.SelectedInterval.WaypointIndex = 1;
        c.refresh();
        EXPECT_TRUE(form->pnTTWin->isVisible()) << c.caller;
    }
    // A new colour scheme gives the ETA box (the one box with colours of its own) the new
    // scheme's colours of its place at once, not at the next ten-second pass.
    for (const auto& [scheme, name] : {std::pair{core::kSchemeNight, "waypoint-tide-window-back-night.png"},
                                       std::pair{core::kSchemeDay, "waypoint-tide-window-back-day.png"}}) {
        form->Daylight->setCurrentIndex(scheme);
        form->DaylightChange(form->Daylight);
        form->ChartViewChanged();
        QCoreApplication::processEvents();
        const QString face = core::ToQColor(core::CurrentColours().WindowFace).name();
        for (const QLabel* box : form->pnTTWin->findChildren<QLabel*>()) {
            if (!box->styleSheet().isEmpty()) {
                EXPECT_TRUE(box->styleSheet().contains(face)) << name;
            }
        }
        test::KeepGrab(*form->pnTTWin, name);
    }
}

TEST_F(TideWindowStartupTest, ASelectedSafeWindowReachesTheWaypointPanelAndTheDisplayResetClearsIt)
{
    TTotalTideWin* window = nullptr;
    if (!OpenOnTheSafePage(window)) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_NE(window, nullptr);
    core::PrimaryRoute.count = 3;
    core::PrimaryRoute.state = 0;
    window->SelectSafeWindow(0);
    ASSERT_TRUE(window->StationData.SelectedInterval.Selected);
    window->StationData.SelectedInterval.WaypointIndex = 1;  // as route monitoring gives it
    form->iTimers1Timer4(nullptr);
    ASSERT_TRUE(form->pnTTWin->isVisible());
    QLabel* caption = form->pnTTWin->findChildren<QLabel*>().value(0);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "WP 2 Tide window");
    // The waypoint window shown or hidden settles the panel at once: it goes while the route is
    // drawn, and comes back when the route is let go.
    ASSERT_NE(form->WpDlg, nullptr);
    core::PrimaryRoute.state = 2;
    form->WpDlg->show();
    EXPECT_FALSE(form->pnTTWin->isVisible()) << "shown for a route being drawn";
    core::PrimaryRoute.state = 0;
    window->SelectSafeWindow(0);
    window->StationData.SelectedInterval.WaypointIndex = 1;
    form->WpDlg->hide();
    EXPECT_TRUE(form->pnTTWin->isVisible()) << "not back when the route was let go";
    // The ETA time base switched on the check panel refills the shown panel.
    caption->setText("stale");
    form->txWpEtaClick(true);
    EXPECT_EQ(caption->text(), "WP 2 Tide window");
    // So does the planned/current speed button of the route panel, clicked there and back.
    auto* speedButton = form->WpPanel->findChild<vcl::Panel*>(QStringLiteral("btnWpSpd"));
    ASSERT_NE(speedButton, nullptr);
    for (int click = 0; click < 2; ++click) {
        caption->setText("stale");
        btnWpSpdClick(*form, speedButton);
        EXPECT_EQ(caption->text(), "WP 2 Tide window");
    }
    // The panel's refresh fills the shown Safe page again first.
    ASSERT_TRUE(window->isVisible());
    window->PanelSelTideWP->setText("stale");
    form->iTimers1Timer4(nullptr);
    EXPECT_EQ(window->PanelSelTideWP->text(), "2");
    // The selected window's panels and the button below them stand whole on the page.
    window->RefreshSafePage();
    QApplication::processEvents();
    ASSERT_TRUE(window->PanelSelSafe->isVisible());
    EXPECT_EQ(window->PanelSelTideWP->text(), "2");
    const QRect button(window->ButtonSelectSafe->mapTo(window->TabSheetSafe, QPoint(0, 0)), window->ButtonSelectSafe->size());
    EXPECT_TRUE(window->TabSheetSafe->rect().contains(button)) << "the button is not cut by the page";
    test::KeepDayAndNight(*window, "tide-window-safe-selected");
    form->pnTTWin->grab().save(QString::fromStdString(
        (std::filesystem::path(std::getenv("KORVAN_TEST_BINARY_DIR") ? std::getenv("KORVAN_TEST_BINARY_DIR") : ".") /
         "review" / "waypoint-tide-window.png")
            .string()));
    // The caption closes and opens the tides window on the panel's station.
    ASSERT_TRUE(window->isVisible());
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_TRUE(window->isVisible());
    // With the window on another station the caption brings the panel's station back and moves
    // the chart there when the station lies outside the view.
    const tides::TTStation* station = window->StationData.SelectedInterval.Station;
    ASSERT_NE(station, nullptr);
    const ce::GeoPoint at = station->Position;
    window->StationData.SelectedStationNumber.clear();
    ce::GeoRect away{};
    ASSERT_TRUE(form->MapBoxView->GetViewRect(away));
    const int32_t width = away.east - away.west;  // the view spans far less than half the world
    ASSERT_TRUE(form->MapBoxView->SetCenter({at.lon + 2 * width, at.lat}));
    ASSERT_TRUE(form->MapBoxView->GetViewRect(away));
    ASSERT_FALSE(at.lon >= away.west && at.lon <= away.east) << "the station is out of view";
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->StationData.SelectedStationNumber, station->Number);
    ce::GeoRect area{};
    ASSERT_TRUE(form->MapBoxView->GetViewRect(area));
    EXPECT_TRUE(at.lon >= area.west && at.lon <= area.east && at.lat >= area.south && at.lat <= area.north)
        << "the chart is centred on the station";
    // The display reset drops the route's tide window and the panel, and closes the window.
    ASSERT_TRUE(window->isVisible());
    form->ResetDisplay(nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->StationData.SelectedInterval.Selected);
    EXPECT_FALSE(form->pnTTWin->isVisible());
    core::PrimaryRoute.count = 0;
}

// A changed chart view asks the tide manager for the stations of its area at once, not only at
// the next 100 ms pass; their data follow.
TEST_F(TideWindowStartupTest, AChangedViewAsksForTheTideStationsOfItsArea)
{
    if (!WriteStationsAtTheChart()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_TRUE(StartOnTheNoaaCell());
    ASSERT_TRUE(form->MainView->SetCenter(chartview::test::firstCellCentre(*db)));
    tides::TTManager& tides = *form->TideManager;
    tides.SetMapDataActive(true);
    ASSERT_TRUE(tides.IsMapDataActive());
    ASSERT_EQ(tides.LastScale, 0) << "no area asked for yet";
    form->ChartViewChanged();
    EXPECT_EQ(tides.LastScale, form->CurrentScale) << "the view's area asked for";
    EXPECT_NE(tides.LastArea.North, tides.LastArea.South);
    QElapsedTimer clock;
    clock.start();
    while (tides.MapTideData.empty() && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(tides.MapTideData.empty()) << "the stations around the chart centre";
    tides.SetMapDataActive(false);
}

// The officer's choice of a waypoint in the ETA list, while the tide window shows its Safe page,
// fills the page again for the new waypoint's ETA. Route 1 stands as route monitoring leaves it.
TEST_F(TideWindowStartupTest, AWaypointChosenInTheEtaListRefillsTheSafePage)
{
    TTotalTideWin* window = nullptr;
    if (!OpenOnTheSafePage(window)) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_NE(window, nullptr);
    const int intervals = window->StationData.GetSafeIntervalCount();
    ASSERT_EQ(window->sgTideWins->rowCount(), intervals);

    core::PrimaryRoute.count = 3;
    core::PrimaryRoute.state = 1;
    routemonitor::RouteMonitorState& monitoring = form->RouteMonitoringWork().Monitor().MutableState();
    monitoring.RouteMonitoringOn = true;
    navtools::TEtaList* list = EtaListOf(*form);
    ASSERT_NE(list, nullptr);
    list->show();
    list->Update();
    ASSERT_GE(list->EtaGrid->RowCount(), 3) << "a row for each waypoint ahead";
    window->sgTideWins->setRowCount(0);  // as the page stood before the choice
    bool select = true;
    list->EtaGridSelectCell(0, list->EtaGrid->RowCount() - 1, select);
    EXPECT_GE(monitoring.EtaWaypoint, 0) << "the waypoint is chosen";
    EXPECT_EQ(window->sgTideWins->rowCount(), intervals) << "the Safe page is filled again";

    list->hide();
    monitoring.RouteMonitoringOn = false;
    monitoring.EtaWaypoint = -1;
    core::PrimaryRoute = core::R_typ{};
}

// The same choices made on the chart: a click on a waypoint of the monitored route, ahead of the
// one the ship heads for, makes it the next waypoint, and a right click on the waypoint before it
// picks the check panel's stretch; each fills the Safe page again.
TEST_F(TideWindowStartupTest, AWaypointClickedOnTheMonitoredRouteRefillsTheSafePage)
{
    TTotalTideWin* window = nullptr;
    if (!OpenOnTheSafePage(window)) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_NE(window, nullptr);
    const int intervals = window->sgTideWins->rowCount();  // one row per safe interval

    const QPoint at[] = {{300, 300}, {520, 410}, {700, 260}};
    core::PrimaryRoute = core::R_typ{};
    for (QPoint p : at) {
        core::WP_typ& wp = core::PrimaryRoute.waypoints[core::PrimaryRoute.count++];
        ce::GeoPoint g{};
        ASSERT_TRUE(harness->view.ScreenToGeo(p, g));
        wp.lon = g.lon;
        wp.lat = g.lat;
    }
    core::PrimaryRoute.routeId = 99;
    core::PrimaryRoute.state = 1;
    core::ActiveRoute = &core::PrimaryRoute;
    routemonitor::RouteMonitorState& monitoring = form->RouteMonitoringWork().Monitor().MutableState();
    monitoring.ToWaypoint = 1;
    monitoring.EtaWaypoint = 1;
    window->sgTideWins->setRowCount(0);  // as the page stood before the choice
    // The press alone, with no pass of the event loop after it: only the click refills the page.
    MoveTo(at[2]);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at[2]), form->MapBox->mapToGlobal(QPointF(at[2])), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->MapBox, &press);
    EXPECT_EQ(monitoring.EtaWaypoint, 2) << "the waypoint is chosen";
    EXPECT_EQ(window->sgTideWins->rowCount(), intervals) << "the Safe page is filled again";
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at[2]), form->MapBox->mapToGlobal(QPointF(at[2])), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->MapBox, &release);

    // A right click on the waypoint before it picks the check panel's stretch up to the next
    // waypoint: the page again.
    window->sgTideWins->setRowCount(0);
    MoveTo(at[1]);
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(at[1]), form->MapBox->mapToGlobal(QPointF(at[1])), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->MapBox, &right);
    QMouseEvent rightUp(QEvent::MouseButtonRelease, QPointF(at[1]), form->MapBox->mapToGlobal(QPointF(at[1])), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->MapBox, &rightUp);
    EXPECT_EQ(form->ChkWp->FromPoint, 1) << "the stretch starts at the waypoint";
    EXPECT_EQ(form->ChkWp->ToPoint, 2) << "and runs to the next waypoint";
    EXPECT_EQ(window->sgTideWins->rowCount(), intervals) << "the Safe page is filled again for the stretch";
    form->ChkWp->FromPoint = form->ChkWp->ToPoint = -1;
    form->pnChkWp->hide();

    monitoring.EtaWaypoint = -1;
    monitoring.ToWaypoint = 0;
    core::PrimaryRoute = core::R_typ{};
}

TEST(WaypointTideWindow, NeededSpeedsAndTheEtaBetweenTheWindowsEnds)
{
    const double base = 45000.0;
    EXPECT_EQ(NeededSpeedText(base + 1.0 / 24, base, 12.0), "12.0 kn");
    EXPECT_EQ(NeededSpeedText(base + 0.5 / 24, base, 60.0), "> 99 kn");
    EXPECT_EQ(NeededSpeedText(base - 1.0 / 24, base, 12.0), "--.- kn");  // the start has passed
    EXPECT_EQ(NeededSpeedText(base, base, 12.0), "--.- kn");
    EXPECT_EQ(NeededSpeedText(base + 1, base, 0.0), "--.- kn");
    // The ETA box outside the window takes the message panel's level-2 colours, nearer the start
    // the third notice pair, else the window's own.
    using Pair = core::ColorRef core::DerivedColours::*;
    struct Case {
        double eta;
        EtaPlace place;
        std::array<int, 3> lefts;
        Pair face, text;
    };
    using D = core::DerivedColours;
    const double start = 10.0, end = 11.0;
    const Case cases[] = {
        {0.0, EtaPlace::None, {2, 57, 112}, &D::WindowFace, &D::WindowText},
        {9.0, EtaPlace::BeforeStart, {57, 2, 112}, &D::AlarmCounterFace, &D::AlarmCounterText},
        {10.2, EtaPlace::InsideNearStart, {2, 57, 112}, &D::StatusPanelFace, &D::StatusPanelText},
        {10.5, EtaPlace::InsideNearEnd, {2, 57, 112}, &D::WindowFace, &D::WindowText},
        {12.0, EtaPlace::AfterEnd, {2, 112, 57}, &D::AlarmCounterFace, &D::AlarmCounterText}};
    const D colours;
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceOfEta(c.eta, start, end), c.place) << c.eta;
        EXPECT_EQ(BoxLefts(c.place), c.lefts) << c.eta;
        EXPECT_EQ(EtaBoxColours(c.place, colours).face, colours.*c.face) << c.eta;
        EXPECT_EQ(EtaBoxColours(c.place, colours).text, colours.*c.text) << c.eta;
    }
}

TEST_F(TideWindowStartupTest, WithoutTheServerTheTideButtonStaysUp)
{
    if (!WriteStationsAtTheChart()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    home().write("Platform.ini", "[Outside]\ntideserver=off\n");
    ::testing::internal::CaptureStderr();
    const bool started = StartOnTheNoaaCell();
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started);
    QToolButton* btnTide = TideButton();
    ASSERT_NE(btnTide, nullptr);
    EXPECT_FALSE(btnTide->isEnabled());
    btnTide->setEnabled(true);  // as if pressed: the window stays hidden
    btnTide->click();
    EXPECT_FALSE(btnTide->isChecked());
    const TTotalTideWin* window = tides::windows::TotalTideWin();
    EXPECT_FALSE(window && window->isVisible());
}

}  // namespace
}  // namespace korvan::mainwindow
