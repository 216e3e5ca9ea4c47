#pragma once
// The program's own window and overlay colours, taken from the S-52 colour tokens of the chart's
// current colour scheme so that overlays and windows match the chart by day, dusk and night.
// Colours are COLORREF values: red in the low byte, then green, then blue. Main thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace korvan::chartmanager {

// The display's day / dusk / night mode.
enum DisplayMode : int32_t { kModeDay = 0, kModeDusk = 1, kModeNight = 2 };

struct WindowColours {
    uint32_t ColourCHBLK = 0, ColourCHWHT = 0, ColourCHGRF = 0, ColourCHGRD = 0, ColourCHMGF = 0, ColourCHMGD = 0;
    uint32_t ColourCHYLW = 0, ColourUINFR = 0, ColourAPLRT = 0, ColourUINFD = 0, ColourUINFM = 0, ColourRESGR = 0;
    uint32_t ColourSHIPS = 0, ColourARPAT = 0, ColourPSTRK = 0, ZoomOutFrameColour = 0, ColourSYTRK = 0;
    uint32_t ColourPLRTE = 0, ColourDNGHL = 0, ColourLITYW = 0, ColourLITRD = 0, ColourLITGN = 0, ColourSCLBR = 0;
    uint32_t ColourCURSR = 0, ColourCSTLN = 0, ColourSNDG1 = 0, ColourDEPCN = 0, ColourCHGRF2 = 0, ColourRES04 = 0;
    uint32_t ColourUIAFF = 0, ColourDEPMS = 0, ColourNODTA = 0, ColourDEPMD = 0, ColourCHRED = 0, ColourCHGRN = 0;
    uint32_t ColourNINFO = 0, ColourCHCOR = 0, ColourRESBL = 0, ColourLAND = 0, LabelTextColour = 0;
    // Set only with the S-52 presentation.
    uint32_t ZoomInFrameColour = 0, ColourUINFO = 0, ColourRADLO = 0, ColourUINFB = 0, ColourUINFG = 0;
};

// The colours the program core keeps for the two places the chart table does not fill. Without
// a colour of its own for own ship and routes under INT 1 at dusk and night, the chart table's
// SHIPS and RESGR stay (black there would leave own ship unseen on the dark chart).
struct CoreColours {
    uint32_t paletteEntry245 = 0;
    std::optional<uint32_t> paperChartDarkShips;  // own ship and route colour under INT 1 at dusk and night
};

// One entry of the overlay painter's palette bitmap (index 245..254) and its colour.
using PaletteEntry = std::pair<int32_t, uint32_t>;

// Sets the colours from a colour table (one red, green, blue triple per token in token order;
// LAND2 at index 63 when present, else LANDA serves by day too). False, colours unchanged, for
// a table without all 63 tokens. `paletteEntries` receives the palette bitmap's entries.
bool ApplyColourTable(const std::vector<uint8_t>& table, int32_t mode, bool paperChart, const CoreColours& core,
                      WindowColours& colours, std::vector<PaletteEntry>& paletteEntries);

// The program's window colour settings.
extern WindowColours WindowColourSettings;

}  // namespace korvan::chartmanager
