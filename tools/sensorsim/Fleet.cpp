/*
 * Builds a repeatable random set of stations once, then works on it in two separate passes: Move
 * changes course, speed and position, and Transmit turns the state that the last Move left into
 * AIS messages for the stations whose timers are due. Every random choice, when building and when
 * steering, draws from the one generator random_, so adding, dropping or reordering a draw changes
 * all later traffic for the same seed. The water mask is held by reference and must outlive the
 * fleet.
 */
#include "tools/sensorsim/Fleet.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/sensorsim/SimGeo.h"

namespace korvan::sensorsim {
namespace {

using namespace std::chrono_literals;

constexpr SimClock kStaticInterval = 6min;
constexpr SimClock kSlowInterval = 3min;
constexpr double kLookAheadMin = 4.0;      // water must stay deep enough this many minutes ahead
// Floor for the probe at low speed: at 1 kn four minutes cover only 0.067 NM, so the probe is
// stretched to 0.15 NM.
constexpr double kLookAheadLeastNm = 0.15;

// Kinds of vessel by AIS type of ship and cargo, with their speeds, sizes and draughts.
struct VesselKind {
    int shipType;
    const char* suffix;
    double minKn, maxKn;
    int minLength, maxLength;
    double draughtM;
    double turnDegPerMin;
};
constexpr std::array kClassAKinds{
    VesselKind{70, "TRADER", 10, 15, 120, 230, 9.5, 25},  VesselKind{80, "SPIRIT", 10, 14, 150, 250, 11.0, 20},
    VesselKind{60, "EXPRESS", 14, 24, 60, 140, 4.5, 45},  VesselKind{52, "", 6, 10, 25, 40, 4.0, 60},
    VesselKind{30, "", 3, 8, 18, 35, 3.0, 60},            VesselKind{71, "CARRIER", 11, 16, 140, 200, 10.0, 22},
};
constexpr std::array kClassBKinds{
    VesselKind{37, "", 5, 20, 8, 16, 1.5, 120},
    VesselKind{36, "", 4, 7, 9, 15, 2.0, 90},
};
constexpr std::array kNames{"ANNAPOLIS", "SEVERN",  "MAGOTHY", "PATAPSCO", "KENT",    "TALBOT",  "CHOPTANK", "TILGHMAN",
                            "SANDY POINT", "BAY STAR", "OSPREY", "HERON",   "CALVERT", "DORCHESTER", "MIDSHIP", "WYE",
                            "CHESTER",  "THOMAS",  "EASTERN", "SHADY SIDE", "GALESVILLE", "DEALE", "HOLLAND", "POPLAR"};
constexpr std::array kPorts{"BALTIMORE", "NORFOLK", "ANNAPOLIS", "PHILADELPHIA", "WILMINGTON", "CAMBRIDGE"};
constexpr std::array kAidNames{"CHESAPEAKE CHANNEL", "SANDY PT SHOAL", "THOMAS PT", "BLOODY PT", "POPLAR IS",
                               "SHARPS IS",          "TOLLY PT",       "DEVIL ISLAND", "HACKETT PT", "BAY BRIDGE"};

}  // namespace

Fleet::Fleet(const WaterMask& water, const FleetSize& size, uint32_t seed) : water_(water), random_(seed)
{
    auto add = [this](StationKind kind, int count) {
        for (int i = 0; i < count; ++i) {
            Station s = MakeVessel(kind);
            // A station that finds no place is dropped, so the fleet can end up smaller than
            // asked. Its running number then goes to the next station.
            if (PlaceOnWater(s, s.minDepthM)) stations_.push_back(std::move(s));
        }
    };
    add(StationKind::ClassA, size.classA);
    add(StationKind::ClassB, size.classB);
    add(StationKind::ClassBExtended, size.classBExtended);
    add(StationKind::AidToNavigation, size.aids);
    add(StationKind::RadarOnly, size.radarOnly);

    // The two timers are drawn separately, each from 0 to 5000 ms with both ends included, so that
    // the stations do not all send in the same call.
    std::uniform_int_distribution<int> first(0, int(kFirstReportWindow.count()));
    for (Station& s : stations_) {
        s.nextReport = SimClock(first(random_));
        s.nextStatic = SimClock(first(random_));
    }
}

// Sets identity, size and behaviour but no position; PlaceOnWater adds that and may still turn the
// course. The running number n counts the stations placed so far. MMSI, call sign number and the
// anchoring pattern follow from n, the rest mostly from random draws.
Station Fleet::MakeVessel(StationKind kind)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto pick = [&](auto& table) -> decltype(auto) { return table[size_t(random_() % table.size())]; };
    const size_t n = stations_.size();
    Station s;
    s.kind = kind;
    if (kind == StationKind::AidToNavigation) {
        s.mmsi = 993669000 + uint32_t(n % 1000);
        s.aidType = 14 + int(random_() % 16);  // beacons and marks
        // Indexed by running number rather than drawn, so ten aids added in a row get ten
        // different names.
        s.ship.name = kAidNames[n % kAidNames.size()];
        s.minDepthM = 3;
        return s;
    }
    const bool classA = kind == StationKind::ClassA || kind == StationKind::RadarOnly;
    const VesselKind& k = classA ? pick(kClassAKinds) : pick(kClassBKinds);
    s.mmsi = (classA ? 366900000u : 338100000u) + uint32_t(n);
    s.ship.shipType = k.shipType;
    s.ship.name = std::string(pick(kNames)) + (k.suffix[0] ? std::string(" ") + k.suffix : std::string());
    s.ship.callSign = "WD" + std::string(1, char('A' + random_() % 26)) + std::to_string(1000 + n);
    // The + 1 makes the greatest length reachable: 120 to 230 m gives a remainder of 0 to 110.
    const int length = k.minLength + int(random_() % unsigned(k.maxLength - k.minLength + 1));
    s.ship.toBow = length * 2 / 3;
    // Taken as the rest rather than as a third, so that both parts add up to the length despite
    // integer division: 100 m gives 66 and 34.
    s.ship.toStern = length - s.ship.toBow;
    s.ship.toPort = s.ship.toStarboard = std::max(2, length / 12);
    s.voyage.imo = classA ? 9100000 + uint32_t(n) * 7 : 0;
    s.voyage.destination = pick(kPorts);
    s.voyage.draughtM = k.draughtM;
    s.voyage.etaMonth = 1 + int(random_() % 12);
    // Stops at 28 so that the day exists in every month.
    s.voyage.etaDay = 1 + int(random_() % 28);
    s.voyage.etaHour = int(random_() % 24);
    s.voyage.etaMinute = int(random_() % 60);
    s.cruiseKn = k.minKn + (k.maxKn - k.minKn) * unit(random_);
    s.turnRateDegPerMin = k.turnDegPerMin;
    // Two metres of water under the keel when planning ahead; Move accepts one metre less for the
    // step itself.
    s.minDepthM = k.draughtM + 2.0;
    s.classATypeThree = classA && n % 9 == 4;
    // A few class A vessels lie at anchor or moored.
    if (kind == StationKind::ClassA && n % 12 == 7) {
        // Numbers 7, 31, 55 lie at anchor and 19, 43, 67 are moored. Their cruising speed of 0
        // makes Move skip them for good.
        s.navStatus = n % 24 == 7 ? 1 : 5;
        s.cruiseKn = 0;
    } else if (k.shipType == 30) {
        s.navStatus = 7;  // engaged in fishing
    }
    s.sogKn = s.cruiseKn;
    s.courseDeg = s.wantedCourseDeg = 360.0 * unit(random_);
    return s;
}

// Draws random points in the mask's bounds until one is deep enough and, for a moving vessel, has
// a clear course out. Returns false after 2000 misses, for instance when the mask has no water of
// that depth.
bool Fleet::PlaceOnWater(Station& s, double minDepthM)
{
    const GeoBounds& b = water_.Bounds();
    std::uniform_real_distribution<double> lon(b.west, b.east), lat(b.south, b.north);
    for (int attempt = 0; attempt < 2000; ++attempt) {
        s.lonDeg = lon(random_);
        s.latDeg = lat(random_);
        if (!water_.NavigableAt(s.lonDeg, s.latDeg, minDepthM)) continue;
        if (s.sogKn <= 0 || s.kind == StationKind::AidToNavigation) return true;
        // Tries twelve courses 30 degrees apart. If none is clear, the course has gone full circle
        // and the next attempt draws another point.
        for (int turn = 0; turn < 12; ++turn, s.courseDeg = std::fmod(s.courseDeg + 30.0, 360.0))
            if (ClearAhead(s, s.courseDeg)) {
                s.wantedCourseDeg = s.courseDeg;
                return true;
            }
    }
    return false;
}

// Samples the depth at four evenly spaced points up to the look-ahead distance. At 12 kn that is
// 0.8 NM, tested at 0.2, 0.4, 0.6 and 0.8 NM. The reach shrinks with speed, so a vessel that slows
// down finds more courses clear.
bool Fleet::ClearAhead(const Station& s, double courseDeg) const
{
    const double reach = std::max(kLookAheadLeastNm, s.sogKn * kLookAheadMin / 60.0);
    for (int step = 1; step <= 4; ++step) {
        const LonLat p = MoveAlong({s.lonDeg, s.latDeg}, courseDeg, reach * step / 4.0);
        if (!water_.NavigableAt(p.lonDeg, p.latDeg, s.minDepthM)) return false;
    }
    return true;
}

// Chooses the wanted course, then turns the actual course towards it by no more than the vessel's
// rate allows. If no course is clear the wanted one stays as it is, and Move deals with the
// shallow water by slowing down or coming about.
void Fleet::Steer(Station& s, double minutes)
{
    if (!ClearAhead(s, s.wantedCourseDeg)) {
        // The nearest course that keeps to deep water, looking to the vessel's own side first.
        const int side = (s.mmsi % 2) ? 1 : -1;
        bool found = false;
        for (int off = 15; off <= 180 && !found; off += 15)
            for (const int turn : {side * off, -side * off})
                if (!found && ClearAhead(s, s.courseDeg + turn)) {
                    s.wantedCourseDeg = std::fmod(s.courseDeg + turn + 360.0, 360.0);
                    found = true;
                }
    } else if (std::uniform_real_distribution<double>(0, 1)(random_) < 0.002 * minutes * 60.0) {
        s.wantedCourseDeg = std::fmod(s.wantedCourseDeg + std::normal_distribution<double>(0, 20)(random_) + 360.0, 360.0);
    }
    const double turn = TurnFrom(s.courseDeg, s.wantedCourseDeg);
    const double most = s.turnRateDegPerMin * minutes;
    // With 60 degrees per minute and a step of one second, the course changes by 1 degree at most.
    const double done = std::clamp(turn, -most, most);
    // The rate actually turned in this step, not the usual one; ReportInterval and the class A
    // report both use it. The test avoids a division by zero for an empty step.
    s.rotDegPerMin = minutes > 0 ? done / minutes : 0;
    s.courseDeg = std::fmod(s.courseDeg + done + 360.0, 360.0);
}

void Fleet::Move(SimClock step)
{
    const double minutes = std::chrono::duration<double, std::ratio<60>>(step).count();
    for (Station& s : stations_) {
        if (s.kind == StationKind::AidToNavigation || s.cruiseKn <= 0) continue;
        Steer(s, minutes);
        // Slow down while water ahead is short, pick up speed again after.
        const bool clear = ClearAhead(s, s.courseDeg);
        // Gains 2 kn per minute up to cruising speed and loses 6 kn per minute down to 1 kn, so
        // some steerage way remains for the turn.
        s.sogKn = clear ? std::min(s.cruiseKn, s.sogKn + 2.0 * minutes) : std::max(1.0, s.sogKn - 6.0 * minutes);
        const LonLat next = MoveAlong({s.lonDeg, s.latDeg}, s.courseDeg, s.sogKn * minutes / 60.0);
        // The position changes only when the new point is deep enough, so a vessel never steps
        // into water shallower than this limit.
        if (water_.NavigableAt(next.lonDeg, next.latDeg, s.minDepthM - 1.0)) {
            s.lonDeg = next.lonDeg;
            s.latDeg = next.latDeg;
        } else {
            s.wantedCourseDeg = std::fmod(s.courseDeg + 180.0, 360.0);  // stop short and come about
            s.sogKn = 0.5;
        }
    }
}

SimClock Fleet::ReportInterval(const Station& s)
{
    using namespace std::chrono_literals;
    // Small course corrections up to 5 degrees per minute do not count as a turn.
    const bool turning = std::fabs(s.rotDegPerMin) > 5.0;
    switch (s.kind) {
    case StationKind::ClassA:
        if ((s.navStatus == 1 || s.navStatus == 5) && s.sogKn <= 3.0) return kSlowInterval;
        if (s.sogKn > 23.0) return 2s;
        if (s.sogKn > 14.0) return turning ? 2s : 6s;
        // A third of 10 s: a vessel at 12 kn turning at 8 degrees per minute reports every 3.333
        // s.
        return turning ? 3333ms : 10s;
    case StationKind::ClassB:
    case StationKind::ClassBExtended:
        return s.sogKn > 2.0 ? 30s : kSlowInterval;
    case StationKind::AidToNavigation:
        return kSlowInterval;
    case StationKind::RadarOnly:
        break;
    }
    // Reached for radar-only stations, which Transmit skips before it asks for an interval.
    return 24h;
}

// Sends at most one position report and one set of static data per station and call, however late
// the call comes.
void Fleet::Transmit(SimClock now, int utcSecond, const std::function<void(const SixBitWriter&)>& send)
{
    for (Station& s : stations_) {
        if (s.kind == StationKind::RadarOnly) continue;
        const AisPosition p{.mmsi = s.mmsi, .lonDeg = s.lonDeg, .latDeg = s.latDeg, .sogKn = s.sogKn,
                            .cogDeg = s.courseDeg, .headingDeg = int(std::lround(s.courseDeg)) % 360,
                            .second = utcSecond, .accurate = true};
        if (now >= s.nextReport) {
            switch (s.kind) {
            case StationKind::ClassA:
                send(EncodeClassAPosition(s.classATypeThree ? AisMessageType::PositionResponse : AisMessageType::PositionScheduled,
                                          p, s.navStatus, s.rotDegPerMin));
                break;
            case StationKind::ClassB: send(EncodeClassBPosition(p)); break;
            case StationKind::ClassBExtended: send(EncodeClassBExtended(p, s.ship)); break;
            case StationKind::AidToNavigation:
                send(EncodeAidToNavigation(s.mmsi, s.aidType, s.ship.name, s.lonDeg, s.latDeg, utcSecond, false));
                break;
            case StationKind::RadarOnly: break;
            }
            // Counted from now and not from the time it was due, so a late call causes no burst:
            // due at 10.0 s, sent at 10.4 s, next at 20.4 s for a 10 s interval. A change of speed
            // or turn takes effect only from here on.
            s.nextReport = now + ReportInterval(s);
        }
        if (now >= s.nextStatic) {
            if (s.kind == StationKind::ClassA) send(EncodeStaticVoyage(s.mmsi, s.ship, s.voyage));
            // Class B static data comes in two parts, the name in the first and the ship's data in
            // the second, both under the same MMSI. Extended class B sends nothing here, as its
            // position report already carries the ship data.
            if (s.kind == StationKind::ClassB) {
                send(EncodeClassBStaticA(s.mmsi, s.ship.name));
                send(EncodeClassBStaticB(s.mmsi, s.ship, "KRV"));
            }
            s.nextStatic = now + kStaticInterval;
        }
    }
}

}  // namespace korvan::sensorsim
