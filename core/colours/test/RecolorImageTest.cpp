#include "core/colours/RecolorImage.h"
#include "core/colours/SchemeCursors.h"

#include "platform/vcl/ImageList.h"

#include <gtest/gtest.h>

#include <QPixmap>

namespace korvan::core {
namespace {

constexpr ColorRef kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;

// A 4x4 image: red everywhere but a blue pixel at (1, 1) and the bottom-left key colour
// silver (transparent).
QImage Picture() {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(qRgb(255, 0, 0));
    img.setPixel(1, 1, qRgb(0, 0, 255));
    img.setPixel(0, 3, qRgb(192, 192, 192));
    return img;
}

QRgb Opaque(int r, int g, int b) { return qRgba(r, g, b, 255); }

TEST(RecolorImage, EntriesAreTestedInOrderSoMatchesChain) {
    QImage img = Picture().convertToFormat(QImage::Format_ARGB32);
    const ColorRef from[] = {kRed, kBlue};
    const ColorRef to[] = {kBlue, kGreen};
    RecolorPixels(img, from, to);
    EXPECT_EQ(img.pixel(2, 2), Opaque(0, 255, 0));  // red -> blue -> green
    EXPECT_EQ(img.pixel(1, 1), Opaque(0, 255, 0));  // blue -> green
}

TEST(RecolorImage, ListsAndIndexesAreCheckedFirst) {
    vcl::ImageList list(4, 4);
    list.Add(Picture());
    const QImage before = list.Image(0);
    const ColorRef from[] = {kRed, kBlue};
    const ColorRef to[] = {kGreen};
    RecolorImage(&list, 0, from, -1, nullptr, to);                      // lengths differ
    RecolorImage(&list, 1, std::span(from, 1), -1, nullptr, to);        // index outside
    RecolorImage(&list, 0, std::span(from, 1), 3, nullptr, to);         // target outside
    RecolorImage(nullptr, 0, std::span(from, 1), -1, nullptr, to);      // no list
    RecolorImage(&list, 0, {}, -1, nullptr, {});                         // empty lists
    EXPECT_EQ(list.Image(0), before);
}

TEST(RecolorImage, IntoAnotherListWithWhiteAsTransparentColour) {
    vcl::ImageList source(4, 4), shown(4, 4);
    source.Add(Picture());
    shown.Add(QImage(4, 4, QImage::Format_RGB32));
    const ColorRef from[] = {kBlue, kRed};
    const ColorRef to[] = {0xFFFFFF, kGreen};
    RecolorImage(&source, 0, from, -1, &shown, to);
    const QImage out = shown.Image(0);
    EXPECT_EQ(out.pixel(2, 2), Opaque(0, 255, 0));
    EXPECT_EQ(qAlpha(out.pixel(1, 1)), 0);  // recoloured to white: transparent now
    EXPECT_EQ(qAlpha(out.pixel(0, 3)), 0);  // was transparent, stays so
    EXPECT_EQ(source.Image(0).pixel(2, 2), Opaque(255, 0, 0));
}

TEST(RecolorImageLists, SameSchemeTwiceRebuildsNothingAndCacheServesReturns) {
    vcl::ImageList source(4, 4), shown(4, 4);
    source.Add(Picture());
    source.Add(Picture());
    int repaints = 0;
    ImageListRecolourer r;
    ImageListKind kind;
    kind.source = &source;
    kind.shown = &shown;
    kind.ranges = {DefaultImageRange()};
    kind.repaint = [&] { ++repaints; };
    r.Register(4, kind);
    ASSERT_EQ(shown.Count(), 2);

    const DerivedColours day = DeriveColours(kSchemeDay, kPresInt1, SourceColours{});
    const DerivedColours night = DeriveColours(kSchemeNight, kPresInt1, SourceColours{});
    r.RecolorImageLists(4, night);
    EXPECT_EQ(shown.Image(1).pixel(2, 2), Opaque(0xA0, 0, 0));  // night red of INT 1
    r.RecolorImageLists(4, night);
    EXPECT_EQ(r.Rebuilds(), 1);
    EXPECT_EQ(repaints, 1);
    r.RecolorImageLists(4, day);
    r.RecolorImageLists(4, night);  // from the cache
    EXPECT_EQ(r.Rebuilds(), 2);
    EXPECT_EQ(repaints, 3);
    EXPECT_EQ(shown.Image(0).pixel(2, 2), Opaque(0xA0, 0, 0));
    EXPECT_EQ(r.LastScheme(4), kSchemeNight);
    r.ForgetAppliedSchemes();
    EXPECT_EQ(r.LastScheme(4), -1);
    r.RecolorImageLists(9, night);  // an unknown kind does nothing
}

TEST(RecolorImageLists, RangesHaveTheirOwnColourLists) {
    vcl::ImageList source(4, 4), shown(4, 4);
    for (int i = 0; i < 3; ++i) source.Add(Picture());
    ImageListRecolourer r;
    ImageListKind kind;
    kind.source = &source;
    kind.shown = &shown;
    kind.ranges = {{0, 1, {kRed}, [](const DerivedColours&) { return std::vector<ColorRef>{kBlue}; }},
                   {2, -1, {kRed}, [](const DerivedColours&) { return std::vector<ColorRef>{kGreen}; }}};
    r.Register(6, kind);
    r.RecolorImageLists(6, DeriveColours(kSchemeDusk, kPresS52, SourceColours{}));
    EXPECT_EQ(shown.Image(1).pixel(2, 2), Opaque(0, 0, 255));
    EXPECT_EQ(shown.Image(2).pixel(2, 2), Opaque(0, 255, 0));
}

TEST(RecolorImageLists, SchemeColoursNeverTurnOpaquePixelsTransparent) {
    for (int scheme : {kSchemeDay, kSchemeDusk, kSchemeNight})
        for (int pres : {kPresS52, kPresInt1})
            for (ColorRef c : SchemeImageColours(DeriveColours(scheme, pres, SourceColours{})))
                EXPECT_NE(c, 0xFFFFFFu);
    EXPECT_EQ(SchemeImageColours(DerivedColours{}).size(), ImageDesignColours().size());
}

TEST(SchemeCursors, RedTakesTheSchemeColourAndBlueIsTransparent) {
    EXPECT_EQ(SchemeCursorColour(0x000010, kSchemeDay), 0x000010u);
    EXPECT_EQ(SchemeCursorColour(0x000010, kSchemeDusk), 0x000820u);
    EXPECT_EQ(SchemeCursorColour(0x0000F0, kSchemeNight), 0x102130u);  // whole-number addition
    const QImage img = SchemeCursorImage(Picture(), 0x204060);
    EXPECT_EQ(img.pixel(2, 2), Opaque(0x60, 0x40, 0x20));
    EXPECT_EQ(qAlpha(img.pixel(1, 1)), 0);
    EXPECT_EQ(img.pixel(0, 3), Opaque(192, 192, 192));
}

TEST(SchemeCursors, BuiltOncePerSchemeAsScreenCursors) {
    CursorRegistry registry;
    SchemeCursors cursors;
    QImage big(32, 32, QImage::Format_RGB32);
    big.fill(qRgb(255, 0, 0));
    cursors.Build(big, big, 0x000080, kSchemeDusk, registry);
    ASSERT_TRUE(registry.Get(12).has_value());
    ASSERT_TRUE(registry.Get(15).has_value());
    EXPECT_FALSE(registry.Get(11).has_value());
    EXPECT_EQ(registry.Get(12)->hotSpot(), QPoint(16, 16));
    EXPECT_EQ(registry.Get(12)->pixmap().toImage().pixel(5, 5) & 0xFFFFFFu, qRgb(0x90, 0x08, 0x00) & 0xFFFFFFu);
    registry.Remove(12);
    cursors.Build(big, big, 0x000080, kSchemeDusk, registry);  // already made
    EXPECT_FALSE(registry.Get(12).has_value());
    EXPECT_TRUE(cursors.Made(kSchemeDusk));
    cursors.Build(big, big, 0x000080, kSchemeNight, registry);
    EXPECT_TRUE(registry.Get(13).has_value());
    EXPECT_TRUE(registry.Get(16).has_value());
}

}  // namespace
}  // namespace korvan::core
