#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/helpers/ShipTime.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "overlay/chartlayer/ChartLayerPainter.h"
#include "overlay/test/OverlayTestWindow.h"

using namespace korvan;
using namespace korvan::overlay;
using korvan::overlay::test::TestWindow;

namespace {

const ce::GeoPoint kStart = ce::geo::toGeoPoint(-70.0, 41.0);
constexpr int32_t kNow = 1'700'000'000;

struct Program : ProgramForChartLayer {
    OverlayFrame frame;
    ChartLayerChoices choices;
    const OverlayFrame& Frame() const override { return frame; }
    ChartLayerChoices LayerChoices() const override { return choices; }
    int32_t Now() const override { return kNow; }
    bool LocalHourMinute(int32_t time, int& hour, int& minute) const override
    {
        hour = int(time / 3600 % 24);
        minute = int(time / 60 % 60);
        return true;
    }
    void PaintIndications(QPainter&, bool shown) override
    {
        indications.push_back(shown);
        order.push_back("indications");
    }
    void DrawLatLonGrid(QPainter&) override
    {
        ++grids;
        order.push_back("grid");
    }
    void ShowReplayChartStatus() override { ++replayStatus; }
    int replayStatus = 0;  // calls of ShowReplayChartStatus
    std::vector<std::string> order;  // the steps of the pass that report here, in turn
    int grids = 0;  // grid passes
    std::vector<bool> indications;  // the `shown` of each call
};

int CountColour(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

}  // namespace

TEST(ChartLayer, TrackLimitsOfThePeriodsAndLabelIntervals)
{
    double today = 45000.75;  // a day number at 18:00
    double copy = today;
    const int32_t midnight = int32_t(core::DateToTimeT(copy));
    EXPECT_EQ(TrackTimeLimits(1000, kNow, today), (std::array<int32_t, 4>{kNoTimeLimit, kNoTimeLimit, kNoTimeLimit, kNoTimeLimit}));
    const auto halfDay = TrackTimeLimits(0.5, kNow, today);
    EXPECT_EQ(halfDay[2], midnight);
    EXPECT_EQ(halfDay[3], kNow - 43200);
    double weekAgo = today - 7;
    EXPECT_EQ(TrackTimeLimits(7, kNow, today)[3], int32_t(core::DateToTimeT(weekAgo)));

    struct Case {
        int type, interval, hour, minute;
        bool due;
    } cases[] = {{1, 0, 5, 12, true},  {1, 0, 5, 13, false}, {1, 3, 5, 30, true},  {1, 4, 5, 0, true},
                 {1, 5, 3, 0, false},  {2, 5, 2, 0, true},   {2, 6, 8, 0, true},   {2, 6, 6, 0, false},
                 {1, 9, 0, 0, false},  {3, 9, 7, 13, true},  {4, -1, 7, 13, true}};
    for (const Case& c : cases) EXPECT_EQ(TrackLabelDue(c.type, c.interval, c.hour, c.minute), c.due) << c.type << "/" << c.interval;

    // The north arrow points up on a north-up chart, and turns with the chart; 0.5 is added
    // before truncation toward zero, so -42 becomes -41.
    EXPECT_EQ(NorthArrowPoints(0)[5], QPoint(50, 9));
    EXPECT_EQ(NorthArrowPoints(90)[5], QPoint(9, 50));
}

class ChartLayerPass : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::SettingsBlock = {};
        core::IniGlobals = {};
        harness.start(nullptr, kStart, 30000);
        window.track.trackButtonDown = true;
        program.frame.palette = PaletteOfScheme(0);
        program.frame.palette.PSTRK = 0x0000FF00;  // green
        program.frame.palette.SYTRK = 0x00FF0000;  // blue
        program.choices.chartArea = QRect(0, 0, 800, 600);
        program.choices.trackPeriodDays = 1000;
    }
    // A ring point every minute, `stepNm` apart eastward from the start, the newest
    // `ageMinutes` ago.
    void FillRing(int points, int ageMinutes, double stepNm = 0.05)
    {
        ce::GeoPoint p = kStart;
        for (int i = 0; i < points; ++i) {
            core::SettingsBlock.OwnTrackRing[i] = {p.lon, p.lat, 900, 100, kNow - (ageMinutes + points - 1 - i) * 60};
            ce::geo::DirPosComputation(p, p, M_PI / 2, stepNm);
        }
        core::SettingsBlock.track_ring_index = points;
    }
    QImage Paint(bool screenFixed)
    {
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        layer.PaintChartLayer(canvas, /*panning=*/!screenFixed);
        return image;
    }

    chartview::test::ViewHarness harness{QSize(800, 600)};
    TestWindow window{&harness.view};
    Program program;
    // The routes have their own tests.
    struct NoRoutes final : RoutesForChartLayer {
        explicit NoRoutes(std::vector<std::string>& order) : order(order) {}
        void PaintRoutes(QPainter&) override { order.push_back("routes"); }
        std::vector<std::string>& order;
    } routes{program.order};
    struct Marks final : ChartMarksStep {
        explicit Marks(std::vector<std::string>& order) : order(order) {}
        void PaintChartMarks(QPainter&) override { order.push_back("marks"); }
        std::vector<std::string>& order;
    } marks{program.order};
    ChartLayerPainter layer{window, program, routes};
};

// The marks (search grids, anchor guard, lines of position, NAVTEX markers) lie over the routes
// and under the grid and the on-screen indications.
TEST_F(ChartLayerPass, TheMarksAreDrawnAfterTheRoutesAndBeforeTheScreenFixedDecorations)
{
    layer.SetMarksStep(marks);
    Paint(true);
    EXPECT_EQ(program.order, (std::vector<std::string>{"routes", "marks", "grid", "indications"}));
}

// The own past track lies over the stored objects and routes.
TEST_F(ChartLayerPass, TheOwnTrackLiesOverTheStoredObjectsAndRoutes)
{
    struct Covering final : RoutesForChartLayer {
        void PaintRoutes(QPainter& canvas) override { canvas.fillRect(QRect(0, 0, 800, 600), QColor(Qt::red)); }
    } covering;
    ChartLayerPainter over{window, program, covering};
    FillRing(20, 0);
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    over.PaintChartLayer(canvas, false);
    canvas.end();
    EXPECT_GT(CountColour(image, 0x00FF00), 40);
}

// The "Past Tracks" window set to a date span limits the own track by the span's "after" date,
// whatever the period list says.
TEST_F(ChartLayerPass, ADateSpanLimitsTheOwnTrackByItsAfterDate)
{
    FillRing(20, 0);
    ASSERT_GT(CountColour(Paint(true), 0x00FF00), 40);  // the period: all tracks
    const double today = 25569.0 + kNow / 86400.0;    // day number of now
    program.choices.trackSpanFixed = true;
    program.choices.trackSpanFrom = program.choices.trackSpanTo = today - 30;
    program.choices.trackSpanAfter = today + 1;  // after tomorrow: no point of the ring
    EXPECT_EQ(CountColour(Paint(true), 0x00FF00), 0);
    program.choices.trackSpanAfter = today - 1;  // after yesterday: the whole ring
    EXPECT_GT(CountColour(Paint(true), 0x00FF00), 40);
}

// While a recorded voyage is replayed every chart-image pass gives the chart status the replay's
// code; otherwise the status is left to the chart indications.
TEST_F(ChartLayerPass, InAReplayThePassSetsTheReplaysChartStatus)
{
    Paint(true);
    EXPECT_EQ(program.replayStatus, 0);
    window.replay = true;
    Paint(false);
    EXPECT_EQ(program.replayStatus, 1);
}

// The selected object lies over the own past track.
TEST_F(ChartLayerPass, TheSelectedObjectLiesOverTheOwnTrack)
{
    struct Covering final : SelectedObjectForChartLayer {
        void PaintSelectedObject(QPainter& canvas) override { canvas.fillRect(QRect(0, 0, 800, 600), QColor(Qt::blue)); }
    } covering;
    FillRing(20, 0);
    ASSERT_GT(CountColour(Paint(false), 0x00FF00), 40);
    layer.SetSelectedObjectStep(covering);
    EXPECT_EQ(CountColour(Paint(false), 0x00FF00), 0);
}

TEST_F(ChartLayerPass, OwnTrackFromTheRingWithinItsTimeLimit)
{
    FillRing(20, 0);
    const QImage drawn = Paint(false);
    EXPECT_GT(CountColour(drawn, 0x00FF00), 40);
    EXPECT_EQ(layer.OldestShownTrackTime(), uint32_t(kNow - 19 * 60));
    // Every point older than the week: nothing, even with the ring full.
    FillRing(720, 8 * 24 * 60);
    EXPECT_EQ(CountColour(Paint(false), 0x00FF00), 0);
    // The track button up: nothing either.
    FillRing(20, 0);
    window.track.trackButtonDown = false;
    EXPECT_EQ(CountColour(Paint(false), 0x00FF00), 0);
}

TEST_F(ChartLayerPass, WithTheQueryToolEveryTrackPointGetsASquareInTheTracksPen)
{
    FillRing(10, 0, 0.2);
    const int line = CountColour(Paint(false), 0x00FF00);
    program.choices.queryButtonDown = true;
    const int squares = CountColour(Paint(false), 0x00FF00) - line;
    // Ten 4 x 4 squares of the 2-pixel track pen: about 20 pixels beside the line each, where a
    // 1-pixel outline adds about 11.
    EXPECT_GT(squares, 10 * 16);
}

TEST_F(ChartLayerPass, SecondPositionTrackShowsTheLastHourJoinedToTheSecondPosition)
{
    FillRing(120, 0, 0.01);  // two hours of points, all on the chart
    core::SettingsBlock.ship_pos2_show = 1;
    window.track.secondTrack = true;
    // The second position 50 pixels north of the newest point.
    const core::TrackPoint& newest = core::SettingsBlock.OwnTrackRing[119];
    ASSERT_TRUE(harness.view.GeoToScreen({newest.lon, newest.lat}, program.frame.secondPosition));
    program.frame.secondPosition -= QPoint(0, 50);
    Paint(false);
    // The hour's points only, the oldest shown time not used.
    EXPECT_EQ(layer.OldestShownTrackTime(), 0u);
    const QImage oneHour = Paint(false);
    program.choices.secondTrackTwelveHours = true;
    const QImage twelveHours = Paint(false);
    EXPECT_GT(CountColour(twelveHours, 0x0000FF), CountColour(oneHour, 0x0000FF));
    EXPECT_EQ(CountColour(oneHour, 0x00FF00), 0);
}

TEST_F(ChartLayerPass, TimeLabelsOncePerMinuteUntilTheChartIsRedrawn)
{
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    program.choices.trackInterval1 = 4;  // on the hour
    const QPoint at(100, 100);
    const int32_t onTheHour = 10 * 3600;
    layer.DrawTrackTimeLabel(canvas, at, 900, onTheHour, 1);  // course 090.0: text below the point
    const int below = CountColour(image, 0x00FF00);
    EXPECT_GT(below, 0);
    EXPECT_GT(CountColour(image.copy(at.x() + 4, at.y() + 2, 40, 20), 0x00FF00), 0);
    // Same hour and minute again: nothing, whatever the track.
    layer.DrawTrackTimeLabel(canvas, {300, 300}, 900, onTheHour + 30, 2);
    EXPECT_EQ(CountColour(image, 0x00FF00), below);
    EXPECT_EQ(CountColour(image, 0x0000FF), 0);
    // A new chart image clears the memory; course 090.1 puts the text above.
    canvas.end();
    image.fill(Qt::white);
    Paint(true);
    canvas.begin(&image);
    layer.DrawTrackTimeLabel(canvas, {300, 300}, 901, onTheHour, 1);
    canvas.end();
    EXPECT_GT(CountColour(image.copy(304, 278, 40, 20), 0x00FF00), 0);
    EXPECT_EQ(CountColour(image.copy(304, 302, 40, 20), 0x00FF00), 0);
    // Zoomed out to step 17 or outside the chart area: no label.
    image.fill(Qt::white);
    canvas.begin(&image);
    program.frame.zoomStep = 17;
    layer.DrawTrackTimeLabel(canvas, {300, 300}, 900, onTheHour + 3600, 1);
    program.frame.zoomStep = 5;
    layer.DrawTrackTimeLabel(canvas, {900, 300}, 900, onTheHour + 3600, 1);
    canvas.end();
    EXPECT_EQ(CountColour(image, 0x00FF00), 0);
}

// The rebuilt chart image labels its track from a clean memory, and the label drawn next (the
// live track's at own ship) is drawn even in the minute of the image's last one.
TEST_F(ChartLayerPass, AfterTheChartLayerTheNextTimeLabelIsDrawnAgain)
{
    FillRing(5, 0);
    for (int i = 0; i < 5; ++i) core::SettingsBlock.track_point_flags[i] = 1;  // every point labelled
    window.track.showMark = true;
    Paint(false);
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    // The minute of the newest point the pass labelled.
    layer.DrawTrackTimeLabel(canvas, {300, 300}, 900, kNow - 60, 3);
    canvas.end();
    EXPECT_GT(CountColour(image, 0x00FF00), 0);
}

TEST_F(ChartLayerPass, ScreenFixedDecorationsAreLeftOutWhileTheChartIsDragged)
{
    core::SettingsBlock.pres_mode = 1;  // INT 1: the north arrow
    program.choices.mainPanelLeft = 800;
    program.choices.chartPanelHeight = 600;
    const QRgb red = ToQColor(program.frame.palette.DNGHL).rgb();
    program.choices.paperChartPresentation = true;
    const QImage fixed = Paint(true);
    EXPECT_GT(CountColour(fixed.copy(30, 0, 40, 50), red), 10);  // the arrow's north half
    EXPECT_LT(CountColour(fixed.copy(700, 560, 100, 40), qRgb(255, 255, 255)), 4000);  // the depth unit label
    const QImage dragged = Paint(false);
    EXPECT_EQ(CountColour(dragged.copy(30, 0, 40, 50), red), 0);
    EXPECT_EQ(CountColour(dragged.copy(700, 560, 100, 40), qRgb(255, 255, 255)), 4000);
    // The indications are cleared on every pass and shown only without the drag.
    EXPECT_EQ(program.indications, (std::vector<bool>{true, false}));
    EXPECT_EQ(program.grids, 1);  // the grid likewise
}

// The layer keeps the depth unit label's measure: as the display size changes it draws what a
// new layer draws.
TEST_F(ChartLayerPass, TheKeptDepthUnitMeasureFollowsTheDisplaySize)
{
    program.choices.paperChartPresentation = true;
    program.choices.mainPanelLeft = 800;
    program.choices.chartPanelHeight = 600;
    layer.SetMarksStep(marks);
    const QImage before = Paint(true);
    for (const float factor : {1.5f, 1.0f}) {
        program.frame.displaySizeFactor = factor;
        ChartLayerPainter fresh{window, program, routes};
        fresh.SetMarksStep(marks);
        QImage expected(800, 600, QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter canvas(&expected);
            fresh.PaintChartLayer(canvas, false);
        }
        const QImage drawn = Paint(true);
        EXPECT_EQ(drawn, expected) << factor;
        EXPECT_EQ(drawn == before, factor == 1.0f) << factor;
    }
}

TEST_F(ChartLayerPass, TrackAndNorthArrowTakeTheColoursOfTheDayAndNightSchemes)
{
    FillRing(20, 0);
    program.choices.paperChartPresentation = true;
    program.choices.mainPanelLeft = 800;
    program.choices.chartPanelHeight = 600;
    program.choices.trackInterval1 = 0;
    window.track.showMark = true;
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const std::filesystem::path review = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(review);
    QRgb north[2]{};
    for (int scheme : {0, 1}) {
        program.frame.palette = PaletteOfScheme(scheme == 0 ? ce::kDayBright : ce::kNight);
        const QImage image = Paint(true);
        north[scheme] = ToQColor(program.frame.palette.DNGHL).rgb();
        EXPECT_GT(CountColour(image, ToQColor(program.frame.palette.PSTRK).rgb()), 40) << scheme;
        EXPECT_GT(CountColour(image.copy(30, 0, 40, 50), north[scheme]), 10) << scheme;
        EXPECT_TRUE(image.save(QString::fromStdString((review / (scheme ? "chart-layer-night.png" : "chart-layer-day.png")).string())));
    }
    EXPECT_NE(north[0], north[1]);
}

// The weather model's coverage: everything outside it hatched black, its edges drawn; the
// chosen download area hatched red inside. Only at 1:500 000 and smaller scales.
TEST_F(ChartLayerPass, WeatherCoverageIsHatchedOutsideAndTheDownloadAreaInside)
{
    chartview::test::ViewHarness small{QSize(800, 600)};
    small.start(nullptr, kStart, 1'000'000);
    TestWindow smallWindow{&small.view};
    ChartLayerPainter painter{smallWindow, program, routes};
    const auto rect = [](double west, double south, double east, double north) {
        return ce::GeoRect{ce::geo::deg2nrm(west), ce::geo::deg2nrm(south), ce::geo::deg2nrm(east), ce::geo::deg2nrm(north)};
    };
    const auto paint = [&](ChartLayerPainter& with) {
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        with.PaintChartLayer(canvas, false);
        return image;
    };
    const auto count = [](const QImage& image, QRect in, QRgb colour) { return CountColour(image.copy(in), colour); };
    const QRgb black = ToQColor(program.frame.palette.SNDG2).rgb(), red = ToQColor(program.frame.palette.DNGHL).rgb();

    QPoint ne, sw;
    const ce::GeoRect model = rect(-70.5, 40.7, -69.5, 41.3);
    ASSERT_TRUE(small.view.GeoToScreen(ce::GeoPoint{model.east, model.north}, ne));
    ASSERT_TRUE(small.view.GeoToScreen(ce::GeoPoint{model.west, model.south}, sw));
    const QRect inside = QRect(QPoint(sw.x(), ne.y()), QPoint(ne.x(), sw.y())).adjusted(4, 4, -4, -4);
    ASSERT_GT(inside.width(), 40);
    const QRect above(0, 0, 800, ne.y() - 4), leftOf(0, ne.y() + 4, sw.x() - 4, sw.y() - ne.y() - 8);

    program.choices.weatherAreas.modelCoverage = model;
    QImage drawn = paint(painter);
    EXPECT_EQ(count(drawn, inside, black), 0) << "the covered area stays clear";
    EXPECT_GT(count(drawn, above, black), above.width() * above.height() / 20) << "north of it hatched";
    EXPECT_GT(count(drawn, leftOf, black), leftOf.width() * leftOf.height() / 20) << "west of it hatched";
    EXPECT_GT(count(drawn, QRect(inside.left(), ne.y() - 1, inside.width(), 3), black), inside.width()) << "its edge";

    // An area that wraps round the earth (west of its east edge on the screen): only the strip
    // between its corners lies outside.
    program.choices.weatherAreas.modelCoverage = rect(-69.5, 40.7, -70.5, 41.3);
    drawn = paint(painter);
    EXPECT_GT(count(drawn, inside, black), inside.width() * inside.height() / 20) << "the strip between is hatched";
    EXPECT_EQ(count(drawn, leftOf.adjusted(4, 0, 0, 0), black), 0) << "west of the strip is covered";

    // The download area: hatched red inside, nothing outside.
    program.choices.weatherAreas = {.downloadArea = model};
    drawn = paint(painter);
    EXPECT_GT(count(drawn, inside, red), inside.width() * inside.height() / 20);
    EXPECT_EQ(count(drawn, above, red), 0);

    // At larger scales than 1:500 000 neither is drawn.
    program.choices.weatherAreas = {.modelCoverage = model, .downloadArea = model};
    ChartLayerPainter large{window, program, routes};
    drawn = paint(large);
    EXPECT_EQ(CountColour(drawn, black) + CountColour(drawn, red), 0);
}
