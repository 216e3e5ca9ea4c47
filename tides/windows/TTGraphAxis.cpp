/*
 * Computes the graphs' start time and the positions and texts of the bottom-axis labels; labels
 * must be requested in ascending time, as each is compared with the one before to place the dates.
 */
#include "tides/windows/TTGraphAxis.h"

#include <cmath>
#include <cstdio>

#include "tides/windows/TTWindowText.h"

namespace korvan::tides::windows {

double GraphStartDisplayTime(double displayNow, double graphDays)
{
    const double d = displayNow - 1.0 / 24.0;
    // With 3 days the grid is 3 hours: 14:30 less an hour is 13:30, rounded down to 12:00.
    return std::floor(LabelsPerGraph * d / graphDays) * graphDays / LabelsPerGraph;
}

double AxisLabelDays(double graphDays, int index) { return std::ceil(graphDays) / LabelsPerGraph * index; }

std::string TTAxisLabeller::Label(double labelDays, double baseTime, const std::function<double(double)>& toDisplay)
{
    const double hours = std::floor(labelDays * 24.0 + 0.5);
    const double d = toDisplay(baseTime + hours / 24.0);
    // The extra 1/48 hour keeps 12.99 from showing as 12.
    int hour = static_cast<int>(std::floor((d - std::floor(d)) * 24.0 + 1.0 / 48.0));
    if (hour == 24) hour = 0;
    char text[8];
    std::snprintf(text, sizeof text, "%02d", hour);
    std::string label = text;
    // Days are taken to the half minute, so that a label on midnight is on its new day.
    const auto day = [](double t) { return std::floor(t + 1.0 / 2880.0); };
    if (d > LastAxisLabelTime && day(d) >= day(LastAxisLabelTime) + 1.0)
        label += "\n" + FormatDisplayTime(day(d), "dd.mm");
    LastAxisLabelTime = d;
    return label;
}

}  // namespace korvan::tides::windows
