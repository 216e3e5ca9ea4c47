/*
 * Writes the operator's edits back in one transaction: first the changed point or header, then the
 * text, then the name. The steps share the pick, the edits and the loaded route record, and
 * earlier ones steer later ones through textModified, infoNumber, the replication countdown and
 * stored_, so their order matters. A header or point that is not found is skipped without failing
 * the edit, while a failed write ends the run before the commit. Reading a header replaces the
 * pick's copy, so changes meant for the record must follow the read.
 */
#include "objects/info/ObjectInfoStore.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "core/helpers/Geometry.h"
#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "objects/exchange/StoreTransaction.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace korvan::objects {

namespace {

using core::kRouteExtraFirstSlot;
using rec::Bytes;
using rec::kNoError;

constexpr int16_t kReplicatedRoute = 27, kReplicationReceived = 28;
// Six ticks of ten seconds make about a minute, counted afresh at each StartReplication.
constexpr int kReplicationTicks = 6;         // ticks of the 10-second timer
constexpr int16_t kDepthMarkType = 6;
constexpr size_t kStoredNameChars = 29;      // the header's text field less its NUL
constexpr size_t kRouteNameChars = core::kRouteNameWidth - 1;
constexpr int kFirstFreeExtraNumber = 501;
constexpr int16_t kLastMeasuredKind = 4;    // tracks, routes, lines and kind 4 keep a length

bool IsRoute(const IdRecord& h) { return h.kind == kKindRoute; }

// Every slot emptied and the route marked for loading again from the store.
void EmptyRoute(core::R_typ& route)
{
    route.count = 0;
    route.extraCount = 0;
    route.loadPending = 1;
    for (core::WP_typ& wp : route.waypoints) wp = core::WP_typ{};
}

class InfoWrite {
public:
    InfoWrite(TDbObj& store, ObjectPick& pick, ObjectInfoEdits& edits, ObjectInfoStoreContext& context)
        : store_(store), engine_(store.Engine()), pick_(pick), edits_(edits), context_(context)
    {
    }

    bool Run(ObjectInfoStoreResult& result);

private:
    core::WP_typ* Slot() const
    {
        if (!context_.route || pick_.waypoint < 0 || pick_.waypoint >= core::kRouteSlots) return nullptr;
        return &context_.route->waypoints[size_t(pick_.waypoint)];
    }
    bool ChangedData(ObjectInfoStoreResult& result);
    bool StoredPointWarning(ObjectInfoStoreResult& result);
    bool LegWarning(ObjectInfoStoreResult& result);
    bool HeaderData();
    bool Text(ObjectInfoStoreResult& result);
    bool Name();
    bool ReadHeader() { return store_.ReadHeader(pick_.header.kind, pick_.header.id, pick_.header) == kNoError; }
    bool RewriteHeader() { return engine_.UpdateRecord(kIdFile, Bytes(pick_.header)) == kNoError; }
    // Changes only the header copy in memory and the countdown; the stored type changes when
    // RewriteHeader follows without another read in between.
    void StartReplication()
    {
        pick_.header.type = kReplicatedRoute;
        context_.replicationCountdown = kReplicationTicks;
    }

    TDbObj& store_;
    rec::RecordEngine& engine_;
    ObjectPick& pick_;
    ObjectInfoEdits& edits_;
    ObjectInfoStoreContext& context_;
    // Set once a point or a route's text was written, which makes Run call Name to stamp the
    // header too. HeaderData clears it when it stamps the header itself.
    bool stored_ = false;
};

bool InfoWrite::Run(ObjectInfoStoreResult& result)
{
    // Runs first because it can give the pick a new text number and can ask for the text step by
    // setting textModified.
    if (edits_.changed && !ChangedData(result)) return false;
    if (edits_.textModified && !Text(result)) return false;
    // Name also runs when only other data changed and then writes edits.name as it stands, so that
    // must hold the current name even when nameModified is false.
    if (edits_.nameModified || context_.replicationCountdown > 0 || stored_) {
        if (!Name()) return false;
        result.overlayDirty = true;
    }
    return true;
}

bool InfoWrite::ChangedData(ObjectInfoStoreResult& result)
{
    if (IsRoute(pick_.header)) {
        if (!(pick_.storedPoint ? StoredPointWarning(result) : LegWarning(result))) return false;
    }
    // For a route the edit lives in its point records, so its header is rewritten here only for
    // the two replication types.
    const bool headerToo = !IsRoute(pick_.header) || pick_.header.type == kReplicatedRoute ||
                           pick_.header.type == kReplicationReceived;
    if (headerToo && !HeaderData()) return false;
    result.overlayDirty = true;
    edits_.changed = false;
    return true;
}

bool InfoWrite::StoredPointWarning(ObjectInfoStoreResult& result)
{
    core::WP_typ* slot = Slot();
    if (!slot) return true;
    const bool extraSlot = pick_.waypoint > kRouteExtraFirstSlot - 1;
    // A critical point's store number is in its slot's turnRadius; for other slots the pick's text
    // number serves.
    const uint16_t number = extraSlot ? slot->turnRadius : uint16_t(pick_.infoNumber);
    PointRecord point;
    if (engine_.ReadEqual(PointIndex, StoreKey::Point(engine_, pick_.header.id, number), Bytes(point)) != kNoError)
        return true;
    // A critical point left without an alarm type is deleted, while an ordinary waypoint just
    // stores the zero. Emptying the free text and flagging it brings the text record up to date in
    // the Text step. RemoveRecord gets no key, so it relies on the point read just above.
    if (extraSlot && slot->alarmType == 0) {
        edits_.text.freeText.clear();
        edits_.textModified = true;
        if (engine_.RemoveRecord(kPointFile) != kNoError) return false;
        EmptyRoute(*context_.route);
        result.reloadRoute = true;
    } else {
        point.mark = slot->alarmType;
        point.alarmValue = int16_t(slot->alarmValue);
        if (engine_.UpdateRecord(kPointFile, Bytes(point)) != kNoError) return false;
    }
    stored_ = true;
    return true;
}

bool InfoWrite::LegWarning(ObjectInfoStoreResult& result)
{
    core::WP_typ* slot = Slot();
    if (!slot) return true;
    const int n = store_.NewExtraPointNumber(pick_.header.id);
    if (n < kFirstFreeExtraNumber) return true;  // no free number: nothing is added
    // The leg's waypoint: the text number's slot when the route was loaded forward.
    const bool forward = context_.storedForward;
    const int legSlot = forward ? pick_.infoNumber : pick_.waypoint;
    if (legSlot < 0 || legSlot >= core::kRouteSlots) return true;
    const core::WP_typ& leg = context_.route->waypoints[size_t(legSlot)];
    double distanceNm = 0, bearingDeg = 0;
    core::RhumbLineDistBrg(distanceNm, bearingDeg, ce::GeoPoint{leg.lon, leg.lat}, context_.lastPickPosition);
    PointRecord point;
    point.id = pick_.header.id;
    point.number = uint16_t(n);
    point.lat = pick_.header.lat1;
    point.lon = pick_.header.lon1;
    // In this record speed holds the distance from the leg's waypoint in hundredths of a mile: 2.5
    // NM becomes 250. The clamp at 327.67 NM keeps it within 16 signed bits.
    point.speed = int16_t(std::clamp(distanceNm * 100.0, 0.0, 32767.0));
    // course likewise holds a waypoint number here, not a direction.
    point.course = int16_t(forward ? pick_.infoNumber : leg.number);
    point.mark = slot->alarmType;
    point.alarmValue = int16_t(slot->alarmValue);
    if (engine_.InsertRecord(kPointFile, Bytes(point)) != kNoError) return false;
    // The Text step stores the remarks under this number.
    pick_.infoNumber = n;
    // slot and leg point into the route record, so it may be emptied only after their values are
    // in the point.
    EmptyRoute(*context_.route);
    result.reloadRoute = true;
    stored_ = true;
    return true;
}

bool InfoWrite::HeaderData()
{
    if (!ReadHeader()) return true;
    IdRecord& h = pick_.header;
    if (IsRoute(h) && context_.replicationActive) StartReplication();
    if (h.kind != kKindTrack) {
        h.time = context_.now;
        stored_ = false;  // the header is written here
    }
    if (edits_.fillShown) h.type = FilledType(h.kind, h.type, edits_.fill);
    // Comes after the general time stamp so that the chosen time wins: 14:20 adds 51600 seconds to
    // dayStart.
    if (h.kind >= kKindReceived8)
        h.time = context_.dayStart + uint32_t(edits_.hour) * 3600u + uint32_t(edits_.minute) * 60u;
    return RewriteHeader();
}

bool InfoWrite::Text(ObjectInfoStoreResult& result)
{
    const bool route = IsRoute(pick_.header);
    const bool routeText = route && pick_.infoNumber == 1;
    const std::string text = BuildObjectInfoText(edits_.text, routeText);
    if (routeText && context_.route) {
        core::R_typ& r = *context_.route;
        const ObjectTexts& t = edits_.text.tags;
        // An empty value leaves the route's text in memory as it was, but the password below is
        // copied even when empty.
        for (auto [value, target] : {std::pair{&t.from, &r.routeFrom}, std::pair{&t.to, &r.routeTo},
                                     std::pair{&t.owner, &r.routeOwner}, std::pair{&t.tags, &r.routeTags}})
            if (!value->empty()) *target = *value;
        r.routePassword = t.password;
    }
    // Other objects keep their text under number 0. A route uses the text number for waypoint
    // slots and the slot itself for critical points.
    const uint16_t number =
        !route ? 0 : uint16_t(pick_.waypoint < kRouteExtraFirstSlot ? pick_.infoNumber : pick_.waypoint);
    if (!text.empty()) {
        if (route && (pick_.header.type == kReplicatedRoute || pick_.header.type == kReplicationReceived))
            StartReplication();
        if (!store_.WriteText(pick_.header.id, number, text)) return false;
    } else if (!store_.DeleteText(pick_.header.id, number)) {
        return false;
    }
    if (route) {
        if (core::WP_typ* slot = Slot()) slot->remarks = edits_.text.freeText;
        result.routeRemarksChanged = true;
        stored_ = true;
    }
    edits_.textModified = false;
    return true;
}

bool InfoWrite::Name()
{
    // In this code page a character is one byte, so the cuts below cannot split one.
    const std::string name = win::Utf8ToCp1252(edits_.name);
    if (IsRoute(pick_.header) && edits_.nameModified && context_.route) {
        char* field = context_.route->name;
        std::memset(field, 0, core::kRouteNameWidth);
        std::memcpy(field, name.data(), std::min(name.size(), kRouteNameChars));
    }
    if (!ReadHeader()) return true;
    IdRecord& h = pick_.header;
    std::memset(h.text, 0, sizeof h.text);
    std::memcpy(h.text, name.data(), std::min(name.size(), kStoredNameChars));
    if (!name.empty() && name.front() == '@') {
        // A depth mark: the whole number after the at sign, in metres.
        long long metres = 0;
        const char* first = name.data() + 1;
        std::from_chars(first, name.data() + name.size(), metres);
        // "@12" and "@12.7" both give 12 metres, kept as 120 tenths; a name without digits after
        // the sign gives 0. The limit of 6553 keeps the tenths within 16 bits.
        h.length = uint16_t(std::clamp(metres, 0LL, 6553LL) * 10);
        h.type = kDepthMarkType;
        h.count = 0;
    }
    if (h.kind >= kKindTrack && h.kind <= kLastMeasuredKind) {
        h.length = 0;  // the drawing counts both again
        h.count = 0;
    }
    if (h.kind != kKindTrack) h.time = context_.now;
    // Renaming a received route makes it one to be replicated again; this must precede the rewrite
    // that stores the type.
    if (h.type == kReplicationReceived && edits_.nameModified) StartReplication();
    edits_.nameModified = false;
    return RewriteHeader();
}

}  // namespace

int16_t FilledType(int16_t kind, int16_t type, bool fill)
{
    // Filling turns a line's 25 into 15 and another kind's 26 into 6; clearing goes back. A type
    // already on the wanted side of 20 is unchanged.
    const int16_t step = kind == kKindLine ? 10 : 20;
    if (fill && type > 20) return int16_t(type - step);
    if (!fill && type < 20) return int16_t(type + step);
    return type;
}

ObjectInfoStoreResult StoreObjectInfo(TDbObj& store, ObjectPick& pick, ObjectInfoEdits& edits,
                                      ObjectInfoStoreContext& context)
{
    ObjectInfoStoreResult result;
    StoreTransaction transaction(store.Engine());
    InfoWrite write(store, pick, edits, context);
    if (!write.Run(result) || !transaction.Commit()) {
        // Nothing of the edit is stored; an emptied route record is loaded again as stored.
        ObjectInfoStoreResult failed;
        // The fresh result drops the other flags the steps may have set.
        failed.reloadRoute = result.reloadRoute;
        win::LogError("TQueryDlg::StoreObjectData", "the object " + std::to_string(pick.header.id) +
                                                        " was not stored: " + store.Engine().LastErrorText());
        return failed;
    }
    return result;
}

}  // namespace korvan::objects
