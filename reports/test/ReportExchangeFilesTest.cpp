// The files the chart program hands the report generators: route.rpd of the route report, and
// config.chd and route.chd of the chart update status report, against text written out by hand
// for fixture routes and options.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "reports/charts/TReportChartsData.h"
#include "reports/charts/TReportChartsManager.h"
#include "reports/route/TReportRouteData.h"
#include "tests/TestSupport.h"

namespace korvan::reports {
namespace {

namespace fs = std::filesystem;

// Chart units spread 360 degrees over the whole int32_t range, so 0x40000000 is 90 degrees and
// 0x20000000 is 45, for latitude and longitude alike.
constexpr int32_t kNorth90 = 0x40000000, kEast90 = 0x40000000, kNorth45 = 0x20000000;
// The two ends of the range meet at the date line: INT32_MIN prints as 180 degrees W, INT32_MAX as
// 179 degrees 59.999' E.
constexpr int32_t kJustWestOf180 = INT32_MIN, kJustEastOf180 = INT32_MAX;

// Puts a route of its own in core::ActiveRoute for the length of a test. `saved` takes the former
// pointer in the initialiser list, before the constructor's body replaces it.
class ReportExchangeFilesTest : public ::testing::Test {
protected:
    ReportExchangeFilesTest() : route(std::make_unique<core::R_typ>()), saved(core::ActiveRoute)
    {
        core::ActiveRoute = route.get();
        std::strcpy(route->name, "\xC5lesund");  // Windows-1252
        // The bar and the quotes show that names reach the title line unescaped.
        std::strcpy(route->name2, "\xD8st | \"A\"");
        route->routeId = 12;
        route->state = 1;
        route->count = 3;
        Waypoint(0, kNorth90, kEast90, 0.5, 12.0, 90.0);
        Waypoint(1, -kNorth45, kJustEastOf180, 0.0, 300.0, 5.3);
        Waypoint(2, kNorth45, kJustWestOf180, 0, 0, 0);
        // Only this waypoint has a speed, lane and radius of its own: 10.0 kn, 0.80 NM and 0.25
        // NM. Waypoint 0 leaves them at zero and so takes the route's defaults.
        route->waypoints[1].legSpeed = 100;
        route->waypoints[1].xtd = 80;
        route->waypoints[1].turnRadius = 25;
        route->waypoints[1].stayMinutes = 30;
        route->waypoints[0].stayMinutes = -5;
        // Has blanks at both ends, a bar and a CR LF, so trimming, escaping and the removal of the
        // CR all show in one text.
        route->waypoints[0].remarks = "  Pilot|boards\r\nat buoy 3\t ";
    }
    // Runs before the members are destroyed, so the global pointer is put back while the fixture's
    // route still exists.
    ~ReportExchangeFilesTest() override { core::ActiveRoute = saved; }

    void Waypoint(int i, int32_t lat, int32_t lon, double arc, double straight, double course)
    {
        core::WP_typ& wp = route->waypoints[i];
        wp.lat = lat;
        wp.lon = lon;
        wp.turnArc = arc;
        wp.legStraight = straight;
        wp.legCourse = course;
    }

    test::TempProgramFolder home;
    std::unique_ptr<core::R_typ> route;
    core::R_typ* saved;
};

// Cuts out the creation time, which changes from run to run, by joining the text up to the first
// line end to what follows the second. The text must have at least two line ends.
std::string WithoutSecondLine(const std::string& text) { return text.substr(0, text.find("\r\n") + 2) + text.substr(text.find("\r\n", text.find("\r\n") + 2) + 2); }

TEST_F(ReportExchangeFilesTest, RouteReportDataFileHasTheLayoutTheGeneratorReads)
{
    TReportRouteData data;
    data.FillFromActiveRoute();
    EXPECT_EQ(route->defaultSpeed, 80) << "zero route defaults are set in the route";
    EXPECT_EQ(route->defaultXtd, 10);
    EXPECT_EQ(route->defaultRadius, 10);
    EXPECT_FALSE(data.Created.empty());
    // 12.5 NM at the default 8.0 kn: 1.5625 h; 300 NM at 10 kn: 30 h, then 30 minutes' stay; the
    // first waypoint's delay below 0 adds no time.
    const std::string expected =
        "\xC5lesund /--/ \xD8st | \"A\"\r\n"
        "312.5\r\n"
        "1 d 8 hr 03 min\r\n"
        "1| 90\xB0 00.000' N|090\xB0 00.000' E|12.5|090.0\xB0|8.0|0.10|0.10||1 hr 33 min|Pilot\\sepboards\\nat buoy 3|\r\n"
        "2| 45\xB0 00.000' S|179\xB0 59.999' E|300.0|005.3\xB0|10.0|0.80|0.25|30|1 d 6 hr 00 min|"
        "|\r\n"
        "3| 45\xB0 00.000' N|180\xB0 00.000' W|||||||||\r\n";
    EXPECT_EQ(WithoutSecondLine(data.FileText()), expected);

    ASSERT_TRUE(data.WriteToFile(home / "route.rpd"));
    const auto back = ParseRouteReportFile(test::readFile(home / "route.rpd"));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Title, data.Title);
    EXPECT_EQ(back->Waypoints, data.Waypoints);
    // Reading back restores the bar and the line break, but not the outer blanks and the CR, which
    // were dropped when the data was filled.
    EXPECT_EQ(back->Waypoints[0].Notes, "Pilot|boards\nat buoy 3");

    // WriteToFile does not make a missing folder; it returns false.
    EXPECT_FALSE(data.WriteToFile(home / "missing" / "route.rpd"));
}

TEST_F(ReportExchangeFilesTest, RoutesWithoutLegsOrNotInHand)
{
    // A selected route is accepted with a single waypoint. It has no leg, so the leg fields are
    // empty and the totals are those of zero: "0.0" and "0 min 00 s".
    route->count = 1;
    // Without a second name the title has no " /--/ " either.
    std::memset(route->name2, 0, sizeof route->name2);
    TReportRouteData one;
    one.FillFromActiveRoute();
    EXPECT_EQ(WithoutSecondLine(one.FileText()),
              "\xC5lesund\r\n0.0\r\n0 min 00 s\r\n1| 90\xB0 00.000' N|090\xB0 00.000' E||||||||Pilot\\sepboards\\nat buoy 3|\r\n");

    // In turn: no route id, two states that are neither selected nor unselected, and an unselected
    // route with one waypoint.
    const struct {
        int32_t id, state, count;
    } empty[] = {{0, 1, 3}, {12, 2, 3}, {12, 3, 3}, {12, 0, 1}};
    for (const auto& c : empty) {
        route->routeId = c.id;
        route->state = c.state;
        route->count = c.count;
        TReportRouteData data;
        data.FillFromActiveRoute();
        // An unusable route gives four empty head lines, not an empty text.
        EXPECT_EQ(data.FileText(), "\r\n\r\n\r\n\r\n") << c.id << " " << c.state << " " << c.count;
    }
    // Three lines are one short of the head; the next text has a full head but a row of three
    // fields.
    EXPECT_FALSE(ParseRouteReportFile("a\r\nb\r\nc\r\n").has_value());
    EXPECT_FALSE(ParseRouteReportFile("a\r\nb\r\nc\r\nd\r\n1|2|3|\r\n").has_value());
}

TEST_F(ReportExchangeFilesTest, ChartReportFilesForOptionsAndRoute)
{
    std::strcpy(core::SettingsBlock.name, "Nordlys");
    core::SettingsBlock.mmsi = 257123450;
    // The default differs from the 80 set on waypoints 1 and 2, so the 0,80 expected in the route
    // text cannot come from it.
    route->defaultXtd = 50;
    route->waypoints[2].xtd = 80;
    route->waypoints[2].remarks = "Quay 4\r\nberth";
    // With no destination named, the first line of the last waypoint's remarks, "Quay 4", is
    // expected in its place, while "Bergen" is used as given.
    route->routeTo.clear();
    route->routeFrom = "Bergen";

    // The config text is expected to hold the ten characters after the first two, trailing blanks
    // included: "20241123  ".
    const std::string serial = "AB" + std::string("20241123  ") + std::string(25, '-');  // 37 characters
    home.write("S63SYS/Products/GB/SERIAL.ENC", serial + "\r\n");
    home.write("S63SYS/Products/GB/INFO/PRODUCTS.TXT", "x");
    fs::create_directories(home / "S63SYS/Products/GB/ENC_ROOT");
    home.write("S63SYS/Products/NO/SERIAL.ENC", serial + "\r\n");  // no INFO/PRODUCTS.TXT
    fs::create_directories(home / "S63SYS/Products/NO/ENC_ROOT");
    const std::string root = (home / "S63SYS/Products/GB/ENC_ROOT").string();

    // Folder and date are filled in for a complete "(S63-GB)" whose product folder has all its
    // files. The name without its closing bracket, and plain "ENC", leave both lines empty, and so
    // does the incomplete NO folder.
    const struct {
        const char* database;
        bool officialOnly, allScales;
        std::string config;
    } cases[] = {
        {"(S63-GB)", true, true, "Nordlys\r\nMMSI 257123450\r\n(S63-GB)\r\n" + root + "\r\n20241123  \r\nofficial\r\npyramid\r\n"},
        {"(S63-NO)", false, false, "Nordlys\r\nMMSI 257123450\r\n(S63-NO)\r\n\r\n\r\nall\r\ncoverage\r\n"},
        {"(S63-GB", true, true, "Nordlys\r\nMMSI 257123450\r\n(S63-GB\r\n\r\n\r\nofficial\r\npyramid\r\n"},
        {"ENC", true, false, "Nordlys\r\nMMSI 257123450\r\nENC\r\n\r\n\r\nofficial\r\ncoverage\r\n"},
    };
    for (const auto& c : cases) {
        TReportChartsData data;
        ASSERT_TRUE(data.Collect(c.database, true, c.officialOnly, c.allScales, home.path()));
        EXPECT_EQ(data.ConfigText(), c.config) << c.database;
    }

    TReportChartsData data;
    ASSERT_TRUE(data.Collect("ENC", true, true, true, home.path()));
    // Positions go out as raw chart units, latitude first, not as the degree text of route.rpd.
    EXPECT_EQ(data.RouteText(), "\xC5lesund /--/ \xD8st | \"A\"\r\nBergen\r\nQuay 4\r\n0,80\r\n"
                                "1073741824|1073741824|\r\n-536870912|2147483647|\r\n536870912|-2147483648|\r\n");
    // With no value anywhere the text says 0,00; there is no fallback to 0.10 NM as in the route
    // report.
    route->defaultXtd = 0;
    route->waypoints[1].xtd = route->waypoints[2].xtd = 0;
    ASSERT_TRUE(data.Collect("ENC", true, true, true, home.path()));
    EXPECT_EQ(data.RouteText().substr(data.RouteText().find("Quay 4\r\n") + 8, 6), "0,00\r\n");
}

TEST_F(ReportExchangeFilesTest, TheChartReportManagerWritesOrRemovesTheRouteFile)
{
    TReportChartsManager manager({home.path(), home.path()});
    ASSERT_TRUE(manager.PrepareData());
    // The ship's name is skipped and the MMSI read from SettingsBlock, because the block is global
    // and another test of this program changes both.
    EXPECT_EQ(test::readFile(home / "Temp/Charts/config.chd").substr(test::readFile(home / "Temp/Charts/config.chd").find("MMSI")),
              "MMSI " + std::to_string(core::SettingsBlock.mmsi) + "\r\n\r\n\r\n\r\nofficial\r\npyramid\r\n")
        << "a fresh manager: no database, official cells, all scales";

    ASSERT_TRUE(manager.SetOptions("ENC", true, true, true));
    ASSERT_TRUE(manager.PrepareData());
    EXPECT_TRUE(fs::exists(home / "Temp/Charts/route.chd"));
    // The second option asks for the route. Turned off, the next PrepareData must delete the
    // route.chd written just before.
    ASSERT_TRUE(manager.SetOptions("ENC", false, true, true));
    ASSERT_TRUE(manager.PrepareData());
    EXPECT_FALSE(fs::exists(home / "Temp/Charts/route.chd")) << "a full report leaves no route file of an earlier one";

    route->state = 3;  // being edited: no usable route
    ASSERT_TRUE(manager.SetOptions("ENC", true, true, true));
    ASSERT_TRUE(manager.PrepareData());
    EXPECT_FALSE(fs::exists(home / "Temp/Charts/route.chd"));
    // An unusable route does not fail the preparation: config.chd is written all the same.
    EXPECT_TRUE(fs::exists(home / "Temp/Charts/config.chd"));
}

}  // namespace
}  // namespace korvan::reports
