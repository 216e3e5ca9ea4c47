#pragma once
// The toolkit's textures (a QImage each) and the 2D render targets that draw on them with
// QPainter, with their brushes, stroke styles, bitmaps and graphics paths.
//
// A render target keeps what it is given to draw and paints it all when its drawing ends (or
// when its texture's pixels are read or replaced before that): on a tall texture with much to
// paint, in bands of rows at once on the chart engine's frame threads, each band a painter of
// its own over the texture's pixels, clipped to its rows, painting every drawing that reaches
// them in the order given. A pixel of a band comes out as one painter drawing it all would leave
// it.

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include <functional>
#include <optional>

#include "outside/charttoolkit/Graphics.h"
#include "outside/charttoolkit/Scene.h"

namespace sdk::vis {

SDKResult CreateTexture(int32_t format, const SizeU& size, scene::ITexture** out);
SDKResult CreateRenderTarget(scene::ITexture* texture, gfx::I2DRenderTarget** out);
SDKResult CreateRenderTargetFactory(gfx::I2DRenderTargetFactory** out);

// What the symbolizer draws with: whether one of our render targets is drawing (false for
// another target), its transform and its resolution.
struct DrawingTarget {
    bool drawing = false;
    QTransform transform;
    float dotsPerInch = 96;
};
DrawingTarget DrawingTargetOf(gfx::I2DRenderTarget* target);

// One drawing, painted later on a painter in the target's transform and anti-aliasing as they
// stood when it was added. `rows`: the device rows that painter paints, its clip exactly those;
// null: the whole texture, without a clip. It may run on another thread than the one that added
// it, at once with the other bands' (it shares nothing it changes with them: a path it paints it
// copies first, see Detached).
using Painting = std::function<void(QPainter& painter, const QRect* rows)>;

// Adds a drawing to a target that is drawing: `reach`, the device rectangle it may paint in
// (none: anywhere). SDK_E_CANNOT_PERFORM for a target that is not drawing, SDK_E_ARGUMENT for
// another target.
SDKResult AddPainting(gfx::I2DRenderTarget* target, const std::optional<QRectF>& reach, Painting painting);

// A path's own copy of its figures, sharing no caches with `path` (which painting fills in).
QPainterPath Detached(const QPainterPath& path);

}  // namespace sdk::vis
