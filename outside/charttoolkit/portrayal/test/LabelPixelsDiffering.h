#pragma once
// How far a picture of labels drawn from their kept coverages lies from the picture of the same
// labels filled where they stand: of the labels' pixels (those where either picture differs from
// the picture without them), the share that differs by more than 40 levels in any channel. The
// labels keep within the picture's bound at a share of at most 0.5 %.

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace sdk::vis::sdl::test {

inline constexpr double kMostLabelPixelsDiffering = 0.005;

struct LabelPixelsDiffering {
    int differing = 0;
    int labelled = 0;  // the labels' pixels
    double share() const { return labelled > 0 ? double(differing) / labelled : 0.0; }
};

inline bool Differ(QRgb a, QRgb b, int levels)
{
    return std::abs(qRed(a) - qRed(b)) > levels || std::abs(qGreen(a) - qGreen(b)) > levels || std::abs(qBlue(a) - qBlue(b)) > levels ||
           std::abs(qAlpha(a) - qAlpha(b)) > levels;
}

// The three pictures of one size.
inline LabelPixelsDiffering LabelPixelsDifferingOf(const QImage& filledInPlace, const QImage& kept, const QImage& without)
{
    const QImage exact = filledInPlace.convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = kept.convertToFormat(QImage::Format_ARGB32);
    const QImage bare = without.convertToFormat(QImage::Format_ARGB32);
    LabelPixelsDiffering counted;
    for (int y = 0; y < exact.height(); ++y) {
        const auto* e = reinterpret_cast<const QRgb*>(exact.constScanLine(y));
        const auto* d = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(bare.constScanLine(y));
        for (int x = 0; x < exact.width(); ++x) {
            if (e[x] == b[x] && d[x] == b[x]) continue;
            ++counted.labelled;
            counted.differing += Differ(e[x], d[x], 40);
        }
    }
    return counted;
}

}  // namespace sdk::vis::sdl::test
