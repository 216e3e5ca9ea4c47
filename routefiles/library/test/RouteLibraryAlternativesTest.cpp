/*
 * Checks how alternatives are matched to a main route, spliced into the current route and taken
 * out again, on small route files written to a temporary folder. The tests mostly call Start to
 * scan, load and connect, then SelectRoute to make a working copy in Current, and then select
 * alternatives by path or by waypoint. Results are read from Current: the waypoint positions, the
 * source path kept for a waypoint, and the flags of the alternatives. Indexes count from 0 and
 * refer to the route as it is after the splices so far, so the same main waypoint can move between
 * two checks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "outside/chartengine/geo/Units.h"
#include "routefiles/library/MultiRouteLibrary.h"
#include "routefiles/library/test/RouteLibraryTestSupport.h"
#include "tests/TestSupport.h"

namespace korvan::routefiles {
namespace {

using test::Line;
using test::MakeRoute;
using test::Pt;
using test::WriteRoute;

constexpr double kNmDeg = 1.0 / 60.0;  // about one nautical mile of latitude

// Main route M: ten waypoints along the equator, 6 NM apart (0.1 degree).
// A leaves M at waypoint 3 and rejoins at 6 (five waypoints), B leaves at 3 and rejoins at 5.
class RouteLibraryAlternativesTest : public ::testing::Test {
protected:
    // Has to stay the first member: members are built in order, and the library takes its default
    // root folder from the temporary program folder.
    korvan::test::TempProgramFolder home;
    MultiRouteLibrary library;
    std::string root = library.RootFolder;
    std::string main, a, b;

    void SetUp() override
    {
        library.LogFile = (home.path() / "lib.log").string();
        main = WriteRoute(root, "North/main.lst", Line(10), "Main", "North");
        // The inner waypoints of A and B lie 0.05 degree, about 3 NM, off the equator, so nothing
        // but their ends can match a waypoint of M.
        a = WriteRoute(root, "North/alt/a.lst", {{0, 0.3}, {0.05, 0.35}, {0.05, 0.45}, {0.05, 0.55}, {0, 0.6}}, "A");
        b = WriteRoute(root, "North/alt/b.lst", {{0, 0.3}, {-0.05, 0.4}, {0, 0.5}}, "B");
    }

    // The order is fixed: loading works on the files the scan found, and connecting compares the
    // waypoints that loading read.
    void Start()
    {
        library.ScanRouteFolder();
        library.LoadRoutes();
        library.ConnectRoutes();
    }

    double LonAt(int i) const { return ce::geo::nrm2deg(library.Current.Route.waypoints[i].lon); }
    // Uses at(), so an index beyond the records throws and fails the test instead of reading past
    // the end.
    std::string SourceAt(int i) const { return library.Current.WPAlts.at(i).SourcePath; }
    std::string LogText() const
    {
        std::string text;
        for (const auto& line : test::Lines(library.LogFile)) text += line + "\n";
        return text;
    }
};

// An alternative counts as matched when both ends are near main waypoints and the second does not
// lie before the first. If either end fails, both indexes become -1, as in the 0.06 NM case, whose
// other end sits exactly on waypoint 7.
TEST_F(RouteLibraryAlternativesTest, NearestWaypointAndEndMatching)
{
    const auto m = MakeRoute(Line(10));
    struct Case {
        const char* what;
        std::vector<Pt> alternative;
        int from, to;
    } const cases[] = {
        {"ends 0.03 and 0.04 NM off", {{0.03 * kNmDeg, 0.3}, {0.2, 0.5}, {-0.04 * kNmDeg, 0.7}}, 3, 7},
        {"reversed", {{0, 0.7}, {0.2, 0.5}, {0, 0.3}}, -1, -1},
        {"both ends at one waypoint", {{0, 0.5}, {0.05, 0.55}, {0, 0.5}}, 5, 5},
        {"an end 0.06 NM off", {{0.06 * kNmDeg, 0.3}, {0, 0.7}}, -1, -1},
        {"halfway between two waypoints", {{0, 0.9}, {0.0, 0.95}}, -1, -1},
    };
    for (const Case& c : cases) {
        // Starting from 0 makes an expected -1 prove that the call wrote both outputs.
        int from = 0, to = 0;
        library.MatchAlternativeEnds(*m, *MakeRoute(c.alternative), from, to);
        EXPECT_EQ(from, c.from) << c.what;
        EXPECT_EQ(to, c.to) << c.what;
    }
    // Exactly at the match distance still matches, a hair farther does not.
    const ce::GeoPoint between{ce::geo::deg2nrm(0.05), 0};
    // The point is 3 NM from waypoints 0 and 1, far beyond the default distance.
    EXPECT_EQ(library.FindNearestWaypoint(m.get(), between), -1);
    library.WPMatchDistance = RouteLibraryDistanceNm(between, {0, 0});
    EXPECT_EQ(library.FindNearestWaypoint(m.get(), between), 0);
    library.WPMatchDistance = std::nextafter(library.WPMatchDistance, 0.0);
    EXPECT_EQ(library.FindNearestWaypoint(m.get(), between), -1);
    // Equally near: the lower index.
    const auto twice = MakeRoute({{0, 0.2}, {0, 0.3}, {0, 0.3}});
    // GeoPoint takes the converted longitude first, whereas Pt has latitude first.
    EXPECT_EQ(library.FindNearestWaypoint(twice.get(), {ce::geo::deg2nrm(0.3), 0}), 1);
    // No route and a route without waypoints both give -1 rather than a failure.
    EXPECT_EQ(library.FindNearestWaypoint(nullptr, between), -1);
    EXPECT_EQ(library.FindNearestWaypoint(MakeRoute({}).get(), between), -1);
}

TEST_F(RouteLibraryAlternativesTest, ConnectAndListRoutes)
{
    // Its one point lies exactly on main waypoint 3, so distance is not what keeps it out.
    WriteRoute(root, "North/alt/single.lst", {{0, 0.3}});
    WriteRoute(root, "North/North.lst", Line(3, 0.0, 0.01));  // no name: listed by its file name
    Start();
    const RouteFile& m = library.Files.at(main);
    ASSERT_EQ(m.Alternatives.size(), 2u);  // the single-waypoint alternative is never linked
    // The alternatives stand in path order, a.lst before b.lst; the options of a waypoint are
    // ordered differently, by where they rejoin.
    EXPECT_EQ(m.Alternatives[0].Path, a);
    EXPECT_EQ(m.Alternatives[0].Name, "A");
    EXPECT_EQ(m.Alternatives[0].FromIndex, 3);
    EXPECT_EQ(m.Alternatives[0].ToIndex, 6);
    EXPECT_TRUE(m.Alternatives[0].Direct && m.Alternatives[0].Available && !m.Alternatives[0].Selected);
    EXPECT_EQ(m.Alternatives[1].ToIndex, 5);

    std::vector<Rselect_typ> rows;
    // The position is that of M's last waypoint, hence 54 NM (nine legs of 6 NM) from the start
    // and 0 from the end.
    library.GetRouteList(rows, {ce::geo::deg2nrm(0.9), 0});
    ASSERT_EQ(rows.size(), 2u);  // alternatives are not listed
    EXPECT_EQ(rows[0].name, "North");
    EXPECT_EQ(rows[1].name, "Main");
    EXPECT_EQ(rows[1].libraryKey, main);
    EXPECT_EQ(rows[1].tagsText, "North");
    EXPECT_EQ(rows[1].wpCount, 10);
    EXPECT_NEAR(rows[1].lengthNm, 54.0, 0.2);
    EXPECT_NEAR(rows[1].distFrom, 54.0, 0.2);
    EXPECT_NEAR(rows[1].distTo, 0.0, 0.01);
    EXPECT_EQ(rows[1].listIndex, -1);

    library.AltEnabled = false;
    // A second run on the same library must also drop the links made by the first.
    Start();
    EXPECT_TRUE(library.Files.at(main).Alternatives.empty());
}

TEST_F(RouteLibraryAlternativesTest, SpliceAndDeselectGiveBackTheMainRoute)
{
    Start();
    ASSERT_TRUE(library.SelectRoute(main));
    EXPECT_TRUE(library.HasAlternatives());
    std::vector<AltRouteFile> sorted;
    library.GetRouteList(sorted);
    ASSERT_EQ(sorted.size(), 2u);

    // At waypoint 3 of the main route: the route in use, then by rejoin index B (5), A (6).
    std::vector<std::pair<std::string, std::string>> options;
    ASSERT_TRUE(library.GetWPAlternatives(3, options));
    EXPECT_EQ(options, (std::vector<std::pair<std::string, std::string>>{{"Main route", ""}, {"B", b}, {"A", a}}));
    // Waypoint 2 exists but nothing leaves there; -1 and 10 lie just outside the ten waypoints.
    EXPECT_FALSE(library.WPHasAlternatives(2));
    EXPECT_FALSE(library.WPHasAlternatives(-1));
    EXPECT_FALSE(library.WPHasAlternatives(10));

    ASSERT_TRUE(library.SelectAlternative(a, true));
    ASSERT_EQ(library.Current.Route.count, 11);  // main 0-2, A 0-3, main 6-9
    const double expected[] = {0, 0.1, 0.2, 0.3, 0.35, 0.45, 0.55, 0.6, 0.7, 0.8, 0.9};
    for (int i = 0; i < 11; ++i) EXPECT_NEAR(LonAt(i), expected[i], 1e-5) << i;
    EXPECT_EQ(SourceAt(3), a);
    // A fills the indexes 3 to 6 with its first four waypoints. Its last one is dropped in favour
    // of main waypoint 6, which now stands at 7 and keeps the empty source of the main route.
    EXPECT_EQ(SourceAt(6), a);
    EXPECT_EQ(SourceAt(7), "");
    // At A's first waypoint: A, the way back, and nothing else (B no longer rejoins).
    ASSERT_TRUE(library.GetWPAlternatives(3, options));
    EXPECT_EQ(options, (std::vector<std::pair<std::string, std::string>>{{"A", a}, {"Main route", ""}}));
    // B would rejoin at main waypoint 5, which A has cut out.
    EXPECT_FALSE(library.Current.Alternatives[1].Available);

    // Taking the route in use changes nothing.
    EXPECT_TRUE(library.SelectWPAlternative(3, a));
    EXPECT_EQ(library.Current.Route.count, 11);

    ASSERT_TRUE(library.SelectAlternative(a, false));
    // A rebuilt route must match the untouched one in count, positions and counter, so that
    // selections leave no trace once they are undone.
    ASSERT_EQ(library.Current.Route.count, 10);
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(LonAt(i), 0.1 * i, 1e-5) << i;
    EXPECT_EQ(library.Current.SelectCounter, 0);
    EXPECT_TRUE(library.Current.Alternatives[0].Available && library.Current.Alternatives[1].Available);
}

TEST_F(RouteLibraryAlternativesTest, LoopAlternativeComesBeforeItsWaypoint)
{
    const std::string loop = WriteRoute(root, "North/alt/loop.lst", {{0, 0.5}, {0.05, 0.55}, {0, 0.5}}, "Loop");
    Start();
    ASSERT_TRUE(library.SelectRoute(main));
    ASSERT_TRUE(library.SelectAlternative(loop, true));
    // Leaving and rejoining at 5 removes no main waypoint: main 0-4, loop 0-1, main 5-9 give 5 + 2
    // + 5 = 12. The loop's last point is dropped, so index 7 is main waypoint 5.
    ASSERT_EQ(library.Current.Route.count, 12);
    EXPECT_NEAR(LonAt(5), 0.5, 1e-5);
    EXPECT_NEAR(LonAt(6), 0.55, 1e-5);
    EXPECT_NEAR(LonAt(7), 0.5, 1e-5);
    EXPECT_EQ(SourceAt(7), "");
}

TEST_F(RouteLibraryAlternativesTest, StepThroughWaypointAlternatives)
{
    Start();
    ASSERT_TRUE(library.SelectRoute(main));
    // A replaces B at the same waypoint. With A in use just the way back is left, so the third
    // step returns to the main route and the fourth begins again with B.
    const std::string expected[] = {b, a, "", b};
    for (const std::string& in : expected) {
        ASSERT_TRUE(library.SelectNextWPAlternative(3)) << LogText();
        EXPECT_EQ(SourceAt(3), in);
    }
    // Another waypoint starts a new cycle; one without options says so.
    EXPECT_FALSE(library.SelectNextWPAlternative(1));
    EXPECT_EQ(library.CycleWaypoint, 1);
    EXPECT_TRUE(library.CycleTried.empty());
    EXPECT_FALSE(library.SelectNextWPAlternative(99));
    EXPECT_NE(LogText().find("SelectNextWPAlternative: No alternatives available for selected WP"), std::string::npos);
    EXPECT_NE(LogText().find("SelectNextWPAlternative: Invalid WP"), std::string::npos);

    // Back to the main route by an empty path.
    ASSERT_TRUE(library.SelectWPAlternative(3, ""));
    EXPECT_EQ(library.Current.Route.count, 10);
}

TEST_F(RouteLibraryAlternativesTest, AlternativeOfAnAlternative)
{
    // C leaves A at its waypoint 1 and rejoins it at its waypoint 3, far from the main route.
    const std::string c = WriteRoute(root, "North/alt/c.lst", {{0.05, 0.35}, {0.1, 0.45}, {0.05, 0.55}}, "C");
    Start();
    ASSERT_TRUE(library.SelectRoute(main));
    // Links in Files are made against main routes only; C appears in Current once A, its parent,
    // has been spliced in.
    ASSERT_EQ(library.Files.at(main).Alternatives.size(), 2u);  // C matches no main waypoint

    ASSERT_TRUE(library.SelectAlternative(a, true));
    const core::R_typ* original = nullptr;
    int from = 0, to = 0;
    ASSERT_TRUE(library.GetSelectedAlternative(3, &original, from, to));
    EXPECT_EQ(original, &library.Files.at(main).Route);
    EXPECT_EQ(from, 3);
    EXPECT_EQ(to, 7);  // against the current route, where main waypoint 6 is now 7
    // The answer is given at waypoint 3, where A leaves, and not at 4, which lies inside A.
    EXPECT_FALSE(library.GetSelectedAlternative(4, &original, from, to));

    ASSERT_EQ(library.Current.Alternatives.size(), 3u);
    const AltRouteFile& entry = library.Current.Alternatives[2];
    EXPECT_EQ(entry.Path, c);
    EXPECT_EQ(entry.ParentPath, a);
    EXPECT_FALSE(entry.Direct);
    // A begins at index 3 of the current route, so its waypoints 1 and 3, where C leaves and
    // rejoins, are 4 and 6.
    EXPECT_EQ(entry.FromIndex, 4);
    EXPECT_EQ(entry.ToIndex, 6);

    // A is the source at waypoint 4 and also C's parent, so it stays selected and C is added on
    // top of it.
    ASSERT_TRUE(library.SelectWPAlternative(4, c));
    EXPECT_EQ(SourceAt(4), c);
    EXPECT_EQ(library.Current.WPAlts[4].ParentPath, a);
    std::vector<std::pair<std::string, std::string>> options;
    ASSERT_TRUE(library.GetWPAlternatives(4, options));
    EXPECT_EQ(options, (std::vector<std::pair<std::string, std::string>>{{"C", c}, {"A", a}}));

    // Back to the parent alternative, then to the main route: C stays listed, unavailable.
    ASSERT_TRUE(library.SelectWPAlternative(4, a));
    // C's first two waypoints replace A's waypoints 1 and 2, so the route has 11 waypoints with or
    // without C, and the source is what shows that C is gone.
    EXPECT_EQ(SourceAt(4), a);
    EXPECT_EQ(library.Current.Route.count, 11);
    // At waypoint 3 the source is A, so the empty path takes out A itself.
    ASSERT_TRUE(library.SelectWPAlternative(3, ""));
    EXPECT_EQ(library.Current.Route.count, 10);
    ASSERT_EQ(library.Current.Alternatives.size(), 3u);
    EXPECT_FALSE(library.Current.Alternatives[2].Available);
    EXPECT_FALSE(library.Current.Alternatives[2].Selected);
}

TEST_F(RouteLibraryAlternativesTest, DeselectingOneRebuildsTheOthersInTheirOrder)
{
    // X leaves at 1 and rejoins at 2, Y at 4..5, Z at 7..8.
    auto hop = [](double lon) { return std::vector<Pt>{{0, lon}, {0.05, lon + 0.05}, {0, lon + 0.1}}; };
    const std::string x = WriteRoute(root, "North/alt/x.lst", hop(0.1), "X");
    const std::string y = WriteRoute(root, "North/alt/y.lst", hop(0.4), "Y");
    const std::string z = WriteRoute(root, "North/alt/z.lst", hop(0.7), "Z");
    Start();
    ASSERT_TRUE(library.SelectRoute(main));
    for (const std::string& path : {x, y, z}) ASSERT_TRUE(library.SelectAlternative(path, true)) << LogText();
    EXPECT_EQ(library.Current.Route.count, 13);
    ASSERT_TRUE(library.SelectAlternative(y, false));
    EXPECT_EQ(library.Current.Route.count, 12);
    EXPECT_EQ(SourceAt(2), x);
    // Main waypoint 4, where Y left, is back here; the one extra waypoint before it comes from X.
    EXPECT_EQ(SourceAt(5), "");
    EXPECT_EQ(SourceAt(9), z);
    EXPECT_EQ(library.Current.SelectCounter, 2);
    for (const AltRouteFile& alt : library.Current.Alternatives) {
        if (alt.Path == x) {
            EXPECT_EQ(alt.SelectOrder, 0);
        } else if (alt.Path == z) {
            // The remaining selections are numbered without a gap, so Z, selected third, ends with
            // 1.
            EXPECT_EQ(alt.SelectOrder, 1);
        } else if (alt.Path == y) {
            EXPECT_FALSE(alt.Selected);
        }
    }
}

TEST_F(RouteLibraryAlternativesTest, ARebuildWithoutTheMainRouteChangesNothing)
{
    Start();
    ASSERT_TRUE(library.SelectRoute(main));
    ASSERT_EQ(library.Current.Alternatives.size(), 2u);
    // The marks are set by hand, without splicing, to make a rebuild that had begun visible in the
    // flags.
    for (AltRouteFile& alt : library.Current.Alternatives) {
        alt.Selected = true;
        alt.SelectOrder = 0;  // of equal numbers a rebuild keeps the later one only
    }
    const int count = library.Current.Route.count;
    library.Files.erase(main);
    EXPECT_FALSE(library.RebuildCurrent());
    EXPECT_NE(LogText().find("RebuildCurrent did not find 'main.lst'."), std::string::npos) << LogText();
    // With equal order numbers a rebuild would have unmarked one of the two. Both still being
    // marked shows that the main route is looked up before anything is altered.
    for (const AltRouteFile& alt : library.Current.Alternatives) EXPECT_TRUE(alt.Selected) << alt.Path;
    EXPECT_EQ(library.Current.Route.count, count);
}

TEST_F(RouteLibraryAlternativesTest, SelectionFailuresAndClear)
{
    WriteRoute(root, "South/plain.lst", Line(3));
    Start();
    EXPECT_FALSE(library.SelectRoute(""));
    EXPECT_FALSE(library.SelectRoute(root + "nowhere.lst"));
    EXPECT_FALSE(library.SelectRoute(root + "South/plain.lst"));  // no alternatives folder
    // SelectRoute answers whether there are alternatives to choose from; the route is loaded into
    // Current even when the answer is false.
    EXPECT_TRUE(library.Current.Loaded);
    EXPECT_EQ(library.Current.Route.count, 3);
    EXPECT_FALSE(library.SelectRoute(a));  // an alternative without alternatives of its own
    EXPECT_TRUE(library.Current.IsAlternative);
    EXPECT_FALSE(library.SelectAlternative(root + "x/missing.lst", true));
    const std::string log = LogText();
    for (const char* text : {"SelectRoute called without filename specification",
                             "not found in loaded route list", "No alternatives found for main route.",
                             "SelectAlternative: did not find 'missing.lst'."})
        EXPECT_NE(log.find(text), std::string::npos) << text;

    // Clearing twice checks that it also succeeds when no route is loaded.
    EXPECT_TRUE(library.ClearRoute());
    EXPECT_TRUE(library.ClearRoute());
    EXPECT_FALSE(library.Current.Loaded);
    EXPECT_FALSE(library.WPHasAlternatives(0));
}

TEST_F(RouteLibraryAlternativesTest, SplicesStayWithin500Waypoints)
{
    // c + f + n - t: 496 + 0 + 6 - 1 = 501 is refused, 496 + 0 + 5 - 1 = 500 is taken.
    const std::string big = WriteRoute(root, "Big/main.lst", Line(496, 0.0, 0.01));
    // Builds n waypoints that leave at main waypoint 0 and rejoin at 1, with the n - 2 inner ones
    // 0.01 degree north. For n = 6 the loop adds i = 1 to 4.
    auto detour = [](int n) {
        std::vector<Pt> points{{0, 0}};
        for (int i = 1; i < n - 1; ++i) points.push_back({0.01, 0.002 * i});
        points.push_back({0, 0.01});
        return points;
    };
    const std::string six = WriteRoute(root, "Big/alt/six.lst", detour(6), "Six");
    const std::string five = WriteRoute(root, "Big/alt/five.lst", detour(5), "Five");
    Start();
    ASSERT_TRUE(library.SelectRoute(big));
    const auto& alts = library.Current.Alternatives;
    ASSERT_EQ(alts.size(), 2u);
    EXPECT_EQ(alts[0].Path, five);
    EXPECT_TRUE(alts[0].Available);
    EXPECT_FALSE(alts[1].Available);

    EXPECT_FALSE(library.SelectAlternative(six, true));
    EXPECT_EQ(library.Current.Route.count, 496);
    EXPECT_FALSE(library.Current.Alternatives[1].Selected);
    // Nothing is in use at waypoint 0, so the request goes straight to SelectAlternative and must
    // meet the same limit there.
    EXPECT_FALSE(library.SelectWPAlternative(0, six));
    EXPECT_EQ(library.Current.Route.count, 496);

    ASSERT_TRUE(library.SelectAlternative(five, true));
    // One less than the sum that is checked, because the detour's last waypoint is dropped at the
    // rejoin: 4 from the detour and 495 from the main route.
    EXPECT_EQ(library.Current.Route.count, 499);
    EXPECT_EQ(library.Current.WPAlts.size(), 499u);
}

TEST_F(RouteLibraryAlternativesTest, MostFrequentTags)
{
    EXPECT_FALSE(library.GetMostFrequentTags(*std::make_unique<std::vector<std::string>>()));
    std::vector<std::string> tags{"stale"};
    // With no files the call fails, but it still has to empty the caller's list.
    EXPECT_FALSE(library.GetMostFrequentTags(tags));
    EXPECT_TRUE(tags.empty());

    // Only alternatives and failed files: no tags, but true.
    Start();
    // Leaves only A and B as loaded files, and alternatives are not counted.
    library.Files.at(main).Loaded = false;
    EXPECT_TRUE(library.GetMostFrequentTags(tags));
    EXPECT_TRUE(tags.empty());

    // Thirty tags, tag k on k + 1 routes; "x" and "X" are counted apart.
    for (int r = 0; r < 30; ++r) {
        // "x" is on two routes and "X" on 28; counted together they would reach 30 and move ahead
        // of t28.
        std::string text = r < 2 ? "x" : "X";
        for (int k = 29 - r; k < 30; ++k) text += ", t" + std::to_string(k);
        WriteRoute(root, "Tags/r" + std::to_string(r) + ".lst", Line(2), "", text);
    }
    Start();
    ASSERT_TRUE(library.GetMostFrequentTags(tags));
    ASSERT_EQ(tags.size(), 20u);
    // Tied with t29 at 30 routes; upper case sorts first in byte order.
    EXPECT_EQ(tags[0], "Tags");  // the folder tag is on every route of the folder
    EXPECT_EQ(tags[1], "t29");
    EXPECT_EQ(tags[2], "t28");   // 29 routes
    EXPECT_EQ(tags[3], "X");     // 28 routes, before t27 in byte order
    // As X takes place 3, index i from 4 on holds t(31 - i), and the list ends at 20 entries
    // although more tags exist.
    EXPECT_EQ(tags[19], "t12");
}

}  // namespace
}  // namespace korvan::routefiles
