// The area renderer's draw pass: the notices of the shown layer groups drawn in list order on a
// transparent toolkit texture with the selection mark over the highlighted one, and that
// drawing put over the chart picture, with the map of what was drawn published, only when the
// whole pass succeeded.

#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "aio/AioDrawScopes.h"
#include "aio/AioPassCounts.h"
#include "aio/AioPicture.h"
#include "aio/NavtorAIOLayerRenderer.h"
#include "aio/NoticeLayer.h"

namespace navtor {

using namespace sdk;

namespace {

// The notices a pass's first query found, forgotten when the pass ends however it ends.
class HandedOver {
public:
    explicit HandedOver(std::optional<std::vector<gdb::IFeatureSP>>& features) : features_(features) {}
    ~HandedOver() { features_.reset(); }
    HandedOver(const HandedOver&) = delete;
    HandedOver& operator=(const HandedOver&) = delete;

private:
    std::optional<std::vector<gdb::IFeatureSP>>& features_;
};

// What a pass made for itself, forgotten when it ends however it ends: the outlines worked out
// ahead are found by the notice's address, which a later pass's notice may have.
template <class Outlines, class Visuals>
class ForgottenAtTheEnd {
public:
    ForgottenAtTheEnd(Outlines& outlines, Visuals& visuals) : outlines_(outlines), visuals_(visuals) {}
    ~ForgottenAtTheEnd()
    {
        outlines_.clear();
        visuals_ = Visuals{};
    }
    ForgottenAtTheEnd(const ForgottenAtTheEnd&) = delete;
    ForgottenAtTheEnd& operator=(const ForgottenAtTheEnd&) = delete;

private:
    Outlines& outlines_;
    Visuals& visuals_;
};

}  // namespace

SDKResult NavtorAIOLayerRenderer::Render(const GeoCanvas* canvas, QPainter* dc)
{
    SDKResult result = SDK_E_INTERNAL;
    try {
        ClearRenderedFeatures();  // nothing can be picked until a pass completes
        if (!canvas) return result;  // "Passed instance of Geo Canvas is NULL"
        if (!dc) return result;      // "Passed instance of HDC is NULL"
        if (!mManager) return SDK_OK;
        NavtorAIOWorkspaceProviderSP provider;
        if (SDKFailed(mManager->GetWorkspaceProvider(provider)) || !provider)
            return result;  // "Failed to obtain AIO workspace provider from AIO manager"
        SDKRefPtr<gdb::IWorkspace> workspace;
        uint64_t opening = 0;
        if (SDKFailed(provider->GetWorkspaceAndOpening(workspace, opening)))
            return result;  // "Failed to obtain AIO workspace from AIO workspace provider"
        if (!workspace) return SDK_OK;  // no AIO database installed, or the overlay switched off
        // The state number before anything of the pass reads the state.
        const uint64_t changes = GetStateChanges();
        // A picture without a notice of the shown groups in it is not copied at all: the chart's
        // frame then costs the overlay no more than this query.
        // What it finds is handed to the drawing below, which would otherwise ask again.
        const ce::DrawContext& ctx = canvas->context;
        const HandedOver handed(mQueriedInView);
        if (ctx.projection) {
            std::vector<gdb::IFeatureSP> inView;
            if (!SDKFailed(noticesOfView(workspace, opening, ctx, inView))) {
                if (inView.empty()) return SDK_OK;
                mQueriedInView = std::move(inView);
            }
        }
        QImage* picture = PictureOf(dc);
        if (!picture) return result;  // "Failed to obtain source DC bitmap"
        // An unchanged view, notices and state get the last pass's drawing over their picture.
        std::optional<AreaPassKey> key = passKeyOf(opening, shownState(), *canvas, *dc, *picture);
        if (key && mKeptPass && mKeptPass->key == *key && PutOver(mKeptPass->layer, *picture)) {
            publish(mKeptPass->drawn, mKeptPass->publication);
            CountAioPass(AioPassEnd::AreasReused);
            return SDK_OK;
        }
        // The last drawing's pixels are drawn over anew.
        NoticeLayer layer = mKeptPass ? std::move(mKeptPass->layer) : NoticeLayer{};
        mKeptPass.reset();
        const SizeU size{uint32_t(picture->width()), uint32_t(picture->height())};
        gfx::RenderTargetSP target;
        vis::scene::ITextureSP texture;
        if (SDKFailed(LayerRenderTarget(mGraphicContext, mPictureTexture, size, true, target, texture)) || !target || !texture)
            return result;  // "Failed to obtain Render Target to render AIO layer"
        vis::scene::IGraphicContextSP context;
        if (SDKFailed(GetGraphicContext(context)) || !context) return result;
        geometry::GeometryPathFactorySP pathFactory;
        if (SDKFailed(GetGeometryPathFactory(pathFactory)) || !pathFactory) return result;
        gfx::RenderTargetFactorySP targetFactory;
        if (SDKFailed(GetRenderTargetFactory(targetFactory)) || !targetFactory) return result;
        // The outlines of a pass over the view, the workspace and the cells of the last are kept.
        mPassOutlinesKey = key ? std::optional(OutlinesKey{key->view, key->opening, key->cells}) : std::nullopt;
        const SDKResult pass = RenderToTarget(workspace, context, target, targetFactory, pathFactory, canvas, PictureOrigin(*dc));
        mPassOutlinesKey.reset();
        if (SDKFailed(pass)) {
            mKeptOutlines.reset();
            return result;  // "Failed to render AIO layer on texture"
        }
        // Nothing drawn (2): the picture stays as it was.
        if (pass != SDK_OK) return SDK_OK;
        KeptPass kept{{}, {}, 0, std::move(layer)};
        if (SDKFailed(LayerOfTexture(texture, size, kept.layer)) || !PutOver(kept.layer, *picture))
            return result;  // "Failed to update HBITMAP image"
        CountAioPass(AioPassEnd::AreasDrawn);
        // Kept for the next pass only when nothing of the state or the portrayal changed while
        // this one ran.
        NavtorAIOManager::PortrayalState portrayal;
        if (key && GetStateChanges() == changes && !SDKFailed(mManager->GetPortrayalState(portrayal)) && portrayal == key->portrayal) {
            kept.key = std::move(*key);
            if (!SDKFailed(GetRenderedFeaturesAndPublication(kept.drawn, kept.publication)) && kept.publication != 0)
                mKeptPass = std::move(kept);
        }
        return SDK_OK;
    } catch (const std::exception&) {
        mKeptPass.reset();
        mPassOutlinesKey.reset();
        mKeptOutlines.reset();
        return result;
    }
}

SDKResult NavtorAIOLayerRenderer::NoticesInView(const GeoCanvas* canvas, bool* any)
{
    if (!any) return SDK_E_POINTER;
    *any = true;
    try {
        if (!canvas || !canvas->context.projection) return SDK_E_POINTER;
        SDKRefPtr<gdb::IWorkspace> workspace;
        uint64_t opening = 0;
        if (mManager) {
            NavtorAIOWorkspaceProviderSP provider;
            if (SDKFailed(mManager->GetWorkspaceProvider(provider)) || !provider) return SDK_E_INTERNAL;
            if (SDKFailed(provider->GetWorkspaceAndOpening(workspace, opening))) return SDK_E_INTERNAL;
        }
        std::vector<gdb::IFeatureSP> inView;
        if (workspace && SDKFailed(noticesOfView(workspace, opening, canvas->context, inView))) return SDK_E_INTERNAL;
        *any = !inView.empty();
        if (!*any) {
            ClearRenderedFeatures();
            return SDK_OK;
        }
        gdb::ObjectID highlighted;
        {
            sorna::util::AutoLockCritSection g(mLock);
            highlighted = mHighlightedOid;
        }
        mLabels.layOutAhead(inView, opening, ResolutionDpi(canvas->context.projection->get()), GetTextsVisible() != 0, highlighted);
        return SDK_OK;
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOLayerRenderer::RenderToTarget(const SDKRefPtr<gdb::IWorkspace>& workspace, const vis::scene::IGraphicContextSP& context,
                                                 const gfx::RenderTargetSP& target, const gfx::RenderTargetFactorySP& targetFactory,
                                                 const geometry::GeometryPathFactorySP& pathFactory, const GeoCanvas* canvas,
                                                 const QPointF& origin)
{
    SDKResult result = SDK_E_POINTER;
    try {
        mVisibleAvcsDatasets.clear();
        mClipRectPath.reset();
        mAioDatasetPaths.clear();
        if (!workspace || !context || !target || !targetFactory || !pathFactory || !canvas) return result;
        const ce::DrawContext& ctx = canvas->context;
        if (!ctx.projection) return result;  // "Passed instance of Geo Projection is NULL"
        if (!ctx.viewport) return result;    // "Passed instance of Map Viewport is NULL"
        result = SDK_E_INTERNAL;
        if (!canvas->geoInfo) return result;  // "Passed instance of Geo Info is NULL"
        std::vector<gdb::IFeatureSP> features;
        if (mQueriedInView) {
            features = std::move(*mQueriedInView);
            mQueriedInView.reset();
        } else if (SDKFailed(QueryViewFeatures(workspace, ctx.projection, ctx.viewport, &ctx.rect, features))) {
            return result;  // "Failed to obtain a list of AIO objects to display"
        }
        if (features.empty()) return SDK_S_FALSE_RESULT;
        if (SDKFailed(CollectVisibleAvcsDatasets(canvas->geoInfo, mVisibleAvcsDatasets)))
            return result;  // "Failed to collect visible AVCS datasets list"
        if (SDKFailed(target->SetResolution(ResolutionDpi(ctx.projection->get()))))
            return result;  // "Failed to apply new DPI to render target"
        SizeU size;
        if (SDKFailed(target->GetSize(&size))) return result;  // "Failed to obtain render target size"
        // The paths are in the painter's logical pixels; the target's are the picture's.
        const Matrix2DF matrix{1, 0, 0, 1, float(origin.x()), float(origin.y())};
        StartFinishDraw drawing(target);
        if (SDKFailed(target->SetTransform(matrix))) return result;  // "Failed to apply transformation matrix to render target"
        gdb::ObjectID highlighted;
        {
            sorna::util::AutoLockCritSection g(mLock);
            highlighted = mHighlightedOid;
        }
        // The picture's own pixels, as the painter's clip sees them.
        const QRect device(-QPoint(int(origin.x()), int(origin.y())), QSize(int(size.width), int(size.height)));
        const ClipRect clip{device.left(), device.top(), device.right() + 1, device.bottom() + 1};
        const ForgottenAtTheEnd forgotten(mOutlines, mPassVisuals);
        prepareOutlines(features, canvas, clip, pathFactory);
        RenderedFeatures drawn;
        for (const gdb::IFeatureSP& feature : features)
            if (SDKFailed(RenderFeature(feature, canvas, clip, target, targetFactory, pathFactory, drawn, highlighted)))
                return result;  // "Failed to render AIO feature"
        if (SDKFailed(RenderSelectionMark(highlighted, context, target, targetFactory, drawn)))
            return result;  // "Failed to render selection mark for AIO feature"
        // The target paints what it was given as its drawing ends: the pass succeeded only once
        // that is done.
        if (SDKFailed(drawing.finish())) return result;  // "Failed to render AIO layer on texture"
        if (SDKFailed(SetRenderedFeatures(drawn))) return result;  // "Failed to store rendered AIO features list"
        keepOutlines();
        mVisibleAvcsDatasets.clear();
        mClipRectPath.reset();
        mAioDatasetPaths.clear();
        return SDK_OK;
    } catch (const std::exception&) {
        return result;
    }
}

SDKResult NavtorAIOLayerRenderer::CreateBitmapRenderTarget(const SizeU& size, const uint32_t* stride, const void* pixels,
                                                           gfx::RenderTargetSP& target, vis::scene::ITextureSP& texture)
{
    return BitmapRenderTarget(mGraphicContext, mPictureTexture, size, stride, pixels, true, target, texture);
}

SDKResult NavtorAIOLayerRenderer::GetGraphicContext(vis::scene::IGraphicContextSP& out) { return GraphicContextOf(mGraphicContext, out); }

namespace {

// A factory of the graphic context, fetched once into `cache`.
template <class Factory>
SDKResult CachedFactory(NavtorAIOLayerRenderer& renderer, SDKRefPtr<Factory>& cache,
                        SDKResult (vis::scene::IGraphicContext::*get)(Factory**), SDKRefPtr<Factory>& out)
{
    try {
        out.reset();
        if (!cache) {
            vis::scene::IGraphicContextSP context;
            if (SDKFailed(renderer.GetGraphicContext(context)) || !context) return SDK_E_INTERNAL;  // "Failed to obtain graphic context"
            SDKRefPtr<Factory> made;
            if (SDKFailed(((*context).*get)(made.put())) || !made) return SDK_E_INTERNAL;  // "Failed to obtain ... factory from graphic context"
            cache = made;
        }
        out = cache;
        return SDK_OK;
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;
    }
}

}  // namespace

SDKResult NavtorAIOLayerRenderer::GetGeometryPathFactory(geometry::GeometryPathFactorySP& out)
{
    return CachedFactory(*this, mGeometryPathFactory, &vis::scene::IGraphicContext::GetGeometryPathFactory, out);
}

SDKResult NavtorAIOLayerRenderer::GetRenderTargetFactory(gfx::RenderTargetFactorySP& out)
{
    return CachedFactory(*this, mRenderTargetFactory, &vis::scene::IGraphicContext::GetRenderTargetFactory, out);
}

}  // namespace navtor
