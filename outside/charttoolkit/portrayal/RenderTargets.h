#pragma once
// The toolkit's textures (a QImage each) and the 2D render targets that draw on them with
// QPainter, with their brushes, stroke styles, bitmaps and graphics paths.

#include <QImage>
#include <QPainter>

#include "outside/charttoolkit/Graphics.h"
#include "outside/charttoolkit/Scene.h"

namespace sdk::vis {

SDKResult CreateTexture(int32_t format, const SizeU& size, scene::ITexture** out);
SDKResult CreateRenderTarget(scene::ITexture* texture, gfx::I2DRenderTarget** out);
SDKResult CreateRenderTargetFactory(gfx::I2DRenderTargetFactory** out);

// What the symbolizer draws with: the painter of one of our render targets while it draws
// (its transform set), and its resolution; null for another target or one that is not drawing.
struct DrawingTarget {
    QPainter* painter = nullptr;
    float dotsPerInch = 96;
};
DrawingTarget DrawingTargetOf(gfx::I2DRenderTarget* target);

}  // namespace sdk::vis
