#pragma once
// The outlines of the labels the symbolizer draws, laid out once: a text's glyph outlines at
// one pixel height centred on (0, 0), and the outline of its halo of one pen width. The same
// notice names come back in every drawing, at every chart scale, so the font is asked for each
// label once, not in each pass. Shared by every thread that draws; bounded in size.

#include <QPainterPath>
#include <QString>

namespace sdk::vis::sdl {

struct LabelOutline {
    QPainterPath text;  // the glyphs, bold "DejaVu Sans", centred on (0, 0)
    QPainterPath halo;  // the stroke round them (round caps and joins); empty without a halo
};

// The outline of `text` at `pixels` height (at least 1) with a halo of `haloWidth` pixels
// (0: none).
LabelOutline LabelOutlineOf(const QString& text, int pixels, double haloWidth);

}  // namespace sdk::vis::sdl
