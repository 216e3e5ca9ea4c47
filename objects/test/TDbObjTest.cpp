/*
 * Exercises the object store on its database files: opening with lost or damaged files, adding
 * headers, giving out ids and point numbers, the shown list, deletion and the conversion of
 * degrees to stored units. An object is spread over a header, points and texts under one id, so
 * the deletion tests look at all three. Error boxes and messages are collected by the fixture and
 * checked as well.
 */
#include "objects/test/StoreFixture.h"

#include <fstream>
#include <functional>
#include <set>

namespace korvan::objects::test {
namespace {

namespace fs = std::filesystem;

const char* const kStoreFiles[] = {"Data_A/id", "Data_A/point", "Data_A/info", "Replay/aisinfo"};

TEST_F(StoreTest, StartUpEdgeCases) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> prepare;  // after a first start that stored objects
        bool opens;
        const char* caption;  // error box expected, or empty
        // A lost index is restored from its data file and the point survives, giving 1; with the
        // point data itself gone the count is 0.
        int points;           // points of route 5 after the restart
    };
    const std::vector<Case> cases = {
        {"all files present", [](const fs::path&) {}, true, "", 1},
        {"lost id index file", [](const fs::path& h) { fs::remove(h / "Data_A/id.idx"); }, true, "", 1},
        {"lost every index file",
         [](const fs::path& h) {
             for (const char* f : kStoreFiles) fs::remove(h / (std::string(f) + ".idx"));
         },
         true, "", 1},
        {"lost point data file: created empty", [](const fs::path& h) { fs::remove(h / "Data_A/point.dat"); }, true, "", 0},
        {"unreadable id data file", [](const fs::path& h) { std::ofstream(h / "Data_A/id.dat") << std::string(5000, 'x'); },
         false, "db OpenId ERROR", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* f : kStoreFiles) {
            fs::remove(home / (std::string(f) + ".dat"));
            fs::remove(home / (std::string(f) + ".idx"));
        }
        boxes.clear();
        Reset();
        ASSERT_TRUE(db->OpenDatabase());
        for (const char* f : kStoreFiles) EXPECT_TRUE(fs::exists(home / (std::string(f) + ".dat"))) << f;  // created
        ASSERT_EQ(Add(Header(kKindRoute, 5, 100, 200)), 0);
        ASSERT_EQ(AddPoint(5, 1), 0);
        ASSERT_EQ(AddText(5, 1, "{FR}Oslo\r\n"), 0);
        db->CloseDatabase();

        c.prepare(home.path());
        // Read after prepare, so in the unreadable case it holds the 5000 damaged bytes that must
        // still be there after the failed opening.
        const std::string idBefore = korvan::test::readFile(home / "Data_A/id.dat");
        Reset();
        EXPECT_EQ(db->OpenDatabase(), c.opens);
        if (!c.opens) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, c.caption);
            EXPECT_EQ(boxes[0].flags, TDbObj::kStopBox);
            // The mariner's file is left for the repair program, never replaced by an empty one.
            EXPECT_EQ(korvan::test::readFile(home / "Data_A/id.dat"), idBefore);
            continue;
        }
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(HasHeader(kKindRoute, 5));
        EXPECT_TRUE(HasText(5, 1));
        EXPECT_EQ(CountPoints(5), c.points);
        db->CloseDatabase();
    }
}

TEST_F(StoreTest, SameFirstPositionIsMovedOneUnitEast) {
    Open();
    IdRecord a = Header(kKindRoute, 1, 3600000, 600000);
    IdRecord b = Header(kKindRoute, 2, 3600000, 600000);
    IdRecord c = Header(kKindRoute, 3, 3600000, 600000);
    ASSERT_EQ(db->AddHeaderNudged(a, false, 10), 0);
    // The call changes the record it is given, so the caller sees the position really stored. b
    // clashes with a and moves one unit in longitude; c, with the flag set, moves in latitude
    // instead.
    ASSERT_EQ(db->AddHeaderNudged(b, false, 10), 0);
    ASSERT_EQ(db->AddHeaderNudged(c, true, 10), 0);
    EXPECT_EQ(b.lon1, a.lon1 + 1);
    EXPECT_EQ(c.lat1, a.lat1 + 1);
    IdRecord d = Header(kKindRoute, 4, 3600000, 600000);
    EXPECT_EQ(db->AddHeaderNudged(d, false, 1), rec::kDuplicateKey);  // single-point writers do not retry
}

TEST_F(StoreTest, ExtraPointNumbersRunOutAfter49) {
    Open();
    std::set<int> given;
    for (int i = 0; i < 49; ++i) {
        // Each number is stored as a point before the next is asked for, since that is what marks
        // it as taken. 501 to 549 are 49 numbers, after which the answer is -1.
        const int n = db->NewExtraPointNumber(77);
        ASSERT_GE(n, 501);
        ASSERT_LE(n, 549);
        given.insert(n);
        ASSERT_EQ(AddPoint(77, uint16_t(n)), 0);
    }
    EXPECT_EQ(given.size(), 49u);
    EXPECT_EQ(db->NewExtraPointNumber(77), -1);
}

TEST_F(StoreTest, NewIdsStartAboveTheirRangeBaseAndSkipTakenOnes) {
    Open();
    struct Case {
        int range;
        bool perStation;
        int32_t first;
    };
    // Asking for an id does not reserve it: 1001 is given here and can still be added below. Range
    // 2 takes its base from routeIdBase, so 500070000 gives 500070001.
    for (const Case c : {Case{1, false, 1001}, Case{3, false, 10001}, Case{4, false, 9001}, Case{5, false, 20001},
                         Case{10, false, 200001}, Case{2, false, 1}, Case{2, true, 500070001}}) {
        db->links.routeIdBase = [&c] { return c.perStation ? 500070000 : 0; };
        EXPECT_EQ(db->NewObjectId(c.range), c.first) << c.range;
    }
    const int32_t r9 = db->NewObjectId(9);
    EXPECT_GT(r9, 100001 - 1);
    EXPECT_LE(r9, 100100);

    // Taken ids are skipped; points and texts left under the new id are removed.
    ASSERT_EQ(Add(Header(kKindTrack, 1001)), 0);
    ASSERT_EQ(Add(Header(kKindSymbol, 1002, 5, 5)), 0);
    ASSERT_EQ(AddPoint(1003, 1), 0);
    ASSERT_EQ(AddText(1003, 0, "left over"), 0);
    EXPECT_EQ(db->NewObjectId(1), 1003);
    EXPECT_EQ(CountPoints(1003), 0);
    EXPECT_FALSE(HasText(1003, 0));
}

TEST_F(StoreTest, ShownListKeepsTheLastEntryForOverflow) {
    // Ids 1 to 99 leave one of the 100 slots free. 500 goes into it and is then overwritten by
    // 600, so the newest pick wins.
    for (int32_t id = 1; id <= 99; ++id) db->AddToShownList(id);
    db->AddToShownList(500);
    db->AddToShownList(600);
    EXPECT_EQ(db->ShownObjectList[99], 600);
    EXPECT_TRUE(db->IsShown(99));
    EXPECT_FALSE(db->IsShown(500));
    db->track.currentTrackId = 4242;
    EXPECT_TRUE(db->IsShown(4242));
}

TEST_F(StoreTest, DeletionKeepsYoungTracksAndTheRecordedOne) {
    Open();
    constexpr uint32_t kDay = 86400;
    struct Case {
        const char* what;
        IdRecord header;
        bool stays;
    };
    // The id doubles as latitude and longitude, which gives each track its own first position.
    // length is in tenths of a mile.
    auto track = [&](int32_t id, uint32_t ageDays, uint16_t length, int16_t type = 1) {
        IdRecord h = Header(kKindTrack, id, id, id);
        h.time = now - ageDays * kDay;
        h.length = length;
        h.type = type;
        h.count = 20;
        return h;
    };
    // The age limit lies between 92 and 94 days. The last two tracks are one day old and go all
    // the same, one for its length, the other for its type despite its 5 NM.
    const std::vector<Case> cases = {
        {"92 days, 0.5 NM", track(1001, 92, 5), true},
        {"94 days", track(1002, 94, 5), false},
        {"young but 0.1 NM", track(1003, 1, 1), false},
        {"young target track of type 3", track(1004, 1, 50, 3), false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Add(c.header), 0);
        ASSERT_EQ(AddPoint(c.header.id, 1), 0);
        ASSERT_EQ(AddText(c.header.id, 0, "text"), 0);
    }
    db->links.TrackDeleteNotice = true;
    for (const Case& c : cases) {
        db->DeleteObject(kKindTrack, c.header.id);
        EXPECT_EQ(HasHeader(kKindTrack, c.header.id), c.stays) << c.what;
        EXPECT_EQ(CountPoints(c.header.id), c.stays ? 1 : 0) << c.what;
        EXPECT_EQ(HasText(c.header.id, 0), c.stays) << c.what;
    }
    ASSERT_EQ(messages.size(), 1u);  // the notice shows once
    EXPECT_EQ(messages[0].caption, "AuxText:22|Info !");
    EXPECT_EQ(messages[0].number, 1) << "the pointer is put at the message anchor first";
    db->DeleteObject(kKindTrack, 1001);
    EXPECT_EQ(messages.size(), 1u);

    // The track being recorded stays, whatever the shared header buffer holds.
    ASSERT_EQ(Add(track(1010, 400, 50)), 0);
    db->track.currentTrackId = 1010;
    // The buffer describes a track short enough to be deleted, and 1010 itself is 400 days old.
    // Being the current track is what keeps it.
    db->HeaderBuffer = track(1001, 1, 1);
    db->DeleteObject(kKindTrack, 1010);
    EXPECT_TRUE(HasHeader(kKindTrack, 1010));

    // Points under the current id without a header (left after a refused start) are removed.
    db->track.currentTrackId = 1020;
    ASSERT_EQ(AddPoint(1020, 1), 0);
    db->DeleteObject(kKindTrack, 1020);
    EXPECT_EQ(CountPoints(1020), 0);
}

TEST_F(StoreTest, DeletingARouteTakesItsIndexLinesAndOrphanPointsGo) {
    Open();
    ASSERT_EQ(Add(Header(kKindRoute, 7, 1, 1)), 0);
    ASSERT_EQ(Add(Header(kKindLine, 8, 2, 2)), 0);
    for (int32_t i = 0; i < 3; ++i) {
        IdRecord line = Header(kKindIndexLine, 20001 + i, 10 + i, 10 + i);
        // In an index line the time field holds the id of the object it belongs to, not a time.
        line.time = i < 2 ? 7 : 8;  // two belong to route 7, one names 8
        ASSERT_EQ(Add(line), 0);
    }
    db->DeleteObject(kKindLine, 8);
    EXPECT_TRUE(HasHeader(kKindIndexLine, 20003));  // a line object leaves index lines
    db->DeleteObject(kKindRoute, 7);
    EXPECT_FALSE(HasHeader(kKindRoute, 7));
    EXPECT_FALSE(HasHeader(kKindIndexLine, 20001));
    EXPECT_FALSE(HasHeader(kKindIndexLine, 20002));
    EXPECT_TRUE(HasHeader(kKindIndexLine, 20003));

    for (uint16_t n = 1; n <= 3; ++n) ASSERT_EQ(AddPoint(55, n), 0);
    ASSERT_EQ(AddText(55, 1, "x"), 0);
    db->DeleteObject(kKindLine, 55);  // no header at all
    EXPECT_EQ(CountPoints(55), 0);
    EXPECT_FALSE(HasText(55, 1));
}

// Degrees read back from stored units convert to the same units, so saving a loaded object
// again moves none of its points; other values are truncated toward zero.
TEST(StoreUnitsTest, StoredUnitsSurviveTheRoundTripAndFractionsAreTruncated)
{
    for (int32_t units : {0, 1, -1, 23310000, -45678901, 6000000, 107999999, -107999999, 54000000, 35999999}) {
        // The quotient is seldom exact in binary, and multiplying back can land just below the
        // whole number. Plain truncation would then lose a unit, so StoreUnits must absorb that
        // error and still cut real fractions.
        EXPECT_EQ(StoreUnits(units / 600000.0), units) << units;
    }
    int32_t lost = 0;
    for (int32_t units = 23000000; units < 23100000; ++units)
        if (StoreUnits(units / 600000.0) != units) ++lost;
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(StoreUnits(59.25), 35550000);
    // 10.0000009 degrees is 6000000.54 units. The fraction is dropped, and for the negative value
    // that means -6000000, not -6000001.
    EXPECT_EQ(StoreUnits(10.0000009), 6000000) << "a fraction of a unit is truncated";
    EXPECT_EQ(StoreUnits(-10.0000009), -6000000);
}

}  // namespace
}  // namespace korvan::objects::test
