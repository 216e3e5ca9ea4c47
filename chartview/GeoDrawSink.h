#pragma once
// The view's receiver of the chart engine's drawing events. While the engine plays a drawing it
// reports each drawing stage it passes; the sink slots the program's own layers into the chart
// at fixed depths: the AIO area layer after stage 4099 (over the chart's area fills), the radar
// echo image after stage 5099 (under the chart's lines and symbols), the AIO text layer after
// stage 8099 (over everything but the chart's texts). Each layer is drawn at most once per
// pass; what the play did not reach is drawn after it. Runs on the view's drawing thread only.

#include <QPainter>

#include <cstdint>
#include <vector>

#include "platform/win/Com.h"

namespace korvan::chartview {

enum class AioLayer : int32_t { Areas = 0, Texts = 1 };

// The layers one drawing slots into the chart: the view's AIO renderers and its radar overlay.
class LayersForDrawSink {
public:
    virtual ~LayersForDrawSink() = default;
    // The AIO overlay is attached and shown for this drawing.
    virtual bool AioShown() const = 0;
    // The radar overlay is on for this drawing.
    virtual bool RadarShown() const = 0;
    virtual void RenderAioLayer(QPainter& dc, AioLayer layer) = 0;
    // Draws the radar echo image when the overlay is on; 0.
    virtual win::HRESULT DrawRadarOverlay(QPainter& dc) = 0;
};

class GeoDrawSink {
public:
    // Drawing stages after which the layers go in.
    static constexpr int32_t kAioAreasAfter = 4099;
    static constexpr int32_t kRadarAfter = 5099;
    static constexpr int32_t kAioTextsAfter = 8099;

    explicit GeoDrawSink(LayersForDrawSink& layers) : layers_(layers) {}

    // A drawing begins: nothing of it is drawn yet.
    void BeginPass();
    // The engine reached `stage` drawing into `dc`. A stage below the one at which the radar
    // image was drawn starts a new pass. At most one AIO layer per event. The radar overlay's
    // result when it drew, else S_OK.
    win::HRESULT StageReached(QPainter& dc, int32_t stage);
    // After the play: the AIO layers the stages did not reach, areas before texts.
    void EndPass(QPainter& dc);
    // The stages after which the drawing's layers go in, for the engine to have the chart below
    // them complete there.
    std::vector<int32_t> Levels() const;

    bool radarDrawn() const { return radarDrawn_; }
    bool aioAreasDrawn() const { return aioLayerDrawn; }
    bool aioTextsDrawn() const { return aioTextLayerDrawn; }
    int32_t lastStage() const { return lastStage_; }

private:
    LayersForDrawSink& layers_;
    int32_t lastStage_ = 0;  // the stage at which the radar image was drawn
    bool radarDrawn_ = false;
    bool aioLayerDrawn = false;
    bool aioTextLayerDrawn = false;
};

}  // namespace korvan::chartview
