/*
 * Checks the overlay manager through the interfaces it hands out: when it exists, which catalogue,
 * palette and colours it gives, and how it answers a broken configuration. The tests steer it from
 * outside, by the global toolkit version, the fields of the fixture's chart and the files in the
 * program folder. They then ask again and compare results or object identity.
 */
#include <gtest/gtest.h>

#include "aio/NavtorAIOManager.h"
#include "aio/test/AioToolkitFixture.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "platform/win/Paths.h"
#include "viewinggroups/ComponentVersions.h"

using namespace navtor;
using namespace sdk;
using navtor::test::AioToolkitTest;
using navtor::test::TestChart;

namespace {

// Drops the result code, so a refusal shows only as an empty pointer.
NavtorAIOManagerSP Instance()
{
    NavtorAIOManagerSP manager;
    NavtorAIOManager::GetInstance(manager);
    return manager;
}

// Turns a chart colour, red in the low byte, into opaque ARGB by swapping red and blue. Index 8 in
// scheme 4 is 0x50A018 and becomes 0xFF18A050.
uint32_t OpaqueArgb(uint32_t rgb) { return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF); }

}  // namespace

TEST_F(AioToolkitTest, TheManagerExistsOnlyWhileTheToolkitIsConfigured)
{
    korvan::viewinggroups::AioSdkVersion = 0;
    EXPECT_FALSE(Instance());
    korvan::viewinggroups::AioSdkVersion = 154;
    // Held to the end of the test, so that the second switch to version 0 meets a manager that is
    // still alive.
    const auto manager = Instance();
    ASSERT_TRUE(manager);
    EXPECT_EQ(Instance().get(), manager.get());  // one per process
    korvan::viewinggroups::AioSdkVersion = 0;
    EXPECT_FALSE(Instance());  // even while it exists
    korvan::viewinggroups::AioSdkVersion = 154;

    NavtorAIOWorkspaceProviderSP provider;
    ASSERT_EQ(manager->GetWorkspaceProvider(provider), SDK_OK);
    EXPECT_TRUE(provider);
    EXPECT_EQ(manager->QueryInterface(MakeInterfaceId("ISDKComponent"), nullptr), SDK_E_NOT_IMPLEMENTED);
    std::u16string name;
    // Nothing has asked for a catalogue or symbolizer yet, so there is no set to name and the
    // string stays empty.
    EXPECT_EQ(manager->GetSymbolSetName(NavtorAIOManager::SDL_AIO, name), SDK_E_NOT_FOUND);
    EXPECT_TRUE(name.empty());
}

TEST_F(AioToolkitTest, TheCatalogueHoldsBothSetsWithTheChartsColoursAndThePaletteFollowsTheScheme)
{
    const auto manager = Instance();
    ASSERT_TRUE(manager);
    SDKRefPtr<vis::sdl::ISymbolizer> symbolizer;
    // Comes before the names are asked for: getting the symbolizer builds the catalogue they are
    // read from.
    ASSERT_EQ(manager->GetSymbolizer(symbolizer), SDK_OK);
    std::u16string s52, aio;
    ASSERT_EQ(manager->GetSymbolSetName(NavtorAIOManager::SDL_S52, s52), SDK_OK);
    ASSERT_EQ(manager->GetSymbolSetName(NavtorAIOManager::SDL_AIO, aio), SDK_OK);
    EXPECT_EQ(s52, u"s52");
    EXPECT_EQ(aio, u"aio");

    // The eight tokens of the three palettes hold the chart's colours of those schemes.
    SDKRefPtr<vis::sdl::ISymbolSetCatalog> catalog;
    ASSERT_EQ(manager->GetSymbolSetCatalog(catalog), SDK_OK);
    SDKRefPtr<vis::sdl::IPaletteManager> palettes;
    ASSERT_EQ(catalog->GetPaletteManager(palettes.put()), SDK_OK);
    const struct {
        const char16_t* palette;
        int32_t scheme;
    } schemes[] = {{u"DAY", 0}, {u"DUSK", 3}, {u"NIGHT", 4}};
    const struct {
        const char16_t* token;
        int32_t index;
    } tokens[] = {{u"CHBLK", 2}, {u"CHGRD", 3}, {u"CHGRF", 4}, {u"CHRED", 5}, {u"CHGRN", 6}, {u"CHMGD", 8}, {u"DEPDW", 28}, {u"RESBL", 37}};
    // The chart's scheme is 0 throughout this loop, so the dusk and night values show that each
    // palette is filled from its own scheme and not from the current one. CHBLK at dusk, index 2
    // in scheme 3, is 0x507806 in the chart and 0xFF067850 here.
    for (const auto& p : schemes)
        for (const auto& t : tokens) {
            uint32_t argb = 0;
            ASSERT_EQ(palettes->GetColor(p.palette, u"s52", t.token, &argb), SDK_OK);
            EXPECT_EQ(argb, OpaqueArgb(TestChart::ColourOf(t.index, p.scheme))) << p.scheme << " " << t.index;
        }

    // Schemes 1 to 3 share the dusk palette, and a scheme outside 0 to 4, here 7, falls back to
    // day.
    const struct {
        int32_t scheme;
        const char16_t* palette;
    } rows[] = {{0, u"DAY"}, {1, u"DUSK"}, {2, u"DUSK"}, {3, u"DUSK"}, {4, u"NIGHT"}, {7, u"DAY"}};
    for (const auto& row : rows) {
        chart_.scheme = row.scheme;
        SDKRefPtr<vis::sdl::ISymbolizer> same;
        // The palette is brought up to date by this call, not by the change of scheme itself. The
        // symbolizer must stay the same object, so those who already hold it see the new palette
        // too.
        ASSERT_EQ(manager->GetSymbolizer(same), SDK_OK);
        EXPECT_EQ(same.get(), symbolizer.get());
        SDKString palette;
        same->GetCurrentPalette(&palette);
        EXPECT_EQ(palette, row.palette) << row.scheme;
    }
    // Without a chart manager the palette stays as it was.
    chart_.scheme = std::nullopt;
    ASSERT_EQ(manager->GetSymbolizer(symbolizer), SDK_OK);

    // Another presentation library than S-52: a new catalogue and symbolizer.
    chart_.library = "C-Map";
    SDKRefPtr<vis::sdl::ISymbolSetCatalog> other;
    ASSERT_EQ(manager->GetSymbolSetCatalog(other), SDK_OK);
    // The old catalogue is still held here, so its address cannot be reused and differing pointers
    // do mean a new object. The same goes for the symbolizer below.
    EXPECT_NE(other.get(), catalog.get());
    SDKRefPtr<vis::sdl::ISymbolizer> newer;
    ASSERT_EQ(manager->GetSymbolizer(newer), SDK_OK);
    EXPECT_NE(newer.get(), symbolizer.get());
}

TEST_F(AioToolkitTest, ChartColoursComeFromTheMainViewOrAreBlack)
{
    const auto manager = Instance();
    ColorF colour;
    chart_.scheme = 4;
    ASSERT_EQ(manager->GetChartColour(8, colour), SDK_OK);
    // Index 8 in scheme 4 gives red 24 and green 160, so about 0.094 and 0.627 as floats.
    const uint32_t rgb = TestChart::ColourOf(8, 4);
    EXPECT_FLOAT_EQ(colour.r, (rgb & 0xFF) / 255.0f);
    EXPECT_FLOAT_EQ(colour.g, (rgb >> 8 & 0xFF) / 255.0f);
    EXPECT_FLOAT_EQ(colour.a, 1.0f);
    chart_.library = std::nullopt;  // no main chart view
    // A missing view is not an error: the call succeeds and gives opaque black, although the
    // scheme is still set.
    ASSERT_EQ(manager->GetChartColour(8, colour), SDK_OK);
    EXPECT_EQ(std::tie(colour.r, colour.g, colour.b, colour.a), std::make_tuple(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(AioToolkitTest, TheCatalogueLayoutFollowsTheToolkitVersion)
{
    // Catalogues of one layout each: the older names the set's file directly, the newer in a
    // symbol set element.
    const auto home = korvan::win::ProgramFolder();
    folder_.write("Portrayal/old/s52.pct", "<portrayal><symbol_sets_path>../s52/s52.psc</symbol_sets_path></portrayal>");
    folder_.write("Portrayal/old/aio.pct", "<portrayal><symbol_sets_path>../aio/aio.psc</symbol_sets_path></portrayal>");
    folder_.write("Portrayal/new/s52.pct", "<portrayal><symbol_set><path>../s52/s52.psc</path></symbol_set></portrayal>");
    folder_.write("Portrayal/new/aio.pct", "<portrayal><symbol_set><path>../aio/aio.psc</path></symbol_set></portrayal>");
    // The layout changes between 152 and 153. Each side is also paired with the other's layout,
    // which must fail, so a reader that accepted both would be noticed.
    const struct {
        int32_t version;
        const char* layout;
        SDKResult result;
    } rows[] = {{150, "old", SDK_OK}, {152, "old", SDK_OK}, {153, "old", SDK_E_INTERNAL}, {153, "new", SDK_OK},
                {199, "new", SDK_OK}, {152, "new", SDK_E_INTERNAL}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.version) + " " + row.layout);
        korvan::viewinggroups::AioSdkVersion = row.version;
        // Rewritten for each row before the manager is fetched, so that version and configuration
        // already agree with the row when the catalogue is built.
        folder_.write("charttoolkit/default.ini", "[global/program_files]\nroot_path=" + home.string() +
                                                      "\n[portrayal]\nroot_path=Portrayal\n[portrayal/s52]\npath=" + row.layout +
                                                      "/s52.pct\n[portrayal/aio]\npath=" + row.layout + "/aio.pct\n");
        const auto manager = Instance();
        SDKRefPtr<vis::sdl::ISymbolSetCatalog> catalog;
        EXPECT_EQ(manager->GetSymbolSetCatalog(catalog), row.result);
        // A failed call must also leave the pointer empty.
        EXPECT_EQ(bool(catalog), row.result == SDK_OK);
    }
}

TEST_F(AioToolkitTest, ABrokenPortrayalConfigurationBuildsNoCatalogueAndTriesAgain)
{
    const auto home = korvan::win::ProgramFolder();
    const std::string configured = "[global/program_files]\nroot_path=" + home.string() + "\n[portrayal]\nroot_path=Portrayal\n";
    // Each row breaks one thing and leaves the rest valid, so the failure can be put down to its
    // legend.
    const struct {
        std::string ini;
        const char* legend;
    } rows[] = {
        {configured + "[portrayal/s52]\npath=s52/s52.pct\n", "no portrayal/aio/path"},
        {configured + "[portrayal/s52]\npath=s52/s52.pct\n[portrayal/aio]\npath=aio/none.pct\n", "a missing catalogue"},
        {"[portrayal]\nroot_path=Portrayal\n[portrayal/s52]\npath=s52/s52.pct\n[portrayal/aio]\npath=aio/aio.pct\n", "no program files root"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.legend);
        folder_.write("charttoolkit/default.ini", row.ini);
        const auto manager = Instance();
        SDKRefPtr<vis::sdl::ISymbolSetCatalog> catalog;
        EXPECT_EQ(manager->GetSymbolSetCatalog(catalog), SDK_E_INTERNAL);
        // Asked twice on the same manager: the first failure must not leave a half-built catalogue
        // that the second call would return as a success.
        EXPECT_EQ(manager->GetSymbolSetCatalog(catalog), SDK_E_INTERNAL);
        SDKRefPtr<vis::sdl::ISymbolizer> symbolizer;
        EXPECT_EQ(manager->GetSymbolizer(symbolizer), SDK_E_INTERNAL);
        std::u16string name;
        EXPECT_EQ(manager->GetSymbolSetName(NavtorAIOManager::SDL_S52, name), SDK_E_NOT_FOUND);
    }
    // A corrupt symbol set file.
    folder_.write("Portrayal/aio/aio.psc", "<symbol_set name=\"aio\">");
    // The loop left its last broken configuration behind. A complete one is written again, so that
    // the corrupt symbol set is the only thing wrong.
    sdk::WriteToolkitConfiguration(home);
    SDKRefPtr<vis::sdl::ISymbolSetCatalog> catalog;
    EXPECT_EQ(Instance()->GetSymbolSetCatalog(catalog), SDK_E_INTERNAL);
}

TEST_F(AioToolkitTest, AvcsDatabaseNamesAreExact)
{
    // The comparison takes no account of near matches: other case, a trailing space or missing
    // brackets each make it a different name.
    const auto manager = Instance();
    const struct {
        const char* name;
        bool avcs;
    } rows[] = {{"CAES", true}, {"(S63-GB)", true}, {"caes", false}, {"(S63-GB) ", false}, {"S63-GB", false}, {"", false}};
    for (const auto& row : rows) EXPECT_EQ(manager->IsAvcsDatabaseName(row.name), row.avcs) << row.name;
    // Removal succeeds for an empty name, and also for a database that this test never installed.
    EXPECT_EQ(manager->RemoveInstalledAvcsDatabase(""), SDK_OK);
    EXPECT_EQ(manager->RemoveInstalledAvcsDatabase("(S63-GB)"), SDK_OK);
}
