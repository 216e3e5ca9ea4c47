#pragma once
// What both AIO renderers do around their drawing: the picture a chart view's painter paints,
// copied into a toolkit texture with a render target on it and copied back only after the
// whole layer was drawn; the graphic context they keep; the resolution and the transformation
// they give the render target.

#include <QImage>
#include <QPainter>
#include <QPointF>

#include "outside/chartengine/view/Projection.h"
#include "outside/charttoolkit/Graphics.h"
#include "outside/charttoolkit/SdkArray.h"
#include "outside/charttoolkit/Scene.h"

namespace navtor {

// The 32-bit picture the painter paints; null for another device.
QImage* PictureOf(QPainter* dc);
// Where the painter's logical origin lies on its picture: the translation of its transform.
QPointF PictureOrigin(const QPainter& dc);

// The kept graphic context, made on first use through "GraphicContextFactoryCID" with empty
// initial parameters; SDK_E_INTERNAL (the cache left empty) when it cannot be made.
sdk::SDKResult GraphicContextOf(sdk::vis::scene::IGraphicContextSP& cache, sdk::vis::scene::IGraphicContextSP& out) noexcept;

// What a renderer keeps of its picture's copy from one pass to the next: the pixel block (none
// for a texture drawn from transparent), the texture and the render target on it, made again
// only for another size or stride. A pass fills the texture anew, with the picture or clear, so
// what a pass that failed left in it is never seen.
struct KeptPictureTexture {
    sdk::SizeU size{};
    uint32_t stride = 0;
    sdk::SDKArrayPtr pixels;
    sdk::vis::scene::ITextureSP texture;
    sdk::gfx::RenderTargetSP target;
};

// A texture of the kept graphic context holding a copy of the pixels (pixel format 2, `stride`
// bytes a row) and a render target on it, in pixels, anti-aliased when asked; the kept ones of
// `kept` when they have the size. SDK_E_INTERNAL for a size or stride of 0, no pixels, or any
// step that fails (`kept` then emptied).
sdk::SDKResult BitmapRenderTarget(sdk::vis::scene::IGraphicContextSP& contextCache, KeptPictureTexture& kept, const sdk::SizeU& size,
                                  const uint32_t* stride, const void* pixels, bool antialias, sdk::gfx::RenderTargetSP& target,
                                  sdk::vis::scene::ITextureSP& texture) noexcept;
// The same texture and render target (`stride` four bytes a pixel) cleared to transparent, for
// drawing a layer to put over the picture afterwards.
sdk::SDKResult LayerRenderTarget(sdk::vis::scene::IGraphicContextSP& contextCache, KeptPictureTexture& kept, const sdk::SizeU& size,
                                 bool antialias, sdk::gfx::RenderTargetSP& target, sdk::vis::scene::ITextureSP& texture) noexcept;
// The texture's pixels back into the picture.
sdk::SDKResult CopyBack(const sdk::vis::scene::ITextureSP& texture, QImage& picture);

// The render target's resolution in dots per inch: the chart manager's presentation value in
// dots per metre when there is a chart manager, else the projection's pixel density.
float ResolutionDpi(const ce::ProjectionInit& projection);

}  // namespace navtor
