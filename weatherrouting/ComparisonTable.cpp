// The routing window's comparison of the two routing results, row by row.

#include <cmath>
#include <exception>
#include <tuple>
#include <utility>

#include "routingformats/SWRoutingAcceptor.h"
#include "routingformats/SWRoutingValues.h"
#include "weatherrouting/DateTimeText.h"
#include "weatherrouting/RouteLegs.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/TextEdits.h"

namespace korvan::weatherrouting {

using namespace routingformats::SWRouting;

namespace {

// Goes into the markers list beside each row: the route that does better in it, no preference, or
// a heading row.
enum Marker : int32_t { kHeader = -1, kNone = 0, kRoute1 = 1, kRoute2 = 2 };

// Times are day numbers and the duration is in days, which is why rates per 24 hours can be
// multiplied by it directly. Distance is in nautical miles.
struct Figures {
    double departure = 0, arrival = 0, duration = 0, distance = 0;
    double mdo = 0, hfo = 0, gas = 0, boilOff = 0, energy = 0;
};

// Adds up the legs first and then lets the totals stated by the route replace the sums. The route
// needs at least one waypoint, which the caller checks; with exactly one there are no legs and the
// duration is 0.
Figures FiguresOf(const EvaluatedRoute& route)
{
    Figures f;
    const int n = route.WaypointCount();
    f.departure = TimeOf(*route.WaypointAt(0));
    f.arrival = TimeOf(*route.WaypointAt(n - 1));
    f.duration = f.arrival - f.departure;
    // n waypoints make n - 1 legs. The performance of a leg is kept at the waypoint where it
    // starts, so the last waypoint's is not read.
    for (int i = 0; i + 1 < n; ++i) {
        const PerformanceWaypoint& from = *route.WaypointAt(i);
        const PerformanceWaypoint& to = *route.WaypointAt(i + 1);
        f.distance += LegOfType(from, to).distanceNm;
        const Performance* performance = from.GetLegPerformance();
        // A leg without performance data still counts for the distance but adds no fuel or energy.
        if (!performance) continue;
        const double legDays = TimeOf(to) - TimeOf(from);
        // A rate per day times the days of the leg: 30 t a day over a leg of 0.5 days adds 15 t.
        // Energy below is already an amount for the leg and is added as it is.
        f.mdo += performance->DORate * legDays;
        f.hfo += performance->FORate * legDays;
        f.gas += performance->GasRate * legDays;
        f.boilOff += performance->NBogRate * legDays;
        f.energy += performance->EnergyConsumption;
    }
    // The flag decides, not the value, so a stated total of 0 also replaces the sum. Boil-off has
    // no stated total here and remains the sum of the legs.
    if (route.HasTotalDistance) f.distance = route.TotalDistance;
    if (route.HasTotalFuelConsumptionDO) f.mdo = route.TotalFuelConsumptionDO;
    if (route.HasTotalFuelConsumptionFO) f.hfo = route.TotalFuelConsumptionFO;
    if (route.HasTotalFuelConsumptionGas) f.gas = route.TotalFuelConsumptionGas;
    if (route.HasTotalEquivalentEnergyConsumption) f.energy = route.TotalEquivalentEnergyConsumption;
    return f;
}

bool Optimized(int32_t requestType) { return requestType == kOptimizeRoute || requestType == kOptimizeRouteWithDynamics; }

// One shown route of the table.
struct Column {
    // These pointers are borrowed from a slot's response and request, which must outlive the
    // column.
    const Response* response = nullptr;
    const Request* request = nullptr;
    const EvaluatedRoute* route = nullptr;
    // Set only for an optimised route with a request; otherwise null, and then costs is null too.
    const OptimizerSettings* settings = nullptr;
    const OptimizerExplicitCosts* costs = nullptr;
    // 0 when there are no settings. A priority other than 0 therefore guarantees that settings is
    // not null, and later code relies on this without checking again.
    int32_t priority = 0;
    Figures figures;
};

// The response must not be null if a request is given. The figures are left at zero, because they
// can only be computed after the waypoint check in the caller.
Column ColumnOf(const Response* response, const Request* request)
{
    Column c;
    c.response = response;
    c.request = request;
    c.route = RouteOf(response);
    if (request && Optimized(response->requestType)) c.settings = request->GetOptSettings();
    if (c.settings) {
        c.priority = c.settings->Priority;
        c.costs = c.settings->GetCosts();
    }
    return c;
}

std::string TypeWord(const Response& response)
{
    // Every type other than kEvaluateRoute gets the word for optimised.
    return response.requestType == kEvaluateRoute ? " (Evaluated)" : " (Optimized)";
}

const char* PriorityText(int32_t priority)
{
    switch (priority) {
    case kPriorityFixedTargetArrivalTime: return "Target arrival time";
    case kPriorityShortestSailingTime: return "Shortest sailing time";
    case kPriorityLowestFuelConsumption: return "Lowest fuel consumption";
    case kPriorityLowestTotalCost: return "Lowest total cost";
    // Also covers priority 0, so a column without optimiser settings gets an empty cell.
    default: return "";
    }
}

// Builds the rows into the caller's four lists.
class TableRows {
public:
    TableRows(std::vector<std::string>& labels, std::vector<std::string>& route1, std::vector<std::string>& route2,
              std::vector<int32_t>& markers, bool twoRoutes)
        : labels_(labels), route1_(route1), route2_(route2), markers_(markers), two_(twoRoutes)
    {
    }
    // Adds one entry to each list in use, so that one index means the same row in all of them;
    // appending to a list directly would break this. With a single route the second route's list
    // stays empty.
    void Add(const std::string& label, const std::string& cell1, const std::string& cell2, int32_t marker)
    {
        labels_.push_back(label);
        route1_.push_back(cell1);
        if (two_) route2_.push_back(cell2);
        markers_.push_back(marker);
    }

private:
    // References to the caller's lists: a row is visible there at once and stays if the table is
    // given up later.
    std::vector<std::string>& labels_;
    std::vector<std::string>& route1_;
    std::vector<std::string>& route2_;
    std::vector<int32_t>& markers_;
    bool two_;
};

// The rows for one kind of consumption. The member pointer lets the same loop read the matching
// total from both routes.
struct FuelBlock {
    const char* consumption;
    const char* rate;  // null: no rate row
    const char* saving;
    double Figures::*total;
};

// Also the order of the rows. Boil-off has a blank label but not a null one, so its rate row is
// still written; energy has none.
constexpr FuelBlock kFuelBlocks[] = {
    {"MDO cons.", "MDO rate", "MDO saved", &Figures::mdo},
    {"HFO cons.", "HFO rate", "HFO saved", &Figures::hfo},
    {"Gas cons.", "Gas rate", "Gas saved", &Figures::gas},
    {"Boil-off", " ", " saved", &Figures::boilOff},
    {"Energy", nullptr, " saved", &Figures::energy},
};

// The percentage refers to the larger amount: 120 and 90 give "30.0 t  (25.0 %)". `more` must not
// be 0.
std::string Saving(double more, double less) { return FormatText("%.1f t  (%.1f %%)", more - less, (more - less) / more * 100); }

}  // namespace

// False from the first check leaves the lists untouched. A later false leaves them cleared or with
// the rows added so far, such as the Error row.
bool SWRoutingManager::FillComparisonTable(std::vector<std::string>& labels, std::vector<std::string>& route1,
                                           std::vector<std::string>& route2, std::vector<int32_t>& markers) const
{
    if (!HasRouteData(1) && !HasRouteData(2)) return false;
    labels.clear();
    route1.clear();
    route2.clear();
    markers.clear();
    // If only slot 2 holds a response, it moves into the first column but keeps the name "Route
    // 2".
    const bool slot1Holds = slot1_.response != nullptr;
    const Slot& first = slot1Holds ? slot1_ : slot2_;
    const bool two = slot1_.response && slot2_.response;
    Column c1 = ColumnOf(first.response.get(), first.request.get());
    // With one route this column is empty: its route, request and response are null, so reading
    // through them needs the check of `two`, while priority 0 and zero figures can be read freely.
    Column c2 = two ? ColumnOf(slot2_.response.get(), slot2_.request.get()) : Column{};
    // FiguresOf reads the first and the last waypoint, so a route without any must be turned away
    // before it.
    if (WaypointCount(c1.route) == 0 || (two && WaypointCount(c2.route) == 0)) return false;
    TableRows rows(labels, route1, route2, markers, two);
    if (c1.response->requestType == 0) {
        rows.Add("Error", "Unexpected request type", two && c2.response->requestType == 0 ? "Unexpected request type" : "",
                 kNone);
        return false;
    }
    try {
        c1.figures = FiguresOf(*c1.route);
        if (two) c2.figures = FiguresOf(*c2.route);
        const Figures& f1 = c1.figures;
        // All zero when there is only one route; the consumption rows below then find nothing to
        // compare.
        const Figures& f2 = c2.figures;
        // Rates and averages have no value for a route without duration.
        if (f1.duration == 0 || (two && f2.duration == 0)) return false;

        // The priority by which arrival and duration are judged. If both routes were optimised,
        // the selected slot decides: with slot 1 selected it is the first column's priority,
        // otherwise the second's. It stays 0 if neither was.
        int32_t governing = 0;
        const Column* governor = nullptr;
        if (c1.priority && c2.priority) governor = GetSelectedSlot() == 1 ? &c1 : &c2;
        else if (c1.priority) governor = &c1;
        else if (c2.priority) governor = &c2;
        if (governor) governing = governor->priority;
        double target = 0;
        if (governing == kPriorityFixedTargetArrivalTime && governor->settings->TargetArrivalTime) {
            target = ParseIsoDateTime(*governor->settings->TargetArrivalTime);
        }
        // Asks whether either column has the priority, not just the governing one, so a row that
        // matters to one route is shown.
        auto inForce = [&](int32_t priority) { return c1.priority == priority || c2.priority == priority; };

        // Summary.
        rows.Add("", (slot1Holds ? "Route 1" : "Route 2") + TypeWord(*c1.response),
                 two ? "Route 2" + TypeWord(*c2.response) : "", kNone);
        // The type already stands in the row above, so it is cut from the name in any letter case:
        // for an evaluated route "North (Evaluated)" becomes "North".
        auto name = [](const Column& c) {
            std::string text = c.route->RouteId.value_or("Unnamed");
            RemoveEveryIgnoringCase(text, c.response->requestType == kEvaluateRoute ? " (evaluated)" : " (optimized)");
            return text;
        };
        // Left out if no shown route has an id. If only one has, the other appears as "Unnamed".
        if (c1.route->RouteId || (two && c2.route->RouteId)) rows.Add("Route name", name(c1), two ? name(c2) : "", kNone);
        rows.Add("Departure", LongDateShortTime(f1.departure), two ? LongDateShortTime(f2.departure) : "", kNone);
        int32_t arrivalMarker = kNone;
        if (two && governing == kPriorityFixedTargetArrivalTime) {
            // The arrival closer to the target wins, whether early or late: for target 100.0,
            // arrivals at 99.5 and 100.25 are 0.5 and 0.25 days off, so route 2 is marked.
            arrivalMarker = std::fabs(f1.arrival - target) < std::fabs(f2.arrival - target) ? kRoute1 : kRoute2;
        }
        rows.Add("Arrival", LongDateShortTime(f1.arrival), two ? LongDateShortTime(f2.arrival) : "", arrivalMarker);

        for (const FuelBlock& block : kFuelBlocks) {
            const double t1 = f1.*block.total, t2 = f2.*block.total;
            // A kind of consumption that neither route has gets no rows.
            if (t1 == 0 && t2 == 0) continue;
            auto amount = [](double total) { return total != 0 ? FormatText("%.1f t", total) : std::string(); };
            // Dividing is possible because durations of 0 were turned away above.
            auto rate = [](double total, double days) {
                return total != 0 ? FormatText("%.1f t/24h (avg)", total / days) : std::string();
            };
            // Example: 120 t in 10 days against 90 t in 6 days. Consumption marks route 2, the
            // rates of 12 and 15 t a day mark route 1, and the saving of 30.0 t stands under route
            // 2. Without a second amount there are no markers and no saving row.
            const bool compared = t2 != 0;
            rows.Add(block.consumption, amount(t1), amount(t2), compared ? (t1 < t2 ? kRoute1 : kRoute2) : kNone);
            if (block.rate) {
                rows.Add(block.rate, rate(t1, f1.duration), rate(t2, f2.duration),
                         compared ? (t1 / f1.duration < t2 / f2.duration ? kRoute1 : kRoute2) : kNone);
            }
            if (!compared) continue;
            if (t1 > t2) rows.Add(block.saving, "", Saving(t1, t2), kRoute2);
            else rows.Add(block.saving, Saving(t2, t1), "", kRoute1);
        }

        rows.Add("Distance", FormatText("%.2f NM", f1.distance), two ? FormatText("%.2f NM", f2.distance) : "", kNone);
        int32_t durationMarker = kNone;
        // A shorter duration is marked only if sailing time is what the governing route was
        // optimised for.
        if (two && governing == kPriorityShortestSailingTime) durationMarker = f1.duration < f2.duration ? kRoute1 : kRoute2;
        rows.Add("Duration", FormatDuration(&f1.departure, &f1.arrival),
                 two ? FormatDuration(&f2.departure, &f2.arrival) : "", durationMarker);
        // Takes the average the route states, or else distance over hours: 2400 NM in 10 days is
        // 2400 / 240 = 10.0 kn.
        auto speed = [](const Column& c) {
            const double knots =
                c.route->HasAverageSpeed ? c.route->AverageSpeed : c.figures.distance / (c.figures.duration * 24);
            return FormatText("%.1f kn", knots);
        };
        rows.Add("Avg. speed", speed(c1), two ? speed(c2) : "", kNone);
        // Pairs each value with the flag that says whether the route states it, so one loop
        // handles both averages.
        struct Average {
            const char* label;
            double EvaluatedRoute::*value;
            int32_t EvaluatedRoute::*set;
        };
        for (const Average& average : {Average{"Avg. shaft", &EvaluatedRoute::AverageShaftPower, &EvaluatedRoute::HasAverageShaftPower},
                                       Average{"Avg.resist", &EvaluatedRoute::AverageResistance, &EvaluatedRoute::HasAverageResistance}}) {
            const bool set1 = c1.route->*average.set != 0;
            // `two` has to be tested first, because the second column's route is null in a table
            // with one route.
            const bool set2 = two && c2.route->*average.set != 0;
            if (!set1 && !set2) continue;
            const double v1 = set1 ? c1.route->*average.value : 0, v2 = set2 ? c2.route->*average.value : 0;
            int32_t marker = kNone;
            // The lower value is marked, but only if both are positive and differ; a value not
            // stated counts as 0 and so prevents a marker.
            if (v1 > 0 && v2 > 0 && v1 != v2) marker = v1 < v2 ? kRoute1 : kRoute2;
            rows.Add(average.label, set1 ? FormatText("%.2f", v1) : "", set2 ? FormatText("%.2f", v2) : "", marker);
        }

        // Loading conditions.
        const BasicLoadingCondition* l1 = c1.request ? c1.request->GetBasicLoadingCondition() : nullptr;
        const BasicLoadingCondition* l2 = two && c2.request ? c2.request->GetBasicLoadingCondition() : nullptr;
        // The table ends here, successfully, if a request lacks its loading condition; the
        // optimiser rows are then left out too. A second route without any request doesn't end it
        // and gets empty cells.
        if (!l1 || (two && c2.request && !l2)) return true;
        // l1 is certain to exist after the return above; l2 may still be null.
        auto loading = [&](const char* format, double BasicLoadingCondition::*member) {
            return std::pair{FormatText(format, l1->*member), l2 ? FormatText(format, l2->*member) : std::string()};
        };
        // A heading row has an empty label and carries its caption in the route columns.
        rows.Add("", "Loading conditions", two ? "Loading conditions" : "", kHeader);
        for (auto [label, format, member] : {std::tuple{"Draught", "%.2f m", &BasicLoadingCondition::MeanDraught},
                                             std::tuple{"Trim", "%.2f m", &BasicLoadingCondition::Trim},
                                             std::tuple{"Displacem.", "%.2f m3", &BasicLoadingCondition::Displacement},
                                             std::tuple{"LCG", "%.2f m", &BasicLoadingCondition::Lcg},
                                             std::tuple{"TPI", "%.2f m", &BasicLoadingCondition::TPI}}) {
            const auto [cell1, cell2] = loading(format, member);
            rows.Add(label, cell1, cell2, kNone);
        }
        // The first column decides whether this row appears.
        if (l1->NoOfContainersInStack != 0) {
            const auto [cell1, cell2] = loading("%.0f", &BasicLoadingCondition::NoOfContainersInStack);
            rows.Add("Containers", cell1, cell2, kNone);
        }

        // Optimiser settings.
        if (governing == 0) return true;
        // From here on at least one column has a priority. The heading stands only over a column
        // that was optimised.
        auto header = [](const Column& c) { return c.priority ? std::string("Optimizer settings") : std::string(); };
        rows.Add("", header(c1), header(c2), kHeader);
        rows.Add("Priority", PriorityText(c1.priority), PriorityText(c2.priority), kNone);
        if (inForce(kPriorityFixedTargetArrivalTime) || inForce(kPriorityLowestTotalCost)) {
            auto eta = [](const Column& c) {
                // The priority is tested before settings is read, since settings may be null when
                // the priority is 0.
                if ((c.priority != kPriorityFixedTargetArrivalTime && c.priority != kPriorityLowestTotalCost) ||
                    !c.settings->TargetArrivalTime) {
                    return std::string();
                }
                return LongDateShortTime(ParseIsoDateTime(*c.settings->TargetArrivalTime));
            };
            rows.Add("Target ETA", eta(c1), eta(c2), kNone);
        }
        if (inForce(kPriorityLowestTotalCost)) {
            auto cost = [](const Column& c, double OptimizerExplicitCosts::*member, const char* format) {
                // Costs are shown only for a route optimised for total cost; the other column's
                // cell stays empty.
                return c.priority == kPriorityLowestTotalCost && c.costs ? FormatText(format, c.costs->*member)
                                                                         : std::string();
            };
            // True if at least one route has a cost above 0 for this member.
            auto above = [&](double OptimizerExplicitCosts::*member) {
                return (c1.costs && c1.costs->*member > 0) || (c2.costs && c2.costs->*member > 0);
            };
            // The last item of each entry says whether the row is always shown: the costs per day
            // appear even at 0, the fuel prices only if one is above 0.
            for (auto [label, member, format, always] :
                 {std::tuple{"Day cost", &OptimizerExplicitCosts::DayCost, "%.1f cost/24hr", true},
                  std::tuple{"Early cost", &OptimizerExplicitCosts::EarlyArrivalCost, "%.1f cost/24hr", true},
                  std::tuple{"Late cost", &OptimizerExplicitCosts::LateArrivalCost, "%.1f cost/24hr", true},
                  std::tuple{"Gas cost", &OptimizerExplicitCosts::GasCost, "%.1f cost/tonne", false},
                  std::tuple{"MDO cost", &OptimizerExplicitCosts::HSDOCost, "%.1f cost/tonne", false},
                  std::tuple{"HFO cost", &OptimizerExplicitCosts::HSFOCost, "%.1f cost/tonne", false}}) {
                if (always || above(member)) rows.Add(label, cost(c1, member, format), cost(c2, member, format), kNone);
            }
        }
        for (auto [label, member, format] :
             {std::tuple{"Max speed", &OptimizerSettings::MaxSpeed, "%.1f kn"},
              std::tuple{"Min speed", &OptimizerSettings::MinSpeed, "%.1f kn"},
              std::tuple{"Max waves", &OptimizerSettings::MaxWaveHeightConstraint, "%.1f m"}}) {
            // Missing settings and limits of 0 or less all become 0, which the lines below treat
            // as no limit: no row if both are 0, an empty cell if one is.
            auto value = [&](const Column& c) { return c.settings && c.settings->*member > 0 ? c.settings->*member : 0.0; };
            if (value(c1) <= 0 && value(c2) <= 0) continue;
            auto cell = [&](const Column& c) { return value(c) > 0 ? FormatText(format, value(c)) : std::string(); };
            rows.Add(label, cell(c1), cell(c2), kNone);
        }
        for (auto [label, member, name] :
             {std::tuple{"Accuracy", &OptimizerSettings::Accuracy, &SWRoutingAcceptor_::OptimizerAccuracyEnumName},
              std::tuple{"Geo. spread", &OptimizerSettings::GeographicSpread,
                         &SWRoutingAcceptor_::OptimizerGeographicSpreadEnumName}}) {
            // Missing settings count as code 0. The row is dropped only if both codes are 0;
            // otherwise a code of 0 is still passed to the name function.
            auto code = [&](const Column& c) { return c.settings ? c.settings->*member : 0; };
            if (code(c1) == 0 && code(c2) == 0) continue;
            rows.Add(label, std::string(name(code(c1))), std::string(name(code(c2))), kNone);
        }
    } catch (const std::exception&) {
        // Any standard exception while the rows are built ends the table; the rows added before it
        // remain in the caller's lists.
        return false;
    }
    return true;
}

}  // namespace korvan::weatherrouting
