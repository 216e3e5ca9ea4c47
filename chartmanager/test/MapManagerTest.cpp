// The chart manager started on its own, as the main window starts it: the engine installation
// checked, a chart database of generated cells opened, a chart view attached and drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <fstream>

#include "chartmanager/ChartControlAppearance.h"
#include "chartmanager/MapManager.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/ManualUpdate.h"
#include "chartmanager/Mapupdatelistcache.h"
#include "chartmanager/test/ConvertedColours.h"
#include "chartmanager/test/InstalledTestCells.h"
#include "chartview/MapView.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/Draw.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "outside/sqlite/Connection.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/TestCells.h"

namespace korvan::chartmanager {
namespace {

// Runs the Qt event loop by hand, because no exec() is running in a test and posted events would
// otherwise stay undelivered. A scene counts as finished when it is current and its image exists;
// after 30 seconds the answer is false, so callers assert on it.
bool waitForScene(MapView& view)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (view.IsSceneCurrent(1) && !view.ShownImage().isNull()) return true;
        // processEvents returns early when the queue is empty, so without this short sleep the
        // loop would spin at full load while other threads draw.
        QThread::msleep(2);
    }
    return false;
}

using korvan::test::installTestCells;

// The folder of an installed database (empty when none has that name).
std::filesystem::path installedFolder(const std::string& database)
{
    const ce::EngineInstall install;
    int32_t count = 0;
    std::filesystem::path folder;
    // A failed count gives the same empty path as an unknown name, so a caller has to check for
    // empty before it builds file names on the result.
    if (install.count(count) < 0) return folder;
    for (int32_t i = 0; i < count; ++i) {
        std::string name;
        // The name is declared inside the loop, so text from an earlier place cannot match after a
        // failed nameAt. The loop does not stop at a match.
        if (install.nameAt(i, name) >= 0 && name == database) install.folderAt(i, folder);
    }
    return folder;
}

// One long run through the manager's life: engine check, start, opening and closing, a drawn view,
// colours, presentation size, update marker, refresh and shut-down. The steps build on each other,
// so one put in between can change what later ones expect, above all the last log line and the
// list of open databases.
TEST(MapManager, StartsOnTheEngineOpensADatabaseAndDrawsAnAttachedView)
{
    test::TempProgramFolder home;
    // Asked before anything is installed, and on a manager of its own, so that the one under test
    // below starts without an earlier answer. The result goes from 1 here to 0 after the
    // installation.
    MapManager fresh;
    EXPECT_EQ(fresh.ReadEngineRegistry(), 1);  // no engine installed yet
    ASSERT_TRUE(installTestCells(home.path()));

    std::vector<std::string> lines;  // outlives the manager, which reports its shut-down
    MapManager manager;
    // Kind 0 carries the log lines, which are kept; a call of another kind is answered with 0 and
    // dropped, so progress texts cannot become lines.back().
    manager.SetOwnerCallback([&](uint32_t kind, int32_t, void*, int32_t, const std::string& text) {
        if (kind == 0) lines.push_back(text);
        return 0;
    });
    EXPECT_EQ(manager.ReadEngineRegistry(), 0);
    ASSERT_TRUE(manager.Init(""));
    EXPECT_EQ(lines.back(), "<MapManager::Init> Completed successfully");
    ASSERT_TRUE(manager.AddBase("(S57-KV)"));
    EXPECT_TRUE(manager.HasDatabase("(S57-KV)"));
    // Opened a second time: nothing is added, and nothing is logged.
    const size_t linesBefore = lines.size();
    EXPECT_FALSE(manager.AddBase("(S57-KV)"));
    EXPECT_EQ(lines.size(), linesBefore);
    // The database comes with its manual-update layer, whose database face is the one in use.
    const std::shared_ptr<ce::Database> opened = manager.GetBaseInterfaces("(S57-KV)");
    ASSERT_TRUE(opened);
    ASSERT_TRUE(opened->manualUpdate());
    // Shared pointers compare by address, so this asks for the very same object, not for a second
    // one opened on the same folder.
    EXPECT_EQ(opened->manualUpdate()->database(), opened);
    EXPECT_NE(opened->manualUpdate()->options() & ce::kManualUpdateOverlay, 0u);
    std::string name, display;
    // Counts the installed databases, not the open ones: at this point just one has been opened.
    // The valid places are therefore 0 and 1, and place 2 below is the first one refused.
    ASSERT_EQ(manager.GetDatabaseCount(), 2);  // the default one of the first start and the cells'
    ASSERT_TRUE(manager.GetDatabaseName(0, name, display));
    EXPECT_EQ(name, "(S57-KV)");
    EXPECT_EQ(display, "(S57-KV)");
    EXPECT_FALSE(manager.GetDatabaseName(2, name, display));
    EXPECT_FALSE(manager.AddBase("(S57-none)"));
    // An empty name stands for the default database, in opening and in closing.
    std::string defaultName;
    // Place -1 asks for the default database's name. It is read here so that the empty name used
    // below can be checked against the real one.
    ASSERT_TRUE(manager.GetDatabaseName(-1, defaultName, display));
    EXPECT_NE(defaultName, "(S57-KV)");
    ASSERT_TRUE(manager.AddBase(""));
    EXPECT_TRUE(manager.HasDatabase(defaultName));
    ASSERT_TRUE(manager.RemoveBase(""));
    // The log line carries the resolved name, although RemoveBase was called with an empty one.
    EXPECT_EQ(lines.back(), "<MapManager::RemoveBase> Database (" + defaultName + ") successfully removed");
    EXPECT_FALSE(manager.HasDatabase(defaultName));

    QWidget window;
    window.resize(800, 600);
    window.show();
    MapView view;
    // The view is set up on its window before the manager gets it. At the end the order is turned
    // round: it is taken from the manager first and shut down last.
    ASSERT_TRUE(view.Init(&window, chartview::kMainView, nullptr));
    chartview::TMapViewInitialValues start = chartview::defaultInitialValues();
    start.centre = ce::geo::toGeoPoint(10.1, 54.05);
    start.scale = 20000;
    start.displayCategory = chartview::kCategoryAll;
    ASSERT_TRUE(manager.AddView(&view, &start));
    EXPECT_TRUE(view.ready());
    // The default database was closed again above, so the view takes over exactly one name
    // although it is attached after both had been opened.
    EXPECT_EQ(view.DatabaseNames(), std::vector<std::string>{"(S57-KV)"});
    ASSERT_TRUE(waitForScene(view));
    // The cell's 22000 differs from the start scale of 20000, so an answer that merely repeated
    // the view's own scale would fail here.
    EXPECT_EQ(view.GetCompilationScaleAt(nullptr), 22000u);  // the harbour cell under the centre
    // The picture is saved for looking at when the variable is set. Nothing is checked on it, so
    // the test result does not depend on the folder.
    if (const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR")) {
        std::filesystem::create_directories(std::filesystem::path(dir) / "review");
        view.ShownImage().save(QString::fromStdString((std::filesystem::path(dir) / "review" / "chart-manager-view.png").string()));
    }
    // Night colours reach the view through the manager.
    EXPECT_TRUE(manager.SetColourScheme(ce::kNight, 0));
    EXPECT_EQ(view.colourScheme(), ce::kNight);
    // A scheme number outside the known ones is refused with false.
    EXPECT_FALSE(manager.SetColourScheme(5, 0));

    // A new presentation size gives the view new presentation libraries.
    const auto before = view.presentationLibrary();
    manager.SetPresentationSize(3500, 3500);
    EXPECT_NE(view.presentationLibrary(), before);
    // The view must also come to a finished picture with the new libraries, not just hold them.
    EXPECT_TRUE(waitForScene(view));

    // The update marker of the installed database, and the refresh after an update.
    const std::filesystem::path folder = installedFolder("(S57-KV)");
    // Must stop the test: with an empty folder the marker path below would be relative, and the
    // file would land in the working directory.
    ASSERT_FALSE(folder.empty());
    EXPECT_FALSE(manager.IsDatabaseUpdating("(S57-KV)"));
    // The stream is a temporary, so the file is written and closed at the end of the statement,
    // before the manager looks. Opening it again later truncates it, so one marker replaces the
    // other. A marker that names another database does not count.
    std::ofstream(folder / "sorna-updating.dat") << "(S57-other)\n";
    EXPECT_FALSE(manager.IsDatabaseUpdating("(S57-KV)"));
    // The name on the first line decides; the text on the lines after it is ignored.
    std::ofstream(folder / "sorna-updating.dat") << "(S57-KV)\nmore";
    EXPECT_TRUE(manager.IsDatabaseUpdating("(S57-KV)"));
    // Binary mode keeps the carriage return and line feed exactly as given; text mode on Windows
    // would turn them into two carriage returns and a line feed. The name must be recognised
    // without the trailing carriage return.
    std::ofstream(folder / "sorna-updating.dat", std::ios::binary) << "(S57-KV)\r\n";
    EXPECT_TRUE(manager.IsDatabaseUpdating("(S57-KV)")) << "the marker as the chart import writes it";
    EXPECT_EQ(manager.RefreshDatabase("(S57-none)"), korvan::win::E_INVALIDARG);
    EXPECT_EQ(manager.RefreshDatabase("(S57-KV)"), korvan::win::S_OK);
    EXPECT_EQ(view.DatabaseNames(), std::vector<std::string>{"(S57-KV)"});
    // The refreshed database keeps its manual-update layer: the mariner's updates stay drawn.
    const std::shared_ptr<ce::Database> refreshed = manager.GetBaseInterfaces("(S57-KV)");
    ASSERT_TRUE(refreshed);
    ASSERT_TRUE(refreshed->manualUpdate());
    // The test still holds the object from before the refresh in `opened`, so the comparison is
    // with the one the manager gives out now.
    EXPECT_EQ(refreshed->manualUpdate()->database(), refreshed);

    // Views are removed by their kind. No overview was attached, so this returns false and leaves
    // the main view in place for the next line.
    EXPECT_FALSE(manager.RemoveView(chartview::kOverviewView));
    EXPECT_TRUE(manager.RemoveView(chartview::kMainView));
    EXPECT_TRUE(manager.views().empty());
    manager.UnInit();
    // A second shut-down must be harmless: the last log line is still the completed message.
    manager.UnInit();
    EXPECT_EQ(lines.back(), "<MapManager::UnInit> Completed");
    view.UnInit();
}

// Overlay double with a tide server and without AIO. It remembers just the tide state, so a test
// reads tideData to learn whether the manager switched the tide layer; the other setters do
// nothing.
class Overlays : public OverlaysForSupplementaryLayers {
public:
    bool AioToolkitPresent() const override { return false; }
    bool MainViewExists() const override { return false; }
    bool AioShown() const override { return false; }
    bool AioAttached() const override { return false; }
    void SetAioShown(bool) override {}
    bool TideServerPresent() const override { return true; }
    bool TideMapDataActive() const override { return tideData; }
    void SetTideMapDataActive(bool active) override { tideData = active; }
    void SetPiracyLayerShown(bool) override {}
    bool tideData = false;
};

// Follows one layer choice from the ini file to the overlay and back into the file. The overlays
// are connected before AddBase, because opening the database is what applies the stored choice.
TEST(MapManager, AnOpenedDatabaseGetsItsStoredLayerChoicesBack)
{
    test::TempProgramFolder home;
    ASSERT_TRUE(installTestCells(home.path()));
    // The section is the database name, the key the layer number and 1 means on, so 81=1 switches
    // the tide layer on.
    std::ofstream(home / "Supplementary.ini") << "[(S57-KV)]\n81=1\n";
    MapManager manager;
    ASSERT_TRUE(manager.Init(""));
    Overlays overlays;
    manager.ConnectSupplementaryLayers(overlays, home.path());
    ASSERT_TRUE(manager.AddBase("(S57-KV)"));
    EXPECT_TRUE(overlays.tideData);
    std::vector<TMapSupplementaryData> layers;
    manager.GetSupplementaryData("(S57-KV)", &layers);
    ASSERT_FALSE(layers.empty());
    EXPECT_EQ(layers[0].id, kLayerTide);
    EXPECT_TRUE(layers[0].state);
    // Switched off for the moment (nothing stored), the layers are loaded back as chosen.
    EXPECT_FALSE(manager.SetSupplementaryLayer("(S57-KV)", kLayerTide, false, false));
    // Tried with the unknown name first, while the layer is off, since a wrongly applied choice
    // would show as tideData turning true.
    manager.LoadSupplementaryDisplayGroups("(S57-none)");
    EXPECT_FALSE(overlays.tideData) << "a database that is not open changes nothing";
    manager.LoadSupplementaryDisplayGroups("(S57-KV)");
    EXPECT_TRUE(overlays.tideData);
    EXPECT_FALSE(manager.SetSupplementaryLayer("(S57-KV)", kLayerTide, false, true));
    EXPECT_FALSE(manager.ApplySupplementaryLayerSetting("(S57-KV)", kLayerTide)) << "the choice was stored";
}

// An installed database holding the engine layers 190 and 229 (piracy reports).
void InstallLayeredDatabase(const std::string& name)
{
    // The ASSERT macros return from the enclosing function without a value, which is why this
    // helper returns void and hands nothing back.
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    ce::EngineInstall install;
    std::shared_ptr<ce::Database> db;
    ASSERT_GE(install.create(name, db), 0);
    ASSERT_TRUE(db);
    // One data set per layer, and info.kind is what makes it belong to that layer. The id is made
    // from the cell name, so the number in the name (LAYER190, LAYER229) keeps the two ids apart.
    for (const int32_t kind : {kLayerNeverListed, kLayerPiracy}) {
        ce::DataSetRecord r;
        r.cellName = "LAYER" + std::to_string(kind);
        r.id = ce::makeDataSetId(0, r.cellName);
        r.info.kind = kind;
        ASSERT_GE(db->addDataSet(r), 0);
    }
    ASSERT_GE(db->finalize(), 0);
}

// The database holds both layers and the ini file names just 229. The piracy layer must come back
// on, while 190 must neither appear in the list nor be on.
TEST(MapManager, AnOpenedDatabaseKeepsLayer190OffAndGetsItsPiracyLayerBack)
{
    test::TempProgramFolder home;
    InstallLayeredDatabase("(S57-LY)");
    std::ofstream(home / "Supplementary.ini") << "[(S57-LY)]\n229=1\n";
    MapManager manager;
    ASSERT_TRUE(manager.Init(""));
    Overlays overlays;
    manager.ConnectSupplementaryLayers(overlays, home.path());
    ASSERT_TRUE(manager.AddBase("(S57-LY)"));
    std::vector<TMapSupplementaryData> layers;
    manager.GetSupplementaryData("(S57-LY)", &layers);
    // Looked up by id, so the test does not depend on the order in which the layers are listed.
    const auto piracy = std::find_if(layers.begin(), layers.end(), [](const auto& l) { return l.id == kLayerPiracy; });
    ASSERT_NE(piracy, layers.end());
    EXPECT_TRUE(piracy->state) << "the stored choice switched it on";
    EXPECT_EQ(std::find_if(layers.begin(), layers.end(), [](const auto& l) { return l.id == kLayerNeverListed; }), layers.end());
    // The database's section keeps layer 190 off.
    SupplementaryChoices choices(home / "Supplementary.ini");
    // Read through a separate SupplementaryChoices on the same file, not from the manager's state.
    // The file as written above had no entry for 190.
    EXPECT_EQ(choices.Read("(S57-LY)", kLayerNeverListed), 0);
    EXPECT_EQ(choices.Read("(S57-LY)", kLayerPiracy), 1);
    // The manager is shut down while `overlays` still exists; declared after the manager, it is
    // destroyed before it when the test ends.
    manager.UnInit();
}

// A view shown official and other chart data at once merges their charts as mixed data: the
// manager hands each database's official-data flag to the views.
TEST(MapManager, AViewOfOfficialAndOtherChartDataMergesThemAsMixed)
{
    test::TempProgramFolder home;
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    // Marker 0 makes the first database official and marker 1 makes the second one other data.
    // Scale, agency and bounds are the same for both, so they cannot be what makes the mix.
    for (const auto& [name, marker] : {std::pair{"(S57-OF)", 0}, std::pair{"(S57-NO)", 1}}) {
        ce::EngineInstall install;
        std::shared_ptr<ce::Database> db;
        ASSERT_GE(install.create(name, db), 0);
        ce::DataSetRecord r;
        // Drops the parentheses: from "(S57-OF)" the six characters from position 1 are "S57-OF",
        // and with "01" the cell name is "S57-OF01".
        r.id = ce::makeDataSetId(0, std::string(name).substr(1, 6) + "01");
        r.cellName = std::string(name).substr(1, 6) + "01";
        r.info.compilationScale = 50000;
        r.info.agency = 550;
        r.info.marker = marker;
        r.info.bounds = {0, 0, 1000, 1000};
        ASSERT_GE(db->addDataSet(r), 0);
        ASSERT_GE(db->finalize(), 0);
    }
    MapManager manager;
    ASSERT_TRUE(manager.Init(""));
    QWidget window;
    window.resize(400, 300);
    MapView view;
    ASSERT_TRUE(view.Init(&window, chartview::kOverviewView, nullptr));
    // Attached before a database is open, so the view learns of them, and of their official flags,
    // through AddBase and RemoveBase.
    ASSERT_TRUE(manager.AddView(&view, nullptr));
    ASSERT_TRUE(manager.AddBase("(S57-OF)"));
    EXPECT_FALSE(view.mixedDatabases());
    ASSERT_TRUE(manager.AddBase("(S57-NO)"));
    EXPECT_TRUE(view.mixedDatabases()) << "official and other data";
    ASSERT_TRUE(manager.RemoveBase("(S57-OF)"));
    // The state is worked out again on closing: one database alone is not mixed, also when the
    // remaining one is not official.
    EXPECT_FALSE(view.mixedDatabases());
    manager.RemoveView(chartview::kOverviewView);
    view.UnInit();
    manager.UnInit();
}

TEST(MapManager, OwnPaletteModeGivesTheViewsTheConvertersCalibratedColours)
{
    test::TempProgramFolder home;
    // The colour folder is written before Init, so the manager finds it when it starts.
    ASSERT_TRUE(writeConvertedColourFolder(home));
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    MapManager manager;
    ASSERT_TRUE(manager.Init(""));
    EXPECT_TRUE(std::filesystem::exists(home / "Color" / "Standard.pal"));
    EXPECT_TRUE(std::filesystem::exists(home / "Color" / "KORVAN.pal"));

    QWidget window;
    window.resize(400, 300);
    window.show();
    MapView view;
    ASSERT_TRUE(view.Init(&window, chartview::kOverviewView, nullptr));
    ASSERT_TRUE(manager.AddView(&view, nullptr));
    // Fetched once and read again after the palette change, so the new colours have to arrive in
    // this same draw object.
    const auto draw = manager.drawOf(&view);
    ASSERT_TRUE(draw);
    // Standard palette: the engine's own colours (pure white and black kept apart).
    EXPECT_EQ(draw->colours()[5], ce::colourTable(0)[5]);
    manager.SetPaletteMode(true);
    ASSERT_TRUE(manager.SetColourScheme(ce::kDusk, 1));
    // Token i of the dusk table: red 100 + i, green i, blue 255 - i.
    EXPECT_EQ(draw->colours()[5], 105u | 5u << 8 | 250u << 16);
    // A token that the converted palette lacks keeps the engine's own colour of the same scheme,
    // here from the dusk table.
    EXPECT_EQ(draw->colours()[63], ce::colourTable(ce::kDusk)[63]);  // no LAND2 in the converted palette
    // Starts with 25 entries so that the 20 expected below prove the call sets the size itself and
    // does not just fill what it is given.
    std::vector<uint32_t> windowColours(25, 0);
    EXPECT_TRUE(manager.GetWindowColours(4, windowColours, true));
    EXPECT_EQ(windowColours.size(), 20u);
    std::filesystem::remove_all(home / "Color");
    // With the folder gone the call fails and empties the vector, so a caller is not left with the
    // colours of the earlier call.
    EXPECT_FALSE(manager.GetWindowColours(4, windowColours, true));
    EXPECT_TRUE(windowColours.empty());
    manager.RemoveView(chartview::kOverviewView);
    view.UnInit();
}

}  // namespace
}  // namespace korvan::chartmanager

namespace korvan::chartmanager {
namespace {

using korvan::win::Variant;

// Builds a point object whose number sets both its id and its place: fidn 4 lies at 50 + 4 = 54.
// The bounds are a box without extent around that point. The id parts must stay in step with the
// keys that the test builds.
ce::ObjectRecord piracyObject(const ce::GeoId& set, uint32_t fidn, int32_t classCode, std::vector<ce::AttributeValue> attributes)
{
    ce::ObjectRecord o;
    o.id = ce::makeObjectId(1, fidn, 1, "PIRACY01");
    o.dataSet = set;
    o.classCode = classCode;
    o.primitive = 1;
    const ce::GeoPoint at = ce::geo::toGeoPoint(50.0 + fidn, 12.0);
    o.metrics = ce::packPointMetrics(at);
    o.bounds = {at.lon, at.lat, at.lon, at.lat};
    o.attributes = std::move(attributes);
    return o;
}

// Adds piracy reports to an installed database and reads them back through the manager: the
// information text, the areas and the incidents asked for by key.
TEST(MapManager, PiracyIncidentsOfAnOpenedDatabase)
{
    test::TempProgramFolder home;
    ASSERT_TRUE(installTestCells(home.path()));
    const ce::GeoId set = ce::makeDataSetId(0, "PIRACY01");
    {
        // Opened directly and released at the end of this block, so the new objects are finalized
        // before the manager opens the same folder.
        auto db = ce::Database::open(installedFolder("(S57-KV)"), false);
        ASSERT_TRUE(db);
        ce::DataSetRecord r;
        r.id = set;
        r.cellName = "PIRACY01";
        r.info.kind = 229;
        ASSERT_GE(db->addDataSet(r), 0);
        // Class 58601 is a note and class 58600 an incident. Object 4 has its date as text in 86
        // and a number in 111, where a text is wanted; object 5 has its time in 169 and an unknown
        // kind; object 6 has no attributes, to show the defaults.
        ASSERT_GE(db->addObjects(std::vector<ce::ObjectRecord>{
                      piracyObject(set, 1, 58601, {}),  // a note without text
                      piracyObject(set, 2, 58601, {{102, Variant("Reports of the piracy centre.")}}),
                      piracyObject(set, 3, 58601, {{102, Variant("Later note")}}),
                      piracyObject(set, 4, 58600, {{58603, Variant(int32_t(3))}, {86, Variant("20240131")},
                                                   {58600, Variant("MV Example")}, {111, Variant(int32_t(5))}}),
                      piracyObject(set, 5, 58600, {{58603, Variant(int32_t(9))}, {169, Variant(korvan::win::OleDate{45000.5})}}),
                      piracyObject(set, 6, 58600, {}),
                  }),
                  0);
        ASSERT_GE(db->finalize(), 0);
    }
    MapManager manager;
    ASSERT_TRUE(manager.Init(""));
    ASSERT_TRUE(manager.AddBase("(S57-KV)"));
    EXPECT_EQ(manager.piracyDatabase(), "(S57-KV)");
    // The first note that has a text gives the information: object 1 is passed over as empty, and
    // object 3 comes too late.
    EXPECT_EQ(manager.piracyInfoText(), "Reports of the piracy centre.");
    EXPECT_EQ(manager.piracyAreas().size(), 3u);

    // The same ids that piracyObject made for 4, 5, 6 and 2. The incidents come back in the order
    // of the keys, and the note at the end is left out without turning the result into a failure.
    const std::vector<ce::GeoId> keys = {ce::makeObjectId(1, 4, 1, "PIRACY01"), ce::makeObjectId(1, 5, 1, "PIRACY01"),
                                         ce::makeObjectId(1, 6, 1, "PIRACY01"), ce::makeObjectId(1, 2, 1, "PIRACY01")};
    std::vector<TMapPiracy> incidents;
    EXPECT_EQ(manager.GetPiracyInfo(&keys, &incidents), korvan::win::S_OK);
    ASSERT_EQ(incidents.size(), 3u) << "the note is not an incident";
    EXPECT_EQ(incidents[0].kind, 3u);
    // Days since 30 December 1899: 1 January 2024 is 45292, and 30 days later 20240131 is 45322.
    EXPECT_EQ(incidents[0].time, 45322.0);
    EXPECT_EQ(incidents[0].vesselName, "MV Example");
    EXPECT_EQ(incidents[0].flagState, "") << "not a text";
    EXPECT_EQ(incidents[0].position, ce::geo::toGeoPoint(54.0, 12.0));
    EXPECT_EQ(incidents[1].kind, 0u) << "kind 9 is not known";
    // The fraction is the time of day, so .5 is noon; it must survive the reading.
    EXPECT_EQ(incidents[1].time, 45000.5);
    // An incident without a date gets the time 1.0, not 0.
    EXPECT_EQ(incidents[2].time, 1.0);
    std::vector<TMapPiracy> none;
    const std::vector<ce::GeoId> noteOnly = {keys[3]};
    // Keys that lead to no incident give S_FALSE, which still counts as success in a plain HRESULT
    // test; a null key list is an error.
    EXPECT_EQ(manager.GetPiracyInfo(&noteOnly, &none), korvan::win::S_FALSE);
    EXPECT_EQ(manager.GetPiracyInfo(nullptr, &none), korvan::win::E_INVALIDARG);

    // A semicolon follows the name even when it is the last one, so splitting the text leaves an
    // empty piece at the end.
    EXPECT_EQ(manager.GetDatabaseNames(), "(S57-KV);");
    std::vector<TMapAcronym> classes;
    ASSERT_TRUE(manager.GetObjectClassAcronyms(&classes));
    EXPECT_TRUE(std::any_of(classes.begin(), classes.end(), [](const TMapAcronym& a) { return a.acronym == "DEPARE"; }));
    std::shared_ptr<ce::ChartObject> object;
    EXPECT_EQ(manager.GetChartObject(&keys[0], &object), 0) << "not a chart engine product database";
}

}  // namespace
}  // namespace korvan::chartmanager

namespace korvan::chartmanager {
namespace {

// The display fonts go to a control with an appearance face; tides and the route generation
// database come with Init and go with UnInit.
TEST(MapManager, DisplayFontsTideObjectsAndTheRouteGenerationDatabase)
{
    test::TempProgramFolder home;
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    // The name is taken from the file as it stands: this test installs no database called
    // "(S57-KV)", yet the manager reports it after Init.
    std::ofstream(home / "CRoutes.ini") << "[Config]\nuse_database=(S57-KV)\n";
    MapManager manager;
    EXPECT_EQ(manager.tidalHlw(), nullptr);
    ASSERT_TRUE(manager.Init(""));
    EXPECT_EQ(manager.routeGenerationDatabase(), "(S57-KV)");
    EXPECT_NE(manager.tidalHlw(), nullptr);
    EXPECT_NE(manager.streamCalculator(), nullptr);

    // ApplyAppearance is given a QObject and has to find the appearance face on it by itself;
    // `plain` below is a QObject without one and is refused.
    struct Control : QObject, ChartControlAppearance {
        void SetAppearanceFonts(const QFont& t, const QFont& c, const QFont& x) override { fonts = {t, c, x}; }
        std::vector<QFont> fonts;
    } control;
    EXPECT_TRUE(manager.ApplyAppearance(&control));
    ASSERT_EQ(control.fonts.size(), 3u);
    EXPECT_EQ(control.fonts[0].family(), "Haettenschweiler");
    EXPECT_EQ(control.fonts[0].pointSize(), 18);
    EXPECT_TRUE(control.fonts[0].bold()) << "the third font first";
    EXPECT_EQ(control.fonts[1].pointSize(), 16);
    EXPECT_EQ(control.fonts[2].family(), "Arial Narrow");
    QObject plain;
    EXPECT_FALSE(manager.ApplyAppearance(&plain)) << "no appearance face";
    EXPECT_FALSE(manager.ApplyAppearance(nullptr));

    manager.UnInit();
    // UnInit drops the calculators that Init made, while the database name, being just a setting,
    // stays.
    EXPECT_EQ(manager.streamCalculator(), nullptr);
    EXPECT_EQ(manager.routeGenerationDatabase(), "(S57-KV)") << "kept over UnInit";
}

}  // namespace
}  // namespace korvan::chartmanager

namespace korvan::chartmanager {
namespace {

// A product database goes before the databases opened earlier; each open database has its
// update list cache, filled when it opens and again after an update notice emptied it.
TEST(MapManager, ProductDatabasesFirstAndEachDatabaseWithItsUpdateListCache)
{
    test::TempProgramFolder home;
    ASSERT_TRUE(installTestCells(home.path()));
    // Imports the same cells a second time under a product name, so the two databases differ in
    // name and not in content.
    ce::import::CatalogueManager catalogue;
    ASSERT_EQ(catalogue.selectDatabase("World"), 0);
    ASSERT_GE(catalogue.importFolder((home / "cells").string()), 0);
    ASSERT_GE(catalogue.finalize(""), 0);

    MapManager manager;
    ASSERT_TRUE(manager.Init(""));
    // The product database is opened second on purpose: a list in order of opening would have
    // "(S57-KV)" in front.
    ASSERT_TRUE(manager.AddBase("(S57-KV)"));
    ASSERT_TRUE(manager.AddBase("World"));
    const std::vector<std::string> names = manager.openDatabaseNames();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names.front(), "World");
    EXPECT_EQ(names.back(), "(S57-KV)");

    const std::shared_ptr<TMapUpdateListCache> cache = manager.GetUpdateListCache("(S57-KV)");
    ASSERT_NE(cache, nullptr);
    EXPECT_TRUE(cache->Filled());
    cache->Invalidate();
    // Asking again is what fills the emptied cache. The same object must come back, so a holder of
    // the earlier pointer sees the new list too.
    EXPECT_EQ(manager.GetUpdateListCache("(S57-KV)"), cache);
    EXPECT_TRUE(cache->Filled()) << "filled again when asked";
    EXPECT_EQ(manager.GetUpdateListCache("not open"), nullptr);

    // The databases by place and the first one for an empty name.
    EXPECT_EQ(manager.GetBaseInterfaces(""), manager.GetBaseInterfaces("World"));
    EXPECT_EQ(manager.GetBaseInterfaceAt(0), manager.GetBaseInterfaces("World"));
    EXPECT_EQ(manager.GetBaseInterfaceAt(uint32_t(names.size()) - 1), manager.GetBaseInterfaces("(S57-KV)"));
    // The place just after the last one gives null and not an error.
    EXPECT_EQ(manager.GetBaseInterfaceAt(uint32_t(names.size())), nullptr);
    EXPECT_EQ(OpenDatabaseNamesByPlace(manager), names) << "the names the databases give, in the manager's order";
    EXPECT_TRUE(manager.HasNonS63Database());
    // `names` is a copy of the manager's list, so closing databases does not disturb the loop.
    for (const std::string& name : names) ASSERT_TRUE(manager.RemoveBase(name));
    EXPECT_EQ(manager.GetBaseInterfaces(""), nullptr);
    EXPECT_FALSE(manager.HasNonS63Database());
    EXPECT_TRUE(IsProductDatabase("ENC+"));
    EXPECT_FALSE(IsProductDatabase("enc+")) << "names compare exactly";
}

}  // namespace
}  // namespace korvan::chartmanager

namespace korvan::chartmanager {
namespace {

// The edition of the "S52" presentation library, opened through the catalogue by Init; kept
// after the first answer, so that it is given also once the libraries are let go.
TEST(MapManager, PresentationLibraryEdition)
{
    test::TempProgramFolder home;
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    MapManager manager;
    // Filled beforehand to show that a failed call clears the text and does not leave an old
    // edition standing.
    std::string text = "stale";
    EXPECT_EQ(manager.GetPresLibVersion(nullptr), korvan::win::E_POINTER);
    EXPECT_EQ(manager.GetPresLibVersion(&text), korvan::win::E_FAIL) << "no library open yet";
    EXPECT_TRUE(text.empty());

    ASSERT_TRUE(manager.Init(""));
    ASSERT_EQ(manager.GetPresLibVersion(&text), korvan::win::S_OK);
    EXPECT_EQ(text, "4.0");

    manager.UnInit();
    // Emptied so that the expected "4.0" must be written by the call after UnInit.
    text.clear();
    EXPECT_EQ(manager.GetPresLibVersion(&text), korvan::win::S_OK) << "the kept text";
    EXPECT_EQ(text, "4.0");
}

}  // namespace
}  // namespace korvan::chartmanager

namespace korvan::chartmanager {
namespace {

// A chart database with damaged data-set records is refused as any database that cannot be
// opened: false and the error line, nothing of it left open, and the next database opens.
TEST(MapManager, ADamagedDatabaseIsRefusedAndLeavesNothingOpen)
{
    test::TempProgramFolder home;
    ASSERT_TRUE(installTestCells(home.path()));
    {
        // Edits the database file behind the engine's back. Without a WHERE clause all data-set
        // records get a one-byte blob, and the block closes the connection before the manager
        // opens the file.
        korvan::sql::Connection damaged(installedFolder("(S57-KV)") / ce::Database::kFileName, {});
        damaged.Exec("UPDATE dataset SET info = x'00'");
    }
    std::vector<std::string> lines;  // outlives the manager
    MapManager manager;
    manager.SetOwnerCallback([&](uint32_t kind, int32_t, void*, int32_t, const std::string& text) {
        if (kind == 0) lines.push_back(text);
        return 0;
    });
    ASSERT_TRUE(manager.Init(""));
    EXPECT_FALSE(manager.AddBase("(S57-KV)"));
    // The message puts the name in parentheses, and this name brings its own, hence the double
    // ones.
    EXPECT_EQ(lines.back(), "<MapManager::AddBase> Error adding database ((S57-KV))");
    EXPECT_FALSE(manager.HasDatabase("(S57-KV)"));
    EXPECT_TRUE(manager.openDatabaseNames().empty());
    std::string other, display;
    // The default database was not damaged; that it opens shows the refusal left the manager
    // usable.
    ASSERT_TRUE(manager.GetDatabaseName(-1, other, display));
    EXPECT_TRUE(manager.AddBase(other));
}

}  // namespace
}  // namespace korvan::chartmanager
