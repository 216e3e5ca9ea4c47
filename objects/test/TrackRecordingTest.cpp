/*
 * Checks how tracks get into the store. StartTrack picks an id, stores the header and records
 * point 1, RecordTrackPoint adds the ship's current values under the next number, and
 * UpdateTrackHeader brings the end position up to date. Tests change own to steer what is recorded
 * and read counters for the id and point number. A target's history is saved as a track in one
 * call.
 */
#include "objects/test/StoreFixture.h"

namespace korvan::objects::test {
namespace {

// A missing point fails the test with its id and number, and a default record is returned so that
// the remaining checks still run.
PointRecord ReadPoint(TDbObj& db, int32_t id, uint16_t number) {
    PointRecord p;
    auto& e = db.Engine();
    EXPECT_EQ(e.ReadEqual(PointIndex, StoreKey::Point(e, id, number), rec::Bytes(p)), 0) << id << "/" << number;
    return p;
}

TEST_F(StoreTest, StartTrackStoresTheHeaderAndAFirstPointWithScaledValues) {
    Open();
    db->StartTrack();
    const int32_t id = counters.currentTrackId;
    ASSERT_EQ(id, 1001);
    IdRecord h;
    ASSERT_EQ(db->ReadHeader(kKindTrack, id, h), 0);
    EXPECT_EQ(h.type, 1);
    EXPECT_EQ(h.lat1, 35550000);  // 59.25 degrees
    EXPECT_EQ(h.lon1, 6300000);   // 10.5 degrees
    EXPECT_EQ(counters.pointCounter, 1);
    const PointRecord p = ReadPoint(*db, id, 1);
    EXPECT_EQ(p.speed, 123);
    EXPECT_EQ(p.course, 456);
    EXPECT_EQ(p.temperature, 750);
    EXPECT_EQ(p.depth, 222);
    EXPECT_EQ(p.depthScale, 222);
    EXPECT_EQ(p.windSpeed, 555);
    EXPECT_EQ(p.windDirection, 2700);
    EXPECT_EQ(p.time, now);
    EXPECT_EQ(p.mark, 0);
}

TEST_F(StoreTest, NoPositionRecordsNothing) {
    Open();
    db->StartTrack();
    // Latitude and longitude both at zero count as no position, so the counter stays on the point
    // StartTrack wrote.
    own.lonDeg = own.latDeg = 0;
    EXPECT_FALSE(db->RecordTrackPoint());
    EXPECT_EQ(counters.pointCounter, 1);
}

TEST_F(StoreTest, ATrackStartingWhereAStoredOneStartsStillGetsItsHeader) {
    Open();
    db->StartTrack();
    const int32_t first = counters.currentTrackId;
    // The same kind and position would give a duplicate key, so this header is stored one
    // longitude unit further east.
    db->StartTrack();  // same position, same kind
    const int32_t second = counters.currentTrackId;
    ASSERT_NE(second, first);
    EXPECT_EQ(counters.previousTrackId, first);
    IdRecord a, b;
    ASSERT_EQ(db->ReadHeader(kKindTrack, first, a), 0);
    ASSERT_EQ(db->ReadHeader(kKindTrack, second, b), 0);
    EXPECT_EQ(b.lon1, a.lon1 + 1);
    EXPECT_EQ(counters.pointCounter, 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(StoreTest, RecordingAnExistingPointRewritesIt) {
    Open();
    db->StartTrack();
    const int32_t id = counters.currentTrackId;
    db->track.pointCounter = 0;  // the next point gets number 1 again
    own.sogKn = 3.0;
    ASSERT_TRUE(db->RecordTrackPoint());
    EXPECT_EQ(CountPoints(id), 1);
    EXPECT_EQ(ReadPoint(*db, id, 1).speed, 30);
    db->PointBuffer.number = 2;
    EXPECT_TRUE(db->SavePoint());   // added
    EXPECT_FALSE(db->SavePoint());  // rewritten
}

TEST_F(StoreTest, RecordingContinuesAfterARestart) {
    Open();
    db->StartTrack();
    db->RecordTrackPoint();
    const int32_t id = counters.currentTrackId;
    db->CloseDatabase();
    Reset();
    Open();
    own.latDeg = 59.5;
    ASSERT_TRUE(db->RecordTrackPoint());
    // Points 1 and 2 were written before closing. The counter has to survive the restart, or this
    // point would overwrite an earlier one.
    EXPECT_EQ(ReadPoint(*db, id, 3).lat, 35700000);

    db->UpdateTrackHeader();
    IdRecord h;
    ASSERT_EQ(db->ReadHeader(kKindTrack, id, h), 0);
    EXPECT_EQ(h.lat2, 35700000);
    // Three points were recorded by the calls above; UpdateTrackHeader adds the fourth.
    EXPECT_EQ(CountPoints(id), 4);
}

TEST_F(StoreTest, TargetHistoryBecomesATrackFromFiveEntries) {
    Open();
    std::vector<TargetHistoryEntry> four(4, TargetHistoryEntry{1, 2, 3, 4, 5});
    db->SaveTargetTrack(four, 7, "");
    EXPECT_EQ(four.size(), 4u);
    EXPECT_FALSE(HasHeader(kKindTrack, 9001));

    std::vector<TargetHistoryEntry> five;
    // Index 0 is the newest entry, at 10 degrees; each later one is 60 seconds older, up to 14
    // degrees.
    for (int i = 0; i < 5; ++i) five.push_back({10.0 + i, 60.0, 11.5, 90.0, now - uint32_t(i) * 60});
    db->SaveTargetTrack(five, 7, "");
    IdRecord h;
    ASSERT_EQ(db->ReadHeader(kKindTrack, 9001, h), 0);
    EXPECT_STREQ(h.text, "ARPA");
    EXPECT_EQ(h.count, 5);
    EXPECT_EQ(h.type, 7);
    EXPECT_EQ(h.lon1, StoreUnits(14.0));  // the oldest entry first
    EXPECT_EQ(h.lon2, StoreUnits(10.0));
    EXPECT_EQ(CountPoints(9001), 5);
    // Points are numbered in the order of the history, so the oldest position is number 5 although
    // the header starts with it.
    EXPECT_EQ(ReadPoint(*db, 9001, 5).lon, StoreUnits(14.0));
    ASSERT_EQ(five.size(), 1u);
    EXPECT_EQ(five[0].lonDeg, 14.0);
}

}  // namespace
}  // namespace korvan::objects::test
