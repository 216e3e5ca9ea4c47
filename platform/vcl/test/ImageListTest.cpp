#include "platform/vcl/ImageList.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace korvan::vcl {
namespace {

// A 2-image strip of 4x4: image 0 red with a white bottom-left corner region, image 1 blue.
QImage Strip() {
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(qRgb(255, 0, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) img.setPixel(x, y, qRgb(0, 0, 255));
    img.setPixel(0, 3, qRgb(255, 255, 255));
    img.setPixel(1, 3, qRgb(255, 255, 255));
    img.setPixel(5, 0, qRgb(255, 255, 255));
    return img;
}

TEST(ImageList, StripIsCutAndBottomLeftColourBecomesTransparent) {
    ImageList list(4, 4);
    EXPECT_EQ(list.Add(Strip()), 0);
    ASSERT_EQ(list.Count(), 2);
    const QImage first = list.Image(0);
    EXPECT_EQ(qAlpha(first.pixel(0, 3)), 0);
    EXPECT_EQ(qAlpha(first.pixel(1, 3)), 0);
    EXPECT_EQ(first.pixel(2, 2), qRgba(255, 0, 0, 255));
    // the key of the strip is its bottom-left pixel: white also in the second image
    EXPECT_EQ(qAlpha(list.Image(1).pixel(1, 0)), 0);
    EXPECT_EQ(qAlpha(list.Image(1).pixel(0, 0)), 255);
}

TEST(ImageList, GivenMaskColourAndSizeChecks) {
    ImageList list(4, 4);
    EXPECT_EQ(list.Add(Strip(), qRgb(0, 0, 255)), 0);
    EXPECT_EQ(qAlpha(list.Image(1).pixel(0, 0)), 0);        // blue is the key now
    EXPECT_EQ(qAlpha(list.Image(0).pixel(0, 3)), 255);      // white stays
    EXPECT_EQ(list.Add(QImage(5, 4, QImage::Format_RGB32)), -1);
    EXPECT_EQ(list.Add(QImage(4, 5, QImage::Format_RGB32)), -1);
    EXPECT_FALSE(list.Replace(2, QImage(4, 4, QImage::Format_RGB32)));
    EXPECT_TRUE(list.Image(9).isNull());
    list.Delete(0);
    EXPECT_EQ(list.Count(), 1);
}

TEST(ImageList, DrawLeavesTransparentPixelsAlone) {
    ImageList list(4, 4);
    list.Add(Strip());
    QImage canvas(10, 10, QImage::Format_RGB32);
    canvas.fill(qRgb(0, 255, 0));
    {
        QPainter p(&canvas);
        list.Draw(p, 3, 3, 0);
        list.Draw(p, 0, 0, 7);  // out of range: nothing
    }
    EXPECT_EQ(canvas.pixel(3, 6), qRgb(0, 255, 0));   // keyed corner shows the background
    EXPECT_EQ(canvas.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(0, 255, 0));
}

}  // namespace
}  // namespace korvan::vcl
