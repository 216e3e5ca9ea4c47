#pragma once
// A presentation's display object: the palette indexes its drawing uses, one per colour token
// (entry i is the palette entry that token i is drawn with). A display object made without a
// table does not answer for one, as an engine's older display objects do not.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/win/Com.h"

namespace ce {

using korvan::win::HRESULT;

class DisplayObject {
public:
    explicit DisplayObject(std::optional<std::vector<uint16_t>> paletteIndexes = std::nullopt)
        : paletteIndexes_(std::move(paletteIndexes))
    {
    }
    // The table's entries; E_NOINTERFACE when the object has no table.
    HRESULT paletteIndexes(std::vector<uint16_t>& out) const;

private:
    std::optional<std::vector<uint16_t>> paletteIndexes_;
};

}  // namespace ce
