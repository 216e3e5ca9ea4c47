#include "outside/chartengine/draw/bands/FrameBands.h"

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdint>

#include "platform/threads/PartPool.h"

namespace ce {

namespace {
constexpr size_t kCoresOfTheCaller = 1;
constexpr size_t kMostHelpers = 7;
// The fewest rows worth a painter's filling them: 64 rows of a 1280-pixel frame are 320 KB.
constexpr int kLeastFillRows = 64;
}  // namespace

korvan::threads::PartPool& framePainters()
{
    static korvan::threads::PartPool pool(korvan::threads::PartPool::helpersForThisMachine(kCoresOfTheCaller, kMostHelpers), 0);
    return pool;
}

std::vector<double> bandShares(size_t painters)
{
    if (painters < 3) return std::vector<double>(painters, 1.0);
    std::vector<double> shares(painters - 2, 1.0);
    shares.insert(shares.end(), {0.75, 0.75, 0.5});
    return shares;
}

std::vector<int> bandEdges(std::span<const float> rowWork, std::span<const double> shares, int leastRows)
{
    const int height = int(rowWork.size());
    leastRows = std::max(1, leastRows);
    const int count = std::clamp(int(shares.size()), 1, std::max(1, height / leastRows));
    double total = 0;
    for (float w : rowWork) total += double(w);
    double whole = 0;
    for (int band = 0; band < count && size_t(band) < shares.size(); ++band) whole += shares[size_t(band)];
    std::vector<int> edges{0};
    double done = 0, reached = 0;
    int row = 0;
    for (int band = 1; band < count; ++band) {
        // The band ends where the work reaches the shares so far, at least `leastRows` on,
        // leaving the further bands `leastRows` each.
        reached += shares[size_t(band - 1)];
        const double share = total * reached / whole;
        const int least = edges.back() + leastRows, most = height - (count - band) * leastRows;
        while (row < most && (row < least || done + double(rowWork[size_t(row)]) <= share)) done += double(rowWork[size_t(row++)]);
        edges.push_back(row);
    }
    edges.push_back(height);
    return edges;
}

void fillFrame(QImage& frame, const QColor& colour)
{
    korvan::threads::PartPool& pool = framePainters();
    const QImage::Format format = frame.format();
    const bool cut = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                     format == QImage::Format_ARGB32_Premultiplied;
    const size_t parts = cut ? std::min(pool.threads(), size_t(frame.height() / kLeastFillRows)) : 0;
    if (parts < 2) {
        frame.fill(colour);
        return;
    }
    uchar* const bits = frame.bits();  // the frame's own pixels, detached here on the caller
    const int width = frame.width(), height = frame.height();
    const qsizetype bytesPerLine = frame.bytesPerLine();
    pool.run(parts, [&](size_t part) {
        const int top = int(size_t(height) * part / parts), bottom = int(size_t(height) * (part + 1) / parts);
        QImage rows(bits + qsizetype(top) * bytesPerLine, width, bottom - top, bytesPerLine, format);
        rows.fill(colour);
    });
}

}  // namespace ce
