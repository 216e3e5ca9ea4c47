/*
 * Gives the value of a gridded field at a latitude and longitude. Each grid turns the position
 * into a fractional column and row, finds the points around it and blends their values by
 * nearness; projected grids first take the position through a PlaneProjection. Grids hold geometry
 * only: the values come with each sample() call, in the grid's storage order, and must number at
 * least pointCount(). NaN stands both for a missing value in the input and for no answer, as
 * outside the grid.
 */
#include "outside/chartengine/weather/GribGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace ce::weather {

namespace {

constexpr double kIndexSlack = 1e-6;  // a position this close to a grid line lies on it
constexpr double kDegree = std::numbers::pi / 180.0;
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

// The weighted mean of the values that are there; NaN when none is.
float blend(const float* values, const size_t (&at)[4], const double (&weight)[4])
{
    // Missing points are left out and the rest share their weight: 10, NaN, 20 and 30 at 0.25 each
    // give 15 / 0.75 = 20. A position exactly on a missing point has all its weight there, so the
    // total stays 0 and the result is NaN.
    double sum = 0, total = 0;
    for (int k = 0; k < 4; ++k) {
        const float v = values[at[k]];
        if (weight[k] <= 0 || std::isnan(v)) continue;
        sum += weight[k] * v;
        total += weight[k];
    }
    return total > 0 ? float(sum / total) : kNone;
}

// The two neighbouring indexes of a fractional index within 0..count-1, and the fraction
// between them; none outside.
struct Between {
    int64_t low = 0, high = 0;
    double fraction = 0;
};
std::optional<Between> between(double f, int64_t count)
{
    // Written as a negation so that NaN is refused too. A count of 0 fails here for every f.
    if (!(f >= -kIndexSlack) || f > double(count - 1) + kIndexSlack) return std::nullopt;
    f = std::clamp(f, 0.0, double(count - 1));
    Between b;
    b.low = std::min(int64_t(std::floor(f)), count - 1);
    b.fraction = f - double(b.low);
    // high stays on low at an exact hit, so the last index never reaches past the end: with count
    // 10, 3.25 gives 3, 4 and 0.25, while 9 gives 9, 9 and 0.
    b.high = b.fraction > 0 ? b.low + 1 : b.low;
    return b;
}

// The fractional position of x among monotonic coordinates; none outside them.
std::optional<double> fractionalIndex(const std::vector<double>& coords, double x)
{
    const size_t n = coords.size();
    if (n == 0) return std::nullopt;
    if (n == 1) return std::abs(x - coords[0]) < 1e-9 ? std::optional<double>(0.0) : std::nullopt;
    const bool rising = coords.back() > coords.front();
    const double slack = std::abs(coords[1] - coords[0]) * kIndexSlack;
    if (rising ? (x < coords.front() - slack || x > coords.back() + slack)
               : (x > coords.front() + slack || x < coords.back() - slack))
        return std::nullopt;
    // Finds the first coordinate beyond x in the direction of the list. For 60, 50, 40 and x = 47
    // that is index 2, and the result is 1 + (47 - 50) / (-10) = 1.3.
    const auto it = rising ? std::upper_bound(coords.begin(), coords.end(), x)
                           : std::upper_bound(coords.begin(), coords.end(), x, std::greater<double>());
    size_t hi = size_t(it - coords.begin());
    if (hi == 0) return 0.0;
    if (hi >= n) return double(n - 1);
    const double span = coords[hi] - coords[hi - 1];
    return double(hi - 1) + (span != 0 ? (x - coords[hi - 1]) / span : 0.0);
}

// Degrees east of `from`, 0..360.
double eastOf(double lonDeg, double fromDeg)
{
    double d = std::fmod(lonDeg - fromDeg, 360.0);
    if (d < 0) d += 360.0;
    // Rounding can leave a longitude on the first column a hair short of 360, which would put it
    // off the far end of a regional row.
    if (d > 360.0 - 1e-9) d = 0;
    return d;
}

// The fractional column of a longitude on a row of `count` points from `firstLon` by `step`
// degrees; none off a row that does not go round the globe.
std::optional<Between> column(double lonDeg, double firstLon, double step, int64_t count, bool global)
{
    if (count <= 0 || step == 0) return std::nullopt;
    // With a negative step the distance is measured westwards: from 10 by -2, longitude 4 is
    // eastOf(10, 4) / 2 = column 3.
    const double f = (step > 0 ? eastOf(lonDeg, firstLon) : eastOf(firstLon, lonDeg)) / std::abs(step);
    if (global) {
        Between c;
        const double wrapped = std::fmod(f, double(count));
        c.low = std::min(int64_t(std::floor(wrapped)), count - 1);
        c.fraction = wrapped - double(c.low);
        if (c.fraction < kIndexSlack) c.fraction = 0;
        // The neighbour after the last column is the first: with 360 columns of 1 degree from 0,
        // longitude 359.5 lies halfway between columns 359 and 0.
        c.high = c.fraction > 0 ? (c.low + 1) % count : c.low;
        return c;
    }
    return between(f, count);
}

// Bilinear within the cell of columns low..high and the rows of `j`.
float blendCell(const float* values, const ScanOrder& scan, int64_t low, int64_t high, double fx, const Between& j)
{
    // at and weight must keep the same order: both columns of the low row, then both of the high
    // row. With fx 0.25 and fy 0.5 the weights are 0.375, 0.125, 0.375 and 0.125.
    const size_t at[4] = {scan.index(low, j.low), scan.index(high, j.low), scan.index(low, j.high), scan.index(high, j.high)};
    const double fy = j.fraction;
    const double weight[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    return blend(values, at, weight);
}

// Rows may be unevenly spaced, as their latitudes are searched, but columns are a constant step
// apart. rows_ must hold scan_.rows latitudes, steadily rising or falling.
class LatLonGrid final : public Grid {
public:
    // The grid counts as global when its columns fill the circle exactly, as 1440 columns of 0.25
    // degrees do; the gap from the last column to the first is then an ordinary cell.
    LatLonGrid(std::string kind, ScanOrder scan, std::vector<double> rows, double firstLon, double step)
        : kind_(std::move(kind)), scan_(scan), rows_(std::move(rows)), firstLon_(firstLon), step_(step),
          global_(std::abs(std::abs(step) * double(scan.columns) - 360.0) < 1e-6)
    {
    }
    size_t pointCount() const override { return size_t(scan_.columns * scan_.rows); }
    float sample(const float* values, double lat, double lon) const override
    {
        const std::optional<double> fj = fractionalIndex(rows_, lat);
        if (!fj) return kNone;
        const auto j = between(*fj, scan_.rows);
        const auto i = column(lon, firstLon_, step_, scan_.columns, global_);
        if (!j || !i) return kNone;
        return blendCell(values, scan_, i->low, i->high, i->fraction, *j);
    }
    double componentRotation(double, double) const override { return 0; }
    std::string kind() const override { return kind_; }

private:
    std::string kind_;
    ScanOrder scan_;
    std::vector<double> rows_;
    double firstLon_, step_;
    bool global_;
};

// Rows differ in length and are stored one after another, so a point's place is its row's offset
// plus its column. Rows of 20, 24 and 28 points get offsets 0, 20 and 44, and count_ is 72.
class ReducedGrid final : public Grid {
public:
    ReducedGrid(std::vector<double> rows, std::vector<int64_t> points, double firstLon, double span, bool global)
        : rows_(std::move(rows)), points_(std::move(points)), firstLon_(firstLon), span_(span), global_(global)
    {
        int64_t offset = 0;
        for (int64_t n : points_) {
            offsets_.push_back(size_t(offset));
            offset += n;
        }
        count_ = size_t(offset);
    }
    size_t pointCount() const override { return count_; }
    float sample(const float* values, double lat, double lon) const override
    {
        const std::optional<double> fj = fractionalIndex(rows_, lat);
        if (!fj) return kNone;
        const auto j = between(*fj, int64_t(rows_.size()));
        if (!j) return kNone;
        const auto along = [&](int64_t row, size_t& a, size_t& b, double& f) {
            const int64_t n = points_[size_t(row)];
            // Round the globe n points leave n gaps, on a partial row n - 1: 20 points over 360
            // degrees are 18 apart, 21 points over 60 degrees are 3 apart.
            const double step = global_ ? span_ / double(n) : (n > 1 ? span_ / double(n - 1) : 0);
            // A row of one point is treated as global with a step of 360, so that point answers
            // for every longitude; a row without points gives none.
            const auto c = column(lon, firstLon_, n > 1 ? step : 360.0, n, global_ || n == 1);
            if (!c) return false;
            a = offsets_[size_t(row)] + size_t(c->low);
            b = offsets_[size_t(row)] + size_t(c->high);
            f = c->fraction;
            return true;
        };
        size_t at[4];
        double f0 = 0, f1 = 0;
        if (!along(j->low, at[0], at[1], f0) || !along(j->high, at[2], at[3], f1)) return kNone;
        const double fy = j->fraction;
        // Each row brings its own fraction, because the same longitude falls differently between
        // the points of rows of unequal length.
        const double weight[4] = {(1 - f0) * (1 - fy), f0 * (1 - fy), (1 - f1) * fy, f1 * fy};
        return blend(values, at, weight);
    }
    double componentRotation(double, double) const override { return 0; }
    std::string kind() const override { return "reduced_gg"; }

private:
    std::vector<double> rows_;
    std::vector<int64_t> points_;
    std::vector<size_t> offsets_;
    size_t count_ = 0;
    double firstLon_, span_;
    bool global_;
};

// Axes that are not positive, or not flattened at the poles, give 0, which turns the formulas
// below into those of a sphere.
double eccentricity(const EarthShape& earth)
{
    if (!(earth.a > 0) || !(earth.b > 0) || earth.b >= earth.a) return 0;
    return std::sqrt(1.0 - (earth.b * earth.b) / (earth.a * earth.a));
}

// Isometric-latitude term of the conformal projections.
double tsfn(double phi, double e)
{
    // With phi in radians the result is 0 at the north pole, 1 at the equator and grows without
    // bound towards the south pole.
    const double s = e * std::sin(phi);
    return std::tan(std::numbers::pi / 4 - phi / 2) / std::pow((1 - s) / (1 + s), e / 2);
}

double msfn(double phi, double e)
{
    const double s = e * std::sin(phi);
    return std::cos(phi) / std::sqrt(1 - s * s);
}

// Longitude difference in radians, -pi..pi.
double lonDelta(double lonDeg, double centralDeg)
{
    double d = std::fmod(lonDeg - centralDeg, 360.0);
    // Takes the shorter way round: 170 against -170 is 340, which becomes -20. The Lambert
    // projection multiplies the result by its cone constant, so a surplus turn would move the
    // point.
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d * kDegree;
}

class PolarStereographic final : public PlaneProjection {
public:
    PolarStereographic(EarthShape earth, double trueScaleLat, double orientation, bool south)
        : a_(earth.a), e_(eccentricity(earth)), lon0_(orientation), south_(south)
    {
        const double phic = std::abs(trueScaleLat) * kDegree;
        // At the pole msfn and tsfn both become 0, so their quotient is replaced by its limit, 2a
        // on a sphere. True scale at 60 degrees gives 0.5 / 0.268 = 1.866 a on a sphere.
        if (std::abs(phic - std::numbers::pi / 2) < 1e-10)
            scale_ = 2 * a_ / std::sqrt(std::pow(1 + e_, 1 + e_) * std::pow(1 - e_, 1 - e_));
        else
            scale_ = a_ * msfn(phic, e_) / tsfn(phic, e_);
    }
    void forward(double lat, double lon, double& x, double& y) const override
    {
        // The southern case runs the northern formulas on the mirrored latitude, and the opposite
        // sign of y below completes it.
        const double phi = (south_ ? -lat : lat) * kDegree;
        const double rho = scale_ * tsfn(phi, e_);
        const double l = lonDelta(lon, lon0_);
        x = rho * std::sin(l);
        y = south_ ? rho * std::cos(l) : -rho * std::cos(l);
    }
    double coneConstant() const override { return south_ ? -1 : 1; }
    double centralLonDeg() const override { return lon0_; }

private:
    double a_, e_, lon0_;
    bool south_;
    double scale_ = 0;
};

class LambertConformal final : public PlaneProjection {
public:
    LambertConformal(EarthShape earth, double latin1, double latin2, double central)
        : a_(earth.a), e_(eccentricity(earth)), lon0_(central)
    {
        const double p1 = latin1 * kDegree, p2 = latin2 * kDegree;
        const double m1 = msfn(p1, e_), t1 = tsfn(p1, e_);
        // Equal parallels would make the quotient 0 / 0; its limit is the sine, 0.4226 for 25
        // degrees.
        if (std::abs(p1 - p2) < 1e-10)
            n_ = std::sin(p1);
        else
            n_ = (std::log(m1) - std::log(msfn(p2, e_))) / (std::log(t1) - std::log(tsfn(p2, e_)));
        // This factor makes the scale true on the first parallel. n_ must not be 0, as it would be
        // with both parallels on the equator.
        f_ = m1 / (n_ * std::pow(t1, n_));
    }
    void forward(double lat, double lon, double& x, double& y) const override
    {
        const double rho = a_ * f_ * std::pow(tsfn(lat * kDegree, e_), n_);
        const double theta = n_ * lonDelta(lon, lon0_);
        x = rho * std::sin(theta);
        y = -rho * std::cos(theta);
    }
    double coneConstant() const override { return n_; }
    double centralLonDeg() const override { return lon0_; }

private:
    double a_, e_, lon0_;
    double n_ = 1, f_ = 1;
};

class ProjectedGrid final : public Grid {
public:
    ProjectedGrid(std::string kind, ScanOrder scan, std::unique_ptr<PlaneProjection> projection, double lat1, double lon1,
                  double dx, double dy)
        : kind_(std::move(kind)), scan_(scan), projection_(std::move(projection)), dx_(dx), dy_(dy)
    {
        projection_->forward(lat1, lon1, x0_, y0_);
    }
    size_t pointCount() const override { return size_t(scan_.columns * scan_.rows); }
    float sample(const float* values, double lat, double lon) const override
    {
        if (!(std::abs(lat) <= 90.0)) return kNone;
        double x = 0, y = 0;
        projection_->forward(lat, lon, x, y);
        if (!std::isfinite(x) || !std::isfinite(y)) return kNone;
        // The steps are in the unit of the earth's axes and carry the scanning direction: 7500
        // past the first point with dx_ 3000 is column 2.5, and a negative dy_ makes rows run
        // towards smaller y.
        const auto i = between((x - x0_) / dx_, scan_.columns);
        const auto j = between((y - y0_) / dy_, scan_.rows);
        if (!i || !j) return kNone;
        return blendCell(values, scan_, i->low, i->high, i->fraction, *j);
    }
    double componentRotation(double, double lon) const override
    {
        // The angle, in radians, needs no latitude because meridians are straight lines in both
        // projections. At 30 degrees east of the central one it is 0.524 for the north polar case
        // and 0.221 for a cone constant of 0.4226.
        return projection_->coneConstant() * lonDelta(lon, projection_->centralLonDeg());
    }
    std::string kind() const override { return kind_; }

private:
    std::string kind_;
    ScanOrder scan_;
    std::unique_ptr<PlaneProjection> projection_;
    double dx_, dy_;
    double x0_ = 0, y0_ = 0;
};

}  // namespace

size_t ScanOrder::index(int64_t i, int64_t j) const
{
    // Odd rows are stored backwards when rows alternate. With 5 columns and 4 rows, column 1 of
    // row 3 is at 16 in plain order, at 18 with alternating rows, and at 7 with only
    // columnsConsecutive set.
    if (alternateRows && (j % 2) == 1) i = columns - 1 - i;
    return columnsConsecutive ? size_t(i * rows + j) : size_t(j * columns + i);
}

std::unique_ptr<Grid> makeLatLonGrid(std::string kind, ScanOrder scan, std::vector<double> rowLatDeg, double firstLonDeg,
                                     double stepLonDeg)
{
    return std::make_unique<LatLonGrid>(std::move(kind), scan, std::move(rowLatDeg), firstLonDeg, stepLonDeg);
}

// The two vectors run in step, one latitude and one point count per row. With global set the span
// must be 360, or the last cell would not close the circle.
std::unique_ptr<Grid> makeReducedGrid(std::vector<double> rowLatDeg, std::vector<int64_t> rowPoints, double firstLonDeg,
                                      double spanLonDeg, bool global)
{
    return std::make_unique<ReducedGrid>(std::move(rowLatDeg), std::move(rowPoints), firstLonDeg, spanLonDeg, global);
}

std::unique_ptr<PlaneProjection> makePolarStereographic(EarthShape earth, double trueScaleLatDeg, double orientationLonDeg,
                                                        bool southPole)
{
    return std::make_unique<PolarStereographic>(earth, trueScaleLatDeg, orientationLonDeg, southPole);
}

std::unique_ptr<PlaneProjection> makeLambertConformal(EarthShape earth, double latin1Deg, double latin2Deg,
                                                      double centralLonDeg)
{
    return std::make_unique<LambertConformal>(earth, latin1Deg, latin2Deg, centralLonDeg);
}

// Takes over the projection, which must not be null: the constructor uses it at once to place the
// first point, from which columns and rows are measured.
std::unique_ptr<Grid> makeProjectedGrid(std::string kind, ScanOrder scan, std::unique_ptr<PlaneProjection> projection,
                                        double firstLatDeg, double firstLonDeg, double dxMetres, double dyMetres)
{
    return std::make_unique<ProjectedGrid>(std::move(kind), scan, std::move(projection), firstLatDeg, firstLonDeg, dxMetres,
                                           dyMetres);
}

}  // namespace ce::weather
