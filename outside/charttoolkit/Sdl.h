#pragma once
// The toolkit's symbol sets and SDL symbolizer (component "SDLCatalogFactoryID", interface
// "ISymbolSetCatalogFactory").
//
// A catalogue holds registered symbol sets, each read from a symbol set file (PSC) of our own
// portrayal catalogues: a name ("s52", "aio"), its colour tokens with their colours in each
// palette ("DAY", "DUSK", "NIGHT"), and its symbols: line styles, area patterns, point symbols
// and texts, each with the parameters it takes (WIDTH, COLOR, STRING, ...). Symbol and symbol set
// ids are 16-bit, unique in the catalogue, 0 meaning none.
//
// An SDL command names a symbol and sets parameters:
//   SDL(<set>.<symbol>;<PARAM>:<name>="<value>";...)   e.g. SDL(s52.LS;WIDTH:width="5";COLOR:color="s52.CHRED")
// A COLOR value is a colour token of a set ("s52.CHRED"); it is looked up in the symbolizer's
// current palette when drawn.

#include <cstdint>
#include <string_view>

#include "outside/charttoolkit/Graphics.h"
#include "outside/charttoolkit/SdkComponent.h"
#include "outside/charttoolkit/SdkResources.h"
#include "outside/charttoolkit/SdkTypes.h"
#include "outside/charttoolkit/SdkValues.h"

namespace sdk::vis::sdl {

class IVisualObject : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IVisualObject";
    virtual SDKResult GetSymbolID(uint16_t* out) = 0;
};

// What a symbolization drew: the pixels it covered.
class IDrawingContext : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IDrawingContext";
    virtual SDKResult GetBounds(RectF* out) = 0;
};

class ISymbolizer : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "ISymbolizer";
    // SDK_E_NOT_FOUND for a palette no registered set has.
    virtual SDKResult SetCurrentPalette(std::u16string_view palette) = 0;
    virtual SDKResult GetCurrentPalette(SDKString* out) = 0;
    // A symbol ready to draw on `target` at `scale` (0.01..100) with the parameters serialised
    // in `parameters` (may be null: the symbol's defaults): a text's or a mark's label is laid
    // out here, at the target's resolution, so that visual objects made at once on several
    // threads lay their labels out at once (the target is only read). Thread-safe.
    virtual SDKResult CreateVisualObject(uint16_t symbolId, gfx::I2DRenderTarget* target, float scale,
                                         base::ISDKStream* parameters, IVisualObject** out) = 0;
    // Draws the visual object on the target (between its BeginDraw and EndDraw): a line style
    // along a geometry path's figures, an area pattern inside them; a point symbol or text at
    // the path's centre, or at (0, 0) when `geometry` is null; all under `matrix` after the
    // target's transform. `out` (may be null) gets what was drawn.
    virtual SDKResult Symbolize(IVisualObject* object, gfx::I2DRenderTarget* target, ISDKComponent* geometry,
                                const Matrix2DF& matrix, IDrawingContext** out) = 0;
};

class IPaletteManager : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IPaletteManager";
    // Sets a colour token of a set in one palette to an ARGB value (0xAARRGGBB).
    // SDK_E_NOT_FOUND for an unknown palette, set or token.
    virtual SDKResult SetColor(std::u16string_view palette, std::u16string_view symbolSet, std::u16string_view token,
                               uint32_t argb) = 0;
    virtual SDKResult GetColor(std::u16string_view palette, std::u16string_view symbolSet, std::u16string_view token,
                               uint32_t* argb) = 0;
};

class ISDLParametersCollection : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "ISDLParametersCollection";
    // A parameter by the id GetParameterID gave; text values (14) and numbers.
    virtual SDKResult AddParameter(uint16_t parameterId, const SDKAny& value) = 0;
    // The parameters as a stream for CreateVisualObject.
    virtual SDKResult Serialize(base::ISDKStream** out) = 0;
};

class ISDLScript : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "ISDLScript";
    virtual SDKResult CreateParameters(ISDLParametersCollection** out) = 0;
};

class ISymbolSetCatalog : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "ISymbolSetCatalog";
    // Reads a symbol set file from `psc`; the files it names are found in `folder` (ending in a
    // separator). `name` gets the set's name. SDK_E_SOURCE for a file that is not a symbol set,
    // SDK_E_ARGUMENT for a set of a name already registered.
    virtual SDKResult RegisterSymbolSet(std::u16string_view folder, base::ISDKStream* psc, SDKString* name) = 0;
    virtual SDKResult GetPaletteManager(IPaletteManager** out) = 0;
    virtual SDKResult CreateSymbolizer(ISymbolizer** out) = 0;
    // An SDL command's symbol and its parameters as a stream (`reserved` 0). SDK_E_ARGUMENT for
    // a command that does not parse, SDK_E_NOT_FOUND for an unknown set, symbol or parameter.
    virtual SDKResult ParseCommand(int32_t reserved, std::u16string_view command, uint16_t* symbolId,
                                   base::ISDKStream** parameters) = 0;
    // Ids by name; SDK_E_NOT_FOUND (and 0) for none.
    virtual SDKResult GetSymbolSetID(std::u16string_view name, uint16_t* out) = 0;
    virtual SDKResult GetSymbolID(uint16_t symbolSetId, std::u16string_view name, uint16_t* out) = 0;
    virtual SDKResult GetParameterID(uint16_t symbolId, std::u16string_view name, uint16_t* out) = 0;
    virtual SDKResult CreateScript(ISDLScript** out) = 0;
};

class ISymbolSetCatalogFactory : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "ISymbolSetCatalogFactory";
    virtual SDKResult CreateCatalog(ISymbolSetCatalog** out) = 0;
};

using ISymbolSetCatalogSP = SDKRefPtr<ISymbolSetCatalog>;
using ISymbolizerSP = SDKRefPtr<ISymbolizer>;
using IVisualObjectSP = SDKRefPtr<IVisualObject>;

}  // namespace sdk::vis::sdl
