// The tide ports of the chart databases: collected when a database with tide port data opens,
// the nearest port, and the port objects found by key.

#include <gtest/gtest.h>

#include "chartmanager/MapManager.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "outside/chartengine/tide/Harmonics.h"
#include "outside/chartengine/tide/TideTime.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/TestCells.h"

namespace korvan::chartmanager {
namespace {

using korvan::win::Variant;

constexpr int32_t kTidePortKind = 183;
constexpr int32_t kClassLight = 75;

ce::ObjectRecord portObject(const ce::GeoId& set, uint32_t fidn, int32_t classCode, std::optional<ce::GeoPoint> at, const char* name)
{
    ce::ObjectRecord o;
    o.id = ce::makeObjectId(1, fidn, 1, "TIDES001");
    o.dataSet = set;
    o.classCode = classCode;
    if (at) {
        o.primitive = 1;
        o.metrics = ce::packPointMetrics(*at);
        o.bounds = {at->lon, at->lat, at->lon, at->lat};
    }
    o.attributes = {{116, Variant(name)}};
    return o;
}

// An installed database of that name; with tide ports when `ports` is not empty.
void InstallDatabase(const std::string& name, const std::vector<ce::ObjectRecord>& ports, const ce::GeoId& set)
{
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    ce::EngineInstall install;
    std::shared_ptr<ce::Database> db;
    ASSERT_GE(install.create(name, db), 0);
    ASSERT_TRUE(db);
    if (!ports.empty()) {
        ce::DataSetRecord r;
        r.id = set;
        r.cellName = "TIDES001";
        r.info.kind = kTidePortKind;
        ASSERT_GE(db->addDataSet(r), 0);
        ASSERT_GE(db->addObjects(ports), 0);
    }
    ASSERT_GE(db->finalize(), 0);
}

TEST(TidePorts, CollectedFromTheOpenedDatabaseAndFoundByKey)
{
    test::TempProgramFolder home;
    const ce::GeoId set = ce::makeDataSetId(0, "TIDES001");
    const ce::GeoPoint dover = ce::geo::toGeoPoint(51.114, 1.318);
    const ce::GeoPoint calais = ce::geo::toGeoPoint(50.969, 1.850);
    InstallDatabase("CAES",
                    {portObject(set, 1, ce::tide::kClassTidePort, dover, "Dover"),
                     portObject(set, 2, kClassLight, dover, "not a port"),
                     portObject(set, 3, ce::tide::kClassTidePort, std::nullopt, "No position"),
                     portObject(set, 4, ce::tide::kClassTidePort, calais, "Calais")},
                    set);
    InstallDatabase("ENC+", {}, set);

    MapManager manager;
    ASSERT_TRUE(manager.Init(""));
    std::vector<std::string> progress;
    manager.SetOwnerCallback([&](uint32_t kind, int32_t, void*, int32_t, const std::string& text) {
        if (kind == 1) progress.push_back(text);
        return 0;
    });
    ASSERT_TRUE(manager.AddBase("CAES"));
    ASSERT_TRUE(manager.AddBase("ENC+"));  // opened second, asked first

    ASSERT_TRUE(manager.tidePortsLoaded());
    EXPECT_EQ(manager.tidePortDatabase(), "CAES");
    EXPECT_NE(std::find(progress.begin(), progress.end(), "Tide Info"), progress.end());
    const std::vector<TMapTidePort>& ports = manager.tidePorts();
    ASSERT_EQ(ports.size(), 3u) << "the light is not a tide port";
    EXPECT_EQ(ports[0].position, dover);
    EXPECT_EQ(ports[1].position, ce::GeoPoint{}) << "a port without a point position is kept at (0, 0)";
    EXPECT_EQ(ports[2].position, calais);
    EXPECT_EQ(ports[2].key, ce::makeObjectId(1, 4, 1, "TIDES001"));

    // The port object is found in the second chart database when the first does not hold it.
    std::shared_ptr<ce::ChartObject> object;
    ASSERT_EQ(manager.GetTidePortData(&ports[2].key, &object), 1);
    EXPECT_EQ(object->classCode(), ce::tide::kClassTidePort);
    const ce::GeoId light = ce::makeObjectId(1, 2, 1, "TIDES001");
    EXPECT_EQ(manager.GetTidePortData(&light, &object), 0) << "not a tide port";
    EXPECT_EQ(manager.GetTidePortData(nullptr, &object), 0);

    std::string name;
    double height = 0;
    EXPECT_EQ(manager.FindTidePort(calais, nullptr, &name, &height), 0) << "no key output";

    // The ports go with the database that gave them; closing another one keeps them.
    ASSERT_TRUE(manager.RemoveBase("ENC+"));
    EXPECT_EQ(manager.tidePorts().size(), 3u);
    ASSERT_TRUE(manager.RemoveBase("CAES"));
    EXPECT_TRUE(manager.tidePorts().empty());
    EXPECT_FALSE(manager.tidePortsLoaded());
    EXPECT_TRUE(manager.tidePortDatabase().empty());
    ASSERT_TRUE(manager.AddBase("CAES"));

    manager.UnInit();
    EXPECT_TRUE(manager.tidePorts().empty());
    EXPECT_FALSE(manager.tidePortsLoaded());
}

// The ports of a database built from an exchange set go with it too: kept, the chart would go on
// showing tide stations of charts that are no longer open, and the database opened again would
// not give its ports again.
TEST(TidePorts, ThePortsOfAnExchangeSetDatabaseGoWhenItCloses)
{
    test::TempProgramFolder home;
    const ce::GeoId set = ce::makeDataSetId(0, "TIDES001");
    InstallDatabase("(S57-TP)", {portObject(set, 1, ce::tide::kClassTidePort, ce::geo::toGeoPoint(51.114, 1.318), "Dover")}, set);
    MapManager manager;
    ASSERT_TRUE(manager.Init(""));
    ASSERT_TRUE(manager.AddBase("(S57-TP)"));
    ASSERT_EQ(manager.tidePorts().size(), 1u);
    ASSERT_TRUE(manager.RemoveBase("(S57-TP)"));
    EXPECT_TRUE(manager.tidePorts().empty());
    EXPECT_FALSE(manager.tidePortsLoaded());
    EXPECT_TRUE(manager.tidePortDatabase().empty());
    manager.UnInit();
}

TEST(TidePorts, FindTidePortAsksTheTideCalculatorAtTheNearestPort)
{
    test::TempProgramFolder home;
    const ce::GeoId set = ce::makeDataSetId(0, "TIDES001");
    const ce::GeoPoint dover = ce::geo::toGeoPoint(51.114, 1.318);
    InstallDatabase("ENC+", {portObject(set, 1, ce::tide::kClassTidePort, dover, "Dover")}, set);
    MapManager manager;
    ASSERT_TRUE(manager.Init(""));
    ASSERT_TRUE(manager.AddBase("ENC+"));
    ASSERT_EQ(manager.tidePorts().size(), 1u);
    ce::GeoId key;
    std::string name;
    double height = 0;
    // The port carries no harmonic constants: the calculator has no height for it, and no port
    // is reported.
    EXPECT_EQ(manager.FindTidePort(dover, &key, &name, &height), 0);
    EXPECT_TRUE(name.empty());
}

TEST(TidePorts, TheHarmonicPredictionsOfAnImportedCellAreTidePorts)
{
    test::TempProgramFolder home;
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    const s57gen::Position centre{-76.47, 38.98};
    s57gen::writeTideCell(home.path() / "tides", centre);
    ce::import::CatalogueManager catalogue;
    ASSERT_EQ(catalogue.selectDatabase("CAES"), 0);
    ASSERT_GE(catalogue.importFolder((home.path() / "tides").string()), 0);
    ASSERT_GE(catalogue.finalize(""), 0);

    MapManager manager;
    ASSERT_TRUE(manager.Init(""));
    ASSERT_TRUE(manager.AddBase("CAES"));
    EXPECT_EQ(manager.tidePorts().size(), 3u) << "the three harmonic tide predictions, not the stream";
    ce::GeoId key;
    std::string name;
    double height = 0;
    ASSERT_EQ(manager.FindTidePort(ce::geo::toGeoPoint(centre.lonDeg, centre.latDeg + 0.001), &key, &name, &height), 1);
    EXPECT_EQ(name, "Fixture Tide Port");
    EXPECT_GT(height, 1.5 - 1.6);
    EXPECT_LT(height, 1.5 + 1.6);
    std::shared_ptr<ce::ChartObject> port;
    ASSERT_EQ(manager.GetTidePortData(&key, &port), 1);
    Variant zone;
    ASSERT_EQ(port->attribute(ce::tide::kAttrTimeZoneHours, zone), korvan::win::S_OK);
    EXPECT_EQ(zone, Variant(-1.0));
    // The port without constants and the one with absurd values are ports without data.
    EXPECT_EQ(manager.FindTidePort(ce::geo::toGeoPoint(centre.lonDeg, centre.latDeg + 0.01), &key, &name, &height), 0);
    EXPECT_EQ(manager.FindTidePort(ce::geo::toGeoPoint(centre.lonDeg - 0.01, centre.latDeg), &key, &name, &height), 0);
}

TEST(TidePorts, NearestOfEquallyNearPortsIsTheLaterOne)
{
    const ce::GeoPoint centre = ce::geo::toGeoPoint(50.0, 0.0);
    const std::vector<TMapTidePort> ports = {
        {ce::geo::toGeoPoint(50.0, 1.0), {}, false},
        {ce::geo::toGeoPoint(50.0, -1.0), {}, false},  // as near as the first
        {ce::geo::toGeoPoint(52.0, 0.0), {}, false},
    };
    EXPECT_EQ(NearestTidePort(ports, centre), &ports[1]);
    EXPECT_EQ(NearestTidePort(ports, ce::geo::toGeoPoint(51.9, 0.0)), &ports[2]);
    EXPECT_EQ(NearestTidePort({}, centre), nullptr);
}

}  // namespace
}  // namespace korvan::chartmanager
