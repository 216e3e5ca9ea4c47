#pragma once
// The routing graph's time axis: the days shown, the axis step (labels every 3 x step hours)
// and the date label format, by the days asked for and the graph's width in pixels.

namespace korvan::weatherrouting {

struct GraphTimeAxis {
    int days = 1;             // 1..15
    int step = 1;             // the graph's time-axis step
    const char* dateLabels;   // strftime-like
};

// `days` outside 1..15 is taken as the nearer end (0 as 1).
GraphTimeAxis TimeAxisFor(int days, int graphWidthPx);

// The whole days, 1..15, that hold a span of `spanDays`.
int FittedGraphDays(double spanDays);

}  // namespace korvan::weatherrouting
