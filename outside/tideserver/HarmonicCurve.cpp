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
// Spans kept by a curve: a prediction runs over a few weeks, a search over a year or two.
constexpr size_t kKeptSpans = 8;

double YearMiddle(int32_t year) { return 0.5 * (YearStart(year) + YearStart(year + 1)); }

// An angle in degrees brought to -180 .. 180.
double Wrapped(double deg) { return deg - 360.0 * std::round(deg / 360.0); }

}  // namespace

HarmonicCurve::HarmonicCurve(const TideDatabase& database, const StationRecord& station)
    : database_(database), station_(station)
{
}

HarmonicCurve::SpanTerms HarmonicCurve::MakeTerms(int32_t key) const
{
    // The span from the middle of year `key` to the middle of the next; at the file's ends the
    // half year outside the first or last middle.
    const bool before = !database_.CoversYear(key), after = !database_.CoversYear(key + 1);
    const int32_t a = before ? key + 1 : key;
    const int32_t b = after ? a : key + 1;
    SpanTerms terms;
    terms.key = key;
    terms.from = before ? YearStart(key + 1) : YearMiddle(key);
    terms.to = after ? YearStart(key + 1) : YearMiddle(key + 1);
    const double span = YearMiddle(b) - YearMiddle(a);  // 0 at the ends
    const auto ya = static_cast<size_t>(a - database_.startYear), yb = static_cast<size_t>(b - database_.startYear);
    for (const StationConstituent& c : station_.constituents) {
        const Constituent& constituent = database_.constituents[static_cast<size_t>(c.index)];
        const double degPerDay = constituent.speedDegPerHour * 24.0;
        // The phase at `from` in year a's terms, and year b's phase at its middle less where
        // year a's phase would be there: the change of u from one middle to the next.
        const double phaseFrom = constituent.equilibriumDeg[ya] + degPerDay * (terms.from - YearStart(a)) - c.phaseDeg;
        double drift = 0.0, rate = 0.0;
        if (span > 0.0) {
            const double aAtMiddleB = constituent.equilibriumDeg[ya] + degPerDay * (YearMiddle(b) - YearStart(a));
            const double bAtMiddleB = constituent.equilibriumDeg[yb] + degPerDay * (YearMiddle(b) - YearStart(b));
            drift = Wrapped(bAtMiddleB - aAtMiddleB) / span;
            rate = (constituent.nodeFactor[yb] - constituent.nodeFactor[ya]) * c.amplitude / span;
        }
        terms.amplitude.push_back(constituent.nodeFactor[ya] * c.amplitude);
        terms.amplitudeRate.push_back(rate);
        terms.phaseAtFrom.push_back(std::fmod(phaseFrom, 360.0) * kRadPerDeg);
        terms.speed.push_back((degPerDay + drift) * kRadPerDeg);
    }
    return terms;
}

const HarmonicCurve::SpanTerms* HarmonicCurve::TermsAt(double t)
{
    const int32_t year = YearOf(t);
    if (!database_.CoversYear(year)) return nullptr;
    const int32_t key = t >= YearMiddle(year) ? year : year - 1;
    for (const SpanTerms& terms : spans_)
        if (terms.key == key) return &terms;
    if (spans_.size() >= kKeptSpans) spans_.erase(spans_.begin());
    spans_.push_back(MakeTerms(key));
    return &spans_.back();
}

bool HarmonicCurve::Evaluate(double t, double& value, double* slope, double* curvature)
{
    if (!std::isfinite(t)) return false;
    const SpanTerms* terms = TermsAt(t);
    if (!terms) return false;
    const double dt = t - terms->from;
    double sum = station_.meanLevel, first = 0.0, second = 0.0;
    for (size_t i = 0; i < terms->amplitude.size(); ++i) {
        const double angle = terms->phaseAtFrom[i] + terms->speed[i] * dt;
        const double rate = terms->amplitudeRate[i], w = terms->speed[i];
        const double a = terms->amplitude[i] + rate * dt;
        const double c = std::cos(angle);
        sum += a * c;
        if (slope || curvature) {
            const double s = std::sin(angle);
            first += rate * c - a * w * s;
            second -= 2.0 * rate * w * s + a * w * w * c;
        }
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
        const SpanTerms* terms = TermsAt(t0);
        if (!terms) return false;
        // The samples of this span, at most kReseedSteps of them from one seeding.
        size_t end = static_cast<size_t>(std::ceil((terms->to - start) / stepDays));
        end = std::clamp(end, k + 1, std::min(count, k + kReseedSteps));
        const size_t n = terms->amplitude.size();
        re_.resize(n);
        im_.resize(n);
        cosStep_.resize(n);
        sinStep_.resize(n);
        const double dt0 = t0 - terms->from;
        for (size_t i = 0; i < n; ++i) {
            const double angle = terms->phaseAtFrom[i] + terms->speed[i] * dt0;
            re_[i] = std::cos(angle);
            im_[i] = std::sin(angle);
            cosStep_[i] = std::cos(terms->speed[i] * stepDays);
            sinStep_[i] = std::sin(terms->speed[i] * stepDays);
        }
        const double* amplitude = terms->amplitude.data();
        const double* rate = terms->amplitudeRate.data();
        const double* speed = terms->speed.data();
        double* re = re_.data();
        double* im = im_.data();
        const double* cs = cosStep_.data();
        const double* sn = sinStep_.data();
        for (size_t first = k; k < end; ++k) {
            const double dt = dt0 + static_cast<double>(k - first) * stepDays;
            double sum = station_.meanLevel, slope = 0.0;
            for (size_t i = 0; i < n; ++i) {
                const double a = amplitude[i] + rate[i] * dt;
                sum += a * re[i];
                slope += rate[i] * re[i] - a * speed[i] * im[i];
                const double r = re[i] * cs[i] - im[i] * sn[i];
                im[i] = re[i] * sn[i] + im[i] * cs[i];
                re[i] = r;
            }
            values[k] = sum;
            if (withSlopes) slopes[k] = slope;
        }
    }
    return true;
}

}  // namespace korvan::tideserver
