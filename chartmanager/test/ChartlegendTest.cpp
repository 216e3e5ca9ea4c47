/*
 * Tests the legend window, from the data sets it finds at the chart position to the table, tabs
 * and coverage outline it shows for them. Two tests run it on a real chart view, which must have
 * finished its scene before the legend is shown. The up-to-date test fills DataSets by hand
 * instead and varies the import manager and chart state it asks. RecordingMainWindow counts what
 * the legend requests of the main window. Captions, the overscale text and the outdated-chart
 * message are plain functions checked without a window.
 */
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "chartmanager/Chartlegend.h"
#include "chartview/test/ViewFixture.h"
#include "platform/vcl/StringGrid.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/TestCells.h"
#include "viewinggroups/ComponentVersions.h"

using namespace korvan::chartmanager;

namespace {

// A null view is a valid state and means that there is no chart view. The tests set view and
// videoShown; the other fields record calls.
struct RecordingMainWindow final : LegendWindow {
    korvan::chartview::MapView* view = nullptr;
    int released = 0, redraws = 0, activity = 0, zoc = 0, restored = 0;
    bool videoShown = false;
    std::vector<int> forwarded;
    korvan::chartview::MapView* MainView() override { return view; }
    bool FollowsOwnShip() const override { return false; }
    ce::GeoPoint OwnShipGeoPoint() const override { return {}; }
    ce::GeoPoint PickPosition() const override { return {}; }
    // The window is 1280 wide but the map panel only 1000, so the expected right edge tells which
    // of the two the legend aligns to.
    QRect MainWindowRect() const override { return {0, 0, 1280, 1024}; }
    int LegendBottomPx() const override { return 1024; }
    int MapPanelWidth() const override { return 1000; }
    void ReleaseLegendButton() override { ++released; }
    void RequestChartRedraw() override { ++redraws; }
    void RegisterOperatorActivity() override { ++activity; }
    bool VideoInputShown() const override { return videoShown; }
    void RestoreMonitorInput() override { ++restored; }
    // Records the key and leaves it unchanged, so the legend still handles it afterwards.
    void MainFormKeyDown(int& key, Qt::KeyboardModifiers) override { forwarded.push_back(key); }
    void ShowZoneOfConfidence() override { ++zoc; }
};

struct PresLib final : PresLibForLegend {
    std::string PresLibVersion() override { return "4.0"; }
};

}  // namespace

// The ".000" ending is cut from a full cell name but stays on the very short "AB.000". The
// overscale factor is the first number divided by the second: 21000 / 20000 gives x1.05, and 22000
// / 20000 gives x1.1 without a trailing zero. A factor below 1 or a zero divisor gives no text.
TEST(ChartLegend, CaptionsAndOverscale)
{
    EXPECT_EQ(LegendTabCaption("US4MD81M.000"), "US4MD81M");
    EXPECT_EQ(LegendTabCaption("AB.000"), "AB.000");
    EXPECT_EQ(LegendTabCaption("CELL"), "CELL");
    EXPECT_EQ(OverscaleSuffix(21000, 20000), " (x1.05 overscale)");
    EXPECT_EQ(OverscaleSuffix(22000, 20000), " (x1.1 overscale)");
    EXPECT_EQ(OverscaleSuffix(20000, 22000), "");
    EXPECT_EQ(OverscaleSuffix(20000, 0), "");
}

// One real cell followed through the window: contents and position first, then images by day and
// by night, then the keys, and last a legend without a chart view. The test is skipped where the
// shared chart data is not installed.
TEST(ChartLegend, ShowsTheNoaaCellAtTheCentre)
{
    auto db = korvan::chartview::test::noaaDatabase();
    if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    korvan::chartview::test::ViewHarness h;
    h.start(db, korvan::chartview::test::firstCellCentre(*db), 20000);
    ASSERT_TRUE(h.waitForScene());
    // These are globals shared by the whole program; known values make the version row
    // predictable. The number is set back to unknown at the end of the test.
    korvan::viewinggroups::CMapEngineVersion = 510;
    korvan::viewinggroups::CMapEngineVersionText = "5.10";
    RecordingMainWindow main;
    main.view = &h.view;
    TLegend legend(&main);
    PresLib presLib;
    // Connected before show, because showing the window fills the table, and row 16 contains this
    // version.
    legend.SetPresLib(&presLib);
    legend.show();
    ASSERT_EQ(legend.DataSets.size(), 1u);
    // With a single data set there is nothing to choose between, so the tabs stay hidden.
    EXPECT_FALSE(legend.tcDataSet->isVisible());
    // QRect counts its last pixel as inside: a right edge at 1000 gives right() 999, and a bottom
    // at 1024 gives bottom() 1023.
    EXPECT_EQ(legend.frameGeometry().right(), 999) << "at the chart area's right edge";
    EXPECT_EQ(legend.frameGeometry().bottom(), 1023);
    EXPECT_EQ(legend.Grid->Cells(0, 0), "Cell name");
    EXPECT_EQ(legend.Grid->Cells(1, 0), "US4MD81M");
    EXPECT_TRUE(legend.Grid->Cells(1, 1).startsWith("Edition "));
    EXPECT_TRUE(legend.Grid->Cells(1, 4).startsWith("1:20000"));
    EXPECT_EQ(legend.Grid->Cells(1, 16), "Preslib 4.0, CMap 5.10");
    EXPECT_EQ(legend.Grid->Cells(1, 17), "Ver. 4.8.3.9");
    EXPECT_TRUE(legend.windowTitle().startsWith("Legend"));

    // The images are written for a person to look at; no expectation reads them. Without the
    // variable they go below the working directory.
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const auto folder = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(folder);
    for (bool night : {false, true}) {
        QPalette palette = legend.palette();
        palette.setColor(QPalette::Base, night ? QColor(30, 30, 40) : Qt::white);
        palette.setColor(QPalette::Text, night ? QColor(170, 170, 120) : Qt::black);
        palette.setColor(QPalette::Button, night ? QColor(50, 50, 60) : QColor(230, 230, 230));
        palette.setColor(QPalette::ButtonText, night ? QColor(170, 170, 120) : Qt::black);
        palette.setColor(QPalette::Window, night ? QColor(50, 50, 60) : QColor(230, 230, 230));
        legend.setPalette(palette);
        legend.grab().toImage().save(QString::fromStdString((folder / (night ? "legend-night.png" : "legend-day.png")).string()));
    }

    // The key tests share one growing list in forwarded, so their order matters: each expectation
    // includes the keys sent before it.
    QTest::keyClick(&legend, Qt::Key_F2);
    EXPECT_EQ(main.forwarded, std::vector<int>{Qt::Key_F2});
    // Keys typed into the grid or the tabs reach the main window first, once each.
    QTest::keyClick(legend.Grid, Qt::Key_PageDown);
    QTest::keyClick(legend.tcDataSet, Qt::Key_Right);
    EXPECT_EQ(main.forwarded, (std::vector<int>{Qt::Key_F2, Qt::Key_PageDown, Qt::Key_Right}));
    // Escape has two meanings. While the video input is shown it brings back the monitor input and
    // the legend stays open; otherwise it closes the legend and releases its button, as the second
    // Escape below shows.
    main.videoShown = true;
    QTest::keyClick(&legend, Qt::Key_Escape);
    EXPECT_TRUE(legend.isVisible());
    EXPECT_EQ(main.restored, 1);
    QTest::keyClick(&legend, Qt::Key_ScrollLock);
    EXPECT_EQ(main.restored, 1) << "Scroll Lock restores nothing";
    EXPECT_EQ(main.forwarded.back(), Qt::Key_ScrollLock) << "it goes on to the main window";
    main.videoShown = false;
    QTest::keyClick(&legend, Qt::Key_Escape);
    EXPECT_FALSE(legend.isVisible());
    EXPECT_EQ(main.released, 1);

    // No chart view: empty values, the libraries and version rows still filled.
    RecordingMainWindow none;
    // No SetPresLib call is made for this window, so the version between "Preslib " and the comma
    // stays empty.
    TLegend empty(&none);
    empty.show();
    EXPECT_TRUE(empty.DataSets.empty());
    EXPECT_EQ(empty.Grid->Cells(1, 0), "");
    EXPECT_EQ(empty.Grid->Cells(1, 16), "Preslib , CMap 5.10") << "no presentation library connected";
    EXPECT_EQ(empty.Grid->Cells(1, 17), "Ver. 4.8.3.9");
    korvan::viewinggroups::CMapEngineVersion = korvan::viewinggroups::kEngineVersionUnknown;
}

// Uses generated cells that overlap at the chosen position, so the legend lists more than one and
// shows its tabs. The selected tab decides which coverage object the chart view highlights.
TEST(ChartLegend, OutlinesTheCoverageOfTheSelectedCellWhileItListsSeveral)
{
    // Static, so the folder is removed only at program exit, after the database and the view in
    // this function are gone.
    static korvan::test::TempProgramFolder home;
    korvan::s57gen::writeTestCells(home / "cells");
    auto db = korvan::chartview::test::importedDatabase(home / "cells", "(S57-legend)");
    ASSERT_TRUE(db);
    korvan::chartview::test::ViewHarness h;
    h.start(db, ce::geo::toGeoPoint(10.1, 54.05), 100000);
    ASSERT_TRUE(h.waitForScene());
    RecordingMainWindow main;
    main.view = &h.view;
    TLegend legend(&main);
    legend.show();
    ASSERT_GE(legend.DataSets.size(), 2u);  // the harbour and the island cell
    ASSERT_TRUE(legend.tcDataSet->isVisible());

    // The selected cell's coverage object is the view's highlight, for each tab in turn.
    std::vector<ce::GeoId> outlined;
    for (int tab = 0; tab < legend.tcDataSet->count(); ++tab) {
        // QTabBar signals a change only when the index differs. If tab 0 is already current, its
        // outline must have been set when the window was shown.
        legend.tcDataSet->setCurrentIndex(tab);
        const ce::GeoId& id = h.view.highlightGuid();
        EXPECT_EQ(id, legend.DataSets[static_cast<size_t>(tab)].coverageGuid);
        std::shared_ptr<ce::ChartObject> object;
        // Zero is the success result here and for bounds below; the object is filled in through
        // the pointer.
        ASSERT_EQ(h.view.FindObjectByGuid(id, &object), 0);
        EXPECT_EQ(object->classCode(), ce::kClassCoverage);
        ce::GeoRect bounds{};
        ASSERT_EQ(object->bounds(bounds), 0);
        EXPECT_EQ(legend.DataSets[static_cast<size_t>(tab)].coverageRect, bounds) << "the coverage object's rectangle";
        // rfind with position 0 tests for a prefix: the listed name must begin with the cell name
        // taken from the id, and may carry an ending such as ".000".
        EXPECT_EQ(legend.DataSets[static_cast<size_t>(tab)].cellName.rfind(ce::cellNameOf(id), 0), 0u);  // of that cell
        outlined.push_back(id);
    }
    // Shows that the highlight really moved with the tabs and did not stay on one cell.
    EXPECT_NE(outlined.front(), outlined.back());

    // Pick report mode with no picked position: the window shows no data set, but the list of
    // the data sets at the chart position is still refreshed, and the outline stays.
    const ce::GeoId outline = h.view.highlightGuid();
    legend.PickReportMode = true;
    // Emptied first, so that two or more entries afterwards can only come from the refresh in
    // FormShow.
    legend.DataSets.clear();
    legend.FormShow();
    EXPECT_GE(legend.DataSets.size(), 2u);
    EXPECT_FALSE(legend.tcDataSet->isVisible());
    EXPECT_EQ(legend.Grid->Cells(1, 0), "");
    EXPECT_EQ(h.view.highlightGuid(), outline);
    legend.PickReportMode = false;

    legend.hide();
    // Hiding the legend takes the outline off the chart; an all-zero id means that nothing is
    // highlighted.
    EXPECT_TRUE(h.view.highlightGuid().isZero());
}

namespace {

// An import manager with two installed S-63 cells of data server "GB" and one outdated S-57 cell.
class TwoS63Cells final : public ChartImportForLegend {
public:
    bool ManagerExists() const override { return made; }
    bool HasS63Cells() const override { return true; }
    // The key is the data server's name followed by the cell name: "GB" and "GB5X01NE" make
    // "GBGB5X01NE". The record holds edition 3 and update 4. For other keys there is no record.
    std::optional<S63CellRecord> S63Cell(const std::string& key) const override
    {
        if (key == "GBGB5X01NE" || key == "GBGB4X0000") return S63CellRecord{3, 4};
        return std::nullopt;
    }
    // Looks at the cell name only and ignores the database, so the "World" case below depends on
    // the legend's own check of the database name.
    bool IsCellOutdated(const std::string&, const std::string& cell) const override { return cell == "US5OLD01"; }
    bool made = true;
};

struct NoFurtherState final : ChartStateForLegend {
    bool HasNonS63Base() const override { return nonS63; }
    bool OwnPositionKnown() const override { return false; }
    bool AlarmResultsInFlaggedCells() const override { return alarm; }
    bool nonS63 = false, alarm = false;
};

// The defaults, edition 3 and update 4, equal the installed record, so an entry is current unless
// a test passes older numbers.
TMapLegendData legendEntry(const char* database, const char* cell, int32_t edition = 3, int32_t update = 4)
{
    TMapLegendData d;
    d.databaseName = database;
    d.cellName = cell;
    d.edition = edition;
    d.updateNumber = update;
    return d;
}

}  // namespace

// The results start as -1 and "kept", values a finished check would not produce. That separates
// two outcomes that both return false: no check was possible and the results are untouched, or a
// check found nothing and wrote zeros and an empty string.
TEST(ChartLegend, ChartsUpToDate)
{
    RecordingMainWindow main;
    TLegend legend(&main);
    int encs = -1, info = -1;
    std::string names = "kept";

    // No import manager: nothing is reported and the results stay as they were.
    legend.DataSets = {legendEntry("(S63-GB)", "GB5X01NE.000", 1, 0)};
    EXPECT_FALSE(legend.CheckChartsUpToDate(encs, info, names));
    EXPECT_EQ(encs, -1);
    EXPECT_EQ(names, "kept");

    // The program's manager while no S-63 import is built: nothing is outdated.
    const NoS63Charts none;
    NoFurtherState state;
    legend.SetChartImport(&none, &state);
    EXPECT_FALSE(legend.CheckChartsUpToDate(encs, info, names));
    EXPECT_EQ(encs, 0);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(names, "");

    // Two outdated S-63 cells (older edition; same edition, older update), one current one.
    TwoS63Cells manager;
    legend.SetChartImport(&manager, &state);
    // The edition is compared before the update: edition 2 with update 9 is older than 3 with 4,
    // although 9 is greater than 4. Edition 3 with update 3 is behind by its update alone.
    // GB3X0000 has no record in the manager, so it is not counted in spite of its edition 1.
    legend.DataSets = {legendEntry("(S63-GB)", "GB5X01NE.000", 2, 9), legendEntry("(S63-GB)", "GB4X0000.000", 3, 3),
                       legendEntry("(S63-GB)", "GB3X0000.000", 1, 0)};
    // The import manager could not be made: nothing is reported and the results stay.
    manager.made = false;
    encs = info = -1;
    names = "kept";
    EXPECT_FALSE(legend.CheckChartsUpToDate(encs, info, names));
    EXPECT_EQ(encs, -1);
    EXPECT_EQ(info, -1);
    EXPECT_EQ(names, "kept");
    manager.made = true;
    EXPECT_TRUE(legend.CheckChartsUpToDate(encs, info, names));
    EXPECT_EQ(encs, 2);
    // The names follow the order of DataSets, without the ".000" ending and joined by commas
    // without spaces.
    EXPECT_EQ(names, "GB5X01NE,GB4X0000");
    EXPECT_EQ(info, 0);

    // Chart information: a flagged data set, an outdated S-57 cell, the alerts window's results.
    struct {
        const char* what;
        TMapLegendData entry;
        bool flagged, alarm;
        int info;
    } cases[] = {
        {"flagged", legendEntry("(S57-a)", "US5NEW01.000"), true, false, 1},
        {"outdated S-57 cell", legendEntry("(S57-a)", "US5OLD01.000"), false, false, 1},
        {"outdated, not an S-57 database", legendEntry("World", "US5OLD01.000"), false, false, 0},
        {"current", legendEntry("(S57-a)", "US5NEW01.000"), false, false, 0},
        {"alerts in flagged cells", legendEntry("(S57-a)", "US5NEW01.000"), false, true, 1},
    };
    // Each row replaces the whole list with one entry, so its count is 0 or 1. With no outdated
    // S-63 cell in play, the information count alone must make the result true.
    for (auto& c : cases) {
        c.entry.attribute261Set = c.flagged;
        legend.DataSets = {c.entry};
        // The alarm column switches both state flags together: a base that is not S-63 is present,
        // and the alerts have results in flagged cells.
        state.nonS63 = state.alarm = c.alarm;
        EXPECT_EQ(legend.CheckChartsUpToDate(encs, info, names), c.info > 0) << c.what;
        EXPECT_EQ(info, c.info) << c.what;
        EXPECT_EQ(encs, 0) << c.what;
    }
}

// A count of 0 gives no indication at all. The count, not the list of names, selects singular or
// plural wording, and the names go in just as CheckChartsUpToDate joined them. The text is a
// single line; the hint is longer and broken by two line feeds.
TEST(ChartLegend, OutdatedEncIndicationNamesTheCells)
{
    EXPECT_FALSE(OutdatedEncIndication(0, ""));
    const auto one = OutdatedEncIndication(1, "GB5X01NE");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->text, "SSE 27 - ENC GB5X01NE is not up to date. MUST NOT be used for Primary NAVIGATION");
    EXPECT_EQ(one->hint, "SSE 27 - ENC GB5X01NE is not up to date.\nA New Edition, Re-issue or Update for this cell is "
                         "missing and therefore\nMUST NOT be used for Primary NAVIGATION");
    const auto two = OutdatedEncIndication(2, "GB5X01NE,GB4X0000");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->text, "SSE 27 - ENCs GB5X01NE,GB4X0000 are not up to date. MUST NOT be used for Primary NAVIGATION");
    EXPECT_EQ(two->hint, "SSE 27 - ENCs GB5X01NE,GB4X0000 are not up to date.\nNew Editions, Re-issues or Updates for "
                         "these cells are missing and therefore\nMUST NOT be used for Primary NAVIGATION");
}
