#include <gtest/gtest.h>

#include <cerrno>

#include "core/helpers/CursorBitmap.h"
#include "core/helpers/MapViewingGroup.h"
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
    s2.values[6] = 0;
    EXPECT_FALSE(StatusSnapshotEqual(s1, s2));
}

// Root 0 with "Display base" 10000 and "Standard display" 20000 (children 21000, 22000).
struct Tree {
    TMapViewingGroup root{0, "Viewing Groups"};
    TMapViewingGroup& base = root.AddChild(10000, "Display base");
    TMapViewingGroup& standard = root.AddChild(20000, "Standard display");
    TMapViewingGroup& a = standard.AddChild(21000);
    TMapViewingGroup& b = standard.AddChild(22000);
};

TEST(ViewingGroups, SwitchingOnWithParents) {
    Tree t;
    // 20000's sibling 10000 is hidden: 20000 and its children go on, the root stays.
    EXPECT_FALSE(t.root.SetVisible(20000, true, true));
    EXPECT_TRUE(t.standard.visible && t.a.visible && t.b.visible);
    EXPECT_FALSE(t.root.visible);

    Tree u;
    u.base.visible = true;
    u.a.visible = true;
    EXPECT_TRUE(u.root.SetVisible(22000, false, true));  // nothing left hidden: ancestors go on
    EXPECT_TRUE(u.b.visible && u.standard.visible && u.root.visible);
}

TEST(ViewingGroups, UnknownNumberAndSingleGroup) {
    Tree t;
    EXPECT_FALSE(t.root.SetVisible(99999, true, true));
    EXPECT_FALSE(t.root.visible || t.base.visible || t.standard.visible || t.a.visible);
    EXPECT_TRUE(t.standard.SetVisible(-1, false, false));
    EXPECT_TRUE(t.standard.visible);
    EXPECT_FALSE(t.a.visible || t.b.visible);
    EXPECT_TRUE(t.root.HasHiddenGroup(-1));
    EXPECT_TRUE(t.root.HasHiddenGroup(20000));  // 21000 and 22000 are hidden
}

TEST(Cursors, TransparentColourBecomesTransparent) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));         // red (0x0000FF)
    picture.setPixel(1, 2, qRgb(0, 0, 255));  // pure blue (0xFF0000)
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
    errno = 0;
    EXPECT_EQ(MathSqrt(-1), 0.0);
    EXPECT_EQ(errno, 0);
    EXPECT_EQ(MathLog(0), 0.0);
    EXPECT_EQ(MathAcos(2), 0.0);
    EXPECT_EQ(MathPow(10, 1000), 0.0);
    EXPECT_EQ(MathSqrt(9), 3.0);
    MathErrorRecord record{"sqrt", -1, 0, -1};
    EXPECT_EQ(MathErrorHandler(record), 1);
    EXPECT_EQ(record.retval, 0.0);
}

}  // namespace
}  // namespace korvan::core
