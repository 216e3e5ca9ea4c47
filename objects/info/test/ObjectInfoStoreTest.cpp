// Storing what the object information window changed: names, depth marks, fill, texts and
// their deletion, a route's texts, name and remarks in the route record, and the critical
// points of a route that are added on a leg or removed, which empty the route record for a
// reload from the store.

#include <gtest/gtest.h>

#include <cstring>

#include "objects/StoreKeys.h"
#include "objects/info/ObjectInfoStore.h"
#include "objects/test/StoreFixture.h"

namespace korvan::objects {
namespace {

// Each test stores a header with PickOf, fills the shared edits and context, calls Store and reads
// the records back from the database. Both members keep their state between calls, so a test that
// stores twice must set the modified flags again or reset edits.
class ObjectInfoStoreTest : public test::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        Open();
        // Differs from the fixture's own time, so a header stamped by the store call can be
        // recognised by its time.
        context.now = now + 60;
    }
    ObjectPick PickOf(int16_t kind, int32_t id, int16_t type = 1)
    {
        // Coordinates count 1/600000 degree: 6000000 is 10 degrees, and 35000000 is about 58.33
        // degrees. The id shifts the first value, so objects of different ids do not coincide.
        IdRecord h = Header(kind, id, 35000000 + id, 6000000);
        h.lat2 = 35006000;
        h.lon2 = 6006000;
        h.type = type;
        // Length and count start non-zero, so a test can see whether storing cleared them to 0.
        h.length = 55;
        h.count = 7;
        EXPECT_EQ(Add(h), 0);
        ObjectPick pick;
        pick.header = h;
        return pick;
    }
    // Reads the database again instead of trusting the pick, which the store call may have changed
    // itself.
    IdRecord Stored(int16_t kind, int32_t id)
    {
        IdRecord h;
        EXPECT_EQ(db->ReadHeader(kind, id, h), 0);
        return h;
    }
    // The result of ReadText is not checked, so a missing text cannot be told from an empty one
    // here; the deletion test asks HasText for that.
    std::string TextOf(int32_t id, uint16_t number)
    {
        std::string t;
        db->ReadText(id, number, t);
        return t;
    }
    // The call also writes to its arguments: it clears the modified flags in edits, may give the
    // pick a new infoNumber, and sets the replication countdown in the context.
    ObjectInfoStoreResult Store(ObjectPick& pick) { return StoreObjectInfo(*db, pick, edits, context); }

    ObjectInfoEdits edits;
    ObjectInfoStoreContext context;
};

TEST_F(ObjectInfoStoreTest, RenamingWritesTheHeaderAndMakesDepthMarks)
{
    ObjectPick line = PickOf(kKindLine, 300);
    edits.name = "Fairway";
    edits.nameModified = true;
    EXPECT_TRUE(Store(line).overlayDirty);
    IdRecord h = Stored(kKindLine, 300);
    EXPECT_STREQ(h.text, "Fairway");
    EXPECT_EQ(h.length, 0) << "the drawing measures the line again";
    EXPECT_EQ(h.count, 0);
    EXPECT_EQ(h.time, context.now);
    EXPECT_FALSE(edits.nameModified);

    ObjectPick mark = PickOf(kKindSymbol, 500, 4);
    // An "@" and a number at the start of a symbol's name turn it into a depth mark: 12 is stored
    // as length 120, in tenths, and the type goes from 4 to 6.
    edits.name = "@12 shoal";
    // The previous call cleared this flag; without setting it again the new name would not count
    // as a change.
    edits.nameModified = true;
    Store(mark);
    h = Stored(kKindSymbol, 500);
    EXPECT_EQ(h.length, 120);
    EXPECT_EQ(h.type, 6);
    EXPECT_EQ(h.count, 0);

    edits.name = std::string(40, 'N');
    edits.nameModified = true;
    Store(mark);
    EXPECT_EQ(std::strlen(Stored(kKindSymbol, 500).text), 29u) << "29 characters and the terminating zero";
}

TEST_F(ObjectInfoStoreTest, FillTogglesTheAreaType)
{
    // Switching the fill changes the tens of the type and keeps the units digit. A circle goes
    // between 3 and 23, a line between 13 and 23, and a type that already matches the wanted fill,
    // such as 20 or 5, stays as it is.
    const struct {
        int16_t kind, type;
        bool fill;
        int16_t stored;
    } cases[] = {
        {kKindCircle, 3, false, 23}, {kKindCircle, 23, true, 3},   {kKindRectangle, 20, true, 20},
        {kKindLine, 13, false, 23},  {kKindLine, 23, true, 13},    {kKindRectangle, 5, true, 5},
    };
    int32_t id = 600;
    for (const auto& c : cases) {
        // The id grows with each case, so every case works on a record of its own, whatever its
        // kind.
        ObjectPick pick = PickOf(c.kind, ++id, c.type);
        // Starts each case from default edits, so nothing set for the case before it can reach
        // this store call.
        edits = {};
        edits.fill = c.fill;
        edits.fillShown = true;
        edits.changed = true;
        Store(pick);
        EXPECT_EQ(Stored(c.kind, id).type, c.stored) << "kind " << c.kind << " type " << c.type;
        EXPECT_FALSE(edits.changed);
    }
}

TEST_F(ObjectInfoStoreTest, PositionLineTimeIsTheDayStartPlusTheTimeOfDay)
{
    ObjectPick pick = PickOf(kKindReceived8, 800);
    context.dayStart = 1'799'971'200u;
    edits.hour = 13;
    edits.minute = 45;
    edits.changed = true;
    Store(pick);
    // 13:45 is 46800 + 2700 = 49500 seconds, so 1799971200 becomes 1800020700. The entered time is
    // kept here, not context.now as after a rename.
    EXPECT_EQ(Stored(kKindReceived8, 800).time, context.dayStart + 13 * 3600 + 45 * 60);
}

TEST_F(ObjectInfoStoreTest, TextsAreWrittenAndEmptyTextsDeleted)
{
    ObjectPick pick = PickOf(kKindSymbol, 501);
    edits.text.freeText = "wreck";
    edits.text.tags.image = "/pics/wreck.png";
    edits.text.tags.from = "never stored for a symbol";
    edits.textModified = true;
    Store(pick);
    EXPECT_EQ(TextOf(501, 0), "{IM}/pics/wreck.png\r\nwreck");
    EXPECT_FALSE(edits.textModified);

    // With no tags and no free text the built text is empty, and an empty text is stored by
    // deleting its record.
    edits.text = {};
    edits.textModified = true;
    Store(pick);
    EXPECT_FALSE(HasText(501, 0));
    edits.textModified = true;
    Store(pick);  // no record to delete: nothing changes
    EXPECT_FALSE(HasText(501, 0));
    // Deleting the text must leave the object itself in the store.
    EXPECT_TRUE(HasHeader(kKindSymbol, 501));
}

TEST_F(ObjectInfoStoreTest, RouteTextsGoToTheStoreAndTheRouteRecord)
{
    auto route = std::make_unique<core::R_typ>();
    route->routeFrom = "Old from";
    route->routeOwner = "Old owner";
    // The context holds a plain pointer, so the route has to outlive every Store call that uses
    // it.
    context.route = route.get();
    ObjectPick pick = PickOf(kKindRoute, 900, 27);
    // Text number 1 is the text of the route's first point, the one that carries every tag and
    // that ReadObjectTexts reads.
    pick.infoNumber = 1;
    edits.text.tags.from = "Bergen";
    edits.text.tags.password = "pw";
    edits.text.freeText = "Scale 1:25000 pilot at 0600";
    edits.textModified = true;
    edits.name = "Coastal";
    edits.nameModified = true;
    const ObjectInfoStoreResult result = Store(pick);
    EXPECT_EQ(TextOf(900, 1), "{FR}Bergen\r\n{PW}pw\r\nScale 1:25000 pilot at 0600");
    EXPECT_EQ(route->routeFrom, "Bergen");
    EXPECT_EQ(route->routeOwner, "Old owner") << "an empty edit leaves the text as it was";
    EXPECT_EQ(route->routePassword, "pw");
    EXPECT_EQ(route->waypoints[0].remarks, "Scale 1:25000 pilot at 0600");
    EXPECT_STREQ(route->name, "Coastal");
    EXPECT_TRUE(result.routeRemarksChanged);
    EXPECT_EQ(context.replicationCountdown, 6) << "a replicated route is sent again";
    // The rename leaves a route's type alone, unlike that of a symbol whose name starts with "@".
    EXPECT_EQ(Stored(kKindRoute, 900).type, 27);
    EXPECT_STREQ(Stored(kKindRoute, 900).text, "Coastal");
}

TEST_F(ObjectInfoStoreTest, CriticalPointsAreAddedOnALegAndRemovedWhenSwitchedOff)
{
    auto route = std::make_unique<core::R_typ>();
    route->routeId = 910;
    route->count = 2;
    route->waypoints[0] = {.lon = 0, .lat = 0};
    route->waypoints[0].number = 1;
    // The new critical point is expected to take over this warning type and value from the
    // waypoint where its leg starts.
    route->waypoints[0].alarmType = 1;
    route->waypoints[0].alarmValue = 15;
    context.route = route.get();
    context.lastPickPosition = {0, 4660};  // about 0.01 NM north
    ObjectPick pick = PickOf(kKindRoute, 910, 1);
    // Point 1 is also what must survive at the end, when the critical point has been removed.
    ASSERT_EQ(AddPoint(910, 1), 0);
    pick.waypoint = 0;
    pick.infoNumber = 1;
    pick.storedPoint = false;  // a position on the leg from waypoint 1
    edits.changed = true;
    ObjectInfoStoreResult result = Store(pick);
    ASSERT_TRUE(result.reloadRoute);
    EXPECT_EQ(route->count, 0) << "emptied for the reload";
    // The pick now names the new record. Critical points are numbered from 501 on, apart from the
    // waypoints.
    EXPECT_EQ(pick.infoNumber, 501);
    auto& e = db->Engine();
    PointRecord p;
    ASSERT_EQ(e.ReadEqual(PointIndex, StoreKey::Point(e, 910, 501), rec::Bytes(p)), 0);
    EXPECT_EQ(p.mark, 1);
    EXPECT_EQ(p.alarmValue, 15);
    // In a critical point's record the course field links it to its leg: 1 is the number of the
    // waypoint in slot 0.
    EXPECT_EQ(p.course, 1) << "the leg's waypoint number";
    EXPECT_EQ(p.lat, pick.header.lat1);

    // As loaded again: the critical point in slot 501 keeps its store number; switched off it goes.
    route->waypoints[501].turnRadius = 501;
    // An alarm type of 0 means switched off, and for a critical point that removes the whole
    // record instead of storing a 0 in it.
    route->waypoints[501].alarmType = 0;
    pick.waypoint = 501;
    pick.storedPoint = true;
    edits = {};
    edits.changed = true;
    result = Store(pick);
    EXPECT_TRUE(result.reloadRoute);
    // KeyExists gives 0 when the key is absent, whereas 0 from ReadEqual above means the record
    // was found.
    EXPECT_EQ(e.KeyExists(PointIndex, StoreKey::Point(e, 910, 501)), 0);
    EXPECT_EQ(CountPoints(910), 1);
}

TEST_F(ObjectInfoStoreTest, AStoredWaypointKeepsItsWarningInItsPointRecord)
{
    auto route = std::make_unique<core::R_typ>();
    context.route = route.get();
    ObjectPick pick = PickOf(kKindRoute, 920, 1);
    ASSERT_EQ(AddPoint(920, 3), 0);
    route->waypoints[2].alarmType = 2;
    route->waypoints[2].alarmValue = 4;
    pick.waypoint = 2;
    // Store numbers are one above the slot: waypoint slot 2 belongs to point record 3. The two
    // must agree, since the warning is taken from the slot and written to the record.
    pick.infoNumber = 3;
    pick.storedPoint = true;
    edits.changed = true;
    // No point is added or removed, so the route in memory stays valid and needs no reload.
    EXPECT_FALSE(Store(pick).reloadRoute);
    auto& e = db->Engine();
    PointRecord p;
    ASSERT_EQ(e.ReadEqual(PointIndex, StoreKey::Point(e, 920, 3), rec::Bytes(p)), 0);
    EXPECT_EQ(p.mark, 2);
    EXPECT_EQ(p.alarmValue, 4);
    EXPECT_EQ(Stored(kKindRoute, 920).type, 1) << "a route's header is left to the route editor";
}

}  // namespace
}  // namespace korvan::objects
