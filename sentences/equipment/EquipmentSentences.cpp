/*
 * Turns the decoded fields of equipment sentences into shared state: own-ship sensor values, the
 * received-points table, the TriNav reference, target records, and calls to the connected
 * equipment and main window. One registration call ties each sentence code to a handler, and the
 * decoder then passes in a context and the split fields. Handlers check the fields before storing
 * them, and a rejected sentence mostly just returns. Order matters between sentences: chain
 * bearings use the last accepted TriNav heading, and relative bearings use the own-ship heading of
 * the moment.
 */
#include "sentences/equipment/EquipmentSentences.h"

#include <cmath>
#include <numbers>

#include "core/settings/IniGlobals.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/SentenceLayerNeeds.h"
#include "sentences/decoder/CourseSpeedSentences.h"
#include "sentences/decoder/PositionSentences.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/TargetSentence.h"
#include "sentences/targets/TargetStore.h"

namespace korvan::sentences {

// Entries do not record which sentence filled them. Chains end at entry 116 (13 * 9 = 117
// entries), list blocks run on to 119, and a TriNav target also writes 119, so the latest writer
// wins.
std::array<ReceivedPoint, kReceivedPointCount> receivedPoints{};
ce::GeoPoint triNavPosition{};
double triNavHeading = 0.0;

namespace {

// Added to the received number to give the target id, so the accepted numbers 0 to 100000 become
// ids 9000 to 109000.
constexpr int kTriNavIdBase = 9000;
constexpr int kTriNavTargetEntry = 119;
constexpr int kChainPoints = 9;
constexpr int kChainCount = 13;
constexpr int kListBlocks = 24;
constexpr double kMetresPerNm = 1852.0;

// Clears ok on a missing, unreadable or non-finite field but never sets it back to true. A caller
// can therefore read several fields with one flag and test it once, before using any of the
// values.
double Number(const SentenceFields& f, int i, bool& ok) {
    double value = 0.0;
    if (!f.Number(i, value) || !std::isfinite(value)) ok = false;
    return value;
}
int WholeOr(const SentenceFields& f, int i, int absent) {
    int value = 0;
    return f.Integer(i, value) ? value : absent;
}

// fmod keeps the sign of its argument, so a negative remainder is lifted by a turn: -10 becomes
// 350, and 390 becomes 30.
double NormalisedDegrees(double value) {
    value = std::fmod(value, 360.0);
    return value < 0.0 ? value + 360.0 : value;
}

// The whole-number copy is cut, not rounded: 123.5 is stored as 123. Both forms and the age are
// set together so that readers of either see the same bearing.
void StoreReceivedBearing(double degrees) {
    OwnShipSensors.receivedBearingExact = static_cast<float>(degrees);
    OwnShipSensors.receivedBearing = static_cast<int16_t>(OwnShipSensors.receivedBearingExact);
    OwnShipSensors.receivedBearingAge = 10;
}

// $PRHO: a direction finder's relative bearing in field 9, with "DFSTD" in field 2.
void OnPrho(DecodeContext&, const SentenceFields& f) {
    bool ok = true;
    const double bearing = Number(f, 9, ok);
    // The negated range test refuses 0 as well as 360, so a finder reporting exactly 0 changes
    // nothing. With heading 10, a relative 359.9 gives 369.9 and is stored as 9.9.
    if (!ok || f.Text(2) != "DFSTD" || !(bearing > 0.0 && bearing < 360.0)) return;
    StoreReceivedBearing(NormalisedDegrees(bearing + OwnShipSensors.headingForCalculations));
}

// $POBLN: letters 'E','A' carry a true bearing (field 5) or, when it is 0, a relative one (7).
// A true bearing outside 0 to below 360 degrees is not a bearing: the sentence changes nothing.
void OnPobln(DecodeContext&, const SentenceFields& f) {
    if (f.Letter(1) != 'E' || f.Letter(2) != 'A') {
        // Other letters mark the bearing as not current through its age; the last bearing values
        // stay as they were.
        OwnShipSensors.receivedBearingAge = -1;
        return;
    }
    bool ok = true;
    // An absent field counts as 0, which leads on to the relative bearing, while a field that is
    // present but unreadable clears ok and drops the whole sentence.
    const double trueBearing = f.Has(5) ? Number(f, 5, ok) : 0.0;
    const double relative = f.Has(7) ? Number(f, 7, ok) : 0.0;
    if (!ok || trueBearing < 0.0 || trueBearing >= 360.0) return;
    if (trueBearing != 0.0) {
        StoreReceivedBearing(trueBearing);
    } else {
        StoreReceivedBearing(NormalisedDegrees(relative + OwnShipSensors.headingForCalculations));
    }
    if (MainWindowForSentences* window = MainWindowFor("OnReceivedBearing")) window->PaintOverlay();
}

bool ValidLatLon(double lat, double lon) {
    return std::isfinite(lat) && std::isfinite(lon) && lat >= -90.0 && lat <= 90.0 && lon >= -180.0 && lon <= 180.0;
}

// Arguments come latitude first, but GeoPoint is filled longitude first; keep the swap when
// editing either side.
ce::GeoPoint PointOf(double latDeg, double lonDeg) { return ce::GeoPoint{ce::geo::deg2nrm(lonDeg), ce::geo::deg2nrm(latDeg)}; }

// Position and heading are replaced together or not at all, so a bad field never pairs a new
// position with an old heading.
void TriNavReference(const SentenceFields& f, int first) {
    bool ok = true;
    const double lat = Number(f, first, ok), lon = Number(f, first + 1, ok), heading = Number(f, first + 2, ok);
    if (!ok || !ValidLatLon(lat, lon)) return;
    triNavPosition = PointOf(lat, lon);
    triNavHeading = heading;
}

// Returns the store's result flags for the caller to merge into the decode context, or 0 when the
// sentence is refused. Without a valid sensor position no target is taken, however good its own
// fields are.
int32_t TriNavTarget(const SentenceFields& f, int first) {
    int number = 0;
    bool ok = f.Integer(first, number);
    const double lat = Number(f, first + 1, ok), lon = Number(f, first + 2, ok);
    const double course = Number(f, first + 3, ok), speed = Number(f, first + 4, ok);
    // Targets anywhere on the globe, south and west included.
    if (!ok || !TargetInputs.sensorPositionValid || !ValidLatLon(lat, lon) || number < 0 || number > 100000) return 0;
    // Starting from a fresh record keeps values of the previously decoded target out of the
    // members not set here.
    CurrentTargetSentence = TargetSentence{};
    CurrentTargetSentence.targetId = number + kTriNavIdBase;
    CurrentTargetSentence.course = static_cast<float>(course);
    CurrentTargetSentence.speed = static_cast<float>(speed);
    CurrentTargetSentence.name = std::string(f.Text(first + 5).substr(0, 33));
    CurrentTargetSentence.latitudeDeg = lat;
    CurrentTargetSentence.longitudeDeg = lon;
    receivedPoints[kTriNavTargetEntry] = {lon, lat};
    return StoreTargetSentence(kStoreProprietary, CurrentTargetSentence);
}

void TriNavChain(const SentenceFields& f, int first) {
    // The timeout is renewed before the chain number is checked, so even a sentence with an
    // unusable number counts as a sign of life.
    SetSensorTimeout(kTimeoutReceivedObjects, 120);
    const int n = WholeOr(f, first, 0);
    if (n < 1 || n > kChainCount) return;
    // Chain 2 starts at entry 9 and fills 9 to 17. The limit of 13 chains keeps the highest index
    // at 116, inside the table.
    const int base = (n - 1) * kChainPoints;
    for (int i = 0; i < kChainPoints; ++i) {
        // A point is empty when its fields are missing or both 0; a point dead ahead or abeam
        // (one coordinate 0) is a point.
        int x = 0, y = 0;
        const bool present = f.Integer(first + 2 + 2 * i, x) && f.Integer(first + 3 + 2 * i, y);
        ReceivedPoint& e = receivedPoints[static_cast<size_t>(base + i)];
        if (present && (x != 0 || y != 0) && x <= 100000 && y <= 100000) {
            // With x to starboard and y ahead, atan2(x, y) gives degrees clockwise from ahead:
            // (500, 0) is 90, and with heading 30 it is stored as 120. The heading is applied on
            // arrival, so a later reference does not turn points already stored.
            double bearing = std::atan2(static_cast<double>(x), static_cast<double>(y)) * 180.0 / std::numbers::pi + triNavHeading;
            if (bearing >= 360.0) bearing -= 360.0;
            e.columnB = bearing;
            e.columnA = std::hypot(static_cast<double>(x), static_cast<double>(y)) / kMetresPerNm;
        } else {
            // Only the range is cleared, because range 0 is what marks a point empty; the old
            // bearing stays in columnB and means nothing then.
            e.columnA = 0.0;
        }
    }
}

// On false the item may be partly filled, so callers must drop it.
bool ReadItemValues(const SentenceFields& f, int first, TriNavItem& item) {
    bool ok = true;
    for (int i = 0; i < 5; ++i) item.values[static_cast<size_t>(i)] = Number(f, first + i, ok);
    return ok;
}

void TriNavLine(const SentenceFields& f, bool newLayout) {
    SetSensorTimeout(kTimeoutReceivedObjects, 120);
    EquipmentForSentences* equipment = EquipmentFor("TriNavLine");
    if (newLayout) {
        TriNavItem item;
        item.kind = 0;
        item.typeLetter = 'X';
        item.name = std::string(f.Text(2));
        // The && chain stops at the first unreadable number, and an item with such a gap is not
        // passed on.
        bool ok = f.Integer(3, item.itemNumber) && f.Integer(4, item.vertexIndex) && f.Integer(5, item.vertexCount);
        item.letter = f.Letter(6);
        if (ok && ReadItemValues(f, 7, item) && equipment) equipment->TriNavUpdateItem(item);
        return;
    }
    bool ok = true;
    const double lat1 = Number(f, 3, ok), lon1 = Number(f, 4, ok), lat2 = Number(f, 5, ok), lon2 = Number(f, 6, ok);
    // Both ends must be valid before either is handed over, so no half line reaches the equipment.
    if (!ok || !ValidLatLon(lat1, lon1) || !ValidLatLon(lat2, lon2) || !equipment) return;
    equipment->StoreTriNavLine(PointOf(lat1, lon1), PointOf(lat2, lon2));
}

void TriNavPoint(const SentenceFields& f) {
    SetSensorTimeout(kTimeoutReceivedObjects, 120);
    TriNavItem item;
    item.kind = 1;
    item.typeLetter = f.Letter(3);
    item.itemNumber = 1;
    bool ok = f.Integer(4, item.vertexIndex) && f.Integer(5, item.vertexCount);
    item.letter = f.Letter(6);
    EquipmentForSentences* equipment = EquipmentFor("TriNavItem");
    if (ok && ReadItemValues(f, 7, item) && equipment) equipment->TriNavUpdateItem(item);
}

void OnPrtns(DecodeContext& c, const SentenceFields& f) {
    const bool newLayout = core::IniGlobals.new_trinav_format;
    // In the new layout the reference, target and chain fields sit one place later, and extra
    // carries that shift. Targets are also marked B,B instead of T,T, so each layout ignores the
    // other's target sentences.
    const int extra = newLayout ? 1 : 0;
    const char type = f.Letter(1);
    const char second = f.Letter(2);
    if (type == 'P' || (newLayout && type == 'V')) {
        TriNavReference(f, 2 + extra);
    } else if ((!newLayout && type == 'T' && second == 'T') || (newLayout && type == 'B' && second == 'B')) {
        c.resultFlags |= TriNavTarget(f, 3 + extra);
    } else if (type == 'C') {
        TriNavChain(f, 2 + extra);
    } else if (type == 'L') {
        TriNavLine(f, newLayout);
    } else if (type == 'A' && newLayout) {
        TriNavPoint(f);
    }
}

// Position k (0-based) of a list: latitude at field `first` + 4k, its letter, longitude, letter.
void ListPositionInto(const SentenceFields& f, int first, int entry) {
    ParsedPosition p;
    if (!ParseCoordinate(f.Text(first), 2, f.Letter(first + 1), p.lat)) return;
    if (!ParseCoordinate(f.Text(first + 2), 3, f.Letter(first + 3), p.lon)) return;
    double lon = 0.0, lat = 0.0;
    if (!ConvertParsedPosition(p, lon, lat)) return;
    receivedPoints[static_cast<size_t>(entry)] = {lon, lat};
}

void OnPositionList(DecodeContext& c, const SentenceFields& f) {
    SetSensorTimeout(kTimeoutBearingLink, 60);
    const std::string_view address = f.Text(0);
    if (address.size() < 5) return;
    // The address still has its leading '$', so index 3 is the first letter after "DN". One
    // handler serves the whole DN family and tells its members apart here.
    if (address[3] == 'C' && address[4] == 'N') {
        const int n = WholeOr(f, 1, 0);
        if (n < 1 || n > kListBlocks) return;
        if (core::IniGlobals.new_orca_format) {
            const int m = WholeOr(f, 2, 0), k = WholeOr(f, 3, 0);
            if (m != 3 || k < 1 || k > 3) return;
            // A block of five comes in three parts of two, two and one positions: block 3 uses
            // entries 10 and 11, 12 and 13, then 14. Part 3 must not write entry + 1, which
            // belongs to the next block, or for block 24 to the single position at 120.
            const int entry = 5 * n - 5 + 2 * (k - 1);
            ListPositionInto(f, 4, entry);
            if (k < 3) ListPositionInto(f, 8, entry + 1);
        } else {
            for (int i = 1; i <= 5; ++i) ListPositionInto(f, 2 + 4 * (i - 1), 5 * n - 6 + i);
        }
        return;
    }
    if (address[3] != 'P' || address.size() < 6) return;
    const std::string_view which = address.substr(4, 2);
    // An unknown suffix gives -1 and stores nothing, though the link's timeout has already been
    // renewed.
    const int entry = which == "SR" ? 120 : which == "ST" ? 121 : which == "ET" ? 122 : which == "ER" ? 123 : -1;
    if (entry >= 0) ListPositionInto(f, 2, entry);
    (void)c;
}

void OnPgist(DecodeContext& c, const SentenceFields& f) {
    if (!AcceptedFor(c, kSlotGnssMonitor, {kKindGnssMonitor})) return;
    EquipmentForSentences* equipment = EquipmentFor("OnPgist");
    if (!equipment || !equipment->SecureSyncEnabled()) return;
    equipment->SecureSyncUpdateStatus(f.Letter(7, ' '), f.Letter(8, ' '), f.Letter(9, ' '), f.Letter(10, ' '));
}

void OnPbrv(DecodeContext& c, const SentenceFields&) {
    if (!SlotPortIs(kSlotRouteController, c.channel, c.queue)) return;
    EquipmentForSentences* equipment = EquipmentFor("OnPbrv");
    // The route controller gets the raw sentence, not the split fields, and does its own parsing.
    if (equipment && equipment->RouteControllerIsType4()) equipment->RouteControllerParse(std::string(c.raw));
}

// $PZRVC of another station: speed through the water (field 3), depth (4, metres), true wind
// direction and speed (6, 7) as that station sends them. Queues play no part.
void OnPzrvc(DecodeContext& c, const SentenceFields& f) {
    float speed = 0.0f, depth = 0.0f, windDirection = 0.0f, windSpeed = 0.0f;
    if (SlotKind(kSlotSpeedLog) == kKindLogPZRVC && SlotChannelIs(kSlotSpeedLog, c.channel) && f.Number(3, speed) &&
        std::isfinite(speed))
        StoreSpeedThroughWater(speed, OwnShipSensors.speedThroughWaterAge == 0);
    if (SlotKind(kSlotDepth) != kKindDepthPZRVC || !SlotChannelIs(kSlotDepth, c.channel)) return;
    if (!f.Number(4, depth) || !std::isfinite(depth)) return;
    SetSensorTimeout(kTimeoutDepth, 30);
    OwnShipSensors.depth = depth;
    OwnShipSensors.depthAge = 30;
    // Wind is reached only after the depth was accepted from the same sentence. The wind slot is
    // matched by channel alone, with no check of its kind.
    if (!SlotChannelIs(kSlotWind, c.channel)) return;
    if (!f.Number(6, windDirection) || !f.Number(7, windSpeed) || !std::isfinite(windDirection) || !std::isfinite(windSpeed))
        return;
    SetSensorTimeout(kTimeoutWind, 30);
    OwnShipSensors.trueWindDirection = windDirection;
    OwnShipSensors.trueWindSpeed = windSpeed;
}

}  // namespace


// Registers one handler per code; kDNxx stands for all the position-list addresses.
void RegisterEquipmentSentenceHandlers() {
    RegisterSentenceHandler(kPRHO, OnPrho);
    RegisterSentenceHandler(kPOBLN, OnPobln);
    RegisterSentenceHandler(kPRTNS, OnPrtns);
    RegisterSentenceHandler(kDNxx, OnPositionList);
    RegisterSentenceHandler(kPGIST, OnPgist);
    RegisterSentenceHandler(kPBRV, OnPbrv);
    RegisterSentenceHandler(kPZRVC, OnPzrvc);
}

}  // namespace korvan::sentences
