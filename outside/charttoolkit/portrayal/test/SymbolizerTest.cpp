/*
 * Draws SDL commands and visual objects on the fixture's small target and judges the result by
 * return codes, by single pixels of the copied-back picture or by drawn bounds. A command string
 * goes through the catalogue's ParseCommand, which yields a symbol id and a parameter stream; the
 * symbolizer makes a visual object from these and Symbolize paints it. Each test registers the
 * installed sets first, since the symbols and palette tokens it names come from them. Colours are
 * looked up in the palette manager, or set there by the test, so the installed values are not
 * repeated here.
 */
#include <gtest/gtest.h>

#include <QColor>

#include <cstring>

#include "outside/charttoolkit/StreamBytes.h"
#include "outside/charttoolkit/portrayal/test/PortrayalFixture.h"

using namespace sdk;
using sdk::test::PortrayalTest;

namespace {

// Whether a picture has a pixel of about that colour.
bool Holds(const QImage& picture, QColor colour, int tolerance = 12)
{
    // Stops at the first match; an empty picture gives false. All three channels must be within
    // the tolerance, alpha is not compared. With 12, a wanted channel of 100 accepts 88 to 112.
    // The grey ground (0x80) would itself match a wanted colour near mid-grey, so this only tells
    // something for colours well away from it.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                return true;
        }
    return false;
}

// Reads the colour of a token of the "s52" set in the named palette, whichever palette the
// symbolizer has current. The checks are EXPECT because gtest's ASSERT macros need a function
// returning void.
QColor PaletteColour(vis::sdl::ISymbolSetCatalog& catalog, std::u16string_view palette, std::u16string_view token)
{
    SDKRefPtr<vis::sdl::IPaletteManager> palettes;
    EXPECT_EQ(catalog.GetPaletteManager(palettes.put()), SDK_OK);
    uint32_t argb = 0;
    EXPECT_EQ(palettes->GetColor(palette, u"s52", token, &argb), SDK_OK);
    // The value is 0xAARRGGBB. fromRgba keeps the alpha, and QColor's equality compares it, so an
    // exact match with a picture pixel needs an opaque palette colour.
    return QColor::fromRgba(argb);
}

}  // namespace

// The first list must draw without error and the second must be refused by the parser. Only
// results are checked here; how the lines and bands look is left to the tests below.
TEST_F(PortrayalTest, EveryStyleTheOverlayDrawsParsesAndDraws)
{
    RegisterInstalledSets();
    const auto area = Square(20, 20, 60);
    for (const char16_t* command : {
             u"SDL(aio.AP_AOI_NOTICE;WIDTH:width=\"3\";COLOR:color=\"s52.CHGRF\")",
             u"SDL(aio.AP_AOI_NOTICE;WIDTH:width=\"0\";COLOR:color=\"s52.CHRED\")",
             u"SDL(s52.LS;WIDTH:width=\"5\";COLOR:color=\"s52.CHGRD\")",
             u"SDL(s52.LS;WIDTH:width=\"5\";COLOR:color=\"s52.RESBL\")",
             u"SDL(s52.LS;WIDTH:width=\"5\";COLOR:color=\"s52.CHGRN\")",
             u"SDL(s52.LC_QUESMRK1)",
             u"SDL(s52.QUESMRK1)",
         }) {
        // Names the command in a failure message, as all rows share one EXPECT line.
        SCOPED_TRACE(QString::fromUtf16(command).toStdString());
        EXPECT_EQ(Draw(command, area.get()), SDK_OK);
    }
    const struct {
        const char16_t* command;
        SDKResult result;
        const char* legend;
    } refused[] = {
        {u"SDL(s52.LS;WIDTH:width=\"5\"", SDK_E_ARGUMENT, "no closing parenthesis"},
        {u"SDL(s52LS)", SDK_E_ARGUMENT, "no set"},
        {u"SDL(s52.LS;WIDTH=\"5\")", SDK_E_ARGUMENT, "no local name"},
        {u"SDL(s52.NOSUCH)", SDK_E_NOT_FOUND, "an unknown symbol"},
        {u"SDL(s99.LS)", SDK_E_NOT_FOUND, "an unknown set"},
        {u"SDL(s52.LS;SIZE:size=\"5\")", SDK_E_NOT_FOUND, "a parameter the symbol lacks"},
    };
    // Text that breaks the command syntax gives SDK_E_ARGUMENT; a well-formed command naming a
    // set, symbol or parameter that is not registered gives SDK_E_NOT_FOUND.
    for (const auto& row : refused) {
        SCOPED_TRACE(row.legend);
        // Starts at a value other than 0, so that the check below proves a refused command resets
        // the id instead of leaving it as it was.
        uint16_t symbol = 7;
        SDKRefPtr<base::ISDKStream> parameters;
        EXPECT_EQ(catalog_->ParseCommand(0, row.command, &symbol, parameters.put()), row.result);
        EXPECT_EQ(symbol, 0);
    }
}

// The palette is applied when something is drawn: the same command gives another colour after
// SetCurrentPalette, and again after the palette entry itself is changed.
TEST_F(PortrayalTest, LinesTakeTheirColourFromTheCurrentPalette)
{
    RegisterInstalledSets();
    const auto area = Square(20, 20, 60);
    const QColor day = PaletteColour(*catalog_, u"DAY", u"CHRED"), night = PaletteColour(*catalog_, u"NIGHT", u"CHRED");
    // If both palettes held the same colour, the night check below would pass without any switch
    // of palette.
    ASSERT_NE(day, night);
    ASSERT_EQ(Draw(u"SDL(s52.LS;WIDTH:width=\"5\";COLOR:color=\"s52.CHRED\")", area.get()), SDK_OK);
    QImage picture = Picture();
    // The square runs from 20 to 80 both ways, so (20, 50) is on its left side, in the middle of
    // the 5 wide line, and (50, 50) is its centre. No palette has been chosen yet: DAY is the one
    // in use at the start.
    EXPECT_EQ(picture.pixelColor(20, 50), day);
    EXPECT_EQ(picture.pixelColor(50, 50), QColor(0x80, 0x80, 0x80));  // a line only: the inside untouched

    ASSERT_EQ(symbolizer_->SetCurrentPalette(u"NIGHT"), SDK_OK);
    ASSERT_EQ(Draw(u"SDL(s52.LS;WIDTH:width=\"5\";COLOR:color=\"s52.CHRED\")", area.get()), SDK_OK);
    EXPECT_EQ(Picture().pixelColor(20, 50), night);
    // A refused switch keeps the current palette: the later drawing takes its colour from the
    // changed NIGHT entry.
    EXPECT_EQ(symbolizer_->SetCurrentPalette(u"NOON"), SDK_E_NOT_FOUND);

    // The program gives the palettes the chart's own colours.
    SDKRefPtr<vis::sdl::IPaletteManager> palettes;
    ASSERT_EQ(catalog_->GetPaletteManager(palettes.put()), SDK_OK);
    // 0xFF00FF00 is opaque green, hence QColor(0, 255, 0) below.
    ASSERT_EQ(palettes->SetColor(u"NIGHT", u"s52", u"CHRED", 0xFF00FF00u), SDK_OK);
    ASSERT_EQ(Draw(u"SDL(s52.LS;WIDTH:width=\"5\";COLOR:color=\"s52.CHRED\")", area.get()), SDK_OK);
    EXPECT_EQ(Picture().pixelColor(20, 50), QColor(0, 255, 0));
    // SetColor changes existing entries only; an unknown token or set is refused, not added.
    EXPECT_EQ(palettes->SetColor(u"NIGHT", u"s52", u"NOSUCH", 0xFF00FF00u), SDK_E_NOT_FOUND);
    EXPECT_EQ(palettes->SetColor(u"NIGHT", u"s99", u"CHRED", 0xFF00FF00u), SDK_E_NOT_FOUND);
}

TEST_F(PortrayalTest, TheNoticePatternFillsABandInsideTheOutline)
{
    RegisterInstalledSets();
    // The square spans 10 to 110 both ways and so runs past the 80 rows of the picture. The
    // samples are all on row 40, where the left side at x = 10 is the nearest edge to 5 and 12,
    // and 60 is halfway across.
    const auto area = Square(10, 10, 100);
    // The width 0 drawing has to come first: it shows that (12, 40) is still grey, so the change
    // after the second drawing can only be the band.
    ASSERT_EQ(Draw(u"SDL(aio.AP_AOI_NOTICE;WIDTH:width=\"0\";COLOR:color=\"s52.CHGRF\")", area.get()), SDK_OK);
    QImage thin = Picture();
    EXPECT_EQ(thin.pixelColor(12, 40), QColor(0x80, 0x80, 0x80));  // width 0: no band
    ASSERT_EQ(Draw(u"SDL(aio.AP_AOI_NOTICE;WIDTH:width=\"3\";COLOR:color=\"s52.CHGRF\")", area.get()), SDK_OK);
    QImage wide = Picture();
    EXPECT_NE(wide.pixelColor(12, 40), QColor(0x80, 0x80, 0x80));  // inside the outline, in the band
    EXPECT_EQ(wide.pixelColor(60, 40), QColor(0x80, 0x80, 0x80));  // the middle stays clear
    EXPECT_EQ(wide.pixelColor(5, 40), QColor(0x80, 0x80, 0x80));   // outside
}

// Goes the long way round instead of using a command string: ids are looked up one by one, the
// parameter is added to a collection, the collection is serialized, and the visual object is made
// from that stream.
TEST_F(PortrayalTest, NameLabelsTakeTheirTextAsAParameter)
{
    RegisterInstalledSets();
    uint16_t set = 0, symbol = 0, parameter = 0;
    ASSERT_EQ(catalog_->GetSymbolSetID(u"aio", &set), SDK_OK);
    ASSERT_EQ(catalog_->GetSymbolID(set, u"AOI_NAME", &symbol), SDK_OK);
    ASSERT_EQ(catalog_->GetParameterID(symbol, u"STRING", &parameter), SDK_OK);
    EXPECT_EQ(catalog_->GetSymbolID(set, u"LS", &symbol), SDK_E_NOT_FOUND);  // LS is of the S-52 set
    // Looked up again because the refused call above was handed the same variable.
    ASSERT_EQ(catalog_->GetSymbolID(set, u"AOI_NAME", &symbol), SDK_OK);

    SDKRefPtr<vis::sdl::ISDLScript> script;
    SDKRefPtr<vis::sdl::ISDLParametersCollection> parameters;
    SDKRefPtr<base::ISDKStream> stream;
    ASSERT_EQ(catalog_->CreateScript(script.put()), SDK_OK);
    ASSERT_EQ(script->CreateParameters(parameters.put()), SDK_OK);
    ASSERT_EQ(parameters->AddParameter(parameter, SDKAnyInitString(u"T 01/26")), SDK_OK);
    ASSERT_EQ(parameters->Serialize(stream.put()), SDK_OK);
    SDKRefPtr<vis::sdl::IVisualObject> visual;
    ASSERT_EQ(symbolizer_->CreateVisualObject(symbol, target_.get(), 1.0f, stream.get(), visual.put()), SDK_OK);
    ASSERT_EQ(target_->BeginDraw(), SDK_OK);
    // Moves the origin to (60, 40). The label is drawn without a path, so its anchor is at the
    // origin, and the bounds checked below have to reach to both sides of x = 60.
    ASSERT_EQ(target_->PushTransform({1, 0, 0, 1, 60, 40}), SDK_OK);
    SDKRefPtr<vis::sdl::IDrawingContext> drawn;
    ASSERT_EQ(symbolizer_->Symbolize(visual.get(), target_.get(), nullptr, kIdentityMatrix, drawn.put()), SDK_OK);
    // The pop matches the push above, and both stay between BeginDraw and EndDraw.
    target_->PopTransform();
    target_->EndDraw();
    RectF bounds;
    ASSERT_EQ(drawn->GetBounds(&bounds), SDK_OK);
    EXPECT_GT(bounds.width, 10);  // a text was drawn around the anchor
    EXPECT_LT(bounds.x, 60);
    EXPECT_GT(bounds.x + bounds.width, 60);
    // Searches the whole picture, as the exact pixels the glyphs cover depend on the font.
    EXPECT_TRUE(Holds(Picture(), PaletteColour(*catalog_, u"DAY", u"CHBLK")));

    // A stream that is no parameter stream.
    std::vector<std::byte> junk(3, std::byte{1});
    SDKRefPtr<base::ISDKStream> bad;
    base::CreateMemoryStream(junk, bad.put());
    // The parameters are read when the visual object is made, so a bad stream is refused here and
    // not at Symbolize.
    EXPECT_EQ(symbolizer_->CreateVisualObject(symbol, target_.get(), 1.0f, bad.get(), visual.put()), SDK_E_ARGUMENT);
}

TEST_F(PortrayalTest, ALabelMadeAtOneResolutionAndDrawnAtAnotherIsLaidOutForTheOther)
{
    // A visual object lays its label out as it is made: drawn on a target of another resolution
    // it is laid out anew. (Anti-aliased, each label is filled from its outline, none copied
    // from a kept picture.)
    RegisterInstalledSets();
    ASSERT_EQ(target_->SetAntialiasMode(gfx::kAntialiasOn), SDK_OK);
    uint16_t symbol = 0;
    SDKRefPtr<base::ISDKStream> parameters;
    ASSERT_EQ(catalog_->ParseCommand(0, u"SDL(aio.AOI_NAME;STRING:string=\"P 7 Cable laying\")", &symbol, parameters.put()), SDK_OK);
    // The resolution is set before the object is made because the label is laid out for it. All
    // four objects are made from one parameter stream, so making one must not depend on where the
    // last reading left off.
    const auto madeAt = [&](float dotsPerInch) {
        EXPECT_EQ(target_->SetResolution(dotsPerInch), SDK_OK);
        SDKRefPtr<vis::sdl::IVisualObject> visual;
        EXPECT_EQ(symbolizer_->CreateVisualObject(symbol, target_.get(), 0.75f, parameters.get(), visual.put()), SDK_OK);
        return visual;
    };
    const auto drawnAt = [&](const SDKRefPtr<vis::sdl::IVisualObject>& visual, float dotsPerInch) {
        EXPECT_EQ(target_->SetResolution(dotsPerInch), SDK_OK);
        EXPECT_EQ(target_->BeginDraw(), SDK_OK);
        // Whole pictures are compared, so nothing of the previous label may remain.
        EXPECT_EQ(target_->Clear({0.5f, 0.5f, 0.5f, 1}), SDK_OK);
        EXPECT_EQ(target_->PushTransform({1, 0, 0, 1, 60.3f, 40.6f}), SDK_OK);
        EXPECT_EQ(symbolizer_->Symbolize(visual.get(), target_.get(), nullptr, kIdentityMatrix, nullptr), SDK_OK);
        target_->PopTransform();
        EXPECT_EQ(target_->EndDraw(), SDK_OK);
        return Picture();
    };
    const QImage small = drawnAt(madeAt(96), 96), large = drawnAt(madeAt(200), 200);
    // Without this difference the two equalities below would hold even if the resolution were
    // ignored.
    EXPECT_NE(small, large);
    EXPECT_EQ(drawnAt(madeAt(200), 96), small);
    EXPECT_EQ(drawnAt(madeAt(96), 200), large);
}

// A set needs a name, a palette and at least one symbol of a known kind. The faulty sets each
// break one such rule and give SDK_E_SOURCE. The last row is a valid set, refused with
// SDK_E_ARGUMENT only because "s52" is taken, which is why the installed sets are registered
// first.
TEST_F(PortrayalTest, SymbolSetFilesThatAreNotOursAreRefused)
{
    RegisterInstalledSets();
    const struct {
        std::string text;
        SDKResult result;
        const char* legend;
    } rows[] = {
        {"<symbol_set name=\"x\"><palette name=\"DAY\"><colour token=\"A\" rgb=\"#12345\"/></palette><line name=\"L\"/></symbol_set>",
         SDK_E_SOURCE, "a colour that is no colour"},
        {"<symbol_set name=\"x\"><palette name=\"DAY\"/></symbol_set>", SDK_E_SOURCE, "no symbol"},
        {"<symbol_set><palette name=\"DAY\"/><line name=\"L\"/></symbol_set>", SDK_E_SOURCE, "no name"},
        {"<symbol_set name=\"x\"><palette name=\"DAY\"/><sphere name=\"L\"/></symbol_set>", SDK_E_SOURCE, "an unknown kind"},
        {"<portrayal/>", SDK_E_SOURCE, "a catalogue, not a symbol set"},
        {"<symbol_set name=\"s52\"><palette name=\"DAY\"/><line name=\"L\"/></symbol_set>", SDK_E_ARGUMENT, "a name registered already"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.legend);
        std::vector<std::byte> bytes(row.text.size());
        std::memcpy(bytes.data(), row.text.data(), bytes.size());
        SDKRefPtr<base::ISDKStream> stream;
        base::CreateMemoryStream(std::move(bytes), stream.put());
        SDKString name;
        EXPECT_EQ(catalog_->RegisterSymbolSet(u"/", stream.get(), &name), row.result);
    }
}
