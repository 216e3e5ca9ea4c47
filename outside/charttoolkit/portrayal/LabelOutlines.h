#pragma once
// The labels the symbolizer draws, laid out once: a text's glyphs at one pixel height, each with
// the outline of its halo of one pen width, centred together on (0, 0), and the pixels the label
// covers (text and halo, without anti-aliasing) at one place within a pixel. The same notice
// names come back in every drawing, at every chart scale, so each label is laid out once, not in
// each pass, from its glyphs' kept outlines and halos (GlyphOutlines), which every label of the
// same letters shares; and a label is filled once at each place within a pixel it stands at (256
// places each way) and then drawn from its kept coverage in its colours wherever it stands there.
// Shared by every thread that draws; bounded in count and in bytes (labels 8,192, coverages
// 32 MB).

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRectF>
#include <QRgb>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "outside/charttoolkit/portrayal/GlyphOutlines.h"

namespace sdk::vis::sdl {

struct LabelOutline {
    // The glyphs of the text in bold "DejaVu Sans" (or the fonts the text engine falls back to),
    // placed so that the outline of them all is centred on (0, 0); never null.
    std::shared_ptr<const std::vector<PlacedGlyph>> glyphs;
    QRectF text;                // the glyphs' bounds
    std::optional<QRectF> halo;  // their halos' bounds; none without a halo
};

// The outline of `text` at `pixels` height (at least 1) with a halo of `haloWidth` pixels
// (0: none).
LabelOutline LabelOutlineOf(const QString& text, int pixels, double haloWidth);

// Fills the label's halo (when `halo`) and then its text on the painter as it stands, the
// label's centre at the painter's (0, 0): each glyph's halo, then each glyph. The pixels are
// those of the text's whole outline and its halo filled there, but where the ink of two glyphs
// overlaps: the whole outline, filled odd-even, leaves a hole there.
void FillLabel(QPainter& painter, const LabelOutline& outline, const QColor& text, const std::optional<QColor>& halo);

// How finely a label's place within a pixel is told apart: its coverage is filled at the
// nearest of `steps` places a pixel along each axis, so that a label is off by at most half a
// step, 1 / (2 steps) pixel, each way. 0: nothing kept, each label filled where it stands.
// Filled without anti-aliasing, a label's edge pixels turn with the smallest shift: 256 places
// keep a label within the picture's bound (at most 0.5 % of its pixels differ by more than 40
// levels in any channel from the label filled where it stands), 64 and 128 lie just beyond it
// (0.6-0.7 %), 8 far beyond (3-5 %). A label drawn again where it stood, or whole pixels away,
// comes from its kept coverage.
constexpr int kLabelPlaceSteps = 256;
void SetLabelPlaceSteps(int steps);  // 0 .. 1024; for every thread from its next label on
int LabelPlaceSteps();

// A label's coverage: a picture of colour indexes, 0 nothing, 1 the halo, 2 the text, whose top
// left pixel lies `offset` from the pixel the label stands in.
inline constexpr int kLabelHaloIndex = 1;
inline constexpr int kLabelTextIndex = 2;
struct LabelCoverage {
    QImage indexes;  // Format_Indexed8
    QPoint offset;
};
// The coverage of a label standing at place `place` (each coordinate 0 .. steps - 1) of `steps`
// within its pixel. `outline`: the label's, laid out already (null: looked up).
LabelCoverage LabelCoverageOf(const QString& text, int pixels, double haloWidth, QPoint place, int steps,
                              const LabelOutline* outline = nullptr);
// The coverage in its colours (premultiplied ARGB; 0 as the halo's: none).
QImage Coloured(const LabelCoverage& coverage, QRgb text, QRgb halo);

// Drops the kept coverages: their symbol sets or colour scheme changed.
void ForgetLabelCoverages();

}  // namespace sdk::vis::sdl
