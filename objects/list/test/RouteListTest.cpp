// The route list of the object list window: stored routes collected with their texts and
// distances, sorted, searched and sized.

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <cstring>

#include "objects/list/RouteList.h"
#include "objects/test/StoreFixture.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::objects::test {
namespace {

// Stores routes as a header and one point record per waypoint. With the waypoints and the centre
// on the same meridian, a distance is just the latitude difference at about 60 NM a degree, so
// expected values can be worked out by hand.
class RouteListTest : public StoreTest {
protected:
    // A route with waypoints at the given latitudes on longitude 10 E.
    void AddRoute(int32_t id, const char* name, std::initializer_list<double> lats, int16_t type = 2,
                  uint16_t length = 125, uint32_t time = 1'800'000'000u)
    {
        // The header takes the position of the first waypoint, so `lats` must not be empty.
        IdRecord h = Header(kKindRoute, id, StoreUnits(*lats.begin()), StoreUnits(10.0));
        std::strncpy(h.text, name, sizeof h.text - 1);
        h.type = type;
        // Tenths of a NM, so the default 125 means 12.5 NM; with type 30 the same field holds
        // whole NM.
        h.length = length;
        h.count = static_cast<int16_t>(lats.size());
        h.time = time;
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(Add(h), 0);
        uint16_t n = 0;
        for (double lat : lats) {
            PointRecord p;
            p.id = id;
            p.number = ++n;
            p.lat = StoreUnits(lat);
            p.lon = StoreUnits(10.0);
            ASSERT_EQ(db->Engine().InsertRecord(kPointFile, rec::Bytes(p)), 0);
        }
    }
    static std::vector<std::string> Names(const std::vector<Rselect_typ>& list)
    {
        std::vector<std::string> out;
        for (const auto& e : list) out.push_back(e.name);
        return out;
    }
    const ce::GeoPoint centre = ce::geo::toGeoPoint(10.0, 60.0);
};

TEST_F(RouteListTest, StoredRoutesCarryTextsDistancesAndLength)
{
    Open();
    // From 60 N the first waypoint is 0.5 degrees away (30 NM), the last 1 degree (60 NM) and the
    // middle one 0.1 degrees (6 NM), so the three distances can't be mixed up unnoticed.
    AddRoute(5001, "North", {60.5, 60.1, 61.0});
    AddRoute(5002, "", {59.0, 58.0}, 30, 7000);
    ASSERT_EQ(AddText(5001, 1, "{FR}Oslo\r\n{TO}Kiel\r\n{OW}Ann\r\n{TG}Winter, Coast\r\n{SW}req\r\n"), 0);
    ASSERT_EQ(AddPoint(5001, 501), 0);  // a critical point is no waypoint

    const std::vector<Rselect_typ> list = CollectStoredRoutes(*db, centre);
    ASSERT_EQ(list.size(), 2u);
    const Rselect_typ& north = list[0];
    EXPECT_EQ(north.name, "North");
    EXPECT_EQ(north.fromText, "Oslo");
    EXPECT_EQ(north.toText, "Kiel");
    EXPECT_EQ(north.ownerText, "Ann");
    EXPECT_EQ(north.tagsText, "Winter, Coast");
    EXPECT_EQ(north.routingName, "req");
    EXPECT_EQ(north.routeId, 5001);
    EXPECT_EQ(north.wpCount, 3);
    EXPECT_DOUBLE_EQ(north.lengthNm, 12.5);
    EXPECT_NEAR(north.distFrom, 30.0, 0.2);
    EXPECT_NEAR(north.distTo, 60.0, 0.3);
    EXPECT_NEAR(north.distPassing, 6.0, 0.1);
    EXPECT_EQ(north.libraryKey, "");
    EXPECT_DOUBLE_EQ(north.storedDate, LocalDateOf(now));
    EXPECT_EQ(north.storedDate, std::floor(north.storedDate));

    EXPECT_EQ(list[1].name, UnnamedRouteName(5002));
    // The id is filled up to nine places: five blanks and the four digits of 5002.
    EXPECT_EQ(list[1].name, "\xC3\xA5     5002");
    EXPECT_DOUBLE_EQ(list[1].lengthNm, 7000.0);  // type 30: whole NM
}

TEST_F(RouteListTest, AHeaderWithoutLengthGetsItFromItsPoints)
{
    Open();
    // Length 0 makes the collecting work it out from the points: half a degree is 30 NM, kept as
    // 300 tenths.
    AddRoute(5003, "Fresh", {59.0, 59.5}, 2, 0);
    // 120 degrees are 7200 NM, and 72000 tenths would not fit into 16 bits, so this header must
    // change to type 30 and whole NM.
    AddRoute(5004, "Ocean", {-60.0, 0.0, 60.0}, 2, 0);  // about 7200 NM along the meridian
    const std::vector<Rselect_typ> list = CollectStoredRoutes(*db, centre);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NEAR(list[0].lengthNm, 30.0, 0.1);
    IdRecord h;
    // Reading the header again shows that collecting also writes the length it found back to the
    // store.
    ASSERT_EQ(db->ReadHeader(kKindRoute, 5003, h), 0);
    EXPECT_EQ(h.count, 2);
    EXPECT_NEAR(h.length, 300, 1);
    ASSERT_EQ(db->ReadHeader(kKindRoute, 5004, h), 0);
    EXPECT_EQ(h.type, 30);
    EXPECT_NEAR(h.length, 7200, 20);
    EXPECT_DOUBLE_EQ(list[1].lengthNm, h.length);
}

TEST_F(RouteListTest, SortingKeepsEqualNamesTogetherAndUnnamedLast)
{
    std::vector<Rselect_typ> list(5);
    const char* names[] = {"beta", "", "Alpha", "\xC3\xA5     5002", "Beta"};
    for (int i = 0; i < 5; ++i) {
        list[i].name = names[i];
        // Ids fall from 10 to 6 while distances and dates rise, so sorting by age, distance or id
        // can be told apart by the first entry.
        list[i].routeId = 10 - i;
        list[i].distFrom = i;
        list[i].storedDate = 40000 + i;
    }
    SortRouteList(list, kSortName);
    ASSERT_EQ(list[0].name, "Alpha");
    // Compared in upper case because "beta" and "Beta" are equal to the sort and either may come
    // first.
    EXPECT_EQ(QString::fromStdString(list[1].name).toUpper(), "BETA");
    EXPECT_EQ(QString::fromStdString(list[2].name).toUpper(), "BETA");
    // An empty name and a generated one both count as unnamed, in either order.
    EXPECT_TRUE(list[3].name.empty() || list[3].name.starts_with("\xC3\xA5"));
    EXPECT_TRUE(list[4].name.empty() || list[4].name.starts_with("\xC3\xA5"));

    SortRouteList(list, kSortAge);
    EXPECT_EQ(list.front().storedDate, 40004);
    SortRouteList(list, kSortFrom);
    EXPECT_EQ(list.front().distFrom, 0);
    // The distance sort left id 6 at the end, so it comes first only if the unknown mode really
    // sorts by id.
    SortRouteList(list, 9);
    EXPECT_EQ(list.front().routeId, 6);
}

TEST_F(RouteListTest, SearchesFilterRowsAndSetListIndexes)
{
    std::vector<Rselect_typ> list(3);
    list[0].name = "North";
    list[0].tagsText = "Winter, Kiel canal";
    list[0].fromText = "Oslo";
    list[1].name = "\xC3\xA5     5002";
    list[1].tagsText = "Summer";
    list[2].name = "Coast";
    list[2].tagsText = "winter";
    list[2].fromText = "Bergen";

    std::vector<RouteListRow> rows = RouteListRows(list, {});
    ASSERT_EQ(rows.size(), 3u);
    // The row shows "#" for the leading letter of a generated name; the entry's own name stays as
    // it is.
    EXPECT_EQ(rows[1].caption, "#     5002");
    EXPECT_EQ(rows[0].subItems.size(), 3u);
    EXPECT_EQ(rows[0].subItems[1], "  0wp");

    // The text is split at the comma and each part must occur in the tags. "win" and "KIE" are
    // both in the first entry; the third has only "winter", so it drops out.
    rows = RouteListRows(list, {true, kSearchTag, "win, KIE"});  // parts of tags, any case
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].caption, "North");
    EXPECT_EQ(rows[0].subItems, std::vector<std::string>{"Winter, Kiel canal"});
    EXPECT_EQ(list[0].listIndex, 0);
    EXPECT_EQ(list[2].listIndex, -1);

    rows = RouteListRows(list, {true, kSearchFrom, "BERG"});
    ASSERT_EQ(rows.size(), 1u);
    // The index counts shown rows, not list places: the third entry is now row 0.
    EXPECT_EQ(list[2].listIndex, 0);
    EXPECT_EQ(RouteListColumns({true, kSearchFrom, ""}), 2);
    EXPECT_EQ(RouteListColumns({true, kSearchName, ""}), 4);
    EXPECT_EQ(RouteListRows(list, {true, kSearchName, "o"}).size(), 2u);
    // The search reads the stored name, not the caption with "#", so the capital letter finds the
    // generated name.
    EXPECT_EQ(RouteListRows(list, {true, kSearchName, "\xC3\x85"}).size(), 1u) << "a Latin letter in either case";
    EXPECT_EQ(RouteListRows(list, {true, kSearchTag, ""}).size(), 3u);  // an empty tag set matches all
}

TEST(ObjectListSize, RowsAndLayout)
{
    // Height is 23 pixels a row plus the list top plus 47, or 76 with tabs. No routes still give
    // one row. The tag panel moves the top from 45 to 111 and lowers the row limit, from 38 to 35
    // in the big list, which keeps the window about as high: 995 against 992 pixels.
    struct Case {
        int rowCount;
        bool big, tags, tabs;
        int rows, top, windowHeight;
    } cases[] = {
        {3, false, false, false, 3, 45, 3 * 23 + 45 + 47},
        {0, false, false, false, 1, 45, 23 + 45 + 47},
        {100, true, false, true, 38, 45, 38 * 23 + 45 + 76},
        {100, true, true, true, 35, 111, 35 * 23 + 111 + 76},
        {9, false, true, false, 5, 111, 5 * 23 + 111 + 47},
    };
    for (const Case& c : cases) {
        const ObjectListSize s = ComputeListSize(c.rowCount, c.big, c.tags, c.tabs);
        EXPECT_EQ(s.rows, c.rows) << c.rowCount;
        EXPECT_EQ(s.listTop, c.top);
        EXPECT_EQ(s.listHeight, c.rows * 23 + 8);
        EXPECT_EQ(s.windowHeight, c.windowHeight);
    }
}

}  // namespace
}  // namespace korvan::objects::test
