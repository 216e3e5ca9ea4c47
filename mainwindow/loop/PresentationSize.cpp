/*
 * Turns the symbol size factor into a rounded presentation size with one quadratic formula.
 */
#include "mainwindow/loop/PresentationSize.h"

#include <cmath>

namespace korvan::mainwindow::loop {

namespace {
constexpr int kUnitFactor = 10;         // tenths
constexpr double kGrowthPerTenth = 0.05;
constexpr double kSizePerFactor = 300.0;
constexpr double kBaseSize = 1900.0;
}  // namespace

int32_t PresentationSizeOf(int factorTenths, float resolutionFactor)
{
    const double f = factorTenths;
    // At resolution factor 1, factor 5 gives 5 x 0.75 x 300 + 1900 = 3025, and factor 15 gives
    // 7525.
    return int32_t(std::lround(f * ((f - kUnitFactor) * kGrowthPerTenth + 1.0) * resolutionFactor * kSizePerFactor + kBaseSize));
}

}  // namespace korvan::mainwindow::loop
