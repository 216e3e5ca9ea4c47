#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QThread>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "chartview/CXChartCatalogue.h"
#include "chartview/Legend.h"
#include "chartview/Lights.h"
#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/Symbolisation.h"
#include "outside/chartengine/draw/pictures/KeptDataSetPictures.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "outside/chartengine/geo/Units.h"
#include "tests/TestSupport.h"

namespace korvan::chartview::test {
namespace {

// Pixels of the image (or of a rectangle of it) that have the token's colour in the scheme.
int countColour(const QImage& image, int32_t token, int32_t scheme, QRect area = QRect())
{
    if (area.isNull()) area = image.rect();
    area &= image.rect();
    const QRgb want = ce::tokenColour(token, scheme).rgb();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF)) ++n;
    return n;
}

int differingPixels(const QImage& a, const QImage& b, QRect area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

// Pixels of the two images whose colours differ by more than `tolerance` in a channel.
int differingBeyond(const QImage& a, const QImage& b, int tolerance)
{
    int n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++n;
        }
    return n;
}

// Pixels of `a` whose colour differs by more than `tolerance` from every pixel of `b` at most one
// pixel away (what lies more than a pixel from its place).
int displacedBeyondOnePixel(const QImage& a, const QImage& b, int tolerance)
{
    auto close = [&](QRgb p, QRgb q) {
        return std::abs(qRed(p) - qRed(q)) <= tolerance && std::abs(qGreen(p) - qGreen(q)) <= tolerance &&
               std::abs(qBlue(p) - qBlue(q)) <= tolerance;
    };
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = b.valid(x + dx, y + dy) && close(p, b.pixel(x + dx, y + dy));
            if (!found) ++n;
        }
    return n;
}

// Serves the window's events until the condition holds; false after the timeout.
template <class Condition>
bool serveUntil(Condition condition, int timeoutMs = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

void showTexts(MapView& view, bool on)
{
    for (int32_t group : {1100, 1211, 1212, 1220}) view.SetGroupVisible(group, on);
}

std::filesystem::path reviewFolder()
{
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    return std::filesystem::path(dir ? dir : ".") / "review";
}

TEST(MapViewLifecycle, InitTwiceAndUnInitOfAFreshView)
{
    ViewHarness h;
    MapView fresh;
    fresh.UnInit();  // never initialised: completes
    EXPECT_FALSE(fresh.initialized());
    ASSERT_TRUE(h.view.Init(&h.window, kOverviewView, nullptr));
    ASSERT_TRUE(h.view.Init(&h.window, kOverviewView, nullptr));
    const auto traces = h.tracesSoFar();
    EXPECT_NE(std::find(traces.begin(), traces.end(), "<MapView::Init> Already Initialized, completed"), traces.end());
    EXPECT_EQ(h.view.viewKind(), kOverviewView);
    // The overview shows own ship's dangers through the engine, never route findings.
    EXPECT_TRUE(h.view.dangerEngineHighlight());
    EXPECT_FALSE(h.view.routeEngineHighlight());
    h.view.UnInit();
    EXPECT_FALSE(h.view.initialized());
    EXPECT_EQ(h.tracesSoFar().back(), "<MapView::UnInit> Completed");
}

// The draw thread tells its owner when it starts, enters and leaves its loop and ends, each
// trace with the value the owner's callback takes for it.
TEST(MapViewLifecycle, TheDrawThreadTracesItsLifeWithTheirValues)
{
    ViewHarness h;
    h.start(nullptr, ce::geo::toGeoPoint(10, 59), 35000);
    ASSERT_TRUE(h.waitForScene());
    ASSERT_EQ(h.view.SetOption(kOptionBackgroundDrawing, 0), korvan::win::S_OK);
    std::vector<std::pair<int32_t, std::string>> thread;
    for (const auto& [value, text] : h.tracesWithValues())
        if (text.rfind("<MapView::BK_Execute>", 0) == 0) thread.emplace_back(value, text);
    const std::vector<std::pair<int32_t, std::string>> expected{
        {0, "<MapView::BK_Execute> BK_Execute started"},
        {1, "<MapView::BK_Execute> Entering main loop"},
        {1, "<MapView::BK_Execute> Exited main loop"},
        {0, "<MapView::BK_Execute> Terminated"},
    };
    EXPECT_EQ(thread, expected);
}

TEST(MapViewLifecycle, UpdateLockCountsAndOnlyTheOutermostUnlockDraws)
{
    ViewHarness h;
    h.start(nullptr, ce::geo::toGeoPoint(10, 59), 35000);
    ASSERT_TRUE(h.waitForScene());
    MapView& v = h.view;
    EXPECT_EQ(v.EndUpdate(), korvan::win::S_FALSE);  // count 0: nothing changes
    const uint64_t before = v.committedScenes();
    v.BeginUpdate();
    v.BeginUpdate();
    v.SetCenter(ce::geo::toGeoPoint(10.01, 59));
    EXPECT_EQ(v.EndUpdate(), 0);
    EXPECT_FALSE(v.IsSceneCurrent(1));  // marked stale at every unlock
    QThread::msleep(150);
    QCoreApplication::processEvents();
    EXPECT_EQ(v.committedScenes(), before);  // but not drawn while still locked
    EXPECT_EQ(v.EndUpdate(), 0);
    ASSERT_TRUE(h.waitForScene());
    EXPECT_GT(v.committedScenes(), before);
    // Without charts the scene is the no-data fill with the north arrow.
    const QImage img = h.shown();
    EXPECT_GT(countColour(img, ce::NODTA, ce::kDayBright, QRect(800, 700, 400, 300)), 400 * 300 / 2);
    EXPECT_GT(countColour(img, ce::CHWHT + 2, ce::kDayBright, QRect(30, 10, 40, 80)), 20);
}

// Without charts the no-data pattern switch decides as it does over a chart: switched on, the
// whole screen is the presentation's no-data fill.
TEST(MapViewLifecycle, WithoutChartsTheNoDataPatternStillFollowsItsSwitch)
{
    ViewHarness h;
    h.start(nullptr, ce::geo::toGeoPoint(10, 59), 35000);
    ASSERT_TRUE(h.waitForScene());
    const uint8_t options[9] = {0, 1, 1, 1, 1, 0, 0, 0, 0};  // byte 2 set: the pattern
    h.view.SetDrawOptions(options);
    ASSERT_TRUE(h.waitForScene());
    const QRect area(200, 200, 600, 600);
    for (int32_t scheme : {ce::kDayBright, ce::kNight}) {
        h.view.SetPalette(scheme);
        ASSERT_TRUE(h.waitForScene());
        const QImage img = h.shown();
        EXPECT_GT(countColour(img, ce::NODTA, scheme, area), area.width() * area.height() / 2) << scheme;
        std::filesystem::create_directories(reviewFolder());
        img.save(QString::fromStdString((reviewFolder() / (scheme == ce::kNight ? "no-charts-night.png" : "no-charts-day.png")).string()));
    }
    // A presentation other than S-52 has no no-data fill of its own: the plain background.
    h.view.SetPalette(ce::kDayBright);
    h.view.PutPresentationLibrary(std::make_shared<ce::PresentationLibrary>("C-Map"));
    ASSERT_TRUE(h.waitForScene());
    const QImage plain = h.shown();
    EXPECT_EQ(countColour(plain, ce::NODTA, ce::kDayBright, area), 0);
    EXPECT_EQ(plain.pixel(500, 500), QColor(171, 192, 177).rgb());
}

// A content update (own ship, highlights) waits for its drawing but leaves the shown scene one of
// the view's geometry; a move does not.
TEST(MapViewLifecycle, AContentUpdateKeepsTheShownGeometryAMoveDoesNot)
{
    ViewHarness h;
    h.start(nullptr, ce::geo::toGeoPoint(10, 59), 35000);
    ASSERT_TRUE(h.waitForScene());
    MapView& v = h.view;
    ASSERT_TRUE(v.ShowsGeometry(1));
    // The draw thread may finish the update before the next line: the shown scene is one of the
    // view's geometry whether or not the update is drawn yet, and current once it is.
    v.Refresh();
    EXPECT_TRUE(v.ShowsGeometry(1));
    ASSERT_TRUE(h.waitForScene());
    EXPECT_TRUE(v.IsSceneCurrent(1));
    // Asked inside the bracket: once it closes, the draw thread may show the moved scene at once.
    v.BeginUpdate();
    v.SetCenter(ce::geo::toGeoPoint(10.01, 59));
    EXPECT_FALSE(v.ShowsGeometry(1));
    v.EndUpdate();
    ASSERT_TRUE(h.waitForScene());
    EXPECT_TRUE(v.ShowsGeometry(1));
}

// The NOAA cell at three scales, day and night: depth shading, the safety contour, the lights
// and their descriptions, drawn off screen and painted into the window.
class NoaaScenes : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = noaaDatabase();
        if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
        centre = firstCellCentre(*db);
    }
    std::shared_ptr<ce::Database> db;
    GeoPoint centre{};
};

TEST_F(NoaaScenes, DepthShadingSafetyContourLightsAndTextsDayAndNight)
{
    std::filesystem::create_directories(reviewFolder());
    ViewHarness h;
    h.start(db, centre, 40000);
    h.view.SetDisplayCategory(kCategoryAll);  // with soundings and contours
    ASSERT_TRUE(h.waitForScene());
    std::map<int32_t, int> magenta;  // pixels of the scheme's CHMGD
    for (int32_t scale : {60000, 30000, 12000}) {
        for (int32_t mode : {0, 2}) {
            const int32_t scheme = mode == 0 ? ce::kDayBright : ce::kNight;
            h.view.BeginUpdate();
            h.view.SetPalette(scheme);
            h.view.SetScale(scale, 0);
            h.view.EndUpdate();
            ASSERT_TRUE(h.waitForScene()) << scale;
            const QImage shown = h.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(shown.size(), QSize(1280, 1024));
            const std::string name = "noaa-" + std::to_string(scale) + (mode == 0 ? "-day" : "-night") + ".png";
            shown.save(QString::fromStdString((reviewFolder() / name).string()));

            const int shaded = countColour(shown, ce::DEPVS, scheme) + countColour(shown, ce::DEPMS, scheme) +
                               countColour(shown, ce::DEPMD, scheme) + countColour(shown, ce::DEPDW, scheme);
            EXPECT_GT(shaded, 1280 * 1024 / 4) << name;
            EXPECT_GT(countColour(shown, ce::LANDA, scheme), 1000) << name;
            // The magenta symbols take the scheme's colour: none keeps the bright day magenta.
            magenta[scheme] += countColour(shown, ce::CHMGD, scheme);
            if (scheme == ce::kNight) {
                EXPECT_EQ(countColour(shown, ce::CHMGD, ce::kDayBright), 0) << name;
            }
        }
    }
    EXPECT_GT(magenta[ce::kNight], 100);
    EXPECT_GT(magenta[ce::kDayBright], 100);
    // The safety contour: at 5 m the bay has one, at 50 m none.
    for (int32_t scheme : {ce::kDayBright, ce::kNight}) {
        std::map<int, int> contour;
        for (float depth : {5.0f, 50.0f}) {
            TMapDisplayParameters p = defaultInitialValues().displayParameters;
            p.setReal4(1, depth);
            p.setReal4(3, depth);
            h.view.BeginUpdate();
            h.view.SetPalette(scheme);
            h.view.SetScale(30000, 0);
            h.view.SetDisplayParameters(p);
            h.view.EndUpdate();
            ASSERT_TRUE(h.waitForScene());
            contour[int(depth)] = countColour(h.shown(), ce::DEPSC, scheme);
        }
        EXPECT_GT(contour[5] - contour[50], 300) << "scheme " << scheme;
    }
}

// A change of colours redraws the view from its draw object's kept scene, with the pictures a
// drawing from the chart gives; a pan reads the chart again.
TEST_F(NoaaScenes, AColourChangeRedrawsTheKeptScene)
{
    ViewHarness h;
    h.start(db, centre, 30000);
    ASSERT_TRUE(h.waitForScene());
    const QImage day = h.shown();
    for (int32_t scheme : {ce::kNight, ce::kDayBright}) {
        h.view.SetPalette(scheme);
        ASSERT_TRUE(h.waitForScene());
        EXPECT_TRUE(h.draw->lastPlayReusedScene()) << scheme;
    }
    EXPECT_EQ(h.shown(), day);
    h.view.BeginUpdate();
    h.view.SetCenter(GeoPoint{centre.lon + 20000, centre.lat});
    h.view.EndUpdate();
    ASSERT_TRUE(h.waitForScene());
    EXPECT_FALSE(h.draw->lastPlayReusedScene());
}

// The radar echo image lies under the chart's symbols and lines: drawn after the area fills,
// before everything else.
TEST_F(NoaaScenes, TheRadarEchoImageIsDrawnUnderTheSymbols)
{
    struct Echoes : RadarOverlayForView {
        void DrawToView(QPainter& dc) override
        {
            ++drawn;
            dc.fillRect(QRect(0, 0, dc.device()->width(), dc.device()->height()), QColor(255, 0, 255));
        }
        void SceneCommitted(const QImage& scene) override
        {
            ++committed;
            lastSize = scene.size();
        }
        void ChartChanging() override { ++changing; }
        bool OverlayActive() const override { return active; }
        std::mutex& DrawingLock() override { return lock; }
        void UpdateColours() override {}
        std::atomic<int> drawn{0}, committed{0}, changing{0};
        QSize lastSize;
        std::atomic<bool> active{false};
        std::mutex lock;
    } radar;
    ViewHarness h;
    h.start(db, centre, 30000);
    ASSERT_TRUE(h.waitForScene());
    auto echoPixels = [&] {
        const QImage img = h.shown().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2)
                if ((img.pixel(x, y) & 0xFFFFFF) == 0xFF00FF) ++n;
        return n;
    };
    EXPECT_EQ(echoPixels(), 0);
    h.view.SetRadarOverlay(&radar, true);
    EXPECT_TRUE(h.view.radarOverlayOn());
    ASSERT_TRUE(h.waitForScene());
    EXPECT_GE(radar.drawn.load(), 1);
    EXPECT_GE(radar.committed.load(), 1);  // each new scene goes to the overlay
    EXPECT_EQ(radar.lastSize, QSize(1280, 1024));
    const int shown = echoPixels(), all = 640 * 512;
    EXPECT_GT(shown, all / 2);  // the echoes cover the area fills ...
    EXPECT_LT(shown, all);      // ... but not the symbols, lines and texts drawn after them
    // While the overlay is active it shows the pictures: the owner hears of no new scene.
    std::atomic<int> newScenes{0};
    h.view.SetLogCallback([&](int32_t code, int32_t, MapView*, int32_t, const std::string&) {
        if (code == kLogNewScene) ++newScenes;
    });
    radar.active = true;
    const int changingBefore = radar.changing;
    h.view.SetScale(25000, 0);
    EXPECT_EQ(radar.changing, changingBefore + 1);  // one redraw: a render in progress gives way once
    ASSERT_TRUE(h.waitForScene());
    EXPECT_EQ(newScenes.load(), 0);
    radar.active = false;
    h.view.SetScale(30000, 0);
    ASSERT_TRUE(h.waitForScene());
    EXPECT_GE(newScenes.load(), 1);
    // Over radar echoes the engine does not highlight dangers.
    h.view.SetDangerHighlightOptions(true, true);
    EXPECT_FALSE(h.view.routeEngineHighlight());
    EXPECT_FALSE(h.view.dangerEngineHighlight());
    h.view.SetRadarOverlay(&radar, false);
    EXPECT_FALSE(h.view.radarOverlayOn());
    ASSERT_TRUE(h.waitForScene());
    EXPECT_EQ(echoPixels(), 0);
    h.view.SetDangerHighlightOptions(true, true);
    EXPECT_TRUE(h.view.routeEngineHighlight());
    EXPECT_TRUE(h.view.dangerEngineHighlight());
    h.view.SetRadarOverlay(nullptr, true);  // no overlay to show
    EXPECT_FALSE(h.view.radarOverlayOn());
    EXPECT_FALSE(h.view.routeEngineHighlight()) << "a switch of the overlay clears the danger highlight options";
    EXPECT_FALSE(h.view.dangerEngineHighlight());
}

TEST_F(NoaaScenes, ALightWithItsDescriptionAndTheTextSwitch)
{
    ViewHarness h;
    h.start(db, centre, 20000);
    ASSERT_TRUE(h.waitForScene());
    std::vector<TMapLightRecord> lights;
    std::vector<std::string> names;
    std::vector<GeoPoint> namePositions;
    ASSERT_TRUE(h.view.GetLights(lights, names, namePositions, 1.0));
    ASSERT_FALSE(lights.empty());
    // A light well inside the window.
    const auto light = std::find_if(lights.begin(), lights.end(), [](const TMapLightRecord& l) {
        return l.screenX > 100 && l.screenX < 1000 && l.screenY > 100 && l.screenY < 900 && l.description[0];
    });
    ASSERT_NE(light, lights.end());
    const QPoint at(light->screenX, light->screenY);
    const QImage withText = h.shown();
    const QRect flare(at - QPoint(20, 20), at + QPoint(20, 20));
    EXPECT_GT(countColour(withText, ce::LITRD, 0, flare) + countColour(withText, ce::LITGN, 0, flare) +
                  countColour(withText, ce::LITYW, 0, flare),
              5);
    const QRect textBox(at + QPoint(8, -10), at + QPoint(150, 10));
    EXPECT_GT(countColour(withText, ce::CHBLK, 0, textBox), 10);

    h.view.SetGroupVisible(1220, false);  // light descriptions off
    ASSERT_TRUE(h.waitForScene());
    EXPECT_GT(differingPixels(withText, h.shown(), textBox), 20);
}

TEST_F(NoaaScenes, LightNamesAndTheirPositionsStayParallelWhenTheSearchReachesBeyondTheView)
{
    ViewHarness h;
    h.start(db, centre, 20000);
    ASSERT_TRUE(h.waitForScene());
    std::vector<TMapLightRecord> lights;
    std::vector<std::string> names;
    std::vector<GeoPoint> namePositions;
    ASSERT_TRUE(h.view.GetLights(lights, names, namePositions, 3.0));
    ASSERT_FALSE(names.empty());
    ASSERT_EQ(names.size(), namePositions.size());
    GeoRect visible{};
    ASSERT_TRUE(h.view.GetViewRect(visible));
    for (const GeoPoint& p : namePositions)
        EXPECT_TRUE(p.lat >= visible.south && p.lat <= visible.north && p.lon >= visible.west && p.lon <= visible.east)
            << "a listed name's position lies in the view";
}

TEST_F(NoaaScenes, PanningNeverStallsTheWindowThread)
{
    ViewHarness h;
    h.start(db, centre, 40000);
    ASSERT_TRUE(h.waitForScene());
    // What a window thread that waited for the drawing would lose at every pan: the time of one
    // pan's drawing, measured on this machine under its present load (a fixed bound would
    // measure the machine, not the view).
    QElapsedTimer drawing;
    drawing.start();
    h.view.SetCenterAtScreenPoint(QPoint(640 + 100, 512));
    ASSERT_TRUE(h.waitForScene());
    const qint64 stallMs = std::max<qint64>(drawing.elapsed(), 100);
    const uint64_t before = h.view.committedScenes();
    QElapsedTimer total, step;
    total.start();
    qint64 longest = 0;
    int pans = 0;
    while (total.elapsed() < 2000) {
        step.start();
        h.view.SetCenterAtScreenPoint(QPoint(640 + (pans / 20 % 2 ? -100 : 100), 512));
        h.window.repaint();
        QCoreApplication::processEvents();
        longest = std::max(longest, step.elapsed());
        ++pans;
        QThread::msleep(5);
    }
    EXPECT_LT(longest, stallMs) << pans << " pans; a pan's drawing took " << stallMs << " ms";
    // Each pan supersedes the drawing in flight; once the panning stops the scene of the last
    // position comes at once.
    ASSERT_TRUE(h.waitForScene(10000));
    EXPECT_GT(h.view.committedScenes(), before);
}

// A pan is drawn as the last scene shifted, with only the strips the pan uncovered drawn: the
// picture is the one a whole drawing of the new view gives. The chart texts are placed strip by
// strip there; once the view rests the scene is drawn whole again, texts and all.
TEST_F(NoaaScenes, APanShiftsTheLastSceneAndDrawsOnlyTheUncoveredStrips)
{
    for (bool texts : {false, true}) {
        // Two views alike (the same anchor of the no-data pattern): one panned, one that draws
        // each new view whole (a change of colours before each move).
        ViewHarness h, whole;
        for (ViewHarness* v : {&h, &whole}) {
            v->start(db, centre, 30000);
            showTexts(v->view, texts);
            ASSERT_TRUE(v->waitForScene());
        }
        for (const QPoint pan : {QPoint(100, 0), QPoint(0, -100), QPoint(-37, 53)}) {
            SCOPED_TRACE(testing::Message() << "texts " << texts << ", pan " << pan.x() << "," << pan.y());
            const uint64_t shifted = h.view.shiftedScenes();
            h.view.SetCenterAtScreenPoint(QPoint(640, 512) + pan);
            ASSERT_TRUE(serveUntil([&] { return h.view.shiftedScenes() > shifted && h.view.CanvasShowsCurrentScene(); }));
            const QImage panned = h.shown();

            whole.view.SetPalette(ce::kDusk);
            ASSERT_TRUE(whole.waitForScene());
            whole.view.BeginUpdate();
            whole.view.SetPalette(ce::kDayBright);
            whole.view.SetCenter(h.view.center());
            whole.view.EndUpdate();
            ASSERT_TRUE(whole.waitForScene());
            EXPECT_EQ(whole.view.shiftedScenes(), 0u);
            const QImage drawn = whole.shown();
            ASSERT_EQ(panned.size(), drawn.size());
            if (!texts) {
                // The kept part lies within a small fraction of a pixel of its place (a pan along
                // the meridian changes the scale at the centre by a hundredth of a per cent): a
                // few edge pixels of lines fall on their neighbours, and dashes start elsewhere.
                const int pixels = 1280 * 1024;
                EXPECT_LT(differingBeyond(panned, drawn, 2), pan.y() == 0 ? pixels / 2000 : pixels / 200);
                EXPECT_LT(displacedBeyondOnePixel(panned, drawn, 2), pixels / 5000);
            }
            // At rest, drawn whole again: the same picture.
            EXPECT_TRUE(serveUntil([&] { return differingBeyond(h.shown(), drawn, 0) == 0; }, 10000))
                << differingBeyond(h.shown(), drawn, 0);
        }
    }
}

// The view at 1:60 000 on the middle of the first cell's west edge, its scene shown: the
// no-data background west of the edge, the chart east of it.
bool showCellsWestEdge(ViewHarness& h, const std::shared_ptr<ce::Database>& db)
{
    const std::vector<ce::DataSetRecord> cells = db->loadDataSets();
    if (cells.empty()) return false;
    const GeoRect b = cells.front().info.bounds;
    h.start(db, GeoPoint{b.west, int32_t((int64_t(b.south) + b.north) / 2)}, 60000);
    return h.waitForScene();
}

// The chart-data boundary: the view on the west edge of the cell shows the no-data background
// west of it, the chart east of it, and the edge between them as a line of the boundary colour
// over a black casing, day and night.
TEST_F(NoaaScenes, TheChartDataBoundaryLiesWhereTheCellsDataEnds)
{
    ViewHarness h;
    ASSERT_TRUE(showCellsWestEdge(h, db));
    for (int32_t scheme : {ce::kDayBright, ce::kNight}) {
        h.view.SetPalette(scheme);
        ASSERT_TRUE(h.waitForScene());
        const QImage img = h.shown();
        auto depths = [&](QRect area) {
            int n = 0;
            for (int32_t token : {ce::DEPIT, ce::DEPVS, ce::DEPMS, ce::DEPMD, ce::DEPDW}) n += countColour(img, token, scheme, area);
            return n;
        };
        const QRect west(0, 200, 600, 824), east(700, 200, 580, 824);
        EXPECT_EQ(depths(west), 0) << scheme;
        EXPECT_GT(depths(east) + countColour(img, ce::LANDA, scheme, east), 580 * 824 / 2) << scheme;
        // The boundary line along the edge (at least half the screen's height of it, two pixels
        // wide), cased in black.
        const QRect edge(600, 0, 100, 1024);
        EXPECT_GT(countColour(img, ce::UINFM, scheme, edge), 1024) << scheme;
        EXPECT_GT(countColour(img, ce::CHBLK, scheme, edge), 1024) << scheme;
        std::filesystem::create_directories(reviewFolder());
        img.save(QString::fromStdString((reviewFolder() / (scheme == ce::kNight ? "noaa-boundary-night.png" : "noaa-boundary-day.png")).string()));
    }
}

// Where the cell has no data the view shows the presentation's no-data fill with its pattern when
// draw option byte 2 is set, as the chart manager sets it for the main and overview views, and the
// plain background colour when it is clear.
TEST_F(NoaaScenes, DrawOptionByteTwoShowsTheNoDataPattern)
{
    ViewHarness h;
    ASSERT_TRUE(showCellsWestEdge(h, db));
    const QRect west(0, 200, 560, 824);  // beyond the cell's west edge
    const QRgb plain = QColor(171, 192, 177).rgb() & 0xFFFFFF;  // the day's no-data background colour
    const auto plainPixels = [&](const QImage& img) {
        int n = 0;
        for (int y = west.top(); y <= west.bottom(); ++y)
            for (int x = west.left(); x <= west.right(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == plain) ++n;
        return n;
    };
    const int area = west.width() * west.height();
    struct {
        uint8_t byte2;
        bool pattern;
    } cases[] = {{1, true}, {0, false}, {1, true}};
    for (const auto& c : cases) {
        const uint8_t options[9] = {0, 1, c.byte2, 1, 1, 0, 0, 0, 0};  // the main view's bytes
        h.view.SetDrawOptions(options);
        ASSERT_TRUE(h.waitForScene());
        const QImage img = h.shown();
        if (c.pattern) {
            EXPECT_EQ(plainPixels(img), 0) << "byte 2 set";
            EXPECT_GT(countColour(img, ce::NODTA, ce::kDayBright, west), area / 2) << "byte 2 set";
        } else {
            EXPECT_EQ(plainPixels(img), area) << "byte 2 clear";
        }
    }
}

// A cell of one depth area filling the rectangle (degrees) whose data coverage runs from its west
// edge to `coverageEast`; written into a new database of the program folder. Longitudes go east
// from `west`, across the 180th meridian when `east` is smaller.
struct OneAreaCell {
    std::shared_ptr<ce::Database> db;
    ce::ObjectRecord area;
};
// The cell's usage band, compilation scale and the depth range of its area.
struct CellBand {
    int32_t usage = 3;
    uint32_t compilationScale = 22000;
    double drval1 = 0, drval2 = 1;
};
OneAreaCell addOneAreaCell(std::shared_ptr<ce::Database> db, const std::string& cell, double west, double south, double east,
                           double north, double coverageEast, CellBand band = {})
{
    auto pt = [](double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); };
    OneAreaCell out;
    out.db = std::move(db);
    ce::DataSetRecord set;
    set.cellName = cell;
    set.id = ce::makeDataSetId(0, set.cellName);
    set.intendedUsage = band.usage;
    set.info.compilationScale = band.compilationScale;
    set.info.bounds = {pt(west, south).lon, pt(west, south).lat, pt(east, north).lon, pt(east, north).lat};
    set.coverage = {0, 1, 0, 5};
    for (const GeoPoint& p : {pt(west, south), pt(coverageEast, south), pt(coverageEast, north), pt(west, north), pt(west, south)}) {
        set.coverage.push_back(p.lon);
        set.coverage.push_back(p.lat);
    }
    EXPECT_EQ(out.db->addDataSet(set), korvan::win::S_OK);
    const ce::GeoFace face{ce::GeoChain{pt(west, south), pt(east, south), pt(east, north), pt(west, north), pt(west, south)}};
    out.area.id = ce::makeObjectId(550, 1, 1, set.cellName);
    out.area.dataSet = set.id;
    out.area.classCode = ce::classCodeOf("DEPARE");
    out.area.primitive = ce::kGeomArea;
    out.area.bounds = set.info.bounds;
    out.area.metrics = ce::packAreaMetrics(std::span(&face, 1));
    out.area.attributes = {{ce::kAttrDrval1, Variant(band.drval1)}, {ce::kAttrDrval2, Variant(band.drval2)}};
    EXPECT_EQ(out.db->addObject(out.area), korvan::win::S_OK);
    return out;
}
OneAreaCell oneAreaCell(const std::filesystem::path& folder, const std::string& cell, double west, double south, double east,
                        double north, double coverageEast)
{
    return addOneAreaCell(ce::Database::open(folder, true, folder.filename().string()), cell, west, south, east, north,
                          coverageEast);
}

// While the view follows own ship for its scale levels and own ship is in view, a drawing takes
// the levels at own ship: a harbour cell under own ship is drawn where, at the view's centre over
// the coastal cell alone, the drawing would take the coastal cell's band only.
TEST(CoverageClip, ADrawingTakesItsScaleLevelsAtOwnShipWhenTheViewFollowsIt)
{
    korvan::test::TempProgramFolder home;
    auto pt = [](double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); };
    const std::filesystem::path folder = home.path() / "charts" / "Bands";
    auto db = ce::Database::open(folder, true, "Bands");
    addOneAreaCell(db, "TE300020", 10.0, 59.0, 10.4, 59.1, 10.4, {3, 90000, 20, 50});
    addOneAreaCell(db, "TE500021", 10.22, 59.04, 10.26, 59.06, 10.26, {5, 12000, 0, 1});
    const GeoPoint centre = pt(10.18, 59.05), inHarbour = pt(10.23, 59.05), farAway = pt(10.38, 59.05);
    ViewHarness h;
    h.start(db, centre, 20000);
    ASSERT_TRUE(h.waitForScene());
    ASSERT_TRUE(h.view.IsPointVisible(inHarbour));
    ASSERT_FALSE(h.view.IsPointVisible(farAway));
    const auto harbourPixels = [&] {
        QPoint at;
        EXPECT_TRUE(h.view.GeoToScreen(inHarbour, at));
        return countColour(h.shown(), ce::DEPVS, ce::kDayBright, QRect(at - QPoint(20, 20), QSize(40, 40)));
    };
    const auto drawWithOwnShip = [&](GeoPoint ownShip, bool forScaleLevels) {
        ASSERT_EQ(h.view.SetOwnShip(ownShip, 0, 5, forScaleLevels, 0), 0);
        h.view.BeginUpdate();
        h.view.SetCenter(pt(10.18, 59.0501));
        h.view.SetCenter(centre);
        h.view.EndUpdate();
        ASSERT_TRUE(h.waitForScene());
    };
    EXPECT_EQ(harbourPixels(), 0) << "at the centre only the coastal cell serves";
    drawWithOwnShip(inHarbour, false);
    EXPECT_EQ(harbourPixels(), 0) << "the view does not follow own ship for its levels";
    drawWithOwnShip(inHarbour, true);
    EXPECT_EQ(harbourPixels(), 40 * 40) << "the levels at own ship include the harbour cell's";
    drawWithOwnShip(farAway, true);
    EXPECT_EQ(harbourPixels(), 0) << "own ship out of view: the levels at the centre";
}

// A cell over 10.0..10.2 E, 59.0..59.1 N whose one depth area fills it while its data coverage is
// only the western half: the chart shows the area only inside the coverage, and the highlight of
// the area stays there too.
TEST(CoverageClip, ACellAndItsHighlightShowOnlyInsideItsCoverage)
{
    korvan::test::TempProgramFolder home;
    auto pt = [](double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); };
    const OneAreaCell cell = oneAreaCell(home.path() / "charts" / "Covered", "TE300009", 10.0, 59.0, 10.2, 59.1, 10.1);
    auto db = cell.db;
    const ce::ObjectRecord& area = cell.area;

    ViewHarness h;
    h.start(db, pt(10.1, 59.05), 50000);
    ASSERT_TRUE(h.waitForScene());
    for (int32_t scheme : {ce::kDayBright, ce::kNight}) {
        h.view.SetPalette(scheme);
        ASSERT_TRUE(h.waitForScene());
        const QImage img = h.shown();
        // The coverage spans x 187..640 of the screen, the cell 187..1093.
        const QRect west(250, 100, 350, 750), east(700, 100, 350, 750);
        EXPECT_EQ(countColour(img, ce::DEPVS, scheme, west), 350 * 750) << scheme;
        EXPECT_EQ(countColour(img, ce::DEPVS, scheme, east), 0) << scheme;
        // The boundary runs along the coverage's east edge.
        EXPECT_GT(countColour(img, ce::UINFM, scheme, QRect(600, 0, 80, 1024)), 1024) << scheme;

        // The highlight (the view may move onto the object): on the west side of the edge only.
        h.view.HighlightObject(area.id, true);
        ASSERT_TRUE(h.waitForScene());
        QPoint edge;
        ASSERT_TRUE(h.view.GeoToScreen(pt(10.1, 59.05), edge));
        const QImage highlighted = h.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect inside = QRect(edge.x() - 300, 100, 280, 800) & highlighted.rect();
        const QRect outside = QRect(edge.x() + 20, 100, 280, 800) & highlighted.rect();
        ASSERT_GT(inside.width(), 100);
        ASSERT_GT(outside.width(), 100);
        EXPECT_GT(countColour(highlighted, ce::NINFO, scheme, inside), inside.width() * inside.height() / 10) << scheme;
        EXPECT_EQ(countColour(highlighted, ce::NINFO, scheme, outside), 0) << scheme;
        h.view.HighlightObject(ce::GeoId{}, true);
        h.view.SetCenter(pt(10.1, 59.05));
        h.view.SetScale(50000, 0);
    }
}

// A view started on one area cell (west 10.0, south 59.0, north 59.1 degrees) in a program folder
// of its own, its first drawing shown.
class OneCellView : public ::testing::Test {
protected:
    static GeoPoint pt(double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); }
    void start(const char* name, double east, double coverageEast, GeoPoint centre, double scale)
    {
        cell = oneAreaCell(home.path() / "charts" / name, "TE300012", 10.0, 59.0, east, 59.1, coverageEast);
        h.start(cell.db, centre, scale);
        ASSERT_TRUE(h.waitForScene());
    }
    korvan::test::TempProgramFolder home;
    OneAreaCell cell;
    ViewHarness h;
};

// The window's picture, the answer to "is the shown scene current" and the conversions go by one
// drawing: right after a redraw at another centre or scale has been committed, and before the
// window thread has taken it, all three are still the previous drawing's; once it has taken it,
// all three are the new one's. A position just inside the area's east edge lies on the area's
// colour in the picture at the pixel the conversion gives, one just outside does not.
TEST_F(OneCellView, TheShownPictureAndTheConversionsAlwaysGoByOneDrawing)
{
    start("OneDrawing", 10.2, 10.1, pt(10.1, 59.05), 50000);
    const GeoPoint inside = pt(10.098, 59.05), outside = pt(10.102, 59.05);
    const auto agree = [&](const char* when, bool current) {
        EXPECT_EQ(h.view.IsSceneCurrent(1), current) << when;
        const QImage shown = h.view.ShownImage().convertToFormat(QImage::Format_RGB32);
        QPoint in, out;
        ASSERT_TRUE(h.view.GeoToScreen(inside, in));
        ASSERT_TRUE(h.view.GeoToScreen(outside, out));
        EXPECT_EQ(countColour(shown, ce::DEPVS, ce::kDayBright, QRect(in - QPoint(1, 1), QSize(3, 3))), 9) << when;
        EXPECT_EQ(countColour(shown, ce::DEPVS, ce::kDayBright, QRect(out - QPoint(1, 1), QSize(3, 3))), 0) << when;
    };
    agree("at the start", true);
    struct Redraw {
        const char* what;
        GeoPoint centre;
        double scale;
    };
    for (const Redraw& redraw : {Redraw{"another centre", pt(10.13, 59.05), 50000}, Redraw{"another scale", pt(10.13, 59.05), 20000}}) {
        SCOPED_TRACE(redraw.what);
        QPoint before, after;
        h.view.GeoToScreen(inside, before);
        const uint64_t committed = h.view.committedScenes();
        h.view.BeginUpdate();
        h.view.SetCenter(redraw.centre);
        h.view.SetScale(redraw.scale, 0);
        h.view.EndUpdate();
        // The drawing thread commits; no event of the window thread is handled meanwhile.
        QElapsedTimer t;
        t.start();
        while (h.view.committedScenes() == committed && t.elapsed() < 20000) QThread::msleep(2);
        ASSERT_GT(h.view.committedScenes(), committed);
        agree("committed, not yet taken", false);
        ASSERT_TRUE(h.waitForScene());
        agree("taken", true);
        ASSERT_TRUE(h.view.GeoToScreen(inside, after));
        EXPECT_NE(after, before) << "the new drawing's point";
    }
}

// A position the view shows now but that the shown drawing ends short of (the view has moved on
// and the window has not taken the new drawing yet) is judged by the databases' coverage, as one
// off the view: official data covers it, so "No ENC available" is not raised for it.
TEST_F(OneCellView, APositionBeyondTheShownDrawingIsJudgedByTheCoverage)
{
    start("Beyond", 10.4, 10.4, pt(10.3, 59.05), 20000);
    const GeoPoint west = pt(10.05, 59.05);
    ASSERT_FALSE(h.view.IsPointVisible(west));
    EXPECT_TRUE(h.view.HasOfficialCoverageAt(&west)) << "off the view: the coverage";
    // No event of the window thread is handled from here: the shown drawing stays the old one.
    h.view.SetCenter(west);
    ASSERT_TRUE(h.view.IsPointVisible(west));
    ASSERT_FALSE(h.view.ShowsGeometry(1));
    EXPECT_TRUE(h.view.HasOfficialCoverageAt(&west));
    ASSERT_TRUE(h.waitForScene());
    EXPECT_TRUE(h.view.HasOfficialCoverageAt(&west)) << "in the drawing that shows it";
    EXPECT_TRUE(h.view.IsOfficialChartAt(&west));
}

// The legend marks a drawn cell that is no official chart data (the legend window adds
// "(Non-ENC)" to its name), and only such a cell.
TEST(LegendUsable, ACellOfNoOfficialChartDataIsNotUsable)
{
    for (const auto& [agency, usable] : {std::pair{550, true}, std::pair{0xFFFF, false}}) {
        korvan::test::TempProgramFolder home;
        const OneAreaCell cell = oneAreaCell(home.path() / "charts" / "Legend", "TE300012", 10.0, 59.0, 10.2, 59.1, 10.2);
        std::shared_ptr<ce::DataSet> set;
        ASSERT_EQ(cell.db->dataSet(cell.area.dataSet, set), korvan::win::S_OK);
        ce::DataSetRecord record = set->record();
        record.info.agency = agency;
        ASSERT_EQ(cell.db->addDataSet(record), korvan::win::S_OK);
        ViewHarness h;
        h.start(cell.db, ce::geo::toGeoPoint(10.1, 59.05), 50000);
        ASSERT_TRUE(h.waitForScene());
        for (const bool full : {false, true}) {
            std::vector<TMapLegendData> legend;
            ASSERT_TRUE(h.view.GetLegendData(&legend, nullptr, full, false)) << agency;
            ASSERT_EQ(legend.size(), 1u) << agency;
            EXPECT_EQ(legend[0].usable, usable) << agency << (full ? " full" : " light");
        }
    }
}

// A sounding set of two soundings (kind 6, as the cell import makes one) added to the cell.
ce::ObjectRecord AddSoundingSet(const OneAreaCell& cell, const char* name, const ce::GeoPoint3D (&points)[2])
{
    ce::ObjectRecord soundings;
    soundings.id = ce::makeObjectId(550, 2, 1, name);
    soundings.dataSet = cell.area.dataSet;
    soundings.classCode = ce::classCodeOf("SOUNDG");
    soundings.primitive = ce::kGeomPoints3D;
    soundings.bounds = {std::min(points[0].lon, points[1].lon), std::min(points[0].lat, points[1].lat),
                        std::max(points[0].lon, points[1].lon), std::max(points[0].lat, points[1].lat)};
    soundings.metrics = ce::packPoints3DMetrics(points);
    EXPECT_EQ(cell.db->addObject(soundings), korvan::win::S_OK);
    return soundings;
}

// A highlighted sounding set marks only the soundings named with the highlight (those down to the
// safety depth), else those inside the latest object search: a click on one sounding marks that
// one, not every sounding of the cell.
TEST(CoverageClip, AHighlightedSoundingSetMarksTheSoundingsOfTheLatestSearch)
{
    korvan::test::TempProgramFolder home;
    auto pt = [](double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); };
    const OneAreaCell cell = oneAreaCell(home.path() / "charts" / "Soundings", "TE300011", 10.0, 59.0, 10.2, 59.1, 10.2);
    const GeoPoint clicked = pt(10.08, 59.05), other = pt(10.12, 59.05);
    const ce::ObjectRecord soundings = AddSoundingSet(cell, "TE300011", {{clicked.lon, clicked.lat, 4.2}, {other.lon, other.lat, 6.1}});

    ViewHarness h;
    h.start(cell.db, pt(10.1, 59.05), 20000);
    ASSERT_TRUE(h.waitForScene());
    std::vector<goGUID> found;
    h.view.GetObjectsAt(clicked, 10, found);
    const auto marks = [&](const GeoPoint& p) {
        const QImage shown = h.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QPoint at;
        EXPECT_TRUE(h.view.GeoToScreen(p, at));
        return countColour(shown, ce::NINFO, ce::kDayBright, QRect(at - QPoint(40, 40), QSize(80, 80)));
    };
    ASSERT_TRUE(h.view.HighlightObject(soundings.id, false));
    EXPECT_GT(marks(clicked), 40);
    EXPECT_EQ(marks(other), 0);

    // Named soundings (those a check found in its zone) are marked whatever was searched last.
    ASSERT_TRUE(h.view.HighlightObject(soundings.id, false, {1, 7}));
    EXPECT_EQ(marks(clicked), 0);
    EXPECT_GT(marks(other), 40) << "index 7 lies beyond the set and is passed over";

    // A named sounding deeper than the safety depth (property 1) is not marked.
    h.view.SetProperty(1, korvan::win::Variant(5.0));
    ASSERT_TRUE(h.view.HighlightObject(soundings.id, false, {0, 1}));
    EXPECT_GT(marks(clicked), 40) << "4.2 m lies above the 5 m safety depth";
    EXPECT_EQ(marks(other), 0) << "6.1 m lies below it";
}

// On a turned chart the latest search's rectangle is taken as the window shows it: the bounds of
// the turned rectangle, so a sounding off the searched square but inside those bounds is marked.
TEST(CoverageClip, OnATurnedChartTheSearchedRectangleIsTakenAsTheWindowShowsIt)
{
    korvan::test::TempProgramFolder home;
    auto pt = [](double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); };
    const OneAreaCell cell = oneAreaCell(home.path() / "charts" / "Turned", "TE300013", 10.0, 59.0, 10.2, 59.1, 10.2);
    ViewHarness h;
    h.start(cell.db, pt(10.1, 59.05), 20000);
    ASSERT_TRUE(h.view.SetRotation(45));
    ASSERT_TRUE(h.waitForScene());
    const GeoPoint clicked = pt(10.1, 59.05);
    QPoint c;
    ASSERT_TRUE(h.view.GeoToScreen(clicked, c));
    // 17 pixels off the click along the searched square's diagonal axis: outside the 10-pixel
    // square, inside its turned bounds (14 pixels each way).
    GeoPoint corner{};
    ASSERT_TRUE(h.view.ScreenToGeo(c + QPoint(12, 12), corner));

    const ce::ObjectRecord soundings = AddSoundingSet(cell, "TE300013", {{clicked.lon, clicked.lat, 4.2}, {corner.lon, corner.lat, 6.1}});

    std::vector<goGUID> found;
    h.view.GetObjectsAt(clicked, 10, found);
    ASSERT_TRUE(h.view.HighlightObject(soundings.id, false));
    ASSERT_TRUE(h.view.GeoToScreen(clicked, c));
    const QImage shown = h.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Beyond the clicked sounding's marker (23 pixels each way), inside the corner one's.
    EXPECT_GT(countColour(shown, ce::NINFO, ce::kDayBright, QRect(c + QPoint(26, 26), QSize(10, 10))), 4)
        << "the sounding inside the turned bounds is marked";
}

// Highlighting an object fits it into the view, then takes its cell's compilation scale when that
// is larger; an object of a database drawn on its own (an extra-scale cell) keeps the fitted
// scale, at which the whole object just fills the window.
TEST(CoverageClip, AHighlightTakesTheCellsScaleUnlessTheCellIsExtraScale)
{
    korvan::test::TempProgramFolder home;
    auto pt = [](double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); };
    const OneAreaCell cell = oneAreaCell(home.path() / "charts" / "Scaled", "TE300010", 10.0, 59.0, 10.2, 59.1, 10.2);
    ViewHarness h;
    h.start(cell.db, pt(11.0, 59.05), 50000);
    ASSERT_TRUE(h.waitForScene());
    for (bool enabled : {true, false}) {
        ASSERT_EQ(cell.db->setEnabled(enabled), korvan::win::S_OK);
        h.view.SetViewParameters(50000, pt(11.0, 59.05).lon, pt(11.0, 59.05).lat, 0, 0);
        ASSERT_TRUE(h.waitForScene()) << "the shown drawing is the one away from the cell";
        EXPECT_TRUE(h.view.HighlightObject(cell.area.id, true));
        EXPECT_TRUE(h.view.IsPointVisible(pt(10.1, 59.05))) << enabled;
        if (!enabled) {
            EXPECT_EQ(h.view.scale(), 22000);
            continue;
        }
        // Fitted: both corners in view, and one of them out of it a tenth further in.
        EXPECT_LT(h.view.scale(), 50000);
        EXPECT_TRUE(h.view.IsPointVisible(pt(10.0005, 59.0005)));
        EXPECT_TRUE(h.view.IsPointVisible(pt(10.1995, 59.0995)));
        const GeoPoint centre = h.view.center();
        h.view.SetViewParameters(h.view.scale() * 0.9, centre.lon, centre.lat, 0, 0);
        EXPECT_FALSE(h.view.IsPointVisible(pt(10.0005, 59.0005)) && h.view.IsPointVisible(pt(10.1995, 59.0995)));
    }
}

// An object of a cell the shown drawing drew already keeps the fitted scale as well: the view is
// not taken in to the cell's scale, which would leave the object's ends out of sight.
TEST(CoverageClip, AHighlightInACellAlreadyShownKeepsTheFittedScale)
{
    korvan::test::TempProgramFolder home;
    auto pt = [](double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); };
    const OneAreaCell cell = oneAreaCell(home.path() / "charts" / "Shown", "TE300014", 10.0, 59.0, 10.2, 59.1, 10.2);
    ASSERT_EQ(cell.db->setEnabled(false), korvan::win::S_OK);
    ViewHarness h;
    h.start(cell.db, pt(10.1, 59.05), 150000);
    ASSERT_TRUE(h.waitForScene());
    EXPECT_TRUE(h.view.HighlightObject(cell.area.id, true));
    EXPECT_NE(h.view.scale(), 22000);
    EXPECT_TRUE(h.view.IsPointVisible(pt(10.0005, 59.0005)));
    EXPECT_TRUE(h.view.IsPointVisible(pt(10.1995, 59.0995)));
}

// A database drawn on its own keeps the fitted scale only for the cells the shown drawing drew:
// an object of one of its cells that is not drawn takes that cell's scale, where it is drawn.
TEST(CoverageClip, AHighlightInACellNotDrawnOfADatabaseDrawnOnItsOwnTakesTheCellsScale)
{
    korvan::test::TempProgramFolder home;
    auto pt = [](double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); };
    const OneAreaCell shown = oneAreaCell(home.path() / "charts" / "Own", "TE300014", 10.0, 59.0, 10.2, 59.1, 10.2);
    const OneAreaCell away = addOneAreaCell(shown.db, "TE300015", 12.0, 59.0, 12.2, 59.1, 12.2);
    ASSERT_EQ(shown.db->setEnabled(true), korvan::win::S_OK);
    ViewHarness h;
    h.start(shown.db, pt(10.1, 59.05), 50000);
    ASSERT_TRUE(h.waitForScene());
    ASSERT_FALSE(h.view.IsPointVisible(pt(12.1, 59.05)));
    EXPECT_TRUE(h.view.HighlightObject(away.area.id, true));
    EXPECT_EQ(h.view.scale(), 22000);
    EXPECT_TRUE(h.view.IsPointVisible(pt(12.1, 59.05)));
}

// The engine objects by kind: the catalogue overlay is made once and drawn over each scene, in
// the scheme's colours, until the view is uninitialised; the shown scene's display list lists
// the cell it drew.
TEST(EngineObjects, TheCatalogueOverlayIsMadeOnceAndDrawnOverTheScene)
{
    korvan::test::TempProgramFolder home;
    auto pt = [](double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); };
    // Its coverage (and so the data boundary) ends west of the cell's east edge.
    const OneAreaCell cell = oneAreaCell(home.path() / "charts" / "Overlay", "TE300013", 10.0, 59.0, 10.2, 59.1, 10.15);
    ViewHarness h;
    h.start(cell.db, pt(10.1, 59.05), 100000);
    ASSERT_TRUE(h.waitForScene());

    EngineObject first, second;
    ASSERT_EQ(h.view.GetInterface(kInterfaceChartCatalogue, &first), korvan::win::S_OK);
    ASSERT_EQ(h.view.GetInterface(kInterfaceChartCatalogue, &second), korvan::win::S_OK);
    const auto overlay = engineObjectAs<CXChartCatalogue>(first);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(engineObjectAs<CXChartCatalogue>(second), overlay);

    EngineObject scene;
    ASSERT_EQ(h.view.GetInterface(kInterfaceSceneCatalogue, &scene), korvan::win::S_OK);
    const auto drawn = engineObjectAs<ce::DisplayList>(scene);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->dataSets(*cell.db).size(), 1u);

    // The cell's east edge: a column of the outline colour once the overlay holds the cell.
    QPoint east;
    ASSERT_TRUE(h.view.GeoToScreen(pt(10.2, 59.05), east));
    const QRect edge(east.x() - 3, east.y() - 100, 7, 200);
    for (int32_t scheme : {ce::kDayBright, ce::kNight}) {
        h.view.BeginUpdate();
        h.view.SetPalette(scheme);
        ASSERT_EQ(overlay->SelectByNames(nullptr, nullptr), korvan::win::S_OK);
        h.view.EndUpdate();
        ASSERT_TRUE(h.waitForScene());
        const int before = countColour(h.shown(), ce::CHMGD, scheme, edge);
        h.view.BeginUpdate();
        ASSERT_EQ(overlay->SelectByNames(cell.db, "TE300013;"), korvan::win::S_OK);
        h.view.EndUpdate();
        ASSERT_TRUE(h.waitForScene());
        EXPECT_GE(countColour(h.shown(), ce::CHMGD, scheme, edge), before + 2 * 190) << scheme;
        std::filesystem::create_directories(reviewFolder());
        const std::string name = std::string("catalogue-overlay-") + (scheme == ce::kNight ? "night" : "day") + ".png";
        h.shown().save(QString::fromStdString((reviewFolder() / name).string()));
    }

    h.view.UnInit();
    EngineObject after;
    EXPECT_EQ(h.view.GetInterface(kInterfaceChartCatalogue, &after), korvan::win::S_OK);
    EXPECT_NE(engineObjectAs<CXChartCatalogue>(after), overlay);
}

// Kinds that are put in take only their own type; unknown kinds and empty slots give nothing.
TEST(EngineObjects, KindsTakeTheirOwnTypeAndEmptySlotsGiveNothing)
{
    ViewHarness h;
    h.start(nullptr, ce::geo::toGeoPoint(10, 59), 35000);
    EngineObject out = std::make_shared<ce::Draw>();
    EXPECT_EQ(h.view.GetInterface(kInterfaceDraw, nullptr), korvan::win::E_POINTER);
    for (int32_t kind : std::initializer_list<int32_t>{kInterfaceFurther23, kInterfaceFurther24, 99}) {
        EXPECT_EQ(h.view.GetInterface(kind, &out), korvan::win::E_NOINTERFACE) << kind;
        EXPECT_TRUE(std::holds_alternative<std::monostate>(out)) << kind;
    }
    ASSERT_EQ(h.view.GetInterface(kInterfaceDraw, &out), korvan::win::S_OK);
    EXPECT_EQ(engineObjectAs<ce::Draw>(out), h.draw);
    // Kind 17 is the viewport the view took with the draw object.
    ASSERT_EQ(h.view.GetInterface(kInterfaceDrawViewport, &out), korvan::win::S_OK);
    EXPECT_NE(engineObjectAs<ce::Draw>(out), nullptr);
    EXPECT_NE(engineObjectAs<ce::Draw>(out), h.draw);

    // A projection is refused as a draw object; the draw object stays.
    auto projection = std::make_shared<ce::Projection>();
    EXPECT_EQ(h.view.PutInterface(kInterfaceDraw, projection), korvan::win::E_INVALIDARG);
    h.view.GetInterface(kInterfaceDraw, &out);
    EXPECT_EQ(engineObjectAs<ce::Draw>(out), h.draw);
    EXPECT_EQ(h.view.PutInterface(42, EngineObject{}), korvan::win::E_INVALIDARG);

    // Kind 8 replaces the canvas projection; none empties it, and conversions then refuse.
    EXPECT_EQ(h.view.PutInterface(kInterfaceProjection, projection), korvan::win::S_OK);
    h.view.GetInterface(kInterfaceProjection, &out);
    EXPECT_EQ(engineObjectAs<ce::Projection>(out), projection);
    EXPECT_EQ(h.view.PutInterface(kInterfaceProjection, EngineObject{}), korvan::win::S_OK);
    EXPECT_EQ(h.view.GetInterface(kInterfaceProjection, &out), korvan::win::E_NOINTERFACE);
    int32_t lat = 0, lon = 0;
    EXPECT_EQ(h.view.ScreenToGeoCoords(10, 10, &lat, &lon), korvan::win::E_NOINTERFACE);
    EXPECT_EQ(h.view.GetInterface(kInterfaceViewport, &out), korvan::win::S_OK);
}

// Two chart databases as made (neither drawn on its own): their data sets are merged into one
// order and the scene shows the cells of both.
TEST(CoverageClip, TheCellsOfTwoMergedDatabasesAreDrawnInOneScene)
{
    korvan::test::TempProgramFolder home;
    auto pt = [](double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); };
    const OneAreaCell west = oneAreaCell(home.path() / "charts" / "West", "TE300011", 10.0, 59.0, 10.1, 59.1, 10.1);
    const OneAreaCell east = oneAreaCell(home.path() / "charts" / "East", "TE300012", 10.1, 59.0, 10.2, 59.1, 10.2);
    ASSERT_FALSE(west.db->enabled());
    ASSERT_FALSE(east.db->enabled());
    ViewHarness h;
    h.start(west.db, pt(10.1, 59.05), 50000, 0, "West");
    h.view.BeginUpdate();
    h.view.AddDatabase({"East", {}, east.db, true, false, {}});
    h.view.EndUpdate();
    ASSERT_TRUE(h.waitForScene());
    QPoint w, e;
    ASSERT_TRUE(h.view.GeoToScreen(pt(10.05, 59.05), w));
    ASSERT_TRUE(h.view.GeoToScreen(pt(10.15, 59.05), e));
    const QImage img = h.shown();
    EXPECT_EQ(countColour(img, ce::DEPVS, 0, QRect(w - QPoint(50, 50), QSize(100, 100))), 100 * 100);
    EXPECT_EQ(countColour(img, ce::DEPVS, 0, QRect(e - QPoint(50, 50), QSize(100, 100))), 100 * 100);
    for (const std::string& t : h.tracesSoFar()) EXPECT_EQ(t.find("QueriesShuffle FAILED"), std::string::npos) << t;
}

// A cell across the 180th meridian (179.9 E to 179.9 W) is drawn, found and listed on both
// sides of the meridian and nowhere else.
TEST(CoverageClip, ACellAcrossTheAntimeridianShowsOnlyBetweenItsEdges)
{
    korvan::test::TempProgramFolder home;
    auto pt = [](double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); };
    const OneAreaCell cell = oneAreaCell(home.path() / "charts" / "Across", "TE300180", 179.9, -17.1, -179.9, -17.0, -179.9);
    ViewHarness h;
    h.start(cell.db, pt(180.0, -17.05), 100000);
    ASSERT_TRUE(h.waitForScene());
    QPoint west, east, middle;
    ASSERT_TRUE(h.view.GeoToScreen(pt(179.9, -17.05), west));
    ASSERT_TRUE(h.view.GeoToScreen(pt(-179.9, -17.05), east));
    ASSERT_TRUE(h.view.GeoToScreen(pt(180.0, -17.05), middle));
    ASSERT_GT(west.x(), 20);
    ASSERT_LT(east.x(), 1260);
    ASSERT_NEAR(middle.x(), 640, 1);
    const QImage img = h.shown();
    const int rows = 200, top = middle.y() - rows / 2;
    auto strip = [&](int from, int to) { return QRect(from, top, to - from, rows); };
    EXPECT_EQ(countColour(img, ce::DEPVS, 0, strip(west.x() + 8, middle.x() - 8)), (middle.x() - 8 - west.x() - 8) * rows);
    EXPECT_EQ(countColour(img, ce::DEPVS, 0, strip(middle.x() + 8, east.x() - 8)), (east.x() - 8 - middle.x() - 8) * rows);
    EXPECT_EQ(countColour(img, ce::DEPVS, 0, strip(0, west.x() - 8)), 0);
    EXPECT_EQ(countColour(img, ce::DEPVS, 0, strip(east.x() + 8, 1280)), 0);

    // Found and listed on either side; not a degree away.
    for (double lon : {179.95, -179.95}) {
        std::vector<goGUID> found;
        EXPECT_TRUE(h.view.GetObjectsAt(pt(lon, -17.05), 3, found)) << lon;
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const goGUID& g) { return g.id == cell.area.id; })) << lon;
        std::vector<std::string> names, cells;
        const GeoPoint at = pt(lon, -17.05);
        EXPECT_TRUE(h.view.ListCellsAt(&at, names, cells, false, false, false)) << lon;
        EXPECT_EQ(cells, std::vector<std::string>{"TE300180"}) << lon;
    }
    for (double lon : {179.0, -179.0, 0.0}) {
        std::vector<std::string> names, cells;
        const GeoPoint at = pt(lon, -17.05);
        EXPECT_FALSE(h.view.ListCellsAt(&at, names, cells, false, false, false)) << lon;
    }
}

TEST_F(NoaaScenes, AResizedWindowGetsASceneOfItsNewSizeAndStoppingEndsADrawing)
{
    ViewHarness h;
    h.start(db, centre, 30000);
    ASSERT_TRUE(h.waitForScene());
    h.window.resize(800, 600);
    QCoreApplication::processEvents();
    ASSERT_TRUE(h.waitForScene());
    EXPECT_EQ(h.shown().size(), QSize(800, 600));
    // A window narrow one way only still gets its scene; at most 3 by 3 pixels none is drawn.
    for (const QSize narrow : {QSize(3, 600), QSize(800, 2)}) {
        h.window.resize(narrow);
        QCoreApplication::processEvents();
        ASSERT_TRUE(h.waitForScene()) << narrow.width() << "x" << narrow.height();
        EXPECT_EQ(h.shown().size(), narrow);
    }
    const uint64_t before = h.view.committedScenes();
    h.window.resize(3, 3);
    QCoreApplication::processEvents();
    EXPECT_FALSE(h.waitForScene(500));
    EXPECT_EQ(h.view.committedScenes(), before);
    h.window.resize(800, 600);
    QCoreApplication::processEvents();
    ASSERT_TRUE(h.waitForScene());
    // Stopped in the middle of a drawing: the queries end at their next object.
    h.view.SetScale(12000, 0);
    QThread::msleep(20);
    QElapsedTimer t;
    t.start();
    h.view.UnInit();
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_FALSE(h.view.backgroundDrawing());
}

TEST_F(NoaaScenes, ADatabaseRemovedWhileDrawingLeavesAnEmptyScene)
{
    ViewHarness h;
    h.start(db, centre, 40000);
    h.view.RemoveDatabase("(S57-test)");  // while the first drawing may run
    ASSERT_TRUE(h.waitForScene());
    EXPECT_EQ(countColour(h.shown(), ce::DEPSC, 0), 0);
    EXPECT_GT(countColour(h.shown(), ce::NODTA, ce::kDayBright, QRect(800, 700, 400, 300)), 400 * 300 / 2);
}

// Far below the cell's scale, over the plain background, a view drawn again unchanged (as each
// second's tick draws it under own ship and the targets) copies the cell's pixels kept from the
// frame before and shows the very picture that frame painted; a change of the colour scheme or of
// the safety contour is painted afresh and shows, and a view back in the first look copies again.
TEST_F(NoaaScenes, AnUnchangedViewFarBelowTheCellsScaleCopiesTheCellsPixels)
{
    ViewHarness h;
    h.start(db, centre, 1500000);
    const uint8_t options[9] = {0, 1, 0, 1, 1, 0, 0, 0, 0};  // the main view's bytes, the no-data pattern off
    h.view.SetDrawOptions(options);
    ASSERT_TRUE(h.waitForScene());
    const ce::KeptDataSetPictures& kept = ce::KeptDataSetPictures::instance();
    const auto safetyContour = [](float metres) {
        TMapDisplayParameters p = defaultInitialValues().displayParameters;
        p.setReal4(1, metres);
        p.setReal4(3, metres);
        return p;
    };
    struct Look {
        int32_t scheme;
        float contour;
        bool keptBefore;  // a frame before painted the cell in this look
    };
    const Look looks[] = {{ce::kDayBright, 5, false}, {ce::kNight, 5, false}, {ce::kNight, 50, false}, {ce::kDayBright, 5, true}};
    std::vector<QImage> painted;
    for (const Look& l : looks) {
        const std::string name = std::to_string(l.scheme) + " at " + std::to_string(int(l.contour)) + " m";
        uint64_t taken = kept.taken();
        h.view.BeginUpdate();
        h.view.SetPalette(l.scheme);
        h.view.SetDisplayParameters(safetyContour(l.contour));
        h.view.EndUpdate();
        ASSERT_TRUE(h.waitForScene()) << name;
        const QImage first = h.shown();
        EXPECT_EQ(kept.taken() > taken, l.keptBefore) << name;
        if (l.keptBefore) {
            EXPECT_EQ(first, painted.front()) << name;
        } else {
            for (const QImage& other : painted) EXPECT_GT(differingPixels(first, other, first.rect()), 20) << name;
            painted.push_back(first);
        }
        for (int tick = 0; tick < 2; ++tick) {
            taken = kept.taken();
            h.view.Refresh();
            ASSERT_TRUE(h.waitForScene()) << name;
            EXPECT_GT(kept.taken(), taken) << name << ", tick " << tick;
            EXPECT_EQ(h.shown(), first) << name << ", tick " << tick;
        }
    }
    // With the radar echoes slotted in after the area fills, the pixels kept stand for what lies
    // under them: the first frame paints the cell, the next copy its fills and paint the echoes
    // and all over them again.
    struct Echoes : RadarOverlayForView {
        void DrawToView(QPainter& dc) override
        {
            ++drawn;
            dc.fillRect(QRect(200, 200, 40, 40), QColor(255, 0, 255));  // off the cell
        }
        void SceneCommitted(const QImage&) override {}
        void ChartChanging() override {}
        bool OverlayActive() const override { return false; }
        std::mutex& DrawingLock() override { return lock; }
        void UpdateColours() override {}
        std::atomic<int> drawn{0};
        std::mutex lock;
    } radar;
    uint64_t taken = kept.taken();
    h.view.SetRadarOverlay(&radar, true);
    ASSERT_TRUE(h.waitForScene());
    const QImage echoed = h.shown();
    EXPECT_EQ(kept.taken(), taken);
    EXPECT_EQ(differingPixels(echoed, painted.front(), QRect(200, 200, 40, 40)), 40 * 40);
    for (int tick = 0; tick < 2; ++tick) {
        taken = kept.taken();
        const int drawn = radar.drawn;
        h.view.Refresh();
        ASSERT_TRUE(h.waitForScene());
        EXPECT_GT(kept.taken(), taken) << "tick " << tick;
        EXPECT_GT(radar.drawn, drawn) << "tick " << tick;
        EXPECT_EQ(h.shown(), echoed) << "tick " << tick;
    }
    h.view.SetRadarOverlay(nullptr, false);
    ASSERT_TRUE(h.waitForScene());
    EXPECT_EQ(h.shown(), painted.front());
    // The cell is in view, with its land and depth shading.
    EXPECT_GT(countColour(painted.front(), ce::LANDA, ce::kDayBright), 200);
    EXPECT_GT(countColour(painted.front(), ce::DEPDW, ce::kDayBright) + countColour(painted.front(), ce::DEPMD, ce::kDayBright), 200);
}


// Far below the cell's scale, over the no-data pattern the main view lays under the chart: the
// pattern is anchored to a point of the chart, so a view drawn again unchanged (the tick) lays the
// very pattern under the cell and copies the cell's kept pixels, and a view panned by whole pixels
// moves the pattern's phase with the cell and copies them moved; a change of the colour scheme or
// of the background is painted afresh and shows.
TEST_F(NoaaScenes, OverTheNoDataPatternAnUnchangedOrPannedViewCopiesTheCellsPixels)
{
    ViewHarness h;
    h.start(db, centre, 1500000);
    const uint8_t patternOn[9] = {0, 1, 1, 1, 1, 0, 0, 0, 0};  // the main view's bytes
    h.view.SetDrawOptions(patternOn);
    ASSERT_TRUE(h.waitForScene());
    const ce::KeptDataSetPictures& kept = ce::KeptDataSetPictures::instance();
    // Sets the scheme and waits for the frame; whether it copied kept pixels.
    const auto show = [&](int32_t scheme) {
        const uint64_t taken = kept.taken();
        h.view.SetPalette(scheme);
        EXPECT_TRUE(h.waitForScene());
        return kept.taken() > taken;
    };
    // Pans by `by` screen pixels and waits for the view drawn whole (at once, or at rest after
    // the last scene shifted); whether it copied.
    const auto pan = [&](QPoint by) {
        const uint64_t taken = kept.taken(), shifted = h.view.shiftedScenes();
        h.view.SetCenterAtScreenPoint(QPoint(640, 512) + by);
        EXPECT_TRUE(h.waitForScene());
        if (h.view.shiftedScenes() > shifted) {
            const uint64_t committed = h.view.committedScenes();
            EXPECT_TRUE(serveUntil([&] { return h.view.committedScenes() > committed && h.view.CanvasShowsCurrentScene(); }, 10000));
        }
        return kept.taken() > taken;
    };
    const auto tickCopies = [&](const QImage& painted, const char* name) {
        for (int tick = 0; tick < 2; ++tick) {
            const uint64_t taken = kept.taken();
            h.view.Refresh();
            ASSERT_TRUE(h.waitForScene()) << name;
            EXPECT_GT(kept.taken(), taken) << name << ", tick " << tick;
            EXPECT_EQ(h.shown(), painted) << name << ", tick " << tick;
        }
    };
    const QImage day = h.shown();  // the first frame of the cell: painted
    tickCopies(day, "day");
    // The pattern lies under the chart, in its own colours.
    EXPECT_GT(countColour(day, ce::NODTA, ce::kDayBright), 1000);
    EXPECT_GT(countColour(day, ce::LANDA, ce::kDayBright), 200);

    // Panned east by whole pixels (not a whole number of the pattern's tiles); a pan north or
    // south changes the pixels per metre: the cell's pixels lie a fraction of a pixel off there.
    const QPoint by(13, 0);
    EXPECT_TRUE(pan(by));
    const QImage dayPanned = h.shown();
    // The night there is painted afresh and differs; its ticks copy it.
    EXPECT_FALSE(show(ce::kNight));
    const QImage night = h.shown();
    EXPECT_GT(differingPixels(night, dayPanned, night.rect()), 1280 * 1024 / 2);
    tickCopies(night, "night");
    // Back by day, the picture of the day panned again.
    EXPECT_TRUE(show(ce::kDayBright));
    EXPECT_EQ(h.shown(), dayPanned);
    // Panned back: the very picture the first frame painted.
    EXPECT_TRUE(pan(-by));
    EXPECT_EQ(h.shown(), day);
    // At night there, the cell's pixels painted at the panned view, moved with it: the picture
    // painted there moved back (but for the strips it uncovers and the north arrow's corner).
    EXPECT_TRUE(show(ce::kNight));
    const QImage nightBack = h.shown();
    const QRect inner = nightBack.rect().adjusted(40, 40, -40, -40);
    QImage moved(night.size(), night.format());
    moved.fill(Qt::black);
    {
        QPainter p(&moved);
        p.drawImage(by, night);  // the view's centre went east: the chart lay west
    }
    const QRect northArrow(0, 0, 160, 160);
    int differing = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            if (!northArrow.contains(x, y) && nightBack.pixel(x, y) != moved.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);

    // Over the plain background the pixels kept over the pattern do not serve: painted afresh.
    const uint8_t patternOff[9] = {0, 1, 0, 1, 1, 0, 0, 0, 0};
    const uint64_t taken = kept.taken();
    h.view.SetDrawOptions(patternOff);
    ASSERT_TRUE(h.waitForScene());
    EXPECT_EQ(kept.taken(), taken);
    EXPECT_GT(differingPixels(h.shown(), nightBack, nightBack.rect()), 1000);
}

}  // namespace
}  // namespace korvan::chartview::test
