#include <gtest/gtest.h>

#include <QPainter>
#include <numeric>

#include "chartview/MapView.h"
#include "outside/chartengine/draw/ColourTable.h"

namespace korvan::chartview {
namespace {

std::vector<uint16_t> identity(size_t n)
{
    std::vector<uint16_t> t(n);
    std::iota(t.begin(), t.end(), uint16_t(0));
    return t;
}

TEST(PaletteIndexTable, IdentityUnlessTheDisplayObjectGivesItsOwn)
{
    MapView view;
    EXPECT_EQ(view.paletteIndexTable(), identity(1024));

    // A display object without a table keeps the identity table.
    view.PutDisplayObject(std::make_shared<ce::DisplayObject>());
    EXPECT_EQ(view.paletteIndexTable(), identity(1024));

    // Its own table is taken exactly, however long.
    view.PutDisplayObject(std::make_shared<ce::DisplayObject>(std::vector<uint16_t>{5, 6, 900}));
    EXPECT_EQ(view.paletteIndexTable(), (std::vector<uint16_t>{5, 6, 900}));
    EXPECT_EQ(view.PaletteColour(0), ce::tokenColour(5, ce::kDayBright));
    EXPECT_EQ(view.PaletteColour(2), QColor(Qt::black));  // entry beyond the palette
    EXPECT_EQ(view.PaletteColour(3), QColor(Qt::black));  // token beyond the table

    // A palette change rebuilds it from the display object and reads the new scheme.
    view.SetPalette(ce::kNight);
    EXPECT_EQ(view.PaletteColour(1), ce::tokenColour(6, ce::kNight));

    view.PutDisplayObject(nullptr);
    EXPECT_EQ(view.paletteIndexTable(), identity(1024));
}

TEST(PaletteIndexTable, TheViewsOwnDrawingsTakeTheirColoursThroughIt)
{
    MapView view;
    constexpr int32_t kArrowToken = 13, kRedToken = 1;
    std::vector<uint16_t> table = identity(64);
    table[kArrowToken] = kRedToken;
    view.PutDisplayObject(std::make_shared<ce::DisplayObject>(table));
    QImage img(120, 120, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        view.DrawNorthArrow(p, 0, view.NorthArrowColour());
    }
    EXPECT_EQ(img.pixel(50, 50) & 0xFFFFFF, ce::tokenColour(kRedToken, ce::kDayBright).rgb() & 0xFFFFFF);
}

TEST(SymbolisationSets, OneSetPerClassIdentifier)
{
    MapView view;
    auto s52 = std::make_shared<ce::PresentationLibrary>("S52");
    view.PutPresentationLibrary(s52);
    ASSERT_EQ(view.symbolizations().size(), 1u);
    EXPECT_EQ(view.symbolizations()[0].name, "S52");

    // The same class again replaces the set (the old object is let go).
    auto again = std::make_shared<ce::PresentationLibrary>("S52");
    EXPECT_EQ(view.AddSymbolization(again), korvan::win::S_OK);
    ASSERT_EQ(view.symbolizations().size(), 1u);
    EXPECT_EQ(view.symbolizations()[0].object, again);

    EXPECT_EQ(view.AddSymbolization(std::make_shared<ce::PresentationLibrary>("C-Map")), korvan::win::S_OK);
    EXPECT_EQ(view.symbolizations().size(), 2u);
    EXPECT_NE(view.symbolizations()[0].classId, view.symbolizations()[1].classId);

    // An object that cannot describe itself changes nothing.
    EXPECT_EQ(view.AddSymbolization(std::make_shared<ce::PresentationLibrary>("Unknown")), korvan::win::E_INVALIDARG);
    EXPECT_EQ(view.AddSymbolization(nullptr), korvan::win::E_INVALIDARG);
    EXPECT_EQ(view.symbolizations().size(), 2u);

    EXPECT_EQ(view.ReleasePresentation(), korvan::win::S_OK);
    EXPECT_TRUE(view.symbolizations().empty());
    EXPECT_EQ(view.presentationLibrary(), nullptr);
}

}  // namespace
}  // namespace korvan::chartview
