#pragma once
// The text renderer of the Admiralty Information Overlay: labels the notices that the area
// renderer's last completed pass drew with their object names (the AIO symbol set's "AOI_NAME"
// with its "STRING" parameter) at the centre of each outline, at scale 0.75 and 1.0 for the
// highlighted notice; with "Texts" off only the highlighted notice. The picture changes only
// when every label was drawn. Render runs on the chart view's drawing thread; a pass's labels are
// laid out at once on the chart engine's frame threads and kept, by text, scale and resolution,
// for the passes after it.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "aio/AioPassKey.h"
#include "aio/AioPicture.h"
#include "aio/CritSection.h"
#include "aio/NavtorAIOLayerRenderer.h"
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
    // The label symbol's ids in the catalogue (0: none); the code of the step that failed.
    struct LabelSymbol {
        uint16_t symbol = 0;
        uint16_t text = 0;  // its text parameter
    };
    sdk::SDKResult labelSymbolOf(const sdk::vis::sdl::ISymbolSetCatalogSP& catalog, LabelSymbol& out);
    // A label's visual object for `name` at `scale` on `target`, which lays the label out.
    static sdk::SDKResult labelOf(const sdk::vis::sdl::ISymbolSetCatalogSP& catalog, const sdk::vis::sdl::ISymbolizerSP& symbolizer,
                                  const LabelSymbol& symbol, const std::u16string& name, float scale,
                                  const sdk::gfx::RenderTargetSP& target, sdk::vis::sdl::IVisualObjectSP& out);
    // The visual objects of a pass's labels into mPreparedLabels, before the labels are drawn in
    // map order: those this renderer laid out before (mLaidOut) as they are, the others made, each
    // laying its label out, at once on the chart engine's frame threads, or on the caller for a
    // few (waking the threads for them would cost more than it saves, the most on a busy
    // machine). None when the label symbol cannot be found, and none of a label that could not be
    // made: each such label's drawing then makes its own, and meets the failure where it belongs.
    void prepareLabels(const RenderedFeatures& drawn, const sdk::gfx::RenderTargetSP& target, bool texts,
                       const sdk::gdb::ObjectID& highlighted);
    // A label as this renderer laid it out: text, scale and resolution.
    struct LabelKey {
        std::u16string text;
        float scale = 0;
        float dotsPerInch = 0;
        friend bool operator==(const LabelKey&, const LabelKey&) = default;
    };
    struct LabelKeyHash {
        size_t operator()(const LabelKey& key) const;
    };
    // The labels laid out by earlier passes, with the catalogue, its build and the symbolizer
    // they were made of: another of these forgets them all. Bounded: emptied when full.
    struct LaidOutLabels {
        sdk::vis::sdl::ISymbolSetCatalogSP catalog;
        sdk::vis::sdl::ISymbolizerSP symbolizer;
        uint64_t catalogue = 0;
        LabelSymbol symbol;
        std::unordered_map<LabelKey, sdk::vis::sdl::IVisualObjectSP, LabelKeyHash> visuals;
    };
    LaidOutLabels mLaidOut;
    struct PreparedLabel {
        float scale = 0;
        sdk::vis::sdl::IVisualObjectSP visual;
    };
    // By the feature it labels; for the pass that made them only.
    std::unordered_map<const sdk::gdb::IFeature*, PreparedLabel> mPreparedLabels;

    const NavtorAIOManager::SDLSymbolizations mSymbolization = NavtorAIOManager::SDL_AIO;
    const std::u16string mSymbolName = u"AOI_NAME";
    const std::u16string mTextParameterName = u"STRING";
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
