#include <gtest/gtest.h>

#include <QColor>
#include <cstdint>

#include "outside/chartengine/draw/FramePixels.h"
#include "outside/chartengine/store/FrameThreads.h"

namespace ce {
namespace {

// A picture never shares its pixels with one still held; the pixels of a released one serve the
// next picture of the same size only.
TEST(FramePixels, APictureKeepsItsPixelsUntilReleasedThenTheNextOfItsSizeTakesThem)
{
    const QSize size(320, 200);
    QImage first = mappedFrame(size);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), size);
    EXPECT_EQ(first.format(), QImage::Format_RGB32);
    first.fill(Qt::red);
    QImage second = mappedFrame(size);
    ASSERT_FALSE(second.isNull());
    EXPECT_NE(second.constBits(), first.constBits());
    second.fill(Qt::blue);
    EXPECT_EQ(first.pixelColor(10, 10), QColor(Qt::red));  // drawing one leaves the other alone

    const uchar* const released = first.constBits();
    first = QImage();
    const QImage other = mappedFrame(QSize(100, 100));
    EXPECT_NE(other.constBits(), released);
    const QImage next = mappedFrame(size);
    EXPECT_EQ(next.constBits(), released);
    EXPECT_NE(next.constBits(), second.constBits());

    EXPECT_TRUE(mappedFrame(QSize(0, 10)).isNull());
}

// Every pixel of a new picture holds what is written to it: sizes whose pixels the frame threads
// make ready in shares that do not divide them evenly (and the end of a share within a row), one
// below a share, and a picture made while the frame threads run another job (on its own thread).
TEST(FramePixels, EveryPixelOfANewPictureHoldsWhatIsWritten)
{
    const auto holdsEveryPixel = [](QSize size) {
        QImage picture = mappedFrame(size);
        if (picture.isNull() || picture.size() != size) return false;
        for (int y = 0; y < size.height(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(picture.scanLine(y));
            for (int x = 0; x < size.width(); ++x) row[x] = 0xff000000u | uint32_t(y) << 12 | uint32_t(x);
        }
        for (int y = 0; y < size.height(); ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(picture.constScanLine(y));
            for (int x = 0; x < size.width(); ++x)
                if (row[x] != (0xff000000u | uint32_t(y) << 12 | uint32_t(x))) return false;
        }
        return true;
    };
    for (const QSize size : {QSize(1, 1), QSize(300, 301), QSize(1283, 999), QSize(1920, 1081), QSize(4001, 1003)})
        EXPECT_TRUE(holdsEveryPixel(size)) << size.width() << " x " << size.height();
    bool madeInAJob = false;
    store::frameThreads().run(1, [&](size_t) { madeInAJob = holdsEveryPixel(QSize(1279, 1023)); });
    EXPECT_TRUE(madeInAJob);
}

}  // namespace
}  // namespace ce
