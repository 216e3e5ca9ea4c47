// The symbol set catalogues ("SDLCatalogFactoryID"), their palette managers, SDL scripts and
// the SDL symbolizer.
#include <QPainter>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "outside/charttoolkit/Sdl.h"
#include "outside/charttoolkit/portrayal/GeometryPaths.h"
#include "outside/charttoolkit/portrayal/LabelOutlines.h"
#include "outside/charttoolkit/portrayal/PortrayalComponents.h"
#include "outside/charttoolkit/portrayal/RenderTargets.h"
#include "outside/charttoolkit/portrayal/SdlCommands.h"
#include "outside/charttoolkit/portrayal/SymbolDrawing.h"
#include "outside/charttoolkit/portrayal/SymbolSets.h"

namespace sdk::vis::sdl {

namespace {

using CatalogueSP = std::shared_ptr<Catalogue>;

// A colour token of a set in a palette ("s52.CHRED" or a bare token of the symbol's own set).
std::optional<QColor> ColourOf(const Catalogue& catalogue, const SymbolSet& own, const std::u16string& palette, std::u16string_view value)
{
    const SymbolSet* set = &own;
    std::u16string_view token = value;
    // A bare token is looked up in the symbol's own set; in "s52.CHRED" the first dot parts the
    // set s52 from the token CHRED. An unknown set, palette or token comes out as none.
    if (const std::size_t dot = value.find(u'.'); dot != std::u16string_view::npos) {
        set = catalogue.SetNamed(value.substr(0, dot));
        token = value.substr(dot + 1);
    }
    if (!set) return std::nullopt;
    const auto colours = set->palettes.find(palette);
    if (colours == set->palettes.end()) return std::nullopt;
    const auto colour = colours->second.find(std::u16string(token));
    if (colour == colours->second.end()) return std::nullopt;
    return QColor::fromRgba(colour->second);
}

// A symbol's style with the parameters given (the symbol's defaults for the others) in a
// palette; SDK_E_ARGUMENT for a WIDTH that is no number, SDK_E_NOT_FOUND for a colour the
// palette lacks. Called under the catalogue's lock.
SDKResult StyleOf(const Catalogue& catalogue, const SymbolSet& set, const Symbol& symbol, const ParameterValues& values,
                  const std::u16string& palette, SymbolStyle& style)
{
    std::u16string colour = symbol.colour;
    for (std::size_t i = 0; i < symbol.parameters.size(); ++i) {
        // A parameter's id is its place in the symbol's list plus 1, the same numbering
        // GetParameterID and ParseCommand hand out: the second parameter is found under 2. Ids
        // past the list's end are ignored.
        const auto given = values.find(uint16_t(i + 1));
        const std::u16string& value = given != values.end() ? given->second : symbol.parameters[i].defaultValue;
        const std::u16string& name = symbol.parameters[i].name;
        if (name == u"WIDTH") {
            // std::stod throws for a text without a number as well as for one out of range; both
            // become an error code here, so no exception leaves through the SDK call.
            try {
                style.width = std::stod(SDKStringToNarrow(value));
            } catch (...) {
                return SDK_E_ARGUMENT;
            }
        } else if (name == u"COLOR" && !value.empty()) {
            colour = value;
        } else if (name == u"STRING") {
            style.text = value;
        }
    }
    const auto resolved = ColourOf(catalogue, set, palette, colour);
    if (!resolved) return SDK_E_NOT_FOUND;
    style.colour = *resolved;
    // A halo colour the palette lacks is no failure: the halo stays unset and the label is drawn
    // without one.
    if (!symbol.halo.empty()) style.halo = ColourOf(catalogue, set, palette, symbol.halo);
    return SDK_OK;
}

// A label laid out for one resolution and with or without a halo; 0 dots per inch: not laid out.
struct LaidOutLabel {
    float dotsPerInch = 0;
    bool halo = false;
    std::optional<LabelOutline> outline;
};

// Its label (a text's, a point symbol's or a complex line's mark) is laid out as it is made, on
// the thread that makes it, for the target's resolution and the palette as they stand then; a
// drawing at another resolution, or in a palette that gives the halo otherwise, lays it out anew.
class VisualObject final : public ComponentImpl<IVisualObject> {
public:
    // Keeps the parameter values rather than the colours found for them, so the drawing looks them
    // up in the palette current at that time. Nothing here changes after construction, which lets
    // Symbolize read it without the lock.
    VisualObject(uint16_t id, float scale, ParameterValues values, LaidOutLabel label)
        : id_(id), scale_(scale), values_(std::move(values)), label_(std::move(label))
    {
    }
    uint16_t id() const { return id_; }
    float scale() const { return scale_; }
    const ParameterValues& values() const { return values_; }
    const LaidOutLabel& label() const { return label_; }
    SDKResult GetSymbolID(uint16_t* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = id_;
        return SDK_OK;
    }

private:
    uint16_t id_;
    float scale_;
    ParameterValues values_;
    LaidOutLabel label_;
};

// The answer to one Symbolize call: the device rectangle worked out when the drawing was added. It
// holds no link to the target.
class Drawn final : public ComponentImpl<IDrawingContext> {
public:
    explicit Drawn(QRectF r) : r_(r) {}
    SDKResult GetBounds(RectF* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = {float(r_.x()), float(r_.y()), float(r_.width()), float(r_.height())};
        return SDK_OK;
    }

private:
    QRectF r_;
};

// Draws symbols of a catalogue it shares with the catalogue object and the palette managers. The
// catalogue's lock guards the sets and this object's current palette too, so both are read in one
// hold and a style never mixes two palettes.
class Symbolizer final : public ComponentImpl<ISymbolizer> {
public:
    explicit Symbolizer(CatalogueSP catalogue) : catalogue_(std::move(catalogue)) {}
    SDKResult SetCurrentPalette(std::u16string_view palette) override
    {
        const std::lock_guard hold(catalogue_->lock);
        // One set with the palette is enough. A symbol whose colour comes from a set without it is
        // refused later, by Symbolize; an unknown name leaves the current palette as it was.
        for (const SymbolSet& set : catalogue_->sets)
            if (set.palettes.count(std::u16string(palette))) {
                if (palette_ != palette) ForgetLabelCoverages();
                palette_ = std::u16string(palette);
                return SDK_OK;
            }
        return SDK_E_NOT_FOUND;
    }
    SDKResult GetCurrentPalette(SDKString* out) override
    {
        if (!out) return SDK_E_POINTER;
        const std::lock_guard hold(catalogue_->lock);
        *out = palette_;
        return SDK_OK;
    }
    SDKResult CreateVisualObject(uint16_t symbolId, gfx::I2DRenderTarget* target, float scale, base::ISDKStream* parameters,
                                 IVisualObject** out) override
    {
        if (!out || !target) return SDK_E_POINTER;
        *out = nullptr;
        // Written as a negated range so that NaN, which fails both comparisons, is refused along
        // with scales outside 0.01 to 100.
        if (!(scale >= 0.01f && scale <= 100.0f)) return SDK_E_ARGUMENT;
        ParameterValues values;
        if (parameters) {
            parameters->Seek(0, base::kSeekSet, nullptr);
            auto read = ReadParameters(*parameters);
            if (!read) return SDK_E_ARGUMENT;
            values = std::move(*read);
        }
        float dotsPerInch = 0;
        // A target that gives no resolution is no error here: 0 skips the layout below, and
        // Symbolize lays the label out itself.
        if (SDKFailed(target->GetResolution(&dotsPerInch))) dotsPerInch = 0;
        Symbol symbol;
        SymbolStyle style;
        bool styled = false;
        {
            const std::lock_guard hold(catalogue_->lock);
            const auto [set, found] = catalogue_->SymbolOf(symbolId);
            if (!found) return SDK_E_NOT_FOUND;
            // A copy, because the layout runs after the lock is released and a set registered
            // meanwhile may move the stored symbols in memory.
            symbol = *found;
            styled = !SDKFailed(StyleOf(*catalogue_, *set, symbol, values, palette_, style));
        }
        // A style that cannot be drawn is answered by the drawing.
        LaidOutLabel label;
        if (styled && dotsPerInch > 0) {
            style.scale = scale;
            style.dotsPerInch = dotsPerInch;
            label.dotsPerInch = dotsPerInch;
            // The halo's presence is noted with the resolution because both shape the outline:
            // Symbolize reuses it only when both still match.
            label.halo = bool(style.halo);
            label.outline = LabelOutlineFor(symbol, style);
        }
        return HandOut<IVisualObject>(new VisualObject(symbolId, scale, std::move(values), std::move(label)), out);
    }
    SDKResult Symbolize(IVisualObject* object, gfx::I2DRenderTarget* target, ISDKComponent* geometry, const Matrix2DF& matrix,
                        IDrawingContext** out) override
    {
        if (out) *out = nullptr;
        const auto* visual = dynamic_cast<VisualObject*>(object);
        if (!visual || !target) return SDK_E_POINTER;
        const DrawingTarget drawing = DrawingTargetOf(target);
        if (!drawing.drawing) return SDK_E_CANNOT_PERFORM;
        std::optional<QPainterPath> path;
        // Without geometry the path stays none: a point symbol or text is then drawn at the
        // matrix's origin, while a line or area pattern draws nothing.
        if (geometry) {
            bool infinite = false;
            path = PainterPathOf(geometry, &infinite);
            if (!path) return SDK_E_ARGUMENT;  // the whole plane has no outline to follow
        }
        // The symbol and its style looked up under the lock; the drawing is the target's.
        Symbol symbol;
        SymbolStyle style;
        {
            const std::lock_guard hold(catalogue_->lock);
            const auto [set, found] = catalogue_->SymbolOf(visual->id());
            if (!found) return SDK_E_NOT_FOUND;
            symbol = *found;
            // The visual object holds an id, so the symbol is found again here and a colour set
            // since its creation shows. The scale is the one given at creation, the resolution the
            // target's own now.
            style.scale = visual->scale();
            style.dotsPerInch = drawing.dotsPerInch;
            if (const SDKResult styled = StyleOf(*catalogue_, *set, symbol, visual->values(), palette_, style); SDKFailed(styled))
                return styled;
        }
        const LaidOutLabel& label = visual->label();
        // A label laid out at 96 dots per inch is reused on a target of 96; on one of 192, or when
        // the halo came or went, it is laid out again.
        style.laidOut = label.dotsPerInch == style.dotsPerInch && label.halo == bool(style.halo) ? label.outline : LabelOutlineFor(symbol, style);
        const QTransform placed = TransformOf(matrix);
        // Qt applies the left transform first: geometry goes through the matrix, then through the
        // target's transform. This has to come before the lambda below, which moves the symbol and
        // the path away.
        const SymbolExtent extent = SymbolExtentOf(placed * drawing.transform, symbol, style, path);
        const QRectF drawn = extent.drawn;
        const SDKResult added = AddPainting(target, extent.reach,
                                            [symbol = std::move(symbol), style, path = std::move(path), placed](QPainter& painter, const QRect* rows) {
                                                // The painter goes on to other drawings, so the
                                                // transform set here must be undone. The true in
                                                // setTransform combines the matrix with the
                                                // transform already there instead of replacing it.
                                                painter.save();
                                                painter.setTransform(placed, true);
                                                DrawSymbol(painter, symbol, style, path ? std::optional(Detached(*path)) : std::nullopt, rows);
                                                painter.restore();
                                            });
        if (SDKFailed(added)) return added;
        return out ? HandOut<IDrawingContext>(new Drawn(drawn), out) : SDK_OK;
    }

private:
    CatalogueSP catalogue_;
    std::u16string palette_ = u"DAY";
};

// Reads and changes colours in the shared catalogue, so a change shows in the next Symbolize.
// Drawings added before keep theirs, as Symbolize copied the colour into them.
class Palettes final : public ComponentImpl<IPaletteManager> {
public:
    explicit Palettes(CatalogueSP catalogue) : catalogue_(std::move(catalogue)) {}
    SDKResult SetColor(std::u16string_view palette, std::u16string_view symbolSet, std::u16string_view token, uint32_t argb) override
    {
        const std::lock_guard hold(catalogue_->lock);
        uint32_t* colour = Find(palette, symbolSet, token);
        if (!colour) return SDK_E_NOT_FOUND;
        *colour = argb;
        return SDK_OK;
    }
    SDKResult GetColor(std::u16string_view palette, std::u16string_view symbolSet, std::u16string_view token, uint32_t* argb) override
    {
        if (!argb) return SDK_E_POINTER;
        const std::lock_guard hold(catalogue_->lock);
        const uint32_t* colour = Find(palette, symbolSet, token);
        if (!colour) return SDK_E_NOT_FOUND;
        *argb = *colour;
        return SDK_OK;
    }

private:
    // Call with the lock held and use the pointer before letting go: it points into the catalogue,
    // which registering a set may move. The token is taken whole here, with no set name before a
    // dot.
    uint32_t* Find(std::u16string_view palette, std::u16string_view symbolSet, std::u16string_view token)
    {
        for (SymbolSet& set : catalogue_->sets) {
            if (set.name != symbolSet) continue;
            const auto colours = set.palettes.find(std::u16string(palette));
            if (colours == set.palettes.end()) return nullptr;
            const auto colour = colours->second.find(std::u16string(token));
            return colour == colours->second.end() ? nullptr : &colour->second;
        }
        return nullptr;
    }
    CatalogueSP catalogue_;
};

// Gathers values by id, without checking them against a symbol, and writes them in the form
// CreateVisualObject reads. It takes no lock.
class Parameters final : public ComponentImpl<ISDLParametersCollection> {
public:
    SDKResult AddParameter(uint16_t parameterId, const SDKAny& value) override
    {
        if (parameterId == 0) return SDK_E_ARGUMENT;
        if (value.type == SDKAny::kString && value.text) {
            values_[parameterId] = *value.text;
            return SDK_OK;
        }
        SDKAny number = value;
        if (SDKFailed(SDKAnyChangeType(number, SDKAny::kDouble))) return SDK_E_ARGUMENT;
        // std::to_string writes six decimals, so 0.25 is kept as 0.250000, and StyleOf turns it
        // back into a number for WIDTH.
        values_[parameterId] = SDKStringCreateA(std::to_string(number.real));
        return SDK_OK;
    }
    SDKResult Serialize(base::ISDKStream** out) override { return WriteParameters(values_, out); }

private:
    ParameterValues values_;
};

class Script final : public ComponentImpl<ISDLScript> {
public:
    SDKResult CreateParameters(ISDLParametersCollection** out) override { return HandOut<ISDLParametersCollection>(new Parameters, out); }
};

// Registers sets and turns names into the ids that CreateVisualObject takes. Symbolizers and
// palette managers made here hold the same catalogue by shared pointer, so they see sets
// registered later and may outlive this object.
class SymbolSetCatalog final : public ComponentImpl<ISymbolSetCatalog> {
public:
    SDKResult RegisterSymbolSet(std::u16string_view, base::ISDKStream* psc, SDKString* name) override
    {
        if (!psc || !name) return SDK_E_POINTER;
        // Read before the lock is taken, so drawing threads do not wait for it. The set's name
        // comes from what was read; the first argument is not used.
        auto set = ReadSymbolSet(*psc);
        if (!set) return SDK_E_SOURCE;
        const std::lock_guard hold(catalogue_->lock);
        if (catalogue_->SetNamed(set->name)) return SDK_E_ARGUMENT;
        std::size_t symbols = 0;
        for (const SymbolSet& s : catalogue_->sets) symbols += s.symbols.size();
        // One 16-bit numbering covers the symbols of all sets: with 65000 held, a set of 600 would
        // make 65600, above 65535, and is refused whole.
        if (symbols + set->symbols.size() > 0xFFFF || catalogue_->sets.size() >= 0xFFFF) return SDK_E_ARGUMENT;
        *name = set->name;
        // Added at the end, so the ids of earlier sets stay as they are. The name is copied out
        // before the move takes it.
        catalogue_->sets.push_back(std::move(*set));
        ForgetLabelCoverages();
        return SDK_OK;
    }
    SDKResult GetPaletteManager(IPaletteManager** out) override { return HandOut<IPaletteManager>(new Palettes(catalogue_), out); }
    SDKResult CreateSymbolizer(ISymbolizer** out) override { return HandOut<ISymbolizer>(new Symbolizer(catalogue_), out); }
    SDKResult ParseCommand(int32_t reserved, std::u16string_view text, uint16_t* symbolId, base::ISDKStream** parameters) override
    {
        if (!symbolId || !parameters) return SDK_E_POINTER;
        *symbolId = 0;
        *parameters = nullptr;
        if (reserved != 0) return SDK_E_ARGUMENT;
        const auto command = ParseSdlCommand(text);
        if (!command) return SDK_E_ARGUMENT;
        ParameterValues values;
        uint16_t id = 0;
        {
            const std::lock_guard hold(catalogue_->lock);
            const SymbolSet* set = catalogue_->SetNamed(command->set);
            if (!set) return SDK_E_NOT_FOUND;
            const auto symbol = std::find_if(set->symbols.begin(), set->symbols.end(), [&](const Symbol& s) { return s.name == command->symbol; });
            if (symbol == set->symbols.end()) return SDK_E_NOT_FOUND;
            // Parameter names are already in upper case from the parser; one the symbol lacks
            // fails the whole command, and one given twice keeps its later value.
            for (const auto& [parameter, value] : command->parameters) {
                const auto place = std::find_if(symbol->parameters.begin(), symbol->parameters.end(),
                                                [&](const SymbolParameter& p) { return p.name == parameter; });
                if (place == symbol->parameters.end()) return SDK_E_NOT_FOUND;
                values[uint16_t(place - symbol->parameters.begin() + 1)] = value;
            }
            id = catalogue_->SymbolIdOf(*set, std::size_t(symbol - set->symbols.begin()));
        }
        // The id is handed out after the stream is written, so a failure leaves it 0.
        if (const SDKResult written = WriteParameters(values, parameters); SDKFailed(written)) return written;
        *symbolId = id;
        return SDK_OK;
    }
    SDKResult GetSymbolSetID(std::u16string_view name, uint16_t* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = 0;
        const std::lock_guard hold(catalogue_->lock);
        // A set's id is its place among the sets plus 1, so the first is 1 and 0 is free to mean
        // none; GetSymbolID takes the 1 off again.
        const SymbolSet* set = catalogue_->SetNamed(name);
        if (!set) return SDK_E_NOT_FOUND;
        *out = uint16_t(set - catalogue_->sets.data() + 1);
        return SDK_OK;
    }
    SDKResult GetSymbolID(uint16_t symbolSetId, std::u16string_view name, uint16_t* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = 0;
        const std::lock_guard hold(catalogue_->lock);
        // Checked first, as an id of 0 would wrap to a huge index below.
        if (symbolSetId == 0 || symbolSetId > catalogue_->sets.size()) return SDK_E_NOT_FOUND;
        const SymbolSet& set = catalogue_->sets[symbolSetId - 1];
        for (std::size_t i = 0; i < set.symbols.size(); ++i)
            if (set.symbols[i].name == name) {
                *out = catalogue_->SymbolIdOf(set, i);
                return SDK_OK;
            }
        return SDK_E_NOT_FOUND;
    }
    SDKResult GetParameterID(uint16_t symbolId, std::u16string_view name, uint16_t* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = 0;
        const std::lock_guard hold(catalogue_->lock);
        const Symbol* symbol = catalogue_->SymbolOf(symbolId).symbol;
        if (!symbol) return SDK_E_NOT_FOUND;
        // The name asked for is put in upper case, so width finds a parameter stored as WIDTH. The
        // answer is again the place plus 1, as StyleOf expects.
        const std::u16string upper = UpperCase(name);
        for (std::size_t i = 0; i < symbol->parameters.size(); ++i)
            if (symbol->parameters[i].name == upper) {
                *out = uint16_t(i + 1);
                return SDK_OK;
            }
        return SDK_E_NOT_FOUND;
    }
    SDKResult CreateScript(ISDLScript** out) override { return HandOut<ISDLScript>(new Script, out); }

private:
    CatalogueSP catalogue_ = std::make_shared<Catalogue>();
};

class CatalogFactory final : public ComponentImpl<ISymbolSetCatalogFactory> {
public:
    SDKResult CreateCatalog(ISymbolSetCatalog** out) override { return HandOut<ISymbolSetCatalog>(new SymbolSetCatalog, out); }
};

}  // namespace

}  // namespace sdk::vis::sdl

namespace sdk::vis {

SDKResult CreateSymbolSetCatalogFactory(ISDKComponent** out)
{
    if (!out) return SDK_E_POINTER;
    *out = nullptr;
    // HandOut fills a pointer of the factory's own type while the caller's is of the base, so a
    // local takes it first and is converted after.
    sdl::ISymbolSetCatalogFactory* factory = nullptr;
    const SDKResult made = HandOut<sdl::ISymbolSetCatalogFactory>(new sdl::CatalogFactory, &factory);
    *out = factory;
    return made;
}

}  // namespace sdk::vis
