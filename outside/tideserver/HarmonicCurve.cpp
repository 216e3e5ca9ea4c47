#include "outside/tideserver/HarmonicCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "outside/tideserver/TideTime.h"

namespace korvan::tideserver {

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
// Phasors are seeded afresh after this many steps, which keeps the rounding of the rotations
// far below a millimetre.
constexpr size_t kReseedSteps = 288;

}  // namespace

HarmonicCurve::HarmonicCurve(const TideDatabase& database, const StationRecord& station)
    : database_(database), station_(station)
{
}

const HarmonicCurve::YearTerms* HarmonicCurve::Terms(int32_t year)
{
    for (const YearTerms& terms : years_)
        if (terms.year == year) return &terms;
    if (!database_.CoversYear(year)) return nullptr;
    const auto y = static_cast<size_t>(year - database_.startYear);
    YearTerms terms;
    terms.year = year;
    terms.start = YearStart(year);
    for (const StationConstituent& c : station_.constituents) {
        const Constituent& constituent = database_.constituents[static_cast<size_t>(c.index)];
        terms.amplitude.push_back(constituent.nodeFactor[y] * c.amplitude);
        terms.phaseAtStart.push_back((constituent.equilibriumDeg[y] - c.phaseDeg) * kRadPerDeg);
        terms.speed.push_back(constituent.speedDegPerHour * 24.0 * kRadPerDeg);
    }
    years_.push_back(std::move(terms));
    return &years_.back();
}

bool HarmonicCurve::Evaluate(double t, double& value, double* slope, double* curvature)
{
    if (!std::isfinite(t)) return false;
    const YearTerms* terms = Terms(YearOf(t));
    if (!terms) return false;
    const double dt = t - terms->start;
    double sum = station_.meanLevel, first = 0.0, second = 0.0;
    for (size_t i = 0; i < terms->amplitude.size(); ++i) {
        const double angle = terms->phaseAtStart[i] + terms->speed[i] * dt;
        const double a = terms->amplitude[i], w = terms->speed[i];
        const double c = std::cos(angle);
        sum += a * c;
        if (slope) first -= a * w * std::sin(angle);
        if (curvature) second -= a * w * w * c;
    }
    value = sum;
    if (slope) *slope = first;
    if (curvature) *curvature = second;
    return true;
}

bool HarmonicCurve::Sample(double start, double stepDays, std::span<double> values, std::span<double> slopes)
{
    const size_t count = values.size();
    const bool withSlopes = !slopes.empty();
    if (withSlopes && slopes.size() != count) return false;
    if (!(stepDays > 0.0) || !std::isfinite(start)) return false;
    size_t k = 0;
    while (k < count) {
        const double t0 = start + static_cast<double>(k) * stepDays;
        const YearTerms* terms = Terms(YearOf(t0));
        if (!terms) return false;
        // The samples of this year, at most kReseedSteps of them from one seeding.
        const double yearEnd = YearStart(terms->year + 1);
        size_t end = static_cast<size_t>(std::ceil((yearEnd - start) / stepDays));
        end = std::clamp(end, k + 1, std::min(count, k + kReseedSteps));
        const size_t n = terms->amplitude.size();
        re_.resize(n);
        im_.resize(n);
        cosStep_.resize(n);
        sinStep_.resize(n);
        const double dt = t0 - terms->start;
        for (size_t i = 0; i < n; ++i) {
            const double angle = terms->phaseAtStart[i] + terms->speed[i] * dt;
            re_[i] = terms->amplitude[i] * std::cos(angle);
            im_[i] = terms->amplitude[i] * std::sin(angle);
            cosStep_[i] = std::cos(terms->speed[i] * stepDays);
            sinStep_[i] = std::sin(terms->speed[i] * stepDays);
        }
        const double* speed = terms->speed.data();
        double* re = re_.data();
        double* im = im_.data();
        const double* cs = cosStep_.data();
        const double* sn = sinStep_.data();
        for (; k < end; ++k) {
            double sum = station_.meanLevel, first = 0.0;
            for (size_t i = 0; i < n; ++i) {
                sum += re[i];
                first -= speed[i] * im[i];
                const double r = re[i] * cs[i] - im[i] * sn[i];
                im[i] = re[i] * sn[i] + im[i] * cs[i];
                re[i] = r;
            }
            values[k] = sum;
            if (withSlopes) slopes[k] = first;
        }
    }
    return true;
}

}  // namespace korvan::tideserver
