#pragma once
// The pixels where two pictures of one size differ, for tests that compare what is written
// straight into a frame with what the painter paints.

#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace ce::test {

// "x,y" words, the first dozen of them (empty: none differ).
inline std::string pixelDifferences(const QImage& a, const QImage& b)
{
    std::string out;
    int shown = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && shown++ < 12) out += std::to_string(x) + "," + std::to_string(y) + " ";
    return out;
}

// How many pixels of two pictures of one size differ by more than `levels` in any channel.
inline int64_t pixelsDifferingBeyond(const QImage& a, const QImage& b, int levels)
{
    int64_t n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            n += std::abs(qRed(p) - qRed(q)) > levels || std::abs(qGreen(p) - qGreen(q)) > levels ||
                 std::abs(qBlue(p) - qBlue(q)) > levels;
        }
    return n;
}

// A picture of the size in one colour, as frames are cleared before they are painted.
inline QImage clearedFrame(QSize size, uint32_t argb)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(argb);
    return image;
}

}  // namespace ce::test
