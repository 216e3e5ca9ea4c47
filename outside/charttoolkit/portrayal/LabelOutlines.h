#pragma once
// The labels the symbolizer draws, laid out once: a text's glyph outlines at one pixel height
// centred on (0, 0), the outline of its halo of one pen width, and the label painted in its
// colours at one offset within a pixel. The same notice names come back in every drawing, at
// every chart scale, so the font is asked for each label once, not in each pass; and a label
// drawn again where it stood (or whole pixels away) is copied, not filled again. Shared by every
// thread that draws; bounded in count and in bytes (32 MB each for outlines and pictures).

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QString>

#include <optional>

namespace sdk::vis::sdl {

struct LabelOutline {
    QPainterPath text;  // the glyphs, bold "DejaVu Sans", centred on (0, 0)
    QPainterPath halo;  // the stroke round them (round caps and joins); empty without a halo
};

// The outline of `text` at `pixels` height (at least 1) with a halo of `haloWidth` pixels
// (0: none).
LabelOutline LabelOutlineOf(const QString& text, int pixels, double haloWidth);

// A label filled without anti-aliasing, halo first, into a transparent picture: the label centred
// on `within` (each coordinate in [0, 1)) of the picture's pixel `offset`.
struct LabelPicture {
    QImage image;  // premultiplied ARGB
    QPoint offset;
};
// `outline`: the label's, laid out already (null: looked up).
LabelPicture LabelPictureOf(const QString& text, int pixels, double haloWidth, const QColor& colour, const std::optional<QColor>& halo,
                            const QPointF& within, const LabelOutline* outline = nullptr);

}  // namespace sdk::vis::sdl
