#include "chartview/GeoDrawSink.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

namespace korvan::chartview {
namespace {

// Records what the sink drew, in order: "areas", "texts", "radar".
struct RecordingLayers final : LayersForDrawSink {
    bool aio = true;
    bool radar = true;  // the radar overlay is on
    std::vector<std::string> drawn;
    bool AioShown() const override { return aio; }
    bool RadarShown() const override { return radar; }
    void RenderAioLayer(QPainter&, AioLayer layer) override { drawn.push_back(layer == AioLayer::Areas ? "areas" : "texts"); }
    win::HRESULT DrawRadarOverlay(QPainter&) override
    {
        if (radar) drawn.push_back("radar");
        return win::S_OK;
    }
};

struct SinkCase {
    const char* name;
    bool aio;
    std::vector<int32_t> stages;
    std::vector<std::string> drawn;  // after the stages
    std::vector<std::string> afterPlay;
};

class GeoDrawSinkTest : public ::testing::TestWithParam<SinkCase> {};

TEST_P(GeoDrawSinkTest, SlotsEachLayerAtItsStage)
{
    const SinkCase& c = GetParam();
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter dc(&image);
    RecordingLayers layers;
    layers.aio = c.aio;
    GeoDrawSink sink(layers);
    sink.BeginPass();
    for (int32_t stage : c.stages) EXPECT_EQ(sink.StageReached(dc, stage), win::S_OK);
    EXPECT_EQ(layers.drawn, c.drawn);
    layers.drawn.clear();
    sink.EndPass(dc);
    EXPECT_EQ(layers.drawn, c.afterPlay);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, GeoDrawSinkTest,
    ::testing::Values(
        // The engine's own phases (priority x 1000 + 100) of one play.
        SinkCase{"OnePlay", true, {100, 1100, 2100, 3100, 4100, 5100, 6100, 7100, 8100, 9100}, {"areas", "radar", "texts"}, {}},
        // One AIO layer per event: the texts wait for the next event above 8099.
        SinkCase{"JumpPastBoth", true, {4000, 9000}, {"areas", "radar"}, {"texts"}},
        SinkCase{"JumpThenNext", true, {4000, 9000, 9100}, {"areas", "radar", "texts"}, {}},
        // 5099 is not past the radar's stage; 5100 is, once per pass.
        SinkCase{"RadarStage", false, {5099, 5100, 5200, 6100}, {"radar"}, {}},
        // A stage below the radar's starts a new pass: everything is drawn again.
        SinkCase{"NewPass", true, {4100, 5100, 8100, 100, 4100, 5100, 8100}, {"areas", "radar", "texts", "areas", "radar", "texts"}, {}},
        // Without the AIO overlay only the radar image goes in, and nothing after the play.
        SinkCase{"NoAio", false, {4100, 8100}, {"radar"}, {}},
        // A play that ends early leaves both AIO layers to the end of the pass.
        SinkCase{"EndedEarly", true, {100, 2100}, {}, {"areas", "texts"}}),
    [](const ::testing::TestParamInfo<SinkCase>& info) { return std::string(info.param.name); });

TEST(GeoDrawSink, EachDrawingStartsAFreshPass)
{
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter dc(&image);
    RecordingLayers layers;
    layers.aio = true;
    layers.radar = false;
    GeoDrawSink sink(layers);
    // Without the radar the stages never fall below a radar stage: only the start of the next
    // drawing lets the AIO layers be drawn again.
    for (int drawing = 0; drawing < 2; ++drawing) {
        sink.BeginPass();
        for (int32_t stage : {4100, 8100}) sink.StageReached(dc, stage);
        sink.EndPass(dc);
    }
    EXPECT_EQ(layers.drawn, (std::vector<std::string>{"areas", "texts", "areas", "texts"}));
}

TEST(GeoDrawSink, AsksTheEngineForTheLevelsOfTheShownLayersOnly)
{
    RecordingLayers layers;
    GeoDrawSink sink(layers);
    using V = std::vector<int32_t>;
    EXPECT_EQ(sink.Levels(), (V{GeoDrawSink::kAioAreasAfter, GeoDrawSink::kAioTextsAfter, GeoDrawSink::kRadarAfter}));
    layers.radar = false;
    EXPECT_EQ(sink.Levels(), (V{GeoDrawSink::kAioAreasAfter, GeoDrawSink::kAioTextsAfter}));
    layers.aio = false;
    EXPECT_TRUE(sink.Levels().empty()) << "no layer: the engine paints its bands through";
    layers.radar = true;
    EXPECT_EQ(sink.Levels(), V{GeoDrawSink::kRadarAfter});
}

}  // namespace
}  // namespace korvan::chartview
