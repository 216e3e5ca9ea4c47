// The routing request of a route: its document for each goal, the waypoints with their flags,
// stops and great-circle legs, the elements left out, and the canned cases of the demo folder.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "outside/chartengine/geo/Units.h"
#include "routingformats/SWRoutingAcceptor.h"
#include "routingformats/SWRoutingRequest.h"
#include "weatherrouting/RoutingRequestBuilder.h"
#include "xmlbinding/xmlBContext.h"

namespace korvan::weatherrouting::test {
namespace {

// Builds a request from fixed choices and a fixed route, prints it as XML text and searches that
// text for fragments. FixtureRoute gives the route and Choices the settings for one goal; Printed
// hands both, with the fixed kId, to BuildRoutingRequest and then to PrintRoutingRequest. A test
// changes its own copy of an input and looks for the effect in the text with Has. The first test
// also reads the text back through SWRoutingAcceptor, so that printing and parsing are held to the
// same format. The tests share no changing state and can run in any order.
constexpr const char* kId = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";

// A route of four slots: a rhumb-line leg, a great-circle leg with its intermediate point,
// and the last waypoint; the second waypoint has its own speed and a stop of 90 minutes.
core::R_typ FixtureRoute()
{
    core::R_typ route;
    route.routeId = 42;
    route.count = 4;
    // Speeds are in tenths of a knot: 145 is printed as 14.5.
    route.defaultSpeed = 145;
    // Degrees here; the route stores the result of deg2nrm, so a printed position has been
    // converted there and back.
    const double lat[] = {50.0, 49.5, 48.0, 47.0}, lon[] = {-5.0, -10.0, -20.0, -30.0};
    for (int i = 0; i < 4; ++i) {
        core::WP_typ& wp = route.waypoints[i];
        wp.lat = ce::geo::deg2nrm(lat[i]);
        wp.lon = ce::geo::deg2nrm(lon[i]);
        wp.legDistance = 100.0 + i;
        wp.legCourse = 250.5;
    }
    route.waypoints[1].legSpeed = 120;
    route.waypoints[1].stayMinutes = 90;
    route.waypoints[1].legGeometry = 1;
    // Geometry 2 marks the intermediate point of the great-circle leg that starts in slot 1. The
    // builder drops this slot, so slot 3 becomes the third waypoint of the document.
    route.waypoints[2].legGeometry = 2;
    route.waypoints[2].xtd = 50;
    return route;
}

// Trim and the container count keep their defaults here, which the first test relies on: the trim
// must still be printed as 0.0 and the container element must be absent.
RequestChoices Choices(RoutingGoal goal)
{
    RequestChoices c;
    c.goal = goal;
    c.routeName = "Biscay run";
    c.today = "5. Mar";
    c.departure = "2024-03-05T12:30:00";
    c.targetArrival = "2024-03-12T12:30:00";
    c.meanDraughtM = 9.5;
    c.displacement = 40594;
    c.speedMinTenthsKn = 160;
    c.speedMaxTenthsKn = 190;
    // Counted in half metres, so 16 stands for 8 m. Setting the value does not by itself write a
    // constraint: the TargetArrivalTime case expects no MaxWaveHeightConstraint.
    c.maxWavesHalfMetres = 16;
    // The indexes pick names from lists: accuracy 2 is printed as High and spread 1 as Normal.
    c.accuracyIndex = 2;
    c.spreadIndex = 1;
    c.dayCost = 25000;
    // One fuel price feeds several elements: the total-cost case finds 600.0 in both HSFOCost and
    // GasCost.
    c.fuelCost = 600;
    return c;
}

// Gives an empty text when the builder refuses the route. A check that something is absent would
// pass on that empty text, so a test needs at least one check for something present as well.
std::string Printed(const RequestChoices& c, const core::R_typ& route = FixtureRoute())
{
    const auto request = BuildRoutingRequest(c, route, kId);
    return request ? PrintRoutingRequest(*request) : std::string();
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(RoutingRequest, TheDocumentOfEachGoal)
{
    struct Case {
        RoutingGoal goal;
        // Fragments are matched as plain text. An entry without its closing bracket, such as
        // "<Costs", also finds a tag with attributes, and a bare "TargetArrivalTime" rules out
        // both the element and the FixedTargetArrivalTime priority.
        std::vector<std::string> present, absent;
    } cases[] = {
        {RoutingGoal::EvaluateRoute, {"<requestType>EvaluateRoute</requestType>"}, {"<optSettings", "<Priority"}},
        {RoutingGoal::TargetArrivalTime,
         {"<requestType>OptimizeRoute</requestType>", "<Priority>FixedTargetArrivalTime</Priority>",
          "<TargetArrivalTime>2024-03-12T12:30:00</TargetArrivalTime>", "<Accuracy>High</Accuracy>",
          "<GeographicSpread>Normal</GeographicSpread>", "<MinSpeed>16.0</MinSpeed>", "<MaxSpeed>19.0</MaxSpeed>"},
         {"<Costs", "MaxWaveHeightConstraint"}},
        {RoutingGoal::ShortestSailingTime, {"<Priority>ShortestSailingTime</Priority>"}, {"TargetArrivalTime", "<Costs"}},
        {RoutingGoal::LowestFuelConsumption, {"<Priority>LowestFuelConsumption</Priority>"}, {"TargetArrivalTime", "<Costs"}},
        {RoutingGoal::LowestTotalCost,
         {"<Priority>LowestTotalCost</Priority>", "<TargetArrivalTime>", "<Costs>", "<DayCost>25000.0</DayCost>",
          "<HSFOCost>600.0</HSFOCost>", "<GasCost>600.0</GasCost>", "<LateArrivalCost>0.0</LateArrivalCost>"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.goal));
        const std::string text = Printed(Choices(c.goal));
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix; it also fails on an empty text.
        EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<Request xmlns:xsi=", 0), 0u) << text;
        for (const std::string& part : c.present) EXPECT_TRUE(Has(text, part)) << part << "\n" << text;
        for (const std::string& part : c.absent) EXPECT_FALSE(Has(text, part)) << part;
        EXPECT_TRUE(Has(text, std::string("<requestID>") + kId + "</requestID>"));
        EXPECT_TRUE(Has(text, "<ETD>2024-03-05T12:30:00</ETD>"));
        EXPECT_TRUE(Has(text, "<RouteId>Biscay run</RouteId>"));
        EXPECT_TRUE(Has(text, "<RouteSpeedSetting>14.5</RouteSpeedSetting>"));
        EXPECT_TRUE(Has(text, "<MeanDraught>9.5</MeanDraught>"));
        EXPECT_TRUE(Has(text, "<Trim>0.0</Trim>")) << "a trim of 0 is written: it is mandatory";
        // The round trip: the acceptor must take the whole document, and the unique_ptr frees the
        // request it returns. ErrorText tells why when the result is null.
        xmlb::xmlBStringContext context;
        context.Append(text);
        EXPECT_TRUE(std::unique_ptr<routingformats::SWRouting::Request>(
                        routingformats::SWRouting::SWRoutingAcceptor().AcceptRequest(context)))
            << context.ErrorText();
        EXPECT_FALSE(Has(text, "NoOfContainersInStack")) << "the containers edit was empty";
    }
}

TEST(RoutingRequest, WaypointsFlagsStopsAndGreatCircleLegs)
{
    const std::string text = Printed(Choices(RoutingGoal::EvaluateRoute));
    // The lazy match ends at the nearest closing tag; a greedy one would join all waypoints into
    // one. The dot does not match a line break, so a waypoint has to be printed on one line.
    const std::regex waypoint("<Waypoint>(.*?)</Waypoint>");
    std::vector<std::string> waypoints;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), waypoint); it != std::sregex_iterator(); ++it)
        waypoints.push_back((*it)[1]);
    // Stops the test on a wrong count, because the checks below index the list directly.
    ASSERT_EQ(waypoints.size(), 3u) << "the great-circle intermediate point is left out\n" << text;
    // The closing tag is left out so that digits after the seventh decimal, left over from the
    // unit conversion, do not matter.
    EXPECT_TRUE(Has(waypoints[0], "<Lat>50.0000000"));
    EXPECT_TRUE(Has(waypoints[0], "<Lon>-5.0000000"));
    EXPECT_TRUE(Has(waypoints[0], "<LegIsSpeedOptimizable>true</LegIsSpeedOptimizable>"));
    EXPECT_TRUE(Has(waypoints[0], "<LegType>RL</LegType>"));
    EXPECT_TRUE(Has(waypoints[0], "<WaypointType>User</WaypointType>"));
    EXPECT_TRUE(Has(waypoints[0], "xsi:nil=\"true\""));
    EXPECT_FALSE(Has(waypoints[0], "LegSpeedSetting"));
    EXPECT_TRUE(Has(waypoints[1], "<LegIsSpeedOptimizable>false</LegIsSpeedOptimizable>")) << "its own speed";
    EXPECT_TRUE(Has(waypoints[1], "<LegSpeedSetting>12.0</LegSpeedSetting>"));
    EXPECT_TRUE(Has(waypoints[1], "<LegType>GC</LegType>"));
    // The stop is stored in minutes and printed in hours: 90 / 60 = 1.5. A stop also changes the
    // waypoint type from User to Stop.
    EXPECT_TRUE(Has(waypoints[1], "<StoppageDuration>1.5</StoppageDuration>"));
    EXPECT_TRUE(Has(waypoints[1], "<WaypointType>Stop</WaypointType>"));
    // No leg leaves the last waypoint, so neither its speed nor its track is open to optimisation,
    // although it has no speed of its own.
    EXPECT_TRUE(Has(waypoints[2], "<LegIsSpeedOptimizable>false</LegIsSpeedOptimizable>")) << "the last waypoint";
    EXPECT_TRUE(Has(waypoints[2], "<LegIsTrackOptimizable>false</LegIsTrackOptimizable>"));
}

TEST(RoutingRequest, NamesIdsAndRoutesThatGiveNoRequest)
{
    RequestChoices c = Choices(RoutingGoal::ShortestSailingTime);
    // With no name, the request makes one up from the goal and the text in today: "optimization"
    // for the sailing-time goal, "evaluation" once the goal is EvaluateRoute.
    c.routeName.clear();
    c.trimM = 0.4;
    c.containersInStack = 6;
    const std::string text = Printed(c);
    EXPECT_TRUE(Has(text, "<RouteId>Route for optimization 5. Mar</RouteId>"));
    EXPECT_TRUE(Has(text, "<Trim>0.4"));
    EXPECT_TRUE(Has(text, "<NoOfContainersInStack>6.0</NoOfContainersInStack>"));
    c.goal = RoutingGoal::EvaluateRoute;
    EXPECT_TRUE(Has(Printed(c), "<RouteId>Route for evaluation 5. Mar</RouteId>"));

    core::R_typ one = FixtureRoute();
    one.count = 1;
    // The choices in c gave a document just above, so the null result here and below comes from
    // the route alone.
    EXPECT_EQ(BuildRoutingRequest(c, one, kId), nullptr) << "one waypoint";
    core::R_typ unstored = FixtureRoute();
    unstored.routeId = 0;
    EXPECT_EQ(BuildRoutingRequest(c, unstored, kId), nullptr) << "no current route";

    const std::string id = NewRequestId();
    // regex_match has to cover the whole id: lower-case hex digits in groups of 8, 4, 4, 4 and 12.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"))) << id;
    EXPECT_NE(NewRequestId(), id);
}

// A canned id depends on the route name and the goal together. The name may be in another case and
// have text around it, as "my case2 ..." shows, but a known name with the wrong goal gives no id.
TEST(RoutingRequest, CannedDemoCases)
{
    EXPECT_EQ(CannedDemoRequestId("Case1 EU-US test", RoutingGoal::EvaluateRoute), "f41ec8c2-b982-4577-a872-1a89989773c0");
    EXPECT_EQ(CannedDemoRequestId("my case2 south africa-australia", RoutingGoal::TargetArrivalTime),
              "b2116a3d-78fe-4504-bab2-b4559896723d");
    EXPECT_EQ(CannedDemoRequestId("Europa - USA 4", RoutingGoal::TargetArrivalTime), "21baef6b-4f2f-471a-b238-5a9a7794bffa");
    EXPECT_EQ(CannedDemoRequestId("Case1 EU-US", RoutingGoal::LowestTotalCost), std::nullopt);
    EXPECT_EQ(CannedDemoRequestId("Europa - USA 4", RoutingGoal::EvaluateRoute), std::nullopt);
    EXPECT_EQ(CannedDemoRequestId("Biscay", RoutingGoal::EvaluateRoute), std::nullopt);
}

}  // namespace
}  // namespace korvan::weatherrouting::test
