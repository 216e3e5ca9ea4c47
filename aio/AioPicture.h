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
#include "outside/charttoolkit/Scene.h"

namespace navtor {

// The 32-bit picture the painter paints; null for another device.
QImage* PictureOf(QPainter* dc);
// Where the painter's logical origin lies on its picture: the translation of its transform.
QPointF PictureOrigin(const QPainter& dc);

// The kept graphic context, made on first use through "GraphicContextFactoryCID" with empty
// initial parameters; SDK_E_INTERNAL (the cache left empty) when it cannot be made.
sdk::SDKResult GraphicContextOf(sdk::vis::scene::IGraphicContextSP& cache, sdk::vis::scene::IGraphicContextSP& out) noexcept;

// A texture of the kept graphic context holding a copy of the pixels (pixel format 2, `stride`
// bytes a row) and a render target on it, in pixels, anti-aliased when asked. SDK_E_INTERNAL for
// a size or stride of 0, no pixels, or any step that fails.
sdk::SDKResult BitmapRenderTarget(sdk::vis::scene::IGraphicContextSP& contextCache, const sdk::SizeU& size, const uint32_t* stride,
                                  const void* pixels, bool antialias, sdk::gfx::RenderTargetSP& target,
                                  sdk::vis::scene::ITextureSP& texture) noexcept;
// The texture's pixels back into the picture.
sdk::SDKResult CopyBack(const sdk::vis::scene::ITextureSP& texture, QImage& picture);

// The render target's resolution in dots per inch: the chart manager's presentation value in
// dots per metre when there is a chart manager, else the projection's pixel density.
float ResolutionDpi(const ce::ProjectionInit& projection);

}  // namespace navtor
