/*
 * Drives a view through ViewHarness and checks what it reports about its content: the order of its
 * databases, its numbered properties, the light texts, and the cells, objects and colours it
 * finds. The chart tests follow one path: start the view with a database, a centre and a scale,
 * wait for the scene, then query, because layers and display changes count only once drawn. A null
 * position in a query stands for the view's centre. Positions are built with the longitude first,
 * so (-40, 30) is 40 degrees west, 30 degrees north. Tests that need the shared chart data skip
 * themselves when it is absent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chartview/DatabaseOrder.h"
#include "chartview/DisplayParameters.h"
#include "chartview/Legend.h"
#include "chartview/Lights.h"
#include "chartview/PropertyTable.h"
#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/LightText.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "platform/win/Com.h"
#include "tests/TestSupport.h"
#include "tools/piracydata/PiracyDataSet.h"

namespace korvan::chartview::test {
namespace {

// The names go in shuffled, so the result can't be the order of the calls: CAES is added first and
// ends last, while (S57-Charts) is added third and ends first.
TEST(DatabaseOrder, ProductDatabasesStayAtTheEndInTheirOrder)
{
    ViewHarness h;
    ASSERT_TRUE(h.view.Init(&h.window, kMainView, nullptr));
    korvan::test::TempProgramFolder home;
    // One empty database backs every entry, so the name is the only thing that can decide an
    // entry's place.
    auto db = ce::Database::open(home / "charts" / "x", true, "x");
    for (const char* name : {"CAES", "World", "(S57-Charts)", "ENC+", "Professional+"})
        ASSERT_EQ(h.view.AddDatabase(TMapViewDatabase{name, {}, db, false, false, {}}), 0);
    EXPECT_EQ(h.view.DatabaseNames(), (std::vector<std::string>{"(S57-Charts)", "World", "Professional+", "ENC+", "CAES"}));
    // A name already present is replaced at the place its name requires; another goes first.
    h.view.AddDatabase(TMapViewDatabase{"World", {}, db, false, true, {}});
    h.view.AddDatabase(TMapViewDatabase{"Mine", {}, db, false, false, {}});
    EXPECT_EQ(h.view.DatabaseNames(), (std::vector<std::string>{"Mine", "(S57-Charts)", "World", "Professional+", "ENC+", "CAES"}));
    // World was added again with its second switch on while the others have it off. Taking World
    // out leaves entries that agree, and the mix ends.
    EXPECT_TRUE(h.view.mixedDatabases());
    // An entry without a database is refused with an error code, where an accepted one returns 0.
    EXPECT_EQ(h.view.AddDatabase(TMapViewDatabase{"Empty", {}, nullptr, false, false, {}}), korvan::win::E_INVALIDARG);
    h.view.RemoveDatabase("World");
    EXPECT_FALSE(h.view.mixedDatabases());
}

// The three numbers of a band form are not interchangeable: they agree for 1:1000000 (1, 1, 1),
// but at 1:50000 the middle one is 3 beside two 4s.
TEST(DatabaseOrder, BandFormsOfDrawScaleLimits)
{
    EXPECT_EQ(bandFormOf(1000000), (BandForm{1, 1, 1}));
    EXPECT_EQ(bandFormOf(2000000), (BandForm{8, 8, 8}));
    EXPECT_EQ(bandFormOf(50000), (BandForm{4, 3, 4}));
    EXPECT_EQ(bandFormOf(4000), (BandForm{6, 5, 6}));
}

// Slot numbers and property numbers are two separate series: integer slot 11 feeds property 9 and
// real slot 48 feeds property 52. Code that sets a parameter must use the slot, and code that
// reads the view must use the property.
TEST(DisplayParameters, SlotsBecomeNumberedProperties)
{
    TMapDisplayParameters p;
    GetDefaultDisplayParameters(p);
    p.setInt4(59, 1);   // not applied: property 81 stays 0
    p.setInt4(11, 7);   // property 9, and 102 for a newer engine
    p.setReal8(48, 401769.0);
    std::map<int32_t, Variant> props;
    // The pairs are gathered into a map so that each can be checked by number. If a number came
    // twice, the last value would stay.
    for (auto& [id, v] : displayParameterProperties(p, DisplayParameterContext{})) props[id] = v;
    EXPECT_EQ(props[81], Variant(int32_t(0)));
    EXPECT_EQ(props[9], Variant(int32_t(7)));
    EXPECT_EQ(props[102], Variant(int32_t(7)));
    EXPECT_EQ(props[101], Variant(int32_t(1)));
    EXPECT_EQ(props[52], Variant(401769.0));
    EXPECT_EQ(props[0], Variant(30.0));  // safety-related floats of the defaults
    EXPECT_EQ(props[123], Variant(int32_t(1)));
    EXPECT_EQ(props[32], Variant(int32_t(0x7FFFFFFF)));
    EXPECT_FALSE(props.count(15));       // slot 16 only sets the view's own switch
}

// A category out of range is pulled to the nearest end and not refused: 5 is stored as
// kCategoryAll and -1 as kCategoryBase. The steps build on each other, since the tree copied
// further down carries the base category's hidden groups.
TEST(DisplayParameters, CategoryClampsAndPropertyTables)
{
    ViewHarness h;
    ASSERT_TRUE(h.view.Init(&h.window, kMainView, nullptr));
    EXPECT_EQ(h.view.SetDisplayCategory(5), 1);
    EXPECT_EQ(h.view.displayCategory(), kCategoryAll);
    EXPECT_TRUE(h.view.IsGroupVisible(33010));
    h.view.SetDisplayCategory(-1);
    EXPECT_EQ(h.view.displayCategory(), kCategoryBase);
    // Group 27070 serves as the probe for the rest of the test: the base category hides it, while
    // 12010 stays visible.
    EXPECT_FALSE(h.view.IsGroupVisible(27070));
    EXPECT_TRUE(h.view.IsGroupVisible(12010));
    // A user's own tree (its root numbered) keeps its groups: only the stored category changes.
    korvan::viewinggroups::TMapViewingGroup user, kept;
    h.view.GetViewingGroups(user);
    // The copy was taken under the base category, so group 27070 is hidden in it. The number 7
    // marks the tree as a user's own.
    user.number = 7;
    // A view not yet ready keeps the tree it has.
    h.view.SetViewingGroups(user);
    h.view.GetViewingGroups(kept);
    EXPECT_NE(kept.number, 7);
    // The map manager and the ready presentation both come before the second SetViewingGroups.
    // Without them the user's tree would be ignored again, as it was above.
    h.view.SetMapManager(&h.manager);
    h.view.SetPresentationReady(true);
    h.view.SetViewingGroups(user);
    h.view.SetDisplayCategory(kCategoryAll);
    EXPECT_EQ(h.view.displayCategory(), kCategoryAll);
    // Category All would show 27070 in the view's own tree. That it stays hidden proves the user's
    // tree was taken and left alone.
    EXPECT_FALSE(h.view.IsGroupVisible(27070));

    PropertyTable a, b;
    const Variant one(int32_t(1)), two(int32_t(2));
    AddPropertyValue(a, 5, &one);
    AddPropertyValue(a, 5, &two);  // present: only the value changes
    EXPECT_EQ(a.ids.size(), 1u);
    EXPECT_EQ(*FindProperty(a, 5), two);
    for (int32_t id : {1, 2, 3}) AddPropertyValue(b, id, &one);
    PropertyTable merged;
    // Merging into an empty target with an empty first table must give the second table's numbers
    // in the same order: 1, 2, 3.
    ASSERT_EQ(MergePropertyTables(&merged, PropertyTable{}, b), 0);
    EXPECT_EQ(merged.ids, b.ids);
    // Replacing differs from adding: table a holds only number 5, so number 9 is reported with
    // S_FALSE and not inserted.
    EXPECT_EQ(ReplacePropertyValue(a, 9, &one), korvan::win::S_FALSE);
    Variant out;
    // An unknown property is the softer S_FALSE, while a null output pointer is an error even for
    // that same unknown number.
    EXPECT_EQ(h.view.GetProperty(4711, &out), korvan::win::S_FALSE);
    EXPECT_EQ(h.view.GetProperty(4711, nullptr), korvan::win::E_INVALIDARG);
}

// One light and the text expected for it. The first six members are passed to LightDescription in
// this order.
struct DescriptionRow {
    int32_t character;
    const char* group;
    double period, height, range;
    uint32_t flags;
    const char* text;
};

TEST(Lights, DescriptionsInTheChartsNotation)
{
    // Marks a period, height or range that is not known; its part is then left out of the text,
    // unit included.
    constexpr double u = ce::kLightUnknown;
    // Each row covers one rule. A group of "(1)" or "()" is not printed, so character 2 with "(1)"
    // and 4 seconds gives "Fl W 4s". A range of 12.35 is rounded to one decimal, 12.4M, while the
    // whole number 9 prints as 9M. In "(6)(1)" the first group belongs to the quick flashes and
    // the second becomes "+LFl". Directional and fog detector flags lead the text; temporary and
    // unwatched ones close it.
    for (const DescriptionRow& r : {
             DescriptionRow{2, "(2)", 10, 12, 9, ce::kLightWhite | ce::kLightRed, "Fl(2)WR 10s12m9M"},
             DescriptionRow{2, "(1)", 4, u, u, ce::kLightWhite, "Fl W 4s"},
             DescriptionRow{2, "()", u, u, 12.35, ce::kLightGreen, "Fl G 12.4M"},
             DescriptionRow{8, "(2)", 6, u, u, ce::kLightDirectional | ce::kLightRed, "Dir Oc(2)R 6s"},
             DescriptionRow{25, "(6)(1)", 15, u, u, ce::kLightWhite, "Q(6)+LFl W 15s"},
             DescriptionRow{14, "(2)(1)", u, u, u, ce::kLightYellow | ce::kLightTemporary, "Fl(2)+LFl Y (temp)"},
             DescriptionRow{1, "", u, u, u, ce::kLightFogDetector | ce::kLightUnwatched, "Fog Det Lt F (U)"},
         })
        EXPECT_EQ(LightDescription(r.character, r.group, r.period, r.height, r.range, r.flags), r.text) << r.text;
}

// For character 2 a group of 1 gives pattern 16 and a group of 2 gives 32. The groups 9999 and 195
// fall back to 16, the same as a single flash. Character 4 with group 3 gives class 6 and pattern
// 64 whether its period is unknown or 12.
TEST(Lights, RhythmClassesAndPatterns)
{
    struct Row {
        int32_t character, group;
        double period;
        LightRhythm want;
    };
    constexpr double u = ce::kLightUnknown;
    for (const Row& r : {Row{2, 9999, u, {9, 16}}, Row{2, 2, 10, {6, 32}}, Row{2, 1, 4, {2, 16}}, Row{4, 3, u, {6, 64}},
                         Row{4, 3, 12, {6, 64}}, Row{4, 9, 1, {8, 128}}, Row{5, 9, 1, {6, 1}}, Row{7, 1, 10, {5, 1}},
                         Row{8, 4, 5, {9, 2}}, Row{12, 165, 8, {8, 16}}, Row{26, 6, 10, {6, 128}}, Row{2, 195, 3, {9, 16}},
                         Row{30, 1, 3, {9, 0}}}) {
        const LightRhythm got = lightRhythmOf(r.character, r.group, r.period);
        // The three inputs are printed with a mismatch, because all rows share this line and its
        // number alone would not tell them apart.
        EXPECT_EQ(got.rhythmClass, r.want.rhythmClass) << r.character << " " << r.group << " " << r.period;
        EXPECT_EQ(got.pattern, r.want.pattern) << r.character << " " << r.group << " " << r.period;
    }
    EXPECT_EQ(lightColourClass(3), 1);
    EXPECT_EQ(lightColourClass(42), 5);
}

// Queries at known positions of the NOAA cell and of the shared S-58 test cells.
class ChartQueries : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, so the tests can rely on
    // a database, a centre and a finished scene. The view starts at 1:30000 over a cell compiled
    // at 1:80000, which the scale comparisons below depend on.
    void SetUp() override
    {
        db = noaaDatabase();
        if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
        centre = firstCellCentre(*db);
        h.start(db, centre, 30000);
        ASSERT_TRUE(h.waitForScene());
    }
    // Declared before the harness, so it is destroyed after it and the view never outlives the
    // fixture's hold on its database.
    std::shared_ptr<ce::Database> db;
    GeoPoint centre{};
    ViewHarness h;
};

TEST_F(ChartQueries, CellsScalesAndLevelsAtTheCentre)
{
    std::vector<std::string> dbs, cells;
    ASSERT_TRUE(h.view.ListCellsAt(nullptr, dbs, cells, false, false, false));
    EXPECT_EQ(cells, std::vector<std::string>{"US4MD81M"});
    EXPECT_EQ(dbs, std::vector<std::string>{"(S57-test)"});
    // The assignments inside the call empty both lists first, so results of the earlier call can't
    // be mistaken for new ones.
    EXPECT_FALSE(h.view.ListCellsAt(nullptr, dbs = {}, cells = {}, false, true, false));  // S-57 databases skipped
    EXPECT_EQ(h.view.GetLargestScaleAt(nullptr, true), 80000u);
    EXPECT_EQ(h.view.GetCompilationScaleAt(nullptr), 80000u);
    EXPECT_EQ(h.view.CompareWithCompilationScale(nullptr, nullptr), 1);  // 1:30000 is larger than 1:80000
    // The result is 1 and not 80000, so it must not be read as a scale denominator like the two
    // queries above.
    EXPECT_EQ(h.view.GetDrawnCompilationScale(), 1);
    EXPECT_TRUE(h.view.IsOfficialChartAt(nullptr));
    EXPECT_TRUE(h.view.HasOfficialCoverageAt(nullptr));
    EXPECT_FALSE(h.view.IsBestCellFlaggedAt(nullptr));  // the cell as it stands after its updates
    const GeoPoint atlantic = ce::geo::toGeoPoint(-40, 30);
    EXPECT_FALSE(h.view.HasOfficialCoverageAt(&atlantic));
    std::vector<TMapViewScaleLevel> levels;
    ASSERT_EQ(h.view.ComputeScaleLevels(&levels, false, nullptr), 1);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].compilationScale, 80000u);
    EXPECT_TRUE(levels[0].official);
    // The return value is the scale itself, and the view leaves 1:30000 for it.
    EXPECT_EQ(h.view.ZoomToCompilationScale(nullptr), 80000);

    // The view is moved out to the Atlantic first, so that ShowDataset has to bring it back for
    // the last query to find the cell.
    h.view.SetCenter(ce::geo::toGeoPoint(-40, 30));
    const ce::GeoId cell = ce::makeDataSetId(3, "US4MD81M");
    // Three outcomes are kept apart: a missing identifier is an error, an unknown database name is
    // S_FALSE, and 0 means the cell is shown, at its own scale of 1:80000.
    EXPECT_EQ(h.view.ShowDataset("(S57-test)", nullptr), korvan::win::E_INVALIDARG);
    EXPECT_EQ(h.view.ShowDataset("elsewhere", &cell), korvan::win::S_FALSE);
    ASSERT_EQ(h.view.ShowDataset("(S57-test)", &cell), 0);
    EXPECT_EQ(h.view.scale(), 80000);
    EXPECT_TRUE(h.view.ListCellsAt(nullptr, dbs = {}, cells = {}, false, false, false));
}

// An object of a database the shown chart did not draw (its cells lie elsewhere) is still found
// by its identifier, so that an alert's or an update review's jump reaches it.
TEST_F(ChartQueries, AnObjectOfADatabaseTheShownChartDidNotDrawIsFound)
{
    korvan::test::TempProgramFolder home;
    auto piracy = ce::Database::open(home / "charts" / "piracy", true, "Demo piracy");
    piracydata::PiracyData reports;
    const double lat = ce::geo::nrm2deg(centre.lat) + 3, lon = ce::geo::nrm2deg(centre.lon) + 3;  // far off the chart
    // OLE dates count in days, so subtracting 1 gives yesterday.
    const double yesterday = *korvan::win::EncodeOleDate(korvan::win::LocalToday()) - 1;
    reports.incidents.push_back({.latDeg = lat, .lonDeg = lon, .date = yesterday, .type = 3, .vesselName = "Far"});
    std::string error;
    ASSERT_TRUE(piracydata::WritePiracyDataSet(*piracy, reports, error)) << error;
    ASSERT_EQ(h.view.AddDatabase(TMapViewDatabase{"Demo piracy", {}, piracy, false, false, {}}), 0);
    // The layer switch and the scale are both needed before the reports can be drawn, and the
    // scene that follows takes up both changes.
    h.view.SetPiracyLayerShown(true);
    h.view.SetScale(80000, 0);
    ASSERT_TRUE(h.waitForScene());

    // The writer chooses the identifiers, so they are read back: first the data set, then its one
    // object of class 58600, the class of an incident.
    std::vector<ce::Database::DataSetSummary> sets;
    ASSERT_EQ(piracy->dataSetSummaries(sets), 0);
    ASSERT_FALSE(sets.empty());
    std::vector<std::shared_ptr<ce::ChartObject>> incidents;
    ASSERT_EQ(piracy->objectsOfClasses(sets.front().id, {58600}, incidents), 0);
    ASSERT_EQ(incidents.size(), 1u);
    std::shared_ptr<ce::ChartObject> found;
    // The lookup must return the very object asked for, so the identifiers are compared and not
    // just the result code.
    ASSERT_EQ(h.view.FindObjectByGuid(incidents.front()->id(), &found), 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id(), incidents.front()->id());
    // The jump to it moves the chart there.
    const GeoPoint before = h.view.center();
    EXPECT_TRUE(h.view.HighlightObject(incidents.front()->id(), true));
    EXPECT_NE(h.view.center(), before);
}

// Piracy reports drawn over the chart from a database of their own, which the view lists before
// the chart's: the chart cell at the position is still the chart's, for the official-chart and
// compilation-scale indications and for the legend of that position.
TEST_F(ChartQueries, APiracyDatabaseListedFirstLeavesTheCellAtThePositionToTheChart)
{
    korvan::test::TempProgramFolder home;
    auto piracy = ce::Database::open(home / "charts" / "piracy", true, "Demo piracy");
    piracydata::PiracyData reports;
    const double lat = ce::geo::nrm2deg(centre.lat), lon = ce::geo::nrm2deg(centre.lon);
    const double yesterday = *korvan::win::EncodeOleDate(korvan::win::LocalToday()) - 1;  // within the shown period
    // Two reports on a diagonal, 0.05 degrees either side of the centre, put the queried position
    // between them. The piracy data then surrounds it, and its data set could be taken for the
    // chart cell there.
    for (const double d : {-0.05, 0.05})
        reports.incidents.push_back({.latDeg = lat + d, .lonDeg = lon + d, .date = yesterday, .type = 3, .vesselName = "Demo"});
    std::string error;
    ASSERT_TRUE(piracydata::WritePiracyDataSet(*piracy, reports, error)) << error;
    ASSERT_EQ(h.view.AddDatabase(TMapViewDatabase{"Demo piracy", {}, piracy, false, false, {}}), 0);
    // The rest of the test means something only if the piracy database really comes first; an
    // added name that is not a product name goes to the front.
    ASSERT_EQ(h.view.DatabaseNames().front(), "Demo piracy");
    h.view.SetPiracyLayerShown(true);
    h.view.SetScale(80000, 0);  // the reports are drawn from this scale on
    ASSERT_TRUE(h.waitForScene());

    EXPECT_TRUE(h.view.IsOfficialChartAt(nullptr));
    EXPECT_EQ(h.view.GetCompilationScaleAt(nullptr), 80000u);
    std::vector<TMapLegendData> here;
    ASSERT_TRUE(h.view.GetLegendData(&here, nullptr, true, true));
    // Exactly one entry is expected: the piracy data set must not add a legend of its own at the
    // position.
    ASSERT_EQ(here.size(), 1u);
    // Only the first eight characters are compared, the length of the cell's name, so text after
    // the name does not matter.
    EXPECT_EQ(here[0].cellName.substr(0, 8), "US4MD81M");
    EXPECT_TRUE(here[0].atPosition);
}

TEST_F(ChartQueries, ObjectsAroundALightAndItsHighlight)
{
    std::vector<TMapLightRecord> lights;
    std::vector<std::string> names;
    std::vector<GeoPoint> positions;
    ASSERT_TRUE(h.view.GetLights(lights, names, positions, 1.0));
    ASSERT_FALSE(lights.empty());
    const TMapLightRecord& light = lights.front();
    EXPECT_NE(std::string(light.description), "");
    EXPECT_LT(light.rhythmClass, 10);

    std::vector<goGUID> found;
    // With a radius of 0 nothing is found even at the light's exact position, so a caller has to
    // pass a real search radius.
    EXPECT_FALSE(h.view.GetObjectsAt(light.position, 0, found));
    ASSERT_TRUE(h.view.GetObjectsAt(light.position, 5, found));
    // Several objects can lie within the radius. The light is picked out by its class code, 75.
    std::shared_ptr<ce::ChartObject> lightObject;
    for (const goGUID& g : found) {
        std::shared_ptr<ce::ChartObject> o;
        ASSERT_EQ(h.view.FindObjectByGuid(g.id, &o), 0);
        if (o->classCode() == 75) lightObject = o;
    }
    ASSERT_TRUE(lightObject);
    const std::string guid = korvan::win::GuidToString(ce::toGuid(lightObject->id()));
    GeoPoint where{};
    int32_t kind = 0;
    ASSERT_TRUE(h.view.GetObjectPositionByGuid(guid.c_str(), where, kind));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(where, light.position);

    // Text that is not an identifier makes the call fail and leaves no highlight behind.
    EXPECT_FALSE(h.view.HighlightObjectByGuid("not a guid", true));
    EXPECT_TRUE(h.view.highlightGuid().isZero());
    // Smaller than the cell's scale, but the shown chart drew the light's cell: the highlight
    // keeps the scale and centres the light.
    h.view.SetScale(300000, 0);
    ASSERT_TRUE(h.view.HighlightObjectByGuid(guid.c_str(), true));
    EXPECT_EQ(h.view.center(), light.position);
    EXPECT_EQ(h.view.scale(), 300000);
    // The new centre needs a new scene, so the picture is grabbed only after it is finished.
    ASSERT_TRUE(h.waitForScene());
    const QImage painted = h.window.grab().toImage();
    QPoint at;
    ASSERT_TRUE(h.view.GeoToScreen(light.position, at));
    // Masking with 0xFFFFFF drops the alpha byte here and in each pixel below, so that only red,
    // green and blue are compared.
    const QRgb highlight = ce::tokenColour(36, ce::kDayBright).rgb() & 0xFFFFFF;
    int marked = 0;
    // Counts within 30 pixels each way, a square of 61 by 61 round the light's screen position.
    for (int y = at.y() - 30; y <= at.y() + 30; ++y)
        for (int x = at.x() - 30; x <= at.x() + 30; ++x)
            if ((painted.pixel(x, y) & 0xFFFFFF) == highlight) ++marked;
    EXPECT_GT(marked, 40);  // the square marker round the light
    // Null is the proper way to clear a highlight and succeeds, unlike the malformed text above.
    EXPECT_TRUE(h.view.HighlightObjectByGuid(nullptr, true));
    EXPECT_TRUE(h.view.highlightGuid().isZero());

    // Picked in the object inspector: the manual chart updates learn the object and its database.
    struct Recorder : ManualUpdatesForView {
        // Notes each call, so the test can tell a report that was not made from one with wrong
        // contents.
        void ObjectInspectorSelect(const std::string& db, const ce::GeoId& id) override { picked.emplace_back(db, id); }
        std::vector<std::pair<std::string, ce::GeoId>> picked;
    } updates;
    h.view.SetManualUpdates(&updates);
    // Highlighting alone reports nothing. Only the third argument, set in the next call, marks the
    // object as picked in the inspector.
    ASSERT_TRUE(h.view.HighlightObjectByGuid(guid.c_str(), false, false));
    EXPECT_TRUE(updates.picked.empty());
    ASSERT_TRUE(h.view.HighlightObjectByGuid(guid.c_str(), false, true));
    ASSERT_EQ(updates.picked.size(), 1u);
    EXPECT_EQ(updates.picked[0].first, "(S57-test)");
    EXPECT_EQ(updates.picked[0].second, lightObject->id());
    // The X makes the identifier invalid: the call fails before anything is reported, so the count
    // stays at 1.
    EXPECT_FALSE(h.view.HighlightObjectByGuid("{00000000-0000-0000-0000-00000000000X}", false, true));
    EXPECT_EQ(updates.picked.size(), 1u);
    // The recorder is local to this test while the view belongs to the fixture, so it is detached
    // before it goes out of scope.
    h.view.SetManualUpdates(nullptr);
}

TEST_F(ChartQueries, ColourTokensWithCalibration)
{
    std::vector<uint8_t> table;
    ASSERT_TRUE(h.view.GetColorTable(ce::kNight, table));
    // 189 bytes are 63 tokens of three bytes each. Token n starts at byte 3n with red, followed by
    // green and blue.
    ASSERT_EQ(table.size(), 189u);
    const QColor depdw = ce::tokenColour(ce::DEPDW, ce::kNight);
    EXPECT_EQ(table[ce::DEPDW * 3], depdw.red());
    // Tokens run from 0 to 62, so 63 and -1 lie just outside at either end and give 0.
    EXPECT_EQ(h.view.GetColor(63, -1), 0u);
    EXPECT_EQ(h.view.GetColor(-1, -1), 0u);
    EXPECT_EQ(h.view.GetColor(ce::DEPDW, ce::kNight), ce::toColorRef(depdw));
    h.manager.calibrationOn = true;
    // The colour is packed with red in the lowest byte: 10, 20 and 30 for token 5, which land in
    // bytes 15, 16 and 17. The entry with token -1 closes the list.
    h.manager.calibrated = {{5, 10u | 20u << 8 | 30u << 16}, {-1, 0}};
    ASSERT_TRUE(h.view.GetColorTable(-1, table));
    EXPECT_EQ(table[15], 10);
    EXPECT_EQ(table[16], 20);
    EXPECT_EQ(table[17], 30);
}

TEST(S58Cells, CellsOfTheSharedTestSetAreListedWhereTheyLie)
{
    const auto folder = korvan::test::sharedDataFile("s57");
    if (folder.empty()) GTEST_SKIP() << korvan::test::sharedDataMissing("s57");
    auto db = importedDatabase(folder, "(S57-s58)");
    ASSERT_TRUE(db);
    const GeoPoint c = firstCellCentre(*db);
    ViewHarness h;
    h.start(db, c, 20000);
    ASSERT_TRUE(h.waitForScene());
    std::vector<std::string> dbs, cells;
    ASSERT_TRUE(h.view.ListCellsAt(&c, dbs, cells, false, false, false));
    ASSERT_EQ(cells.size(), 1u);
    // Only the first two letters are checked, so the test does not depend on which cell of the set
    // comes first.
    EXPECT_EQ(cells[0].substr(0, 2), "AA");
    EXPECT_GT(h.view.GetLargestScaleAt(&c, false), 0u);
    const GeoPoint far = ce::geo::toGeoPoint(120, -60);
    EXPECT_FALSE(h.view.ListCellsAt(&far, dbs = {}, cells = {}, false, false, false));
}

}  // namespace
}  // namespace korvan::chartview::test

namespace korvan::chartview::test {
namespace {

// A chart database of one cell holding a special object and a dated object side by side.
TEST(SpecialObjects, AreFoundAroundAPosition)
{
    korvan::test::TempProgramFolder home;
    auto db = ce::Database::open(home / "charts" / "special", true, "special");
    ce::DataSetRecord set;
    set.cellName = "SP500001";
    // The identifier is built from the cell name, and each object below must carry the same one to
    // belong to this cell.
    set.id = ce::makeDataSetId(0, set.cellName);
    set.intendedUsage = 5;
    set.info.compilationScale = 10000;
    const GeoPoint sw = ce::geo::toGeoPoint(5, 55), ne = ce::geo::toGeoPoint(5.1, 55.1);
    set.info.bounds = {sw.lon, sw.lat, ne.lon, ne.lat};
    ASSERT_EQ(db->addDataSet(set), 0);
    const GeoPoint at = ce::geo::toGeoPoint(5.05, 55.05);
    // Numbers the objects in the order of the loop: the special object gets 1 and the dated one 2.
    // The identifiers expected at the end rely on this.
    uint32_t fidn = 1;
    for (int32_t classCode : {53361, kClassDatedObject}) {
        ce::ObjectRecord o;
        o.id = ce::makeObjectId(550, fidn++, 1, set.cellName);
        o.dataSet = set.id;
        o.classCode = classCode;
        o.primitive = ce::kGeomPoint;
        // A point has no extent, so west equals east and south equals north.
        o.bounds = {at.lon, at.lat, at.lon, at.lat};
        o.metrics = ce::packPointMetrics(at);
        ASSERT_EQ(db->addObject(o), 0);
    }
    ViewHarness h;
    h.start(db, at, 10000);
    h.view.SetDisplayCategory(kCategoryAll);
    ASSERT_TRUE(h.waitForScene());
    MapView::SpecialObjectRecord special;
    std::vector<ce::GeoId> dated;
    // Only dated objects are asked for here, and with the piracy layer off there are none to find,
    // so the search fails as a whole.
    EXPECT_FALSE(h.view.SearchObjectsAt(at, 5, nullptr, &dated));
    // Dated objects (piracy incidents) are found only while they are drawn: with the piracy layer.
    ASSERT_TRUE(h.view.SearchObjectsAt(at, 5, &special, &dated));
    EXPECT_TRUE(dated.empty());
    h.view.SetPiracyLayerShown(true);
    ASSERT_TRUE(h.waitForScene());
    // Turning the layer on is not enough by itself; the search succeeds after the scene that draws
    // it.
    ASSERT_TRUE(h.view.SearchObjectsAt(at, 5, &special, &dated));
    EXPECT_EQ(special.id, ce::makeObjectId(550, 1, 1, set.cellName));
    EXPECT_TRUE(special.flag);
    EXPECT_EQ(dated, std::vector<ce::GeoId>{ce::makeObjectId(550, 2, 1, set.cellName)});
    // Still inside the cell but 0.04 degrees from both objects, far more than the search radius at
    // 1:10000.
    const GeoPoint away = ce::geo::toGeoPoint(5.09, 55.01);
    EXPECT_FALSE(h.view.SearchObjectsAt(away, 5, &special, nullptr));
    // A position a quarter of the globe away lies beyond the view's integer plane at this scale.
    EXPECT_FALSE(h.view.SearchObjectsAt(ce::geo::toGeoPoint(-40, 10), 5, &special, nullptr));
}

// Only the largest-scale cell under a position decides whether the chart there is flagged.
TEST(FlaggedCells, TheBestCellAtAPositionDecides)
{
    korvan::test::TempProgramFolder home;
    auto db = ce::Database::open(home / "charts" / "flagged", true, "flagged");
    // Adds a cell between two longitudes, all on the same band of latitude. The cells hold no
    // objects, so the answers can rest only on these data set records.
    auto cell = [&](const char* name, int32_t scale, double west, double east, uint32_t flags, int32_t outdated) {
        ce::DataSetRecord set;
        set.cellName = name;
        set.id = ce::makeDataSetId(0, set.cellName);
        set.info.compilationScale = scale;
        const GeoPoint sw = ce::geo::toGeoPoint(west, 55), ne = ce::geo::toGeoPoint(east, 55.2);
        set.info.bounds = {sw.lon, sw.lat, ne.lon, ne.lat};
        set.flags = flags;
        set.outdated = outdated;
        ASSERT_EQ(db->addDataSet(set), 0);
    };
    // Spans 5.0 to 5.4 and so lies under both harbour cells, which leave a gap from 5.1 to 5.2. At
    // 5.05 the flagged 1:12000 cell wins over this one; at 5.15 only this one is left.
    cell("FL300001", 90000, 5.0, 5.4, 0, -1);  // overview, not flagged
    cell("FL500001", 12000, 5.0, 5.1, 2, -1);  // superseded harbour cell
    cell("FL500002", 12000, 5.2, 5.3, 0, 4);   // outdated harbour cell
    ViewHarness h;
    const GeoPoint harbour1 = ce::geo::toGeoPoint(5.05, 55.1), harbour2 = ce::geo::toGeoPoint(5.25, 55.1),
                   between = ce::geo::toGeoPoint(5.15, 55.1);
    h.start(db, between, 20000);
    EXPECT_TRUE(h.view.IsBestCellFlaggedAt(&harbour1));
    EXPECT_TRUE(h.view.IsBestCellFlaggedAt(&harbour2));
    EXPECT_FALSE(h.view.IsBestCellFlaggedAt(&between));  // only the overview covers it
    // The view is centred on the gap, so null gives the same answer as the line above.
    EXPECT_FALSE(h.view.IsBestCellFlaggedAt(nullptr));
}

// The lights are searched beyond the window by the area factor, but no farther from own ship
// than the chart manager's light range limit.
TEST(LightSearch, TheAreaFactorAndTheLightRangeLimit)
{
    ViewHarness h;
    const GeoPoint centre = ce::geo::toGeoPoint(10, 59);
    h.start(nullptr, centre, 30000);
    ASSERT_TRUE(h.waitForScene());
    // The search area is measured from the middle of the window: 1280 by 1024 pixels become 640
    // and 512 to each side.
    const QRect client(QPoint(-640, -512), QPoint(640, 512));
    // Edges may differ by up to 8 pixels, which absorbs rounding but not a wrong factor.
    auto near = [](const QRect& a, const QRect& b) {
        return std::abs(a.left() - b.left()) <= 8 && std::abs(a.right() - b.right()) <= 8 && std::abs(a.top() - b.top()) <= 8 &&
               std::abs(a.bottom() - b.bottom()) <= 8;
    };
    EXPECT_TRUE(near(h.view.lightSearchArea(1.0), client)) << h.view.lightSearchArea(1.0).width();
    // Factor 3 stretches each half: 640 becomes 1920 and 512 becomes 1536.
    const QRect tripled(QPoint(-1920, -1536), QPoint(1920, 1536));
    EXPECT_TRUE(near(h.view.lightSearchArea(3.0), tripled)) << h.view.lightSearchArea(3.0).width();

    ASSERT_EQ(h.view.SetOwnShip(centre, 0, 5, false, 0), 0);
    h.manager.lightRangeLimitNm = 1000.0;  // far beyond the enlarged corners
    EXPECT_TRUE(near(h.view.lightSearchArea(3.0), tripled));
    // The limit shortens only the extension. However small it is, the area does not shrink below
    // the window.
    h.manager.lightRangeLimitNm = 0.01;  // the window's own corners lie beyond it
    EXPECT_TRUE(near(h.view.lightSearchArea(3.0), client));
    // A limit between the window's corner and the enlarged corner: the extension is shortened.
    GeoPoint corner{};
    // ScreenToGeo counts from the window's top left corner, so (1279, 0) is the top right one.
    ASSERT_TRUE(h.view.ScreenToGeo(QPoint(1279, 0), corner));
    double cornerNm = 0;
    ce::geo::InvPosComputation(centre, corner, &cornerNm, nullptr);
    // The enlarged corner lies three times as far out as the window's corner. A limit of twice
    // that distance therefore cuts factor 3 down to 2, which gives 1280 and 1024.
    h.manager.lightRangeLimitNm = 2.0 * cornerNm;
    const QRect limited = h.view.lightSearchArea(3.0);
    EXPECT_TRUE(near(limited, QRect(QPoint(-1280, -1024), QPoint(1280, 1024)))) << limited.width() << "x" << limited.height();
    h.manager.lightRangeLimitNm.reset();
    EXPECT_TRUE(near(h.view.lightSearchArea(3.0), tripled));
}

}  // namespace
}  // namespace korvan::chartview::test
