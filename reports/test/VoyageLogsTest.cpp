/*
 * Builds recordings from single replay records, writes them as day files into a temporary program
 * folder and compares the 20-minute log, the hourly Ecdis log and the noon report with their
 * expected text. OwnShip and Other make the records, and Bytes joins them into the contents of a
 * file. Line and Listed produce the expected lines, while Body cuts a noon report down to the
 * parts its tests compare. The expected titles contain English day and month names, so the fixture
 * sets the default locale before each test and puts the C locale in place afterwards.
 */
#include "reports/VoyageLogs.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cstring>
#include <vector>

#include "core/helpers/Formatting.h"
#include "outside/chartengine/geo/Units.h"
#include "tests/TestSupport.h"

namespace korvan::reports {
namespace {

using replay::ReplayRecord;

constexpr double kLat = 59.0 + 1.954 / 60;   //  59°01.954'N
constexpr double kLon = 10.0 + 29.192 / 60;  // 010°29.192'E

// Speed, course and heading are in tenths: 125 is 12.5 kt, 453 is 045.3° and 470 is 047.0°. The
// time is the minute of the day, so 10:07 is stored as 607.
ReplayRecord OwnShip(int hour, int minute, double lat = kLat, double lon = kLon, uint16_t sog = 125, uint16_t cog = 453,
                     uint16_t hdg = 470)
{
    return {uint16_t(hour * 60 + minute), replay::kOwnShipTag, ce::geo::deg2nrm(lon), ce::geo::deg2nrm(lat), sog, cog, hdg};
}

// v1 and v2 take the places that hold speed and course in an own ship record. In a chart record
// they are the zoom step and the display flags.
ReplayRecord Other(int hour, int minute, uint32_t tag, double lat = kLat, double lon = kLon, uint16_t v1 = 0,
                   uint16_t v2 = 0)
{
    return {uint16_t(hour * 60 + minute), tag, ce::geo::deg2nrm(lon), ce::geo::deg2nrm(lat), v1, v2, 0};
}

std::string Bytes(const std::vector<ReplayRecord>& records)
{
    std::string bytes(records.size() * sizeof(ReplayRecord), '\0');
    // The records are copied just as they lie in memory, so a file has the layout of the struct.
    // The copy is skipped for an empty list, whose data() may be null.
    if (!records.empty()) std::memcpy(bytes.data(), records.data(), bytes.size());
    return bytes;
}

// "hh:mm" followed by the fixed text of a position at kLat, kLon with the default motion.
std::string Line(const char* time) { return std::string(time) + "   59\xb0" "01.954'N   010\xb0" "29.192'E   045.3\xb0   047.0\xb0   12.5 kt\r\n"; }

const ShipIdentity kShip{"NORDIC STAR", 257123456};
const QDate kDay(2026, 12, 18);
const std::string kTitleDate = "  mmsi:257123456  Friday, 18 December 2026";
const std::string kColumns = "\r\n\r\ntime    Lat.          Lon.           Crs.     Hdg.     Spd.\r\n";

class VoyageLogsTest : public ::testing::Test {
protected:
    // The long date in the title follows the default locale. That default belongs to the whole
    // process, so TearDown must replace it or later tests would run with it.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Declared first because the three paths below are built from it.
    test::TempProgramFolder home;
    // Day files are named yymmdd, so this is the recording of kDay and the next one that of the
    // day before.
    std::filesystem::path day = home / "Replay/261218.rpl";
    std::filesystem::path before = home / "Replay/261217.rpl";
    std::filesystem::path report = home / "log/report.txt";
};

TEST_F(VoyageLogsTest, CoordinatesAndMotionMakeTheFixedPositionLine)
{
    EXPECT_EQ(PositionLine(OwnShip(10, 7)), Line("10:07"));
    // South and west, single-digit values, standstill.
    EXPECT_EQ(PositionLine(OwnShip(0, 0, -(33 + 51.5 / 60), -(5 + 0.25 / 60), 0, 5, 3599)),
              "00:00   33\xb0" "51.500'S   005\xb0" "00.250'W   000.5\xb0   359.9\xb0    0.0 kt\r\n");
    // A minute recorded without a heading (0 with the course apart from it) shows dashes; a
    // heading of north with the course beside it stands.
    EXPECT_EQ(PositionLine(OwnShip(10, 7, kLat, kLon, 125, 453, 0)),
              "10:07   59\xb0" "01.954'N   010\xb0" "29.192'E   045.3\xb0   ---      12.5 kt\r\n");
    // A heading of 0 is believed when the course is near north. Here the course is 000.3°, so
    // 000.0° is printed, whereas the 045.3° above turned the same 0 into dashes.
    EXPECT_EQ(PositionLine(OwnShip(10, 7, kLat, kLon, 125, 3, 0)),
              "10:07   59\xb0" "01.954'N   010\xb0" "29.192'E   000.3\xb0   000.0\xb0   12.5 kt\r\n");
    // The nearness is measured round the circle: 359.7° is only 0.3° from north, although the
    // plain difference from 0 is large.
    EXPECT_NE(PositionLine(OwnShip(10, 7, kLat, kLon, 125, 3597, 0)).find("359.7\xb0   000.0\xb0"), std::string::npos);
}

TEST_F(VoyageLogsTest, TwentyMinuteLogTakesTheFirstPositionAtEachMarkCountingOnAfterAGap)
{
    // The first position is taken at once and the next mark is 10:20, so 10:10 and 10:19 are
    // passed over. For the 10:40 mark 10:39 is too early and 10:41 is taken. After the gap 11:30
    // is taken for the missed marks, the next mark is 11:40, and 11:35 is left out. The chart
    // record and the other ship at 10:07 add no line.
    home.write("Replay/261218.rpl",
               Bytes({OwnShip(10, 7), Other(10, 7, replay::kChartTag), Other(10, 7, 257000001), OwnShip(10, 10), OwnShip(10, 19),
                      OwnShip(10, 20), OwnShip(10, 39), OwnShip(10, 41), OwnShip(11, 30), OwnShip(11, 35), OwnShip(11, 40)}));
    ASSERT_TRUE(WriteLog20Min(day, report, kShip, kDay));
    EXPECT_EQ(test::readFile(report), "20 min. log NORDIC STAR" + kTitleDate + kColumns + Line("10:07") + Line("10:20") +
                                          Line("10:41") + Line("11:30") + Line("11:40"));
}

TEST_F(VoyageLogsTest, DetailLogListsTheHoursOwnShipChartAndOffsetRecords)
{
    // For an offset record the position fields hold a shift, not a place: half a minute south and
    // a quarter of a minute east.
    const ReplayRecord offset = Other(5, 0, replay::kOffsetTag, -0.5 / 60, 0.25 / 60, 14, 0);
    // Only hour 5 is wanted, so 4:59 and 6:00 fall outside, as do the two records tagged as other
    // ships. The own ship record of 5:45 stands after the one of 6:00 and is not listed either:
    // the first record past the hour ends the reading.
    home.write("Replay/261218.rpl",
               Bytes({OwnShip(4, 59), Other(4, 59, replay::kChartTag, kLat, kLon, 3, 0), OwnShip(5, 0),
                      Other(5, 0, replay::kChartTag, kLat, kLon, 14, replay::kDisplayAuto | replay::kDisplayEnc | replay::kDisplayGps | 1),
                      offset, Other(5, 0, 1234), Other(5, 1, 257000001), OwnShip(5, 30),
                      Other(5, 30, replay::kChartTag, kLat, kLon, 2, replay::kDisplayS52 | replay::kDisplayPrimary),
                      Other(5, 59, replay::kChartTag, kLat, kLon, 5, 0), OwnShip(6, 0), OwnShip(5, 45)}));
    ASSERT_TRUE(WriteEcdisLogReport(day, report, kShip, kDay, 5));
    // The literals are split after \xb0 because a hex escape takes in every hex digit that
    // follows, and the digits of the minutes would become part of it.
    const std::string chart = "chart   59\xb0" "01.954'N   010\xb0" "29.192'E";
    // The scale comes from the zoom step: 14 is 1:500000, 2 is 1:5000 and 5 is 1:15000. Each X
    // stands for one display flag, in the order of the heading; the low bit set in the first chart
    // record has no column.
    EXPECT_EQ(test::readFile(report),
              "Ecdis log NORDIC STAR" + kTitleDate + kColumns +
                  "center  Lat.          Lon.         Scale   Auto ENC S52 Pri GPS\r\n\r\n" + Line("05:00") + chart +
                  " 1:500000  X   X   -   -   X\r\n"
                  "offset  00\xb0" "00.500'S   000\xb0" "00.250'E\r\n" +
                  Line("05:30") + chart + "   1:5000  -   -   X   X   -\r\n" + chart + "  1:15000  -   -   -   -   -\r\n");
}

TEST_F(VoyageLogsTest, ZoomStepsBeyondTheTableReadAsItsEnds)
{
    EXPECT_EQ(ScaleOfZoomStep(0), 1500);
    EXPECT_EQ(ScaleOfZoomStep(20), 100000000);
    // 65535 is the largest value the 16-bit field of a record can hold, so a damaged recording can
    // ask for it.
    EXPECT_EQ(ScaleOfZoomStep(65535), 100000000);
}

// An hourly track 1' of longitude east at 0°30'N: about 1.002 NM an hour.
std::vector<ReplayRecord> Hourly(int fromHour, int toHour, int startMinuteOfLon)
{
    // Hour fromHour lies at startMinuteOfLon and each later hour 1' further east. The last hour
    // gets no half-hour record, so the track ends exactly at toHour:00.
    std::vector<ReplayRecord> records;
    for (int h = fromHour; h <= toHour; ++h) {
        const double lon = (startMinuteOfLon + h - fromHour) / 60.0;
        records.push_back(OwnShip(h, 0, 0.5, lon));
        records.push_back(Other(h, 0, replay::kChartTag, 0.5, lon));
        if (h < toHour) records.push_back(OwnShip(h, 30, 0.5, lon + 0.5 / 60));  // not listed, not counted
    }
    return records;
}

// The report's lines after its header, each position line cut to its time.
std::vector<std::string> Body(const std::string& text)
{
    // An empty result means that the column heading was not found. A colon at the third character
    // marks a position line, which is cut to its time; distance lines and blanks stay whole. Text
    // after the last line end is dropped.
    std::vector<std::string> lines;
    size_t from = text.find(kColumns);
    if (from == std::string::npos) return lines;
    from += kColumns.size();
    for (size_t crlf; (crlf = text.find("\r\n", from)) != std::string::npos; from = crlf + 2) {
        const std::string line = text.substr(from, crlf - from);
        lines.push_back(line.size() > 5 && line[2] == ':' ? line.substr(0, 5) : line);
    }
    return lines;
}

// Each hour's line, with a watch line and a blank after the hours that end a watch.
std::vector<std::string> Listed(std::initializer_list<int> hours, const char* watch = "Distance watch: 4.0 NM")
{
    // 12 is not among the watch ends because it opens the report. The watch that ends at noon has
    // no position line, so the tests append its distance themselves.
    std::vector<std::string> lines;
    for (int h : hours) {
        lines.push_back(core::FormatText("%02d:00", h));
        if (h == 0 || h == 4 || h == 8 || h == 16 || h == 20) lines.insert(lines.end(), {watch, ""});
    }
    return lines;
}

TEST_F(VoyageLogsTest, NoonReportRunsFromNoonTheDayBeforeToNoonWithWatchDistances)
{
    home.write("Replay/261217.rpl", Bytes(Hourly(11, 23, 0)));  // 11:00 is before the report
    // The second track starts at 13' because the first reached 12' at 23:00. The leg across
    // midnight is then as long as the others, and the 20:00 to 00:00 watch also comes to 4.0 NM.
    home.write("Replay/261218.rpl", Bytes(Hourly(0, 13, 13)));
    ASSERT_TRUE(WriteNoonReport(before, day, report, kShip, kDay, -1));
    const std::string text = test::readFile(report);
    EXPECT_EQ(text.substr(0, text.find(kColumns) + kColumns.size()),
              "Noon report NORDIC STAR" + kTitleDate + "  (-1h)" + kColumns);
    // The log day's 12:00 is not listed; its distance ends the last watch.
    std::vector<std::string> expected = Listed({12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    // From noon to noon there are 24 legs of about 1.002 NM. They make 24.05, printed as 24.0, and
    // the four legs of a watch make 4.008, printed as 4.0.
    expected.insert(expected.end(), {"Distance watch: 4.0 NM", "", "", "Distance total: 24.0 NM"});
    EXPECT_EQ(Body(text), expected);
}

TEST_F(VoyageLogsTest, NoonReportListsTheMorningAlsoWhenTheDayBeforeIsMissingOrEndsEarly)
{
    home.write("Replay/261218.rpl", Bytes(Hourly(0, 23, 0)));
    ASSERT_TRUE(WriteNoonReport(before, day, report, kShip, kDay, 0));
    std::vector<std::string> expected = Listed({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    expected[1] = "Distance watch: 0.0 NM";  // the first position has no distance before it
    // Twelve legs from 00:00 to 12:00. The noon position is counted here too, although it has no
    // line of its own.
    expected.insert(expected.end(), {"Distance watch: 4.0 NM", "", "", "Distance total: 12.0 NM"});
    EXPECT_EQ(Body(test::readFile(report)), expected);

    home.write("Replay/261217.rpl", Bytes(Hourly(12, 15, 100)));  // the program stopped at 15:00
    ASSERT_TRUE(WriteNoonReport(before, day, report, kShip, kDay, 0));
    std::vector<std::string> times;
    // Only the times are compared, since the two tracks do not join and the leg between them has
    // no meaningful length. Position lines are the ones cut to five characters.
    for (const std::string& line : Body(test::readFile(report)))
        if (line.size() == 5) times.push_back(line);
    EXPECT_EQ(times, (std::vector<std::string>{"12:00", "13:00", "14:00", "15:00", "00:00", "01:00", "02:00", "03:00",
                                               "04:00", "05:00", "06:00", "07:00", "08:00", "09:00", "10:00", "11:00"}));
}

TEST_F(VoyageLogsTest, MissingRecordingsWriteNothingAndATornRecordEndsTheReading)
{
    home.write("log/report.txt", "earlier\r\n");
    // Each report must return false and leave the earlier text in place, so the file may not be
    // opened for writing before a recording has been found.
    EXPECT_FALSE(WriteLog20Min(day, report, kShip, kDay));
    EXPECT_FALSE(WriteEcdisLogReport(day, report, kShip, kDay, 0));
    EXPECT_FALSE(WriteNoonReport(before, day, report, kShip, kDay, 0));
    EXPECT_EQ(test::readFile(report), "earlier\r\n");

    // The third record is cut to 11 bytes, less than a whole one. Its time of 00:40 is a 20-minute
    // mark, so it would show in the log if it were read.
    home.write("Replay/261218.rpl", Bytes({OwnShip(0, 0), OwnShip(0, 20)}) + Bytes({OwnShip(0, 40)}).substr(0, 11));
    ASSERT_TRUE(WriteLog20Min(day, report, kShip, kDay));
    EXPECT_TRUE(test::readFile(report).ends_with(Line("00:00") + Line("00:20")));
}

}  // namespace
}  // namespace korvan::reports
