#pragma once
// The toolkit's 2D render targets, graphics paths and brushes.
//
// A render target draws on a texture of the graphic context that made it (Scene.h), in pixels
// (measurement units 1) with its own transform; drawing happens between BeginDraw and EndDraw.
// The resolution (dots per inch) sizes the symbols that the SDL symbolizer draws on it (their
// sizes are in millimetres). A graphics path is a drawable figure list in target coordinates.

#include <cstdint>

#include "outside/charttoolkit/Geometry.h"
#include "outside/charttoolkit/SdkComponent.h"
#include "outside/charttoolkit/SdkTypes.h"

namespace sdk::vis::scene {
class ITexture;
}

namespace sdk::gfx {

inline constexpr int32_t kUnitsPixels = 1;
inline constexpr int32_t kAntialiasOff = 0, kAntialiasOn = 1;
inline constexpr int32_t kFigureHollow = 0, kFigureFilled = 1;  // BeginFigure
inline constexpr int32_t kFigureOpen = 0, kFigureClosed = 1;    // EndFigure
inline constexpr int32_t kExtendClamp = 0, kExtendWrap = 1;     // bitmap brush modes

// The line ends, joins and dashes of a stroke: caps 0 flat, 1 square, 2 round; join 0 miter,
// 1 bevel, 2 round; dash style 0 solid, 1 dash, 2 dot.
struct StrokeStyleProperties {
    int32_t startCap = 0;
    int32_t endCap = 0;
    int32_t dashCap = 0;
    int32_t lineJoin = 0;
    int32_t dashStyle = 0;
    float miterLimit = 10.0f;
    float dashOffset = 0.0f;
};
static_assert(sizeof(StrokeStyleProperties) == 28);

class I2DRenderTargetBrush : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "I2DRenderTargetBrush";
    virtual SDKResult GetKind(int32_t* out) = 0;  // 0 solid colour, 1 bitmap
};

class I2DBitmap : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "I2DBitmap";
    virtual SDKResult GetSize(SizeU* out) = 0;
};

class I2DStrokeStyle : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "I2DStrokeStyle";
    virtual SDKResult GetProperties(StrokeStyleProperties* out) = 0;
};

class I2DGraphicsPathEditor : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "I2DGraphicsPathEditor";
    virtual SDKResult BeginFigure(const PointF2D& start, int32_t fill) = 0;
    virtual SDKResult AddLines(const PointF2D* points, uint32_t count) = 0;
    virtual SDKResult EndFigure(int32_t end) = 0;
};

class I2DGraphicsPath : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "I2DGraphicsPath";
    virtual SDKResult GetEditor(I2DGraphicsPathEditor** out) = 0;
    virtual SDKResult EndEdit() = 0;
};

class I2DRenderTargetFactory : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "I2DRenderTargetFactory";
    virtual SDKResult CreateGraphicsPath(I2DGraphicsPath** out) = 0;
    // A finished graphics path of a geometry path's figures (the infinite path: SDK_E_ARGUMENT).
    virtual SDKResult CreateGraphicsPathFromGeometry(geometry::I2DGeometryPath* path, I2DGraphicsPath** out) = 0;
};

class I2DRenderTarget : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "I2DRenderTarget";
    virtual SDKResult SetMeasurementUnits(int32_t units) = 0;
    virtual SDKResult SetAntialiasMode(int32_t mode) = 0;
    // Dots per inch, 1..10000.
    virtual SDKResult SetResolution(float dotsPerInch) = 0;
    virtual SDKResult GetResolution(float* dotsPerInch) = 0;
    virtual SDKResult GetSize(SizeU* out) = 0;
    // SDK_E_CANNOT_PERFORM for a second BeginDraw, and for EndDraw without one.
    virtual SDKResult BeginDraw() = 0;
    virtual SDKResult EndDraw() = 0;
    // The transform, and a stack of them: PushTransform multiplies the current one by `matrix`
    // (applied first); PopTransform restores the one before (SDK_E_CANNOT_PERFORM when none).
    virtual SDKResult SetTransform(const Matrix2DF& matrix) = 0;
    virtual SDKResult GetTransform(Matrix2DF* out) = 0;
    virtual SDKResult PushTransform(const Matrix2DF& matrix) = 0;
    virtual SDKResult PopTransform() = 0;
    // Every pixel set to the colour (drawing only).
    virtual SDKResult Clear(const ColorF& colour) = 0;
    virtual SDKResult CreateSolidColorBrush(const ColorF& colour, I2DRenderTargetBrush** out) = 0;
    virtual SDKResult CreateStrokeStyle(const StrokeStyleProperties& properties, const float* dashes, uint32_t dashCount,
                                        I2DStrokeStyle** out) = 0;
    virtual SDKResult GetFactory(I2DRenderTargetFactory** out) = 0;
    // Outlines `path` (width in pixels, `style` may be null) or fills it (drawing only).
    virtual SDKResult DrawPath(I2DGraphicsPath* path, I2DRenderTargetBrush* brush, float width, I2DStrokeStyle* style) = 0;
    virtual SDKResult FillPath(I2DGraphicsPath* path, I2DRenderTargetBrush* brush) = 0;
    // A bitmap holding a copy of a texture's pixels, and a brush repeating a bitmap (modes
    // kExtendClamp or kExtendWrap across and down), its tiles anchored at the target's origin.
    virtual SDKResult CreateBitmapFromTexture(vis::scene::ITexture* texture, I2DBitmap** out) = 0;
    virtual SDKResult CreateBitmapBrush(I2DBitmap* bitmap, int32_t extendX, int32_t extendY, I2DRenderTargetBrush** out) = 0;
};

using RenderTargetSP = SDKRefPtr<I2DRenderTarget>;
using RenderTargetFactorySP = SDKRefPtr<I2DRenderTargetFactory>;
using RenderTargetBrushSP = SDKRefPtr<I2DRenderTargetBrush>;
using GraphicsPathSP = SDKRefPtr<I2DGraphicsPath>;

}  // namespace sdk::gfx
