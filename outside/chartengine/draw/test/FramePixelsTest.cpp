#include <gtest/gtest.h>

#include "outside/chartengine/draw/FramePixels.h"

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

}  // namespace
}  // namespace ce
