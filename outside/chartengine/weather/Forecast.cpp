/*
 * Answers what a forecast layer says at a position and time. A component is looked up for the
 * attribute, the grid interpolates in space, and the two fields around the time are blended.
 * Directions travel as sine and cosine, or as east and north parts, and become degrees only at the
 * end. Each component's fields must be in rising time order, since the time range and the search
 * for neighbours depend on it.
 */
#include "outside/chartengine/weather/Forecast.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ce::weather {

namespace {

constexpr double kTimeSlack = 1.0 / 86400.0;  // one second, in days
constexpr double kRadian = 180.0 / std::numbers::pi;

// `b` is written only for a direction, whose cosines follow the sines in `values`, one grid's
// worth further on. A NaN from the grid means no value, and one missing part fails the whole
// sample.
bool sampleField(const TimedField& f, ComponentKind kind, double lat, double lon, double& a, double& b)
{
    a = f.grid->sample(f.values.data(), lat, lon);
    if (kind == ComponentKind::Direction) b = f.grid->sample(f.values.data() + f.grid->pointCount(), lat, lon);
    return !std::isnan(a) && (kind != ComponentKind::Direction || !std::isnan(b));
}

double degrees360(double radians)
{
    double d = radians * kRadian;
    d = std::fmod(d, 360.0);
    if (d < 0) d += 360.0;
    // A tiny negative angle such as -1e-20 becomes exactly 360 when 360 is added; it is given as 0
    // so that the result stays below 360.
    return d >= 360.0 ? 0.0 : d;
}

// The east and north parts of a vector layer at a point; false without both.
bool vectorAt(const Component* east, const Component* north, double lat, double lon, double t, double& e, double& n)
{
    if (!east || !north) return false;
    double unused = 0;
    if (!sampleComponent(*east, lat, lon, t, e, unused) || !sampleComponent(*north, lat, lon, t, n, unused)) return false;
    // The first east field speaks for the whole pair: its flag and its grid's rotation serve both
    // parts at each time.
    if (!east->fields.empty() && east->fields.front().gridRelative) {
        const double a = east->fields.front().grid->componentRotation(lat, lon);
        // Copies, because `e` is overwritten before `n` is computed from the old pair.
        const double u = e, v = n;
        e = u * std::cos(a) + v * std::sin(a);
        n = -u * std::sin(a) + v * std::cos(a);
    }
    return true;
}

}  // namespace

bool sampleComponent(const Component& c, double lat, double lon, double t, double& first, double& second)
{
    first = second = std::numeric_limits<double>::quiet_NaN();
    const std::vector<TimedField>& f = c.fields;
    if (f.empty() || t < f.front().timeUtc - kTimeSlack || t > f.back().timeUtc + kTimeSlack) return false;
    // Searching from one second before t lets a field that is at most a second early count as a
    // match, so it is used as it stands instead of being blended.
    const auto later = std::lower_bound(f.begin(), f.end(), t - kTimeSlack,
                                        [](const TimedField& x, double time) { return x.timeUtc < time; });
    if (later == f.end()) return false;
    if (std::abs(later->timeUtc - t) <= kTimeSlack || later == f.begin())
        return sampleField(*later, c.kind, lat, lon, first, second);
    const TimedField& before = *(later - 1);
    double a0 = 0, b0 = 0, a1 = 0, b1 = 0;
    if (!sampleField(before, c.kind, lat, lon, a0, b0) || !sampleField(*later, c.kind, lat, lon, a1, b1)) return false;
    // `before` is more than a second earlier than t and `later` more than a second after it, so
    // the divisor cannot be 0. Fields at 0.0 and 0.25 with t at 0.1 give a weight of 0.4.
    const double w = (t - before.timeUtc) / (later->timeUtc - before.timeUtc);
    first = a0 + (a1 - a0) * w;
    second = b0 + (b1 - b0) * w;
    return true;
}

ForecastLayer::ForecastLayer(WeatherClass cls, std::vector<Component> components)
    : class_(cls), components_(std::move(components))
{
    bool any = false;
    for (const Component& c : components_) {
        if (c.fields.empty()) continue;
        // The range spans all components together, so a time within it can still lie outside the
        // fields of one of them.
        first_ = any ? std::min(first_, c.fields.front().timeUtc) : c.fields.front().timeUtc;
        last_ = any ? std::max(last_, c.fields.back().timeUtc) : c.fields.back().timeUtc;
        any = true;
        if (c.kind == ComponentKind::Scalar || c.kind == ComponentKind::Direction) attributes_.push_back(c.attribute);
    }
    if (find(ComponentKind::VectorEast, 0) && find(ComponentKind::VectorNorth, 0)) {
        attributes_.push_back(kAttrDirection);
        attributes_.push_back(kAttrSpeed);
    }
    // Speed or direction may be there both as a stored component and from the vector; unique drops
    // the double entry, and needs the sort because it compares neighbours only.
    std::sort(attributes_.begin(), attributes_.end());
    attributes_.erase(std::unique(attributes_.begin(), attributes_.end()), attributes_.end());
}

const Component* ForecastLayer::find(ComponentKind kind, int32_t attribute) const
{
    for (const Component& c : components_)
        if (c.kind == kind && c.attribute == attribute) return &c;
    return nullptr;
}

std::optional<double> ForecastLayer::value(int32_t attribute, double lat, double lon, double t) const
{
    double a = 0, b = 0;
    // A stored component goes before one computed from the vector. When it has no value at the
    // point, the answer is none, without a second try through the vector.
    if (const Component* scalar = find(ComponentKind::Scalar, attribute))
        return sampleComponent(*scalar, lat, lon, t, a, b) ? std::optional<double>(a) : std::nullopt;
    // Blending shortens the sine and cosine pair, but atan2 needs only their ratio and signs.
    if (const Component* direction = find(ComponentKind::Direction, attribute))
        return sampleComponent(*direction, lat, lon, t, a, b) ? std::optional<double>(degrees360(std::atan2(a, b)))
                                                              : std::nullopt;
    if (attribute != kAttrSpeed && attribute != kAttrDirection) return std::nullopt;
    double e = 0, n = 0;
    if (!vectorAt(find(ComponentKind::VectorEast, 0), find(ComponentKind::VectorNorth, 0), lat, lon, t, e, n))
        return std::nullopt;
    // Parts of e 3 and n 4 give a speed of 5. For e 5 and n 0 the direction below is 270 for wind
    // and 90 for a current.
    if (attribute == kAttrSpeed) return std::hypot(e, n);
    // Wind is named by where it comes from, a current by where it flows to.
    return class_ == kCurrent ? degrees360(std::atan2(e, n)) : degrees360(std::atan2(-e, -n));
}

size_t ForecastLayer::bytes() const
{
    size_t n = 0;
    for (const Component& c : components_)
        for (const TimedField& f : c.fields) n += f.values.size() * sizeof(float);
    return n;
}

size_t Forecast::bytes() const
{
    size_t n = 0;
    for (const ForecastLayer& l : layers) n += l.bytes();
    return n;
}

}  // namespace ce::weather
