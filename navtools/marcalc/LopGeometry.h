#pragma once
// The geography of lines of position: a LOP's age from its typed observation time, the ageing
// pass that carries each LOP forward with own ship's run, the ends of a LOP from an observed
// bearing or from the radar's EBL/VRM point, and the pixel test for picking a LOP by its line.
// Nothing here keeps state; the table is passed in.

#include <QPoint>

#include <string>
#include <string_view>

#include "navtools/marcalc/LopTable.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::navtools::marcalc {

// The age in seconds, at the clock time given, of an observation typed " hh:nn" (hours at
// characters 2-3, minutes at 5-6; a missing character or one below '0' counts as 0). A time
// up to an hour after the clock counts as an hour earlier, any other later time as the day
// before.
int32_t LopAgeFromTime(std::string_view text, int clockHour, int clockMinute, int clockSecond);
// The age panel's text: minutes and seconds, "%d:%02d".
std::string LopAgeText(int32_t ageSeconds);
// The time field's text: " hh:nn".
std::string LopTimeText(int hour, int minute);

// Slot `slot`'s copy (index slot + 6) becomes its Anchor and FarPoint moved along `cogDeg` by
// `sogKnots` x Age / 3600 nautical miles.
void CarryLopForward(LopTable_typ& table, int slot, double cogDeg, double sogKnots);

// One ageing pass for one slot (each pass counts as one second of age): a slot with both ends
// set grows one second older and is carried forward; beyond 86400 seconds it is emptied.
enum class LopAgeing { Skipped, Aged, Emptied };
LopAgeing AgeLop(LopTable_typ& table, int slot, double cogDeg, double sogKnots);

struct LopEnds {
    ce::GeoPoint anchor{};
    ce::GeoPoint farPoint{};
};

// An observed bearing: FarPoint is own ship carried back along its course by the run since the
// observation (`ageDays` x 24 x `sogKnots` NM), Anchor lies `anchorDistanceNm` from it along
// the bearing (degrees true).
LopEnds ObservedBearingLop(const ce::GeoPoint& ownShip, double courseDeg, double sogKnots, double ageDays,
                           double bearingDeg, double anchorDistanceNm);

// The two LOPs through the radar's EBL/VRM point P (`vrmNm` along `eblDeg` from the antenna):
// a bearing line from P through own ship ending a tenth of the distance beyond it, and a range
// circle around P through own ship; with the rhumb-line distance and bearing from own ship to P.
struct EblVrmLops {
    LopEnds bearing;
    LopEnds range;
    double distanceNm = 0;
    double bearingDeg = 0;
};
EblVrmLops LopsFromEblVrm(const ce::GeoPoint& antenna, double eblDeg, double vrmNm, const ce::GeoPoint& ownShip);

// The cursor lies within 10 pixels of the infinite line through a LOP's two screen points.
// False when the points coincide or the cursor lies exactly on the anchor.
bool IsNearLopLine(QPoint cursor, QPoint farPoint, QPoint anchor);
inline constexpr int kLopPickPixels = 10;

}  // namespace korvan::navtools::marcalc
