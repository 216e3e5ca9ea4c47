/*
 * Draws chart pictures with the two overlay layers run between the engine's own phases, on one
 * chart database shared by the whole suite. SetUpTestSuite fills that database once, and SetUp
 * then connects the shared chart and makes fresh renderers for each test. Draw hands the engine an
 * event receiver that runs the renderers, then keeps their results and the geometry. PixelOf
 * projects with that geometry, so it needs a Draw before it.
 */
#include "aio/test/AioRenderingFixture.h"

#include <filesystem>

#include "outside/chartengine/draw/ChartSnapshot.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/GeoInfo.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "outside/charttoolkit/builder/SencCompiler.h"
#include "outside/charttoolkit/builder/test/AioDatabaseFixture.h"
#include "platform/win/Paths.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/AioCells.h"
#include "tools/s57gen/TestCells.h"
#include "viewinggroups/ComponentVersions.h"

namespace navtor::test {

std::shared_ptr<ce::Database> AioRendering::cells;
EngineColourChart AioRendering::chart;

namespace {

std::unique_ptr<korvan::test::TempProgramFolder> home;

// The engine's play with the two AIO layers after stages 4099 and 8099, as the chart view
// slots them.
class AioLayers final : public ce::DrawEvents {
public:
    // The canvas is copied, but the renderers, the list and the callback are held by reference and
    // must outlive the drawing.
    AioLayers(korvan::chartview::AioCanvas canvas, korvan::chartview::AioLayerRenderer& areas,
              korvan::chartview::AioLayerRenderer& texts, ce::DisplayList& shown, const AioRendering::BeforeAreas& beforeAreas)
        : canvas_(canvas), areas_(areas), texts_(texts), shown_(shown), beforeAreas_(beforeAreas)
    {
    }
    // Runs each layer at most once per frame, at the first phase past its stage. Phases 4099,
    // 4100, 8100 give nothing, the areas, then the texts. One call never runs both: if the first
    // phase seen were 8100, the areas would run and the texts wait for the next call.
    void onPhase(QPainter& dc, int32_t phase) override
    {
        // The canvas is built with a null painter, as the engine supplies the real one only here.
        canvas_.context.dc = &dc;
        if (phase > 4099 && !areasDone) {
            areasDone = true;
            // Runs before Render because the canvas points at this same list, so the renderer sees
            // what the callback changed.
            if (beforeAreas_) beforeAreas_(shown_, dc);
            areasResult = areas_.Render(&canvas_, &dc);
        } else if (phase > 8099 && !textsDone) {
            textsDone = true;
            textsResult = texts_.Render(&canvas_, &dc);
        }
    }
    // Must match the two thresholds in onPhase.
    std::vector<int32_t> levelsPaintedAfter() const override { return {4099, 8099}; }
    bool areasDone = false, textsDone = false;
    // Both start as failures, so a phase that never comes does not pass for a successful drawing.
    sdk::SDKResult areasResult = sdk::SDK_E_INTERNAL, textsResult = sdk::SDK_E_INTERNAL;

private:
    korvan::chartview::AioCanvas canvas_;
    korvan::chartview::AioLayerRenderer& areas_;
    korvan::chartview::AioLayerRenderer& texts_;
    ce::DisplayList& shown_;
    const AioRendering::BeforeAreas& beforeAreas_;
};

}  // namespace

std::optional<uint32_t> EngineColourChart::MainViewColor(int32_t index, int32_t s) const
{
    // A negative scheme means the current one. A negative index becomes a huge size_t and fails
    // the bounds test, so it gives no colour, just as one past the end does.
    const std::vector<uint32_t> table = ce::colourTable(s < 0 ? scheme : s);
    return size_t(index) < table.size() ? std::optional<uint32_t>(table[size_t(index)]) : std::nullopt;
}

void AioRendering::SetUpTestSuite()
{
    home = std::make_unique<korvan::test::TempProgramFolder>();
    const std::filesystem::path folder = korvan::win::ProgramFolder();
    sdk::WriteToolkitConfiguration(folder);
    std::filesystem::copy(std::filesystem::path(KORVAN_PROGRAMS_DIR) / "Portrayal", folder / "Portrayal",
                          std::filesystem::copy_options::recursive);
    korvan::s57gen::writeAioExchangeSet(folder / "aioset");
    sdk::gdb::senc::SilentReporter reporter;
    // A failed assertion only leaves this function. The database pointer, set last, then stays
    // null and SetUp fails every test on it.
    ASSERT_EQ(sdk::gdb::senc::CompileSenc({"AIO", folder / "aioset", folder / "geodatabase" / "AIO", std::nullopt}, reporter), sdk::SDK_OK);
    korvan::s57gen::writeTestCells(folder / "cells");
    ce::import::CatalogueManager manager;
    ASSERT_EQ(manager.selectDatabase("CAES"), 0);
    ASSERT_GE(manager.importFolder((folder / "cells").string()), 0);
    cells = manager.database();
}

void AioRendering::TearDownTestSuite()
{
    // The database is let go before the folder that holds its files.
    cells.reset();
    home.reset();
}

void AioRendering::SetUp()
{
    ASSERT_TRUE(cells);
    savedVersion_ = korvan::viewinggroups::AioSdkVersion;
    korvan::viewinggroups::AioSdkVersion = 154;
    // The chart is static, so values changed by an earlier test are put back here.
    chart.scheme = 0;
    chart.presentation = 4900;
    chart.library = "S52";
    Connect(AioNeeds{&chart});
    const NavtorAIOLayerManagerSP manager(new NavtorAIOLayerManager);
    sdk::SDKRefPtr<korvan::chartview::AioAreaRenderer> made;
    // The result is kept, not asserted, so a test can check it itself.
    created = manager->CreateRenderers(made, texts);
    areas = NavtorAIOLayerRendererSP(static_cast<NavtorAIOLayerRenderer*>(made.get()));
}

void AioRendering::TearDown()
{
    // The renderers go first, while the chart they were made with is still connected.
    areas.reset();
    texts.reset();
    Connect(AioNeeds{});
    korvan::viewinggroups::AioSdkVersion = savedVersion_;
}

QImage AioRendering::Draw(double lonDeg, double latDeg, int32_t scale, QSize size, const BeforeAreas& beforeAreas)
{
    ce::SnapshotRequest request;
    request.geometry.center = ce::geo::toGeoPoint(lonDeg, latDeg);
    request.geometry.scale = scale;
    request.size = size;
    // Engine and overlay take the same scheme, so their colours agree.
    request.scheme = chart.scheme;
    ce::DisplayList shown;
    request.info = &shown;
    // The same projection as the play's, for the canvas.
    ce::Projection projection;
    projection.setScreenSize(size);
    projection.put(request.geometry);
    ce::Viewport viewport;
    const ce::GeoInfo geoInfo(shown);
    korvan::chartview::AioCanvas canvas{ce::DrawContext{nullptr, projection.screenRect(), nullptr, &projection, &viewport, &shown}, &geoInfo};
    // At this point the list is still empty and the canvas has no painter.
    if (beforeFrame) beforeFrame(canvas);
    // Both renderers are dereferenced, so SetUp must have made them.
    AioLayers layers(canvas, *areas, *texts, shown, beforeAreas);
    request.events = &layers;
    const QImage picture = ce::drawChart(cells, request);
    // The receiver dies with this call, so its results are copied out for the test.
    lastAreas = layers.areasResult;
    lastTexts = layers.textsResult;
    last_ = request.geometry;
    lastSize_ = size;
    return picture;
}

QPoint AioRendering::PixelOf(double lonDeg, double latDeg) const
{
    ce::Projection projection;
    projection.setScreenSize(lastSize_);
    projection.put(last_);
    const ce::DrawContext at{nullptr, projection.screenRect(), nullptr, &projection, nullptr, nullptr};
    return at.toDevice(ce::geo::toGeoPoint(lonDeg, latDeg)).toPoint();
}

// The token must lie within the scheme's table, since the optional is dereferenced unchecked.
QColor AioRendering::TokenColour(int32_t token) const { return ce::fromColorRef(*chart.MainViewColor(token, chart.scheme)); }

}  // namespace navtor::test
