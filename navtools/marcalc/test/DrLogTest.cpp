// The daily dead-reckoning log: block texts, check values, files per day.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "navtools/marcalc/DrLog.h"
#include "outside/chartengine/geo/Units.h"

using namespace korvan::navtools::marcalc;

namespace {

// Takes calendar figures and stores them the way std::tm counts: years from 1900 and months from
// 0, so Clock(2026, 3, 7, 14, 5) holds tm_year 126 and tm_mon 2. Seconds, weekday and day of the
// year stay 0.
std::tm Clock(int year, int month, int day, int hour, int minute)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

// The common sample entry; tests change one field of it at a time. toGeoPoint takes longitude
// first, so 10.5, 59.25 is logged as 59° 15.000' N 010° 30.000' E. LOP numbers 0 and 4 come out as
// "EBL 1" and "VRM 2".
DrLogEntry Entry(DrEvent event)
{
    return {.event = event,
            .position = ce::geo::toGeoPoint(10.5, 59.25),
            .clock = Clock(2026, 3, 7, 14, 5),
            .cogDeg = 45.5f,
            .sogKnots = 12.3f,
            .lops = {{0, ce::geo::toGeoPoint(10.6, 59.3), " 045.0 \xC2\xB0", "0:12"},
                     {4, ce::geo::toGeoPoint(10.4, 59.2), " 2.5 NM", "1:00"}},
            .sensorPosition = ce::geo::toGeoPoint(10.51, 59.26)};
}

// Binary mode keeps CR LF as stored on platforms that would otherwise translate it. A file that
// cannot be opened gives an empty string, so the caller's text check fails instead of this
// throwing.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DrLogTest, BlocksCarryTheirEventsLines)
{
    const DrLogBlock ep = BuildDrLogBlock(Entry(DrEvent::ManualEp));
    // Compares the whole first line with its line feed. Without a line feed, npos + 1 wraps to 0
    // and the empty substring fails the check.
    EXPECT_EQ(ep.text.substr(0, ep.text.find('\n') + 1), "Manual positioned EP symbol 07.03.26  14:05\n");
    EXPECT_NE(ep.text.find("EP       59\xC2\xB0 15.000' N   010\xC2\xB0 30.000' E   COG:045.5\xC2\xB0   SOG:12.3kn\n"),
              std::string::npos)
        << ep.text;
    // The LOP's text already begins with a space, which adds to the column gap before 045.0.
    EXPECT_NE(ep.text.find("EBL 1    59\xC2\xB0 18.000' N   010\xC2\xB0 36.000' E    045.0 \xC2\xB0   age: 0:12 min.\n"),
              std::string::npos)
        << ep.text;
    EXPECT_NE(ep.text.find("VRM 2    59\xC2\xB0 12.000' N   010\xC2\xB0 24.000' E    2.5 NM   age: 1:00 min.\n"),
              std::string::npos)
        << ep.text;
    // The entry does carry a sensor position; this event must not print it.
    EXPECT_EQ(ep.text.find("GPS"), std::string::npos);
    EXPECT_TRUE(ep.text.ends_with("\n\n"));

    // The DR start from a mark and the DR stop have no LOP lines; the stop has the sensor's position.
    const DrLogBlock start = BuildDrLogBlock(Entry(DrEvent::EpSelectedDrStart));
    EXPECT_TRUE(start.text.starts_with("EP symbol selected DR start 07.03.26  14:05\n"));
    // The sample's two LOPs are still in the entry, so their absence depends on the event alone.
    EXPECT_EQ(start.text.find("EBL"), std::string::npos);
    const DrLogBlock stop = BuildDrLogBlock(Entry(DrEvent::DrCancelled));
    EXPECT_TRUE(stop.text.starts_with("DR cancelled 07.03.26  14:05\nDR       59\xC2\xB0 15.000' N")) << stop.text;
    EXPECT_EQ(stop.text.find("VRM"), std::string::npos);
    // 59.26 and 10.51 degrees give 15.600 and 30.600 minutes, which tells this line from the DR
    // position's 15.000 and 30.000.
    EXPECT_NE(stop.text.find("GPS      59\xC2\xB0 15.600' N   010\xC2\xB0 30.600' E\n"), std::string::npos) << stop.text;
    // Without a sensor position the line repeats the DR position.
    DrLogEntry noSensor = Entry(DrEvent::DrCancelled);
    noSensor.sensorPosition.reset();
    EXPECT_NE(BuildDrLogBlock(noSensor).text.find("GPS      59\xC2\xB0 15.000' N   010\xC2\xB0 30.000' E\n"), std::string::npos);
}

TEST(DrLogTest, TheCheckValueFollowsTheLoggedFigures)
{
    const DrLogBlock a = BuildDrLogBlock(Entry(DrEvent::AutoDrFromLops));
    const DrLogBlock b = BuildDrLogBlock(Entry(DrEvent::AutoDrFromLops));
    EXPECT_EQ(a.check, b.check);
    char hex[16];
    // The block closes with its check value in upper-case hex without leading zeros, then an empty
    // line.
    std::snprintf(hex, sizeof hex, "%X\n\n", a.check);
    EXPECT_TRUE(a.text.ends_with(hex));

    DrLogEntry moved = Entry(DrEvent::AutoDrFromLops);
    // Latitude is not stored in degrees, so the step is converted first; it turns the logged
    // 15.000' into 15.001'.
    moved.position.lat += ce::geo::deg2nrm(0.001 / 60);  // one digit of the logged minutes
    EXPECT_NE(BuildDrLogBlock(moved).check, a.check);
    DrLogEntry faster = Entry(DrEvent::AutoDrFromLops);
    faster.sogKnots = 12.4f;
    EXPECT_NE(BuildDrLogBlock(faster).check, a.check);
    DrLogEntry lop = Entry(DrEvent::AutoDrFromLops);
    // Moves the second LOP, the range, by one minute of longitude: 24.000' becomes 25.000'. The
    // LOP lines therefore count towards the check value too.
    lop.lops[1].anchor.lon += ce::geo::deg2nrm(1.0 / 60);
    EXPECT_NE(BuildDrLogBlock(lop).check, a.check);
}

TEST(DrLogTest, BlocksAreAppendedToTheFileOfTheirDay)
{
    // The folder starts without a Log subfolder, so the first append has to succeed without one.
    // It is removed with its contents when dir goes out of scope.
    QTemporaryDir dir;
    const std::filesystem::path home = dir.path().toStdString();
    DrLogEntry late = Entry(DrEvent::ManualEp);
    late.clock = Clock(2026, 12, 31, 23, 59);
    DrLogEntry next = Entry(DrEvent::DrCancelled);
    // One minute after the other entry, yet day, month and year all change, so it belongs in
    // DR270101.txt.
    next.clock = Clock(2027, 1, 1, 0, 0);
    ASSERT_TRUE(AppendDrLog(home, late));
    // The same entry again: repeats are not dropped, and the file must hold both blocks.
    ASSERT_TRUE(AppendDrLog(home, late));
    ASSERT_TRUE(AppendDrLog(home, next));

    const std::filesystem::path first = home / "Log" / "DR261231.txt";
    EXPECT_EQ(DrLogFile(home, 2026, 12, 31), first);
    const std::string text = ReadFile(first);
    // Windows-1252, CR LF; the second block follows the empty line that ends the first.
    const std::string block = "Manual positioned EP symbol 31.12.26  23:59\r\nEP       59\xB0 15.000' N";
    EXPECT_EQ(text.find(block), 0u) << text;
    // Searching from offset 1 skips the copy found at 0.
    const size_t second = text.find(block, 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(text.substr(second - 4, 4), "\r\n\r\n");
    // The first line feed in the file must be the one of the first CR LF, so no bare line feed
    // comes before it.
    EXPECT_EQ(text.find('\n', 0), text.find("\r\n", 0) + 1);
    EXPECT_TRUE(ReadFile(home / "Log" / "DR270101.txt").starts_with("DR cancelled 01.01.27  00:00\r\n"));

    // A folder that cannot hold the file: nothing is written, and that is said.
    std::ofstream(home / "blocked") << "a file, not a folder";
    EXPECT_FALSE(AppendDrLog(home / "blocked", late));
}

}  // namespace
