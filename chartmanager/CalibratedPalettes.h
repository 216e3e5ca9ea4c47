#pragma once
// Writing the palette files the chart manager reads (Standard.pal, KORVAN.pal): the calibrated
// S-52 ("S52") and paper-chart ("CMap") colours of the colour folder, each presentation
// library's own colours, the monitor's background levels that scale them, and the night tint.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "outside/chartengine/draw/GdiPalette.h"
#include "platform/win/Com.h"

namespace ce {
class PresentationLibrary;
}

namespace korvan::chartmanager {

// One presentation library of the chart manager.
struct TMapSymbolization {
    std::shared_ptr<ce::PresentationLibrary> library;
    std::string name;   // "S52", "C-Map", ...
    std::string topic;  // GUID text
    std::optional<ce::GdiPalette> palette;  // the palette of the current colour scheme; none until made
};

struct CalibratedPaletteInput {
    std::filesystem::path outputFile;
    std::filesystem::path colourFolder;
    const std::vector<TMapSymbolization>* presentations = nullptr;
    bool own = false;        // calibrated S52 and CMap sections, background scaling
    bool nightTint = false;
    float tintLevel = 0;
};

// S_OK written; E_INVALIDARG bad input; E_ABORT a required file missing or the output not
// writable; E_FAIL a calibrated palette unreadable (the file holds what was written before).
korvan::win::HRESULT WriteCalibratedPalettes(const CalibratedPaletteInput& input);

// A colour's value scaled by a background factor in HSV (V rounded half to even, beyond 255
// taken as 255); the fourth byte stays.
uint32_t ScaleByBackground(uint32_t colour, double factor);
// The night tint of the S52 night colours (index -> colour, by position in `pairs`); `tint` is
// the blue reduction as a fraction (0.2 for 20 %), each channel kept within 0..255. A missing
// CHRED or CHGRF tints from black.
void ApplyNightTint(std::vector<std::pair<int32_t, uint32_t>>& pairs, float tint);

}  // namespace korvan::chartmanager
