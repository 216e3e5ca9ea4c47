/*
 * Turns the window's current values into read-out texts and hands them to the program, drawing
 * nothing itself. UpdateCursorBearingDistance picks the end points and calls ShowBearingDistance
 * for each pair; the cursor pair also leads to the arrival or closest-approach text. Inputs are
 * fetched again for each pair, so a change made through the program in between can reach the next
 * one. The position read-out is separate and keeps the one piece of state, whether the longitude
 * label is shifted.
 */
#include "overlay/cursor/CursorPanels.h"

#include <cmath>
#include <cstdlib>

#include "core/helpers/Formatting.h"
#include "core/helpers/Geometry.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::overlay {

namespace {

constexpr double kUnitsPerTenThousandthMinute = 600000.0;  // per degree
constexpr int kLongitudeLabelShift = 7;                     // pixels
constexpr float kLeastSpeedKnots = 1.0f;

QString bearingText(double deg) { return QString::asprintf("%05.1f\u00B0", core::ShownBearingDeg(deg)); }

// Adds one turn at most, so both angles must lie in 0..360: bearing 10 with heading 350 gives
// -340, returned as 20.
double relativeTo(double bearing, float heading)
{
    const double b = bearing - heading;
    return b < 0 ? b + 360.0 : b;
}

// The distance text and its unit caption.
QString distanceText(bool metres, double nm, QString& unit)
{
    // FormatDistance leaves its text in core::ScratchText, so it is copied here before a later
    // call can replace it.
    bool km = false;
    const bool metric = core::FormatDistance(metres, km, nm);
    unit = !metric ? "NM" : km ? "km" : "m";
    return QString::fromStdString(core::ScratchText);
}

}  // namespace

void CursorPanels::ShowCursorPosition(int32_t longitude, int32_t latitude)
{
    const double lon = ce::geo::nrm2deg(longitude), lat = ce::geo::nrm2deg(latitude);
    const int32_t x = int32_t(lon * kUnitsPerTenThousandthMinute);
    // The move is relative, so the flag lets it happen once per change of sign; at exactly 0 the
    // label stays where it was.
    if (x < 0 && !longitudeShifted_) {
        program_.MoveLongitudeLabel(kLongitudeLabelShift);
        longitudeShifted_ = true;
    } else if (x > 0 && longitudeShifted_) {
        program_.MoveLongitudeLabel(-kLongitudeLabelShift);
        longitudeShifted_ = false;
    }
    program_.SetReadout(CursorReadout::Longitude, QString::fromStdString(core::FormatLatLon(x, true)), false);
    program_.SetReadout(CursorReadout::Latitude,
                        QString::fromStdString(core::FormatLatLon(int32_t(lat * kUnitsPerTenThousandthMinute), false)),
                        false);
}

void CursorPanels::UpdateCursorBearingDistance(bool route)
{
    const CursorPanelInputs in = program_.CursorInputs();
    ShowBearingDistance(in.ownShip, in.cursor, BearingDistanceKind::Cursor);
    if (in.bearingToolDown) {
        const ce::GeoPoint from = in.originIsChartPoint ? in.toolOrigin : in.ownShip;
        ce::GeoPoint to = in.cursor;
        // In two-point mode a chart-point origin is measured to own ship, an own-ship origin to
        // the stored tool end.
        if (in.twoPoint) {
            to = in.originIsChartPoint ? in.ownShip : in.toolEnd;
        } else if (in.crossPanelVisible) {
            // Text that is not a number reads as 0, which skips the construction below and leaves
            // the cursor as the end.
            double b = in.crossText.toDouble();
            const float v = in.crossText.toFloat();
            if (b > 360.0) {
                program_.ClearCrossBearing();
                b = 0.0;
            }
            if (v > 0.0f) {
                // The typed bearing is that of the origin seen from the end point, so the end lies
                // on the reciprocal: 270 becomes 450, then 90.
                b += 180.0;
                if (b > 360.0) b -= 360.0;
                float d = 0.0f, a = 0.0f;
                // The cursor supplies what was not typed: in a range slot its direction a, with v
                // as the distance; otherwise its distance d, with the reciprocal, in radians, as
                // direction.
                ce::geo::InvPosComputation_f(in.toolOrigin, in.cursor, &d, &a);
                ce::GeoPoint end{};
                if (in.calcValueSlot >= kFirstRangeSlot)
                    ce::geo::DirPosComputation_f(in.toolOrigin, end, a, v);
                else
                    ce::geo::DirPosComputation_f(in.toolOrigin, end, float(b * M_PI / 180.0), d);
                program_.SetToolEnd(end);
                to = end;
            }
        }
        ShowBearingDistance(from, to, BearingDistanceKind::BearingTool);
    }
    if (route && in.routePanelVisible) ShowBearingDistance(in.toolOrigin, in.cursor, BearingDistanceKind::RouteLeg);
}

void CursorPanels::ShowBearingDistance(const ce::GeoPoint& from, const ce::GeoPoint& to, BearingDistanceKind kind)
{
    const CursorPanelInputs in = program_.CursorInputs();
    double d = 0.0, b = 0.0;
    core::RhumbLineDistBrg(d, b, from, to);

    const bool metres = kind == BearingDistanceKind::Cursor        ? in.cursorMetres
                        : kind == BearingDistanceKind::BearingTool ? in.toolMetres
                                                                   : in.routeMetres;
    QString unit;
    const QString distance = distanceText(metres, d, unit);
    if (program_.UnitCaption(kind) != unit) program_.SetUnitCaption(kind, unit);

    switch (kind) {
    case BearingDistanceKind::Cursor:
        program_.SetReadout(CursorReadout::CursorBearing, bearingText(in.cursorRelative ? relativeTo(b, in.heading) : b),
                            false);
        program_.SetReadout(CursorReadout::CursorDistance, distance, false);
        ShowArrival(in, d);
        break;
    case BearingDistanceKind::BearingTool: {
        const bool editable = in.compactBearingPanelVisible && in.typingCountdown <= 0;
        program_.SetReadout(CursorReadout::ToolBearing, bearingText(in.toolRelative ? relativeTo(b, in.heading) : b),
                            in.toolSelected);
        if (editable) program_.SetReadout(CursorReadout::EditedEbl, bearingText(in.editedEblBearing), false);
        if (in.mainPanelVisible) {
            program_.SetReadout(CursorReadout::ToolRange, distance, in.toolSelected);
            if (editable) {
                QString vrmUnit;
                const QString vrm = distanceText(in.toolMetres, in.editedVrmRange, vrmUnit);
                program_.SetEditedVrmUnit(vrmUnit);
                program_.SetReadout(CursorReadout::EditedVrm, vrm, false);
            }
        }
        if (in.calcValueSlot >= kFirstCalcSlot) {
            // Slots below the first range slot take the bearing from the end back to the origin,
            // the same sense as the typed cross bearing: a measured 90 gives 270.
            double reverse = b + 180.0;
            if (reverse >= 360.0) reverse -= 360.0;
            program_.SetCalcValue(in.calcValueSlot, in.calcValueSlot >= kFirstRangeSlot
                                                        ? QString::asprintf(" %.1f NM", d)
                                                        : QString::asprintf(" %05.1f \u00B0", core::ShownBearingDeg(reverse)));
        }
        break;
    }
    case BearingDistanceKind::RouteLeg:
        program_.SetReadout(CursorReadout::RouteCourse, bearingText(b), false);
        if (in.mainPanelVisible) program_.SetReadout(CursorReadout::RouteDistance, distance, false);
        break;
    }
}

void CursorPanels::ShowArrival(const CursorPanelInputs& in, double distanceNm)
{
    bool cpaShown = in.cpaPanelVisible, etaShown = in.etaPanelVisible;
    // The local flags are updated because the snapshot still holds the old panel state. The switch
    // comes before the speed test, so it happens with the ship at rest too.
    if (cpaShown && in.originIsChartPoint) {
        program_.ShowEtaInsteadOfCpa();
        cpaShown = false;
        etaShown = true;
    }
    // At 1 knot or less the old texts stay; this also keeps a zero speed out of the division
    // below.
    if (in.speedOverGround <= kLeastSpeedKnots) return;
    if (etaShown) {
        const double hours = distanceNm / in.speedOverGround;
        QString text;
        // A chart-point origin gets a duration, 6 NM at 12 knots being 30 min.; own ship gets a
        // clock time, 18 NM at 12 knots being now plus 5400 seconds.
        if (in.originIsChartPoint) {
            text = hours < 1.0 ? QString::asprintf("%d min.", int(hours * 60)) : QString::asprintf("%.1f  h.", hours);
        } else {
            int hour = 0, minute = 0;
            text = program_.LocalHourMinute(in.now + int64_t(hours * 3600), hour, minute)
                       ? QString::asprintf("ETA: %02d:%02d", hour, minute)
                       : QString("---");
        }
        program_.SetReadout(CursorReadout::Eta, text, false);
        return;
    }
    if (!cpaShown) return;
    float tcpa = 0.0f, cpa = 0.0f;
    // The cursor is treated as a target at rest, with course and speed 0.
    core::ComputeCpa(in.ownShip, in.courseOverGround, in.speedOverGround, in.cursor, 0.0f, 0.0f, tcpa, cpa);
    program_.SetReadout(CursorReadout::Cpa, CpaText(cpa), false);
    program_.SetReadout(CursorReadout::Tcpa, TcpaText(tcpa), false);
}

void CursorPanels::Paint(OverlayCanvas&, bool) { UpdateCursorBearingDistance(false); }

QString CpaText(float cpaNm)
{
    // Exactly 0 is shown as no value, while 0.004 still prints 0.00 NM.
    if (cpaNm == 0.0f) return "-.-- NM";
    if (cpaNm >= 1000.0f) return ">1000 NM";
    return QString::asprintf("%.2f NM", cpaNm);
}

QString TcpaText(float m)
{
    if (m == 0.0f) return "-.- min";
    // The sign is dropped just for choosing the unit: -90.5 prints in minutes with its minus, 120
    // as 2.0 h., and 30000 minutes is the 500-hour limit.
    const int n = std::abs(int(m));
    if (n < 120) return QString::asprintf("%.1f min", m);
    if (n >= 30000) return m > 0 ? ">500 h." : "<-500 h.";
    return QString::asprintf("%.1f h.", m / 60.0f);
}

}  // namespace korvan::overlay
