#pragma once
// The text renderer of the Admiralty Information Overlay: labels the notices that the area
// renderer's last completed pass drew with their object names (the AIO symbol set's "AOI_NAME"
// with its "STRING" parameter) at the centre of each outline, at scale 0.75 and 1.0 for the
// highlighted notice; with "Texts" off only the highlighted notice. The picture changes only
// when every label was drawn. Render runs on the chart view's drawing thread; a pass's labels are
// those the area renderer's NoticeLabels laid out before, or ahead of the pass, and the rest laid
// out at once on the chart engine's frame threads and kept there for the passes after it.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "aio/AioPassKey.h"
#include "aio/AioPicture.h"
#include "aio/CritSection.h"
#include "aio/NavtorAIOLayerRenderer.h"
#include "aio/NoticeLabels.h"
#include "aio/NoticeLayer.h"
#include "aio/NavtorAIOManager.h"

namespace navtor {

class NavtorAIOTextLayerRenderer;
using NavtorAIOTextLayerRendererSP = sdk::SDKRefPtr<NavtorAIOTextLayerRenderer>;

class NavtorAIOTextLayerRenderer : public IAIOLayerRenderer {
public:
    NavtorAIOTextLayerRenderer(NavtorAIOManagerSP manager, NavtorAIOLayerRendererSP areaRenderer);

    int32_t AddRef() override;
    int32_t Release() override;
    // "IAIOLayerRenderer" and "ISDKComponent"; SDK_E_ARGUMENT for a null or filled out pointer.
    sdk::SDKResult QueryInterface(const sdk::InterfaceId& id, void** out) override;
    sdk::SDKResult Render(const GeoCanvas* canvas, QPainter* dc) override;
    virtual ~NavtorAIOTextLayerRenderer();

    virtual sdk::SDKResult CreateBitmapRenderTarget(const sdk::SizeU& size, const uint32_t* stride, const void* pixels,
                                                    sdk::gfx::RenderTargetSP& target, sdk::vis::scene::ITextureSP& texture);
    virtual sdk::SDKResult GetGraphicContext(sdk::vis::scene::IGraphicContextSP& out);
    virtual sdk::SDKResult RenderTextLayer(const RenderedFeatures& drawn, const sdk::gfx::RenderTargetSP& target, const GeoCanvas* canvas,
                                           bool texts, const sdk::gdb::ObjectID& highlighted, const QPointF& origin);
    virtual sdk::SDKResult RenderFeatureText(const RenderedFeature& feature, const sdk::gfx::RenderTargetSP& target, bool highlighted);

private:
    // The visual objects of a pass's labels into mPreparedLabels, before the labels are drawn in
    // map order: those laid out before (the area renderer's NoticeLabels, laid out by earlier
    // passes or ahead of this one while the chart was drawn) as they are, the others made, each
    // laying its label out, at once on the chart engine's frame threads, or on the caller for a
    // few (waking the threads for them would cost more than it saves, the most on a busy
    // machine). None when the label symbol cannot be found, and none of a label that could not be
    // made: each such label's drawing then makes its own, and meets the failure where it belongs.
    void prepareLabels(const RenderedFeatures& drawn, const sdk::gfx::RenderTargetSP& target, bool texts,
                       const sdk::gdb::ObjectID& highlighted);
    struct PreparedLabel {
        float scale = 0;
        sdk::vis::sdl::IVisualObjectSP visual;
    };
    // By the feature it labels; for the pass that made them only.
    std::unordered_map<const sdk::gdb::IFeature*, PreparedLabel> mPreparedLabels;

    const NavtorAIOManager::SDLSymbolizations mSymbolization = kLabelSymbolization;
    const std::u16string mSymbolName{kLabelSymbolName};
    const std::u16string mTextParameterName{kLabelTextParameterName};
    sorna::util::CritSection mLock;
    int32_t mRefCount = 0;
    NavtorAIOManagerSP mManager;
    NavtorAIOLayerRendererSP mAreaRenderer;
    sdk::vis::scene::IGraphicContextSP mGraphicContext;
    KeptPictureTexture mPictureTexture;  // the texture the labels are drawn on, kept for the next pass
    // What the last completed pass that drew labels drew from: the view, the portrayal, the
    // area pass whose notices it labelled, whether the texts were shown and the highlighted
    // notice; and its drawing, put over the chart picture of every pass of its key.
    struct TextPassKey {
        ViewKey view;
        NavtorAIOManager::PortrayalState portrayal;
        uint64_t publication = 0;
        bool texts = false;
        sdk::gdb::ObjectID highlighted;
        friend bool operator==(const TextPassKey&, const TextPassKey&) = default;
    };
    struct KeptPass {
        TextPassKey key;
        NoticeLayer layer;
    };
    std::optional<KeptPass> mKeptPass;
};

}  // namespace navtor
