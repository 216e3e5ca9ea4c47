#pragma once
// The time axis of the tide and stream graphs: where the window's reference time starts, and
// the bottom-axis labels, one every ceil(days) hours, each the display hour, the first of each
// new display day with its date on a second line.

#include <functional>
#include <string>

namespace korvan::tides::windows {

inline constexpr double LabelsPerGraph = 24.0;

// The start of the graphs for `displayNow` (a display-time day number): one hour earlier,
// rounded down to a whole multiple of days / 24 days counted from day 0.
double GraphStartDisplayTime(double displayNow, double graphDays);

// Label i of the bottom axis lies at this many days.
double AxisLabelDays(double graphDays, int index);

// The label texts of one chart: the date goes on the first label of each new display day. The
// last label's time is kept from paint to paint.
class TTAxisLabeller {
public:
    // `labelDays` from the graph's base time `baseTime` (UTC); `toDisplay` the display time base.
    std::string Label(double labelDays, double baseTime, const std::function<double(double)>& toDisplay);

private:
    double LastAxisLabelTime = 0.0;
};

}  // namespace korvan::tides::windows
