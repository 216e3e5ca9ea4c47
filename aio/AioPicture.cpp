#include "aio/AioPicture.h"

#include <cstddef>
#include <cstring>
#include <exception>

#include "aio/AioNeeds.h"
#include "chartimport/senc/ToolkitCalls.h"
#include "outside/charttoolkit/GraphicContextInitParametersHelper.h"
#include "outside/chartengine/store/FrameThreads.h"
#include "outside/charttoolkit/SdkArray.h"

namespace navtor {

using namespace sdk;

QImage* PictureOf(QPainter* dc)
{
    if (!dc || !dc->device() || dc->device()->devType() != QInternal::Image) return nullptr;
    auto* picture = static_cast<QImage*>(dc->device());
    const QImage::Format f = picture->format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied ? picture : nullptr;
}

QPointF PictureOrigin(const QPainter& dc) { return dc.deviceTransform().map(QPointF(0, 0)); }

namespace {

// The fewest rows worth a thread of their own.
constexpr uint32_t kLeastCopiedRows = 64;

// `rows` rows of `stride` bytes from `from` to `to`, in bands at once on the chart engine's
// frame threads when there are rows enough.
void CopyRows(std::byte* to, const void* from, uint32_t stride, uint32_t rows)
{
    const auto* source = static_cast<const std::byte*>(from);
    ce::store::inSpansOnFrameThreads(rows, kLeastCopiedRows, [&](size_t top, size_t bottom) {
        std::memcpy(to + top * stride, source + top * stride, (bottom - top) * stride);
    });
}

}  // namespace

SDKResult GraphicContextOf(vis::scene::IGraphicContextSP& cache, vis::scene::IGraphicContextSP& out) noexcept
{
    try {
        out.reset();
        if (!cache) {
            SDKRefPtr<vis::scene::IGraphicContextFactory> factory;
            if (SDKFailed(sorna::CreateToolkitComponent("GraphicContextFactoryCID", factory)) || !factory)
                return SDK_E_INTERNAL;  // "Failed to create new graphic context factory"
            SDKRefPtr<vis::scene::IGraphicContextInitialParameters> parameters;
            if (SDKFailed(vis::scene::GraphicContextInitParametersHelper::Create(parameters.put())) || !parameters)
                return SDK_E_INTERNAL;  // "Failed to create initial parameters for new graphic context"
            vis::scene::IGraphicContextSP made;
            if (SDKFailed(factory->CreateGraphicContext(0, parameters.get(), made.put())) || !made)
                return SDK_E_INTERNAL;  // "Failed to create new graphic context instance"
            cache = made;
        }
        out = cache;
        return SDK_OK;
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;
    }
}

namespace {

// The kept texture and render target of `size` and `stride`, with a block of pixels to set the
// texture up from when `withPixels`, made again for another size or stride or for a block that
// is not there (`kept` emptied when that fails).
SDKResult KeptTextureOf(vis::scene::IGraphicContextSP& contextCache, KeptPictureTexture& kept, const SizeU& size, uint32_t stride,
                        bool withPixels)
{
    if (kept.texture && kept.target && (kept.pixels || !withPixels) && kept.size.width == size.width && kept.size.height == size.height &&
        kept.stride == stride)
        return SDK_OK;
    kept = KeptPictureTexture{};
    vis::scene::IGraphicContextSP context;
    if (SDKFailed(GraphicContextOf(contextCache, context)) || !context) return SDK_E_INTERNAL;  // "Failed to obtain graphic context instance"
    KeptPictureTexture made{size, stride, nullptr, nullptr, nullptr};
    if (withPixels) {
        const uint32_t bytes = stride * size.height;
        SDKArray* raw = nullptr;
        if (SDKFailed(SDKArrayCreate(SDKAny::kUInt8, 1, &bytes, &raw)) || !raw) return SDK_E_INTERNAL;
        made.pixels.reset(raw);
    }
    if (SDKFailed(context->CreateTexture2D(vis::scene::kTextureFormatRgba, size, made.texture.put())) || !made.texture)
        return SDK_E_INTERNAL;  // "Failed to create new 2D texture"
    if (SDKFailed(context->CreateRenderTarget(made.texture.get(), made.target.put())) || !made.target)
        return SDK_E_INTERNAL;  // "Failed to create new render Target on texture"
    if (SDKFailed(made.target->SetMeasurementUnits(gfx::kUnitsPixels)))
        return SDK_E_INTERNAL;  // "Failed to apply measurement units for render target"
    kept = std::move(made);
    return SDK_OK;
}

}  // namespace

SDKResult BitmapRenderTarget(vis::scene::IGraphicContextSP& contextCache, KeptPictureTexture& kept, const SizeU& size, const uint32_t* stride,
                             const void* pixels, bool antialias, gfx::RenderTargetSP& target, vis::scene::ITextureSP& texture) noexcept
{
    try {
        target.reset();
        texture.reset();
        if (size.width == 0 || size.height == 0) return SDK_E_INTERNAL;  // "The texture dimension is invalid"
        if (!stride || *stride == 0) return SDK_E_INTERNAL;              // "The texture stride size is invalid"
        if (!pixels) return SDK_E_INTERNAL;                              // "Pointer to texture source data is NULL"
        if (SDKFailed(KeptTextureOf(contextCache, kept, size, *stride, true))) return SDK_E_INTERNAL;
        CopyRows(kept.pixels->data.data(), pixels, *stride, size.height);
        const auto failed = [&kept] {
            kept = KeptPictureTexture{};
            return SDK_E_INTERNAL;
        };
        if (SDKFailed(kept.texture->SetupFromPixels(size, vis::scene::kPixelFormatBgra, *stride, vis::scene::kRowsTopDown, *kept.pixels)))
            return failed();  // "Failed to set-up texture with source image"
        if (SDKFailed(kept.target->SetAntialiasMode(antialias ? gfx::kAntialiasOn : gfx::kAntialiasOff)))
            return failed();  // "Failed to apply anti-aliasing mode for render target"
        target = kept.target;
        texture = kept.texture;
        return SDK_OK;
    } catch (const std::exception&) {
        kept = KeptPictureTexture{};
        target.reset();
        texture.reset();
        return SDK_E_INTERNAL;
    }
}

SDKResult LayerRenderTarget(vis::scene::IGraphicContextSP& contextCache, KeptPictureTexture& kept, const SizeU& size, bool antialias,
                            gfx::RenderTargetSP& target, vis::scene::ITextureSP& texture) noexcept
{
    try {
        target.reset();
        texture.reset();
        if (size.width == 0 || size.height == 0) return SDK_E_INTERNAL;  // "The texture dimension is invalid"
        if (SDKFailed(KeptTextureOf(contextCache, kept, size, 4 * size.width, false))) return SDK_E_INTERNAL;
        const auto failed = [&kept] {
            kept = KeptPictureTexture{};
            return SDK_E_INTERNAL;
        };
        // Cleared to transparent, and only that painted before the drawing begins.
        if (SDKFailed(kept.target->SetAntialiasMode(antialias ? gfx::kAntialiasOn : gfx::kAntialiasOff))) return failed();
        if (SDKFailed(kept.target->BeginDraw())) return failed();
        const SDKResult cleared = kept.target->Clear(ColorF{0, 0, 0, 0});
        if (SDKFailed(kept.target->EndDraw()) || SDKFailed(cleared)) return failed();
        target = kept.target;
        texture = kept.texture;
        return SDK_OK;
    } catch (const std::exception&) {
        kept = KeptPictureTexture{};
        target.reset();
        texture.reset();
        return SDK_E_INTERNAL;
    }
}

SDKResult CopyBack(const vis::scene::ITextureSP& texture, QImage& picture)
{
    const RectU all{0, 0, uint32_t(picture.width()), uint32_t(picture.height())};
    const uint32_t stride = uint32_t(picture.bytesPerLine());
    const uint32_t bytes = stride * uint32_t(picture.height());
    if (!texture || SDKFailed(texture->CopyToPixels(all, vis::scene::kPixelFormatBgra, stride, vis::scene::kRowsTopDown, bytes, picture.bits())))
        return SDK_E_INTERNAL;  // "Failed to update HBITMAP image"
    return SDK_OK;
}

float ResolutionDpi(const ce::ProjectionInit& projection)
{
    const ChartForAio* chart = ConnectedNeeds().chart;
    const std::optional<int32_t> presentation = chart ? chart->PresentationValue() : std::nullopt;
    const int32_t dotsPerMetre = presentation ? *presentation : projection.pixelsPerMetreX;
    return float(double(dotsPerMetre) * 0.01 * 2.54);
}

}  // namespace navtor
