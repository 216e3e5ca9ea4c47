/*
 * Turns chart-engine colours, scale values and sizes into what the overlay painters draw with. The
 * functions keep no state of their own: pan offset and density come from the frame passed in, and
 * changed areas go on to the core's dirty rectangle. That rectangle is in overlay-bitmap pixels,
 * so a chart-image point goes through ApplyPanOffset before it is marked.
 */
#include "overlay/OverlayFrame.h"

#include "core/helpers/OverlayRepaint.h"
#include "outside/chartengine/draw/ColourTable.h"

namespace korvan::overlay {

QColor ToQColor(Colour colour) { return ce::fromColorRef(colour); }

OverlayPalette PaletteOfScheme(int32_t scheme)
{
    const std::vector<uint32_t> table = ce::colourTable(scheme);
    auto token = [&](ce::ColourToken t) { return table[size_t(t)]; };
    OverlayPalette p;
    p.CHGRF = token(ce::CHGRF);
    p.SHIPS = token(ce::SHIPS);
    p.PSTRK = token(ce::PSTRK);
    p.SYTRK = token(ce::SYTRK);
    p.NINFO = token(ce::NINFO);
    p.RESBL = token(ce::RESBL);
    p.ARPAT = token(ce::ARPAT);
    p.DNGHL = token(ce::DNGHL);
    p.SNDG2 = token(ce::SNDG2);
    p.UINFB = token(ce::UINFB);
    p.UINFM = token(ce::UINFM);
    p.PLRTE = token(ce::PLRTE);
    p.APLRT = token(ce::APLRT);
    p.target = p.ARPAT;
    p.LITRD = token(ce::LITRD);
    p.LITGN = token(ce::LITGN);
    p.CHWHT = token(ce::CHWHT);
    p.OUTLW = token(ce::OUTLW);
    p.LITYW = token(ce::LITYW);
    p.UINFO = token(ce::UINFO);
    p.ADINF = token(ce::ADINF);
    return p;
}

// Rounds up to the next listed scale: 60,000 gives step 9 (75,000). Anything above 20,000,000
// gives 18, so steps 19 and 20 are not returned.
int ZoomStepForScale(double scale)
{
    for (int step = 0; step <= 18; ++step)
        if (kZoomScales[size_t(step)] >= scale) return step;
    return 18;
}

QPoint ApplyPanOffset(const OverlayFrame& frame, int x, int y)
{
    return {x + frame.OverlayPanOffset.x(), y + frame.OverlayPanOffset.y()};
}

void AddOverlayDirtyRect(int left, int top, int right, int bottom)
{
    core::AddOverlayDirtyRect({left, top, right, bottom});
}

void AddDirtyAround(QPoint p, int half)
{
    AddOverlayDirtyRect(p.x() - half, p.y() - half, p.x() + half, p.y() + half);
}

// The fraction is cut off, not rounded: 2.5 mm at 3 pixels per millimetre gives 7.
int MmPixels(const OverlayFrame& frame, double mm)
{
    return int(mm * frame.densityPerMm);
}

}  // namespace korvan::overlay
