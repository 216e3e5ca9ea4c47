/*
 * Derives scale steps, a link limit, a widened area and a symbol size from plain figures, keeping
 * no state. The zoom functions share one ascending table, and its order and length decide the
 * indices they return.
 */
#include "mainwindow/loop/ViewScale.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace korvan::mainwindow::loop {

namespace {
constexpr std::array<uint32_t, kScaleSteps> kSteps = {
    1500, 3000, 5000, 7500, 10000, 15000, 22000, 30000, 50000, 75000, 100000,
    150000, 200000, 300000, 500000, 1000000, 3000000, 10000000, 20000000, 40000000, 100000000,
};
constexpr int32_t kLinkLimitFloor = 50000;
constexpr int32_t kWidenNorthSouth = 4800000;  // 8 degrees
constexpr int32_t kWidenEastWest = 9600000;    // 16 degrees
}

int ScaleIndexOf(uint32_t scale)
{
    // Must come before the search: a scale above the last entry would otherwise run past the end
    // of the table.
    if (scale > kSteps[kScaleSteps - 2]) return kScaleSteps - 1;
    int index = 0;
    while (kSteps[size_t(index)] < scale) ++index;
    // Scales between steps go to the larger one: 25000 gives index 7, the step 30000.
    return index;
}

int StartScaleIndexOf(uint32_t scale)
{
    constexpr int kLastStartStep = 18;
    return std::min(ScaleIndexOf(scale), kLastStartStep);
}

int32_t PresentationSizeFor(int factorTenths, double resolutionFactor)
{
    constexpr double kStandardFactor = 10.0, kGrowthPerTenth = 0.05, kSizePerFactor = 300.0, kBaseSize = 1900.0;
    const double f = factorTenths;
    return static_cast<int32_t>(
        std::lround(f * ((f - kStandardFactor) * kGrowthPerTenth + 1.0) * resolutionFactor * kSizePerFactor + kBaseSize));
}

int32_t PositionLinkLimit(double scale)
{
    // A scale of 30000 gives 75000; below 20000 the floor takes over.
    const auto limit = static_cast<int32_t>(std::lround(scale * 2.5));
    return limit < kLinkLimitFloor ? kLinkLimitFloor : limit;
}

ce::GeoRect WidenedObjectArea(const ce::GeoRect& extent)
{
    // The edges are neither clamped nor wrapped, so the result may reach beyond the poles or the
    // date line.
    return {extent.west - kWidenEastWest, extent.south - kWidenNorthSouth, extent.east + kWidenEastWest,
            extent.north + kWidenNorthSouth};
}

}  // namespace korvan::mainwindow::loop
