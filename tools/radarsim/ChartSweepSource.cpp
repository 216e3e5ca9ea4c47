/*
 * Builds a radar picture sweep by sweep from a land raster and a list of targets. SetScene leaves
 * a scene waiting under the lock; BeginRevolution copies it and turns its targets into bearing and
 * distance from the antenna; Fill then samples the land along one beam and paints the targets over
 * it. Fill reads the copied scene without locking, so it belongs on BeginRevolution's thread and
 * after it.
 */
#include "tools/radarsim/ChartSweepSource.h"

#include <cmath>
#include <numbers>

#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::radarsim {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kStepRad = kPi / 4096.0;

double RangeNmOf(uint16_t code)
{
    static constexpr double kRanges[] = {0.125, 0.25, 0.5, 0.75, 1, 1.5, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 72, 96, 120};
    return code < std::size(kRanges) ? kRanges[code] : 4.0;
}

}  // namespace

ChartSweepSource::ChartSweepSource(const LandGrid& land, uint16_t rangeCode)
    : land_(land), rangeCode_(rangeCode), rangeNm_(RangeNmOf(rangeCode))
{
}

void ChartSweepSource::SetScene(RadarScene scene)
{
    std::lock_guard g(lock_);
    next_ = std::move(scene);
}

void ChartSweepSource::BeginRevolution()
{
    {
        std::lock_guard g(lock_);
        // Copied, not moved, so that a scene set once is shown on later revolutions too.
        scene_ = next_;
    }
    double heading = std::fmod(scene_.headingDeg, 360.0);
    if (heading < 0) heading += 360.0;
    headingSteps_ = uint16_t(std::lround(heading * kPi / 180.0 / kStepRad) % radar::kBearingSteps);
    polar_.clear();
    for (const ce::GeoPoint& t : scene_.targets) {
        double d = 0, b = 0;
        if (ce::geo::InvPosComputation(scene_.antenna, t, &d, &b) != 0 || d > rangeNm_ * 1.2) continue;
        polar_.push_back({b < 0 ? b + 2 * kPi : b, d});
    }
}

void ChartSweepSource::Fill(uint16_t angle, radar::Sweep& out)
{
    out.sampleCount = kSamples;
    out.samplesPerRange = kSamplesPerRange;
    out.rangeCode = rangeCode_;
    out.heading = headingSteps_;
    // Angles count from the ship's head, so the heading turns them into true bearings: heading 90
    // is 2048 steps, and angle 1024 then looks along 3072 steps, or 135 degrees.
    const double bearing = std::fmod((angle + headingSteps_) * kStepRad, 2 * kPi);
    const double step = rangeNm_ / kSamplesPerRange;
    const double lat0 = ce::geo::nrm2deg(scene_.antenna.lat), lon0 = ce::geo::nrm2deg(scene_.antenna.lon);
    const double northPerNm = 1.0 / 60.0, eastPerNm = 1.0 / (60.0 * std::cos(lat0 * kPi / 180.0));
    const double c = std::cos(bearing), s = std::sin(bearing);
    for (int j = 0; j < kSamples; ++j) {
        const double d = j * step;
        out.samples[size_t(j)] = land_.IsLand(lon0 + d * s * eastPerNm, lat0 + d * c * northPerNm) ? kEchoLevel : 0;
    }
    for (int j = kSamples; j < radar::kMaxSamples; ++j) out.samples[size_t(j)] = 0;
    // Targets: a return where the beam passes within a ship's size of them.
    for (const TargetPolar& t : polar_) {
        // remainder keeps the difference within half a turn, so bearings of 359 and 1 degrees are
        // 2 apart. Times the distance it is the offset across the beam: at 3 NM a target shows up
        // to 0.01 rad, about 13 steps, to either side.
        double off = std::remainder(bearing - t.bearingRad, 2 * kPi);
        if (std::fabs(off) * t.distanceNm > kTargetSizeNm) continue;
        const int first = std::max(0, int(std::floor((t.distanceNm - kTargetSizeNm) / step)));
        const int last = std::min(kSamples - 1, int(std::ceil((t.distanceNm + kTargetSizeNm) / step)));
        for (int j = first; j <= last; ++j) out.samples[size_t(j)] = kEchoLevel;
    }
}

}  // namespace korvan::radarsim
