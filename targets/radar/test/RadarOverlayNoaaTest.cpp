// The radar overlay over the NOAA chart: the simulated radar sees the chart's land from a point
// of the chart, and the echoes the overlay lays over the chart fall on the chart's land.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/store/Database.h"
#include "outside/radar/RadarModule.h"
#include "targets/radar/RadarManager3.h"
#include "targets/radar/ViewFrame.h"
#include "targets/radar/test/RadarFixtures.h"
#include "tools/radarsim/ChartSweepSource.h"
#include "tools/radarsim/LandGrid.h"

namespace korvan::targets {
namespace {

constexpr int kNear = 3;  // pixels

class ViewAdapter final : public ViewForRadar {
public:
    ViewAdapter(chartview::MapView& view, QObject& context) : view_(view), context_(context) {}
    void Attach(RadarManager3& m) { manager_ = &m; }
    void ShowRadarOverlay(bool on) override
    {
        QMetaObject::invokeMethod(&context_, [this, on] { view_.SetRadarOverlay(manager_, on); }, Qt::QueuedConnection);
    }
    void RedrawChart() override {}
    std::optional<EchoRgb> RadarColour(bool) const override { return kDefaultEchoColour; }
    int32_t ColourScheme() const override { return 0; }

private:
    chartview::MapView& view_;
    QObject& context_;
    RadarManager3* manager_ = nullptr;
};

template <class F>
bool Until(F done, int seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(RadarOverlayNoaa, EchoesFallOnTheChartsLand)
{
    const auto db = chartview::test::noaaDatabase();
    if (!db) GTEST_SKIP() << "KORVAN_SHARED_DATA has no NOAA chart";
    const radarsim::LandGrid land = radarsim::LandGrid::FromChart(db, 3000);
    // An antenna on the water with land within the range: the cell's centre.
    const ce::GeoPoint antenna = chartview::test::firstCellCentre(*db);
    radarsim::ChartSweepSource source(land, 8);  // 4 NM
    source.SetScene({antenna, 30.0, {}});

    radar::RadarBehaviour b;
    b.hosts = {"RADAR"};
    b.source = &source;
    b.revolution = std::chrono::milliseconds(400);
    radar::RadarModule sdk(b);

    chartview::test::ViewHarness h;
    h.start(db, antenna, 50000);
    ASSERT_TRUE(h.waitForScene());
    QTemporaryDir dir;
    test::RecordingOwner owner;
    ViewAdapter adapter(h.view, h.window);
    RadarManager3 manager(sdk, owner, std::filesystem::path(dir.path().toStdString()));
    adapter.Attach(manager);
    manager.SetRadarOrigin(antenna);
    manager.linkTimes = {std::chrono::milliseconds(50), std::chrono::milliseconds(1)};
    manager.Start(&adapter, "");
    ASSERT_TRUE(Until([&] { return h.view.radarOverlayOn(); }, 30));
    ASSERT_TRUE(h.waitForScene());

    // The main window's part: the shown scene's geometry, then the echoes laid over the chart.
    QImage chart, echoes;
    ASSERT_TRUE(Until(
        [&] {
            manager.SetViewFrame(FrameOfView(h.view, std::nullopt));
            chart = h.shown();
            echoes = QImage(chart.size(), QImage::Format_ARGB32);
            echoes.fill(Qt::transparent);
            QPainter p(&echoes);
            manager.PaintEchoes(p, chart.cacheKey());
            p.end();
            for (int y = 0; y < echoes.height(); y += 4)
                for (int x = 0; x < echoes.width(); x += 4)
                    if (qAlpha(echoes.pixel(x, y))) return true;
            return false;
        },
        60));

    // The chart's land colour: what the chart shows deep inside the land grid's land.
    const RadarViewFrame frame = FrameOfView(h.view, std::nullopt);
    std::map<QRgb, int> landColours;
    for (int y = 0; y < chart.height(); y += 7)
        for (int x = 0; x < chart.width(); x += 7) {
            bool inside = true;
            for (int d = -6; d <= 6 && inside; d += 3)
                for (int e = -6; e <= 6 && inside; e += 3) {
                    const ce::GeoPoint g = frame.conversion.toGeo(QPoint(x + d, y + e), frame.client);
                    inside = land.IsLand(ce::geo::nrm2deg(g.lon), ce::geo::nrm2deg(g.lat));
                }
            if (inside) ++landColours[chart.pixel(x, y) & 0xFFFFFF];
        }
    ASSERT_FALSE(landColours.empty()) << "no land within the view";
    const QRgb landColour =
        std::max_element(landColours.begin(), landColours.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;

    int echoPixels = 0, onLand = 0;
    for (int y = kNear; y < chart.height() - kNear; ++y)
        for (int x = kNear; x < chart.width() - kNear; ++x) {
            if (!qAlpha(echoes.pixel(x, y))) continue;
            ++echoPixels;
            bool found = false;
            for (int d = -kNear; d <= kNear && !found; ++d)
                for (int e = -kNear; e <= kNear && !found; ++e) found = (chart.pixel(x + d, y + e) & 0xFFFFFF) == landColour;
            onLand += found;
        }
    EXPECT_GT(echoPixels, 2000);
    EXPECT_GT(onLand, echoPixels * 95 / 100) << onLand << " of " << echoPixels << " echo pixels lie on land";
    if (const char* out = std::getenv("KORVAN_RADAR_PNG")) {
        QImage shown = chart.convertToFormat(QImage::Format_ARGB32);
        QPainter p(&shown);
        p.drawImage(0, 0, echoes);
        p.end();
        shown.save(out);
    }
    // The radar thread tells its owner after the echoes it composed can be painted.
    EXPECT_TRUE(Until([&] { return owner.renders.load() > 0; }, 30));
    manager.Stop();
    // The view lets go of the overlay before the overlay goes.
    QCoreApplication::processEvents();
    h.view.SetRadarOverlay(nullptr, false);
    EXPECT_TRUE(h.waitForScene());
}

}  // namespace
}  // namespace korvan::targets
