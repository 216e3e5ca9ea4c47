#include "outside/tideserver/CurveRoots.h"

#include <cmath>

namespace korvan::tideserver {

namespace {

constexpr double kRootToleranceDays = 0.1 / 86400.0;
constexpr int kMaxRefineSteps = 12;

// f is the slope (for extremes) or the value (for crossings); df its derivative.
struct Function {
    HarmonicCurve& curve;
    bool ofSlope;
    bool At(double t, double& f, double& df) const
    {
        double value = 0.0, slope = 0.0, curvature = 0.0;
        if (!curve.Evaluate(t, value, &slope, &curvature)) return false;
        f = ofSlope ? slope : value;
        df = ofSlope ? curvature : slope;
        return true;
    }
};

// The root of f in [a, b], where f(a) and f(b) differ in sign (or f(b) is 0).
bool Refine(const Function& f, double a, double fa, double b, double fb, double& root)
{
    double t = fa == fb ? 0.5 * (a + b) : a + (b - a) * fa / (fa - fb);
    for (int step = 0; step < kMaxRefineSteps; ++step) {
        double ft = 0.0, dft = 0.0;
        if (!f.At(t, ft, dft)) return false;
        if (ft == 0.0) break;
        if ((ft > 0.0) == (fa > 0.0)) a = t, fa = ft;
        else b = t;
        double next = dft != 0.0 ? t - ft / dft : a - 1.0;
        if (!(next > a && next < b)) next = 0.5 * (a + b);
        const bool done = std::fabs(next - t) < kRootToleranceDays;
        t = next;
        if (done || b - a < kRootToleranceDays) break;
    }
    root = t;
    return true;
}

// Calls found(root, rising) for each sign change of f in [start, end].
template <typename Found>
bool Scan(HarmonicCurve& curve, bool ofSlope, double start, double end, Found found)
{
    if (!(end >= start)) return true;
    // The grid begins a step early, so that a root exactly at the start is bracketed too.
    const double first = start - kRootGridDays;
    const auto steps = static_cast<size_t>(std::ceil((end - first) / kRootGridDays)) + 1;
    std::vector<double> values(steps), slopes(steps);
    if (!curve.Sample(first, kRootGridDays, values, slopes)) return false;
    const std::vector<double>& f = ofSlope ? slopes : values;
    const Function function{curve, ofSlope};
    for (size_t j = 0; j + 1 < steps; ++j) {
        const double fa = f[j], fb = f[j + 1];
        const bool falls = fa > 0.0 && fb <= 0.0, rises = fa < 0.0 && fb >= 0.0;
        if (!falls && !rises) continue;
        const double a = first + static_cast<double>(j) * kRootGridDays;
        double root = 0.0;
        if (!Refine(function, a, fa, a + kRootGridDays, fb, root)) return false;
        if (root >= start && root <= end) found(root, rises);
    }
    return true;
}

}  // namespace

bool FindExtremes(HarmonicCurve& curve, double start, double end, std::vector<Extremum>& out)
{
    out.clear();
    return Scan(curve, true, start, end, [&](double t, bool slopeRises) {
        double value = 0.0;
        curve.Evaluate(t, value);
        // A slope going from positive to negative passes a maximum.
        out.push_back({t, value, !slopeRises});
    });
}

bool FindCrossings(HarmonicCurve& curve, double start, double end, std::vector<Crossing>& out)
{
    out.clear();
    return Scan(curve, false, start, end, [&](double t, bool rises) { out.push_back({t, rises}); });
}

}  // namespace korvan::tideserver
