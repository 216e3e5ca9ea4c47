// The route printout and the CSV route file of a small route: lines, legs with the route
// defaults, remarks split into printed lines, totals, and the stored texts' summary.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <cstring>
#include <string>

#include "core/helpers/Formatting.h"
#include "objects/routes/RoutePrintout.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/TextCodec.h"

namespace korvan::objects::test {
namespace {

// Lines of a CR LF text.
std::vector<std::string> Lines(const std::string& text)
{
    // The piece after the last CR LF is kept, so a text that ends in one yields a final empty
    // string. The line counts expected below include it: "a\r\nb\r\n" gives three entries.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// Holds a route that meets the conditions for printing, with an id and state 1. Leg figures are
// entered directly through Add instead of being computed from the positions, so the expected texts
// follow from round numbers.
class RoutePrintoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        route = std::make_unique<core::R_typ>();
        route->routeId = 4711;
        route->state = 1;
        // The two names are joined differently by the two outputs: "Oslo /--/ Kiel" in the
        // printout, "OsloKiel" in the CSV file.
        std::strcpy(route->name, "Oslo");
        std::strcpy(route->name2, "Kiel");
    }
    void Add(double latDeg, double lonDeg, double legNm, double courseDeg, uint16_t speedX10, std::string remarks = {})
    {
        // The leg figures belong to the leg that starts at this waypoint; those given for the last
        // waypoint are not printed.
        core::WP_typ& wp = route->waypoints[route->count++];
        // One unit away from zero: the printed minutes are truncated.
        wp.lat = ce::geo::deg2nrm(latDeg) + (latDeg < 0 ? -1 : 1);
        wp.lon = ce::geo::deg2nrm(lonDeg) + (lonDeg < 0 ? -1 : 1);
        wp.legDistance = legNm;
        // Equal to the distance and with no turn arc, so the leg as sailed and the chord agree
        // unless a test sets them apart.
        wp.legStraight = legNm;
        wp.legCourse = courseDeg;
        wp.legSpeed = speedX10;
        wp.remarks = std::move(remarks);
    }
    std::unique_ptr<core::R_typ> route;
};

TEST_F(RoutePrintoutTest, PositionsAreTwelveCharactersWithoutTheirBlanks)
{
    // Store units are 600000 to the degree, or 10000 to the minute: 59°01.954' is 35419540. A
    // latitude gets a leading blank in place of the third degree digit. The literals are split
    // after \xb0 because the digits that follow would otherwise be read as part of the escape.
    EXPECT_EQ(CompactLatLonText(int32_t((59 + 1.954 / 60) * 600000), false), " 59\xb0" "01.954'N");
    EXPECT_EQ(CompactLatLonText(int32_t((10 + 29.192 / 60) * 600000), true), "010\xb0" "29.192'E");
}

// Whole store units survive the route's own units: 10° is not printed as 9°59.999'.
TEST_F(RoutePrintoutTest, StorePositionsArePrintedAsStored)
{
    Add(0, 0, 0, 0, 0);
    for (const double degrees : {10.0, 45.0, 45.1666667, -70.25}) {
        // Truncating to whole store units before converting gives a position that a store could
        // hold: 45.1666667 becomes 27100000 units, exactly 45°10.000'.
        route->waypoints[0].lat = ce::geo::deg2nrm(std::trunc(degrees / 2 * 600000) / 600000);
        route->waypoints[0].lon = ce::geo::deg2nrm(std::trunc(degrees * 600000) / 600000);
        const std::string line = Lines(RouteCsvText(*route, {}, 0))[1];
        // Skips "1;" and takes both positions with their separator, 12 + 1 + 12 characters. The
        // expected text comes straight from the store units, so a unit lost in the route's own
        // units would show.
        EXPECT_EQ(line.substr(2, 25), CompactLatLonText(int32_t(std::trunc(degrees / 2 * 600000)), false) + ";" +
                                          CompactLatLonText(int32_t(std::trunc(degrees * 600000)), true))
            << degrees;
    }
}

TEST_F(RoutePrintoutTest, OnlyAStoredSelectedRouteIsPrinted)
{
    Add(59, 10, 0, 0, 0);
    // Each condition is broken alone: first the state with a valid id, then the id with the state
    // restored.
    route->state = 2;
    EXPECT_FALSE(RoutePrintoutText(*route, 0));
    route->state = 1;
    route->routeId = 0;
    EXPECT_FALSE(RoutePrintoutText(*route, 0));
}

TEST_F(RoutePrintoutTest, ARouteOfOneWaypointHasNoLegAndATotalOfNothing)
{
    Add(59, 10, 0, 0, 0);
    const std::vector<std::string> lines = Lines(*RoutePrintoutText(*route, 0));
    // The waypoint line ends after its position, as no leg starts there, and the total follows
    // after a blank line.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[2], "Oslo /--/ Kiel");
    EXPECT_EQ(lines[4], "WP    Lat.          Lon.          Dist.   Brg.    Spd.   Lane   Turn  Delay  Leg time");
    EXPECT_EQ(lines[5], "001:  59\xb0" "00.000'N  010\xb0" "00.000'E");
    // The distance is right-aligned to end in column 42: 30 blanks before "0.0 Nm" here, 29 before
    // "35.5 Nm" in the next test.
    EXPECT_EQ(lines[7], "Total:" + std::string(30, ' ') + "0.0 Nm" + std::string(35, ' ') +
                            [] { std::string t = core::FormatTimeToGo(0, 1, false); std::erase(t, ' '); return t; }());
    EXPECT_EQ(route->defaultSpeed, 80) << "zero defaults are set in the route";
}

TEST_F(RoutePrintoutTest, LegsTakeTheDefaultsAndRemarksArePrintedInPiecesBeforeTheirWaypoint)
{
    Add(59, 10, 15.5, 5, 0, std::string(200, 'x'));  // speed 0: the default 8.0 kn
    Add(59.25, 10.05, 20, 90, 100, "A\n\nB");
    Add(59.25, 10.7, 0, 0, 0);
    const std::vector<std::string> lines = Lines(*RoutePrintoutText(*route, 0));
    ASSERT_GE(lines.size(), 14u);
    // Remarks are cut every 85 characters, so 200 give pieces of 85, 85 and 30, and the waypoint's
    // own line comes only after them.
    EXPECT_EQ(lines[5], std::string(85, 'x'));
    EXPECT_EQ(lines[6], std::string(85, 'x'));
    EXPECT_EQ(lines[7], std::string(30, 'x'));
    std::string firstLeg = "001:  59\xb0" "00.000'N  010\xb0" "00.000'E    15.5   005.0\xb0" "   8.0   0.10   0.10     0   ";
    // 15.5 NM at the default 8.0 kn is 1.9375 hours; the expected text uses the same formatter
    // with its blanks removed.
    std::string legTime = core::FormatTimeToGo(float(15.5 / 8.0), 1, false);
    std::erase(legTime, ' ');
    EXPECT_EQ(lines[8], firstLeg + legTime);
    EXPECT_EQ(lines[9], "A");
    EXPECT_EQ(lines[10], "B") << "the empty piece between the line feeds is not written";
    EXPECT_EQ(lines[11].substr(0, 5), "002: ");
    EXPECT_NE(lines[11].find("  10.0   0.10"), std::string::npos) << "the leg's own 10.0 kn";
    EXPECT_EQ(lines[12].substr(0, 5), "003: ");
    // The total is 15.5 + 20; the last waypoint adds nothing.
    EXPECT_EQ(lines[14].substr(0, 42), "Total:" + std::string(29, ' ') + "35.5 Nm");
}

TEST_F(RoutePrintoutTest, TheCsvFileHasOneLineAWaypointAndTheStoredTexts)
{
    Add(59, 10, 15.5, 5, 0, "Pilot; call\r\nVHF 12");
    Add(59.25, 10.05, 0, 0, 0);
    // The leg as sailed, the turn here and the straight after it, not the chord between the two.
    core::WP_typ& first = route->waypoints[0];
    // Differs on purpose from 0.5 + 15.0 = 15.5, the length that the file must show.
    first.legDistance = 16.2;
    first.turnArc = 0.5;
    first.legStraight = 15.0;
    ObjectTexts texts;
    texts.from = "Oslo";
    texts.to = "Kiel";
    texts.owner = "Ops";
    texts.tags = "#ferry";
    // Built in local time, as the file prints it, so the expected clock time holds in whatever
    // zone the test runs.
    const QDateTime stored(QDate(2026, 5, 17), QTime(14, 30, 5));
    const std::vector<std::string> lines = Lines(RouteCsvText(*route, texts, uint32_t(stored.toSecsSinceEpoch())));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "WP;Lat.;Lon.;Dist.(NM);Brg.;Spd.(Knot);Lane(NM);Turn(NM);Delay(min);Leg time(min);Notes;");
    // Waypoint lines use a decimal comma. 15.5 NM at 8.0 kn is 116.25 minutes, written as 116. In
    // the notes the semicolon becomes a colon and the line break a comma with a blank.
    EXPECT_EQ(lines[1], "1; 59\xb0" "00.000'N;010\xb0" "00.000'E;15,5;5,0\xb0;8,0;0,10;0,10;0;116;Pilot: call, VHF 12;");
    EXPECT_EQ(lines[2], "2; 59\xb0" "15.000'N;010\xb0" "03.000'E;;;;;;;;;") << "seven empty leg fields and empty notes";
    EXPECT_EQ(lines[4], "Name;From;To;Owner;Tags;Date;Length(NM);WPs;");
    // The short date depends on the locale, so it is formed here the same way and converted to the
    // file's code page.
    const std::string day = win::Utf8ToCp1252(QLocale().toString(stored.date(), QLocale::ShortFormat).toStdString());
    EXPECT_EQ(lines[5], "OsloKiel;Oslo;Kiel;Ops;#ferry;" + day + " 14:30:05;15.50 NM;") << "the locale's day and the time";

    const QDateTime midnight(QDate(2026, 5, 17), QTime(0, 0));
    EXPECT_EQ(Lines(RouteCsvText(*route, texts, uint32_t(midnight.toSecsSinceEpoch())))[5],
              "OsloKiel;Oslo;Kiel;Ops;#ferry;" + day + ";15.50 NM;")
        << "a stored day without a time of day";
}

// One route whose legs cover the units, the hemispheres and a leg of no length; the lines as a
// spreadsheet reads them.
TEST_F(RoutePrintoutTest, CsvLegsCarryTheirOwnUnitsOrTheRouteDefaults)
{
    route->defaultSpeed = 0;  // every default 0: 8.0 kn, 0.10 NM, 0.10 NM
    // 359.96 rounds to 360,0 and does not wrap to 0,0; 25 NM at 12.5 kn takes 120 minutes.
    Add(-33.5, -70.25, 25, 359.96, 125);
    Add(-33.5, -70.25, 0, 0, 0);  // no length: a leg time of 0
    // 12.35 lies just below its decimal value in binary, so one decimal gives 12,3. The time is
    // rounded from 92.6 to 93 minutes, and the total still shows 37.35.
    Add(0.5, 179.75, 12.35, 90, 0);
    Add(1, 179.9, 0, 0, 0);
    core::WP_typ& first = route->waypoints[0];
    first.xtd = 25;
    first.turnRadius = 150;
    // The stop appears in the delay column only; the leg time stays at 120 minutes.
    first.stayMinutes = 30;
    const std::vector<std::string> lines = Lines(RouteCsvText(*route, {}, 0));
    ASSERT_EQ(lines.size(), 9u);
    const struct {
        int line;
        std::string text;
    } cases[] = {
        {1, "1; 33\xb0" "30.000'S;070\xb0" "15.000'W;25,0;360,0\xb0;12,5;0,25;1,50;30;120;;"},
        {2, "2; 33\xb0" "30.000'S;070\xb0" "15.000'W;0,0;0,0\xb0;8,0;0,10;0,10;0;0;;"},
        {3, "3; 00\xb0" "30.000'N;179\xb0" "45.000'E;12,3;90,0\xb0;8,0;0,10;0,10;0;93;;"},
        {4, "4; 01\xb0" "00.000'N;179\xb0" "54.000'E;;;;;;;;;"},
        {7, "OsloKiel;;;;;;37.35 NM;"},  // the total keeps its decimal point
    };
    for (const auto& c : cases) EXPECT_EQ(lines[c.line], c.text) << "line " << c.line;
    EXPECT_EQ(route->defaultSpeed, 80) << "the defaults the file used are kept in the route";
    EXPECT_EQ(route->defaultXtd, 10);
    EXPECT_EQ(route->defaultRadius, 10);
}

// Texts holding the separator or a quote stay one column; notes keep their own replacements.
// The total of a long route is the sum of the legs it lists, to the hundredth.
TEST_F(RoutePrintoutTest, CsvTotalOfAFullRouteKeepsItsHundredths)
{
    // The last waypoint is given a length too but starts no leg, so the total is 499 × 10.01 =
    // 4994.99.
    for (int i = 0; i < core::kRouteMaxWaypoints; ++i) Add(59, 10 + i * 0.001, 10.01, 90, 100);
    const std::vector<std::string> lines = Lines(RouteCsvText(*route, {}, 0));
    ASSERT_GE(lines.size(), 3u);
    // The summary is the last but one entry, because the text ends with CR LF.
    EXPECT_EQ(lines[lines.size() - 2], "OsloKiel;;;;;;4994.99 NM;");
}

TEST_F(RoutePrintoutTest, CsvTextsWithSeparatorsOrQuotesStayOneColumn)
{
    // In the name and owner a semicolon or quote puts the column in quotes, with inner quotes
    // doubled. In the notes a semicolon has already become a colon, so only a quote leads to
    // quoting there.
    const struct {
        const char* name;
        const char* owner;
        const char* remarks;
        std::string waypointLineEnd;
        std::string summary;
    } cases[] = {
        {"Plain", "Ops", "Pilot", ";Pilot;", "Plain;;;Ops;;;0.00 NM;"},
        {"Fedje; north", "Ops", "x", ";x;", "\"Fedje; north\";;;Ops;;;0.00 NM;"},
        {"The \"Rock\"", "A;B", "say \"hi\"; go", ";\"say \"\"hi\"\": go\";",
         "\"The \"\"Rock\"\"\";;;\"A;B\";;;0.00 NM;"},
    };
    for (const auto& c : cases) {
        // Makes a fresh route, so that each case has one waypoint instead of adding to those of
        // the case before.
        SetUp();
        std::strcpy(route->name, c.name);
        // Without the second name the summary's first column holds the tested name alone.
        route->name2[0] = 0;
        Add(59, 10, 0, 0, 0, c.remarks);
        ObjectTexts texts;
        texts.owner = c.owner;
        const std::vector<std::string> lines = Lines(RouteCsvText(*route, texts, 0));
        ASSERT_EQ(lines.size(), 6u) << c.name;
        EXPECT_TRUE(lines[1].ends_with(c.waypointLineEnd)) << lines[1];
        EXPECT_EQ(lines[4], c.summary);
    }
}

}  // namespace
}  // namespace korvan::objects::test
