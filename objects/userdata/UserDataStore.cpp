/*
 * Copied objects, received routes and their texts are written into the store through TDbObj and
 * its record engine. The store status of record and point inserts passes through Taken, which
 * turns it into a yes or no and keeps the first real failure for the whole run.
 * StoreImportedObject and StoreTransferredRoute also leave the record's id in lastStoredId_, which
 * AppendObjectText uses, so texts must be appended before the next object is stored.
 */
#include "objects/userdata/UserDataStore.h"

#include <climits>
#include <cstring>
#include <vector>

#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "platform/win/Trace.h"

namespace korvan::objects {

using rec::Bytes;
using rec::kNoError;

namespace {
// Ticks of the ten-second timer before a route received from another station goes on to the
// partner station.
constexpr int kForwardedRouteTicks = 6;
}  // namespace

// A duplicate key is a record refused, which the callers answer; any other status is a write
// the store failed.
bool UserDataStore::Taken(rec::Status s) {
    // Only the first failure is kept and logged; later ones return false silently until BeginRun
    // or ForgetWriteFailure clears the field.
    if (s != kNoError && s != rec::kDuplicateKey && writeFailure_ == kNoError) {
        writeFailure_ = s;
        win::LogError("UserDataStore", "the store did not take a copied record: status " + std::to_string(s));
    }
    return s == kNoError;
}

bool UserDataStore::StoreImportedObject(IdRecord& record, int idRange, bool duplicateMarker) {
    rec::RecordEngine& engine = store_.Engine();
    IdRecord twin;
    // The twin is looked up by kind and first position alone, so its id and text may differ from
    // the record's.
    if (engine.ReadEqual(KindPlaceIndex, StoreKey::KindPlace(engine, record.kind, record.lat1, record.lon1),
                         Bytes(twin)) == kNoError) {
        if (twin.time == record.time || duplicateMarker) return false;
        // With a twin of time 200, a record of time 100 needs an answer, while one of time 300
        // replaces it unasked.
        if (record.time < twin.time) {
            // kYes in answer_ means no standing answer, so the window opens; only the two "to all"
            // answers are remembered.
            ReplaceAnswer asked = answer_;
            if (asked != ReplaceAnswer::kYesToAll && asked != ReplaceAnswer::kNoToAll) {
                asked = program_.AskReplace(twin, record);
                if (asked == ReplaceAnswer::kYesToAll || asked == ReplaceAnswer::kNoToAll) answer_ = asked;
            }
            if (asked == ReplaceAnswer::kNo || asked == ReplaceAnswer::kNoToAll) return false;
        }
        store_.DeleteObject(twin.kind, twin.id);
    }
    // The record is changed in place, so the caller sees the new id.
    if (idRange > 0) record.id = store_.NewObjectId(idRange);
    lastStoredId_ = record.id;
    if ((idRange == 0 || idRange == 2) && program_.ReplicationActive()) {
        record.type = kReplicatedRouteType;
        // 30 ticks of the ten-second timer make 300 seconds, against 60 for a forwarded route.
        program_.SetReplicationCountdown(30);
    }
    return Taken(engine.InsertRecord(kIdFile, Bytes(record)));
}

bool UserDataStore::StoreTransferredRoute(IdRecord& record, bool fromPartner) {
    store_.DeleteObject(record.kind, record.id);
    lastStoredId_ = record.id;
    if (!fromPartner || program_.ThirdUnit()) {
        record.type = kReplicatedRouteType;
        program_.SetReplicationCountdown(kForwardedRouteTicks);
    } else {
        record.type = kReceivedRouteType;
    }
    const bool stored = Taken(store_.Engine().InsertRecord(kIdFile, Bytes(record)));
    // Index lines name their route only by id, so lines left from the replaced route would count
    // as the new one's.
    DeleteRouteIndexLines(record.id);
    return stored;
}

RouteAcknowledgement UserDataStore::AcknowledgeReplicatedRoute(int32_t routeId, int32_t activeRouteId, bool replicationDue) {
    const bool inHand = routeId == activeRouteId;
    // This comes before any read, so a route in hand with a replication due gives this answer even
    // if it is not stored.
    if (inHand && replicationDue) return RouteAcknowledgement::kActiveRouteChanging;
    IdRecord h;
    if (store_.ReadHeader(kKindRoute, routeId, h) != kNoError) return RouteAcknowledgement::kNoRoute;
    if (inHand && (h.length == 0 || h.count == 0)) return RouteAcknowledgement::kActiveRouteUnmeasured;
    if (h.type != kReplicatedRouteType) return RouteAcknowledgement::kNotMarked;
    h.type = kReceivedRouteType;
    if (store_.Engine().UpdateRecord(kIdFile, Bytes(h)) != kNoError) {
        win::LogError("UserDataStore", "the acknowledgement of route " + std::to_string(routeId) + " was not stored");
        return RouteAcknowledgement::kNotMarked;
    }
    return RouteAcknowledgement::kTaken;
}

int UserDataStore::CountObjectPoints(int32_t id) {
    rec::RecordEngine& engine = store_.Engine();
    int n = 0;
    while (n < UINT16_MAX && engine.KeyExists(PointIndex, StoreKey::Point(engine, id, uint16_t(n + 1))) != 0) ++n;
    return n;
}

int UserDataStore::CountRouteIndexLines(int32_t routeId) {
    rec::RecordEngine& engine = store_.Engine();
    IdRecord line;
    int n = 0;
    // INT32_MIN is the lowest possible id, so the scan starts at the first index line, and it ends
    // at the first record of another kind. An index line carries its route's id in the time field.
    for (rec::Status s = engine.ReadAtLeast(KindIdIndex, StoreKey::KindId(engine, kKindIndexLine, INT32_MIN), Bytes(line));
         s == kNoError && line.kind == kKindIndexLine; s = engine.ReadNext(KindIdIndex, Bytes(line)))
        n += int32_t(line.time) == routeId ? 1 : 0;
    return n;
}

void UserDataStore::DeleteRouteIndexLines(int32_t routeId) {
    rec::RecordEngine& engine = store_.Engine();
    IdRecord line;
    for (rec::Status s = engine.ReadAtLeast(KindIdIndex, StoreKey::KindId(engine, kKindIndexLine, INT32_MIN), Bytes(line));
         s == kNoError && line.kind == kKindIndexLine; s = engine.ReadNext(KindIdIndex, Bytes(line))) {
        // RemoveRecord is given no key: it acts on the record the scan has just read, so no other
        // engine read may come between.
        if (int32_t(line.time) == routeId && engine.RemoveRecord(kIdFile) != kNoError) {
            win::LogError("UserDataStore", "index line " + std::to_string(line.id) + " not removed");
            return;
        }
    }
}

bool UserDataStore::WriteText(int32_t id, uint16_t number, std::string_view text) {
    if (store_.WriteText(id, number, text)) return true;
    const rec::Status s = store_.Engine().LastIsamError();
    // The failure may leave no engine status behind; kWriteError then stands in, since Taken would
    // take kNoError for success.
    Taken(s != kNoError ? s : rec::kWriteError);
    return false;
}

bool UserDataStore::SavePoint() {
    bool added = false;
    Taken(store_.WritePointBuffer(added));
    // False means either a rewritten point or a failed write; only WriteFailure() can tell them
    // apart.
    return added;
}

bool UserDataStore::AddHeaderNudged(IdRecord& header, bool nudgeLatitude, int tries) {
    return Taken(store_.AddHeaderNudged(header, nudgeLatitude, tries));
}

bool UserDataStore::AppendObjectText(uint16_t number, std::string_view text) {
    std::string added;
    for (size_t i = 0; i < text.size(); ++i) {
        // At the last character compare sees just one character, so a lone "{" at the end is kept
        // as it is. "first{}second" becomes two lines.
        if (text.compare(i, 2, "{}") == 0) {
            added += "\r\n";
            ++i;
        } else {
            added += text[i];
        }
    }
    std::string stored;
    if (store_.ReadText(lastStoredId_, number, stored)) stored += "\r\n";
    return WriteText(lastStoredId_, number, stored + added);
}

}  // namespace korvan::objects
