/*
 * Slots the program's own layers into the engine's drawing by comparing reported stages with fixed
 * thresholds. BeginPass clears the per-pass flags, StageReached draws what has come due, and
 * EndPass makes up for AIO layers still missing.
 */
#include "chartview/GeoDrawSink.h"

namespace korvan::chartview {

void GeoDrawSink::BeginPass()
{
    lastStage_ = 0;
    radarDrawn_ = aioLayerDrawn = aioTextLayerDrawn = false;
}

win::HRESULT GeoDrawSink::StageReached(QPainter& dc, int32_t stage)
{
    if (radarDrawn_ && stage < lastStage_) BeginPass();
    if (layers_.AioShown()) {
        // A jump past both thresholds, say from 4000 to 9000, draws only the areas here; the texts
        // wait for the next event or EndPass.
        if (!aioLayerDrawn && stage > kAioAreasAfter) {
            aioLayerDrawn = true;
            layers_.RenderAioLayer(dc, AioLayer::Areas);
        } else if (!aioTextLayerDrawn && stage > kAioTextsAfter) {
            aioTextLayerDrawn = true;
            layers_.RenderAioLayer(dc, AioLayer::Texts);
        }
    }
    if (radarDrawn_ || stage <= kRadarAfter) return win::S_OK;
    const win::HRESULT hr = layers_.DrawRadarOverlay(dc);
    // Set whatever the call returned, so a failed overlay is not tried again in this pass.
    radarDrawn_ = true;
    lastStage_ = stage;
    return hr;
}

std::vector<int32_t> GeoDrawSink::Levels() const
{
    std::vector<int32_t> levels;
    if (layers_.AioShown()) levels = {kAioAreasAfter, kAioTextsAfter};
    if (layers_.RadarShown()) levels.push_back(kRadarAfter);
    return levels;
}

void GeoDrawSink::EndPass(QPainter& dc)
{
    if (!layers_.AioShown()) return;
    if (!aioLayerDrawn) {
        aioLayerDrawn = true;
        layers_.RenderAioLayer(dc, AioLayer::Areas);
    }
    if (!aioTextLayerDrawn) {
        aioTextLayerDrawn = true;
        layers_.RenderAioLayer(dc, AioLayer::Texts);
    }
}

}  // namespace korvan::chartview
