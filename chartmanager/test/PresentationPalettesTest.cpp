// The palette of a colour scheme built from every open presentation library, the reference
// library and palette each view gets, and the weather overlay's presentation topic.
#include <gtest/gtest.h>

#include <QWidget>
#include <cstdlib>
#include <fstream>

#include "chartmanager/MapManager.h"
#include "chartmanager/test/RegisteredPresentations.h"
#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/PresentationLibrary.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "tests/TestSupport.h"

namespace korvan::chartmanager {
namespace {

namespace w = korvan::win;

const std::string kDefaultPres = test::PresKey(ce::kDefaultTopic);
constexpr const char* kWeatherTopic = "{6B1C2A10-3E4F-4A5B-9C6D-7E8F90A1B2C3}";
using test::RegisterOnly;

// Replaces the file if it exists. Binary mode keeps the line ends as given, and the temporary
// stream closes at the end of the statement, so the text is on disk before a manager reads it.
void writeFile(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Gives the manager's own entry, not a copy, so a palette or index list read through it is the one
// the manager holds at that moment.
const TMapSymbolization& named(const MapManager& manager, const std::string& name)
{
    for (const TMapSymbolization& s : manager.symbolizations())
        if (s.name == name) return s;
    // The exception makes gtest report the test as failed; there is no entry that could be
    // returned in its place.
    throw std::runtime_error("no symbolization " + name);
}

// Follows one manager from having no library, through refused schemes, to a palette from a file
// and one from the engine. The libraries "C-Map" and "S52" are not registered by the test itself;
// they are there once the engine is installed.
TEST(PresentationPalettes, OnePaletteHoldsTheColoursOfEveryLibraryOnceEach)
{
    test::TempProgramFolder home;
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    MapManager manager;
    manager.SetColourFolder(home / "Color");
    EXPECT_EQ(manager.ApplyColourScheme(7), 1) << "no library open: 1 before the scheme is looked at";
    ASSERT_EQ(manager.ReloadPresentationLibraries(), w::S_OK);
    ASSERT_EQ(manager.symbolizations().size(), 2u);
    // 5 and -1 lie just outside the valid schemes 0 to 4. Both calls must refuse them and leave
    // the current scheme alone.
    for (const int32_t scheme : {5, -1}) {
        EXPECT_EQ(manager.ApplyColourScheme(scheme), w::E_INVALIDARG) << scheme;
        EXPECT_FALSE(manager.SetColourScheme(scheme, 1));
    }
    EXPECT_EQ(manager.colourScheme(), 0) << "nothing changed";

    // The standard palette file gives both libraries' day colours; white and black are kept
    // apart from the screen's, and a colour both use is one entry with one index.
    writeFile(home / "Color" / "Standard.pal",
              "[S52]\nColors=3\nDay Bright=RGB(255,255,255);RGB(0,0,0);RGB(10,20,30);\n"
              "[C-Map]\nColors=2\nDay Bright=rgb(10, 20, 30);0000FF\n");
    ASSERT_EQ(manager.ApplyColourScheme(ce::kDayBright), w::S_OK);
    const TMapSymbolization& s52 = named(manager, "S52");
    const TMapSymbolization& cmap = named(manager, "C-Map");
    ASSERT_TRUE(s52.palette && cmap.palette);
    EXPECT_EQ(*s52.palette, *cmap.palette) << "every library keeps a copy of the one palette";
    // The palette has a fixed size and unused entries stay 0. C-Map's two colours take entries 0
    // and 1, S52's white is stored as 0xE0E0E0 in entry 2 and its black as 0x010101 in entry 3.
    // RGB(10,20,30) is already there as 0x1E140A, so entry 4 is unused.
    ASSERT_EQ(s52.palette->entries.size(), ce::kGdiPaletteEntries);
    // The registry lists "C-Map" first, so its colours come first.
    EXPECT_EQ(std::vector<uint32_t>(s52.palette->entries.begin(), s52.palette->entries.begin() + 5),
              (std::vector<uint32_t>{0x1E140A, 0x0000FF, 0xE0E0E0, 0x010101, 0}));
    // A library's index list leads from its colour token to the palette entry. S52's third colour
    // is the one it shares with C-Map, so it points back to entry 0.
    EXPECT_EQ(cmap.library->paletteIndexes(), (std::vector<uint16_t>{0, 1}));
    EXPECT_EQ(s52.library->paletteIndexes(), (std::vector<uint16_t>{2, 3, 0}));

    // A scheme the file lacks: the engine's colours of the library.
    ASSERT_EQ(manager.ApplyColourScheme(ce::kNight), w::S_OK);
    EXPECT_EQ(manager.colourScheme(), ce::kNight);
    // The index list is rebuilt with the scheme: three indexes for the file's day colours, now one
    // for each colour of the engine's table.
    ASSERT_EQ(s52.library->paletteIndexes().size(), size_t(ce::kColourTableSize));
    // Two steps lead to a colour: the token gives the library's index, and the index gives the
    // palette entry. Using the token directly on the entries would hit another colour as soon as a
    // second library shares the palette.
    const uint32_t night = named(manager, "S52").palette->entries[s52.library->paletteIndexes()[ce::DEPDW]];
    const uint32_t engine = ce::colourTable(ce::kNight)[ce::DEPDW];
    EXPECT_EQ(night, engine == 0 ? 0x010101u : engine) << "black kept apart from the screen's";

    const ce::GdiPalette* palette = nullptr;
    // The palette is handed out through a pointer, so a null one is refused with E_POINTER. The
    // library is recognised by object, not by name: a new library that is also called "S52" is not
    // the manager's.
    EXPECT_EQ(manager.GetSymbolizationPalette(s52.library, nullptr), w::E_POINTER);
    EXPECT_EQ(manager.GetSymbolizationPalette(std::make_shared<ce::PresentationLibrary>("S52"), &palette), w::E_INVALIDARG)
        << "not one of the manager's";
    EXPECT_EQ(manager.GetSymbolizationPalette(nullptr, &palette), w::E_INVALIDARG);
    // The result points into the manager's own entry: the caller must not free it, and has to ask
    // again after a change of scheme.
    ASSERT_EQ(manager.GetSymbolizationPalette(s52.library, &palette), w::S_OK);
    EXPECT_EQ(palette, &*s52.palette) << "the manager keeps it";
}

// Runs the same steps with three sets of registered libraries. "S52" is the reference when it is
// open, otherwise "C-Map", and without any library the view has neither a reference nor a palette.
TEST(PresentationPalettes, ViewsGetTheReferenceLibraryAndThePaletteOfTheirPresentation)
{
    struct Case {
        std::vector<std::string> registered;
        const char* reference;  // null: none
    };
    // The second case registers "c-map" in lower case and still expects the library's own
    // spelling, "C-Map".
    const Case cases[] = {
        {{"C-Map", "S52"}, "S52"},
        {{"c-map"}, "C-Map"},
        {{}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registered.size());
        test::TempProgramFolder home;
        ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
        MapManager manager;
        manager.SetColourFolder(home / "Color");
        ASSERT_TRUE(manager.Init(""));
        // The registry is changed after Init, so it is the reload below that leaves the manager
        // with just the libraries of this case.
        RegisterOnly(kDefaultPres, c.registered);
        manager.ReloadPresentationLibraries();
        QWidget window;
        window.resize(200, 150);
        chartview::MapView view;
        ASSERT_TRUE(view.Init(&window, chartview::kMainView, nullptr));
        ASSERT_TRUE(manager.AddView(&view, nullptr));
        if (!c.reference) {
            EXPECT_EQ(view.referenceLibrary(), nullptr);
            EXPECT_FALSE(view.palette()) << "no library of the manager: the engine's colours";
        } else {
            ASSERT_NE(view.referenceLibrary(), nullptr);
            EXPECT_EQ(view.referenceLibrary()->name(), c.reference);
            // Compares the objects, not only the names: the view shares the manager's library and
            // with it the index list that is rebuilt for each scheme.
            EXPECT_EQ(view.referenceLibrary(), named(manager, c.reference).library);
            // The library the view presents can be another one than its reference library, so its
            // entry is looked up by its own name.
            const TMapSymbolization& shown = named(manager, view.presentationLibrary()->name());
            ASSERT_TRUE(view.palette() && shown.palette);
            EXPECT_EQ(*view.palette(), *shown.palette);
            const auto draw = manager.drawOf(&view);
            ASSERT_TRUE(draw);
            const std::vector<uint16_t>& indexes = shown.library->paletteIndexes();
            // Checked before the list is indexed with DEPDW, as a palette file can give a library
            // fewer colours than there are tokens.
            ASSERT_GT(indexes.size(), size_t(ce::DEPDW));
            EXPECT_EQ(draw->colours()[ce::DEPDW], shown.palette->entries[indexes[ce::DEPDW]])
                << "the view draws with the palette entry its library was given";
            // Its own colours (north arrow, boundaries, highlights) take the palette entry that
            // the reference library's index gives.
            const std::vector<uint16_t>& reference = view.referenceLibrary()->paletteIndexes();
            ASSERT_GT(reference.size(), size_t(ce::CHBLK));
            // The index comes from the reference library but the entry from the shown library's
            // palette. This works because every library keeps a copy of the same palette, so an
            // index means the same colour in each.
            for (const int32_t token : {ce::DEPDW, ce::CHBLK})
                EXPECT_EQ(view.PaletteColour(token), ce::fromColorRef(shown.palette->entries[reference[size_t(token)]])) << token;
        }
        // The view leaves the manager first, while both are still initialised; only then are they
        // shut down.
        manager.RemoveView(chartview::kMainView);
        manager.UnInit();
        view.UnInit();
    }
}

// A palette file that changes a colour changes the colours the view draws itself: the north
// arrow's (entry 13) and the highlight's (NINFO) come from the manager's palette.
TEST(PresentationPalettes, TheViewsOwnColoursComeFromThePalette)
{
    test::TempProgramFolder home;
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    // Magenta has equal red and blue, so it reads the same whether red is the low byte, as in the
    // palette, or the high one, as in a QRgb.
    constexpr uint32_t kMarker = 0xFF00FF;
    std::vector<uint32_t> day = ce::colourTable(ce::kDayBright);
    // Brings the list to one colour per token, so that the count written to the file covers every
    // token looked up below.
    day.resize(ce::kColourTokenCount);
    for (const int32_t token : {13, int32_t(ce::NINFO)}) day[size_t(token)] = kMarker;
    writeFile(home / "Color" / "Standard.pal", "[S52]\nColors=" + std::to_string(day.size()) + "\nDay Bright=" + FormatColourList(day) + "\n");
    MapManager manager;
    manager.SetColourFolder(home / "Color");
    ASSERT_TRUE(manager.Init(""));
    RegisterOnly(kDefaultPres, {"S52"});
    ASSERT_EQ(manager.ReloadPresentationLibraries(), w::S_OK);
    // The scheme is applied before the view exists, so the view must get the palette when it is
    // added; nothing sets it afterwards.
    ASSERT_EQ(manager.ApplyColourScheme(ce::kDayBright), w::S_OK);
    QWidget window;
    window.resize(200, 150);
    chartview::MapView view;
    ASSERT_TRUE(view.Init(&window, chartview::kMainView, nullptr));
    ASSERT_TRUE(manager.AddView(&view, nullptr));
    for (const int32_t token : {13, int32_t(ce::NINFO)}) EXPECT_EQ(view.PaletteColour(token), QColor(255, 0, 255)) << token;
    // A token that was not marked keeps its day colour, which shows that the marker has not spread
    // to the whole palette.
    EXPECT_EQ(view.PaletteColour(ce::CHBLK), ce::fromColorRef(day[ce::CHBLK]));
    manager.RemoveView(chartview::kMainView);
    manager.UnInit();
    view.UnInit();
}

// A view given a scheme of its own draws in it while the others keep the manager's scheme, and
// keeps it when the manager's scheme changes.
TEST(PresentationPalettes, AViewOfItsOwnSchemeLeavesTheOthersAsTheyAre)
{
    test::TempProgramFolder home;
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    MapManager manager;
    manager.SetColourFolder(home / "Color");
    ASSERT_TRUE(manager.Init(""));
    RegisterOnly(kDefaultPres, {"C-Map", "S52"});
    ASSERT_EQ(manager.ReloadPresentationLibraries(), w::S_OK);
    QWidget window;
    window.resize(200, 150);
    chartview::MapView main, third;
    ASSERT_TRUE(main.Init(&window, chartview::kMainView, nullptr));
    ASSERT_TRUE(third.Init(&window, chartview::kThirdView, nullptr));
    ASSERT_TRUE(manager.AddView(&main, nullptr));
    ASSERT_TRUE(manager.AddView(&third, nullptr));
    ASSERT_EQ(manager.ApplyColourScheme(ce::kDayBright), w::S_OK);
    // A copy, not a reference: the draw object's colours change with every scheme applied below,
    // and the comparisons need the old ones.
    const std::vector<uint32_t> day = manager.drawOf(&main)->colours();
    ASSERT_EQ(manager.drawOf(&third)->colours(), day);

    // The colours of each scheme, as the manager gives them to all views.
    ASSERT_EQ(manager.ApplyColourScheme(ce::kNight), w::S_OK);
    const std::vector<uint32_t> night = manager.drawOf(&main)->colours();
    ASSERT_EQ(manager.ApplyColourScheme(ce::kDusk), w::S_OK);
    const std::vector<uint32_t> dusk = manager.drawOf(&main)->colours();
    // Back to day, so that night in the third view can be told from the scheme of the manager and
    // of the main view.
    ASSERT_EQ(manager.ApplyColourScheme(ce::kDayBright), w::S_OK);
    // If the two schemes had the same colours, the comparisons below would pass whatever the views
    // did.
    ASSERT_NE(night, day);

    // Two refusals: a scheme outside 0 to 4, and a view that was never added to this manager.
    EXPECT_FALSE(manager.SetViewColourScheme(third, 5));
    chartview::MapView stranger;
    EXPECT_FALSE(manager.SetViewColourScheme(stranger, ce::kNight));
    ASSERT_TRUE(manager.SetViewColourScheme(third, ce::kNight));
    EXPECT_EQ(manager.drawOf(&third)->colours(), night);
    EXPECT_EQ(third.colourScheme(), ce::kNight);
    EXPECT_EQ(manager.drawOf(&main)->colours(), day) << "the other view is untouched";
    EXPECT_EQ(main.colourScheme(), ce::kDayBright);
    EXPECT_EQ(manager.colourScheme(), ce::kDayBright);

    // Only a view without a scheme of its own follows this call: the main view goes to dusk, the
    // third one stays at night.
    ASSERT_EQ(manager.ApplyColourScheme(ce::kDusk), w::S_OK);
    EXPECT_EQ(manager.drawOf(&main)->colours(), dusk);
    EXPECT_EQ(manager.drawOf(&third)->colours(), night) << "its own scheme stays";
    // Changing the presentation gives the view another library and so other indexes, but its own
    // scheme has to survive that.
    ASSERT_TRUE(third.SetPresentationLibrary(false));
    EXPECT_EQ(third.colourScheme(), ce::kNight) << "and through a change of presentation";
    // Works the other way as well: the third view's move to day leaves the main view at dusk.
    ASSERT_TRUE(manager.SetViewColourScheme(third, ce::kDayBright));
    EXPECT_EQ(manager.drawOf(&main)->colours(), dusk);

    manager.RemoveView(chartview::kThirdView);
    manager.RemoveView(chartview::kMainView);
    manager.UnInit();
    third.UnInit();
    main.UnInit();
}

// Stands in for the weather overlay. An optional without a value means that no layer is reported;
// the test sets the topic between two reloads, and the manager asks for it again each time.
struct FixedWeather : WeatherLayerForMapManager {
    std::optional<std::string> topic;
    std::optional<std::string> WeatherLayerTopic() const override { return topic; }
};

TEST(PresentationPalettes, TheWeatherOverlaysTopicIsOpenedWhileItReportsOne)
{
    test::TempProgramFolder home;
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    const std::string weatherPres = test::PresKey(kWeatherTopic);
    // Each call sets the libraries of its own topic only, so the default topic is left with
    // "C-Map" alone and "S52" is not registered there.
    RegisterOnly(weatherPres, {"Forecast"});
    RegisterOnly(kDefaultPres, {"C-Map"});
    std::vector<std::string> lines;  // outlives the manager, which logs as it goes
    // Declared before the manager because the manager is given its address: locals are destroyed
    // in reverse order, so the layer outlives it.
    FixedWeather weather;
    MapManager manager;
    manager.SetColourFolder(home / "Color");
    // Kind 0 carries log text. The lines are the only sign that a library was tried, as one that
    // cannot be opened does not appear among the symbolizations.
    manager.SetOwnerCallback([&](uint32_t kind, int32_t, void*, int32_t, const std::string& text) {
        if (kind == 0) lines.push_back(text);
        return 0;
    });
    manager.SetWeatherLayer(&weather);
    // Counts over all lines so far, not per reload: 0 after the first reload and 1 after the
    // second means one attempt, made in the second.
    const auto tried = [&] {
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("Forecast cannot be opened") != std::string::npos; });
    };

    ASSERT_EQ(manager.ReloadPresentationLibraries(), w::S_OK);
    EXPECT_EQ(tried(), 0) << "no weather layer reported";
    EXPECT_EQ(manager.symbolizations().size(), 1u);

    // This engine has no weather presentation: the weather topic's library is tried and
    // skipped, and a topic other than the default one makes sure "S52" is open.
    weather.topic = kWeatherTopic;
    ASSERT_EQ(manager.ReloadPresentationLibraries(), w::S_OK);
    EXPECT_EQ(tried(), 1);
    // The two entries are "C-Map" from the default topic and the added "S52"; "Forecast" takes no
    // place in the list.
    ASSERT_EQ(manager.symbolizations().size(), 2u);
    EXPECT_EQ(manager.symbolizations()[1].name, "S52");
}

// The palette a palette file gives shows in the chart: the NOAA cell's depth areas drawn with
// the entry the manager's palette gives their colour token.
TEST(PresentationPalettes, ThePaletteColoursTheNoaaChart)
{
    auto db = chartview::test::noaaDatabase();
    if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    test::TempProgramFolder home;
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    MapManager manager;
    manager.SetColourFolder(home / "Color");
    ASSERT_EQ(manager.ReloadPresentationLibraries(), w::S_OK);
    constexpr uint32_t kMarker = 0xFF00FF;  // magenta: in no scheme of the engine
    std::vector<uint32_t> day = ce::colourTable(ce::kDayBright);
    // All five depth shades get the marker, so the depth areas show it whatever their depth is.
    for (const int32_t token : {ce::DEPIT, ce::DEPVS, ce::DEPMS, ce::DEPMD, ce::DEPDW}) day[size_t(token)] = kMarker;
    day.resize(ce::kColourTokenCount);
    writeFile(home / "Color" / "Standard.pal",
              "[S52]\nColors=" + std::to_string(day.size()) + "\nDay Bright=" + FormatColourList(day) + "\n");
    ASSERT_EQ(manager.ApplyColourScheme(ce::kDayBright), w::S_OK);
    std::shared_ptr<ce::PresentationLibrary> s52;
    ASSERT_EQ(manager.FindSymbolization("S52", &s52), w::S_OK);
    const ce::GdiPalette* palette = nullptr;
    ASSERT_EQ(manager.GetSymbolizationPalette(s52, &palette), w::S_OK);
    ASSERT_NE(palette, nullptr);

    chartview::test::ViewHarness h(QSize(400, 300));
    h.start(db, chartview::test::firstCellCentre(*db), 40000);
    // The share of pixels that have exactly the marker colour, with the alpha byte masked off. In
    // an image of 400 by 300, a share of 0.2 is 24,000 pixels.
    const auto markerShare = [&] {
        const QImage image = h.shown().convertToFormat(QImage::Format_RGB32);
        int64_t marked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                marked += (image.pixel(x, y) & 0xFFFFFF) == 0xFF00FF;  // QRgb: red high, blue low
        return double(marked) / double(image.width() * image.height());
    };
    // The picture may only be taken once the scene is ready; the same wait follows each change of
    // palette below, or the measurement could still see the old chart.
    ASSERT_TRUE(h.waitForScene());
    EXPECT_EQ(markerShare(), 0.0) << "the engine's own colours";

    // The library goes in before the palette, since a palette entry is found through the index
    // list of the library shown.
    h.view.PutPresentationLibrary(s52);
    ASSERT_EQ(h.view.SetPalette(palette, ce::kDayBright), w::S_OK);
    ASSERT_TRUE(h.waitForScene());
    EXPECT_GT(markerShare(), 0.2) << "the depth areas drawn with the palette's entry";
    // The mean lightness over 40 by 30 = 1200 pixels. Scaling down first keeps the slow pixelColor
    // calls few, and a mean does not need the detail.
    const auto lightness = [&] {
        const QImage image = h.shown().scaled(40, 30).convertToFormat(QImage::Format_RGB32);
        int64_t sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) sum += image.pixelColor(x, y).lightness();
        return sum / (image.width() * image.height());
    };
    // Measured with the marker still in the depth areas; both night measurements below are
    // compared with this value and must stay under half of it.
    const int64_t dayLightness = lightness();

    // The file has no night colours: the palette of the night scheme holds the engine's.
    ASSERT_EQ(manager.ApplyColourScheme(ce::kNight), w::S_OK);
    // Fetched again after the change of scheme, so that the view is given the night palette and
    // not a pointer taken for the day.
    ASSERT_EQ(manager.GetSymbolizationPalette(s52, &palette), w::S_OK);
    ASSERT_EQ(h.view.SetPalette(palette, ce::kNight), w::S_OK);
    ASSERT_TRUE(h.waitForScene());
    EXPECT_EQ(markerShare(), 0.0);
    EXPECT_LT(lightness() * 2, dayLightness) << "the night chart is dark";

    // A palette the manager could not build is no refusal: the view still goes to night, with
    // the engine's night colours, rather than keeping the bright day chart.
    ASSERT_EQ(manager.ApplyColourScheme(ce::kDayBright), w::S_OK);
    ASSERT_EQ(manager.GetSymbolizationPalette(s52, &palette), w::S_OK);
    ASSERT_EQ(h.view.SetPalette(palette, ce::kDayBright), w::S_OK);
    ASSERT_TRUE(h.waitForScene());
    // Makes sure that the bright chart is really back; otherwise the dark chart of the step before
    // could pass for the result of the next call.
    ASSERT_GT(markerShare(), 0.2) << "the day chart again";
    // A null palette is accepted together with a scheme: the view takes the scheme number and
    // draws with the engine's colours for it.
    ASSERT_EQ(h.view.SetPalette(nullptr, ce::kNight), w::S_OK);
    ASSERT_TRUE(h.waitForScene());
    EXPECT_EQ(h.view.colourScheme(), ce::kNight);
    EXPECT_LT(lightness() * 2, dayLightness) << "the night chart without a palette is dark";
    // The picture is saved for looking at only when the variable is set, and nothing is asserted
    // on it.
    if (const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR")) {
        std::filesystem::create_directories(std::filesystem::path(dir) / "review");
        h.shown().save(QString::fromStdString((std::filesystem::path(dir) / "review" / "noaa-night-palette.png").string()));
    }
}

}  // namespace
}  // namespace korvan::chartmanager
