// The weather window's graph page and alarm page over a loaded forecast, without the main
// window: the grid's rows and check marks, the curves switched in the graph, the read-outs under
// the graph's cursor and at a chart position, days, sources, the picture save; the alarm
// conditions added, edited, ticked, deleted and kept in Weather.ini.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/weathergraph/WeatherGraph.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/StringGrid.h"
#include "platform/vcl/UpDown.h"
#include "tests/TestSupport.h"
#include "weather/WeatherManager2.h"
#include "weather/WeatherVocabulary.h"
#include "weather/test/Forecasts.h"
#include "weather/test/RecordingView.h"
#include "weather/window/TWeatherDlg2.h"
#include "weather/window/alarms/AlarmValueRules.h"
#include "weather/window/graph/GridCheckBoxes.h"

namespace korvan::weather {
namespace {

using namespace ce::weather;
using korvan::test::TempProgramFolder;

// The window finds its manager through the global WeatherManagerInstance. The fixture keeps the
// old pointer and puts it back at the end, so that no later test meets a manager that is gone. The
// window is a member and is therefore built before SetUp sets the pointer.
class LoadedWeatherWindow : public ::testing::Test {
protected:
    LoadedWeatherWindow() : saved_(WeatherManagerInstance) {}
    // This body runs before the members are destroyed, so the window is taken down when the global
    // already holds the old pointer again.
    ~LoadedWeatherWindow() override { WeatherManagerInstance = saved_; }
    void SetUp() override
    {
        ASSERT_EQ(m.Init(&view), win::S_OK);
        WeatherManagerInstance = &m;
    }
    // Pressure, wind from 30 degrees at 10 m/s and total waves of 2 m from 40 degrees every 8 s.
    void Load()
    {
        // Wind from 30 degrees blows towards 210, hence both parts are negative: u = -5 and v =
        // -8.66.
        const double u = -10 * std::sin(30 * M_PI / 180), v = -10 * std::cos(30 * M_PI / 180);
        std::vector<test::Field> fields;
        // Three time steps with the same six fields, so the values are the same at every hour and
        // only the time itself can change.
        for (long h : {0L, 6L, 12L})
            for (const test::Field& f : {test::Field{"prmsl", 101325, h}, test::Field{"10u", u, h},
                                         test::Field{"10v", v, h}, test::Field{"swh", 2, h}, test::Field{"mwd", 40, h},
                                         test::Field{"mwp", 8, h}})
                fields.push_back(f);
        ASSERT_TRUE(test::writeForecast(home / "f.grb", fields));
        ASSERT_EQ(m.LoadWeatherFile((home / "f.grb").string()), win::S_OK);
        // The read-outs below expect knots: 10 m/s is shown as 19.4 kn.
        m.SetUnits(kWind, kUnitKnots);
        window.show();
        ASSERT_EQ(window.PageControlLeft->currentWidget(), window.TabSheetLeftMain);
    }
    QStringList Column(int col) const
    {
        QStringList out;
        for (int r = 0; r < window.sgParams->RowCount(); ++r) out << window.sgParams->Cells(col, r);
        return out;
    }
    // Reads the marks from column 0, the column ClickCheckBox presses in.
    std::vector<bool> Checks() const
    {
        std::vector<bool> out;
        for (int r = 0; r < window.sgParams->RowCount(); ++r) out.push_back(IsGridCellChecked(*window.sgParams, 0, r));
        return out;
    }
    // Calls the grid's mouse handler directly, with a point 6 pixels from the cell's left edge and
    // halfway down. The check box must lie under that point or the click does nothing to it.
    void ClickCheckBox(int row)
    {
        const QRect cell = window.sgParams->CellRect(0, row);
        window.sgParamsMouseDown(Qt::LeftButton, cell.left() + 6, cell.center().y());
    }
    TCMapWeatherGraph& Graph() { return *window.CMWGraph; }

    // Destroyed from the last to the first: the window before the manager, the manager before its
    // view, and the folder after them all.
    TempProgramFolder home;
    test::RecordingView view;
    WeatherManager2 m;
    TWeatherDlg2 window;

private:
    WeatherManager2* saved_;
};

// The button's page needs a forecast. Without one the window keeps its closed size, and
// GraphConfigured stays false, so the set-up is still to come at a later opening.
TEST_F(LoadedWeatherWindow, TimelineWithoutAForecastLeavesTheWindowAsItWas)
{
    window.show();
    window.ShowGraphPage();
    EXPECT_EQ(window.size(), QSize(481, 255));
    EXPECT_FALSE(window.GraphPageActive);
    EXPECT_FALSE(window.GraphConfigured);
}

TEST_F(LoadedWeatherWindow, TheGridsRowsSwitchTheCurvesAndKeepTheirMarks)
{
    Load();
    // Set before the page opens, since the opening chooses the position and a view that isn't
    // ready can't give its centre.
    view.ready = false;
    window.sbtTimeline->click();
    EXPECT_EQ(window.size(), QSize(1280, 308)) << "the screen's width without the main window";
    EXPECT_EQ(window.PageControlClient->currentWidget(), window.TabSheetGraph);
    ASSERT_TRUE(window.GraphPageActive && window.GraphConfigured);
    // Rows 3 and 4 are switches and not curves of their own. The clicks below refer to the rows by
    // these positions.
    EXPECT_EQ(Column(0), (QStringList{"Pressure", "Wind", "Total Waves", "(Rel.Dir)", "(Periods)"}));
    EXPECT_EQ(Checks(), (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(window.sgParams->Cells(1, 0), "") << "legend samples are drawn, not written";
    // Without a chart view the graph shows the default position.
    EXPECT_NEAR(window.FixedPointProvider->latitude(), 59.02663333, 1e-6);
    EXPECT_NEAR(window.FixedPointProvider->longitude(), 10.52441667, 1e-6);
    EXPECT_EQ(Graph().DataProvider(), window.FixedPointProvider.get());
    // The arguments are a class and an attribute. Wind and waves each have two curves here, and
    // one check mark has to switch both.
    EXPECT_TRUE(Graph().SeriesShown(4, 15) && Graph().SeriesShown(4, 14));
    EXPECT_TRUE(Graph().SeriesShown(10, 25) && Graph().SeriesShown(10, 24));
    EXPECT_FALSE(Graph().SeriesShown(10, 28)) << "periods only with (Periods)";
    EXPECT_FALSE(Graph().SeriesShown(1, 5));

    ClickCheckBox(0);
    EXPECT_TRUE(Graph().SeriesShown(1, 5));
    // Row 2, the waves, is still checked, so the switch has something to add the period curve to.
    ClickCheckBox(4);
    EXPECT_TRUE(Graph().SeriesShown(10, 28));
    ClickCheckBox(1);
    EXPECT_FALSE(Graph().SeriesShown(4, 15) || Graph().SeriesShown(4, 14));

    // A second opening rebuilds the rows: wind and waves checked again, pressure keeps its mark,
    // the switch rows start unchecked; the graph's set-up and providers stay.
    const auto* provider = window.FixedPointProvider.get();
    // The button works as a toggle: this click closes the page and the next one opens it again.
    window.sbtTimeline->click();
    EXPECT_EQ(window.size(), QSize(481, 255));
    EXPECT_FALSE(window.GraphPageActive);
    window.sbtTimeline->click();
    // Pressure was ticked above and stays so, whereas wind was unticked above and comes back
    // ticked.
    EXPECT_EQ(Checks(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(window.FixedPointProvider.get(), provider);
}

TEST_F(LoadedWeatherWindow, ReadOutsUnderTheGraphCursorAndAtTheChartCursor)
{
    Load();
    window.sbtTimeline->click();
    ASSERT_TRUE(window.GraphPageActive);
    Graph().MoveCursorTo(test::forecastBase() + 0.25);  // 6 hours in
    // The flag tells which cursor the read-outs belong to. Both cursors write to column 2 of the
    // same grid.
    EXPECT_FALSE(window.ChartCursorValues);
    EXPECT_EQ(window.sgParams->Cells(2, 0), "1013 hPa");
    EXPECT_EQ(window.sgParams->Cells(2, 1), "19.4 kn");
    EXPECT_EQ(window.sgParams->Cells(2, 2), "2.0 m");

    // The cursor is moved again after each switch so that the read-outs are written anew with the
    // new setting.
    ClickCheckBox(4);  // (Periods)
    Graph().MoveCursorTo(test::forecastBase() + 0.25);
    EXPECT_EQ(window.sgParams->Cells(2, 2), "2.0 m  8.0 s");
    ClickCheckBox(3);  // (Rel.Dir): the wind from 30 degrees is 150 degrees to port
    EXPECT_TRUE(window.RelativeDirections);
    Graph().MoveCursorTo(test::forecastBase() + 0.25);
    // Both figures equal the direction less 180, with a negative result shown as port: 30 - 180 =
    // -150 for the wind and 40 - 180 = -140 for the waves.
    EXPECT_EQ(window.sgParams->Cells(2, 1), QString::fromUtf8("19.4 kn  150° P"));
    EXPECT_EQ(window.sgParams->Cells(2, 2), QString::fromUtf8("2.0 m  8.0 s  140° P"));

    // This special time stands for a cursor that has left the graph, and it clears all rows, the
    // switch rows included.
    Graph().MoveCursorTo(kNoCursorTime);
    EXPECT_EQ(Column(2), (QStringList{"", "", "", "", ""})) << "off the graph";

    window.ShowChartCursorValues(ce::geo::toGeoPoint(5, 50));
    EXPECT_TRUE(window.ChartCursorValues);
    EXPECT_EQ(window.sgParams->Cells(2, 0), "1013 hPa") << "at the forecast's current time";
    // The switch for relative directions is still on and is passed over here, while the one for
    // periods still counts.
    EXPECT_EQ(window.sgParams->Cells(2, 1), "19.4 kn") << "no relative directions at the chart cursor";
    EXPECT_EQ(window.sgParams->Cells(2, 2), "2.0 m  8.0 s");
    // Old read-outs must not stay when the position has no values, or they would be taken for
    // those of the new position.
    window.ShowChartCursorValues(ce::geo::toGeoPoint(100, -40));
    EXPECT_EQ(window.sgParams->Cells(2, 0), "") << "off the forecast's grid";
}

// The forecast time moved by the time panel while the graph is open: its time line follows.
TEST_F(LoadedWeatherWindow, TheGraphsTimeLineFollowsTheForecastTime)
{
    Load();
    window.sbtTimeline->click();
    ASSERT_TRUE(window.GraphPageActive);
    EXPECT_EQ(Graph().CurrentTime(), m.GetRawCurrentTime());
    window.WbtnTimeStepNext->click();
    // Shows first that the time has really moved. Otherwise the comparison with the manager would
    // also hold if neither had changed.
    EXPECT_NE(Graph().CurrentTime(), test::forecastBase());
    EXPECT_EQ(Graph().CurrentTime(), m.GetRawCurrentTime()) << "three hours on";
    window.WtbTime->setValue(window.WtbTime->maximum());
    EXPECT_EQ(Graph().CurrentTime(), m.GetRawCurrentTime()) << "the period's end";
}

TEST_F(LoadedWeatherWindow, DaysSourcesAndThePictureOfTheGraph)
{
    Load();
    window.sbtTimeline->click();
    ASSERT_TRUE(window.GraphPageActive);
    // Each row gives the days asked for, whether the full graph is on, and then the days and the
    // step expected. The step depends on both: 7 days take 6 in the normal graph and 3 in the full
    // one.
    for (const auto& [days, full, shownDays, step] : {std::tuple{7, false, 7, 6}, std::tuple{7, true, 7, 3},
                                                      std::tuple{1, false, 1, 1}, std::tuple{10, true, 10, 4}}) {
        // The button toggles, so it is clicked only when its state differs from the one wanted.
        if (window.sbtFullGraph->isChecked() != full) window.sbtFullGraph->click();
        window.WGudDays->SetPosition(days);
        EXPECT_EQ(Graph().GraphProperty(0), shownDays);
        EXPECT_EQ(Graph().GraphProperty(10), step) << days << " days, full " << full;
        EXPECT_EQ(window.PageControlLeft->isVisibleTo(&window), !full);
    }
    // Called directly, past the up-down control, to show that the number of days is held between 1
    // and 10: 0 becomes 1 and 12 becomes 10.
    window.SetGraphDays(0);
    EXPECT_EQ(Graph().GraphProperty(0), 1);
    window.SetGraphDays(12);
    EXPECT_EQ(Graph().GraphProperty(0), 10);

    // A route without weather points falls back to the point source chosen before.
    window.cmbGraphType->setCurrentIndex(1);
    window.cmbGraphTypeChange(window.cmbGraphType);
    window.cmbGraphType->setCurrentIndex(4);
    window.cmbGraphTypeChange(window.cmbGraphType);
    EXPECT_EQ(window.cmbGraphType->currentIndex(), 1);
    EXPECT_EQ(window.GraphSource, 1);

    // With weather points on route 1 the page opens on its graph, from the array provider.
    core::TWRoutePoint p;
    p.Position.lon = ce::geo::deg2nrm(5);
    p.Position.lat = ce::geo::deg2nrm(50);
    // Points at 0, 3, 6 and 9 hours, as 0.125 of a day is 3 hours. The cursor is later put at
    // 0.25, which is the third point.
    for (int i = 0; i < 4; ++i) {
        p.Time = test::forecastBase() + i * 0.125;
        window.Route1WeatherPoints.push_back(p);
    }
    // The page is open at this point, so the first click closes it and the second opens it. The
    // route's points are taken into account on opening.
    window.sbtTimeline->click();
    window.sbtTimeline->click();
    EXPECT_EQ(window.cmbGraphType->currentIndex(), 3);
    EXPECT_EQ(Graph().DataProvider(), window.ArrayProvider.get());
    Graph().MoveCursorTo(test::forecastBase() + 0.25);
    EXPECT_EQ(window.sgParams->Cells(2, 1), "19.4 kn");

    // Ctrl+S saves the graph's picture where the operator says, proposed in the Screens folder.
    vcl::RecordingFileDialogs dialogs;
    vcl::ScopedService<vcl::FileDialogs> useDialogs(dialogs);
    const std::filesystem::path file = home / "graph.jpg";
    dialogs.Answer(file.string());
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    const vcl::FileDialogRequest& request = dialogs.Calls()[0].request;
    EXPECT_EQ(request.title, "Save Weather Graph Image");
    EXPECT_EQ(request.filter, "JPEG Image|*.jpg");
    EXPECT_EQ(std::filesystem::path(request.initialDir), home / "Screens");
    // Finding the text at position 0 means that the name starts with it. The rest is a time that
    // changes from run to run, so only its length is compared with a sample name.
    EXPECT_EQ(request.fileName.rfind("Weather Graph ", 0), 0u);
    EXPECT_EQ(request.fileName.size(), std::string("Weather Graph 250303-1405.jpg").size());
    QImageReader picture(QString::fromStdString(file.string()));
    EXPECT_EQ(picture.format(), "jpeg");
    // The picture has the size of the graph as it is on the screen at that moment.
    EXPECT_EQ(picture.size(), Graph().size());
    // A Screens that cannot be written: the officer is told, and no part of a file is left.
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes(boxes);
    // A plain file takes the folder's name, so nothing can be written below it. This works because
    // the first save was answered with a path outside Screens and no such folder was made.
    home.write("Screens", "a file where the folder should be");
    const std::filesystem::path unwritable = home / "Screens" / "graph.jpg";
    dialogs.Answer(unwritable.string());
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Save Weather Graph Image");
    EXPECT_EQ(boxes.Calls()[0].text.rfind("The weather graph picture could not be saved to '" + unwritable.string() + "':", 0), 0u)
        << boxes.Calls()[0].text;
    // The failed save must also leave the file that stood in its way as it was.
    EXPECT_EQ(korvan::test::readFile(home / "Screens"), "a file where the folder should be");
    EXPECT_EQ(dialogs.Calls().size(), 2u);
    window.sbtTimeline->click();
    // The count of dialogs stays at 2: with the page closed the key doesn't even ask for a name.
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.Calls().size(), 2u) << "nothing with the page closed";
}

TEST(AlarmThresholds, TypedTextsAndTheRangesOfTheirQuantities)
{
    // Both a point and a comma are taken as the decimal sign. Texts that hold no number give no
    // value rather than 0, which would be a valid threshold.
    EXPECT_EQ(ReadThreshold("12.5"), 12.5);
    EXPECT_EQ(ReadThreshold("12,5"), 12.5);
    EXPECT_FALSE(ReadThreshold(""));
    EXPECT_FALSE(ReadThreshold("abc"));
    EXPECT_EQ(ThresholdText(12.5), "12.5");
    // At most three decimals are written, and none where they aren't needed.
    EXPECT_EQ(ThresholdText(0.12345), "0.123");
    EXPECT_EQ(ThresholdText(-20), "-20");
    // Directions are first moved by a single turn and then held between 0 and 359.9: 370 becomes
    // 10 and -30 becomes 330, but 5000 - 360 is still too large and ends at 359.9, and -4000 + 360
    // ends at 0. Attribute 32 is held between 0 and 100, 28 and 15 only from below, and 11 may be
    // negative.
    const struct {
        int32_t attribute;
        double typed, stored;
    } cases[] = {{14, 370, 10}, {14, -30, 330}, {24, 5000, 359.9}, {14, -4000, 0}, {32, 120, 100},
                 {32, -5, 0},   {28, -2, 0},    {11, -20, -20},    {15, -1, 0},    {21, 50, 50}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(LimitThreshold(c.attribute, c.typed), c.stored) << c.attribute << " " << c.typed;
}

// Works the alarm page through its controls. The helpers set a control and then call the window's
// handler themselves, in the order in which an operator's action would arrive.
class AlarmPageTest : public LoadedWeatherWindow {
protected:
    // The manager's own conditions, not a copy: what a test changes here is what the page shows
    // and edits.
    TWAlarmCondition& Conditions() { return m.GetAlarmCondition(); }
    void ChooseQuantity(const char* name)
    {
        const int i = window.WAcmbCondParam->findText(name);
        // A failed search would give -1, which would clear the box. The ASSERT leaves only this
        // helper, so the test goes on after reporting it.
        ASSERT_GE(i, 0) << name;
        window.WAcmbCondParam->setCurrentIndex(i);
        window.WAcmbCondParamChange();
    }
    void ChooseUnit(const char* name)
    {
        const int i = window.WAcmbCondUnit->findText(name);
        ASSERT_GE(i, 0) << name;
        window.WAcmbCondUnit->setCurrentIndex(i);
        window.CheckTermEditor();
    }
    void Type(const char* value)
    {
        window.WAedtCondValue->setText(value);
        window.CheckTermEditor();
    }
    QStringList Items(QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // Changes only the list's item. The page must take the set's new state from that change by
    // itself.
    void Tick(int set, bool on) { window.WAclbSets->item(set)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }
    // Replaces all sets by ones with a single term each: wind speed above 10, 11, 12 knots and so
    // on, so that their texts differ. Owner and the term's first field must point to the manager's
    // conditions, not to the local set, which is copied into the list. CheckSets is run once the
    // list is complete. The tests call this before they open the page.
    void Sets(int count)
    {
        TWAlarmCondition& c = Conditions();
        c.Sets.clear();
        for (int i = 0; i < count; ++i) {
            TWAlarmSet s;
            s.Owner = &c;
            s.Terms.push_back(TWAlarmTerm{&c, kWind, kAttrSpeed, "Wind Speed", kOpAbove, 10.0 + i, kUnitKnots, false});
            c.Sets.push_back(s);
        }
        c.CheckSets();
    }
};

TEST_F(AlarmPageTest, WithoutAForecastEveryQuantityIsOfferedAndEveryTermMissing)
{
    window.show();
    Sets(1);
    // Set in the data and not by a tick, because the item is disabled on the page when its
    // quantities aren't in a forecast.
    Conditions().Sets[0].Active = true;
    window.sbtAlarms->click();
    EXPECT_EQ(window.size(), QSize(1127, 255));
    ASSERT_EQ(window.WAclbSets->count(), 1);
    EXPECT_TRUE(window.WAclbSets->item(0)->text().contains("(MISSING)"));
    EXPECT_FALSE(window.WAclbSets->item(0)->flags() & Qt::ItemIsEnabled) << "shown disabled";
    EXPECT_EQ(window.WAclbSets->item(0)->checkState(), Qt::Checked) << "it keeps its check mark";
    window.WAsbtAddSet->click();
    EXPECT_TRUE(window.WApnlRight->isVisibleTo(&window) && window.WApnlBottom->isVisibleTo(&window));
    EXPECT_TRUE(window.WAchbCondAllParams->isChecked());
    // With no loaded quantities there is no shorter list to go back to, so the box is ticked and
    // can't be changed.
    EXPECT_FALSE(window.WAchbCondAllParams->isEnabled());
    EXPECT_EQ(window.WAcmbCondParam->count(), 18);
    EXPECT_EQ(window.WAbtnCondOk->text(), "Add");
    EXPECT_FALSE(window.WAbtnCondOk->isEnabled());
}

TEST_F(AlarmPageTest, ASetAddedTickedAndSavedTakesEffectAndReadsBack)
{
    Load();
    window.sbtAlarms->click();
    ASSERT_EQ(window.PageControlClient->currentWidget(), window.TabSheetAlarms);
    window.WAsbtAddSet->click();
    EXPECT_FALSE(window.WAchbCondAllParams->isChecked()) << "the loaded quantities first";
    // The list is exactly as long as the manager's list of loaded attributes, where the page
    // without a forecast offers 18.
    EXPECT_EQ(window.WAcmbCondParam->count(), int(Conditions().LoadedAttributes.size()));

    // Wind speed 6.7 Beaufort: stored as 6; "12,5" and "abc" as typed values.
    ChooseQuantity("Wind Speed");
    EXPECT_TRUE(window.WAcmbCondUnit->isVisibleTo(&window));
    EXPECT_EQ(window.WAcmbCondUnit->currentText(), "Knots") << "the unit the chart shows wind in";
    // Quantity, unit and operator are all chosen by the next line, so the text that is no number
    // is the only thing left that can keep the button disabled.
    Type("abc");
    window.WArbtCondAbove->click();
    EXPECT_FALSE(window.WAbtnCondOk->isEnabled());
    // A force is stored as a whole number and cut, not rounded: 6.7 becomes 6, where rounding
    // would give 7.
    Type("6,7");
    ChooseUnit("Beaufort");
    ASSERT_TRUE(window.WAbtnCondOk->isEnabled());
    window.WAbtnCondOk->click();
    ASSERT_EQ(Conditions().Sets.size(), 1u);
    // A reference into the set's terms. It must not be used once the second term is added, because
    // the vector may then move its elements.
    const TWAlarmTerm& wind = Conditions().Sets[0].Terms.at(0);
    EXPECT_EQ(wind.Value, 6);
    EXPECT_EQ(wind.Units, int32_t(kUnitBeaufort));
    EXPECT_EQ(wind.Operator, int32_t(kOpAbove));
    EXPECT_EQ(window.WAclbSets->item(0)->checkState(), Qt::Unchecked) << "a new set starts unticked";
    // The set exists but isn't ticked, and only ticked sets go into the expression.
    EXPECT_TRUE(m.GetAlarmExpression().empty()) << "nothing on the chart yet";
    // Still in Add mode: the editor empty for the next term of the same set.
    EXPECT_TRUE(window.WAsbtAddTerm->isChecked());
    // No quantity is chosen, so the next term can't be added by mistake with the old one's
    // settings.
    EXPECT_EQ(window.WAcmbCondParam->currentIndex(), -1);
    ChooseQuantity("Total Waves Height");
    window.WArbtCondBelow->click();
    Type("3");
    window.WAbtnCondOk->click();
    ASSERT_EQ(Conditions().Sets[0].Terms.size(), 2u);
    EXPECT_EQ(Items(window.WAlstTerms).size(), 2);
    // Every term but the last ends with AND, since the terms of one set must all hold together.
    EXPECT_TRUE(Items(window.WAlstTerms)[0].endsWith(" AND"));
    EXPECT_FALSE(Items(window.WAlstTerms)[1].endsWith(" AND"));
    EXPECT_TRUE(window.WAclbSets->item(0)->text().contains("  AND  "));

    window.WAsbtAddSet->click();  // back to browsing
    EXPECT_FALSE(window.WApnlRight->isVisibleTo(&window));
    Tick(0, true);
    EXPECT_TRUE(Conditions().Sets[0].Active);
    EXPECT_FALSE(m.GetAlarmExpression().empty()) << "ticking applies the set";
    // The alarm at a position follows: 19.4 kn is Beaufort 5, not above 6.
    std::vector<TWGraphParam> zone{
        {.Class1 = kWind, .Attribute1 = kAttrSpeed, .Name = "Wind", .CurveCount = 1},
        {.Class1 = kTotalWaves, .Attribute1 = kAttrWaveHeight, .Name = "Total Waves", .CurveCount = 1},
        {.Class1 = kAlarmZone, .Attribute1 = 38, .Name = "Alarm Zone", .CurveCount = 1}};
    const ce::GeoPoint at = ce::geo::toGeoPoint(5, 50);
    // The waves' term holds, as 2 m is below 3. The wind's does not: 10 m/s lies between 7.95 and
    // 10.75 and is force 5. One failing term is enough to leave the set without an alarm.
    ASSERT_EQ(m.GetGraphValues(&at, &zone), win::S_OK);
    EXPECT_EQ(zone[2].Value1, kAlarmNone);

    window.sbtAlarms->click();  // closing the page writes Weather.ini
    EXPECT_EQ(window.size(), QSize(481, 255));
    // A separate object that starts empty, so what it holds after Load can have come only from the
    // file.
    TWAlarmCondition read;
    ASSERT_EQ(read.Load(), win::S_OK);
    ASSERT_EQ(read.Sets.size(), 1u);
    ASSERT_EQ(read.Sets[0].Terms.size(), 2u);
    EXPECT_TRUE(read.Sets[0].Active);
    EXPECT_EQ(read.Sets[0].Terms[0].Value, 6);
    EXPECT_EQ(read.Sets[0].Terms[1].Attribute, int32_t(kAttrWaveHeight));
    EXPECT_EQ(read.Sets[0].Terms[1].Operator, int32_t(kOpBelow));
}

TEST_F(AlarmPageTest, OrPrefixesEditingAndDeleting)
{
    Load();
    Sets(3);
    window.sbtAlarms->click();
    // The first set stays unticked on purpose. It gets the prefix although it stands before the
    // first ticked one, which alone goes without. As soon as no set is ticked, the prefixes are
    // gone from all of them.
    Tick(1, true);
    Tick(2, true);
    QStringList items = Items(window.WAclbSets);
    EXPECT_TRUE(items[0].startsWith("OR: "));
    EXPECT_FALSE(items[1].startsWith("OR: ")) << "the first ticked set";
    EXPECT_TRUE(items[2].startsWith("OR: "));
    Tick(1, false);
    Tick(2, false);
    for (const QString& item : Items(window.WAclbSets)) EXPECT_FALSE(item.startsWith("OR: "));

    // A term stored as "above or equal" opens as "Below" and is stored as below.
    Conditions().Sets[0].Terms[0].Operator = kOpAboveOrEqual;
    // Row, click and double click follow each other as they would from the mouse. The double click
    // opens the set that was chosen before it.
    window.WAclbSets->setCurrentRow(0);
    window.WAclbSetsClick();
    window.WAclbSetsDblClick();
    EXPECT_TRUE(window.WAsbtEditSet->isChecked());
    ASSERT_EQ(window.WAlstTerms->count(), 1);
    window.WAlstTerms->setCurrentRow(0);
    window.WAlstTermsClick();
    window.WAlstTermsDblClick();
    EXPECT_TRUE(window.WArbtCondBelow->isChecked());
    EXPECT_EQ(window.WAbtnCondOk->text(), "Set");
    EXPECT_EQ(window.WAedtCondValue->text(), "10");
    // Pressed without any change, so the operator is stored as the editor shows it and the stored
    // term changes from above or equal to below.
    window.WAbtnCondOk->click();
    EXPECT_EQ(Conditions().Sets[0].Terms[0].Operator, int32_t(kOpBelow));
    EXPECT_FALSE(window.WApnlBottom->isVisibleTo(&window)) << "Set leaves term editing";

    // Deleting the set's last term removes the set and ends its Edit mode.
    window.WAlstTerms->setCurrentRow(0);
    // The set holds just this one term. An empty set is not kept, so the data and the list on the
    // page must both go from three to two.
    window.WAbtnDeleteTerm->click();
    EXPECT_EQ(Conditions().Sets.size(), 2u);
    EXPECT_FALSE(window.WAsbtEditSet->isChecked());
    EXPECT_EQ(window.WAclbSets->count(), 2);
    window.WAclbSets->setCurrentRow(1);
    // Enabled by hand, because the row was chosen without calling the list's click handler.
    window.WAbtnDeleteSet->setEnabled(true);
    window.WAbtnDeleteSet->click();
    EXPECT_EQ(Conditions().Sets.size(), 1u);
    // Both ticks were taken back earlier in the test, so the expression must still be empty after
    // the edit and the two deletions.
    EXPECT_TRUE(m.GetAlarmExpression().empty()) << "no ticked set was touched";
}

}  // namespace
}  // namespace korvan::weather
