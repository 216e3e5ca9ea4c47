#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "outside/sqlite/Connection.h"
#include "outside/sqlite/Statement.h"
#include "tests/TestSupport.h"

namespace ce {
namespace {

using namespace korvan::win;

constexpr const char* kCell = "GB5HARB1";

// A wreck of the cell at a place, one for each number.
ObjectRecord wreck(uint32_t fidn, double lon, double lat)
{
    const GeoPoint at = geo::toGeoPoint(lon, lat);
    ObjectRecord o;
    o.id = makeObjectId(550, fidn, 1, kCell);
    o.dataSet = makeDataSetId(0, kCell);
    o.classCode = 159;  // WRECKS
    o.primitive = kGeomPoint;
    o.bounds = {at.lon, at.lat, at.lon, at.lat};
    o.metrics = packPointMetrics(at);
    return o;
}

std::vector<ObjectRecord> wrecks(uint32_t first, size_t count)
{
    std::vector<ObjectRecord> out;
    for (size_t i = 0; i < count; ++i) out.push_back(wreck(first + uint32_t(i), -1 + 0.001 * double(i % 1000), 50 + 0.001 * double(i / 1000)));
    return out;
}

class PackedPlacesTest : public testing::Test {
protected:
    korvan::test::TempProgramFolder home;
    std::shared_ptr<Database> db = Database::open(home / "charts" / "Demo", true, "Demo");

    size_t foundInWorld()
    {
        std::vector<std::shared_ptr<ChartObject>> found;
        EXPECT_GE(db->objectsIn(geo::GeoCover(kWorldRect), found), S_OK);
        return found.size();
    }
    std::string treeCheck()
    {
        const korvan::sql::Connection reader(db->folder() / Database::kFileName, {});
        korvan::sql::Statement check(reader, "SELECT rtreecheck('object_rtree')");
        return check.Step() ? check.Text(0) : "";
    }
};

// In a new store the rectangles wait for the commit and then all find their objects; an object
// written twice meanwhile is found once, at its last place.
TEST_F(PackedPlacesTest, ANewStoresRectanglesGoInAtTheCommit)
{
    {
        Database::Batch batch(*db);
        Database::PackedPlaces places(*db);
        ASSERT_EQ(db->addObjects(wrecks(1, 2500)), S_OK);
        ASSERT_EQ(db->addObject(wreck(7, 10, 10)), S_OK);  // replaces the seventh
        EXPECT_EQ(foundInWorld(), 0u);
        ASSERT_EQ(places.commit(), S_OK);
        ASSERT_EQ(batch.commit(), S_OK);
    }
    EXPECT_EQ(foundInWorld(), 2500u);
    std::vector<std::shared_ptr<ChartObject>> found;
    const GeoPoint moved = geo::toGeoPoint(10, 10);
    ASSERT_EQ(db->objectsIn(geo::GeoCover(GeoRect{moved.lon, moved.lat, moved.lon, moved.lat}), found), S_OK);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(treeCheck(), "ok");

    // The store now holds rectangles: the next ones go in as they are written.
    Database::Batch batch(*db);
    Database::PackedPlaces places(*db);
    ASSERT_EQ(db->addObjects(wrecks(5000, 10)), S_OK);
    EXPECT_EQ(foundInWorld(), 2510u);
    ASSERT_EQ(places.commit(), S_OK);
    ASSERT_EQ(batch.commit(), S_OK);
    EXPECT_EQ(treeCheck(), "ok");
}

// Left without a commit, the rectangles go with the batch; a removal meanwhile finds them.
TEST_F(PackedPlacesTest, UncommittedRectanglesGoWithTheBatch)
{
    {
        Database::Batch batch(*db);
        Database::PackedPlaces places(*db);
        ASSERT_EQ(db->addObjects(wrecks(1, 100)), S_OK);
    }
    EXPECT_EQ(foundInWorld(), 0u);
    {
        Database::Batch batch(*db);
        Database::PackedPlaces places(*db);
        ASSERT_EQ(db->addObjects(wrecks(1, 100)), S_OK);
        ASSERT_EQ(db->removeDataSet(makeDataSetId(0, kCell)), S_FALSE);  // no data set row, its objects go
        ASSERT_EQ(db->addObjects(wrecks(200, 5)), S_OK);
        ASSERT_EQ(places.commit(), S_OK);
        ASSERT_EQ(batch.commit(), S_OK);
    }
    EXPECT_EQ(foundInWorld(), 5u);
    EXPECT_EQ(treeCheck(), "ok");
}

// A write of objects that fails meanwhile leaves rectangles that match no rows: the commit says so.
TEST_F(PackedPlacesTest, AFailedWriteFailsTheCommit)
{
    {
        korvan::sql::Connection other(db->folder() / Database::kFileName, {});
        other.Exec("CREATE TRIGGER refuse BEFORE INSERT ON object WHEN NEW.class = 1 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    Database::Batch batch(*db);
    Database::PackedPlaces places(*db);
    ASSERT_EQ(db->addObjects(wrecks(1, 10)), S_OK);
    std::vector<ObjectRecord> refused = wrecks(100, 3);
    refused.back().classCode = 1;
    EXPECT_EQ(db->addObjects(refused), E_FAIL);
    EXPECT_EQ(places.commit(), E_FAIL);
}

}  // namespace
}  // namespace ce
