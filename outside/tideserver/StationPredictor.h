#pragma once
// Predictions of one station of the file, in SI units: tide levels in metres above the
// station's datum; stream rates in m/s, signed along the stream's axis (flood positive, ebb
// negative).
//
// A harmonic station is its harmonic sum (a hydraulic stream, whose sum is a squared rate, by
// the sum's signed square root). A station predicted from another one moves the other's events
// by its offsets (time added, then level = reference level x multiply + add; for streams the
// rate's magnitude), and between two events its curve runs as half a cosine from one to the
// next: the rule of the tide tables for times between high and low water. Where the high- and
// low-water offsets differ by more than the time between two turns, two moved highs (or lows)
// meet: of the two the higher high (the lower low) stays, so that the events alternate.

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "outside/tideserver/HarmonicCurve.h"
#include "outside/tideserver/TideDatabase.h"

namespace korvan::tideserver {

struct TideEvent {
    double time = 0.0;
    double level = 0.0;  // metres
    bool high = false;   // high water, else low water
};

struct StreamEvent {
    double time = 0.0;
    double rate = 0.0;  // m/s: > 0 maximum flood, < 0 maximum ebb
};

struct SlackWater {
    double time = 0.0;
    bool floodBegins = false;  // the slack before the flood, else before the ebb
};

class StationPredictor {
public:
    // `database` and `station` outlive the predictor. Belongs to one thread.
    StationPredictor(const TideDatabase& database, const StationRecord& station);

    const StationRecord& Station() const { return station_; }

    // Levels (or signed rates) at start + k x stepDays for each k below out.size(). False when
    // a year of the span is outside the station file.
    bool Levels(double start, double stepDays, std::span<double> out);
    // High and low waters with start <= time <= end.
    bool TideEvents(double start, double end, std::vector<TideEvent>& out);
    // Maximum floods and ebbs, and slack waters, with start <= time <= end.
    bool StreamEvents(double start, double end, std::vector<StreamEvent>& maxima, std::vector<SlackWater>& slacks);

private:
    // One turning point of a curve predicted by offsets.
    struct Node {
        double time;
        double value;
    };
    bool OffsetNodes(double start, double end, std::vector<Node>& nodes);
    bool OffsetTideEvents(double start, double end, std::vector<TideEvent>& out);
    bool OffsetStreamEvents(double start, double end, std::vector<StreamEvent>& maxima, std::vector<SlackWater>& slacks);
    // The reference's predictor of a station predicted by offsets.
    StationPredictor& Reference();
    // How far around a span the reference's events are needed.
    double OffsetMargin() const;

    const TideDatabase& database_;
    const StationRecord& station_;
    std::optional<HarmonicCurve> curve_;  // harmonic stations
    std::unique_ptr<StationPredictor> reference_;
};

}  // namespace korvan::tideserver
