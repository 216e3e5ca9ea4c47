/*
 * Draws one target from its table record in a fixed order: past positions, speed vector, symbol,
 * letters and marks, selection frame, situation graphics. PaintTarget first settles whether the
 * target is shown, highlighted or forced, and these choices steer size, colour, blinking and which
 * extras appear. Positions come from the record's stored screen point plus the pan offset, so that
 * point must be up to date before the call. The canvas pen is shared by the steps, which is why it
 * is set again between them.
 */
#include "overlay/targets/TargetPainter.h"

#include <QPolygon>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "chartview/MapView.h"
#include "core/helpers/TargetDisplayFilter.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "overlay/SpeedVector.h"
#include "overlay/targets/AisStationSymbols.h"
#include "overlay/targets/OutlineImageCache.h"
#include "overlay/targets/PenCache.h"
#include "overlay/targets/SymbolGeometry.h"
#include "overlay/targets/TargetSituation.h"
#include "sentences/targets/ArpaRecord.h"

namespace korvan::overlay {

namespace {

using sentences::Arpa_typ;
using sentences::TargetTable;

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kMetresPerNm = 1852.0;
constexpr float kNoValue = sentences::kNotAvailable;
constexpr int kHoverPixels = 12;
// This scheme and those numbered above it count as night.
constexpr int kDuskScheme = 1;
constexpr int kPresentationInt1 = 1;
constexpr uint16_t kHeadingNotSent = 4095;
constexpr uint16_t kTenthsFullCircle = 3600;
constexpr int kOutlineZoomStepsBelow = 17;
// PaintTarget adds the blink step, so DrawSpeedVector receives 20, 21 or 22.
constexpr int kAlarmVectorKind = 21;
constexpr uint8_t kSarVesselShipType = 51;
constexpr uint8_t kSubtypeFirstMobileAton = 44, kSubtypeLastMobileAton = 45;
constexpr uint8_t kAtonStructure = 3, kAtonLightVessel = 31;
constexpr uint8_t kFirstAtonSubtype = 40, kLastAtonSubtype = 50;
// A forced target blinks while its LostState is below this value.
constexpr uint8_t kDangerAcknowledgedFrom = 4;
// How far beyond the chart area a plain symbol with its marks (message arcs, lost cross, test
// letters, AtoN status label) can reach.
constexpr int kPlainSymbolReach = 128;

bool Night(const OverlayFrame& frame) { return frame.colourScheme >= kDuskScheme; }
bool Int1() { return core::SettingsBlock.pres_mode == kPresentationInt1; }

QPoint Screen(const Arpa_typ& t, QPoint pan) { return {t.ScreenPos.x + pan.x(), t.ScreenPos.y + pan.y()}; }

// The colour of a class B vessel at dusk and night with the navigation-light option, else the
// target colour.
Colour VesselColour(const OverlayFrame& frame, const Arpa_typ& t)
{
    if (core::IniGlobals.ais_symbol_lights && Night(frame) && t.Dynamic.StationType == kSubtypeClassB)
        return frame.palette.NINFO;
    return frame.palette.target;
}

// Only kinds without a case of their own reach VesselColour and can take the night colour.
Colour KindColour(const OverlayFrame& frame, const Arpa_typ& t)
{
    switch (t.Kind) {
        case 1: return frame.palette.UINFB;
        case 2: return frame.palette.UINFO;
        case kKindSimulated: return frame.palette.SNDG2;
        case kKindAisStation: return frame.palette.target;
        case kKindStreamer: return frame.palette.UINFM;
        default: return VesselColour(frame, t);
    }
}

// The history point `i` on the overlay: refreshed from its position through the main view.
QPoint HistoryPoint(OverlayCanvas& on, Arpa_typ& t, int i, QPoint pan)
{
    QPoint p;
    // The refreshed point is stored in the record; if the projection fails, the one stored earlier
    // is used.
    if (on.view.GeoToScreen(ce::GeoPoint(t.TrackGeo[size_t(i)]), p)) t.TrackScreen[size_t(i)] = {p.x(), p.y()};
    return {t.TrackScreen[size_t(i)].x + pan.x(), t.TrackScreen[size_t(i)].y + pan.y()};
}

// A highlighted target gets dots at its history points and, with the track line option, a line
// through them to the symbol. One that is merely activated gets just the last stretch. During
// replay neither is drawn.
void PaintPastPositions(OverlayCanvas& on, const TargetPassValues& pass, Arpa_typ& t, bool highlighted, QPoint pan)
{
    const OverlayFrame& frame = on.frame;
    const bool trackLine = core::SettingsBlock.ais_track_line != 0 && Int1();
    const Colour mariner = MarinerColour(frame, t.Colour);
    // The count indexes the fixed history arrays, so it is held within their size.
    const int count = std::clamp<int>(t.TrackCount, 0, sentences::kTrackHistoryPoints);
    // Joins the history point with the highest index to the present symbol.
    auto lastSegment = [&] {
        if (count <= 0) return;
        DrawLine(on.canvas, mariner, 2, HistoryPoint(on, t, count - 1, pan), Screen(t, pan), kSolid);
    };
    if (highlighted && t.Kind < 6 && !pass.replay) {
        const Colour colour = trackLine ? mariner : VesselColour(frame, t);
        SetPen(on.canvas, colour, 1);
        on.canvas.setBrush(ToQColor(colour));
        QPolygon line;
        for (int i = count - 1; i >= 1; --i) {
            const QPoint p = HistoryPoint(on, t, i, pan);
            EllipseInBox(on.canvas, p.x() - 3, p.y() - 3, p.x() + 2, p.y() + 2);
            AddDirtyAround(p, 5);
            line << p;
        }
        // The SART circle sets no brush of its own and would come out filled if this one stayed.
        on.canvas.setBrush(Qt::NoBrush);
        if (trackLine) {
            SetPen(on.canvas, mariner, 2);
            on.canvas.drawPolyline(line);
            lastSegment();
        }
    } else if (t.Activated && count > 0 && !pass.replay && trackLine && t.Kind != kKindAisStation) {
        lastSegment();
    }
}

// The lights of a vessel by its navigational status.
enum Light : uint8_t { kNone, kRed, kGreen, kWhite };
enum LightCase : uint8_t { kAlways, kLongShip, kShortShip, kPowerDriven };
// The four lights are in the order DrawVesselLights takes them, from the foremost to the one
// farthest astern.
struct LightRule {
    uint8_t navStatus;
    LightCase when;
    std::array<Light, 4> lights;
};
// With status 0 lights appear for this ship type alone.
constexpr uint8_t kShipTypePowerDriven = 50;
constexpr int kLongShipMetres = 50;
// The first rule that fits is used. Pairs for one status differ by length, so exactly one of them
// fits: status 1 with 30 + 25 = 55 m gives white ahead and white astern, with 20 + 25 = 45 m a
// single white.
constexpr LightRule kLightRules[] = {
    {2, kAlways, {kRed, kRed, kNone, kNone}},
    {3, kAlways, {kRed, kWhite, kRed, kNone}},
    {4, kAlways, {kRed, kRed, kRed, kNone}},
    {7, kAlways, {kRed, kWhite, kNone, kNone}},
    {8, kAlways, {kRed, kGreen, kNone, kNone}},
    {1, kLongShip, {kWhite, kNone, kNone, kWhite}},
    {1, kShortShip, {kWhite, kNone, kNone, kNone}},
    {6, kLongShip, {kWhite, kRed, kRed, kWhite}},
    {6, kShortShip, {kWhite, kRed, kRed, kNone}},
    {0, kPowerDriven, {kWhite, kRed, kNone, kNone}},
};

std::array<Colour, 4> VesselLights(const OverlayPalette& palette, const Arpa_typ& t)
{
    // Exactly 50 m still counts as short.
    const bool longShip = t.Static.DimA + t.Static.DimB > kLongShipMetres;
    for (const LightRule& rule : kLightRules) {
        if (rule.navStatus != t.Dynamic.NavStatus) continue;
        const bool applies = rule.when == kAlways || (rule.when == kLongShip && longShip) ||
                             (rule.when == kShortShip && !longShip) ||
                             (rule.when == kPowerDriven && t.Static.ShipType == kShipTypePowerDriven);
        if (!applies) continue;
        std::array<Colour, 4> out{};
        for (size_t i = 0; i < 4; ++i) {
            const Light l = rule.lights[i];
            out[i] = l == kRed ? palette.LITRD : l == kGreen ? palette.LITGN : l == kWhite ? palette.CHWHT : 0;
        }
        return out;
    }
    // All zero, which DrawVesselLights takes as no lights.
    return {};
}

// Returns true when the real-size outline was drawn.
bool PaintHullOutline(OverlayCanvas& on, const Arpa_typ& t, double headingDeg, Colour colour, QPoint pan)
{
    const OverlayFrame& frame = on.frame;
    // The ship's width in pixels: 32 m at 2000 pixels per NM gives 34. Dimensions of 0 give 0,
    // which the size test below turns away.
    const int beam = int((t.Static.DimC + t.Static.DimD) / kMetresPerNm * frame.pixelsPerNm);
    if (core::SettingsBlock.shipoutline == 0 || frame.zoomStep >= kOutlineZoomStepsBelow ||
        beam < int(3.0 * frame.pixelsPerMm))
        return false;
    const double a = t.Static.DimA, b = t.Static.DimB, c = t.Static.DimC, d = t.Static.DimD;
    // The bow lies midway between the sides, not ahead of the antenna: c = 4 and d = 12 put it 4 m
    // to starboard. The shoulders sit one beam behind it, so with a = 100 they are at 84 m.
    const double o = (d - c) / 2.0, shoulder = a - c - d;
    const std::array<std::pair<double, double>, 5> hull{{{a, o}, {shoulder, d}, {-b, d}, {-b, -c}, {shoulder, -c}}};
    QPolygon outline;
    for (const auto& [forward, starboard] : hull) {
        const bool centre = forward == 0 && starboard == 0;
        const double distance = centre ? 0.0 : std::sqrt(forward * forward + starboard * starboard) / kMetresPerNm;
        const double bearing = headingDeg * kDegToRad + (centre ? 0.0 : std::atan2(starboard, forward));
        const ce::GeoPoint at = t.Pos;
        ce::GeoPoint p = at;
        // Each corner is laid off on the earth from the antenna position and then projected, so
        // chart rotation and scale come in through the view and the true heading is used here.
        ce::geo::DirPosComputation(at, p, bearing, distance);
        QPoint s;
        on.view.GeoToScreen(p, s);
        outline << s + pan;
    }
    // A polyline does not close itself, so the bow is repeated at the end.
    outline << outline.front();
    SetPen(on.canvas, colour, 2);
    on.canvas.drawPolyline(outline);
    SetPen(on.canvas, colour, 1);
    const QRect box = outline.boundingRect();
    AddOverlayDirtyRect(box.left() - 3, box.top() - 3, box.right() + 3, box.bottom() + 3);
    return true;
}

struct SymbolResult {
    int radius = 8;        // for the test and reference letters
    bool done = false;     // the symbol steps ended early (SART, SAR aircraft)
};

// SAR aircraft and the SART family leave early with symbols of their own; what follows is the
// heading triangle or SAR vessel with its marks. The aircraft turn by vectorCourse, which may be a
// relative course, while the vessel symbols turn by h, taken from heading or course.
SymbolResult PaintVessel(OverlayCanvas& on, const Arpa_typ& t, bool force, bool highlighted, int blink,
                         double vectorCourse, Colour colour, QPoint at, QPoint pan)
{
    const OverlayFrame& frame = on.frame;
    QPainter& canvas = on.canvas;
    const double rotation = frame.chartRotation;
    if (IsSarAircraft(t)) {
        // Without a course the outline is left unturned.
        const double angle = vectorCourse >= kNoValue ? 0.0 : (vectorCourse - rotation) * kDegToRad;
        // The aircraft outlines are sized by the view's vertical pixel density.
        const double density = frame.verticalDensity;
        if (t.Dynamic.SourceFlags & kAtonVirtual) DrawSarHelicopterSymbol(at, density, angle, &canvas);
        else DrawSarAircraftSymbol(at, density, angle, &canvas);
        return {8, true};
    }
    if (IsSartFamily(t)) {
        SetPen(canvas, colour, 3);
        // Half of a 7 mm circle: at 4 pixels per mm the radius is 14. The cross arms use 14 /
        // 1.414, cut to 9, so that their ends meet the circle.
        const double exact = 7.0 * frame.pixelsPerMm * 0.5;
        const int r = int(exact);
        CircleAround(canvas, at.x(), at.y(), r);
        SetPen(canvas, colour, 2);
        const int r2 = int(exact / std::numbers::sqrt2);
        canvas.drawLine(at.x() - r2, at.y() - r2, at.x() + r2, at.y() + r2);
        canvas.drawLine(at.x() - r2, at.y() + r2, at.x() + r2, at.y() - r2);
        AddDirtyAround(at, r + 4);
        if (t.Dynamic.NavStatus == kNavStatusSartTest) {
            QFont font("Arial");
            font.setPointSize(std::max(1, int(frame.pixelsPerMm * 1.9 + 4)));
            canvas.setFont(font);
            canvas.setPen(ToQColor(frame.palette.target));
            TextOutTopLeft(canvas, at.x() + r2 + 6, at.y(), QStringLiteral("TEST"));
            AddOverlayDirtyRect(at.x() + r2 + 4, at.y() - 4, at.x() + r2 + 8 + 6 * font.pointSize(), at.y() + 3 * font.pointSize());
        }
        return {8, true};
    }

    // Blink is -1, 0 or 1, so the pen is 2, 3 or 4 pixels wide.
    SetPen(canvas, colour, 3 + blink);
    const uint16_t headingTenths = t.Dynamic.Heading, courseTenths = t.Dynamic.CogTenths;
    // The heading is preferred, then the course, then 0. A streamer goes by its course even if a
    // heading is present.
    double h = 0.0;
    if (headingTenths < kTenthsFullCircle && t.Kind != kKindStreamer) h = headingTenths / 10.0;
    else if (t.Cog < kNoValue) h = t.Cog;
    // With neither value in range, chart rotation is left out of the symbol's angle.
    const bool northUp = headingTenths >= kTenthsFullCircle && courseTenths >= kTenthsFullCircle;
    const double screenRotation = northUp ? 0.0 : rotation;

    // Distances in pixels from the target's position to the apex and to the two rear corners.
    double length = 11.25, width = 7.95;
    if (force) length = 16.67, width = 11.78;
    else if (highlighted) length = 15, width = 10.6;
    const double flooredLength = std::floor(length);
    const bool large = force || highlighted;
    const double p6Radius = large ? length : flooredLength, p7Radius = large ? 0.8 * flooredLength : flooredLength;
    // Distance and angle from the heading for each point; -90 is straight ahead, because screen
    // angles start at the right. Points 0 to 3 are the closed triangle, 4 the end of the heading
    // line, 5 the tip of the turn mark and 6 to 7 the bar for a missing direction. The turn tip
    // lies 7 degrees to starboard for a positive rate of turn, else 7 to port.
    const std::array<std::pair<double, double>, 8> polar{{{length, -90},
                                                          {width, 45},
                                                          {width, 135},
                                                          {length, -90},
                                                          {135, -90},
                                                          {136, t.Dynamic.Rot > 0 ? -83.0 : -97.0},
                                                          {p6Radius, large ? -140.0 : -145.0},
                                                          {p7Radius, large ? 15.0 : 20.0}}};
    std::array<QPoint, 8> p;
    for (size_t i = 0; i < polar.size(); ++i) {
        // Heading 90 on a north-up chart gives the apex an angle of 0, so with a length of 11.25
        // it falls 11 pixels right of the position.
        const double a = (h + polar[i].second - screenRotation) * kDegToRad;
        p[i] = {at.x() + int(std::cos(a) * polar[i].first + 0.5), at.y() + int(std::sin(a) * polar[i].first + 0.5)};
    }
    if (t.Kind == kKindAisMobile && t.Static.ShipType == kSarVesselShipType) {
        const double size = (force ? 7.3 : 5.8) * frame.pixelsPerMm;
        DrawSarVesselSymbol(at, size, northUp ? 0.0 : (h - rotation) * kDegToRad, &canvas);
    } else {
        // Taken relative to the position, so targets of equal heading, size and colour share one
        // kept outline wherever they are.
        const QPoint triangle[] = {p[0] - at, p[1] - at, p[2] - at, p[3] - at};
        TargetOutlines().DrawPolyline(canvas, at, triangle, colour, 3 + blink);
        // The pen set before the triangle is still in place, as DrawPolyline leaves the canvas pen
        // unchanged.
        if (northUp && t.Dynamic.StationType < 10) canvas.drawLine(p[6], p[7]);
        AddDirtyAround(at, int(length) + 6);
    }
    if (core::IniGlobals.ais_symbol_lights && highlighted && Night(frame))
        DrawVesselLights(at, northUp ? h : h - rotation, &canvas, VesselLights(frame.palette, t), frame.palette);

    // The heading line needs a real heading; a course standing in for it turns the triangle but
    // draws no line.
    if (highlighted && t.Status == 'T' && t.Kind != kKindStreamer && headingTenths < kTenthsFullCircle) {
        DrawLine(canvas, colour, 1, p[4], p[3], kSolid);
        AddOverlayDirtyRect(std::min(p[4].x(), p[3].x()) - 3, std::min(p[4].y(), p[3].y()) - 3,
                            std::max(p[4].x(), p[3].x()) + 3, std::max(p[4].y(), p[3].y()) + 3);
        // 128 stands for no turn information in AIS, and rates up to 8 are too small to mark.
        // Widening to int first lets -128 become 128.
        const int rot = std::abs(int(t.Dynamic.Rot));
        if (rot > 8 && rot != 128) {
            DrawLine(canvas, colour, 1, p[5], p[4], kSolid);
            AddDirtyAround(p[5], 4);
        }
    }
    SymbolResult result;
    // The hull is tried for highlighted targets only; when it is drawn, the smaller radius moves
    // the test letters closer in.
    if (highlighted && PaintHullOutline(on, t, h, colour, pan)) result.radius = 5;
    SetPen(canvas, colour, 1);
    return result;
}

void PaintStation(OverlayCanvas& on, const TargetPassValues& pass, const Arpa_typ& t, int slot, bool hover,
                  bool highlighted, QPoint at)
{
    // For a station the record's draught field carries the AtoN status, and below its ship type
    // field carries the AtoN type.
    const uint8_t subtype = t.Dynamic.StationType, flags = t.Dynamic.SourceFlags, status = t.Static.Draught;
    if (subtype == kSubtypeBaseStation) return DrawBaseStationSymbol(on, at.x(), at.y());
    if (subtype >= kSubtypeFirstMobileAton && subtype <= kSubtypeLastMobileAton)
        return DrawMobileAtonSymbol(on, at.x(), at.y(), status, flags);
    // Narrower than highlighted: activation or being the association partner does not emphasise
    // the symbol.
    const bool emphasis = hover || (pass.window.visible && slot == pass.window.selected);
    const uint8_t atonType = t.Static.ShipType;
    DrawAtonSymbol(on, at.x(), at.y(), emphasis, status, flags, atonType);
    // Both the length and the width must be non-zero, and only these two AtoN types have an
    // outline.
    if ((highlighted || core::IniGlobals.targets_show_aton_dim != 0) &&
        (atonType == kAtonStructure || atonType == kAtonLightVessel) && t.Static.DimA + t.Static.DimB != 0 &&
        t.Static.DimC + t.Static.DimD != 0)
        DrawAtonOutline(on, at.x(), at.y(), t.Static.DimA, t.Static.DimB, t.Static.DimC, t.Static.DimD);
}

// Returns the radius drawn, from which PaintTestLetters works out where to write.
int PaintCircle(OverlayCanvas& on, const Arpa_typ& t, bool force, int blink, Colour colour, QPoint at)
{
    int width = 2 + blink, radius = force ? 12 : 7;
    Qt::PenStyle style = Qt::SolidLine;
    // Status Q overrides the forced size. In the thin blink step the width becomes 0, which Qt
    // draws as a one-pixel line.
    if (t.Status == 'Q') width = 1 + blink, style = Qt::DotLine, radius = 12;
    SetPen(on.canvas, colour, width, style);
    on.canvas.setBrush(Qt::NoBrush);
    CircleAround(on.canvas, at.x(), at.y(), radius);
    // Ends the dotted style, so that it does not carry over into later strokes.
    SetPen(on.canvas, colour, width);
    AddDirtyAround(at, radius + 4);
    return radius;
}

void PaintTestLetters(QPainter& canvas, const Arpa_typ& t, int symbolRadius, Colour colour, QPoint at)
{
    const bool test = t.Flags & sentences::kFlagOperationMode, reference = t.Flags & sentences::kFlagReferenceTarget;
    if (!test && !reference) return;
    // The letters go to the lower left, clear of the symbol: a radius of 12 gives r = 16 and text
    // starting 23 pixels left and 13 below.
    const int r = symbolRadius + 4;
    QFont font = canvas.font();
    font.setPointSize(10);
    font.setBold(true);
    canvas.setFont(font);
    canvas.setPen(ToQColor(colour));
    canvas.setBrush(Qt::NoBrush);
    const QString text = test && reference ? QStringLiteral("XR") : test ? QStringLiteral("X") : QStringLiteral("R");
    TextOutTopLeft(canvas, at.x() - (r + 7), at.y() + r - 3, text);
    AddOverlayDirtyRect(at.x() - r - 9, at.y() + r - 5, at.x() - r + 20, at.y() + r + 18);
}

// Tells whether the arcs were drawn, because PaintTarget must then widen the selection frame.
bool PaintMessageMarker(QPainter& canvas, const TargetPassValues& pass, const Arpa_typ& t, QPoint at)
{
    if (core::IniGlobals.targets_show_messages < 1 || (t.Kind != kKindAisMobile && t.Kind != kKindAisStation)) return false;
    const bool shown = t.Dynamic.MessageState >= 2 ||
                       (pass.window.visible && pass.window.messagePageDown && pass.window.messagesMmsi == t.Dynamic.Mmsi);
    if (!shown) return false;
    // The target's colour is kept from the current pen; only width and style are changed.
    QPen pen = canvas.pen();
    pen.setWidth(1);
    pen.setStyle(Qt::SolidLine);
    canvas.setPen(pen);
    for (const int radius : {19, 22}) {
        QPolygon arc;
        // With y pointing down these angles lie to the upper right, and the four points make an
        // arc of three straight pieces.
        for (const double angle : {292.5, 307.5, 322.5, 337.5}) {
            const double a = angle * kDegToRad;
            arc << QPoint(at.x() + int(radius * std::cos(a)), at.y() + int(radius * std::sin(a)));
        }
        canvas.drawPolyline(arc);
    }
    AddOverlayDirtyRect(at.x() - 2, at.y() - 25, at.x() + 25, at.y() + 2);
    return true;
}

// Status L or X alone is not enough: the cross is kept for radar targets with the TTD flag, for
// stations of subtype 40 to 50 and for the SART family outside test.
bool LostCrossApplies(const Arpa_typ& t)
{
    if (t.Status != 'L' && t.Status != 'X') return false;
    const uint8_t subtype = t.Dynamic.StationType;
    return (t.Kind == kKindRadar && (t.Flags & sentences::kFlagFromTtd)) ||
           (t.Kind == kKindAisStation && subtype >= kFirstAtonSubtype && subtype <= kLastAtonSubtype) ||
           (IsSartFamily(t) && t.Dynamic.NavStatus != kNavStatusSartTest);
}

void PaintSelectionFrame(QPainter& canvas, const OverlayFrame& frame, int h, QPoint at)
{
    SetPen(canvas, frame.palette.SNDG2, 1);
    const int x0 = at.x() - 2 * h, x1 = at.x() + 2 * h, y0 = at.y() - 2 * h, y1 = at.y() + 2 * h;
    // Each entry is a corner and the signs that point its arms inward. With h = 10 the frame is 40
    // pixels wide, its arms are 10 long and 20 stay open between them.
    for (const auto& [cx, cy, sx, sy] : {std::array{x0, y0, 1, 1}, std::array{x1, y0, -1, 1}, std::array{x1, y1, -1, -1},
                                         std::array{x0, y1, 1, -1}}) {
        canvas.drawLine(cx, cy, cx + sx * h, cy);
        canvas.drawLine(cx, cy, cx, cy + sy * h);
    }
    AddOverlayDirtyRect(x0 - 3, y0 - 3, x1 + 3, y1 + 3);
}

}  // namespace

// Read once for the pass, so that its targets share one blink phase, window state and own-ship
// motion.
TargetPassValues ReadTargetPassValues(const ProgramForTargetPainting& program)
{
    return {.window = program.TargetWindow(),
            .own = program.OwnShip(),
            .replay = program.ReplayActive(),
            .blink = program.BlinkPhase(),
            .windowColour = program.WindowColour(),
            .cameraSlot = program.CameraTargetSlot()};
}

bool IsSartFamily(const Arpa_typ& t)
{
    return t.Kind == kKindAisMobile && t.Dynamic.StationType >= 30 && t.Dynamic.StationType <= 39;
}

bool IsSarAircraft(const Arpa_typ& t) { return t.Kind == kKindAisMobile && t.Dynamic.StationType == kSubtypeSarAircraft; }

// An index outside the table falls back to the target colour.
Colour MarinerColour(const OverlayFrame& frame, int index)
{
    const OverlayPalette& p = frame.palette;
    const std::array<Colour, 8> table{p.target, p.DNGHL, p.UINFB, p.ARPAT, p.LITYW, p.UINFM, p.SNDG2, p.UINFO};
    return index >= 0 && index < int(table.size()) ? table[size_t(index)] : p.target;
}

void PaintTarget(OverlayCanvas& on, const TargetPassValues& pass, ProgramForTargetPainting& program, int slot,
                 bool force, bool* filteredOut, QPoint pan)
{
    if (slot < 0 || slot >= sentences::kTargetSlots) return;
    // For a forced target the filter is not asked, and filteredOut keeps the caller's value.
    if (!force && !core::IsTargetDisplayed(slot, false, filteredOut)) return;
    Arpa_typ& t = TargetTable[size_t(slot)];
    const OverlayFrame& frame = on.frame;
    const QPoint at = Screen(t, pan);

    // The pan is added to the cursor because the symbol's point already holds it. A distance of 11
    // pixels on both axes is a hover, 12 is not.
    const bool hover = std::abs(frame.cursor.x() + pan.x() - at.x()) < kHoverPixels &&
                       std::abs(frame.cursor.y() + pan.y() - at.y()) < kHoverPixels;
    const TargetWindowForPainting& window = pass.window;
    bool highlighted = (slot == window.selected && window.visible) || hover ||
                       (window.visible && t.Association > 0 && slot == window.partner);
    // Must run before activation sets highlighted, or each activated target would get the full row
    // of dots.
    PaintPastPositions(on, pass, t, highlighted, pan);
    if (t.Activated) highlighted = true;

    Colour colour = KindColour(frame, t);
    SetPen(on.canvas, colour, 1);

    double vectorCourse = t.Cog, vectorSpeed = t.Sog;
    // Relative motion is the target's velocity less own ship's: a target on 090 at 10 kn seen from
    // a ship on 000 at 10 kn moves on 135 at 14.1 kn. Westerly courses come out negative, which
    // the sine and cosine accept.
    if (core::IniGlobals.targets_show_relcrs && t.Cog < kNoValue && t.Sog < kNoValue) {
        const double own = pass.own.courseOverGround * kDegToRad, ownSpeed = pass.own.speedOverGround;
        const double vx = std::sin(t.Cog * kDegToRad) * t.Sog - std::sin(own) * ownSpeed;
        const double vy = std::cos(t.Cog * kDegToRad) * t.Sog - std::cos(own) * ownSpeed;
        if (vx == 0 && vy == 0) vectorCourse = 0, vectorSpeed = 0;
        else vectorCourse = std::atan2(vx, vy) / kDegToRad, vectorSpeed = std::hypot(vx, vy);
    }
    // A streamer gets the highlighted treatment but not the danger colour or blinking.
    if (t.Kind == kKindStreamer) highlighted = true, force = false;
    // A plain target far outside the chart area leaves no pixel in it: only highlighted and
    // forced targets draw vectors, outlines, situation graphics and labels that reach farther,
    // AtoN dimension outlines can be any size, and the camera target's data are still stored.
    const QRect reach = on.primitives.chartArea.adjusted(-kPlainSymbolReach, -kPlainSymbolReach, kPlainSymbolReach,
                                                         kPlainSymbolReach);
    const bool plain = !force && !highlighted && slot != pass.cameraSlot &&
                       !(t.Kind == kKindAisStation && core::IniGlobals.targets_show_aton_dim != 0);
    // An empty chart area offers nothing to test against, so the target is then painted.
    if (plain && !on.primitives.chartArea.isEmpty() && !reach.contains(at)) return;

    const VectorOwnShip vectorOwn{.vectorMinutes = pass.own.vectorMinutes};
    // The transmitted course must be in range as well, even when t.Cog holds a value.
    const bool vectorDrawable = vectorCourse < kNoValue && vectorSpeed < kNoValue && !IsSartFamily(t) &&
                                !IsSarAircraft(t) && t.Dynamic.CogTenths < kTenthsFullCircle;
    int blink = 0;
    if (force) {
        highlighted = true;
        colour = frame.palette.DNGHL;
        SetPen(on.canvas, colour, 1);
        // An unacknowledged danger swings between -1 and 1 with the blink phase, which varies pen
        // width and vector kind; an acknowledged one stays at 0.
        blink = t.LostState >= kDangerAcknowledgedFrom ? 0 : pass.blink ? -1 : 1;
        if (vectorDrawable)
            DrawSpeedVector(on, vectorOwn, kAlarmVectorKind + blink, t.Dynamic.StationType, ce::GeoPoint(t.Pos), vectorCourse,
                            vectorSpeed, pan);
    } else if (highlighted && t.Status == 'T' && vectorDrawable) {
        DrawSpeedVector(on, vectorOwn, t.Kind, t.Dynamic.StationType, ce::GeoPoint(t.Pos), vectorCourse, vectorSpeed, pan);
    }
    SetPen(on.canvas, colour, 1);

    int symbolRadius = 8;
    // A radar target that comes with a heading is drawn as a vessel triangle; without one it
    // becomes a circle.
    const bool vesselFamily = t.Kind == kKindAisMobile || t.Kind == kKindStreamer ||
                              (t.Kind == kKindRadar && t.Dynamic.Heading < kHeadingNotSent);
    if (vesselFamily) {
        const SymbolResult result = PaintVessel(on, t, force, highlighted, blink, vectorCourse, colour, at, pan);
        symbolRadius = result.radius;
    } else if (t.Kind == kKindAisStation) {
        PaintStation(on, pass, t, slot, hover, highlighted, at);
    } else {
        symbolRadius = PaintCircle(on, t, force, blink, colour, at);
    }
    SetPen(on.canvas, colour, 1);

    // Placed after the symbol, whose radius decides where the letters start.
    if (t.Kind == kKindRadar) PaintTestLetters(on.canvas, t, symbolRadius, colour, at);
    const bool marker = PaintMessageMarker(on.canvas, pass, t, at);
    if (LostCrossApplies(t)) {
        SetPen(on.canvas, frame.palette.SNDG2, 3);
        on.canvas.drawLine(at.x() + 12, at.y() + 12, at.x() - 12, at.y() - 12);
        on.canvas.drawLine(at.x() + 12, at.y() - 12, at.x() - 12, at.y() + 12);
        AddDirtyAround(at, 16);
    }
    // Hover and activation bring no frame. The message arcs reach 22 pixels, so the frame's half
    // width grows from 20 to 24 to stay outside them.
    if (window.visible && (slot == window.selected || (t.Association > 0 && slot == window.partner)))
        PaintSelectionFrame(on.canvas, frame, marker ? 12 : 10, at);

    // Comes last, so its graphics lie over the symbol, and it receives the final flags and colour,
    // including what forcing changed.
    PaintTargetSituation(on, pass, program, slot, {.hover = hover, .highlighted = highlighted, .forced = force, .colour = colour},
                         pan);
}

}  // namespace korvan::overlay
