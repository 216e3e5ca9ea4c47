// The chart manager's palettes: for a colour scheme one palette holding the colours of every
// open presentation library, read from the palette file of the palette mode, else from the
// library's own palette file, else from the engine; each library learns the palette entry of
// each of its colours, and each view gets the palette of its presentation library.
#include <algorithm>
#include <cstring>

#include "chartmanager/MapManager.h"
#include "chartmanager/PaletteFile.h"
#include "chartsupport/ChartSupportHelpers.h"
#include "chartview/MapView.h"
#include "outside/chartengine/draw/PresentationLibrary.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/EngineInstall.h"

namespace korvan::chartmanager {

namespace {

using korvan::win::HRESULT;
namespace w = korvan::win;

// Libraries left out of the palette of some schemes: (name, first scheme left out, last).
struct LeftOut {
    const char* name;
    int32_t firstScheme, lastScheme;
};
constexpr LeftOut kLeftOut[] = {
    {"CSI", 1, 4},
    {"SeaRoutes", 1, 4},
    {"TestS52", 4, 4},
};

// The text the manager hands a view with its presentation and palette: the library's name and
// the colour scheme's ("S52, Night").
std::string managerText(const MapView& view, int32_t scheme)
{
    const std::shared_ptr<ce::PresentationLibrary> library = view.presentationLibrary();
    std::string text = library ? library->name() : view.presentationName();
    if (scheme >= 0 && scheme < kPaletteSchemes) text += std::string(", ") + kSchemeKeys[size_t(scheme)];
    return text;
}

bool leftOut(const std::string& name, int32_t scheme)
{
    return std::any_of(std::begin(kLeftOut), std::end(kLeftOut), [&](const LeftOut& l) {
        return name == l.name && scheme >= l.firstScheme && scheme <= l.lastScheme;
    });
}

// Pure white and pure black are kept apart from the screen's own white and black.
uint32_t paletteColour(uint32_t colour)
{
    colour &= 0xFFFFFF;
    if (colour == 0xFFFFFF) return 0xE0E0E0;
    if (colour == 0) return 0x010101;
    return colour;
}

}  // namespace

std::optional<std::string> MapManager::weatherTopic() const
{
    return weather_ ? weather_->WeatherLayerTopic() : std::nullopt;
}

bool MapManager::SetColourScheme(int32_t scheme, int32_t) { return ApplyColourScheme(scheme) == w::S_OK; }

std::optional<ce::GdiPalette> MapManager::BuildPalette(PaletteBuild& build) const
{
    // The engine's catalogue here has no palette face: the palette is always built from the
    // libraries' colours.
    for (const TMapSymbolization& s : symbolizations_) {
        const HRESULT result = AddSymbolizationColours(build, s.library);
        if (result < 0 && !leftOut(build.presentationName, build.scheme))
            log("SetColourScheme", "the colours of " + s.name + " are not in the palette: " + std::string(w::SystemMessageText(result)));
    }
    if (!build.made) return std::nullopt;
    ce::GdiPalette palette = build.palette;
    palette.entries.resize(ce::kGdiPaletteEntries, 0);
    return palette;
}

HRESULT MapManager::ApplyColourScheme(int32_t scheme)
{
    if (symbolizations_.empty()) return 1;
    if (scheme < 0 || scheme >= kPaletteSchemes) return w::E_INVALIDARG;
    PaletteBuild build{scheme, {}, colourFolder_ / (ownPaletteMode_ ? "KORVAN.pal" : "Standard.pal"), {}};
    const std::optional<ce::GdiPalette> master = BuildPalette(build);
    for (const auto& [library, indexes] : build.indexes)
        if (const HRESULT result = library->setPaletteIndexes(indexes); result < 0)
            log("SetColourScheme", "the colours of " + library->name() + " keep their old palette entries: " +
                                       std::string(w::SystemMessageText(result)));
    for (TMapSymbolization& s : symbolizations_) s.palette = master;
    colourScheme_ = scheme;
    // The views of a scheme of their own get theirs anew: the libraries may be others than at
    // their last palette.
    for (MapView* view : views_) {
        const std::shared_ptr<ce::PresentationLibrary> library = view->presentationLibrary();
        if (!library) continue;
        for (const TMapSymbolization& s : symbolizations_)
            if (s.library == library) GiveViewItsPalette(*view, s.palette ? &*s.palette : nullptr);
    }
    return w::S_OK;
}

bool MapManager::SetViewColourScheme(MapView& view, int32_t scheme)
{
    if (symbolizations_.empty() || scheme < 0 || scheme >= kPaletteSchemes) return false;
    if (std::find(views_.begin(), views_.end(), &view) == views_.end()) return false;
    std::erase_if(viewSchemes_, [&view](const auto& own) { return own.first == &view; });
    viewSchemes_.emplace_back(&view, scheme);
    ApplyViewColourScheme(view, scheme);
    return true;
}

void MapManager::GiveViewItsPalette(MapView& view, const ce::GdiPalette* shared) const
{
    const auto own = std::find_if(viewSchemes_.begin(), viewSchemes_.end(), [&view](const auto& v) { return v.first == &view; });
    if (own != viewSchemes_.end()) {
        ApplyViewColourScheme(view, own->second);
    } else {
        view.SetPalette(shared, colourScheme_);
        view.SetManagerText(managerText(view, colourScheme_));
    }
}

void MapManager::ApplyViewColourScheme(MapView& view, int32_t scheme) const
{
    const std::shared_ptr<ce::PresentationLibrary> library = view.presentationLibrary();
    if (!library) return;
    PaletteBuild build{scheme, {}, colourFolder_ / (ownPaletteMode_ ? "KORVAN.pal" : "Standard.pal"), {}};
    const std::optional<ce::GdiPalette> palette = BuildPalette(build);
    std::vector<uint16_t> indexes;
    for (const auto& [built, entries] : build.indexes)
        if (built == library) indexes = entries;
    view.SetOwnPalette(palette ? &*palette : nullptr, std::move(indexes), scheme);
    view.SetManagerText(managerText(view, scheme));
}

HRESULT MapManager::AddSymbolizationColours(PaletteBuild& build, const std::shared_ptr<ce::PresentationLibrary>& library) const
{
    if (!library) return w::E_INVALIDARG;
    build.presentationName = library->name();
    if (leftOut(build.presentationName, build.scheme)) return w::E_FAIL;
    std::vector<tagCMColorEntry> colours;
    if (LoadPresentationColours(build, *library, colours) < 0) return w::E_FAIL;
    build.made = true;
    std::vector<uint32_t>& entries = build.palette.entries;
    if (colours.empty() || colours.size() > size_t(library->colourCount())) return w::E_INVALIDARG;
    std::vector<uint16_t> indexes;
    indexes.reserve(colours.size());
    for (tagCMColorEntry& entry : colours) {
        entry.first = paletteColour(entry.first);
        auto found = std::find(entries.begin(), entries.end(), entry.first);
        if (found == entries.end() && entries.size() < ce::kGdiPaletteEntries) {
            entries.push_back(entry.first);
            found = entries.end() - 1;
        }
        // A colour beyond the palette's room gets entry 0.
        indexes.push_back(found == entries.end() ? 0 : uint16_t(found - entries.begin()));
    }
    build.indexes.emplace_back(library, std::move(indexes));
    return w::S_OK;
}

HRESULT MapManager::LoadPresentationColours(const PaletteBuild& build, const ce::PresentationLibrary& library,
                                            std::vector<tagCMColorEntry>& colours) const
{
    const int32_t count = library.colourCount();
    int32_t start = 0;
    ReadPaletteFile(build.scheme, build.presentationName, colours, start, build.paletteFile);
    if (colours.empty()) {
        // The library's own palette file: "<Path>\<name>.pal" of its registry entry.
        std::string topic = library.topicText();
        if (topic == ce::PresentationLibrary::kNullTopic) topic = ce::kDefaultTopic;
        const std::string pres = std::string(ce::kTopicsKey) + "\\" + topic + "\\Pres";
        std::vector<std::string> subkeys;
        chartsupport::ReadHklmSubkeyNames(pres, subkeys);
        for (const std::string& subkey : subkeys) {
            if (chartsupport::ReadHklmString(pres + "\\" + subkey, "Name") != build.presentationName) continue;
            colours.clear();
            std::string path = chartsupport::ReadHklmString(pres + "\\" + subkey, "Path");
            if (!path.empty()) {
                if (path.back() != '\\' && path.back() != '/') path += '/';
                ReadPaletteFile(build.scheme, build.presentationName, colours, start, path + build.presentationName + ".pal");
            }
            break;
        }
    }
    if (colours.empty() && count > 0) {
        std::vector<uint32_t> own;
        if (const HRESULT result = library.colours(build.scheme, own); result < 0) return result;
        for (uint32_t c : own) colours.emplace_back(c, 0);
    }
    return colours.empty() ? w::E_FAIL : w::S_OK;
}

HRESULT MapManager::GetSymbolizationPalette(const std::shared_ptr<ce::PresentationLibrary>& library,
                                            const ce::GdiPalette** out) const
{
    if (!out) return w::E_POINTER;
    if (!library) return w::E_INVALIDARG;
    for (const TMapSymbolization& s : symbolizations_)
        if (s.library == library) {
            *out = s.palette ? &*s.palette : nullptr;
            return w::S_OK;
        }
    return w::E_INVALIDARG;
}

}  // namespace korvan::chartmanager
