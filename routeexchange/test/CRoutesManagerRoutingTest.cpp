// The route generation manager over a scripted engine: the options it sends and reads back and
// keeps in CRoutes.ini, the paths, preview legs and routes it builds from a stop list, and the
// engine's port, passage and restriction tables.
#include <gtest/gtest.h>

#include <cmath>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/Database.h"
#include "outside/croutes/EngineData.h"
#include "outside/croutes/PointRecord.h"
#include "outside/croutes/test/ScriptedRouteEngine.h"
#include "platform/win/IniFile.h"
#include "routeexchange/CRoutesManager.h"
#include "tests/TestSupport.h"

namespace korvan::routeexchange {
namespace {

using namespace korvan::win;
using croutes::Variant;

ce::GeoPoint At(double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); }

TCRoutesStop Stop(int32_t kind, ce::GeoPoint p) { return {kind, p, "", "", -1.0}; }

// An engine path of `records` points from start to end (the records between on the straight line).
HRESULT StraightPath(int records, double a, double b, double c, double d, std::optional<std::vector<uint8_t>>& out)
{
    // The engine passes latitude before longitude: a and b are the start's latitude and longitude,
    // c and d the end's. At takes longitude first, so the pairs are swapped when the point is
    // built.
    std::vector<uint8_t> bytes;
    for (int i = 0; i < records; ++i) {
        // The fraction runs from 0 to 1 over the records: 0, 0.5 and 1 for three. A single record
        // would divide by zero, so it gets 0 and lies on the start.
        const double f = records > 1 ? double(i) / (records - 1) : 0.0;
        // Only the first record carries flags. Their value 5 is bits 0 and 2, which the manager
        // hands out as Flag0 and Flag2, and 120 comes back as the LaneWidth.
        croutes::AppendPointRecord(bytes, {At(b + (d - b) * f, a + (c - a) * f), 120, uint16_t(i == 0 ? 5 : 0)});
    }
    out = bytes;
    return S_OK;
}

class CRoutesManagerRouting : public ::testing::Test {
protected:
    // Connecting does not start the engine; the manager still answers OLE_E_BLANK to a leg request
    // until Init has run.
    void SetUp() override
    {
        install.script.path = [](double a, double b, double c, double d, std::optional<std::vector<uint8_t>>& out) {
            return StraightPath(3, a, b, c, d, out);
        };
        manager.ConnectEngineInstall(install);
    }
    // A failed ASSERT here leaves only Start, not the test that called it, so the test's own
    // checks would still run on an uninitialised manager.
    void Start() { ASSERT_EQ(manager.Init("NOAA", chart), S_OK); }
    croutes::test::EngineScript& script() { return install.script; }
    // The file is opened anew for each question, so the answer is what was written to disk and not
    // what the manager holds. "none" stands for a missing key or section.
    std::string Ini(const char* section, const char* key) { return IniFile(home / "CRoutes.ini").ReadString(section, key, "none"); }

    test::TempProgramFolder home;
    std::shared_ptr<ce::Database> chart = ce::Database::open(home / "chart", true, "NOAA");
    croutes::test::ScriptedEngineInstall install;
    // Members are destroyed in reverse order, so the manager goes before the installation it is
    // connected to, and the chart database before the folder it lies in.
    CRoutesManager manager;
    const ce::GeoPoint own = At(10.0, 54.0);
};

TEST_F(CRoutesManagerRouting, SettingsAreReadWithTheirDefaultsAndSentInTheEngineOrder)
{
    // The four lines cover a text that is no number, a number other than 0 and 1, a plain 0 and an
    // empty value. The fifth switch, UseDeviation, has no line at all.
    home.write("CRoutes.ini", "[Config]\nUseInshore=yes\nUseRivers=7\nUseDeepwater=0\nIgnoreDraft=\n");
    Start();
    EXPECT_TRUE(manager.UseInshore()) << "not a number keeps the default";
    EXPECT_TRUE(manager.UseRivers()) << "7 sets it";
    EXPECT_FALSE(manager.UseDeepwater());
    EXPECT_FALSE(manager.IgnoreDraft());
    ASSERT_EQ(script().sent.size(), 5u);
    // These are the engine's option numbers in the order they must arrive. Option 0, the draught,
    // comes last, which is why the checks below can look at the last entry sent.
    const int32_t order[] = {1, 3, 4, 5, 0};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(script().sent[i].first, order[i]);
    EXPECT_EQ(script().sent[2].second, Variant(int32_t(1)));

    // Ignoring the draught sends 0.0 whatever it is; clearing it sends the draught again.
    script().sent.clear();
    EXPECT_EQ(manager.SetDraught(7.5), S_OK);
    EXPECT_EQ(script().sent.back().second, Variant(7.5));
    EXPECT_TRUE(manager.SetIgnoreDraft(true));
    EXPECT_EQ(script().sent.back().second, Variant(0.0));
    EXPECT_EQ(Ini("Config", "IgnoreDraft"), "1");
    manager.SetIgnoreDraft(false);
    EXPECT_EQ(script().sent.back().second, Variant(7.5));

    // A draught the engine refuses ends ApplyOptions with its answer.
    script().refused = {0};
    EXPECT_EQ(manager.SetDraught(100.0), E_INVALIDARG);
}

TEST_F(CRoutesManagerRouting, ASwitchTheEngineDoesNotTakeIsNotSaved)
{
    Start();
    // The engine now answers 0 whatever it was sent, so switching on reads back as a mismatch and
    // the setter returns false.
    script().readBack = 0;
    EXPECT_FALSE(manager.SetUseRivers(true));
    EXPECT_TRUE(manager.UseRivers()) << "the field keeps the new value";
    EXPECT_EQ(Ini("Config", "UseRivers"), "none") << "nothing written";
    // Without a fixed answer the engine reads back what it was given, and the switch can be
    // confirmed and saved.
    script().readBack.reset();
    EXPECT_TRUE(manager.SetUseDeepwater(true));
    EXPECT_EQ(Ini("Config", "UseDeepwater"), "1");
    EXPECT_TRUE(manager.SetUseDeepwater(true)) << "no change";
    EXPECT_TRUE(manager.SetUseDeviation(true));
    EXPECT_EQ(Ini("Config", "UseDeviation"), "1");
}

TEST_F(CRoutesManagerRouting, StopListsAndTheirLegs)
{
    const ce::GeoPoint a = At(10.1, 54.0), b = At(10.2, 54.1);
    struct Case {
        const char* what;
        std::vector<TCRoutesStop> stops;
        HRESULT legs;
        std::size_t legCount;
    };
    // Only neighbouring stops at the same position fold into one: A, A, B leaves one leg, while A,
    // B, A keeps both. A list that folds to a single place is an invalid argument, but a lone port
    // at own ship's position gives E_FAIL.
    const std::vector<Case> cases = {
        {"one present-position stop", {Stop(kStopPresentPosition, a)}, E_INVALIDARG, 0},
        {"one specified position", {Stop(kStopSpecifiedPosition, a)}, E_INVALIDARG, 0},
        {"one port: from own ship", {Stop(kStopPort, a)}, S_OK, 1},
        {"one port at own ship", {Stop(kStopPort, own)}, E_FAIL, 0},
        {"two stops at one place", {Stop(kStopPort, a), Stop(kStopSpecifiedPosition, a)}, E_INVALIDARG, 0},
        {"A, A, B: one leg", {Stop(kStopPort, a), Stop(kStopPort, a), Stop(kStopPort, b)}, S_OK, 1},
        {"A, B, A: two legs", {Stop(kStopPort, a), Stop(kStopPort, b), Stop(kStopPort, a)}, S_OK, 2},
    };
    // The list is one that gives S_OK after Start, so the refusal can only come from the missing
    // initialisation.
    EXPECT_EQ(manager.GenerateLegs(&cases[2].stops, &own), OLE_E_BLANK) << "not initialised";
    Start();
    for (const Case& c : cases) {
        EXPECT_EQ(manager.GenerateLegs(&c.stops, &own), c.legs) << c.what;
        // A failing case also has to empty the legs: the port at own ship follows a case that left
        // one leg behind.
        EXPECT_EQ(manager.Legs().size(), c.legCount) << c.what;
        std::vector<TCRoutesWaypoint> route;
        const HRESULT hr = manager.GenerateRoute(&c.stops, &route, &own);
        EXPECT_EQ(hr, c.legs) << c.what;
        if (hr == S_OK) {
            // The meeting point of two legs is not merged. A, B, A gives 2 x 3 = 6 points, with B
            // both as the end of the first leg and the start of the second.
            EXPECT_EQ(route.size(), 3 * c.legCount) << c.what << ": legs joined as the engine gave them";
        }
    }
    // The first stop of a single-port leg is own ship, the flags copied from bits 0 and 2.
    const std::vector<TCRoutesStop> port{Stop(kStopPort, a)};
    ASSERT_EQ(manager.GenerateLegs(&port, &own), S_OK);
    const TCRoutesLeg& leg = manager.Legs().front();
    EXPECT_TRUE(leg.Computed);
    EXPECT_EQ(leg.Points.front().Position, own);
    EXPECT_TRUE(leg.Points.front().Flag0 && leg.Points.front().Flag2);
    EXPECT_EQ(leg.Points.front().LaneWidth, 120);
}

TEST_F(CRoutesManagerRouting, PathsTheEngineCannotGiveBecomeFallbackLegsOrEndTheRoute)
{
    Start();
    const ce::GeoPoint a = At(10.1, 54.0), b = At(10.2, 54.1), c = At(10.3, 54.0);
    std::vector<TCRoutesWaypoint> points;
    EXPECT_EQ(manager.CalcPath(&a, &a, &points), E_POINTER) << "the same object";
    // An equal position in another object passes the address check and is then refused for its
    // value, hence the different error code.
    const ce::GeoPoint a2 = a;
    EXPECT_EQ(manager.CalcPath(&a, &a2, &points), E_INVALIDARG);
    // One record (16 bytes) appends nothing; with nothing before, E_FAIL.
    script().path = [](double p, double q, double r, double s, std::optional<std::vector<uint8_t>>& out) {
        return StraightPath(1, p, q, r, s, out);
    };
    EXPECT_EQ(manager.CalcPath(&a, &b, &points), E_FAIL);
    EXPECT_TRUE(points.empty());
    // The second leg has no path: a straight dashed leg in the preview, the end of the route.
    script().path = [b](double p, double q, double r, double s, std::optional<std::vector<uint8_t>>& out) {
        // The arguments are latitude, then longitude, so q goes first here. Comparing with the
        // start of the path makes only the leg from b to c fail; the one from a to b still gets
        // four points.
        if (ce::geo::toGeoPoint(q, p) == b) return E_FAIL;
        return StraightPath(4, p, q, r, s, out);
    };
    const std::vector<TCRoutesStop> stops{Stop(kStopPort, a), Stop(kStopPort, b), Stop(kStopPort, c)};
    ASSERT_EQ(manager.GenerateLegs(&stops, &own), S_OK);
    ASSERT_EQ(manager.Legs().size(), 2u);
    const TCRoutesLeg& fallback = manager.Legs()[1];
    EXPECT_FALSE(fallback.Computed);
    ASSERT_EQ(fallback.Points.size(), 2u);
    EXPECT_EQ(fallback.Points[0].Position, b);
    EXPECT_EQ(fallback.Points[1].Position, c);
    EXPECT_TRUE(fallback.Points[0].Flag0);
    EXPECT_EQ(fallback.Points[0].LaneWidth, 0);
    std::vector<TCRoutesWaypoint> route;
    // Unlike the preview, the route has no straight replacement for a missing path. It stops with
    // E_FAIL, so a caller must look at the result and not at whether the list is empty.
    EXPECT_EQ(manager.GenerateRoute(&stops, &route, &own), E_FAIL);
    EXPECT_EQ(route.size(), 4u) << "the first leg's points stay";
}

TEST_F(CRoutesManagerRouting, PortsCountriesAndDetails)
{
    using namespace croutes;
    // The columns follow the engine's port table, where latitude stands before longitude.
    auto port = [](const char* name, const char* country, double lat, double lon, double depth, int32_t size, int32_t flags) {
        return std::vector<Variant>{name, country, lat, lon, depth, size, flags, "www.x", "a@x"};
    };
    script().ports.rows = {port("ROTTERDAM", "NETHERLANDS", 51.9, 4.1, 24.0, 8, 0x7F), port("HAMBURG", "GERMANY", 53.5, 9.9, 15.0, 8, 1),
                           port("ROSTOCK", "GERMANY", 54.1, 12.1, 9.5, 4, 0), port("KIEL", "", 54.3, 10.1, 0.0, 3, 1)};
    Start();
    std::vector<TCRoutesPort> ports;
    // The empty country does not filter. "RO" picks ROSTOCK and ROTTERDAM, which stand in the
    // table in the opposite order; ROSTOCK has flags 0 and is here only because of the newer
    // engine version.
    EXPECT_EQ(manager.GetPorts(&ports, "", "RO"), S_OK);
    ASSERT_EQ(ports.size(), 2u) << "version 406: every port";
    EXPECT_EQ(ports[0].Name, "ROSTOCK") << "sorted by name";
    EXPECT_EQ(ports[1].Position, ce::geo::toGeoPoint(4.1, 51.9));
    const int32_t oldVersion = 402;
    manager.ConnectEngineVersion(oldVersion);
    // Both German ports match the country, but ROSTOCK has flags 0 and drops out; HAMBURG has bit
    // 0 set and stays.
    EXPECT_EQ(manager.GetPorts(&ports, "GERMANY", ""), S_OK);
    ASSERT_EQ(ports.size(), 1u) << "before 406 only ports of flag bit 0";
    EXPECT_EQ(ports[0].Name, "HAMBURG");
    // No match is a failure, and the list still holding HAMBURG must be emptied with it.
    EXPECT_EQ(manager.GetPorts(&ports, "", "XYZ"), E_FAIL);
    EXPECT_TRUE(ports.empty());

    std::vector<std::string> countries;
    EXPECT_EQ(manager.GetCountries(countries), S_OK);
    EXPECT_EQ(countries, (std::vector<std::string>{"GERMANY", "NETHERLANDS"})) << "no empty country, each once";

    TCRoutesPortDetails d;
    EXPECT_EQ(manager.GetPortDetails("", &d), E_INVALIDARG);
    EXPECT_EQ(manager.GetPortDetails("NOWHERE", &d), S_FALSE) << "the find's answer unchanged";
    ASSERT_EQ(manager.GetPortDetails("ROTTERDAM", &d), S_OK);
    EXPECT_EQ(d.Country, "NETHERLANDS");
    EXPECT_DOUBLE_EQ(d.MaxDepth, 24.0);
    EXPECT_TRUE(d.FixedCranes && d.MobileCranes && d.FloatingCranes && d.PilotageCompulsory && d.AssistTugs && d.OilTerminal);
    // The same structure is filled again on purpose: the flags ROTTERDAM set must be cleared, not
    // just left alone, when HAMBURG has only bit 0.
    ASSERT_EQ(manager.GetPortDetails("HAMBURG", &d), S_OK);
    EXPECT_FALSE(d.FixedCranes || d.OilTerminal);
}

TEST_F(CRoutesManagerRouting, PassagesFollowCRoutesIniAndAreKeptThere)
{
    using namespace croutes;
    // Each row is a name, a closed flag and the outline as a flat list of integers, two to a
    // point. Belt is open and has an odd count; the other two are closed.
    script().passages.rows = {{"Kiel Canal", int32_t(1), std::vector<int32_t>{1, 2, 3, 4, 5, 6}},
                              {"Belt", int32_t(0), std::vector<int32_t>{1, 2, 3}},
                              {"Oresund", int32_t(1), std::vector<int32_t>{7, 8}}};
    // Sorted by name: Belt 0, Kiel Canal 1, Oresund 2.
    home.write("CRoutes.ini", "[Passages]\n1=1\n2=2\n");
    Start();
    std::vector<TCRoutesPassage> passages;
    ASSERT_EQ(manager.GetPassages(&passages), S_OK);
    ASSERT_EQ(passages.size(), 3u);
    EXPECT_EQ(passages[1].Name, "Kiel Canal");
    EXPECT_TRUE(passages[1].Enabled) << "the setting 1 opens it";
    EXPECT_EQ(script().passages.rows[0][kPassageClosed], Variant(int32_t(0))) << "in the engine too";
    EXPECT_FALSE(passages[2].Enabled) << "a setting of 2 changes nothing";

    home.write("CRoutes.ini", "");
    // With the file emptied, any key found afterwards must come from these calls. Belt is open
    // already, so the first one succeeds without writing.
    EXPECT_EQ(manager.SetPassageEnabled(0, true), S_OK);
    EXPECT_EQ(Ini("Passages", "0"), "none") << "the state it had: nothing written";
    EXPECT_EQ(manager.SetPassageEnabled(0, false), S_OK);
    EXPECT_EQ(Ini("Passages", "0"), "0");
    EXPECT_EQ(manager.SetPassageEnabled(3, false), E_FAIL);

    // Six integers make three outline points. Belt's three integers cannot be paired, and that
    // failed selection also takes the previous outline off the display.
    EXPECT_EQ(manager.SelectPassage(1), S_OK);
    EXPECT_TRUE(manager.ShowPassageOutline());
    EXPECT_EQ(manager.PassageOutline().size(), 3u);
    EXPECT_EQ(manager.SelectPassage(0), E_FAIL) << "an odd number of integers";
    EXPECT_FALSE(manager.ShowPassageOutline());
    EXPECT_EQ(manager.SelectPassage(-1), E_INVALIDARG);
}

TEST_F(CRoutesManagerRouting, RestrictionsAreThinBoxesNamedByTheirCount)
{
    using namespace croutes;
    Start();
    const ce::GeoPoint a = At(10.1, 54.0), b = At(10.1, 54.1);
    EXPECT_TRUE(manager.DeleteRestriction(TCRoutesRestriction{})) << "an empty engine table";
    EXPECT_EQ(manager.AddRestriction(&a, &a), E_INVALIDARG) << "zero length";
    ASSERT_EQ(manager.AddRestriction(&a, &b), S_OK);
    ASSERT_EQ(manager.AddRestriction(&a, &b), S_OK);
    ASSERT_EQ(script().restrictions.rows.size(), 2u);
    EXPECT_EQ(script().restrictions.rows[0][kRestrictionName], Variant("1"));
    EXPECT_EQ(script().restrictions.rows[1][kRestrictionName], Variant("2"));
    const TCRoutesRestriction& r = manager.Restrictions()[0];
    // North-going line: right is east, 0.001 NM from its end.
    EXPECT_GT(r.StartRight.lon, a.lon);
    EXPECT_LT(r.StartLeft.lon, a.lon);
    // The longitude difference becomes minutes of arc and is scaled by the cosine of the latitude
    // to give nautical miles. One position unit is 360/2^32 degree, about 0.000003 NM here, so the
    // tolerance of 0.00001 allows some three units of rounding.
    EXPECT_NEAR(ce::geo::nrm2deg(r.StartRight.lon - a.lon) * 60.0 * std::cos(ce::geo::deg2rad(54.0)), 0.001, 1e-5);
    // Get gives a pointer, checked before use so that a column of another type fails the test
    // instead of being dereferenced.
    const auto* ring = script().restrictions.rows[0][kRestrictionOutline].Get<std::vector<int32_t>>();
    ASSERT_TRUE(ring);
    // Four corners and the first one repeated make five points of two integers each.
    ASSERT_EQ(ring->size(), 10u);
    EXPECT_EQ((*ring)[0], (*ring)[8]) << "a closed ring";

    // Deleting "1" leaves only "2". The next name is the count plus one, 1 + 1 = 2, so two
    // restrictions now share a name, and a name alone does not identify one.
    EXPECT_TRUE(manager.DeleteRestriction(manager.Restrictions()[0]));
    ASSERT_EQ(manager.AddRestriction(&a, &b), S_OK);
    EXPECT_EQ(script().restrictions.rows.back()[kRestrictionName], Variant("2")) << "the name repeats after a deletion";
    EXPECT_EQ(manager.ClearRestrictions(), S_OK);
    EXPECT_TRUE(manager.Restrictions().empty());
    EXPECT_TRUE(script().restrictions.rows.empty());
}

}  // namespace
}  // namespace korvan::routeexchange
