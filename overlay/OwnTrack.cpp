/*
 * Stores own ship's past track and draws its growing end. Record reads the minute, the forced
 * request and the track choices once and hands them to RecordStoredTrack and RecordRing, which
 * decide separately whether a point is due, one against stored_, the other against ring_.
 * PaintLiveSegments joins the last drawn points to the present ones and moves them forward;
 * ChartMoved projects them again after the view changes. Drawing into the chart image uses plain
 * screen points, drawing into the overlay adds the pan offset.
 */
#include "overlay/OwnTrack.h"

#include <cmath>
#include <cstdlib>

#include "chartview/MapView.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "overlay/OverlayPrimitives.h"

namespace korvan::overlay {

namespace {

constexpr float kMinRecordSpeedKn = 0.5f;
constexpr double kMaxTripStepNm = 10.0;
constexpr int kLabelOwnTrack = 1;
constexpr int kLabelSecondTrack = 2;
constexpr int kLabelForced = 3;
// Beyond these screen coordinates, on either side of zero, PaintLiveSegments draws nothing and
// leaves the last drawn points where they are.
constexpr int kLiveTrackMaxX = 3000;
constexpr int kLiveTrackMaxY = 2000;

struct Threshold {
    double belowDeg;
    int pixels;
};
// The limits must rise, since the first one above the course change wins: 5 degrees gives 80
// pixels, and 20 or more falls through to kTurnThreshold.
constexpr Threshold kThresholds[] = {{4.0, 160}, {6.0, 80}, {9.0, 40}, {13.5, 20}, {20.0, 10}};
constexpr int kTurnThreshold = 5;

// The shorter way round between two courses of 0 to 360 degrees: from 350 to 10 the difference is
// 340, so the result is 20.
double CourseChange(float last, float now)
{
    double change = std::fabs(double(last) - now);
    return change > 180 ? 360 - change : change;
}

bool Moved(QPoint from, QPoint to, int threshold)
{
    return std::abs(to.x() - from.x()) >= threshold || std::abs(to.y() - from.y()) >= threshold;
}

bool HasPosition(const ce::GeoPoint& p) { return p.lat != 0 && p.lon != 0; }

int16_t Tenths(double value) { return int16_t(value * 10); }

}  // namespace

int TrackThresholdPixels(double courseChangeDeg)
{
    for (const Threshold& t : kThresholds)
        if (courseChangeDeg < t.belowDeg) return t.pixels;
    return kTurnThreshold;
}

void OwnTrack::Record(OverlayCanvas& on, QPainter& chartImage, const OwnShipForOverlay& own)
{
    // The minute of the last pass lives in the settings block, so that a restart within that
    // minute takes no second point for it.
    int16_t& lastMinute = core::SettingsBlock.last_track_minute;
    const int minute = window_.ClockMinute();
    // Compared before either recorder runs and written back at the end, so both see the same
    // minute change; the forced request is likewise cleared only after both have had it.
    const bool minuteChanged = minute != lastMinute;
    const bool forced = window_.ForcedTrackPoint();
    const TrackChoices choices = window_.TrackSettings();
    RecordStoredTrack(on, chartImage, own, minuteChanged, forced, choices);
    RecordRing(on, chartImage, own, minuteChanged, forced, choices);
    window_.ClearForcedTrackPoint();
    lastMinute = int16_t(minute);
}

void OwnTrack::SkipRecording()
{
    // stored_ and ring_ stay as they are, so movement and course change go on counting from the
    // last recorded points.
    window_.ClearForcedTrackPoint();
    core::SettingsBlock.last_track_minute = int16_t(window_.ClockMinute());
}

void OwnTrack::RecordStoredTrack(OverlayCanvas& on, QPainter& chartImage, const OwnShipForOverlay& own, bool minuteChanged,
                                 bool forced, const TrackChoices& choices)
{
    OverlayFrame& frame = on.frame;
    const int threshold = TrackThresholdPixels(CourseChange(stored_.course, own.courseOverGround));
    const bool moved = core::IniGlobals.increase_track_precision && Moved(stored_.screen, frame.ownShip, threshold);
    // The minute, movement or a forced request makes a point due, but none of them stores one at
    // 0.5 knots or less or without a position.
    if (!(minuteChanged || moved || forced) || own.speedOverGround <= kMinRecordSpeedKn || !HasPosition(own.position)) return;

    const bool secondShownInstead = core::SettingsBlock.ship_pos2_show == 0 && choices.secondTrack;
    if (choices.trackButtonDown && !secondShownInstead) {
        if (haveDrawnPrimary_) {
            DrawLine(chartImage, frame.palette.PSTRK, 2, frame.ownShip, lastDrawnPrimary_, kSolid);
            DrawLine(on.canvas, frame.palette.PSTRK, 2, ApplyPanOffset(frame, frame.ownShip),
                     ApplyPanOffset(frame, lastDrawnPrimary_), kSolid);
        }
        const int kind = forced ? kLabelForced : choices.showMark ? kLabelOwnTrack : 0;
        if (kind != 0)
            painters_.DrawTrackTimeLabel(chartImage, frame.ownShip, Tenths(own.courseOverGround), window_.ClockTime(), kind);
        const QPoint last = ApplyPanOffset(frame, lastDrawnPrimary_);
        AddOverlayDirtyRect(last.x() - 1, last.y() - 1, last.x() + 45, last.y() + 25);
    }
    // The distance run grows by the step from the track's last stored point: the live segment's
    // end moves with every pass, so the step from there would be only the last pass's movement.
    float step = 0;
    // Steps of 10 nautical miles or more are left out, so a jump in position does not swell the
    // trip distance; a failed computation adds nothing either.
    if (const auto last = window_.LastTrackPoint();
        last && HasPosition(*last) && ce::geo::InvPosComputation_f(*last, own.position, &step, nullptr) == 0 &&
        step < kMaxTripStepNm)
        core::SettingsBlock.current_track_distance += step;
    // Follows the distance step, which has to be measured from the point before this one.
    window_.RecordTrackPoint();
    stored_.course = own.courseOverGround;
    stored_.screen = frame.ownShip;
}

void OwnTrack::RecordRing(OverlayCanvas& on, QPainter& chartImage, const OwnShipForOverlay& own, bool minuteChanged,
                          bool forced, const TrackChoices& choices)
{
    OverlayFrame& frame = on.frame;
    const bool followSecond = core::SettingsBlock.ship_pos2_show != 0 && choices.secondTrack;
    const QPoint followed = followSecond ? frame.secondPosition : frame.ownShip;
    const int threshold = TrackThresholdPixels(CourseChange(ring_.course, own.courseOverGround));
    // Unlike in the stored track, screen movement counts here without the precision option, a
    // minute change with marks on counts even at a standstill, and a forced request needs neither
    // speed, position nor ready data.
    const bool due = (window_.OwnShipDataReady() &&
                      (Moved(ring_.screen, followed, threshold) || (minuteChanged && choices.showMark) ||
                       (minuteChanged && own.speedOverGround > kMinRecordSpeedKn && HasPosition(own.position)))) ||
                     forced;
    if (!due) return;

    core::SettingsBlock_typ& block = core::SettingsBlock;
    int32_t& index = block.track_ring_index;
    // The index is kept in the settings block between passes; a value outside the ring starts
    // again at slot 0 before it addresses the arrays.
    if (index < 0 || index >= core::kTrackRingSize) index = 0;
    core::TrackPoint& entry = block.OwnTrackRing[index];
    entry.sogX10 = Tenths(own.speedOverGround);
    entry.cogX10 = Tenths(own.courseOverGround);
    block.OwnTrackRingExtra[index] = {Tenths(own.depth), int16_t(own.waterTemperature * 100), int16_t(own.trueWindSpeed * 100),
                                      Tenths(own.trueWindDirection)};
    block.track_point_flags[index] = forced ? 1 : 0;
    if (!followSecond) {
        if (choices.trackButtonDown) {
            const int kind = forced ? kLabelForced : choices.showMark ? kLabelOwnTrack : 0;
            if (kind != 0)
                painters_.DrawTrackTimeLabel(chartImage, frame.ownShip, Tenths(own.courseOverGround), window_.ClockTime(), kind);
        }
        ring_.position = own.position;
        ring_.screen = frame.ownShip;
    } else {
        if (choices.trackButtonDown && index > 0 && choices.secondMarks) {
            const int kind = forced ? kLabelForced : choices.showMark ? kLabelSecondTrack : 0;
            if (kind != 0)
                painters_.DrawTrackTimeLabel(chartImage, frame.secondPosition, Tenths(own.secondCourse), window_.ClockTime(), kind);
        }
        ring_.position = own.secondPosition;
        ring_.screen = frame.secondPosition;
        // With this timeout at 0 or below the entry keeps own ship's speed and course, written
        // above, next to the second position.
        if (own.timeouts[3] > 0) {
            entry.sogX10 = Tenths(own.secondSpeed);
            entry.cogX10 = Tenths(own.secondCourse);
        }
    }
    entry.lon = ring_.position.lon;
    entry.lat = ring_.position.lat;
    // Own ship's course even when the ring follows the second position, because the threshold is
    // worked out from own ship's course change.
    ring_.course = own.courseOverGround;
    entry.timeSeconds = window_.ClockTime();
    index = (index + 1) % core::kTrackRingSize;
}

void OwnTrack::PaintLiveSegments(OverlayCanvas& on, QPainter& chartImage, const OwnShipForOverlay& own, bool tick)
{
    OverlayFrame& frame = on.frame;
    const QPoint p = frame.ownShip;
    // Returning here leaves the last drawn points unchanged, so the next segment drawn spans the
    // passes left out.
    if (!window_.TrackSettings().trackButtonDown || window_.ReplayOn() || !window_.OwnShipDataReady() ||
        std::abs(p.x()) > kLiveTrackMaxX || std::abs(p.y()) > kLiveTrackMaxY)
        return;
    if (haveDrawnPrimary_) {
        const QPoint last = ApplyPanOffset(frame, lastDrawnPrimary_);
        if (tick) AddOverlayDirtyRect(last.x() - 2, last.y() - 2, last.x() + 3, last.y() + 3);
        DrawLine(on.canvas, frame.palette.PSTRK, 2, last, ApplyPanOffset(frame, p), kSolid);
        DrawLine(chartImage, frame.palette.PSTRK, 2, lastDrawnPrimary_, p, kSolid);
    }
    if (core::SettingsBlock.ship_pos2_show != 0 && window_.TrackSettings().secondTrack) {
        if (haveDrawnSecond_) {
            DrawLine(on.canvas, frame.palette.SYTRK, 1, ApplyPanOffset(frame, lastDrawnSecond_),
                     ApplyPanOffset(frame, frame.secondPosition), kSolid);
            DrawLine(chartImage, frame.palette.SYTRK, 1, lastDrawnSecond_, frame.secondPosition, kSolid);
        }
        lastSecond_ = own.secondPosition;
        lastDrawnSecond_ = frame.secondPosition;
        haveDrawnSecond_ = true;
        if (tick) {
            const QPoint second = ApplyPanOffset(frame, lastDrawnSecond_);
            AddOverlayDirtyRect(second.x() - 2, second.y() - 2, second.x() + 3, second.y() + 3);
        }
    }
    // The position is kept with its screen point because ChartMoved needs it to find that point
    // again on the changed chart.
    lastSegmentEnd_ = own.position;
    lastDrawnPrimary_ = p;
    haveDrawnPrimary_ = true;
}

void OwnTrack::ChartMoved(const chartview::MapView& view)
{
    if (haveDrawnPrimary_) view.GeoToScreen(lastSegmentEnd_, lastDrawnPrimary_);
    if (haveDrawnSecond_) view.GeoToScreen(lastSecond_, lastDrawnSecond_);
}

}  // namespace korvan::overlay
