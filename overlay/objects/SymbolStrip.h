#pragma once
// The strip of the mariner point symbols: 16 x 16 pixel cells, one column per symbol code at
// x = 17 x code, a mask row at y = 0 (white where the chart shows through, black under the
// symbol) and one colour row per colour number 1..7 at y = 17 x colour number (black around the
// symbol). A symbol goes on a canvas in two raster passes: the mask cell with AND, then the
// colour cell with OR. The strip is drawn here from simple glyphs in the mariner colours of the
// colour scheme, so that it follows day, dusk and night; a "symbols4.bmp" in the program folder
// with the same layout takes its place. Main thread only.

#include <QImage>
#include <QPainter>
#include <QPoint>

#include <array>
#include <filesystem>

#include "overlay/OverlayFrame.h"

namespace korvan::overlay {

inline constexpr int kSymbolCell = 17;     // pitch of the cells
inline constexpr int kSymbolCodes = 61;    // codes 0..60
inline constexpr int kSymbolColours = 8;   // colour rows 1..7 (colour 0 takes row 1)

class SymbolStrip {
public:
    // The strip of `mariner` colours (index 0..7); `file` replaces the drawn strip when it opens
    // as an image at least as large as the layout.
    void Build(const std::array<Colour, kSymbolColours>& mariner, const std::filesystem::path& file = {});
    bool Built() const { return !strip_.isNull(); }
    const QImage& Image() const { return strip_; }

    // The strip's x of a symbol code (60 shares the cell at 850).
    static int CellX(int code) { return code == 60 ? 850 : kSymbolCell * code; }
    // Draws the cell of `code` in colour row `colour` with its centre at `at` (the cell spans
    // at - 8 .. at + 8). Codes outside the strip draw nothing.
    void Draw(QPainter& canvas, int code, QPoint at, int colour) const;
    // The glyph of `code` in a 16 x 16 cell at the canvas origin, drawn with the canvas's pen
    // and brush: what every strip cell of the code shows.
    static void DrawCell(QPainter& canvas, int code);

private:
    QImage strip_;
};

}  // namespace korvan::overlay
