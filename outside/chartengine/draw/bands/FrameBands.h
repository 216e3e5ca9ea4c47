#pragma once
// Where a frame is cut into bands of rows that are painted apart, each on a thread of its own.

#include <span>
#include <vector>

class QColor;
class QImage;
class QPoint;

namespace ce {

// The shares of a frame's work for the bands that `painters` threads paint (the caller's
// included), top to bottom, each taken by the next free painter. Of several painters the last
// ones often start late (the machine gives its processors to other work first): the last two
// painters' part of the work is cut into three smaller bands, so that what a late painter would
// have painted alone is taken up by the others in pieces. Each band repeats some of the work of
// the items it meets, so the pieces are few.
std::vector<double> bandShares(size_t painters);

// The edges of bands over the rows of `rowWork` (the work each row of the frame costs, in any
// unit, none negative), one for each of `shares` (each band's part of the whole work, in any
// unit, all positive), each about its share of the work: 0, the rows where the further bands
// begin, then the height. Fewer bands, the first shares, when a band would be lower than
// `leastRows`.
std::vector<int> bandEdges(std::span<const float> rowWork, std::span<const double> shares, int leastRows);

// Sets every pixel of `frame` to `colour` as QImage::fill does, the rows of a 32-bit frame of
// many megabytes (8 or more for each painter) cut among the frame's painters. Smaller frames (a
// 1280 x 1024 one is 5 MB) and frames of other formats are filled on the calling thread, which
// sets them sooner than painters woken for them.
void fillFrame(QImage& frame, const QColor& colour);

// Sets every pixel (x, y) of `frame` to the pixel (x - at.x, y - at.y) of `source`, as a painter
// drawing `source` at `at` in QPainter::CompositionMode_Source does, the rows cut among the
// frame's painters as fillFrame's. False, and `frame` unchanged, unless both are of the same
// format, Format_RGB32 or Format_ARGB32_Premultiplied, and `source` covers the whole frame there.
bool copyIntoFrame(QImage& frame, const QImage& source, QPoint at);

}  // namespace ce
