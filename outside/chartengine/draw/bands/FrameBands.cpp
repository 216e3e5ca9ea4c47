#include "outside/chartengine/draw/bands/FrameBands.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

#include "outside/chartengine/store/FrameThreads.h"
#include "platform/threads/PartPool.h"
#include "platform/threads/WorkShares.h"

namespace ce {

namespace {
// The least memory worth a painter's setting it: setting pixels is bound by the memory's speed,
// which more threads share, and waking a thread costs more than it gains below this. Measured on
// a 1280 x 1024 frame (5 MB): cleared on the caller alone in 0.7 ms of wall and CPU time, cut
// among ten painters in 1.1 ms of wall and 1.4 ms of CPU time, on a busy machine as on a calm one.
constexpr size_t kLeastFillBytes = size_t(8) << 20;
}  // namespace

std::vector<double> bandShares(size_t painters)
{
    if (painters < 3) return std::vector<double>(painters, 1.0);
    std::vector<double> shares(painters - 2, 1.0);
    shares.insert(shares.end(), {0.75, 0.75, 0.5});
    return shares;
}

std::vector<int> bandEdges(std::span<const float> rowWork, std::span<const double> shares, int leastRows)
{
    const std::vector<size_t> edges = korvan::threads::shareEdges(rowWork, shares, size_t(std::max(1, leastRows)), korvan::threads::ItemCut::Whole);
    return std::vector<int>(edges.begin(), edges.end());
}

namespace {

bool is32Bit(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// The number of bands of a frame's rows for its painters; below 2 the frame is too small for them.
size_t paintersBands(const QImage& frame)
{
    const size_t bytes = size_t(std::max(frame.height(), 0)) * size_t(std::max<qsizetype>(frame.bytesPerLine(), 0));
    return std::min({store::frameThreads().threads(), size_t(std::max(frame.height(), 0)), bytes / kLeastFillBytes});
}

// The rows of band `part` of `parts` of a frame `height` rows high: [top, bottom).
std::pair<int, int> bandRows(int height, size_t part, size_t parts)
{
    return {int(size_t(height) * part / parts), int(size_t(height) * (part + 1) / parts)};
}

// Calls rows(top, bottom) for bands of the frame's rows that cover them all, on the frame's
// painters; false when the frame is too low for two of them (nothing is called).
bool inRowsOnThePainters(const QImage& frame, const std::function<void(int top, int bottom)>& rows)
{
    const size_t parts = paintersBands(frame);
    if (parts < 2) return false;
    const int height = frame.height();
    store::frameThreads().run(parts, [&](size_t part) {
        const auto [top, bottom] = bandRows(height, part, parts);
        rows(top, bottom);
    });
    return true;
}

}  // namespace

void fillFrame(QImage& frame, const QColor& colour)
{
    const QImage::Format format = frame.format();
    uchar* const bits = is32Bit(format) ? frame.bits() : nullptr;  // the frame's own pixels, detached here on the caller
    const int width = frame.width();
    const qsizetype bytesPerLine = frame.bytesPerLine();
    const bool cut = bits && inRowsOnThePainters(frame, [&](int top, int bottom) {
        QImage rows(bits + qsizetype(top) * bytesPerLine, width, bottom - top, bytesPerLine, format);
        rows.fill(colour);
    });
    if (!cut) frame.fill(colour);
}

bool copyIntoFrame(QImage& frame, const QImage& source, QPoint at)
{
    // Pixels of these formats are copied as they are in that mode (those of Format_ARGB32 are
    // premultiplied on the way).
    const QImage::Format format = frame.format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) || source.format() != format ||
        at.x() > 0 || at.y() > 0 ||
        source.width() + at.x() < frame.width() || source.height() + at.y() < frame.height())
        return false;
    uchar* const bits = frame.bits();  // detached here on the caller
    const qsizetype bytesPerLine = frame.bytesPerLine(), rowBytes = qsizetype(frame.width()) * 4;
    const auto copy = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            std::memcpy(bits + qsizetype(y) * bytesPerLine, source.constScanLine(y - at.y()) + qsizetype(-at.x()) * 4, size_t(rowBytes));
    };
    if (!inRowsOnThePainters(frame, copy)) copy(0, frame.height());
    return true;
}

}  // namespace ce
