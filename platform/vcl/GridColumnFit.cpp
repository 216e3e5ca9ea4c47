/*
 * Widens grid columns to fit their widest texts in the font in use, starting from the designed
 * widths.
 */
#include "platform/vcl/GridColumnFit.h"

#include <algorithm>

#include "platform/vcl/StringGrid.h"

namespace korvan::vcl {

int FitGridColumns(StringGrid& grid, const QFontMetrics& metrics, std::span<const int> designWidths,
                   std::span<const QStringList> widest, int margin)
{
    int grown = 0;
    for (size_t col = 0; col < designWidths.size(); ++col) {
        int needed = 0;
        // There may be fewer text lists than columns; a column without one is set to its designed
        // width.
        if (col < widest.size())
            for (const QString& text : widest[col]) needed = std::max(needed, metrics.horizontalAdvance(text) + margin);
        const int width = std::max(designWidths[col], needed);
        grid.SetColWidths(int(col), width);
        grown += width - designWidths[col];
    }
    return grown;
}

}  // namespace korvan::vcl
