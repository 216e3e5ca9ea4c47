// The graph of the selected station: its points, value range and the value and direction at
// any time.

#include <algorithm>
#include <cmath>
#include <exception>

#include "tides/TTData.h"

namespace korvan::tides {

namespace {

constexpr double kCrossingOffset = 0.00001;

// Equal neighbours once, then in time order (equal times keep their order).
void TidyPoints(std::vector<TTGraphData>& points)
{
    points.erase(std::unique(points.begin(), points.end()), points.end());
    std::stable_sort(points.begin(), points.end(), [](const TTGraphData& a, const TTGraphData& b) { return a.Time < b.Time; });
}

// The time at which the straight line from (t0, y0) to (t1, y1) reaches `level`.
double TimeAtLevel(const TTGraphData& from, const TTGraphData& to, double level)
{
    // The two values differ, as callers have them on different sides of a limit, so the slope is
    // not zero. Falling from 2.5 at 0.10 to 1.5 at 0.20, level 2.0 is reached at 0.10 + (-0.5) /
    // (-10) = 0.15.
    return from.Time + (level - from.Value) / ((to.Value - from.Value) / (to.Time - from.Time));
}

// The point at or before `time` and the next one after it.
bool Bracket(const std::vector<TTGraphData>& graph, double time, size_t& before)
{
    if (graph.size() < 2 || time < graph.front().Time || time > graph.back().Time) return false;
    // Needs the graph in time order. Of several points sharing a time the last becomes `before`,
    // so the two times always differ and the interpolations never divide by a zero time span. At
    // the last point's own time nothing is later, and the answer is false.
    const auto after = std::upper_bound(graph.begin(), graph.end(), time,
                                        [](double t, const TTGraphData& p) { return t < p.Time; });
    if (after == graph.end()) return false;
    before = static_cast<size_t>(after - graph.begin()) - 1;
    return true;
}

}  // namespace

void TTData::UpdateGraphData()
{
    Graph.clear();
    GraphMin = 1000.0;
    GraphMax = 0.0;
    GraphLength = 0.0;
    try {
        // Samples have to be taken before events, because they stretch GraphLength and an event is
        // kept only between 0 and that length. This drops the events GetPrediction adds for the
        // part of the display day before the start, whose times are negative here.
        auto take = [&](double time, double value, double direction, bool sample) {
            const double t = time - GraphStart;
            if (sample) {
                GraphLength = std::max(GraphLength, t);
            } else if (t < 0.0 || t > GraphLength) {
                return;  // an event outside the samples' span
            }
            GraphMin = std::min(GraphMin, value);
            GraphMax = std::max(GraphMax, value);
            Graph.push_back({t, value, direction});
        };
        if (IsTide) {
            const TTPredictionTide& p = TidePrediction;
            if (!p.Heights.empty()) GraphStart = p.Heights.front().Time;
            else if (!p.Events.empty()) GraphStart = p.Events.front().Time;
            for (const TTHeightData& h : p.Heights) take(h.Time, h.Height, 0.0, true);
            for (const TTTideEvent& e : p.Events) take(e.Time, e.Height, 0.0, false);
        } else {
            const TTPredictionStream& p = StreamPrediction;
            if (!p.Rates.empty()) GraphStart = p.Rates.front().Time;
            else if (!p.MaxEbbFloods.empty()) GraphStart = p.MaxEbbFloods.front().Time;
            for (const TTRateData& r : p.Rates) take(r.Time, r.Rate, r.Direction, true);
            for (const TTRateData& r : p.MaxEbbFloods) take(r.Time, r.Rate, r.Direction, false);
        }
        // Holds when nothing was taken: the start values 1000 and 0 then collapse to an empty
        // range at 0. With heights from 0.4 to 4.4, the step below lowers GraphMin by 0.4 to 0.0.
        if (GraphMin > GraphMax) GraphMin = GraphMax;
        // A tenth of the range below the lowest value.
        GraphMin -= 0.1 * std::fabs(GraphMax - GraphMin);
        // The events were appended behind the samples and must be sorted in among them for
        // Bracket's binary search and for the neighbours GetGraphSeries compares.
        if (!Graph.empty()) TidyPoints(Graph);
    } catch (const std::exception&) {
        // The graph stays as far as it was built.
    }
}

void TTData::GetGraphSeries(std::vector<TTGraphData>& points, double days) const
{
    points.clear();
    try {
        const double min = MinSafeTide, max = MaxSafeTide;
        bool crossings = false;
        auto addCrossings = [&](const TTGraphData& from, const TTGraphData& to, double limit) {
            for (const double level : {limit + kCrossingOffset, limit - kCrossingOffset, limit}) {
                // A graph point lying exactly on the limit already serves as the middle point.
                if (level == limit && (from.Value == limit || to.Value == limit)) continue;
                const double t = TimeAtLevel(from, to, level);
                if (days != 0.0 && t > days) continue;
                points.push_back({t, level, 0.0});
                crossings = true;
            }
        };
        for (size_t i = 1; i < Graph.size(); ++i) {
            const TTGraphData& from = Graph[i - 1];
            const TTGraphData& to = Graph[i];
            if ((from.Value >= min) != (to.Value >= min)) addCrossings(from, to, min);
            if ((from.Value <= max) != (to.Value <= max)) addCrossings(from, to, max);
        }
        for (const TTGraphData& p : Graph)
            if (days == 0.0 || p.Time < days) points.push_back(p);
        // Graph is in time order by itself; sorting is needed only when crossing points were put
        // in front of it.
        if (crossings) TidyPoints(points);
    } catch (const std::exception&) {
        // The points stay as far as they were built.
    }
}

bool TTData::GetGraphValue(double time, double& value) const
{
    size_t q = 0;
    if (!Bracket(Graph, time, q)) return false;
    const TTGraphData &before = Graph[q], &after = Graph[q + 1];
    // Equal values return early, which avoids a zero divisor. Between 1.0 at 0.00 and 3.0 at 0.10,
    // time 0.025 gives 1.0 + 0.025 / (0.10 / 2.0) = 1.5.
    if (time == before.Time || before.Value == after.Value) value = before.Value;
    else value = before.Value + (time - before.Time) / ((after.Time - before.Time) / (after.Value - before.Value));
    return true;
}

bool TTData::GetGraphDirection(double time, double& direction) const
{
    try {
        size_t q = 0;
        if (!Bracket(Graph, time, q)) return false;
        const TTGraphData &before = Graph[q], &after = Graph[q + 1];
        if (time == before.Time || before.Direction == after.Direction) {
            direction = before.Direction;
            return true;
        }
        // The short way round.
        double c = before.Direction, d = after.Direction;
        // From 350 to 10 the gap is 340, so 10 becomes 370: a quarter of the way gives 355, three
        // quarters give 365, which is brought back to 5 below.
        if (std::fabs(c - d) > 180.0) (c < d ? c : d) += 360.0;
        direction = c + (time - before.Time) / ((after.Time - before.Time) / (d - c));
        if (direction >= 360.0) direction -= 360.0;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace korvan::tides
