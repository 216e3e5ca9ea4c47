// The view's palette and its reference presentation library, both handed over by the chart
// manager.
#include "chartview/MapView.h"
#include "outside/chartengine/draw/ColourTable.h"

namespace korvan::chartview {

using korvan::win::E_INVALIDARG;
using korvan::win::S_OK;

// Keeps the view's palette and turns it into drawing colours. SetPalette passes an empty index
// list to SetOwnPalette, which stores palette and indexes before it switches the scheme, all
// within one update. drawColours then lays palette entries over the scheme's colour table,
// choosing them by the view's own indexes or, without these, by the presentation library's.
HRESULT MapView::SetPalette(const ce::GdiPalette* palette, int32_t scheme)
{
    return SetOwnPalette(palette, {}, scheme);
}

HRESULT MapView::SetOwnPalette(const ce::GdiPalette* palette, std::vector<uint16_t> libraryIndexes, int32_t scheme)
{
    // Refused before anything is stored, so a bad scheme leaves the old palette in force.
    if (scheme < 0 || scheme >= ce::kColourSchemeCount) return E_INVALIDARG;
    BeginUpdate();
    if (palette)
        palette_ = *palette;
    else
        palette_.reset();
    if (libraryIndexes.empty())
        ownPaletteIndexes_.reset();
    else
        ownPaletteIndexes_ = std::move(libraryIndexes);
    SetPalette(scheme);
    return EndUpdate();
}

HRESULT MapView::PutReferenceLibrary(std::shared_ptr<ce::PresentationLibrary> library)
{
    referenceLibrary_ = std::move(library);
    return S_OK;
}

std::vector<uint32_t> MapView::drawColours(int32_t scheme) const
{
    std::vector<uint32_t> colours = ce::colourTable(scheme);
    if (!palette_ || !presentationLibrary_) return colours;
    const std::vector<uint16_t>& indexes = ownPaletteIndexes_ ? *ownPaletteIndexes_ : presentationLibrary_->paletteIndexes();
    // A token without an index, or whose index lies past the palette's end, keeps its table
    // colour: index 300 in a palette of 256 entries changes nothing.
    for (size_t token = 0; token < colours.size() && token < indexes.size(); ++token)
        if (indexes[token] < palette_->entries.size()) colours[token] = palette_->entries[indexes[token]];
    return colours;
}

}  // namespace korvan::chartview
