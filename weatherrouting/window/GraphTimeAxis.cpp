#include "weatherrouting/window/GraphTimeAxis.h"

#include <algorithm>
#include <cmath>

namespace korvan::weatherrouting {

namespace {

constexpr int kMinDays = 1, kMaxDays = 15;
constexpr int kWideFromPx = 960, kMediumFromPx = 710;
enum WidthClass { kWide = 0, kMedium = 1, kNarrow = 2 };

// The axis step by width class and days (1..15).
constexpr int kSteps[3][kMaxDays] = {
    {1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 6, 6, 6, 8, 8},
    {1, 2, 2, 3, 4, 4, 6, 6, 6, 6, 8, 8, 8, 12, 12},
    {1, 2, 3, 4, 4, 6, 6, 6, 8, 8, 8, 12, 12, 12, 12},
};

}  // namespace

GraphTimeAxis TimeAxisFor(int days, int graphWidthPx)
{
    const int d = std::clamp(days, kMinDays, kMaxDays);
    const WidthClass width = graphWidthPx >= kWideFromPx ? kWide : graphWidthPx >= kMediumFromPx ? kMedium : kNarrow;
    const char* labels = width == kNarrow && d > 12                  ? "%d."
                         : d > 10 || (width == kNarrow && d > 7)      ? "%d/%m"
                                                                      : "%a %d/%m";
    return {d, kSteps[width][d - 1], labels};
}

int FittedGraphDays(double spanDays)
{
    if (!std::isfinite(spanDays)) return kMinDays;
    return static_cast<int>(std::clamp(std::ceil(spanDays), double(kMinDays), double(kMaxDays)));
}

}  // namespace korvan::weatherrouting
