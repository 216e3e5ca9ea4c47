// The tide window on the fixture stations of the tide server: selection, caption and pages,
// failures, time modes, the graph's scene, the minimum safe tide and the safe tide windows.

#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QGroupBox>
#include <QImage>
#include <QScrollArea>
#include <QTest>

#include "core/frame/WinXPLook.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/Com.h"
#include "tides/TTManager.h"
#include "tides/test/TideManagerFixture.h"
#include "tides/windows/TTGraphPlot.h"
#include "tides/windows/TTTableDrawing.h"
#include "tides/windows/TTotalTideWin.h"
#include "tides/windows/TideWindowNeeds.h"

namespace korvan::tides::windows {
namespace {

double At(int y, int mo, int d, int h = 0, int mi = 0) { return *win::EncodeOleDate({y, mo, d, h, mi, 0, 0}); }

// Answers the window's questions from fields that a test sets, and records what the window asks
// for. The text "none" matches no station number used here, so at the start no route tide window
// is reported for a station.
struct FakeMainWindow final : TideWindowNeeds {
    double ProgramUtcNow() const override { return now; }
    QPoint ShownPosition(QSize frame) const override { return {0, 1024 - frame.height()}; }
    void TideWindowShown(bool shown) override { buttonDown = shown; }
    void ShowStationOnChart(ce::GeoPoint p) override { shownOnChart.push_back(p); }
    int RouteEtaWaypoint() const override { return etaWaypoint; }
    double EtaAtWaypoint(int) const override { return eta; }
    void WaypointTideWindowChanged() override { ++tideWindowChanges; }
    bool RouteTideWindowShownFor(const std::string& number) const override { return routeWindowStation == number; }

    double now = At(2024, 3, 1, 10, 37);
    bool buttonDown = false;
    std::vector<ce::GeoPoint> shownOnChart;
    int etaWaypoint = -1;
    double eta = 0.0;
    int tideWindowChanges = 0;
    std::string routeWindowStation = "none";
};

class TTotalTideWinTest : public tides::test::TideManagerFixture {
protected:
    // Each call replaces window_, so a reference from an earlier call is dead afterwards. The time
    // mode is set before the window is built, which gives the "(UTC)" captions that the tests
    // expect.
    TTotalTideWin& Window()
    {
        Started().SetTimeMode(0);
        window_ = std::make_unique<TTotalTideWin>(*manager_, main_);
        window_->Init();
        return *window_;
    }
    void TearDown() override
    {
        // The window was built on *manager_, so it has to go before the base fixture tears down.
        window_.reset();
        TideManagerFixture::TearDown();
    }
    // isVisible is false for the children of a window that is not shown, whatever their own state.
    // isHidden tells whether the control itself was hidden, so it also works before show().
    static bool Shown(const QWidget* w) { return !w->isHidden(); }

    FakeMainWindow main_;
    std::unique_ptr<TTotalTideWin> window_;
};

TEST_F(TTotalTideWinTest, PaintsItsOwnFrameWhileTheProgramPaintsFrames)
{
    const bool before = core::Win95LookEnabled();
    core::SetWin95LookEnabled(true);
    TTotalTideWin framed(Started(), main_);
    // Restored before the assertions, so that an early return cannot leave it on and Window()
    // below builds a window without the painted frame.
    core::SetWin95LookEnabled(before);
    ASSERT_NE(framed.FrameLook, nullptr);
    EXPECT_TRUE(framed.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_GT(framed.contentsRect().top(), 0) << "the pages stand below the painted caption";
    EXPECT_EQ(Window().FrameLook, nullptr);
}

TEST_F(TTotalTideWinTest, ATideStationItsCaptionPagesAndGraph)
{
    TTotalTideWin& w = Window();
    EXPECT_EQ(w.windowTitle().toStdString(), "TotalTide <No port> (UTC)");
    ASSERT_TRUE(w.SelectStation("0")) << w.LastError;
    EXPECT_EQ(w.windowTitle().toStdString(), "TotalTide tides at Alpha Harbour (UTC)");
    // Selected at 10:37 UTC with one day shown: the graph starts at 09:00.
    EXPECT_NEAR(w.StartTime, At(2024, 3, 1, 9), 1e-9);
    EXPECT_EQ(w.CurrentPage(), TTotalTideWin::Page::GraphTide);
    EXPECT_TRUE(w.rbGraph->isChecked());
    for (const QRadioButton* b : {w.rbGraph, w.rbValues, w.rbHWLW, w.rbLevels, w.rbSafe}) EXPECT_TRUE(Shown(b));
    EXPECT_EQ(w.rbValues->text(), "Heights");
    const TTGraphScene& scene = w.ChartTide->Scene();
    ASSERT_FALSE(scene.points.empty());
    // Scene times are days counted from StartTime, so one day ends at 1.0, and 10:37 lies 1 h 37
    // min, about 0.067, after 09:00.
    EXPECT_LE(scene.points.back().Time, 1.0 + 1e-9);
    EXPECT_NEAR(scene.now.value_or(-1), 1.0 / 24.0 + 37.0 / 1440.0, 1e-9);
    EXPECT_FALSE(scene.light.empty());
    // The read-out shows now in the window's text colour.
    EXPECT_EQ(w.PanelTideTime->text().toStdString(), "1.3 10:37");
    EXPECT_TRUE(w.PanelTideHeight->text().endsWith(" m"));

    // Heights page: 24 x 7 hourly rows and more, starting with the first day's header; HW / LW
    // page: a box per day.
    w.rbValues->click();
    EXPECT_EQ(w.CurrentPage(), TTotalTideWin::Page::Values);
    // Headers and separators sit in the same list, so the hours have to be counted by kind.
    const auto rows = std::count_if(w.HoursDrawn.cells.begin(), w.HoursDrawn.cells.end(),
                                    [](const HourCell& c) { return c.kind == HourCellKind::Row; });
    EXPECT_GE(rows, 7 * 24);
    ASSERT_FALSE(w.HoursDrawn.cells.empty());
    EXPECT_EQ(w.HoursDrawn.cells.front().kind, HourCellKind::DayHeader);
    // Layout, bitmap and paint box must agree on one size, or drawn cells would be cut off or out
    // of reach.
    EXPECT_EQ(w.HWLWBitmap.size(), w.HoursDrawn.picture);
    EXPECT_EQ(w.pbValues->size(), w.HoursDrawn.picture);
    w.rbHWLW->click();
    // The tables cover seven days although the graph shows one.
    EXPECT_EQ(w.HWLWDaysDrawn.size(), 7u);
    EXPECT_EQ(w.HWLWDaysDrawn.front().Date, "01.03.2024");
    EXPECT_EQ(w.DayBoxesDrawn.boxes.size(), 7u);
    EXPECT_EQ(w.pbHWLW->size(), w.DayBoxesDrawn.picture);
    w.rbLevels->click();
    EXPECT_TRUE(w.MemoHeader->text().startsWith("0 Alpha Harbour (Time zone +0000)\nStandard port"));
    EXPECT_EQ(w.PanelLevels->item(0, 1)->text(), "HAT");
    EXPECT_EQ(w.PanelLevels->item(0, 2)->text(), "3.0 m");
}

TEST_F(TTotalTideWinTest, AStreamStationHasRatesNotesAndArrows)
{
    TTotalTideWin& w = Window();
    ASSERT_TRUE(w.SelectStation("2")) << w.LastError;
    EXPECT_EQ(w.windowTitle().toStdString(), "TotalTide tidal stream at Gamma Narrows (UTC)");
    EXPECT_EQ(w.CurrentPage(), TTotalTideWin::Page::GraphStream);
    EXPECT_EQ(w.rbValues->text(), "Rates");
    EXPECT_EQ(w.rbLevels->text(), "Notes");
    EXPECT_FALSE(Shown(w.rbSafe));
    // Tied to the kind, as the days of slack waters belong to harmonic streams. The ASSERT on the
    // kind further down makes sure that the fixture station is one.
    EXPECT_EQ(Shown(w.rbHWLW), w.StationData.Station.Kind == kKindStreamHarmonic);
    EXPECT_EQ(w.rbHWLW->text(), "Ebb / Flood");
    EXPECT_TRUE(w.PanelStreamRate->text().endsWith(" kn"));
    EXPECT_TRUE(w.PanelStreamDir->text().endsWith("\xC2\xB0"));

    w.ChartStream->resize(600, 250);
    // grab() paints the chart into a pixmap at once, so the arrow count is up to date without
    // showing the window. A graph of three days draws none.
    w.ChartStream->grab();
    EXPECT_EQ(w.ChartStream->ArrowsDrawn(), 47);
    w.SetGraphDays(3);
    w.ChartStream->grab();
    EXPECT_EQ(w.ChartStream->ArrowsDrawn(), 0);
    // Rates in their wider columns; a harmonic stream's days of slack waters and strongest streams.
    w.rbValues->click();
    ASSERT_FALSE(w.HoursDrawn.cells.empty());
    // Whole columns plus one margin leave the margin as the remainder, which helps to catch a
    // table laid out with the narrower columns for heights.
    EXPECT_EQ(w.HoursDrawn.picture.width() % kRateColumns.column, kTableMargin);
    ASSERT_EQ(w.StationData.Station.Kind, kKindStreamHarmonic);
    w.rbHWLW->click();
    ASSERT_FALSE(w.EbbFloodDaysDrawn.empty());
    EXPECT_FALSE(w.EbbFloodDaysDrawn.front().SlackTimes.empty());
    EXPECT_EQ(w.DayBoxesDrawn.picture.width() % kEbbFloodBox.width, kTableMargin);
    // Back to a tide station from the stream graph: the tide graph.
    w.rbGraph->click();
    ASSERT_TRUE(w.SelectStation("0"));
    EXPECT_EQ(w.CurrentPage(), TTotalTideWin::Page::GraphTide);
}

TEST_F(TTotalTideWinTest, FailuresKeepTheWindowWorking)
{
    TTotalTideWin& w = Window();
    // An unknown number fails when the station is selected, an empty one when its data is updated,
    // which is why the two messages start differently. For the longer messages rfind(text, 0) == 0
    // tests the beginning alone.
    EXPECT_FALSE(w.SelectStation("77"));
    EXPECT_EQ(w.LastError, "Could not select station, reason: TTManager::GetStation: No match found for station number '77'");
    EXPECT_FALSE(w.SelectStation(""));
    EXPECT_EQ(w.LastError.rfind("Could not update station data, reason: TTData::UpdateStationData", 0), 0u) << w.LastError;
    EXPECT_EQ(w.windowTitle().toStdString(), "TotalTide <No port> (UTC)");
    // A server failing between calls.
    ASSERT_TRUE(w.SelectStation("0"));
    // Returning nullopt passes an operation on to the fixture's own answer, so just the
    // predictions come back as text that cannot be parsed.
    journal_.answer = [](const std::string& operation) -> std::optional<std::string> {
        if (operation == "GetPredictions") return std::string("<broken");
        return std::nullopt;
    };
    EXPECT_FALSE(w.SelectStation("0"));
    EXPECT_EQ(w.LastError.rfind("Could not update station data, reason: ", 0), 0u) << w.LastError;
    // Has to cope with a window whose last selection failed.
    w.UpdateDisplay();
    journal_.answer = nullptr;
    EXPECT_TRUE(w.SelectStation("0"));
}

TEST_F(TTotalTideWinTest, TimeModesReselectTheStation)
{
    TTotalTideWin& w = Window();
    ASSERT_TRUE(w.SelectStation("3")) << w.LastError;
    // Delta Point's clock is five hours behind UTC, so 10:37 becomes 05:37. The instant stays the
    // same, as the return to UTC shows.
    w.rbTimeLocal->click();
    EXPECT_EQ(manager_->TimeMode(), 1);
    // The zone text is the tide manager's own for the station.
    EXPECT_EQ(w.windowTitle().toStdString(),
              "TotalTide tides at Delta Point (Time zone " + w.StationData.Station.GetOwnZoneText() + ")");
    EXPECT_EQ(w.PanelTideTime->text().toStdString(), "1.3 05:37");
    w.rbTimeECDIS->click();
    EXPECT_EQ(w.windowTitle().toStdString(), "TotalTide tides at Delta Point (Ship time)");
    w.rbTimeUTC->click();
    EXPECT_EQ(w.PanelTideTime->text().toStdString(), "1.3 10:37");
}

TEST_F(TTotalTideWinTest, MinimumSafeTideAndTheSafePage)
{
    TTotalTideWin& w = Window();
    ASSERT_TRUE(w.SelectStation("0"));
    w.rbSafe->click();
    EXPECT_EQ(w.PanelSafeTable->text(), "No minimum safe tide set");
    EXPECT_FALSE(Shown(w.PanelSafeRightBottom));
    struct Case {
        const char* typed;
        double metres;
        const char* message;  // "" when the grid is shown
    };
    // Alpha Harbour runs between 1 and 3 m.
    const Case cases[] = {
        {"0.5", 0.5, "Safe waters predicted for all days"},
        {"3,5", 3.5, "No safe water periods predicted"},
        {"2", 2.0, ""},
    };
    w.cbTideMinSafe2->click();
    EXPECT_TRUE(w.cbTideMinSafe->isChecked());
    for (const Case& c : cases) {
        w.EditTideMinSafe2->clear();
        // Keys arrive one at a time, so the edit passes through "3" and "3," on the way to "3,5".
        // The middle text is no number to ParseMinSafeTide, and neither is the cleared edit; the
        // value has to be right after the last key.
        QTest::keyClicks(w.EditTideMinSafe2, c.typed);
        EXPECT_DOUBLE_EQ(w.MinSafeTide, c.metres) << c.typed;
        EXPECT_EQ(w.PanelSafeTable->text().toStdString(), c.message) << c.typed;
        EXPECT_EQ(w.sgTideWins->rowCount() > 0 && Shown(w.sgTideWins), std::string(c.message).empty());
        EXPECT_EQ(Shown(w.PanelSafeRightBottom), std::string(c.message).empty()) << "no list, nothing to select";
        if (!Shown(w.sgTideWins)) continue;
        // An ASSERT, because the loop below reads the table and the intervals by the same index,
        // and item() gives null for a row that is not there.
        ASSERT_EQ(w.sgTideWins->rowCount(), w.StationData.GetSafeIntervalCount());
        for (int i = 0; i < w.sgTideWins->rowCount(); ++i) {
            std::string from, to, duration;
            ASSERT_TRUE(w.StationData.GetSafeIntervalTexts(unsigned(i), from, to, duration));
            EXPECT_EQ(w.sgTideWins->item(i, 0)->text().toStdString(), from);
            EXPECT_EQ(w.sgTideWins->item(i, 2)->text().toStdString(), duration);
        }
    }
    // Not numbers, or still being typed: nothing changes; the edit is rewritten a while later.
    for (const char* typed : {"abc", ",5"}) {
        w.EditTideMinSafe2->clear();
        QTest::keyClicks(w.EditTideMinSafe2, typed);
        // 2.0 is left over from the last case above, so the order of the cases matters here.
        EXPECT_DOUBLE_EQ(w.MinSafeTide, 2.0) << typed;
    }
    for (int i = 0; i < 3; ++i) w.Tick();
    EXPECT_EQ(w.EditTideMinSafe2->text(), " 2.0 m");

    // A period selected for the route's last waypoint, then cleared by the main window.
    main_.etaWaypoint = 4;
    w.SelectSafeWindow(1);
    EXPECT_TRUE(w.StationData.SelectedInterval.Selected);
    EXPECT_EQ(w.StationData.SelectedInterval.WaypointIndex, 4);
    EXPECT_EQ(w.ButtonSelectSafe->text(), "Deselect tide window");
    EXPECT_TRUE(Shown(w.PanelSelSafe));
    EXPECT_EQ(w.PanelSelTideWP->text(), "5");
    EXPECT_EQ(w.PanelSelTidePort->text(), "Alpha Harbour");
    EXPECT_EQ(w.PanelSelTideMinSafe->text(), "2.0 m");
    EXPECT_EQ(main_.tideWindowChanges, 1);
    // Another station shown: a double click on the selected window's port brings its station
    // back, into the chart view; on the port's own station it does nothing.
    ASSERT_TRUE(w.SelectStation("2"));
    // Counting from here ties the checks to the two double clicks, whatever earlier steps did to
    // the chart.
    const size_t shown = main_.shownOnChart.size();
    QTest::mouseDClick(w.PanelSelTidePort, Qt::LeftButton);
    EXPECT_EQ(w.StationData.SelectedStationNumber, "0");
    EXPECT_EQ(main_.shownOnChart.size(), shown + 1);
    QTest::mouseDClick(w.PanelSelTidePort, Qt::LeftButton);
    EXPECT_EQ(main_.shownOnChart.size(), shown + 1);
    w.ClearSelectedSafeWindow();
    EXPECT_FALSE(w.StationData.SelectedInterval.Selected);
    // Clearing tells the main window through the same call as selecting did, hence 2.
    EXPECT_EQ(main_.tideWindowChanges, 2);
    // A row past the last selects nothing.
    w.SelectSafeWindow(99);
    EXPECT_FALSE(w.StationData.SelectedInterval.Selected);

    // Unchecking on the graph page sets no minimum there and on the Safe page.
    w.rbGraph->click();
    w.cbTideMinSafe->click();
    // 0.0 stands for no minimum; it cannot be confused with a typed value, since those are raised
    // to at least 0.1 m.
    EXPECT_EQ(w.MinSafeTide, 0.0);
    EXPECT_FALSE(w.cbTideMinSafe2->isChecked());
}

// The up-downs beside the edits: tenths of a metre for the minimum safe tide, whole days for
// the graphs; both views of each stay in step, and typed days are clamped.
TEST_F(TTotalTideWinTest, TheUpDownsStepTheMinimumSafeTideAndTheDays)
{
    TTotalTideWin& w = Window();
    ASSERT_TRUE(w.SelectStation("0"));
    w.cbTideMinSafe->click();
    EXPECT_DOUBLE_EQ(w.MinSafeTide, 20.0) << "the up-down's value at the start";
    EXPECT_TRUE(w.cbTideMinSafe2->isChecked());
    // The position counts tenths: 99 is 9.9 m, and one step on, 100, is 10.0 m.
    ASSERT_TRUE(w.udTideMinSafe->SetPosition(99));
    EXPECT_DOUBLE_EQ(w.MinSafeTide, 9.9);
    EXPECT_EQ(w.EditTideMinSafe->text(), " 9.9 m");
    w.udTideMinSafe->Step(vcl::UpDownButton::Next);
    EXPECT_DOUBLE_EQ(w.MinSafeTide, 10.0);
    EXPECT_EQ(w.EditTideMinSafe->text(), "10.0 m") << "no leading blank from 10 m on";
    EXPECT_EQ(w.udTideMinSafe2->Position(), 100);
    // Typed: the value at once, the typed text left alone until the edits are written again.
    w.EditTideMinSafe->clear();
    QTest::keyClicks(w.EditTideMinSafe, "2,5");
    EXPECT_DOUBLE_EQ(w.MinSafeTide, 2.5);
    EXPECT_EQ(w.udTideMinSafe->Position(), 25);
    EXPECT_EQ(w.udTideMinSafe2->Position(), 25);
    EXPECT_EQ(w.EditTideMinSafe->text(), "2,5");
    for (int i = 0; i < 3; ++i) w.Tick();
    EXPECT_EQ(w.EditTideMinSafe->text(), " 2.5 m");

    struct Case {
        const char* typed;
        int days;
    };
    // A number outside 1 to 7 is clamped: 9 becomes 7 and 0 becomes 1. The order matters, as the
    // last case leaves one day, from which the step below reaches 2.
    for (const Case c : {Case{"3", 3}, Case{"9", 7}, Case{"0", 1}}) {
        w.EditTideDays->clear();
        QTest::keyClicks(w.EditTideDays, c.typed);
        EXPECT_EQ(w.GraphDays, c.days) << c.typed;
        EXPECT_EQ(w.udStreamDays->Position(), c.days) << "the stream graph's days follow";
    }
    w.udTideDays->Step(vcl::UpDownButton::Next);
    EXPECT_EQ(w.GraphDays, 2);
    EXPECT_EQ(w.ChartTide->Scene().days, 2.0);
}

TEST_F(TTotalTideWinTest, EtaAgainstTheSafePeriods)
{
    TTotalTideWin& w = Window();
    ASSERT_TRUE(w.SelectStation("0"));
    w.rbSafe->click();
    w.cbTideMinSafe2->click();
    w.EditTideMinSafe2->clear();
    QTest::keyClicks(w.EditTideMinSafe2, "2");
    // Three periods give the second one a neighbour on both sides, so a time just outside it is
    // tested in a gap and not at the end of the list.
    ASSERT_GE(w.StationData.GetSafeIntervalCount(), 3);
    // A copy keeps the bounds fixed while the page is worked out again for each case.
    const TTSafeInterval second = w.StationData.SafeIntervals[1];
    main_.etaWaypoint = 2;
    struct Case {
        double eta;
        int state;
    };
    const double mid = (second.Start + second.End) / 2;
    // 0.001 day is about 86 seconds, enough to land just inside or just outside a bound. The
    // midpoint is expected to count as near the end.
    const Case cases[] = {{second.Start + 0.001, kEtaInsideNearStart}, {mid, kEtaInsideNearEnd},
                          {second.End + 0.001, kEtaAfter}, {second.Start - 0.001, kEtaBefore}};
    for (const Case& c : cases) {
        // The ETA is handed over in ship time, and 144 units of the zone make a day, so one unit
        // is ten minutes: a zone of 6 would move the ETA by 6 / 144 day, one hour. Showing the
        // page afterwards is what works the relation out anew.
        main_.eta = c.eta - manager_->ShipTimeZone() / 144.0;  // ship time
        w.ShowPage(TTotalTideWin::Page::Safe);
        EXPECT_EQ(w.StationData.SafeIntervals[1].EtaRelation, c.state) << c.eta;
    }
}

TEST_F(TTotalTideWinTest, ClicksOnTheGraphMarkATime)
{
    TTotalTideWin& w = Window();
    ASSERT_TRUE(w.SelectStation("0"));
    w.resize(640, 324);
    w.ChartTide->resize(500, 250);
    // Read after the resize, because the point to click is taken from the plot's current place.
    const QRect plot = w.ChartTide->PlotRect();
    const QPoint at(plot.left() + plot.width() / 2, plot.center().y());
    QTest::mouseMove(w.ChartTide, at);
    QMouseEvent move(QEvent::MouseMove, at, w.ChartTide->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.ChartTide, &move);
    // 0.0 means no time under the mouse; without one, the click below would have nothing to mark.
    ASSERT_NE(w.CursorTime, 0.0);
    QTest::mouseClick(w.ChartTide, Qt::LeftButton, {}, at);
    EXPECT_DOUBLE_EQ(w.SelectedTime, w.CursorTime);
    EXPECT_TRUE(w.ChartTide->Scene().selected.has_value());
    // The route's tide window of this station keeps the marked time.
    main_.routeWindowStation = "0";
    // The same click comes twice: it is refused while the main window reports a route tide window
    // for this station, and clears the mark once it does not.
    QTest::mouseClick(w.ChartTide, Qt::RightButton, {}, at);
    EXPECT_NE(w.SelectedTime, 0.0);
    main_.routeWindowStation = "none";
    QTest::mouseClick(w.ChartTide, Qt::RightButton, {}, at);
    EXPECT_EQ(w.SelectedTime, 0.0);
    // The mouse over the page below the chart: no time under the mouse any more.
    QMouseEvent overPage(QEvent::MouseMove, QPointF(2, 2), w.TabSheetGraphTide->mapToGlobal(QPoint(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.TabSheetGraphTide, &overPage);
    EXPECT_EQ(w.CursorTime, 0.0);
}

TEST_F(TTotalTideWinTest, TheStationSearchBringsTheStationIntoTheChart)
{
    TTotalTideWin& w = Window();
    ASSERT_TRUE(w.SelectStation("0"));
    w.rbLevels->click();
    QTest::keyClicks(w.EditSearch, "Gamma");
    QTest::keyClick(w.EditSearch, Qt::Key_Return);
    EXPECT_EQ(w.StationData.Station.Name, "Gamma Narrows");
    // The page stays open across the change from a tide to a stream station, and its button is
    // renamed.
    EXPECT_EQ(w.CurrentPage(), TTotalTideWin::Page::Levels);
    EXPECT_EQ(w.rbLevels->text(), "Notes");
    EXPECT_EQ(w.EditSearch->text(), "") << "another station empties the search";
    ASSERT_EQ(main_.shownOnChart.size(), 1u);
    EXPECT_EQ(main_.shownOnChart[0], w.StationData.Station.Position);
    // Nothing found: the station stays.
    w.EditSearch->setText("Nowhere at all");
    QTest::keyClick(w.EditSearch, Qt::Key_Return);
    EXPECT_EQ(w.StationData.Station.Name, "Gamma Narrows");
}

TEST_F(TTotalTideWinTest, TheSearchNeedsThreeCharactersAndCentresAlsoTheStationShownAlready)
{
    TTotalTideWin& w = Window();
    ASSERT_TRUE(w.SelectStation("0"));
    w.rbLevels->click();
    // Compared with the count afterwards, so a search that was sent and then ignored would fail
    // the test too.
    const size_t searches = journal_.CallsOf("FindStations").size();
    for (const char* tooShort : {"G", "Ga", "  "}) {
        w.EditSearch->setText(tooShort);
        QTest::keyClick(w.EditSearch, Qt::Key_Return);
        EXPECT_EQ(w.StationData.Station.Name, "Alpha Harbour") << tooShort;
    }
    EXPECT_TRUE(main_.shownOnChart.empty());
    EXPECT_EQ(journal_.CallsOf("FindStations").size(), searches) << "no search asked of the server";

    // The station in the window found again: it is brought into the chart view all the same.
    w.EditSearch->setText("Alpha");
    QTest::keyClick(w.EditSearch, Qt::Key_Return);
    EXPECT_EQ(w.StationData.Station.Name, "Alpha Harbour");
    EXPECT_EQ(w.EditSearch->text(), "Alpha") << "the same station keeps the search";
    ASSERT_EQ(main_.shownOnChart.size(), 1u);
    EXPECT_EQ(main_.shownOnChart[0], w.StationData.Station.Position);

    // Found, but its selection fails: the chart still goes to the station the window keeps.
    journal_.answer = [](const std::string& operation) -> std::optional<std::string> {
        // The search itself still succeeds with "Gam", which has just the three characters needed;
        // the selection that follows fails at the predictions.
        if (operation == "GetPredictions") return std::string("<broken");
        return std::nullopt;
    };
    w.EditSearch->setText("Gam");
    QTest::keyClick(w.EditSearch, Qt::Key_Return);
    journal_.answer = nullptr;
    EXPECT_EQ(main_.shownOnChart.size(), 2u);
}

TEST_F(TTotalTideWinTest, TheLevelsPageHidesTheNotesAndTheLevelsAStationLacks)
{
    TTotalTideWin& w = Window();
    // Alpha Harbour as a server that knows no level of it and gives a note.
    journal_.answer = [](const std::string& operation) -> std::optional<std::string> {
        // Station details alone are replaced. The predictions still come from the fixture server,
        // and the selection needs them to succeed.
        if (operation != "GetStationDetails") return std::nullopt;
        return std::string("<Stations><Station><StationNumber>0</StationNumber><Name>Alpha Harbour</Name>"
                           "<Position>50.500000,-1.250000</Position><Type>Standard port</Type><Country>Fixture</Country>"
                           "<TimeZone>0</TimeZone><Note>Levels not surveyed.</Note><Port><HeightAvailable>true"
                           "</HeightAvailable></Port><MinimumDisplayScale>500000</MinimumDisplayScale>"
                           "</Station></Stations>");
    };
    ASSERT_TRUE(w.SelectStation("0")) << w.LastError;
    w.rbLevels->click();
    EXPECT_FALSE(Shown(w.PanelLevels)) << "no level known: no table, not even its header";
    EXPECT_TRUE(Shown(w.MemoNotes));
    EXPECT_EQ(w.MemoNotes->toPlainText(), "Levels not surveyed.");

    // The fixture server's own answer: levels, and no notes.
    journal_.answer = nullptr;
    // Destroys the first window, so w must not be used from here on. Without this line Window()
    // would build the second window while the first still exists, since the assignment comes after
    // the construction.
    window_.reset();
    TTotalTideWin& again = Window();
    ASSERT_TRUE(again.SelectStation("0")) << again.LastError;
    again.rbLevels->click();
    EXPECT_TRUE(Shown(again.PanelLevels));
    EXPECT_GT(again.PanelLevels->rowCount(), 0);
    EXPECT_FALSE(Shown(again.MemoNotes)) << "an empty notes box is not shown";
}

TEST_F(TTotalTideWinTest, NewColoursReachTheTablesAtOnce)
{
    TTotalTideWin& w = Window();
    ASSERT_TRUE(w.SelectStation("0"));
    w.rbValues->click();
    core::TTWinColors dark;
    // Equal red, green and blue make the expected pixel independent of the channel order.
    dark.TableColor = 0x202020;
    w.SetColors(dark);
    // The second day's block takes the table colour, drawn at once.
    const auto second = std::find_if(w.HoursDrawn.cells.begin() + 1, w.HoursDrawn.cells.end(),
                                     [](const HourCell& c) { return c.kind == HourCellKind::DayHeader; });
    ASSERT_NE(second, w.HoursDrawn.cells.end());
    EXPECT_TRUE(second->tableColour);
    const HourCell& row = *(second + 1);
    ASSERT_EQ(row.kind, HourCellKind::Row);
    // Between the time on its left and the height on its right.
    EXPECT_EQ(w.HWLWBitmap.toImage().pixelColor(row.at + QPoint(55, 10)), QColor(0x20, 0x20, 0x20));
    EXPECT_EQ(w.ChartTide->Scene().colours.TableColor, 0x202020u);
}

// In the first hour after midnight the graphs start on the day before: a station selected while
// the window is shown still holds the current time, and a picked day keeps that hour.
TEST_F(TTotalTideWinTest, ReselectingJustAfterMidnightKeepsTheCurrentTime)
{
    main_.now = At(2024, 3, 2, 0, 20);
    TTotalTideWin& w = Window();
    ASSERT_TRUE(w.SelectStation("0"));
    // 00:20 less an hour is 23:20 on the day before, rounded down to 23:00.
    EXPECT_NEAR(w.StartTime, At(2024, 3, 1, 23), 1e-9);
    w.show();
    ASSERT_TRUE(w.SelectStation("3"));
    EXPECT_NEAR(w.StartTime, At(2024, 3, 1, 23), 1e-9);
    EXPECT_TRUE(w.ChartTide->Scene().now.has_value());
    w.SetDate(At(2024, 3, 5));
    // The picked 5 March likewise starts at 23:00 on the 4th, and the hourly refresh must not pull
    // a picked day back to now.
    EXPECT_NEAR(w.StartTime, At(2024, 3, 4, 23), 1e-9);
    w.HourlyRefresh();
    EXPECT_NEAR(w.StartTime, At(2024, 3, 4, 23), 1e-9);
    w.hide();
}

TEST_F(TTotalTideWinTest, ShowingTurnsChartTideDataOnWhileShown)
{
    TTotalTideWin& w = Window();
    ASSERT_TRUE(w.SelectStation("0"));
    // Selecting a station is not enough: the tide data on the chart follows the window being
    // shown.
    EXPECT_FALSE(manager_->MapDataActive);
    w.show();
    EXPECT_TRUE(manager_->MapDataActive);
    EXPECT_TRUE(main_.buttonDown);
    w.hide();
    EXPECT_FALSE(manager_->MapDataActive);
    EXPECT_FALSE(main_.buttonDown);
}

// Made small, the window hides its controls and lays the shown page out in the room left; the
// HW / LW page widens a narrow window to four boxes' room.
TEST_F(TTotalTideWinTest, AWindowMadeSmallHidesItsControlsAndRelaysThePage)
{
    TTotalTideWin& w = Window();
    ASSERT_TRUE(w.SelectStation("0"));
    w.resize(600, 324);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.rbHWLW->click();
    // Resizing goes through the event loop, so QTRY_COMPARE keeps handling events until the value
    // arrives or its time runs out. A plain comparison could still see the old size.
    QTRY_COMPARE(w.frameGeometry().width(), 684);
    // A copy made before the window shrinks, because DayBoxesDrawn is overwritten; both later
    // column checks compare with it.
    const DayBoxLayout wide = w.DayBoxesDrawn;
    EXPECT_TRUE(w.PanelControls->isVisible());

    w.resize(400, 200);
    QTRY_COMPARE(w.size(), QSize(400, 200));
    EXPECT_FALSE(w.GroupBoxPages->isVisible());
    EXPECT_FALSE(w.GroupBoxTimeZone->isVisible());
    EXPECT_TRUE(w.PanelDate->isVisible());
    // The chart sits on a page that is not open, where isVisible would be false in either case.
    // Asking relative to the parent tells whether the control itself was hidden.
    EXPECT_TRUE(w.ChartTide->isVisibleTo(w.ChartTide->parentWidget()));
    EXPECT_FALSE(w.EditTideDays->isVisibleTo(w.EditTideDays->parentWidget()));
    EXPECT_FALSE(w.cbTideMinSafe->isVisibleTo(w.cbTideMinSafe->parentWidget()));
    EXPECT_FALSE(w.PanelSafeRight->isVisibleTo(w.PanelSafeRight->parentWidget()));
    EXPECT_LT(w.DayBoxesDrawn.columns, wide.columns) << "the boxes laid out again in the smaller room";

    w.resize(300, 80);
    QTRY_COMPARE(w.size(), QSize(300, 80));
    EXPECT_FALSE(w.PanelControls->isVisible());
    EXPECT_FALSE(w.ChartTide->isVisibleTo(w.ChartTide->parentWidget()));

    w.resize(684, 324);
    QTRY_COMPARE(w.size(), QSize(684, 324));
    // Growing back must undo the hiding, and the boxes must return to the column count they had
    // before.
    for (QWidget* c : std::initializer_list<QWidget*>{w.PanelControls, w.PanelDate, w.GroupBoxPages, w.GroupBoxTimeZone})
        EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(w.EditTideDays->isVisibleTo(w.EditTideDays->parentWidget()));
    EXPECT_EQ(w.DayBoxesDrawn.columns, wide.columns);
    w.hide();
}

}  // namespace
}  // namespace korvan::tides::windows
