#include "aio/NavtorAIOTextLayerRenderer.h"

#include <exception>

#include "aio/CountedUnderLock.h"
#include "aio/RendererInterfaces.h"

#include "aio/AioDrawScopes.h"
#include "aio/AioPassCounts.h"
#include "aio/AioPicture.h"

namespace navtor {

using namespace sdk;

namespace {

// The labels a pass made ahead, forgotten when it ends however it ends: they are found by the
// feature's address, which a later pass's feature may have.
template <class Prepared>
class PreparedForThePass {
public:
    explicit PreparedForThePass(Prepared& prepared) : prepared_(prepared) {}
    ~PreparedForThePass() { prepared_.clear(); }
    PreparedForThePass(const PreparedForThePass&) = delete;
    PreparedForThePass& operator=(const PreparedForThePass&) = delete;

private:
    Prepared& prepared_;
};

}  // namespace

NavtorAIOTextLayerRenderer::NavtorAIOTextLayerRenderer(NavtorAIOManagerSP manager, NavtorAIOLayerRendererSP areaRenderer)
    : mManager(std::move(manager)), mAreaRenderer(std::move(areaRenderer))
{
}

NavtorAIOTextLayerRenderer::~NavtorAIOTextLayerRenderer() = default;

int32_t NavtorAIOTextLayerRenderer::AddRef() { return AddRefUnder(mLock, mRefCount); }

int32_t NavtorAIOTextLayerRenderer::Release() { return ReleaseUnder(this, mLock, mRefCount); }

SDKResult NavtorAIOTextLayerRenderer::QueryInterface(const InterfaceId& id, void** out)
{
    return AnswerRendererInterface(this, id, out, SDK_E_ARGUMENT);
}

SDKResult NavtorAIOTextLayerRenderer::Render(const GeoCanvas* canvas, QPainter* dc)
{
    SDKResult result = SDK_E_POINTER;
    try {
        if (!canvas || !dc) return result;
        result = SDK_E_NOT_INITIALISED;
        if (!mAreaRenderer) return result;  // "The AIO layer renderer instance is NULL"
        result = SDK_E_INTERNAL;
        // The state number before anything of the pass reads the state.
        const uint64_t changes = mAreaRenderer->GetStateChanges();
        RenderedFeatures drawn;
        uint64_t publication = 0;
        if (SDKFailed(mAreaRenderer->GetRenderedFeaturesAndPublication(drawn, publication)))
            return result;  // "Failed to obtain a list of rendered AIO features"
        if (drawn.empty()) return SDK_OK;
        const bool texts = mAreaRenderer->GetTextsVisible() != 0;
        gdb::ObjectID highlighted;
        if (SDKFailed(mAreaRenderer->GetHighlightedFeature(highlighted))) return result;
        if (!texts && highlighted == gdb::kNullObjectID) return SDK_OK;
        QImage* picture = PictureOf(dc);
        if (!picture) return result;  // "Failed to obtain source DC bitmap"
        // The labels of the notices an unchanged view's area pass handed back, in the same state,
        // are the ones the last pass drew.
        std::optional<TextPassKey> key;
        if (mManager && canvas->context.projection && publication != 0) {
            key = TextPassKey{ViewKeyOf(*canvas, *dc, *picture), {}, publication, texts, highlighted};
            if (SDKFailed(mManager->GetPortrayalState(key->portrayal))) key.reset();
        }
        if (key && mKeptPass && mKeptPass->key == *key && PutOver(mKeptPass->layer, *picture)) {
            CountAioPass(AioPassEnd::TextsReused);
            return SDK_OK;
        }
        // The last drawing's pixels are drawn over anew.
        NoticeLayer layer = mKeptPass ? std::move(mKeptPass->layer) : NoticeLayer{};
        mKeptPass.reset();
        const SizeU size{uint32_t(picture->width()), uint32_t(picture->height())};
        gfx::RenderTargetSP target;
        vis::scene::ITextureSP texture;
        // No anti-aliasing for the labels: the symbol set's texts come as they are.
        if (SDKFailed(LayerRenderTarget(mGraphicContext, mPictureTexture, size, false, target, texture)) || !target || !texture)
            return result;  // "Failed to obtain Render Target to render AIO layer"
        if (RenderTextLayer(drawn, target, canvas, texts, highlighted, PictureOrigin(*dc)) != SDK_OK)
            return result;  // "Failed to render AIO text layer on texture"
        if (SDKFailed(LayerOfTexture(texture, size, layer)) || !PutOver(layer, *picture)) return result;  // "Failed to update HBITMAP image"
        CountAioPass(AioPassEnd::TextsDrawn);
        // Kept only when nothing of the state or the portrayal changed while the labels were drawn.
        NavtorAIOManager::PortrayalState portrayal;
        if (key && mAreaRenderer->GetStateChanges() == changes && !SDKFailed(mManager->GetPortrayalState(portrayal)) &&
            portrayal == key->portrayal)
            mKeptPass = KeptPass{std::move(*key), std::move(layer)};
        return SDK_OK;
    } catch (const std::exception&) {
        mKeptPass.reset();
        return result;
    }
}

SDKResult NavtorAIOTextLayerRenderer::CreateBitmapRenderTarget(const SizeU& size, const uint32_t* stride, const void* pixels,
                                                               gfx::RenderTargetSP& target, vis::scene::ITextureSP& texture)
{
    // No anti-aliasing for the labels: the symbol set's texts come as they are.
    return BitmapRenderTarget(mGraphicContext, mPictureTexture, size, stride, pixels, false, target, texture);
}

SDKResult NavtorAIOTextLayerRenderer::GetGraphicContext(vis::scene::IGraphicContextSP& out) { return GraphicContextOf(mGraphicContext, out); }

SDKResult NavtorAIOTextLayerRenderer::RenderTextLayer(const RenderedFeatures& drawn, const gfx::RenderTargetSP& target, const GeoCanvas* canvas,
                                                      bool texts, const gdb::ObjectID& highlighted, const QPointF& origin)
{
    SDKResult result = SDK_E_POINTER;
    try {
        if (!target || !canvas || !canvas->context.projection) return result;
        result = SDK_E_INTERNAL;
        if (SDKFailed(target->SetResolution(ResolutionDpi(canvas->context.projection->get()))))
            return result;  // "Failed to apply new DPI to render target"
        StartFinishDraw drawing(target);
        if (SDKFailed(target->SetTransform(Matrix2DF{1, 0, 0, 1, float(origin.x()), float(origin.y())})))
            return result;  // "Failed to apply transformation matrix to render target"
        const PreparedForThePass prepared(mPreparedLabels);
        prepareLabels(drawn, target, texts, highlighted);
        for (const auto& [id, feature] : drawn) {
            const bool isHighlighted = id == highlighted;
            if (!texts && !isHighlighted) continue;
            if (SDKFailed(RenderFeatureText(feature, target, isHighlighted))) return result;  // "Failed to render AIO feature text"
        }
        if (SDKFailed(drawing.finish())) return result;  // the labels painted as the drawing ends
        return SDK_OK;
    } catch (const std::exception&) {
        return result;
    }
}

SDKResult NavtorAIOTextLayerRenderer::RenderFeatureText(const RenderedFeature& feature, const gfx::RenderTargetSP& target, bool highlighted)
{
    SDKResult result = SDK_E_POINTER;
    try {
        const float scale = LabelScale(highlighted);
        if (!feature.feature || !feature.path || !target) return result;
        result = SDK_E_NOT_INITIALISED;
        if (!mManager) return result;  // "Instance of AIO manager is NULL"
        result = SDK_E_INTERNAL;
        // The label: the object name; a notice without one has none.
        const std::optional<std::u16string> name = TextAttribute(feature.feature, kAttributeObjectName);
        if (!name || name->empty()) return SDK_OK;
        geometry::GeometryPathUtilsSP utils;
        if (SDKFailed(QueryAs(feature.path.get(), utils)) || !utils) return result;  // "Failed to obtain utils interface from geometry path"
        bool empty = false;
        if (SDKFailed(utils->IsEmpty(&empty))) return result;  // "Failed to determine, if path is empty or not"
        if (empty) return SDK_OK;
        vis::sdl::ISymbolSetCatalogSP catalog;
        if (SDKFailed(mManager->GetSymbolSetCatalog(catalog)) || !catalog) return result;
        vis::sdl::ISymbolizerSP symbolizer;
        if (SDKFailed(mManager->GetSymbolizer(symbolizer)) || !symbolizer) return result;
        RectF bounds;
        if (SDKFailed(utils->GetBounds(kIdentityMatrix, &bounds))) return result;  // "Failed to calculate path bounds for geometry path"
        const Matrix2DF at{1, 0, 0, 1, bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.5f};
        // The label the pass made ahead, or made here.
        vis::sdl::IVisualObjectSP visual;
        if (const auto ahead = mPreparedLabels.find(feature.feature.get()); ahead != mPreparedLabels.end() && ahead->second.scale == scale) {
            visual = ahead->second.visual;
        } else {
            LabelSymbol symbol;
            if (SDKFailed(LabelSymbolOf(*mManager, catalog, mSymbolization, mSymbolName, mTextParameterName, symbol))) return result;
            if (SDKFailed(MakeLabel(catalog, symbolizer, symbol, *name, scale, target, visual)))
                return result;  // "Failed to create visual object for AIO feature text"
        }
        const PushPopTransformationMatrix placed(target, at);
        if (SDKFailed(symbolizer->Symbolize(visual.get(), target.get(), nullptr, kIdentityMatrix, nullptr)))
            return result;  // "Failed to symbolize AIO feature text"
        return SDK_OK;
    } catch (const std::exception&) {
        return result;
    }
}

}  // namespace navtor
