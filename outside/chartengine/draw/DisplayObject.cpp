/*
 * Hands callers a copy of the optional palette table.
 */
#include "outside/chartengine/draw/DisplayObject.h"

namespace ce {

HRESULT DisplayObject::paletteIndexes(std::vector<uint16_t>& out) const
{
    // Without a table `out` stays untouched; an empty table still succeeds.
    if (!paletteIndexes_) return korvan::win::E_NOINTERFACE;
    out = *paletteIndexes_;
    return korvan::win::S_OK;
}

}  // namespace ce
