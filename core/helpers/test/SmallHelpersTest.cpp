/*
 * Checks three independent helpers: comparison of status records, splitting a picture into cursor
 * mask and colours, and maths calls that answer 0 on failure.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "core/helpers/CursorBitmap.h"
#include "core/helpers/MathErrors.h"
#include "core/helpers/StatusCompare.h"

namespace korvan::core {
namespace {

TEST(StatusCompare, LettersAndSnapshots) {
    IntegrityLetters a;
    a.fill('N');
    IntegrityLetters b = a;
    EXPECT_TRUE(IntegrityFlagsEqual(a, b));
    b[12] = 'F';  // only the last letter differs
    EXPECT_FALSE(IntegrityFlagsEqual(a, b));
    // The twelve characters and the terminating zero fill all 13 places, so the last one compared
    // is the zero.
    char c[kIntegrityLetters] = "NNNNNNNNNNNN", d[kIntegrityLetters] = "NNNNNNNNNNNN";
    EXPECT_TRUE(IntegrityFlagsEqual(c, d));
    d[0] = 'D';
    EXPECT_FALSE(IntegrityFlagsEqual(c, d));

    StatusSnapshot s1{2, 1.0, {1, 2, 3, 4, 5, 6, 7}};
    StatusSnapshot s2 = s1;
    EXPECT_TRUE(StatusSnapshotEqual(s1, s2));
    s2.value = 1.5;
    EXPECT_FALSE(StatusSnapshotEqual(s1, s2));
    s2 = s1;
    // The last of the seven values, so a comparison that stops early would fail here.
    s2.values[6] = 0;
    EXPECT_FALSE(StatusSnapshotEqual(s1, s2));
}

TEST(Cursors, TransparentColourBecomesTransparent) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));         // red (0x0000FF)
    picture.setPixel(1, 2, qRgb(0, 0, 255));  // pure blue (0xFF0000)
    // The transparent colour is given as 0xBBGGRR, while qRgb builds 0xRRGGBB: 0xFF0000 means blue
    // here but red in the pixel checks below. The mask is white where the picture is transparent,
    // and the colour part is black there.
    const auto [mask, colour] = SplitCursorBitmap(picture, 0xFF0000);
    EXPECT_EQ(mask.pixel(1, 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(colour.pixel(1, 2) & 0xFFFFFF, 0u);
    EXPECT_EQ(mask.pixel(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(colour.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);

    const auto cursor = CreateCursorFromBitmap(&picture, 0xFF0000, 16, 16);
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->hotSpot(), QPoint(16, 16));
    const QImage shown = cursor->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(shown.pixel(1, 2)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 255);
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_FALSE(CreateCursorFromBitmap(nullptr, 0xFF0000, 16, 16).has_value());
}

TEST(MathErrors, FailedCallsGiveZeroSilently) {
    // Cleared first, so that the check below proves the failed root leaves no error behind.
    errno = 0;
    EXPECT_EQ(MathSqrt(-1), 0.0);
    EXPECT_EQ(errno, 0);
    EXPECT_EQ(MathLog(0), 0.0);
    EXPECT_EQ(MathAcos(2), 0.0);
    // The power overflows the range of double, and this too gives 0 instead of infinity.
    EXPECT_EQ(MathPow(10, 1000), 0.0);
    EXPECT_EQ(MathSqrt(9), 3.0);
    MathErrorRecord record{"sqrt", -1, 0, -1};
    // 1 reports the error as handled, and the handler replaces the -1 in retval.
    EXPECT_EQ(MathErrorHandler(record), 1);
    EXPECT_EQ(record.retval, 0.0);
}

}  // namespace
}  // namespace korvan::core
