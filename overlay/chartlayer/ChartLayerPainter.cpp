/*
 * Paints the chart-image layer in one pass, from the bottom up. PaintChartLayer takes a fresh set
 * of choices, turns the chosen period or date span into time limits, and then runs its steps in a
 * fixed order, so that each step covers the ones before it. The own-track step rebuilds the list
 * of screen points that OwnTrackSlotAt later searches, so a lookup reflects the last pass and not
 * the present view. Time labels share a memory of the last hour and minute written, which the pass
 * resets at both ends. During a pan the screen-fixed decorations are left out.
 */
#include "overlay/chartlayer/ChartLayerPainter.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chartview/MapView.h"
#include "core/helpers/ShipTime.h"
#include "core/settings/SettingsBlock.h"
#include "overlay/OverlayPrimitives.h"
#include "overlay/chartlayer/TargetTrails.h"
#include "overlay/targets/PenCache.h"

namespace korvan::overlay {

namespace {

constexpr int32_t kWeekSeconds = 604800;
constexpr int32_t kTwelveHours = 43200;
constexpr int32_t kOneHour = 3600;
// Half-open: 1000 up to but not including 2000 stands for no limit, so a real period in days must
// lie outside it.
constexpr double kAllTracksFrom = 1000.0, kAllTracksTo = 2000.0;  // the period "all"
constexpr int kTrackPixelLimit = 10000;
constexpr int kLastLabelledZoomStep = 16;
constexpr int kTickHalfLength = 7;
constexpr int kDeadReckoningMarkPoints = 48;

// Mark types of the track time labels.
enum TrackMark : int { kMarkOwnTrack = 1, kMarkSecondTrack = 2, kMarkEveryPoint = 3, kMarkEveryPointNoTick = 4 };

// Minute and hour rules of the interval codes 0..6.
struct IntervalRule {
    int minuteDivisor;  // the minute must be divisible by it
    int hourDivisor;    // the hour must be divisible by it (1: any hour)
};
// The index is the interval code. A divisor of 60 leaves only minute 0, so code 5 labels 14:00 but
// neither 15:00 nor 14:30.
constexpr std::array<IntervalRule, 7> kIntervals{{{6, 1}, {10, 1}, {15, 1}, {30, 1}, {60, 1}, {60, 2}, {60, 4}}};

const QString& DepthUnitText()
{
    static const QString text = QStringLiteral("meter");
    return text;
}

}  // namespace

// Slots 0 and 1 stay at no limit in each case. Below one day the fourth limit is counted in
// seconds back from `now`: 0.5 gives now - 43200, while the third is the present date. Other
// values outside the "all" range go back by days in the date value, and a period of 0 therefore
// starts at the present moment.
std::array<int32_t, 4> TrackTimeLimits(double v, int32_t now, double nowDate)
{
    std::array<int32_t, 4> limits{kNoTimeLimit, kNoTimeLimit, kNoTimeLimit, kNoTimeLimit};
    if (v >= kAllTracksFrom && v < kAllTracksTo) return limits;
    if (v > 0 && v < 1) {
        double today = nowDate;
        limits[2] = int32_t(core::DateToTimeT(today));
        limits[3] = now - int32_t(std::floor(v * 86400));
    } else {
        double from = nowDate - v;
        limits[2] = limits[3] = int32_t(core::DateToTimeT(from));
    }
    return limits;
}

// Fills the same four places as TrackTimeLimits, so the caller can read the fourth as the track's
// lower limit whichever of the two made it.
std::array<int32_t, 4> TrackSpanLimits(double fromDate, double toDate, double afterDate)
{
    const auto timeOf = [](double date) { return int32_t(core::DateToTimeT(date)); };
    const int32_t after = timeOf(afterDate);
    return {timeOf(fromDate), timeOf(toDate), after, after};
}

bool TrackLabelDue(int markType, int intervalCode, int hour, int minute)
{
    // These two types pass before the interval is looked at, so their caller may hand in -1. For
    // the other types a code outside the table means no label.
    if (markType == kMarkEveryPoint || markType == kMarkEveryPointNoTick) return true;
    if (intervalCode < 0 || intervalCode >= int(kIntervals.size())) return false;
    const IntervalRule& rule = kIntervals[size_t(intervalCode)];
    return minute % rule.minuteDivisor == 0 && hour % rule.hourDivisor == 0;
}

// Angles run clockwise from the right, because screen y grows downwards: 90 is the south tip and
// 270 the north tip. A positive rotation turns the arrow anticlockwise about (50, 50). At rotation
// 0 the points are (57,50), (50,82), (44,50), (57,50), (50,19) and (50,9); the last is the anchor
// of the letter and no part of the shape.
std::array<QPoint, 6> NorthArrowPoints(float rotation)
{
    constexpr struct {
        double radius, angle;
    } pairs[] = {{7, 0}, {32, 90}, {7, 180}, {7, 0}, {32, 270}, {42, 270}};
    constexpr int kCentre = 50;
    std::array<QPoint, 6> points{};
    for (size_t i = 0; i < points.size(); ++i) {
        const double a = (pairs[i].angle - rotation) * M_PI / 180.0;
        points[i] = {int(std::cos(a) * pairs[i].radius + 0.5) + kCentre, int(std::sin(a) * pairs[i].radius + 0.5) + kCentre};
    }
    return points;
}

void ChartLayerPainter::PaintChartLayer(QPainter& canvas, bool panning)
{
    const bool screenFixedDecorations = !panning;
    InfoLabelList.clear();
    lastLabelHour_ = lastLabelMinute_ = -1;  // the chart image is new: every time may be labelled again
    const ChartLayerChoices choices = program_.LayerChoices();
    const OverlayFrame& frame = program_.Frame();

    if (choices.deadReckoningMark) PaintDeadReckoningMark(canvas, choices);
    // Set after the dead-reckoning mark, which puts its own 48-point font on the canvas. The track
    // time labels set no font themselves: they measure and write in the one they find there.
    SetFont(canvas, LabelFont(frame.displaySizeFactor));

    const double nowDate = core::NowWithOffset();
    // Only the fourth limit is used in this pass; PaintOwnTrack takes it as its lower bound.
    const std::array<int32_t, 4> limits =
        choices.trackSpanFixed ? TrackSpanLimits(choices.trackSpanFrom, choices.trackSpanTo, choices.trackSpanAfter)
                               : TrackTimeLimits(choices.trackPeriodDays, program_.Now(), nowDate);
    // The stored objects and routes first, the own past track over them, the selected object
    // over the track.
    routes_.PaintRoutes(canvas);
    // With the track hidden its points are dropped, so that OwnTrackSlotAt cannot find a point
    // that is no longer on the screen.
    if (window_.TrackSettings().trackButtonDown) PaintOwnTrack(canvas, choices, limits[3]);
    else track_.clear();
    if (selected_ != nullptr) selected_->PaintSelectedObject(canvas);
    if (const chartview::MapView* view = window_.MainView())
        PaintTargetTrails(canvas, *view, frame,
                          {.paperChartPresentation = choices.paperChartPresentation,
                           .replay = window_.ReplayOn(),
                           .radar1TargetsShown = choices.radar1TargetsShown,
                           .radar2TargetsShown = choices.radar2TargetsShown});
    if (marks_ != nullptr) marks_->PaintChartMarks(canvas);

    // After the marks the layer writes in the plain label font; the marks put it on the canvas
    // only where they write with it, the later steps where they do.
    const QFont& font = marks_ != nullptr ? PlainLabelFont(frame.displaySizeFactor) : LabelFont(frame.displaySizeFactor);
    if (choices.paperChartPresentation && screenFixedDecorations) PaintNorthArrow(canvas, choices, font);
    if (const chartview::MapView* view = window_.MainView())
        PaintWeatherAreas(canvas, *view, frame, choices.chartArea, choices.weatherAreas);
    if (screenFixedDecorations) program_.DrawLatLonGrid(canvas);
    // Called during a pan too, with the flag false, because the indications are cleared on every
    // pass whether they are painted or not.
    program_.PaintIndications(canvas, screenFixedDecorations);
    if (window_.ReplayOn()) program_.ShowReplayChartStatus();
    if (screenFixedDecorations) PaintDepthUnit(canvas, choices, font);
    if (screenFixedDecorations && !choices.weatherScaleNotice.empty()) PaintWeatherScaleNotice(canvas, choices, font);
    // The chart repaint ends with a clean memory as well: the live track's next label is drawn
    // even in the minute of the last one this pass drew.
    lastLabelHour_ = lastLabelMinute_ = -1;
}

void ChartLayerPainter::PaintWeatherScaleNotice(QPainter& canvas, const ChartLayerChoices& choices, const QFont& font)
{
    constexpr int kMargin = 4, kAboveFoot = 40;
    const QString text = QString::fromStdString(choices.weatherScaleNotice);
    const QFontMetrics metrics(font);
    QRect box(0, 0, metrics.horizontalAdvance(text) + 2 * kMargin, metrics.height() + 2 * kMargin);
    // The higher of the two feet wins, and a foot of 0 or less counts as not given. With the chart
    // area ending at 800, a foot of 600 centres the box at y 560; a foot of 900 is held to 800 and
    // gives 760.
    const int foot = std::min(choices.weatherNoticeFoot > 0 ? choices.weatherNoticeFoot : choices.chartArea.bottom(),
                              choices.chartArea.bottom());
    box.moveCenter(QPoint(choices.chartArea.center().x(), foot - kAboveFoot));
    // Pen, brush and font are changed only between save and restore, so the next step finds the
    // canvas as it was.
    canvas.save();
    canvas.setPen(QPen(ToQColor(choices.windowText), 1));
    canvas.setBrush(ToQColor(choices.panelFace));
    canvas.drawRect(box);
    canvas.setFont(font);
    canvas.drawText(box, Qt::AlignCenter, text);
    canvas.restore();
}

// The reach is a square, not a circle, and the lowest slot number wins over the nearest point:
// with slots 12 and 7 both in reach the answer is 7. Appended positions carry slot -1 and are
// passed over, as they have no ring record to show.
std::optional<int> ChartLayerPainter::OwnTrackSlotAt(QPoint at, int reachPx) const
{
    std::optional<int> found;
    for (const TrackEntry& e : track_)
        if (e.slot >= 0 && std::abs(e.at.x() - at.x()) <= reachPx && std::abs(e.at.y() - at.y()) <= reachPx &&
            (!found || e.slot < *found))
            found = e.slot;
    return found;
}

void ChartLayerPainter::PaintDeadReckoningMark(QPainter& canvas, const ChartLayerChoices& choices)
{
    static const QFont font = [] {
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(kDeadReckoningMarkPoints);
        return f;
    }();
    SetFont(canvas, font);
    SetPen(canvas, choices.deadReckoningMarkColour, 1);
    const QFontMetrics metrics(font);
    // Text is placed by its baseline, so the ascent as y puts the top of the letter's line at the
    // top edge of the image.
    canvas.drawText(QPoint(choices.deadReckoningMarkX, metrics.ascent()), QStringLiteral("S"));
}

// Rebuilds `track_` from the ring, appends the current position, then draws line, labels and query
// squares from that one list. The second track uses the same ring points but ends at the second
// position, with its own colour, width and time window.
void ChartLayerPainter::PaintOwnTrack(QPainter& canvas, const ChartLayerChoices& choices, int32_t fourthLimit)
{
    const chartview::MapView* view = window_.MainView();
    if (!view) return;
    const OverlayFrame& frame = program_.Frame();
    const TrackChoices trackChoices = window_.TrackSettings();
    const core::SettingsBlock_typ& block = core::SettingsBlock;
    const uint32_t now = uint32_t(program_.Now());
    const bool second = block.ship_pos2_show != 0 && trackChoices.secondTrack;

    // The later bound wins, so even the "all" period reaches back no more than a week here.
    uint32_t lowest = std::max(now - kWeekSeconds, uint32_t(fourthLimit));
    if (second) {
        lowest = now - (choices.secondTrackTwelveHours ? kTwelveHours : kOneHour);
        // No unsigned time is below 0, so the value stays 0 through the loop; in the other case it
        // falls to the earliest time kept.
        oldestShown_ = 0;
    } else {
        oldestShown_ = 0xFFFFFFFF;
    }

    track_.clear();
    const int start = std::clamp(int(block.track_ring_index), 0, core::kTrackRingSize - 1);
    // Visits each slot once, from the ring index to the end and then from 0, so the line joins
    // points in ring order and not in slot order. The clamp above keeps a stored index within the
    // array.
    for (int n = 0; n < core::kTrackRingSize; ++n) {
        const int slot = (start + n) % core::kTrackRingSize;
        const core::TrackPoint& p = block.OwnTrackRing[slot];
        if (p.lat == 0) continue;
        QPoint at;
        // A point that cannot be placed, or lies too far out, is left out, and the line joins its
        // neighbours directly.
        if (!view->GeoToScreen({p.lon, p.lat}, at) || std::abs(at.x()) > kTrackPixelLimit ||
            std::abs(at.y()) > kTrackPixelLimit)
            continue;
        const uint32_t time = uint32_t(p.timeSeconds);
        // A point exactly at the limit is already too old.
        if (time <= lowest) continue;
        track_.push_back({at, slot});
        if (time < oldestShown_) oldestShown_ = std::max(time, now - kWeekSeconds);
    }

    Colour colour = frame.palette.PSTRK;
    int width = 2;
    bool marks = trackChoices.showMark;
    // The current positions as the view places them now, not as the last overlay pass did.
    const OwnShipForOverlay own = window_.OwnShip();
    QPoint ownShip = frame.ownShip, secondPosition = frame.secondPosition;
    view->GeoToScreen(own.position, ownShip);
    if (own.secondPosition.lat != 0 || own.secondPosition.lon != 0) view->GeoToScreen(own.secondPosition, secondPosition);
    if (second) {
        // Slot -1 marks a point without a ring record; the label loop and OwnTrackSlotAt rely on
        // it and must not index the ring with it.
        track_.push_back({secondPosition, -1});
        colour = frame.palette.SYTRK;
        width = 1;
        marks = trackChoices.secondMarks;
    } else {
        if (choices.positionDelivered) track_.push_back({ownShip, -1});
        if (choices.ownTrackQueried) colour = frame.palette.DNGHL;
    }
    if (track_.size() >= 2) {
        QPolygon line;
        for (const TrackEntry& e : track_) line << e.at;
        SetPen(canvas, colour, width);
        canvas.drawPolyline(line);
    }
    if (marks && track_.size() > 2) {
        // The last entry gets no label, even when it is a ring point because no current position
        // was appended.
        for (size_t i = 0; i + 1 < track_.size(); ++i) {
            const TrackEntry& e = track_[i];
            if (e.slot < 0) continue;
            const core::TrackPoint& p = block.OwnTrackRing[e.slot];
            // A flagged point of the own track is labelled whatever the interval; on the second
            // track the flag has no effect.
            const int kind = second ? kMarkSecondTrack : block.track_point_flags[e.slot] ? kMarkEveryPoint : kMarkOwnTrack;
            DrawTrackTimeLabel(canvas, e.at, p.cogX10, p.timeSeconds, kind);
        }
    }
    // With the query tool every point gets its square, in the track's pen.
    if (choices.queryButtonDown) {
        SetPen(canvas, colour, width);
        // QRect counts both corners as inside, so x - 2 to x + 1 is 4 wide.
        for (const TrackEntry& e : track_) canvas.drawRect(QRect(QPoint(e.at.x() - 2, e.at.y() - 2), QPoint(e.at.x() + 1, e.at.y() + 1)));
    }
}

void ChartLayerPainter::DrawTrackTimeLabel(QPainter& canvas, QPoint at, int courseX10, int32_t time, int kind)
{
    const OverlayFrame& frame = program_.Frame();
    const ChartLayerChoices choices = program_.LayerChoices();
    if (frame.zoomStep > kLastLabelledZoomStep || !choices.chartArea.contains(at)) return;
    int hour = 0, minute = 0;
    if (!program_.LocalHourMinute(time, hour, minute)) return;
    // Points at 12:30:05 and 12:30:35 share one label. The memory is written only once a label is
    // due, so a refused point does not block a later one.
    if (hour == lastLabelHour_ && minute == lastLabelMinute_) return;

    Colour colour = frame.palette.PSTRK;
    int interval = -1;
    switch (kind) {
    case kMarkOwnTrack: interval = choices.trackInterval1; break;
    case kMarkSecondTrack:
        interval = choices.trackInterval2;
        colour = frame.palette.SYTRK;
        break;
    case kMarkEveryPointNoTick: colour = frame.palette.NINFO; break;
    default: break;
    }
    if (!TrackLabelDue(kind, interval, hour, minute)) return;
    lastLabelHour_ = hour;
    lastLabelMinute_ = minute;

    SetPen(canvas, colour, 1);
    if (kind != kMarkEveryPointNoTick) {
        // Taking the cosine for x and the sine for y lays the tick across the course: course 900
        // (east) gives dx 0 and dy 7, an upright tick on a level track.
        double angle = courseX10 / 10.0 * M_PI / 180.0;
        if (frame.chartRotation != 0) angle -= frame.chartRotation * M_PI / 180.0;
        const int dx = int(kTickHalfLength * std::cos(angle)), dy = int(kTickHalfLength * std::sin(angle));
        canvas.drawLine(at.x() - dx, at.y() - dy, at.x() + dx, at.y() + dy);
    }
    // With north up, a track heading south-east or north-west falls to the right, so the space
    // right of the point is free above it; on the other courses it is free below.
    const bool above = (courseX10 > 900 && courseX10 < 1800) || courseX10 > 2700;
    const QPoint topLeft(at.x() + 4, at.y() + (above ? -22 : 2));
    const QFontMetrics metrics(canvas.font());
    canvas.drawText(topLeft + QPoint(0, metrics.ascent()), QString::asprintf("%02d%02d", hour, minute));
}

void ChartLayerPainter::PaintNorthArrow(QPainter& canvas, const ChartLayerChoices& choices, const QFont& font)
{
    const OverlayFrame& frame = program_.Frame();
    std::array<QPoint, 6> p = NorthArrowPoints(frame.chartRotation);
    SetPen(canvas, choices.windowText, 1);
    SetBrush(canvas, frame.palette.UINFB);
    canvas.drawPolygon(p.data(), 5);  // the south half
    // The five points hold one triangle and a spike without area to the north tip. Moving point 1
    // to that tip turns the same list into the north triangle, whose edge covers the spike.
    p[1] = p[4];
    SetBrush(canvas, frame.palette.DNGHL);
    canvas.drawPolygon(p.data(), 5);  // the north half
    canvas.setBrush(Qt::NoBrush);
    SetPen(canvas, frame.palette.NINFO, 1);
    SetFont(canvas, font);
    const QFontMetrics metrics(font);
    canvas.drawText(QPoint(p[5].x() - 5, p[5].y() - 9 + metrics.ascent()), "N");
}

void ChartLayerPainter::PaintDepthUnit(QPainter& canvas, const ChartLayerChoices& choices, const QFont& font)
{
    const OverlayFrame& frame = program_.Frame();
    // Measured in the layer's font, which changes seldom: its width and height are kept.
    if (!depthUnitSize_.isValid() || !(font == depthUnitFont_)) {
        depthUnitFont_ = font;
        const QFontMetrics metrics(depthUnitFont_);
        depthUnitSize_ = {metrics.horizontalAdvance(DepthUnitText()), metrics.height()};
    }
    const PrimitiveContext context{.displaySizeFactor = frame.displaySizeFactor,
                                   .chartRotation = frame.chartRotation,
                                   .chartArea = choices.chartArea,
                                   .legLabelColour = frame.palette.NINFO,
                                   .infoTextColour = frame.palette.SNDG2};
    // Placed by its top left, worked back from the right and bottom: with the panel at 1000 and a
    // text 40 wide, x is 949.
    DrawLabel(canvas, context, choices.mainPanelLeft - depthUnitSize_.width() - 11,
              choices.chartPanelHeight - depthUnitSize_.height() - 6, choices.panelFace, DepthUnitText(),
              frame.palette.SNDG2, false);
}

}  // namespace korvan::overlay
