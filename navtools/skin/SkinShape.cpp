/*
 * Builds a window shape from a mask picture. The picture is scanned row by row, each run of pixels
 * that are not near white becomes a rectangle, and the rectangles are joined into one region. The
 * window is touched only after the mask has been read from the archive.
 */
#include "navtools/skin/SkinShape.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <vector>

namespace korvan::navtools::skin {

namespace {

bool NearWhite(QRgb pixel)
{
    // With the tolerance of 10 this is 245: (245, 250, 255) counts as white, (244, 255, 255) does
    // not.
    constexpr int kLowest = 255 - kMaskTolerance;
    return qRed(pixel) >= kLowest && qGreen(pixel) >= kLowest && qBlue(pixel) >= kLowest;
}

}  // namespace

QRegion MaskRegion(const QImage& mask)
{
    if (mask.isNull()) return {};
    // The cast of each row to QRgb below needs 32-bit pixels, whatever format the mask came in.
    const QImage pixels = mask.convertToFormat(QImage::Format_RGB32);
    // Row runs from the top, left to right: already the banded order a region is built from.
    std::vector<QRect> runs;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width();) {
            if (NearWhite(row[x])) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < pixels.width() && !NearWhite(row[x])) ++x;
            runs.emplace_back(start, y, x - start, 1);
        }
    }
    QRegion region;
    if (!runs.empty()) region.setRects(runs.data(), int(runs.size()));
    return region;
}

ArchiveResult LoadWindowMask(QWidget& window, const std::filesystem::path& archive, std::string_view entryName)
{
    QImage mask;
    const ArchiveResult result = LoadArchiveComponent(&mask, archive, entryName);
    if (result != ArchiveResult::Success) return result;
    const QRegion inside = MaskRegion(mask);
    if (inside.isEmpty())
        window.clearMask();
    else
        window.setMask(inside);
    return result;
}

}  // namespace korvan::navtools::skin
