/*
 * Walks the target table once a pass, writes the derived values (screen point, CPA figures, alarm
 * state) into each occupied record and then has PaintTarget draw from that record, so the refresh
 * must come first. The occupied count and the hidden-target flag are carried to the next pass,
 * where only a change raises or rectifies an alert or asks for a chart repaint. The activation
 * ring is a separate layer and shares none of this state.
 */
#include "overlay/targets/TargetLayers.h"

#include "chartview/MapView.h"
#include "core/settings/IniGlobals.h"
#include "overlay/navtools/GeoCircle.h"
#include "overlay/targets/KeptCpa.h"
#include "overlay/targets/PenCache.h"
#include "overlay/targets/SymbolGeometry.h"
#include "overlay/targets/TargetPainter.h"
#include "sentences/targets/ArpaRecord.h"

namespace korvan::overlay {

namespace {

using sentences::Arpa_typ;

constexpr float kNoValue = sentences::kNotAvailable;
constexpr uint8_t kNavStatusSarAircraft = 109;
constexpr int32_t kSecondRadarFrom = 3000;
constexpr int kRingZoomStepsBelow = 17;
constexpr double kRingRangeUnlimited = 9999.0;
constexpr int kRingMinRadius = 12;
// The same key must go to RaiseAlert and RectifyAlert, as it ties the two together.
constexpr int32_t kBufferFullKey = 1549;
constexpr int32_t kBufferNearFullKey = 1548;
constexpr uint16_t kHeadingNotSent = 4095;

// The values of every slot, kept from pass to pass with their inputs (whichever layer computed
// them: the same inputs give the same values).
KeptCpa& TargetCpa()
{
    static KeptCpa kept;
    return kept;
}

// The CPA, TCPA and bow-crossing values of slot `t` for this pass.
void UpdateCpa(KeptCpa& kept, int slot, Arpa_typ& t, const OwnShipForTargets& own)
{
    const bool moving = t.Kind > kKindRadar || (t.Dynamic.Heading < kHeadingNotSent && t.Acquisition == 'N');
    // Returning here leaves the record's four values as they were; nothing is reset.
    if (!moving || t.Kind == kKindAisStation || t.Cog >= kNoValue || t.Sog >= kNoValue ||
        (t.Kind == kKindAisMobile && t.Dynamic.NavStatus == kNavStatusSarAircraft))
        return;
    const CpaInputs inputs{own.position, own.courseOverGround, own.speedOverGround, t.Pos, t.Cog, t.Sog};
    if (t.Kind == kKindRadar && (t.Flags & sentences::kFlagFromTtd)) {
        // The radar supplied CPA and TCPA; only the bow crossing is ours.
        const CpaValues v = kept.BowCrossing(slot, inputs);
        // Cpa and Tcpa are not copied, because v holds them as not available and would wipe out
        // the radar's figures.
        t.Bct = v.bctMinutes, t.Bcr = v.bcrNm;
    } else if (!own.noMotionSensor) {
        const CpaValues v = kept.CpaAndBowCrossing(slot, inputs);
        t.Tcpa = v.tcpaMinutes, t.Cpa = v.cpaNm, t.Bct = v.bctMinutes, t.Bcr = v.bcrNm;
    } else {
        // Without own ship's motion the earlier results no longer hold, so they are withdrawn
        // rather than left standing.
        t.Tcpa = t.Cpa = t.Bct = t.Bcr = kNoValue;
    }
}

}  // namespace

void AisActivationRingLayer::Paint(OverlayCanvas& on, bool /*tick*/)
{
    const OwnShipForTargets own = program_.OwnShip();
    const double range = core::IniGlobals.AisActivationRangeNm;
    if (!own.positionValid || !program_.AisShown() || on.frame.zoomStep >= kRingZoomStepsBelow || range <= 0 ||
        range >= kRingRangeUnlimited)
        return;
    // The radius is cut to whole pixels first: 0.5 NM at 25 pixels per NM gives 12 and no ring, at
    // 26 it gives 13 and is drawn.
    if (int(range * on.frame.pixelsPerNm) <= kRingMinRadius) return;
    // A true circle on the earth; its drawn runs mark themselves dirty.
    on.canvas.setBrush(Qt::NoBrush);
    SetPen(on.canvas, on.frame.palette.target, 1);
    DrawGeoCircle(on, own.position, range, 0.0);
}

void TargetsLayer::Paint(OverlayCanvas& on, bool /*tick*/)
{
    // Target painting sets fonts of its own, for instance for the test letters, so the canvas font
    // is put back at the end.
    const QFont savedFont = on.canvas.font();
    const bool hiddenBefore = hiddenInView_;
    hiddenInView_ = false;
    const TargetPassValues pass = ReadTargetPassValues(program_);
    const bool aisShown = program_.AisShown();
    const bool radar1 = program_.RadarTargetsShown(0), radar2 = program_.RadarTargetsShown(1);
    const QPoint pan = on.frame.OverlayPanOffset;
    const QRect area = on.primitives.chartArea;
    int count = 0;
    for (int slot = 0; slot < sentences::kTargetSlots; ++slot) {
        Arpa_typ& t = sentences::TargetTable[size_t(slot)];
        if (t.Number == -1) continue;
        // Counted before any display choice: hidden and filtered targets fill the buffer too.
        ++count;
        QPoint screen;
        // When the position cannot be projected, the record keeps its previous screen point.
        if (on.view.GeoToScreen(ce::GeoPoint(t.Pos), screen)) t.ScreenPos = {screen.x(), screen.y()};
        UpdateCpa(TargetCpa(), slot, t, pass.own);

        bool filtered = false;
        const uint8_t flags = t.Flags;
        if (t.Kind == kKindRadar && (flags & sentences::kFlagFromTtd) && (flags & sentences::kFlagCpaAlarm)) {
            // PaintTarget holds the symbol steady for state 5 and lets it blink for state 1. Being
            // forced, the target is drawn even when its radar's button is off or a filter would
            // hide it.
            t.LostState = (flags & sentences::kFlagCpaAlarmAcknowledged) ? 5 : 1;
            PaintTarget(on, pass, program_, slot, true, &filtered, pan);
        } else {
            if (t.LostState == 5) t.LostState = 0;
            else if (t.LostState == 3) t.LostState = 2;
            if (t.Kind < kKindAisMobile) {
                // The track number tells the radar: 2999 follows the first button, 3000 the
                // second.
                if ((radar1 && t.Number < kSecondRadarFrom) || (radar2 && t.Number >= kSecondRadarFrom))
                    PaintTarget(on, pass, program_, slot, false, nullptr, pan);
            } else if (aisShown && (t.Kind == kKindAisMobile || t.Kind == kKindAisStation)) {
                // A forced target skips the filter, so filtered stays false for it.
                PaintTarget(on, pass, program_, slot, t.LostState == 1, &filtered, pan);
            } else if (t.Kind == kKindStreamer) {
                PaintTarget(on, pass, program_, slot, false, nullptr, pan);
            }
        }
        if (filtered && area.contains(t.ScreenPos.x, t.ScreenPos.y)) hiddenInView_ = true;
    }
    UpdateBufferAlerts(count);
    // Asking on a change only keeps a steadily hidden target from causing a repaint in each pass.
    if (hiddenInView_ != hiddenBefore) program_.RequestChartRepaint();
    SetFont(on.canvas, savedFont);
}

// Works on crossings, not levels, so an alert goes out once. From 1850 to 1900 near full is
// raised, from 1900 to 1960 full joins it, and back at 1959 full alone is rectified. A jump from 0
// to 1970 raises both.
void TargetsLayer::UpdateBufferAlerts(int count)
{
    const int previous = previousCount_;
    if (previous < kBufferFull && count >= kBufferFull)
        program_.RaiseAlert(kBufferFullKey, tagALARM_TYPES::AT_TARGET_BUFFER_FULL, "Target buffer full Reduce Ais range");
    else if (previous >= kBufferFull && count < kBufferFull)
        program_.RectifyAlert(kBufferFullKey, tagALARM_TYPES::AT_TARGET_BUFFER_FULL);
    if (previous <= kBufferNearFullAbove && count > kBufferNearFullAbove)
        program_.RaiseAlert(kBufferNearFullKey, tagALARM_TYPES::AT_TARGET_BUFFER_NEAR_FULL,
                            "Target buffer use > 95% Reduce Ais range");
    else if (previous > kBufferNearFullAbove && count <= kBufferNearFullAbove)
        program_.RectifyAlert(kBufferNearFullKey, tagALARM_TYPES::AT_TARGET_BUFFER_NEAR_FULL);
    previousCount_ = count;
}

}  // namespace korvan::overlay
