/*
 * Turns a ring of sweeps into echo levels on the mask. RasteriseSweeps sizes the mask and runs a
 * Render: Prepare measures how the view maps distance and bearing to pixels, then Run walks the
 * slots, draws far segments at once and collects near samples as strip jobs drawn together at the
 * end. RasterState carries the range, the sample distances and the far segment counts from one
 * call to the next. Render only adds to farSegments and only reads previousFarSegments, so moving
 * one into the other is up to the state's owner.
 */
#include "targets/radar/EchoRaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "outside/chartengine/geo/GreatCircle.h"
#include "targets/radar/BearingTrig.h"
#include "targets/radar/EchoFans.h"
#include "targets/radar/EchoStrips.h"
#include "targets/radar/StripJobs.h"

namespace korvan::targets {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kStepRad = kPi / 4096.0;
// Stands in when a record gives 0 samples per range, which also avoids a division by zero.
constexpr double kDefaultSamplesPerRange = 496.0;
// Bounds, in pixels, of the probe length MeasureRasterScale measures with.
constexpr int kScaleMin = 10, kScaleMax = 50000;

// Window pixels <-> the view's centred plane (origin at the centre, y upwards).
struct Centred {
    QSize client;
    int cx, cy;
    // Both directions use the same halved sizes, so they undo each other exactly, odd sizes
    // included: in an 801 x 600 view window (0, 0) is centred (-400, 300).
    explicit Centred(QSize c) : client(c), cx(c.width() >> 1), cy(c.height() >> 1) {}
    QPoint toCentred(QPoint window) const { return QPoint(window.x() - cx, cy - window.y()); }
    QPoint toWindow(QPoint centred) const { return QPoint(cx + centred.x(), cy - centred.y()); }
};

int WrapSteps(int i)
{
    // The remainder keeps the sign of i, so -1 stays -1 here and becomes the last step of the turn
    // below.
    i %= kBearingStepsPerTurn;
    return i < 0 ? i + kBearingStepsPerTurn : i;
}

double Distance(const ce::GeoPoint& a, const ce::GeoPoint& b)
{
    double d = 0;
    // A failed computation gives 0, which MeasureRasterScale takes as no measurement.
    return ce::geo::InvPosComputation(a, b, &d, nullptr) == 0 ? d : 0.0;
}

// The strips of the draw thread's render, kept from one render to the next.
std::vector<StripJob>& Jobs()
{
    thread_local std::vector<StripJob> jobs;
    return jobs;
}

// A run of equal far samples: bearing in radians from true north, start and length in nautical
// miles.
struct Segment {
    double bearing = 0, start = 0, length = 0;
    uint8_t level = 0;
};

// One render, used once: Prepare first, then Run on the same thread, because the job list belongs
// to the thread. The frame, settings, state and mask are held by reference and must outlive it.
class Render {
public:
    Render(const RadarViewFrame& f, const RasterSettings& s, RasterState& st, EchoMask& m)
        : frame(f), settings(s), state(st), mask(m), view(f.client)
    {
    }

    void Prepare()
    {
        // The scales are measured over the range the state already holds; Run reads the ring's
        // range codes only afterwards.
        origin = RenderOrigin(frame, settings.radarOrigin);
        const RasterScale scale = MeasureRasterScale(frame, origin, state.rangeNm);
        E = scale.originPx;
        rotationRad = scale.rotationRad;
        rotationSteps = scale.rotationSteps;
        J = scale.horizontalPxPerNm;
        northScale = scale.northPxPerNm;
        southScale = scale.southPxPerNm;
        arcFactor = J * kStepRad;
        // The centred coordinates of the mask's outermost pixels. For 800 x 600 they run from
        // (-400, -299) to (399, 300), uneven because the centre is a whole pixel.
        lo = QPoint(-view.cx, -(frame.client.height() - 1 - view.cy));
        hi = QPoint(frame.client.width() - 1 - view.cx, view.cy);
    }

    bool Run(const SweepRing& ring, threads::PartPool* workers, const std::atomic<bool>& abort)
    {
        const BearingTrig& trig = BearingTrigTables();
        fanned = OfOneLayout(ring);
        // The list outlives a render, and its old jobs point at the samples of an earlier ring.
        jobs.clear();
        for (size_t slot = 0; slot < ring.size(); ++slot) {
            const SweepRecord& r = ring[slot];
            if (abort) return false;
            if (r.sampleCount == 0) continue;  // a slot no sweep has filled holds no echoes
            const uint16_t count = std::min<uint16_t>(r.sampleCount, kRadarSampleMax);
            // An unknown code keeps the previous range, but the step is still worked out anew: 12
            // nm with 480 samples per range gives 0.025 nm.
            if (r.rangeCode != state.lastRangeCode) {
                if (const double range = RangeOfCode(r.rangeCode, count); range > 0) state.rangeNm = range;
                state.sampleStepNm = state.rangeNm / (r.samplesPerRange ? double(r.samplesPerRange) : kDefaultSamplesPerRange);
                state.halfSampleStepNm = state.sampleStepNm / 2.0;
            }
            // New distances make everything drawn so far wrong, and all jobs are drawn with one
            // layout, so the mask and the jobs collected up to this slot are dropped. Sample j is
            // centred on j steps plus the correction, with its start held at 0 or more.
            if (state.correctionsChanged || r.rangeCode != state.lastRangeCode || count != state.lastSampleCount) {
                state.correctionsChanged = false;
                state.sampleDistancesNm.resize(count);
                for (int j = 0; j < count; ++j)
                    state.sampleDistancesNm[size_t(j)] =
                        std::max(0.0, j * state.sampleStepNm + settings.rangeCorrectionNm - state.halfSampleStepNm);
                mask.Clear();
                jobs.clear();
                layoutStale = true;
            }
            state.lastRangeCode = r.rangeCode;
            state.lastSampleCount = count;
            // Set once per render, from the first filled slot; 0 means not yet set, as
            // SegmentWidth returns at least 1. A threshold of -1 takes the sample at the nominal
            // range as reference, any other a percentage of the count: 50 of 512 samples is sample
            // 256.
            if (!constWidth) {
                int ref = settings.constWidthThreshold == -1 ? r.samplesPerRange
                                                             : int(std::floor(count * settings.constWidthThreshold * 0.01));
                ref = std::clamp(ref, 0, count - 1);
                referenceNm = state.sampleDistancesNm[size_t(ref)];
                constWidth = SegmentWidth(referenceNm);
            }
            // The strips turn by whole steps and the segments by radians, so both heading
            // corrections in the settings must describe the same angle. The chart's rotation is
            // taken off here but not from theta, which remains a true bearing.
            const int i = WrapSteps(int(r.angle) + int(r.heading) + settings.headingCorrectionSteps - rotationSteps);
            cosI = trig.CosOfSteps(i), sinI = trig.SinOfSteps(i);
            double theta = (int(r.angle) + int(r.heading)) * kStepRad + settings.headingCorrectionRad;
            theta = std::fmod(theta, 2 * kPi);
            if (theta < 0) theta += 2 * kPi;
            double screenDeg = std::fmod((theta - rotationRad) * 180.0 / kPi, 360.0);
            if (screenDeg < 0) screenDeg += 360.0;
            // Rays into the upper half of the screen take the scale measured above the origin, the
            // others the one below.
            V = (screenDeg <= 90.0 || screenDeg >= 270.0) ? northScale : southScale;

            if (layoutStale) LayOutSamples(count);
            screenSteps[slot] = i;
            // Near samples are strips on the flat chart (the nearest, of a ring of one layout,
            // drawn in fans after the loop); far ones, while the last revolution had few of
            // them, segments placed geodesically.
            const int flatEnd = geodesic ? firstFar : count;
            // Starting at fanEnd keeps samples drawn in fans from being drawn again; the range may
            // be empty. The job points into the ring, which must stay unchanged until the jobs are
            // drawn.
            jobs.push_back(StripJob{r.samples.data(), fanned ? std::min(fanEnd, flatEnd) : 0, flatEnd, SweepRay{E, sinI * J, cosI * V}});
            // Walked even when nothing is to be drawn, because the count decides whether a later
            // render places segments geodesically.
            if (firstFar < count && !WalkFarSegments(r, count, theta, geodesic, abort)) return false;
        }
        // Fans join neighbouring slots, so they need the screen bearings of the whole ring.
        if (fanned)
            LayOutNearFans(ring, screenSteps, state.lastSampleCount, geodesic ? firstFar : state.lastSampleCount, layout,
                           FanFrame{E, J, northScale, southScale, lo, hi}, jobs, workers);
        return !abort && DrawStripJobs(jobs, settings.lowerThreshold, layout, lo, hi, mask, workers, abort);
    }

private:
    // The samples' intervals and strip widths for the current distances, and the first far sample.
    void LayOutSamples(int count)
    {
        layoutStale = false;
        const std::vector<double>& start = state.sampleDistancesNm;
        widths.resize(size_t(count));
        // The offset of the distances as they were computed (the last one is above 0 unless all are 0).
        const double step = state.sampleStepNm, last = start[size_t(count - 1)];
        // Taken from the last sample, the least likely to be held at 0. With 4 samples of 0.5 nm
        // and no correction it starts at 1.25, giving 1.25 - 1.5 = -0.25. If all are 0, the offset
        // puts every computed start below 0, which the strips also hold at 0.
        const double offset = last > 0 ? last - (count - 1) * step : -count * step;
        // The layout only points at the distances and widths, so neither vector may be resized
        // before the jobs are drawn.
        layout = SampleLayout{start.data(), step, offset, widths.data(), 1};
        for (int j = 0; j < count; ++j) {
            const double end = start[size_t(j)] + state.sampleStepNm;
            widths[size_t(j)] = uint16_t(std::min(int(UINT16_MAX), end > referenceNm ? SegmentWidth(end) : constWidth));
            layout.maxWidthPx = std::max(layout.maxWidthPx, widths[size_t(j)]);
        }
        // A sample starting exactly at the threshold is still near.
        firstFar = int(std::upper_bound(start.begin(), start.begin() + count, settings.geodesicThresholdNm) - start.begin());
        fanEnd = FanEnd(layout, count, FanFrame{E, J, northScale, southScale, lo, hi});
    }

    // Every slot filled, all with the same range and sample count: the near samples can be
    // drawn in fans.
    static bool OfOneLayout(const SweepRing& ring)
    {
        // A single empty slot is enough to turn fans off.
        const SweepRecord& first = ring[0];
        return std::all_of(ring.begin(), ring.end(), [&](const SweepRecord& r) {
            return r.sampleCount != 0 && r.sampleCount == first.sampleCount && r.rangeCode == first.rangeCode &&
                   r.samplesPerRange == first.samplesPerRange;
        });
    }

    // The arc of three bearing steps at that distance, rounded up: at 100 px per nm and 10 nm it
    // is 2.3, so 3 pixels.
    int SegmentWidth(double endNm) const { return std::max(1, int(std::ceil(endNm * 3 * arcFactor))); }

    // The far samples as segments: a run of neighbouring samples of one level is one segment.
    // Every segment counts as far; they are drawn only when `draw`.
    bool WalkFarSegments(const SweepRecord& r, int count, double theta, bool draw, const std::atomic<bool>& abort)
    {
        std::optional<Segment> open;
        int lastEcho = -2;
        for (int j = firstFar; j < count; ++j) {
            if (abort) return false;
            const uint8_t v = r.samples[size_t(j)];
            if (v > settings.lowerThreshold) {
                // A sample at or below the threshold leaves lastEcho behind and so ends the run:
                // with threshold 10, levels 50 50 0 50 80 make three segments.
                if (open && v == open->level && j == lastEcho + 1) {
                    open->length += state.sampleStepNm;
                } else {
                    if (open && draw) Draw(*open);
                    open = Segment{theta, state.sampleDistancesNm[size_t(j)], state.sampleStepNm, v};
                    ++state.farSegments;
                }
                lastEcho = j;
            }
        }
        if (open && draw) Draw(*open);
        return true;
    }

    QPoint Place(const Segment& g, double d) const
    {
        ce::GeoPoint p{};
        ce::geo::DirPosComputation(origin, p, g.bearing, d);
        return view.toCentred(frame.conversion.toScreen(p, frame.client));
    }

    void Draw(const Segment& g)
    {
        const double e = g.start + g.length;
        const QPoint a = Place(g, g.start), b = Place(g, e);
        const int touch = SegmentTouchesRect(a, b, lo, hi);
        if (touch == 0) return;
        const QPoint wa = view.toWindow(a), wb = view.toWindow(b);
        // Both ends fell on one pixel, so that pixel is written whatever the segment's width.
        if (touch == 2) {
            mask.Put(wa.x(), wa.y(), g.level);
            return;
        }
        DrawThickLine(wa.x(), wa.y(), wb.x(), wb.y(), g.level, mask, e > referenceNm ? SegmentWidth(e) : constWidth);
    }

    const RadarViewFrame& frame;
    const RasterSettings& settings;
    RasterState& state;
    EchoMask& mask;
    Centred view;
    ce::GeoPoint origin{};
    QPoint E, lo, hi;
    double rotationRad = 0;
    int rotationSteps = 0;
    double J = 1, northScale = 1, southScale = 1, arcFactor = 0, V = 1;
    double cosI = 1, sinI = 0;
    int constWidth = 0;
    double referenceNm = 0;
    bool layoutStale = true;
    std::vector<StripJob>& jobs = Jobs();
    // Fixed for the whole render, so all slots split near and far alike; it reads state and
    // settings, which must be declared above it.
    const bool geodesic = state.previousFarSegments < settings.geodesicSegmentLimit;
    bool fanned = false;
    int fanEnd = 0;
    std::array<int, kSweepSlots> screenSteps{};
    std::vector<uint16_t> widths;
    SampleLayout layout;
    int firstFar = 0;
};

}  // namespace

// The code indexes the table of ranges in nautical miles, so code 11 is 12 nm. With 512 samples,
// codes 1 and 2 mean 96 and 120 instead. Codes past the table give -1, on which Run keeps its
// range.
double RangeOfCode(uint16_t rangeCode, uint16_t sampleCount)
{
    static constexpr double kRanges[] = {0.125, 0.25, 0.5, 0.75, 1, 1.5, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 72, 96, 120};
    if (rangeCode == 1 && sampleCount == 512) return 96;
    if (rangeCode == 2 && sampleCount == 512) return 120;
    return rangeCode < std::size(kRanges) ? kRanges[rangeCode] : -1.0;
}

ce::GeoPoint RenderOrigin(const RadarViewFrame& frame, const ce::GeoPoint& radarOrigin)
{
    // A position of exactly 0, 0 counts as not given.
    if (radarOrigin.lon != 0 || radarOrigin.lat != 0) return radarOrigin;
    if (frame.ownShip) return *frame.ownShip;
    return frame.centre;
}

RasterScale MeasureRasterScale(const RadarViewFrame& frame, const ce::GeoPoint& origin, double rangeNm)
{
    const Centred view(frame.client);
    RasterScale s;
    const QPoint E = view.toCentred(frame.conversion.toScreen(origin, frame.client));
    s.originPx = E;
    // The chart's rotation as the view turns it: the screen direction of north.
    ce::GeoPoint north{};
    ce::geo::DirPosComputation(origin, north, 0.0, std::max(rangeNm, 0.01));
    const QPoint n = view.toCentred(frame.conversion.toScreen(north, frame.client));
    const int I = std::clamp(int(std::hypot(n.x() - E.x(), n.y() - E.y())), kScaleMin, kScaleMax);
    // Zero when north points up. With north to the right it is -pi/2, or -2048 steps, so bearing 0
    // lands on screen step 2048, a quarter turn clockwise.
    s.rotationRad = -std::atan2(double(n.x() - E.x()), double(n.y() - E.y()));
    s.rotationSteps = int(std::floor(s.rotationRad / kStepRad));
    const double east = Distance(origin, frame.conversion.toGeo(view.toWindow(E + QPoint(I, 0)), frame.client));
    s.horizontalPxPerNm = east > 0 ? I / east : 1.0;
    s.northPxPerNm = s.southPxPerNm = s.horizontalPxPerNm;
    const double rotDeg = std::fabs(s.rotationRad * 180.0 / kPi);
    // Up and down on the screen follow the meridian only when the chart is nearly north-up;
    // otherwise the horizontal scale serves all directions.
    if (rotDeg < 10.0 || rotDeg > 350.0) {
        const double up = Distance(origin, frame.conversion.toGeo(view.toWindow(E + QPoint(0, I)), frame.client));
        const double down = Distance(origin, frame.conversion.toGeo(view.toWindow(E - QPoint(0, I)), frame.client));
        if (up > 0) s.northPxPerNm = I / up;
        if (down > 0) s.southPxPerNm = I / down;
    }
    return s;
}

bool RasteriseSweeps(const SweepRing& snapshot, const RadarViewFrame& frame, const RasterSettings& settings,
                     RasterState& state, EchoMask& mask, const std::atomic<bool>& abort, threads::PartPool* workers)
{
    // Resizing also blanks the mask; at an unchanged size the earlier echoes stay until Run finds
    // new distances.
    if (mask.width != frame.client.width() || mask.height != frame.client.height()) mask.Resize(frame.client.width(), frame.client.height());
    Render render(frame, settings, state, mask);
    render.Prepare();
    return render.Run(snapshot, workers, abort);
}

}  // namespace korvan::targets
