/*
 * Draws the past positions of displayed targets as dots and, in the paper chart presentation, as a
 * line joined to the target. Each pass walks the shared target table and also writes to it: screen
 * points are brought up to the given view first, then the trail is drawn from them, and the number
 * of points it covers is stored in the record. Replay ends the pass before it touches the table.
 */
#include "overlay/chartlayer/TargetTrails.h"

#include <QPolygon>

#include <algorithm>

#include "chartview/MapView.h"
#include "core/helpers/TargetDisplayFilter.h"
#include "core/settings/SettingsBlock.h"
#include "overlay/OverlayPrimitives.h"
#include "overlay/targets/SymbolGeometry.h"
#include "overlay/targets/PenCache.h"
#include "overlay/targets/TargetPainter.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TrailSettings.h"

namespace korvan::overlay {

namespace {

using sentences::Arpa_typ;
using sentences::TargetTable;

constexpr int32_t kFirstRadar2Number = 3000;
constexpr uint8_t kNavStatusSarAircraft = 109;
constexpr int kDotHalf = 3;  // a dot is the box (x - 3, y - 3, x + 2, y + 2)
constexpr int kTrackLineWidth = 2;

// Records of these kinds are skipped before anything is written, so their screen points and trail
// count stay as they were.
bool NeverTrailed(const Arpa_typ& t)
{
    return t.Kind == kKindSimulated || t.Kind == kKindAisStation || t.Kind == kKindStreamer ||
           (t.Kind == kKindAisMobile && t.Dynamic.NavStatus == kNavStatusSarAircraft);
}

// The target table's records are packed: the position comes as a copy, the kept point is written
// back by the caller.
sentences::TargetScreenPoint Refreshed(const chartview::MapView& view, ce::GeoPoint at, sentences::TargetScreenPoint kept)
{
    QPoint p;
    // A position the view cannot place keeps its earlier screen point.
    if (view.GeoToScreen(at, p)) kept = {p.x(), p.y()};
    return kept;
}

}  // namespace

// The record's own request comes first, then the switch of its source. Radar targets are told
// apart by number: 2999 follows the radar 1 choice, 3000 the radar 2 choice. Kinds outside both
// branches get no trail.
bool TrailWanted(const Arpa_typ& t, const TrailChoices& choices, const sentences::TrailSettings_typ& settings)
{
    if (t.TrailRequest == 0) return false;
    if (t.Kind >= 0 && t.Kind < kKindAisMobile)
        return t.Number < kFirstRadar2Number ? choices.radar1TargetsShown : choices.radar2TargetsShown;
    return t.Kind == kKindAisMobile && settings.AisTrails != 0;
}

void PaintTargetTrails(QPainter& canvas, const chartview::MapView& view, const OverlayFrame& frame, const TrailChoices& choices)
{
    if (choices.replay) return;
    const sentences::TrailSettings_typ& settings = sentences::TrailSettings;
    // Tied to the paper presentation, where each target with dots sets its own pen again; the line
    // therefore never disturbs the common pen set below for the other presentation.
    const bool trackLine = core::SettingsBlock.ais_track_line != 0 && choices.paperChartPresentation;
    // The points of one target's track line, kept for the next target and pass.
    static QPolygon line;
    SetPen(canvas, frame.palette.ARPAT, 1);
    SetBrush(canvas, frame.palette.ARPAT);
    for (int slot = 0; slot < sentences::kTargetSlots; ++slot) {
        Arpa_typ& t = TargetTable[size_t(slot)];
        if (t.Number == -1 || NeverTrailed(t) || !core::IsTargetDisplayed(slot, true, nullptr)) continue;
        // The count comes from the record and indexes fixed arrays, so it is held to their size.
        const int count = std::clamp<int>(t.TrackCount, 0, sentences::kTrackHistoryPoints);
        // Done before the trail test, so displayed targets without a trail get current screen
        // points too.
        for (int i = 0; i < count; ++i) t.TrackScreen[size_t(i)] = Refreshed(view, t.TrackGeo[size_t(i)], t.TrackScreen[size_t(i)]);
        if (!TrailWanted(t, choices, settings)) {
            t.TrailCount = 0;
            continue;
        }
        t.Activated = 1;
        // History points count - 1 down to 1, at most the trail-dot count of them.
        const int oldest = std::max(1, count - std::max<int>(settings.TrailDots, 0));
        const Colour own = MarinerColour(frame, t.Colour);
        if (settings.TrailDots >= 1) {
            if (choices.paperChartPresentation) {
                SetPen(canvas, own, 1);
                SetBrush(canvas, own);
            }
            for (int i = count - 1; i >= oldest; --i) {
                const sentences::TargetScreenPoint& p = t.TrackScreen[size_t(i)];
                EllipseInBox(canvas, p.x - kDotHalf, p.y - kDotHalf, p.x + kDotHalf - 1, p.y + kDotHalf - 1);
            }
        }
        t.TrailCount = int16_t(std::max(0, count - oldest));
        if (trackLine) {
            line.clear();
            for (int i = count - 1; i >= oldest; --i) line << QPoint(t.TrackScreen[size_t(i)].x, t.TrackScreen[size_t(i)].y);
            SetPen(canvas, own, kTrackLineWidth);
            canvas.drawPolyline(line);
            // The line above ends at the newest history point; this piece closes the gap to the
            // target, whose position is refreshed first so that both ends belong to the same view.
            // It is drawn even when the dot count is 0.
            if (count > 0) {
                t.ScreenPos = Refreshed(view, t.Pos, t.ScreenPos);
                const QPoint target(t.ScreenPos.x, t.ScreenPos.y);
                const sentences::TargetScreenPoint& newest = t.TrackScreen[size_t(count - 1)];
                DrawLine(canvas, own, kTrackLineWidth, target, QPoint(newest.x, newest.y), kSolid);
            }
        }
    }
    // Later shapes on this canvas would otherwise be filled in the last trail colour.
    canvas.setBrush(Qt::NoBrush);
}

}  // namespace korvan::overlay
