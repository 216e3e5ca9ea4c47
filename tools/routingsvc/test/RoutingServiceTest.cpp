// The stand-in routing service: the answer to an evaluating and an optimising request (legs,
// times, weather, the detour) read back by the routing manager, and the exchange folder's
// requests answered once after their delay in each mode.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "routingformats/SWRoutingAcceptor.h"
#include "routingformats/SWRoutingValues.h"
#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/Units.h"
#include "tests/TestSupport.h"
#include "tools/routingsvc/ExchangeService.h"
#include "tools/routingsvc/RoutingAnswer.h"
#include "weatherrouting/RoutingRequestBuilder.h"
#include "weatherrouting/SWRoutingManager.h"
#include "xmlbinding/xmlBBuffer.h"
#include "xmlbinding/xmlBContext.h"
#include "xmlbinding/xmlTextFile.h"

namespace korvan::routingsvc {
namespace {

namespace fs = std::filesystem;
namespace SW = routingformats::SWRouting;

// The id also serves as the stem of the exchange files: the tests below write <id>.req and look
// for <id>.rsp and <id>.prc.
constexpr const char* kId = "6a1b2c3d-0000-4000-8000-00000000abcd";

// The request the routing window makes of three waypoints 6 NM apart down the Chesapeake Bay
// at 12 kn, leaving at 06:00.
std::string RequestText(weatherrouting::RoutingGoal goal, const std::string& id = kId)
{
    // The record is static and so keeps its contents between calls. Each call writes the same
    // values into the same fields, so the text depends only on the goal and the id.
    static core::R_typ route{};
    route.routeId = 7;
    route.count = 3;
    // Speed is held in tenths of a knot: 120 is the 12 kn on which the expected leg times rest.
    route.defaultSpeed = 120;
    std::snprintf(route.name, sizeof route.name, "%s", "Bay run");
    for (int i = 0; i < route.count; ++i) {
        // The latitudes are 38.9, 38.8 and 38.7. A tenth of a degree is 6 minutes of latitude, so
        // 6 NM, which agrees with legDistance and the southward course of 180.
        route.waypoints[i].lat = ce::geo::deg2nrm(38.9 - 0.1 * i);
        route.waypoints[i].lon = ce::geo::deg2nrm(-76.4);
        route.waypoints[i].legDistance = 6;
        route.waypoints[i].legCourse = 180;
    }
    weatherrouting::RequestChoices choices;
    choices.goal = goal;
    choices.routeName = "Bay run";
    choices.departure = "2024-03-05T06:00:00";
    // This leaves two hours for 12 NM, which take one hour at 12 kn.
    choices.targetArrival = "2024-03-05T08:00:00";
    const std::unique_ptr<SW::Request> request = weatherrouting::BuildRoutingRequest(choices, route, id);
    EXPECT_TRUE(request);
    // EXPECT_TRUE lets the function run on, so a null request is caught here. The caller then gets
    // an empty text instead of a crash.
    return request ? weatherrouting::PrintRoutingRequest(*request) : std::string();
}

// As the service reads it: strictly.
std::unique_ptr<SW::Request> ParsedRequest(const std::string& text)
{
    // The acceptor hands back a bare pointer, which the unique_ptr takes over. A refused text
    // gives null and fails the test with the context's message, and callers still have to check
    // the result before they use it.
    xmlb::xmlBStringContext context;
    context.Append(text);
    std::unique_ptr<SW::Request> request(SW::SWRoutingAcceptor().AcceptRequest(context));
    EXPECT_TRUE(request) << context.ErrorText();
    return request;
}

TEST(RoutingServiceAnswer, AnEvaluatedRouteLegByLegReadByTheManager)
{
    std::unique_ptr<LegWeatherSource> weather = BuiltInWeather();
    const std::unique_ptr<SW::Request> request = ParsedRequest(RequestText(weatherrouting::RoutingGoal::EvaluateRoute));
    ASSERT_TRUE(request);
    const std::unique_ptr<SW::Response> response = AnswerRequest(*request, *weather);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, SW::kStatusCompletedWithSuccess);
    EXPECT_EQ(response->requestID, kId);
    const SW::EvaluatedRoute* route = response->GetEvaluatedRoute();
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->RouteId, "Bay run (evaluated)");
    ASSERT_EQ(route->WaypointCount(), 3);
    EXPECT_NEAR(route->WaypointAt(0)->LegDistance, 6.0, 0.05) << "0.1 degree of latitude";
    EXPECT_NEAR(route->WaypointAt(0)->LegCourse, 180, 0.01);
    EXPECT_EQ(route->WaypointAt(0)->Time, "2024-03-05T06:00:00");
    // ParseIsoDateTime counts in days, so the difference is multiplied by 24 to get hours: 07:00
    // less 06:00 is 1/24 day, or 1.0. The tolerance of 0.002 h is about 7 seconds.
    const auto hoursAfterDeparture = [&](int i) {
        return (weatherrouting::SWRoutingManager::ParseIsoDateTime(*route->WaypointAt(i)->Time) -
                weatherrouting::SWRoutingManager::ParseIsoDateTime("2024-03-05T06:00:00")) * 24;
    };
    EXPECT_NEAR(hoursAfterDeparture(1), 0.5, 0.002) << "6 NM at 12 kn";
    EXPECT_NEAR(hoursAfterDeparture(2), 1.0, 0.002);
    EXPECT_EQ(route->WaypointAt(0)->GetLegWeather()->HasWindSpeed, 1);
    EXPECT_EQ(route->WaypointAt(2)->GetLegWeather(), nullptr) << "the last waypoint has no leg";
    EXPECT_NEAR(route->TotalDistance, 12.0, 0.1);

    // The same place and time give the same weather.
    SW::Weather a, b;
    // The third value is a time in days, as ParseIsoDateTime gives it, and .25 is a quarter of a
    // day. Both calls use the same source object, so the equality below also shows that the first
    // call leaves nothing behind that changes the second.
    weather->WeatherAt({38.9, -76.4, 45356.25}, a);
    weather->WeatherAt({38.9, -76.4, 45356.25}, b);
    EXPECT_EQ(a.WindSpeed, b.WindSpeed);
    EXPECT_GE(a.WindSpeed, 15);
    EXPECT_LE(a.WindSpeed, 45);

    // The routing manager loads it with its processed request and makes an LST route of it.
    korvan::test::TempProgramFolder home;
    // Answer and request lie side by side under the same id and differ only in their extension.
    // The manager is given only the path of the .rsp.
    const fs::path rsp = home.write(std::string("Routing/") + kId + ".rsp", Printed(*response));
    home.write(std::string("Routing/") + kId + ".prc", RequestText(weatherrouting::RoutingGoal::EvaluateRoute));
    weatherrouting::SWRoutingManager manager;
    ASSERT_TRUE(manager.LoadResponseFile(rsp, 1)) << manager.GetLastError();
    EXPECT_EQ(manager.GetRouteName(), "Bay run (evaluated)");
    EXPECT_TRUE(manager.ConvertResponseToLst(rsp, 1, 120, 10)) << manager.GetLastError();
}

TEST(RoutingServiceAnswer, AnOptimisingRequestGoesRoundADetour)
{
    std::unique_ptr<LegWeatherSource> weather = BuiltInWeather();
    // Any goal but EvaluateRoute would do as little to the request text; what counts is that the
    // answer now adds points of its own instead of keeping the three waypoints.
    const std::unique_ptr<SW::Request> request = ParsedRequest(RequestText(weatherrouting::RoutingGoal::ShortestSailingTime));
    ASSERT_TRUE(request);
    const std::unique_ptr<SW::Response> response = AnswerRequest(*request, *weather);
    ASSERT_TRUE(response);
    const SW::EvaluatedRoute* route = response->GetEvaluatedRoute();
    EXPECT_EQ(route->RouteId, "Bay run (optimized)");
    // Three waypoints make two legs, and one added point for each leg gives 3 + 2 = 5. Index 1 is
    // therefore the added point of the first leg, and index 2 the middle waypoint of the request.
    ASSERT_EQ(route->WaypointCount(), 5) << "a point beside each leg";
    EXPECT_EQ(route->WaypointAt(1)->WaypointType, SW::kWaypointOpt);
    EXPECT_LT(route->WaypointAt(1)->Lon, -76.4) << "to starboard of a southbound leg: west";
    EXPECT_GT(route->TotalDistance, 12.5) << "longer than the route asked for";

    // Without two waypoints or a departure: no answer.
    std::string noDeparture = RequestText(weatherrouting::RoutingGoal::EvaluateRoute);
    // The departure is 19 characters long and differs from the target arrival in its hour, so the
    // search can't hit the wrong time. If the text were not found, replace would throw
    // std::out_of_range and the test would fail instead of passing unnoticed.
    noDeparture.replace(noDeparture.find("2024-03-05T06:00:00"), 19, "");
    EXPECT_FALSE(AnswerRequest(*ParsedRequest(noDeparture), *weather));
}

TEST(RoutingServiceWeather, AGribForecastGivesTheLegsWindAndPressure)
{
    // The macro also declares gfs, the path given to GribWeather below.
    KORVAN_SHARED_DATA_OR_SKIP(gfs, "grib/gfs_10u_10v_prmsl_extract.grb");
    korvan::test::TempProgramFolder home;
    std::unique_ptr<LegWeatherSource> forecast = GribWeather(gfs);
    SW::Weather w, field;
    // Both sources are asked about the same place and time, so a difference between w and field
    // comes from the source alone.
    const LegPlace place{50, 0, weatherrouting::SWRoutingManager::ParseIsoDateTime("2011-10-11T00:00:00")};
    forecast->WeatherAt(place, w);
    BuiltInWeather()->WeatherAt(place, field);
    EXPECT_GT(w.AirPressure, 950);
    EXPECT_LT(w.AirPressure, 1050);
    EXPECT_NE(w.AirPressure, field.AirPressure) << "the forecast's, not the field's";
    EXPECT_GE(w.WindSpeed, 0);
    EXPECT_LT(w.WindSpeed, 100);
    EXPECT_EQ(w.HasWindSpeed, 1);
    EXPECT_EQ(w.SwellHeight, field.SwellHeight) << "what the forecast lacks comes from the field";
    // The missing file has to show when the source is made, not at the first question about the
    // weather.
    EXPECT_THROW(GribWeather(home.path() / "missing.grb"), std::runtime_error);
}

// GoogleTest builds a new fixture for each test, so every test has its own program folder and no
// request or answer carries over from another.
class ExchangeServiceTest : public ::testing::Test {
protected:
    fs::path Folder() const { return home.path() / "exchange"; }
    bool Has(const std::string& name) const { return fs::exists(Folder() / name); }
    // A file that can't be loaded fails the test here, so a check on the text that follows is
    // never the only sign of a missing file.
    std::string Text(const std::string& name) const
    {
        std::string text;
        EXPECT_TRUE(xmlb::LoadTextFile(Folder() / name, text));
        return text;
    }
    korvan::test::TempProgramFolder home;
    std::unique_ptr<LegWeatherSource> weather = BuiltInWeather();
};

TEST_F(ExchangeServiceTest, EachRequestIsAnsweredOnceAfterItsDelay)
{
    home.write(std::string("exchange/") + kId + ".req", RequestText(weatherrouting::RoutingGoal::EvaluateRoute));
    home.write("exchange/notes.req", RequestText(weatherrouting::RoutingGoal::EvaluateRoute));
    home.write("exchange/other.txt", "x");
    // Both services watch the same folder. The late one has to leave the request where it is,
    // because the next one is expected to find and answer it.
    ExchangeService late({Folder(), std::chrono::hours(1), AnswerMode::Normal}, *weather);
    EXPECT_TRUE(late.Scan().empty()) << "not before its delay";
    ExchangeService service({Folder(), std::chrono::milliseconds(0), AnswerMode::Normal}, *weather);
    // The whole list is compared, so an entry for notes.req or other.txt would fail the test too.
    EXPECT_EQ(service.Scan(), std::vector<std::string>{kId});
    EXPECT_FALSE(Has(std::string(kId) + ".req")) << "taken";
    EXPECT_TRUE(Has("notes.req")) << "no request id";
    xmlb::xmlBStringContext context;
    context.Append(Text(std::string(kId) + ".rsp"));
    EXPECT_TRUE(std::unique_ptr<SW::Response>(SW::SWRoutingAcceptor().AcceptResponse(context))) << context.ErrorText();
    EXPECT_NE(Text(std::string(kId) + ".prc").find("<RouteId>Bay run</RouteId>"), std::string::npos);
    // The same id comes back to the same service object, which must pass over it although the file
    // is new.
    home.write(std::string("exchange/") + kId + ".req", RequestText(weatherrouting::RoutingGoal::EvaluateRoute));
    EXPECT_TRUE(service.Scan().empty()) << "answered once";

    // A request that does not parse: an answer that says so.
    const std::string broken = "aaaaaaaa-0000-4000-8000-000000000001";
    // The elements are never closed, so the id that Scan returns can only come from the file's
    // name.
    home.write("exchange/" + broken + ".req", "<Request><requestID>");
    EXPECT_EQ(service.Scan(), std::vector<std::string>{broken});
    EXPECT_NE(Text(broken + ".rsp").find("<status>CompletedWithError</status>"), std::string::npos) << Text(broken + ".rsp");
}

TEST_F(ExchangeServiceTest, HalfMalformedAndSlowAnswers)
{
    // Each mode has an id of its own, since all three share one exchange folder and the checks go
    // by file name.
    const std::string half = "aaaaaaaa-0000-4000-8000-000000000002", bad = "aaaaaaaa-0000-4000-8000-000000000003",
                      slow = "aaaaaaaa-0000-4000-8000-000000000004";
    home.write("exchange/" + half + ".req", RequestText(weatherrouting::RoutingGoal::EvaluateRoute, half));
    // The empty braces are a delay of zero, so one Scan is enough to take the request just
    // written.
    ExchangeService({Folder(), {}, AnswerMode::Half}, *weather).Scan();
    EXPECT_TRUE(Has(half + ".prc"));
    EXPECT_FALSE(Has(half + ".rsp"));

    home.write("exchange/" + bad + ".req", RequestText(weatherrouting::RoutingGoal::EvaluateRoute, bad));
    ExchangeService({Folder(), {}, AnswerMode::Malformed}, *weather).Scan();
    xmlb::xmlBStringContext context;
    context.Append(Text(bad + ".rsp"));
    // Text has already failed the test if there is no .rsp, so a null here means that an answer
    // was written and the acceptor refused it.
    EXPECT_FALSE(std::unique_ptr<SW::Response>(SW::SWRoutingAcceptor().AcceptResponse(context)));

    home.write("exchange/" + slow + ".req", RequestText(weatherrouting::RoutingGoal::ShortestSailingTime, slow));
    ExchangeService slowly({Folder(), {}, AnswerMode::Slow}, *weather);
    int parts = 0;
    // The callback has to be set before Scan, which calls it in the middle of writing. Reading the
    // file in it shows what another program would find at that moment: an .rsp that exists but is
    // not yet complete.
    slowly.pause = [&] {
        ++parts;
        EXPECT_EQ(Text(slow + ".rsp").find("</Response>"), std::string::npos) << "not closed while written";
    };
    slowly.Scan();
    // There are three pauses, each with the closing tag still absent, so the end of the answer is
    // written after the third.
    EXPECT_EQ(parts, 3);
    EXPECT_NE(Text(slow + ".rsp").find("</Response>"), std::string::npos);
}

}  // namespace
}  // namespace korvan::routingsvc
