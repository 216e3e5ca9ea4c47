#pragma once
// The toolkit's graphic contexts (component "GraphicContextFactoryCID", interface
// "IGraphicContextFactory") and their textures.
//
// A texture is a picture of the graphic context: format 1 is 32-bit colour with alpha. Its
// pixels are set up from and copied into outside pixel blocks of pixel format 2 (four bytes a
// pixel: blue, green, red, alpha or unused, as the chart engine's pictures hold them) in row order 1
// (top row first), with the block's row stride in bytes.

#include <cstdint>

#include "outside/charttoolkit/Geometry.h"
#include "outside/charttoolkit/Graphics.h"
#include "outside/charttoolkit/SdkArray.h"
#include "outside/charttoolkit/SdkComponent.h"
#include "outside/charttoolkit/SdkTypes.h"
#include "outside/charttoolkit/SdkValues.h"

namespace sdk::vis::scene {

inline constexpr int32_t kTextureFormatRgba = 1;
inline constexpr int32_t kPixelFormatBgra = 2;
inline constexpr int32_t kRowsTopDown = 1;

class ITexture : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "ITexture";
    virtual SDKResult GetSize(SizeU* out) = 0;
    // The texture's pixels from an array of 8-bit elements (type 2) of at least stride x height
    // bytes; `size` must be the texture's. SDK_E_ARGUMENT for another size, format, row order,
    // a stride below 4 x width or a short array.
    virtual SDKResult SetupFromPixels(const SizeU& size, int32_t pixelFormat, uint32_t stride, int32_t rowOrder,
                                      const SDKArray& pixels) = 0;
    // The pixels of `rect` into a block of `bufferSize` bytes at `pixels`, written at the
    // rectangle's place in it. SDK_E_ARGUMENT as above, or for a rectangle outside the texture.
    virtual SDKResult CopyToPixels(const RectU& rect, int32_t pixelFormat, uint32_t stride, int32_t rowOrder,
                                   uint32_t bufferSize, void* pixels) = 0;
};

class IGraphicContextInitialParameters : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IGraphicContextInitialParameters";
    virtual SDKResult SetParameter(int32_t key, const SDKAny& value) = 0;
    // SDK_E_NOT_FOUND for a key not set.
    virtual SDKResult GetParameter(int32_t key, SDKAny* out) = 0;
};

class IGraphicContext : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IGraphicContext";
    // A transparent texture; SDK_E_ARGUMENT for another format or a side of 0 or above 16384.
    virtual SDKResult CreateTexture2D(int32_t format, const SizeU& size, ITexture** out) = 0;
    // A render target drawing on one of this context's textures.
    virtual SDKResult CreateRenderTarget(ITexture* texture, gfx::I2DRenderTarget** out) = 0;
    virtual SDKResult GetGeometryPathFactory(geometry::I2DGeometryPathFactory** out) = 0;
    virtual SDKResult GetRenderTargetFactory(gfx::I2DRenderTargetFactory** out) = 0;
};

class IGraphicContextFactory : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IGraphicContextFactory";
    // `reserved` 0; the parameters may be empty (no key is read today).
    virtual SDKResult CreateGraphicContext(int32_t reserved, IGraphicContextInitialParameters* parameters,
                                           IGraphicContext** out) = 0;
};

using IGraphicContextSP = SDKRefPtr<IGraphicContext>;
using ITextureSP = SDKRefPtr<ITexture>;

}  // namespace sdk::vis::scene
