/*
 * Turns mounting points, given as metres aft of the bow and to starboard, into distance and angle
 * pairs, hull extents and a five-point outline. The steps build on each other: antenna pairs feed
 * the source pairs, the source in use picks the reference point, and the extents from that point
 * shape the outline. The results are globals overwritten on each run, so the source selectors must
 * be set before the call.
 */
#include "core/helpers/ShipOffsets.h"

#include <cmath>

#include "core/CoreNeeds.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"

namespace korvan::core {

int32_t PositionSourceInUse = 0;
// Starts outside 0..2, which gives the second source a zero pair.
int32_t SecondPositionSource = -1;
int32_t DeadReckoningSensor = -1;

std::array<OffsetPair, 3> PositionAntennaOffsets{};
ShipReferenceOffsets_typ ShipReferenceOffsets{};
float HullToBow = 0;
float HullToStern = 0;
float HullToStarboard = 0;
float HullToPort = 0;
std::array<double, kHullOutlinePoints> HullOutlineDistance{};
std::array<double, kHullOutlinePoints> HullOutlineAngle{};


namespace {

double Hyp(double a, double b) { return std::sqrt(a * a + b * b); }
// atan2 with 0 when both operands are 0.
double Angle(double y, double x) { return (y == 0 && x == 0) ? 0.0 : std::atan2(y, x); }

// From the point (bow, stbd) to the point aft by `back` metres and to starboard by `side`.
OffsetPair Pair(double back, double side) {
    // 1852 metres make one nautical mile, so a point 185.2 m away is stored as 0.1 NM.
    return {float(Hyp(back, side) / 1852.0), float(Angle(side, back))};
}

struct MountPoint {
    double bow;
    double stbd;
};

}  // namespace

void ComputeShipOffsets() {
    const SettingsBlock_typ& s = SettingsBlock;
    const MainWindowForCore* main = MainWindowFor(__func__);
    const bool radarSelection = main && main->RadarSelectionFlag();

    // 1. Radar slots.
    const MountPoint radar1{double(s.radar_bow1), double(s.radar_stbd1)};
    const MountPoint radar2{double(s.radar_bow2), double(s.radar_stbd2)};
    // The flag decides which mounting point fills which slot; without a main window it counts as
    // false and slot A takes radar 2.
    const MountPoint slotA = radarSelection ? radar1 : radar2;
    const MountPoint slotB = radarSelection ? radar2 : radar1;

    // 2. Antenna pairs of the position records, from the conning position.
    const MountPoint gps1{double(s.gps_bow1), double(s.gps_stbd1)};
    const MountPoint gps2{double(s.gps_bow2), double(s.gps_stbd2)};
    const MountPoint conn{double(s.conn_bow), double(s.conn_stbd)};
    const auto antenna = [&](const MountPoint& g) { return Pair(g.bow - conn.bow, g.stbd - conn.stbd); };
    PositionAntennaOffsets[0] = antenna(gps1);
    PositionAntennaOffsets[1] = antenna(gps2);
    // Dead reckoning borrows the pair of the sensor it started from, so entries 0 and 1 must be
    // filled first. With no such sensor the pair is zero.
    PositionAntennaOffsets[2] = DeadReckoningSensor == 0   ? PositionAntennaOffsets[0]
                                : DeadReckoningSensor == 1 ? PositionAntennaOffsets[1]
                                                           : OffsetPair{};
    if (SentenceLayerForCore* sentences = SentenceLayerFor("ComputeShipOffsets"))
        sentences->StoreAntennaOffsets(PositionAntennaOffsets);

    // 3. The sources in use.
    const EquipmentForCore* equipment = EquipmentFor("ComputeShipOffsets");
    const GnssMonitorAntenna monitor = equipment ? equipment->MonitorAntenna() : GnssMonitorAntenna{};
    const auto sourcePair = [&](int32_t source) {
        return source >= 0 && source <= 2 ? PositionAntennaOffsets[size_t(source)] : OffsetPair{};
    };
    // Source 3 has no entry in the antenna array; its pair comes from the monitor, or is zero when
    // no equipment is registered.
    ShipReferenceOffsets.positionSource = PositionSourceInUse == 3 ? monitor.offset : sourcePair(PositionSourceInUse);
    ShipReferenceOffsets.secondSource = sourcePair(SecondPositionSource);

    // 4. The position reference point.
    MountPoint ref = conn;
    if (PositionSourceInUse == 3) ref = {double(monitor.bowMetres), double(monitor.stbdMetres)};
    else if (PositionSourceInUse == 0 || (PositionSourceInUse == 2 && DeadReckoningSensor == 0)) ref = gps1;
    else if (PositionSourceInUse == 1 || (PositionSourceInUse == 2 && DeadReckoningSensor == 1)) ref = gps2;
    const double B = ref.bow, S = ref.stbd;

    // 5-8. Points from the reference point.
    const double anchorBow = IniGlobals.anchor_bow, anchorStbd = IniGlobals.anchor_stbd;
    // A positive B - anchorBow means that the anchor lies ahead. With B = 14, S = 0 and the anchor
    // at 10 aft, 3 to starboard, the distance is 5 m (about 0.0027 NM) and the angle about 0.64
    // rad.
    ShipReferenceOffsets.anchor = {float(Hyp(B - anchorBow, S - anchorStbd) / 1852.0),
                                   float(Angle(anchorStbd - S, B - anchorBow))};
    // No sideways setting enters here: the sounder is taken to lie on the centre line.
    ShipReferenceOffsets.sounder = {float(Hyp(B - s.dpt_bow, S) / 1852.0), float(Angle(-S, B - s.dpt_bow))};
    const auto radar = [&](const MountPoint& r) {
        return OffsetPair{float(Hyp(B - r.bow, S - r.stbd) / 1852.0), float(Angle(r.stbd - S, B - r.bow))};
    };
    ShipReferenceOffsets.radarA = radar(slotA);
    ShipReferenceOffsets.radarB = radar(slotB);
    const int halfLength = s.boat_length / 2;  // whole metres, toward zero
    ShipReferenceOffsets.midships = {float(Hyp(B - halfLength, S) / 1852.0), float(Angle(S, B - halfLength))};

    // 9. Hull extents (metres).
    HullToBow = float(B);
    HullToStern = float(s.boat_length - B);
    HullToStarboard = float(s.boat_width * 0.5 - S);
    HullToPort = float(S + s.boat_width * 0.5);

    // 10. Outline; the shoulders lie one beam aft of the bow.
    const double T = (HullToStarboard - HullToPort) * 0.5;
    const double U = HullToBow - HullToStarboard - HullToPort;
    const double V = -HullToStern;
    if (T == 0) {
        HullOutlineDistance[0] = HullToBow;
        HullOutlineAngle[0] = 0;
    } else {
        HullOutlineDistance[0] = Hyp(T, HullToBow);
        HullOutlineAngle[0] = Angle(T, HullToBow);
    }
    HullOutlineDistance[1] = Hyp(HullToStarboard, U);
    HullOutlineAngle[1] = Angle(HullToStarboard, U);
    HullOutlineDistance[2] = Hyp(HullToStarboard, V);
    HullOutlineAngle[2] = Angle(HullToStarboard, V);
    HullOutlineDistance[3] = Hyp(HullToPort, V);
    // HullToPort is a distance to port, so the angle is computed as if to starboard and then
    // negated: 12 and -70 give about -2.97 rad.
    HullOutlineAngle[3] = -Angle(HullToPort, V);
    HullOutlineDistance[4] = Hyp(HullToPort, U);
    HullOutlineAngle[4] = -Angle(HullToPort, U);
    // The outline is in metres up to here; converting earlier would mix units with the extents.
    for (double& d : HullOutlineDistance) d /= 1852.0;
}

}  // namespace korvan::core
