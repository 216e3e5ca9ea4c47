/*
 * Predicts levels, tide turns and stream events of one station. A harmonic station samples its own
 * curve and searches it for extremes and zero crossings. Any other station takes the events of its
 * reference station, shifts and scales them by its offsets, and draws its levels as half cosines
 * between the moved events. Since the offsets move events in time, the reference is searched over
 * a span widened by OffsetMargin, and events outside the requested span are then removed.
 */
#include "outside/tideserver/StationPredictor.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "outside/tideserver/CurveRoots.h"
#include "outside/tideserver/TideTime.h"

namespace korvan::tideserver {

namespace {

// Turns a squared rate into a rate and keeps its direction: -4 becomes -2.
double SignedRoot(double v) { return std::copysign(std::sqrt(std::fabs(v)), v); }

// The offset curve between two nodes.
double HalfCosine(double t, double t1, double v1, double t2, double v2)
{
    // Two nodes at the same time would divide by zero below.
    if (t2 <= t1) return v1;
    const double phase = std::numbers::pi * (t - t1) / (t2 - t1);
    // Starts at v1, ends at v2 and is level at both, so neighbouring pieces join smoothly. From 4
    // to 0 it passes 3.41 after a quarter of the time and 2 at half.
    return 0.5 * (v1 + v2) + 0.5 * (v1 - v2) * std::cos(phase);
}

double MovedRate(double rate, const EventOffset& offset)
{
    // The offset works on the strength and the sign is put back afterwards: -2.0 with factor 1.5
    // and addition 0.1 becomes -3.1, so ebb and flood both grow.
    return std::copysign(std::fabs(rate) * offset.levelMultiply + offset.levelAdd, rate);
}

bool Within(double t, double start, double end) { return t >= start && t <= end; }

// Where the high- and low-water offsets differ by more than the time between a high and the
// low next to it, the moved events change places and two highs (or two lows) follow each
// other. No curve runs through them: of each such pair the higher high (the lower low) stays,
// so that high and low waters alternate and the extremes of the day are kept.
void KeepAlternating(std::vector<TideEvent>& events)
{
    std::vector<TideEvent> kept;
    kept.reserve(events.size());
    for (const TideEvent& e : events) {
        if (kept.empty() || kept.back().high != e.high) {
            kept.push_back(e);
            continue;
        }
        TideEvent& last = kept.back();
        // The replacement brings its own time along, so the list stays in time order. Of two equal
        // levels the earlier stays.
        if (e.high ? e.level > last.level : e.level < last.level) last = e;
    }
    events = std::move(kept);
}

}  // namespace

StationPredictor::StationPredictor(const TideDatabase& database, const StationRecord& station)
    : database_(database), station_(station)
{
    // Whether curve_ is set decides the path in the other methods: with it the station is computed
    // directly, without it through Reference().
    if (station.harmonic) curve_.emplace(database, station);
}

// Built at first use and kept, so repeated calls do not set up the reference's curve again.
StationPredictor& StationPredictor::Reference()
{
    if (!reference_)
        reference_ = std::make_unique<StationPredictor>(database_, database_.stations[station_.reference]);
    return *reference_;
}

// How far, in days, a search must reach beyond the requested span. Offsets of +30 and -90 minutes
// give 1 + 90/1440 = 1.0625. The mean offset used for some slacks needs no term, as it cannot
// exceed the larger of the two.
double StationPredictor::OffsetMargin() const
{
    double minutes = std::max(std::fabs(station_.high.minutes), std::fabs(station_.low.minutes));
    if (station_.floodBeginsMinutes) minutes = std::max(minutes, std::fabs(*station_.floodBeginsMinutes));
    if (station_.ebbBeginsMinutes) minutes = std::max(minutes, std::fabs(*station_.ebbBeginsMinutes));
    // A day more than the offsets, so that the span lies between two events on both sides.
    return 1.0 + minutes / kMinutesPerDay;
}

bool StationPredictor::Levels(double start, double stepDays, std::span<double> out)
{
    if (curve_) {
        if (!curve_->Sample(start, stepDays, out)) return false;
        if (station_.squaredRates)
            for (double& v : out) v = SignedRoot(v);
        return true;
    }
    // Needed before the next line, where size() - 1 would wrap around for an empty span.
    if (out.empty()) return true;
    const double end = start + static_cast<double>(out.size() - 1) * stepDays;
    std::vector<Node> nodes;
    if (!OffsetNodes(start, end, nodes)) return false;
    size_t n = 0;
    for (size_t k = 0; k < out.size(); ++k) {
        const double t = start + static_cast<double>(k) * stepDays;
        while (n + 1 < nodes.size() && nodes[n + 1].time < t) ++n;
        // Sample times only rise, so n never steps back. A time not enclosed by two nodes fails
        // the call instead of being extrapolated.
        if (n + 1 >= nodes.size() || nodes[n].time > t) return false;
        out[k] = HalfCosine(t, nodes[n].time, nodes[n].value, nodes[n + 1].time, nodes[n + 1].value);
    }
    return true;
}

bool StationPredictor::OffsetNodes(double start, double end, std::vector<Node>& nodes)
{
    const double margin = OffsetMargin();
    nodes.clear();
    if (station_.kind == StationKind::Tide) {
        std::vector<TideEvent> events;
        if (!OffsetTideEvents(start - margin, end + margin, events)) return false;
        for (const TideEvent& e : events) nodes.push_back({e.time, e.level});
    } else {
        std::vector<StreamEvent> maxima;
        std::vector<SlackWater> slacks;
        if (!OffsetStreamEvents(start - margin, end + margin, maxima, slacks)) return false;
        for (const StreamEvent& e : maxima) nodes.push_back({e.time, e.rate});
        // Slacks enter as zeros between the strongest flood and ebb, which makes the curve pass
        // through zero at the predicted slack times. The sort below merges them with the maxima.
        for (const SlackWater& s : slacks) nodes.push_back({s.time, 0.0});
    }
    std::sort(nodes.begin(), nodes.end(), [](const Node& a, const Node& b) { return a.time < b.time; });
    return true;
}

bool StationPredictor::TideEvents(double start, double end, std::vector<TideEvent>& out)
{
    out.clear();
    if (!curve_) {
        // A high 10 minutes before the start with an offset of +30 belongs in the result, 20
        // minutes after the start. The wider search finds it, and the filter drops what lies
        // outside once moved.
        if (!OffsetTideEvents(start - OffsetMargin(), end + OffsetMargin(), out)) return false;
        std::erase_if(out, [&](const TideEvent& e) { return !Within(e.time, start, end); });
        return true;
    }
    std::vector<Extremum> extremes;
    if (!FindExtremes(*curve_, start, end, extremes)) return false;
    for (const Extremum& e : extremes) out.push_back({e.time, e.value, e.maximum});
    return true;
}

// The span limits the times at the reference station, before the offsets; callers widen it and
// filter or interpolate the result themselves.
bool StationPredictor::OffsetTideEvents(double start, double end, std::vector<TideEvent>& out)
{
    std::vector<TideEvent> reference;
    if (!Reference().TideEvents(start, end, reference)) return false;
    out.clear();
    for (const TideEvent& e : reference) {
        const EventOffset& offset = e.high ? station_.high : station_.low;
        // With +30 minutes, factor 0.8 and addition 0.2, a high water of 5.0 becomes 4.2 half an
        // hour later.
        out.push_back({e.time + offset.minutes / kMinutesPerDay, e.level * offset.levelMultiply + offset.levelAdd, e.high});
    }
    // Highs and lows move by different amounts and can overtake each other; KeepAlternating
    // compares neighbours and needs them in time order.
    std::sort(out.begin(), out.end(), [](const TideEvent& a, const TideEvent& b) { return a.time < b.time; });
    KeepAlternating(out);
    return true;
}

bool StationPredictor::StreamEvents(double start, double end, std::vector<StreamEvent>& maxima,
                                    std::vector<SlackWater>& slacks)
{
    maxima.clear();
    slacks.clear();
    if (!curve_) {
        const double margin = OffsetMargin();
        if (!OffsetStreamEvents(start - margin, end + margin, maxima, slacks)) return false;
        std::erase_if(maxima, [&](const StreamEvent& e) { return !Within(e.time, start, end); });
        std::erase_if(slacks, [&](const SlackWater& s) { return !Within(s.time, start, end); });
        return true;
    }
    std::vector<Extremum> extremes;
    std::vector<Crossing> crossings;
    if (!FindExtremes(*curve_, start, end, extremes) || !FindCrossings(*curve_, start, end, crossings)) return false;
    // Only a maximum while flooding or a minimum while ebbing is a strongest stream; the weaker
    // turns between two floods (or two ebbs) are not.
    for (const Extremum& e : extremes) {
        // A minimum of 0.3 or a maximum of -0.2 fails the first test. A minimum of exactly 0 would
        // pass it, hence the second.
        if (e.maximum != (e.value > 0.0) || e.value == 0.0) continue;
        // The root changes neither order nor sign, so turns and crossings found on the squared
        // curve have the right times and only the rate needs converting.
        maxima.push_back({e.time, station_.squaredRates ? SignedRoot(e.value) : e.value});
    }
    for (const Crossing& c : crossings) slacks.push_back({c.time, c.rising});
    return true;
}

// Appends to both lists without clearing them, so callers pass them empty. The reference's rates
// arrive with any root already taken.
bool StationPredictor::OffsetStreamEvents(double start, double end, std::vector<StreamEvent>& maxima,
                                          std::vector<SlackWater>& slacks)
{
    std::vector<StreamEvent> referenceMaxima;
    std::vector<SlackWater> referenceSlacks;
    if (!Reference().StreamEvents(start, end, referenceMaxima, referenceSlacks)) return false;
    for (const StreamEvent& e : referenceMaxima) {
        const EventOffset& offset = e.rate > 0.0 ? station_.high : station_.low;
        maxima.push_back({e.time + offset.minutes / kMinutesPerDay, MovedRate(e.rate, offset)});
    }
    // A slack without an offset of its own moves by the mean of the two strength offsets.
    const double meanMinutes = 0.5 * (station_.high.minutes + station_.low.minutes);
    for (const SlackWater& s : referenceSlacks) {
        const std::optional<double>& own = s.floodBegins ? station_.floodBeginsMinutes : station_.ebbBeginsMinutes;
        slacks.push_back({s.time + own.value_or(meanMinutes) / kMinutesPerDay, s.floodBegins});
    }
    std::sort(maxima.begin(), maxima.end(), [](const StreamEvent& a, const StreamEvent& b) { return a.time < b.time; });
    std::sort(slacks.begin(), slacks.end(), [](const SlackWater& a, const SlackWater& b) { return a.time < b.time; });
    return true;
}

}  // namespace korvan::tideserver
