#pragma once
// One program folder for the whole test program with the toolkit configured, the portrayal
// catalogues the build writes, the generated overlay exchange set compiled into its AIO
// database and the generated ENC cells KV500001 and KV500002 as the AVCS database "CAES"; and
// the chart picture of those cells drawn by the chart engine with the overlay's two renderers
// slotted in as the chart view slots them.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <functional>
#include <memory>

#include "aio/AioNeeds.h"
#include "aio/NavtorAIOLayerManager.h"
#include "aio/NavtorAIOLayerRenderer.h"
#include "outside/chartengine/draw/DisplayList.h"
#include "outside/chartengine/store/Database.h"

namespace navtor::test {

// The chart as the overlay sees it: the engine's own colours of a scheme, presentation library
// "S52" unless set otherwise.
class EngineColourChart final : public ChartForAio {
public:
    std::optional<std::string> MainViewPresentationLibrary() const override { return library; }
    std::optional<uint32_t> MainViewColor(int32_t index, int32_t scheme) const override;
    std::optional<int32_t> ColourScheme() const override { return scheme; }
    std::optional<int32_t> PresentationValue() const override { return presentation; }
    int32_t scheme = 0;
    int32_t presentation = 4900;  // dots per metre
    std::optional<std::string> library = "S52";
};

class AioRendering : public ::testing::Test {
public:
    // What a drawing may do to the list of shown data sets the engine filled, just before the
    // areas are drawn.
    using BeforeAreas = std::function<void(ce::DisplayList& shown, QPainter& dc)>;

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The chart picture around (lon, lat) at 1:`scale`, `size` pixels, with both AIO layers.
    QImage Draw(double lonDeg, double latDeg, int32_t scale, QSize size = QSize(800, 600), const BeforeAreas& beforeAreas = {});
    // Where a position lies on the last picture.
    QPoint PixelOf(double lonDeg, double latDeg) const;
    // The colour of a chart colour token in the current scheme.
    QColor TokenColour(int32_t token) const;

    // What a drawing does with its canvas as the frame begins, before the chart is drawn (the
    // chart view asks the area renderer for the notices in view there); none: nothing.
    std::function<void(const korvan::chartview::AioCanvas& canvas)> beforeFrame;
    static std::shared_ptr<ce::Database> cells;
    static EngineColourChart chart;
    NavtorAIOLayerRendererSP areas;
    sdk::SDKRefPtr<korvan::chartview::AioLayerRenderer> texts;
    sdk::SDKResult created = sdk::SDK_E_INTERNAL;
    sdk::SDKResult lastAreas = sdk::SDK_E_INTERNAL, lastTexts = sdk::SDK_E_INTERNAL;

private:
    ce::ProjectionInit last_;
    QSize lastSize_;
    int32_t savedVersion_ = 0;
};

}  // namespace navtor::test
