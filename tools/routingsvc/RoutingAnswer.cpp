/*
 * Turns a routing request into a response by walking the route from departure to the last
 * waypoint. RequestedPoints copies the waypoints into a plain list, WithDetours adds a point to
 * each leg for an optimising request, and AnswerRequest steps through the list, carrying the clock
 * forward and summing distance, fuel and hours. Leg data sits on the waypoint the leg starts from,
 * both in the list and in the response. The clock runs in days, while leg and stoppage durations
 * are in hours.
 */
#include "tools/routingsvc/RoutingAnswer.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/Com.h"
#include "routingformats/SWRoutingValues.h"
#include "weatherrouting/SWRoutingManager.h"

namespace korvan::routingsvc {

namespace {

namespace SW = routingformats::SWRouting;

constexpr double kDefaultSpeedKn = 12;
constexpr double kDetourNm = 3;
constexpr double kFuelTonnesPerDayAt12Kn = 24;

struct Point {
    ce::GeoPoint at{};
    std::string name;
    int32_t type = SW::kWaypointUser;
    int32_t legType = SW::kLegRL;
    double speedKn = kDefaultSpeedKn;
    double stoppageHours = 0;
};

// Adding 360 before fmod brings a negative bearing into range: -90 becomes 270.
double Bearing(double radians) { return std::fmod(radians * 180 / std::numbers::pi + 360, 360); }

// Distance (NM) and course (degrees) of a leg.
std::pair<double, double> Leg(const Point& from, const Point& to)
{
    double distance = 0, bearing = 0;
    if (from.legType == SW::kLegGC)
        ce::geo::InvPosComputation(from.at, to.at, &distance, &bearing);
    else
        ce::geo::RL_InvPosComputation(from.at, to.at, &distance, &bearing);
    return {distance, Bearing(bearing)};
}

std::vector<Point> RequestedPoints(const SW::Route& route)
{
    std::vector<Point> points;
    for (int i = 0; i < route.WaypointCount(); ++i) {
        const SW::Waypoint* w = route.WaypointAt(i);
        if (!w) continue;
        Point p;
        p.at = {ce::geo::deg2nrm(w->Lon), ce::geo::deg2nrm(w->Lat)};
        p.name = w->Name.value_or("");
        p.legType = w->LegType == SW::kLegGC ? SW::kLegGC : SW::kLegRL;
        // Zero or negative settings fall through to the next choice, so the speed is above zero
        // and can divide the distance in AnswerRequest.
        p.speedKn = w->LegSpeedSetting > 0 ? w->LegSpeedSetting : route.RouteSpeedSetting > 0 ? route.RouteSpeedSetting : kDefaultSpeedKn;
        p.stoppageHours = w->StoppageDuration;
        points.push_back(p);
    }
    return points;
}

// Each leg round a point to starboard of its middle.
std::vector<Point> WithDetours(const std::vector<Point>& points)
{
    std::vector<Point> out;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        out.push_back(points[i]);
        const auto [distance, course] = Leg(points[i], points[i + 1]);
        ce::GeoPoint middle{}, aside{};
        ce::geo::RL_DirPosComputation(points[i].at, middle, course * std::numbers::pi / 180, distance / 2);
        // Course plus 90 is to starboard: on an eastbound leg the point lies to the south. A 40 NM
        // leg becomes two of about 20.2 NM.
        ce::geo::RL_DirPosComputation(middle, aside, (course + 90) * std::numbers::pi / 180, kDetourNm);
        // Copied so that both halves keep the leg's type and speed; the stoppage is cleared below
        // or it would be counted twice.
        Point detour = points[i];
        detour.at = aside;
        detour.name.clear();
        detour.type = SW::kWaypointOpt;
        detour.stoppageHours = 0;
        out.push_back(detour);
    }
    // The loop adds two points per leg and leaves out the last waypoint, so three points become
    // five here. back() needs a non-empty list, which AnswerRequest ensures by checking for two
    // points first.
    out.push_back(points.back());
    return out;
}

}  // namespace

std::string IsoDateTime(double dateTime)
{
    // Half a second is added so that 11:59:59.9999, which sums of fractions can yield, prints as
    // 12:00:00.
    const std::optional<win::DateTimeParts> p = win::DecodeOleDate(dateTime + 0.5 / 86400);
    if (!p) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", p->year, p->month, p->day, p->hour, p->minute,
                  p->second);
    return text;
}

std::unique_ptr<SW::Response> AnswerRequest(const SW::Request& request, LegWeatherSource& weather)
{
    const SW::Route* route = request.GetRoute();
    if (!route || !route->ETD) return nullptr;
    double time = 0;
    try {
        time = weatherrouting::SWRoutingManager::ParseIsoDateTime(*route->ETD);
    } catch (const std::exception&) {
        return nullptr;
    }
    std::vector<Point> points = RequestedPoints(*route);
    // A date-time of exactly zero is refused like a missing departure.
    if (points.size() < 2 || time == 0) return nullptr;
    const bool optimise = request.requestType == SW::kOptimizeRoute || request.requestType == SW::kOptimizeRouteWithDynamics;
    if (optimise) points = WithDetours(points);

    auto response = std::make_unique<SW::Response>();
    response->SetRequestID(request.requestID);
    response->SetResponseID(request.requestID);
    response->requestType = request.requestType;
    response->status = SW::kStatusCompletedWithSuccess;
    SW::EvaluatedRoute* evaluated = new SW::EvaluatedRoute;
    response->SetEvaluatedRoute(evaluated);
    evaluated->SetRouteId(route->RouteId.value_or("Route") + (optimise ? " (optimized)" : " (evaluated)"));
    double total = 0, fuel = 0, hours = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        SW::PerformanceWaypoint* w = new SW::PerformanceWaypoint;
        evaluated->AddWaypoint(w);
        w->Lat = ce::geo::nrm2deg(p.at.lat);
        w->Lon = ce::geo::nrm2deg(p.at.lon);
        if (!p.name.empty()) w->SetName(p.name);
        w->SetTime(IsoDateTime(time));
        w->WaypointType = p.type;
        w->LegType = p.legType;
        w->LegSpeedSetting = p.speedKn;
        if (p.stoppageHours > 0) {
            w->StoppageDuration = p.stoppageHours;
            w->HasStoppageDuration = 1;
        }
        if (i + 1 == points.size()) break;
        const auto [distance, course] = Leg(p, points[i + 1]);
        const double legHours = distance / p.speedKn;
        w->LegDistance = distance;
        w->LegCourse = course;
        w->LegDurationHours = legHours;
        SW::Performance* performance = new SW::Performance;
        performance->Speed = p.speedKn;
        // Fuel per day grows with the cube of the speed: 24 t at 12 kn, 3 t at 6 kn.
        performance->FORate = kFuelTonnesPerDayAt12Kn * std::pow(p.speedKn / kDefaultSpeedKn, 3);
        performance->PropellerRPM = 7 * p.speedKn;
        w->SetLegPerformance(performance);
        SW::Weather* legWeather = new SW::Weather;
        // time is the arrival at this point (the departure time at the first), as the stoppage is
        // added further down; the weather is that of this moment, not of the end of the stop.
        weather.WeatherAt({ce::geo::nrm2deg(p.at.lat), ce::geo::nrm2deg(p.at.lon), time}, *legWeather);
        w->SetLegWeather(legWeather);
        total += distance;
        // The rate is per day, hence the 24: 60 NM at 12 kn takes 5 hours and burns 5 t.
        fuel += performance->FORate * legHours / 24;
        hours += legHours;
        // The stoppage moves the clock but not hours, so the average speed counts time under way
        // and a stop burns no fuel.
        time += (legHours + p.stoppageHours) / 24;
    }
    evaluated->TotalDistance = total;
    evaluated->TotalFuelConsumptionFO = fuel;
    // hours stays 0 when all the points coincide; the average is then 0 instead of a division by
    // zero.
    evaluated->AverageSpeed = hours > 0 ? total / hours : 0;
    evaluated->HasTotalDistance = evaluated->HasTotalFuelConsumptionFO = evaluated->HasAverageSpeed = 1;
    return response;
}

}  // namespace korvan::routingsvc
