/*
 * Adds what surrounds a target's symbol on the overlay: predicted positions for bow crossing and
 * closest approach, its label, and the data record for the camera. PaintTargetSituation drives
 * this for one slot, reading the target table, the pass values and the settings, while the helpers
 * above it compute points and texts. Geometry runs from a geographic position through AdvancePoint
 * to screen pixels, with the pan added last. Drawing reports the rectangles it touched as dirty.
 * Label texts are kept per slot between passes, so the text functions do conversion work only when
 * a target's identity changes.
 */
#include "overlay/targets/TargetSituation.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "chartview/MapView.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "overlay/OverlayPrimitives.h"
#include "overlay/targets/PenCache.h"
#include "overlay/targets/SymbolGeometry.h"
#include "sentences/targets/ArpaRecord.h"

namespace korvan::overlay {

namespace {

using sentences::Arpa_typ;

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr float kNoValue = sentences::kNotAvailable;
constexpr int kPresentationS52 = 0;

// Where a ship at `position` on `courseDeg` at `speedKn` is after `minutes` (astern for a
// negative time), on the overlay.
QPoint AdvancePoint(const OverlayCanvas& on, const ce::GeoPoint& position, double courseDeg, double speedKn,
                    double minutes, QPoint pan)
{
    // Knots times minutes over 60 gives nautical miles. A negative time yields a negative
    // distance, which becomes a positive one on the opposite bearing: 12 kn for -5 minutes is -1
    // NM, so 1 NM astern.
    double bearing = courseDeg * kDegToRad;
    double distance = speedKn * minutes / 60.0;
    if (distance < 0) {
        distance = -distance;
        bearing += std::numbers::pi;
    }
    ce::GeoPoint p = position;
    ce::geo::DirPosComputation(position, p, bearing, distance);
    QPoint s;
    on.view.GeoToScreen(p, s);
    return s + pan;
}

// QRect counts both corners as inside, and drawRect strokes one pixel beyond its right and bottom
// edge. The -1 offsets that: half 4 gives corners -4 and +3, width 8, and an outline running
// evenly from -4 to +4.
void Square(QPainter& canvas, QPoint c, int half)
{
    canvas.drawRect(QRect(QPoint(c.x() - half, c.y() - half), QPoint(c.x() + half - 1, c.y() + half - 1)));
}

// Own ship's and the target's advance points for `minutes`, joined to their present points.
void PaintSituation(OverlayCanvas& on, const TargetPassValues& pass, const Arpa_typ& t, double minutes,
                    const TargetPresentation& look, QPoint pan, bool bowCrossing)
{
    // Circles mark own ship and squares mark the target; a second, larger outline tells bow
    // crossing from closest approach. Both points use the same minutes, so they show one moment.
    QPainter& canvas = on.canvas;
    const QPoint own = AdvancePoint(on, pass.own.position, pass.own.courseOverGround, pass.own.speedOverGround, minutes, pan);
    DrawLine(canvas, look.colour, 1, own, on.frame.ownShip + pan, kDot);
    SetPen(canvas, look.colour, 2);
    // Without this a brush left by earlier drawing would fill the circles and squares.
    canvas.setBrush(Qt::NoBrush);
    CircleAround(canvas, own.x(), own.y(), 5);
    if (bowCrossing) CircleAround(canvas, own.x(), own.y(), 8);
    // The dirty margin is the outermost radius plus 2 for the pen: 8 + 2 or 5 + 2 here, 7 + 2 or 4
    // + 2 for the squares.
    AddDirtyAround(own, bowCrossing ? 10 : 7);

    const QPoint target = AdvancePoint(on, ce::GeoPoint(t.Pos), t.Cog, t.Sog, minutes, pan);
    SetPen(canvas, look.colour, 2);
    Square(canvas, target, 4);
    if (bowCrossing) Square(canvas, target, 7);
    AddDirtyAround(target, bowCrossing ? 9 : 6);
    DrawLine(canvas, look.colour, 1, target, QPoint(t.ScreenPos.x, t.ScreenPos.y) + pan, kDot);
}

// The limit itself and anything above it count as missing, and so does NaN, since the comparison
// is then false. Negative values pass, as a time already past needs.
bool Available(float v) { return v < kNoValue; }

}  // namespace

std::string TargetLabelText(const Arpa_typ& t)
{
    // The name may fill its array without a terminating zero, hence the bounded length.
    if (t.Name[0] != '\0') return std::string(t.Name, strnlen(t.Name, sizeof t.Name));
    char text[24];
    // Kinds above kKindSimulated are padded to nine digits, so 2320001 reads 002320001; the others
    // print as they are.
    std::snprintf(text, sizeof text, t.Kind > kKindSimulated ? "%09d" : "%d", t.Number);
    return text;
}

// The reference points into static storage and its text changes when the same slot is next
// rebuilt, so copy it to keep it longer. The storage has no lock: call from the main thread only.
// A slot outside the table throws from at().
const QString& KeptLabelText(int slot, const Arpa_typ& t)
{
    struct Kept {
        // Tells a fresh entry from a real target with number 0, kind 0 and no name, whose text is
        // "0" and not empty.
        bool made = false;
        int32_t number = 0;
        int8_t kind = 0;
        std::array<char, sizeof Arpa_typ::Name> name{};
        QString text;
    };
    static std::array<Kept, sentences::kTargetSlots> kept;
    Kept& k = kept.at(size_t(slot));
    // All name bytes are compared, even those after the terminator; a difference there merely
    // costs one rebuild.
    const bool unchanged = k.made && k.number == t.Number && k.kind == t.Kind &&
                           std::memcmp(k.name.data(), t.Name, sizeof t.Name) == 0;
    if (!unchanged) {
        k.made = true;
        k.number = t.Number;
        k.kind = t.Kind;
        std::memcpy(k.name.data(), t.Name, sizeof t.Name);
        k.text = QString::fromStdString(TargetLabelText(t));
    }
    return k.text;
}

std::string CameraTitle(const Arpa_typ& t, const ProgramForTargetPainting& program)
{
    if (t.Name[0] != '\0') return std::string(t.Name, strnlen(t.Name, sizeof t.Name));
    char text[64];
    if (t.Kind > kKindSimulated) {
        std::snprintf(text, sizeof text, "MMSI %09d", t.Number);
    } else if (t.Kind == kKindRadar) {
        // Radar targets are numbered from 1000 (radar 1) and 3000 (radar 2), 1000 apart per block.
        struct NumberBlock {
            int32_t from;
            int radar;
        };
        // The order must stay descending because the first block not above the number wins: 3007
        // skips 4000, matches 3000 and gives radar index 1 with number 07. A number below 1000
        // matches none and keeps its full value with an empty description.
        static constexpr NumberBlock kBlocks[] = {{4000, 1}, {3000, 1}, {2000, 0}, {1000, 0}};
        std::string description;
        int32_t number = t.Number;
        for (const NumberBlock& block : kBlocks) {
            if (t.Number < block.from) continue;
            description = program.RadarDescription(block.radar);
            number = t.Number - block.from;
            break;
        }
        std::snprintf(text, sizeof text, "%.8s ARPA %02d", description.c_str(), number);
    } else {
        std::snprintf(text, sizeof text, "TARGET ID %d", t.Number);
    }
    return text;
}

void PaintTargetSituation(OverlayCanvas& on, const TargetPassValues& pass, ProgramForTargetPainting& program, int slot,
                          const TargetPresentation& look, QPoint pan)
{
    const Arpa_typ& t = sentences::TargetTable[size_t(slot)];
    const TargetWindowForPainting& window = pass.window;
    const bool selected = slot == window.selected;

    // With the target window hidden, only a crossing still ahead is drawn; with it open, a past
    // one is drawn too, through the negative time.
    if (window.showBowCrossing && selected && (window.visible || t.Bct > 0) && Available(t.Bct) && Available(t.Bcr))
        PaintSituation(on, pass, t, t.Bct, look, pan, true);

    const bool showCpa = core::SettingsBlock.ais_show_cpa != 0;
    // Three independent grounds: a forced presentation with the CPA setting on, the selected
    // target, or the setting for all activated targets. An open window narrows the last one to the
    // selected target.
    const bool wanted = (showCpa && look.forced) || (window.showCpa && selected && (window.visible || t.Tcpa > 0)) ||
                        (core::IniGlobals.targets_cpa_pos_all && t.Activated && (!window.visible || selected) &&
                         (window.visible || t.Tcpa > 0));
    if (wanted && Available(t.Cog) && Available(t.Sog) && Available(t.Cpa) && Available(t.Tcpa))
        PaintSituation(on, pass, t, t.Tcpa, look, pan, false);

    const QPoint at = QPoint(t.ScreenPos.x, t.ScreenPos.y) + pan;
    const int x = at.x(), y = at.y();
    bool labelled = false;
    if (t.Kind == kKindAisStation) {
        if (look.hover) {
            const int w = DrawSmallLabel(on.canvas, x + 6, y + 14, pass.windowColour,
                                         QString::fromLatin1(t.Name, int(strnlen(t.Name, sizeof t.Name))), look.colour);
            AddOverlayDirtyRect(x - 16, y - 1, x + w + 13, y + 38);
            labelled = true;
        }
    } else if (look.hover || (t.Activated && core::IniGlobals.targets_show_name)) {
        const QString& text = KeptLabelText(slot, t);
        if (look.hover) {
            const int w = DrawLabel(on.canvas, on.primitives, x + 6, y + 6, pass.windowColour, text, look.colour, false);
            AddOverlayDirtyRect(x - 16, y - 16, x + w + 13, y + 30);
            labelled = true;
            // The second line sits under the name label and needs its own dirty rectangle, as it
            // can be wider and reaches lower.
            if (showCpa && t.Kind != kKindSimulated && Available(t.Cpa) && Available(t.Tcpa)) {
                char line[64];
                std::snprintf(line, sizeof line, "CPA: %.2f NM  TCPA: %.1f min.", double(t.Cpa), double(t.Tcpa));
                const int cw = DrawSmallLabel(on.canvas, x + 6, y + 23, pass.windowColour, QString::fromLatin1(line),
                                              look.colour);
                AddOverlayDirtyRect(x - 16, y - 1, x + cw + 13, y + 47);
            }
        } else if (t.Kind != kKindStreamer && !(IsSartFamily(t) && t.Dynamic.NavStatus == kNavStatusSartTest)) {
            const Colour background = core::SettingsBlock.pres_mode == kPresentationS52 ? clNone : pass.windowColour;
            const int w = DrawSmallLabel(on.canvas, x + 6, y + 6, background, text, look.colour);
            AddOverlayDirtyRect(x - 16, y - 16, x + w + 13, y + 30);
            labelled = true;
        }
    }
    if (!labelled) {
        // A radar target with status 'Q' gets 23 pixels instead of 16 to the left and below.
        const bool acquiring = t.Kind == kKindRadar && t.Status == 'Q';
        AddOverlayDirtyRect(x - (acquiring ? 23 : 16), y - 16, x + 16, y + (acquiring ? 23 : 16));
    }

    if (slot == pass.cameraSlot) {
        // The screen point is stored without the pan, unlike the point used for drawing above.
        CameraTargetData camera{.position = t.Pos,
                                .screen = QPoint(t.ScreenPos.x, t.ScreenPos.y),
                                .title = CameraTitle(t, program),
                                .second = {}};
        if (t.Kind == kKindAisMobile)
            camera.second = std::string(t.Static.CallSign, strnlen(t.Static.CallSign, sizeof t.Static.CallSign));
        program.StoreCameraTarget(camera);
    }
}

}  // namespace korvan::overlay
