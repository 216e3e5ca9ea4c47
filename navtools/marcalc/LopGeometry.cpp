/*
 * Computes where lines of position lie on the earth and how they move as they age. AgeLop is the
 * periodic step: it raises the age, has CarryLopForward recompute the slot's copy, and empties the
 * slot past the age limit. The original ends are never moved, so each pass starts again from the
 * observed line and no error builds up. The two functions that make new lines return their ends
 * and leave storing them to the caller.
 */
#include "navtools/marcalc/LopGeometry.h"

#include <cmath>

#include "core/helpers/Formatting.h"
#include "core/helpers/Geometry.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::navtools::marcalc {

namespace {

constexpr int32_t kSecondsPerHour = 3600;
constexpr int32_t kSecondsPerDay = 86400;
constexpr double kHoursPerDay = 24.0;
constexpr double kEblLineBeyondOwnShip = 1.1;  // the bearing line ends a tenth of the distance past own ship

// The digit at 1-based position `at`; 0 when missing or below '0'.
int DigitAt(std::string_view text, size_t at)
{
    if (at > text.size()) return 0;
    const char c = text[at - 1];
    return c < '0' ? 0 : c - '0';
}

ce::GeoPoint Moved(const ce::GeoPoint& from, double courseDeg, double distanceNm)
{
    ce::GeoPoint out = from;
    // A zero run returns the start point itself, without going through the library.
    if (distanceNm != 0.0) ce::geo::DirPosComputation(from, out, ce::geo::deg2rad(courseDeg), distanceNm);
    return out;
}

ce::GeoPoint MovedOnRhumb(const ce::GeoPoint& from, double courseDeg, double distanceNm)
{
    ce::GeoPoint out = from;
    if (distanceNm != 0.0) ce::geo::RL_DirPosComputation(from, out, ce::geo::deg2rad(courseDeg), distanceNm);
    return out;
}

}  // namespace

int32_t LopAgeFromTime(std::string_view text, int clockHour, int clockMinute, int clockSecond)
{
    const int hours = DigitAt(text, 2) * 10 + DigitAt(text, 3);
    const int minutes = DigitAt(text, 5) * 10 + DigitAt(text, 6);
    // With the clock at 10:00:00, a typed 10:30 gives -1800 and ends as 1800, while 12:00 gives
    // -7200 and ends as 79200. Exactly one hour ahead gives 0.
    int32_t age = (clockHour * kSecondsPerHour + clockMinute * 60 + clockSecond) - (hours * kSecondsPerHour + minutes * 60);
    // A time up to an hour ahead of the clock is taken as an hour earlier; any other later time
    // is yesterday's, a whole day back (not a day and an hour).
    if (age < 0) age += age >= -kSecondsPerHour ? kSecondsPerHour : kSecondsPerDay;
    return age;
}

// Minutes do not roll over into hours: 3725 s reads "62:05".
std::string LopAgeText(int32_t ageSeconds) { return core::FormatText("%d:%02d", ageSeconds / 60, ageSeconds % 60); }

std::string LopTimeText(int hour, int minute) { return core::FormatText(" %02d:%02d", hour, minute); }

void CarryLopForward(LopTable_typ& table, int slot, double cogDeg, double sogKnots)
{
    const size_t s = size_t(slot), copy = size_t(slot + kLopCopyOffset);
    // 12 knots at an age of 600 s make a run of 2 NM. Both ends get the same course and run.
    const double runNm = sogKnots * table.Age[s] / double(kSecondsPerHour);
    table.Anchor[copy] = Moved(table.Anchor[s], cogDeg, runNm);
    table.FarPoint[copy] = Moved(table.FarPoint[s], cogDeg, runNm);
}

LopAgeing AgeLop(LopTable_typ& table, int slot, double cogDeg, double sogKnots)
{
    if (!table.InUse(slot)) return LopAgeing::Skipped;
    const size_t s = size_t(slot);
    // Raised before the carry, so that the copy matches the new age.
    ++table.Age[s];
    CarryLopForward(table, slot, cogDeg, sogKnots);
    // The limit is inclusive: at exactly 86400 s the slot is still kept, one pass later it is
    // emptied.
    if (table.Age[s] <= kLopMaxAgeSeconds) return LopAgeing::Aged;
    table.Anchor[s].lat = 0;
    table.FarPoint[s].lat = 0;
    return LopAgeing::Emptied;
}

LopEnds ObservedBearingLop(const ce::GeoPoint& ownShip, double courseDeg, double sogKnots, double ageDays,
                           double bearingDeg, double anchorDistanceNm)
{
    LopEnds ends;
    // This is where own ship was at the observation: 0.05 days at 10 knots put it 12 NM back. The
    // bearing is then laid off from there, not from the present position.
    ends.farPoint = Moved(ownShip, courseDeg + 180.0, ageDays * kHoursPerDay * sogKnots);
    ends.anchor = Moved(ends.farPoint, bearingDeg, anchorDistanceNm);
    return ends;
}

EblVrmLops LopsFromEblVrm(const ce::GeoPoint& antenna, double eblDeg, double vrmNm, const ce::GeoPoint& ownShip)
{
    EblVrmLops lops;
    const ce::GeoPoint p = Moved(antenna, eblDeg, vrmNm);
    core::RhumbLineDistBrg(lops.distanceNm, lops.bearingDeg, ownShip, p);
    // Back along the rhumb line the bearing was measured on, so that the lines pass through own ship.
    const double back = lops.bearingDeg + 180.0;
    // With P 2 NM away the line is 2.2 NM long and ends 0.2 NM past own ship. The range end uses
    // the plain distance, as it has to lie on own ship to give the circle its radius.
    lops.bearing = {p, MovedOnRhumb(p, back, kEblLineBeyondOwnShip * lops.distanceNm)};
    lops.range = {p, MovedOnRhumb(p, back, lops.distanceNm)};
    return lops;
}

bool IsNearLopLine(QPoint cursor, QPoint farPoint, QPoint anchor)
{
    // Without two distinct points the line has no direction, and a cursor on the anchor has no
    // angle to compare.
    if (farPoint == anchor || cursor == anchor) return false;
    const double lineAngle = std::atan2(double(farPoint.y() - anchor.y()), double(farPoint.x() - anchor.x()));
    const double cursorAngle = std::atan2(double(cursor.y() - anchor.y()), double(cursor.x() - anchor.x()));
    const double toAnchor = std::hypot(double(cursor.x() - anchor.x()), double(cursor.y() - anchor.y()));
    // Distance to the anchor times the sine of the angle between is the perpendicular offset. It
    // is cut to whole pixels, so 10.9 still counts as 10 and is a hit.
    const int off = int(std::fabs(toAnchor * std::sin(cursorAngle - lineAngle)));
    return off <= kLopPickPixels;
}

}  // namespace korvan::navtools::marcalc
