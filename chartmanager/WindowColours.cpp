/*
 * Turns a chart colour table into the COLORREF values that windows and overlays paint with. Two
 * constant lists pair a member of the colour set with a token; ApplyColourTable walks them and
 * picks land, frame and own-ship colours by mode and presentation. The palette list is built last
 * from members set before it, so the order of the steps matters.
 */
#include "chartmanager/WindowColours.h"

#include <algorithm>

#include "outside/chartengine/draw/ColourTable.h"

namespace korvan::chartmanager {

WindowColours WindowColourSettings;

namespace {

using Field = uint32_t WindowColours::*;
using enum ce::ColourToken;

// Set on every call, in this order.
constexpr std::pair<Field, int32_t> kAlways[] = {
    {&WindowColours::ColourCHBLK, CHBLK}, {&WindowColours::ColourCHWHT, CHWHT}, {&WindowColours::ColourCHGRF, CHGRF},
    {&WindowColours::ColourCHGRD, CHGRD}, {&WindowColours::ColourCHMGF, CHMGF}, {&WindowColours::ColourCHMGD, CHMGD},
    {&WindowColours::ColourCHYLW, CHYLW}, {&WindowColours::ColourUINFR, UINFR}, {&WindowColours::ColourAPLRT, APLRT},
    {&WindowColours::ColourUINFD, UINFD}, {&WindowColours::ColourUINFM, UINFM}, {&WindowColours::ColourRESGR, RESGR},
    {&WindowColours::ColourSHIPS, SHIPS}, {&WindowColours::ColourARPAT, ARPAT}, {&WindowColours::ColourPSTRK, PSTRK},
    {&WindowColours::ZoomOutFrameColour, RADLO}, {&WindowColours::ColourSYTRK, SYTRK},
    {&WindowColours::ColourPLRTE, PLRTE}, {&WindowColours::ColourDNGHL, DNGHL}, {&WindowColours::ColourLITYW, LITYW},
    {&WindowColours::ColourLITRD, LITRD}, {&WindowColours::ColourLITGN, LITGN}, {&WindowColours::ColourSCLBR, SCLBR},
    {&WindowColours::ColourCURSR, CURSR}, {&WindowColours::ColourCSTLN, CSTLN}, {&WindowColours::ColourSNDG1, SNDG1},
    {&WindowColours::ColourDEPCN, DEPCN}, {&WindowColours::ColourCHGRF2, CHGRF}, {&WindowColours::ColourRES04, RES04},
    {&WindowColours::ColourUIAFF, UIAFF}, {&WindowColours::ColourDEPMS, DEPMS}, {&WindowColours::ColourNODTA, NODTA},
    {&WindowColours::ColourDEPMD, DEPMD}, {&WindowColours::ColourCHRED, CHRED}, {&WindowColours::ColourCHGRN, CHGRN},
    {&WindowColours::ColourNINFO, NINFO}, {&WindowColours::ColourCHCOR, CHCOR}, {&WindowColours::ColourRESBL, RESBL},
    {&WindowColours::LabelTextColour, SNDG1},
};
// Set only with the S-52 presentation.
constexpr std::pair<Field, int32_t> kS52Only[] = {
    {&WindowColours::ZoomInFrameColour, DNGHL}, {&WindowColours::ColourUINFO, UINFO},
    {&WindowColours::ColourRADLO, RADLO},       {&WindowColours::ColourUINFB, UINFB},
    {&WindowColours::ColourUINFG, UINFG},
};

// Reads without a bounds check, so the table's size must have been tested first. Token 2 with
// bytes 10, 20, 30 at offsets 6 to 8 gives 0x1E140A.
uint32_t colourOf(const std::vector<uint8_t>& table, int32_t token)
{
    const size_t i = size_t(token) * 3;
    return uint32_t(table[i]) | uint32_t(table[i + 1]) << 8 | uint32_t(table[i + 2]) << 16;
}

// Caps each channel, because a value above 255 would spill into the next channel's byte: green 240
// raised by 1.1 is 264 and is stored as 255.
uint32_t rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return std::min(r, 255u) | std::min(g, 255u) << 8 | std::min(b, 255u) << 16;
}

// The zoom-out frame stands out from the radar colour it is taken from: darker by day, greener
// by night.
uint32_t zoomOutFrame(uint32_t radlo, int32_t mode)
{
    const uint32_t r = radlo & 0xFF, g = radlo >> 8 & 0xFF, b = radlo >> 16 & 0xFF;
    // The casts drop the fraction. By day 200, 200, 200 becomes 160, 180, 160; dusk falls through
    // to the unchanged colour.
    if (mode == kModeDay) return rgb(uint32_t(r * 0.8), uint32_t(g * 0.9), uint32_t(b * 0.8));
    if (mode == kModeNight) return rgb(r, uint32_t(g * 1.1), b);
    return radlo;
}

}  // namespace

bool ApplyColourTable(const std::vector<uint8_t>& table, int32_t mode, bool paperChart, const CoreColours& core,
                      WindowColours& c, std::vector<PaletteEntry>& paletteEntries)
{
    if (table.size() < size_t(ce::kColourTokenCount) * 3) return false;
    for (const auto& [field, token] : kAlways) c.*field = colourOf(table, token);
    // Guards the read of LAND2: a table of 63 triples, 189 bytes, passes the test above but ends
    // before that token.
    const bool hasLand2 = table.size() >= size_t(ce::kColourTableSize) * 3;
    c.ColourLAND = colourOf(table, mode == kModeDay && hasLand2 ? int32_t(LAND2) : int32_t(LANDA));
    if (!paperChart) {
        // The kAlways loop has just stored plain RADLO here, so the scaling starts afresh and does
        // not build up over repeated calls.
        c.ZoomOutFrameColour = zoomOutFrame(c.ZoomOutFrameColour, mode);
        for (const auto& [field, token] : kS52Only) c.*field = colourOf(table, token);
    } else if (mode != kModeDay && core.paperChartDarkShips) {
        // Must follow the kAlways loop, which would otherwise overwrite both members with the
        // table's colours.
        c.ColourRESGR = c.ColourSHIPS = *core.paperChartDarkShips;
    }
    // Replaces the whole list. Under INT 1 the members behind 249, 250, 252 and 253 are not
    // written above, so those entries carry what the set held before the call.
    paletteEntries = {
        {249, c.ZoomInFrameColour}, {252, c.ColourUINFO}, {250, c.ColourRADLO},       {245, core.paletteEntry245},
        {253, c.ColourUINFB},       {248, colourOf(table, CHWHT)}, {254, c.LabelTextColour},
    };
    return true;
}

}  // namespace korvan::chartmanager
