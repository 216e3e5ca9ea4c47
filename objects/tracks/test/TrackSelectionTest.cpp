// The shown past tracks: the time bounds of the settings, the recent-period list, and the
// soundings export.

#include <ctime>

#include "objects/tracks/TrackSelection.h"
#include "objects/test/StoreFixture.h"

namespace korvan::objects::test {
namespace {

// Works in the machine's own time zone, as the code under test does. With tm_isdst at -1 mktime
// finds out itself whether summer time applies.
std::time_t Local(int y, int mo, int d, int h, int mi, int s = 0) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

TEST(TrackSelection, BoundsOfTheSettings) {
    const std::time_t now = Local(2024, 5, 10, 14, 0);
    // A day's bound falls on 00:00:01 local time, hence the extra second here and below.
    const uint32_t today = uint32_t(Local(2024, 5, 10, 0, 0, 1));
    TrackWindowSettings s;
    s.lastDays = 1500;
    TrackTimeBounds b = ComputeTrackBounds(s, now);
    EXPECT_EQ(b.after, kAllTracksTime);
    s.lastDays = 1.0 / 24;
    b = ComputeTrackBounds(s, now);
    EXPECT_EQ(b.after, today);
    // A twenty-fourth of a day is 3600 seconds, so points are cut at one hour ago while after
    // stays at the start of today.
    EXPECT_EQ(b.afterTime, uint32_t(now - 3600));
    EXPECT_EQ(b.from, kAllTracksTime);
    s.lastDays = 2;
    b = ComputeTrackBounds(s, now);
    EXPECT_EQ(b.after, uint32_t(Local(2024, 5, 8, 0, 0, 1)));
    s = {.fixedSpan = true, .fromDate = 45413, .toDate = 45414, .afterDate = 45420};  // 1, 2 and 8 May 2024
    b = ComputeTrackBounds(s, now);
    EXPECT_EQ(b.from, uint32_t(Local(2024, 5, 1, 0, 0, 1)));
    EXPECT_EQ(b.to, uint32_t(Local(2024, 5, 2, 0, 0, 1)));
    EXPECT_EQ(b.after, uint32_t(Local(2024, 5, 8, 0, 0, 1)));
}

TEST(TrackSelection, RecentPeriodLines) {
    const struct {
        double days;
        int lines;
        int line;
    } cases[] = {{0.5, 11, 1}, {0, 11, 2}, {0.25, 11, 0}, {1500, 11, 10}, {1500, 10, -1}, {1000, 10, -1}, {5, 11, 5}};
    for (const auto& c : cases) EXPECT_EQ(PeriodLineOfDays(c.days, c.lines), c.line) << c.days << " in " << c.lines;
    EXPECT_DOUBLE_EQ(PeriodDaysOfLine(0, 3.0), 0.125);
    EXPECT_DOUBLE_EQ(PeriodDaysOfLine(10, 1.0), 1000);
}

class TrackSoundingsTest : public StoreTest {};

TEST_F(TrackSoundingsTest, ExportSkipsShallowAndNearPointsAndTheTrackBeingRecorded) {
    Open();
    const TrackTimeBounds all{kAllTracksTime, kAllTracksTime, kAllTracksTime, kAllTracksTime};
    EXPECT_EQ(TrackSoundingsCsv(*db, all), "") << "no tracks, an empty file";
    const uint32_t t = uint32_t(Local(2024, 5, 1, 14, 5));
    IdRecord track = Header(kKindTrack, 1001, StoreUnits(59.9), StoreUnits(10.76));
    track.count = 4;
    track.time = t;
    ASSERT_EQ(Add(track), 0);
    struct P {
        int32_t dlat, dlon;
        uint16_t depth;
        int16_t scale;
    };
    // Point 1 is written as 12.3 m. Point 2 is 50 units of latitude and 100 of longitude away,
    // within the spacing, and is dropped. Point 3 is far enough but 0.5 m deep. Point 4 lies 300
    // units north, 0.03 minutes, and gives 9.5 m.
    const P points[] = {{0, 0, 123, 1}, {50, 100, 200, 1}, {0, 400, 50, 0}, {300, 0, 950, 0}};
    for (uint16_t i = 0; i < 4; ++i) {
        PointRecord p;
        p.id = 1001;
        p.number = uint16_t(i + 1);
        p.lat = StoreUnits(59 + 54.123 / 60) + points[i].dlat;
        p.lon = StoreUnits(10 + 45.678 / 60) + points[i].dlon;
        p.time = t;
        p.depth = points[i].depth;
        p.depthScale = points[i].scale;
        ASSERT_EQ(db->Engine().InsertRecord(kPointFile, rec::Bytes(p)), 0);
    }
    IdRecord recording = Header(kKindTrack, 1002, StoreUnits(58.0), StoreUnits(10.0));
    // This count keeps the export from reading the point that is added under the id below.
    recording.count = 0;
    ASSERT_EQ(Add(recording), 0);
    ASSERT_EQ(AddPoint(1002, 1), 0);
    const std::string csv = TrackSoundingsCsv(*db, all);
    // One byte, as in Windows-1252. It is a separate string because the digits that follow would
    // otherwise be read as part of the hex escape.
    const std::string deg = "\xB0";
    EXPECT_EQ(csv, "2024.05.01 14:05; 59" + deg + "54.123'N;010" + deg + "45.678'E;12,3\r\n" +
                       "2024.05.01 14:05; 59" + deg + "54.153'N;010" + deg + "45.678'E;9,5\r\n");
}

}  // namespace
}  // namespace korvan::objects::test
