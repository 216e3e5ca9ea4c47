// The safe tide windows of the selected tide station: the periods in which the predicted height
// stays above the minimum safe tide and, when one is set, below the maximum.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "platform/win/Com.h"
#include "tides/TTData.h"
#include "tides/TTManager.h"

namespace korvan::tides {

namespace {

constexpr double kOneMinute = 1.0 / 1440.0;

double DownToMinute(double time) { return std::floor(time * 1440.0) / 1440.0; }

// "dd.mm  hh:nn"
std::string WindowTime(double time)
{
    const std::optional<win::DateTimeParts> parts = win::DecodeOleDate(time);
    if (!parts) throw std::invalid_argument("window time out of range");
    char text[24];
    std::snprintf(text, sizeof text, "%02d.%02d  %02d:%02d", parts->day, parts->month, parts->hour, parts->minute);
    return text;
}

}  // namespace

bool TTData::UpdateTideSafe(double min, double max)
{
    if (SelectedStationNumber.empty()) {
        AddLog("TTData::UpdateTideSafe could not update tide windows, no station is selected");
        return false;
    }
    if (Graph.empty()) {
        AddLog("TTData::UpdateTideSafe could not update tide windows, no prediction data is present");
        return false;
    }
    try {
        SafeData.clear();
        SafeIntervals.clear();
        if (!IsTide) return true;
        const TTGraphData& first = Graph.front();
        const bool firstUnsafe = (min != 0.0 && first.Value <= min) || (max != 0.0 && first.Value >= max);
        SafeData.push_back({first.Time, first.Value, firstUnsafe ? kUnsafeFromHere : kSafeFromHere});
        if (min != max) {
            auto safeBelow = [&](double h) { return min == 0.0 || h > min; };
            auto safeAbove = [&](double h) { return max == 0.0 || h < max; };
            for (size_t i = 1; i < Graph.size(); ++i) {
                const TTGraphData &from = Graph[i - 1], &to = Graph[i];
                // Safe from the interpolated crossing on; unsafe a minute before it.
                auto crossing = [&](double limit, bool nowSafe) {
                    const double t = from.Time + (limit - from.Value) / ((to.Value - from.Value) / (to.Time - from.Time));
                    SafeData.push_back({nowSafe ? t : t - kOneMinute, limit, nowSafe ? kSafeFromHere : kUnsafeFromHere});
                };
                if (safeBelow(from.Value) != safeBelow(to.Value)) crossing(min, safeBelow(to.Value));
                if (safeAbove(from.Value) != safeAbove(to.Value)) crossing(max, safeAbove(to.Value));
            }
        }
        if (Graph.size() >= 2) {
            const TTGraphData& last = Graph.back();
            // Compared as they are: without a maximum (0) the last record closes an open window.
            SafeData.push_back({last.Time, last.Value, last.Value > min && last.Value < max ? kSafeFromHere : kUnsafeFromHere});
        }
        SafeData.erase(std::unique(SafeData.begin(), SafeData.end()), SafeData.end());
        std::stable_sort(SafeData.begin(), SafeData.end(),
                         [](const TTSafeData& a, const TTSafeData& b) { return a.Time < b.Time; });
        MinSafeTide = min;
        MaxSafeTide = max;
        UpdateSafeIntervals();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TTData::UpdateSafeIntervals()
{
    SafeIntervals.clear();
    if (SafeData.empty()) return;
    TTSafeInterval window;
    window.Station = TidePrediction.Station;
    window.MinSafeTide = MinSafeTide;
    window.MaxSafeTide = MaxSafeTide;
    bool open = false;
    for (const TTSafeData& record : SafeData) {
        if (!open && record.Kind != kUnsafeFromHere) {
            window.Start = GraphStart + record.Time;
            open = true;
        } else if (open && record.Kind != kSafeFromHere) {
            window.End = GraphStart + record.Time;
            SafeIntervals.push_back(window);
            open = false;
        }
    }
}

bool TTData::GetSafeIntervalTexts(unsigned index, std::string& from, std::string& to, std::string& duration) const
{
    from.clear();
    to.clear();
    duration.clear();
    if (index >= SafeIntervals.size()) return false;
    FormatSafeInterval(SafeIntervals[index], from, to, duration, GraphStart, GraphLength);
    return true;
}

void TTData::FormatSafeInterval(const TTSafeInterval& interval, std::string& from, std::string& to,
                                std::string& duration, double periodStart, double periodLength) const
{
    from.clear();
    to.clear();
    duration.clear();
    try {
        const double s = manager_.UtcToDisplayTime(interval.Start, interval.Station);
        const double e = manager_.UtcToDisplayTime(interval.End, interval.Station);
        // The period is in prediction time (UTC), and so is the test of a window reaching past it.
        from = periodStart != 0.0 && interval.Start <= periodStart ? "..." : WindowTime(DownToMinute(s));
        to = periodLength != 0.0 && interval.End >= periodStart + periodLength ? "..." : WindowTime(DownToMinute(e));
        // From the start as it is to the end taken down to the minute.
        const double hours = (DownToMinute(e) - s) * 24.0;
        const double h = std::floor(hours);
        const int minutes = static_cast<int>(std::floor((hours - h) * 60.0));
        char text[32];
        std::snprintf(text, sizeof text, "%.0f:%02d", h, minutes);
        duration = text;
    } catch (const std::exception&) {
        // The texts stay as far as they were made.
    }
}

}  // namespace korvan::tides
