#pragma once
// The store operations of the user-data copy (archives, LST text files, received object
// sentences): storing a copied object beside, over or instead of its stored twin, storing a
// route transferred from the partner station under its own id, counting points and index
// lines, and adding texts. They work on TDbObj's files and ids. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "objects/StoreRecords.h"
#include "outside/recordengine/Status.h"

namespace korvan::objects {

class TDbObj;

// The answers of the "Replace ?" window.
enum class ReplaceAnswer { kYes, kNo, kYesToAll, kNoToAll };

// What the copy's store operations need of the main program.
class ProgramForUserDataStore {
public:
    virtual ~ProgramForUserDataStore() = default;
    virtual uint32_t Now() const = 0;  // seconds since 1970
    // Routes are replicated to the partner station (marker SetRtReplicateActive.txt).
    virtual bool ReplicationActive() const = 0;
    virtual bool ThirdUnit() const = 0;  // option "unit_3"
    // Sets the main window's replication countdown (ticks of its 10-second timer).
    virtual void SetReplicationCountdown(int ticks) = 0;
    // "Replace ?": a copied object older than its stored twin of the same kind and place.
    virtual ReplaceAnswer AskReplace(const IdRecord& stored, const IdRecord& incoming) = 0;
};

inline constexpr int16_t kReplicatedRouteType = 27;  // changed, not yet acknowledged by the partner station
inline constexpr int16_t kReceivedRouteType = 28;    // the partner station holds it as stored here

// What became of a route acknowledgement of the partner station.
enum class RouteAcknowledgement {
    kTaken,                  // the route was marked 27 and is now 28
    kActiveRouteChanging,    // the route in hand changed again since it was sent: it stays marked
    kActiveRouteUnmeasured,  // the route in hand waits for its length and point count: it stays marked
    kNoRoute,                // no stored route has that id
    kNotMarked,              // the stored route was not waiting for an acknowledgement
};

class UserDataStore {
public:
    UserDataStore(TDbObj& store, ProgramForUserDataStore& program) : store_(store), program_(program) {}

    TDbObj& Store() { return store_; }
    ProgramForUserDataStore& Program() { return program_; }

    // A new run of the copy: forgets the "Yes to all" / "No to all" answer and any failed write.
    void BeginRun() {
        answer_ = ReplaceAnswer::kYes;
        writeFailure_ = rec::kNoError;
    }
    // The engine status of the first write of the run that the store failed (a record refused
    // for a twin or a taken key is none), kNoError when every write was taken. A copy that writes inside one
    // transaction undoes it all then.
    rec::Status WriteFailure() const { return writeFailure_; }
    void ForgetWriteFailure() { writeFailure_ = rec::kNoError; }

    // Stores `record` as a new object: an identical twin (same kind, place and time) or, with
    // `duplicateMarker`, any twin refuses it; an older copy replaces a newer twin only when the
    // operator says so; otherwise the twin is deleted. idRange 0 keeps the record's id, any
    // other gives a new one from that range. True when stored.
    bool StoreImportedObject(IdRecord& record, int idRange, bool duplicateMarker);
    // Stores a transferred route under its own id, replacing the route of that id: from the
    // partner station itself it counts as acknowledged (28), so that it is not sent back; from
    // any other station (or on a third unit) it is marked for the partner (27) and its
    // replication starts.
    bool StoreTransferredRoute(IdRecord& record, bool fromPartner);
    // The partner station took over route `routeId`: a stored route marked 27 becomes 28 and
    // is rewritten. The route in hand (`activeRouteId`) keeps its mark while a replication is
    // due (`replicationDue`: it may have changed since it was sent) and while its stored length
    // or point count is 0 (the store drawing is about to measure it and mark it anew).
    RouteAcknowledgement AcknowledgeReplicatedRoute(int32_t routeId, int32_t activeRouteId, bool replicationDue);
    int32_t LastStoredId() const { return lastStoredId_; }

    // Consecutive point records 1, 2, ... stored for `id`.
    int CountObjectPoints(int32_t id);
    // Index lines (kind 10) bound to route `routeId`.
    int CountRouteIndexLines(int32_t routeId);
    void DeleteRouteIndexLines(int32_t routeId);

    // Sets the text record (id, number) to `text` (Windows-1252), cut to what a record holds.
    bool WriteText(int32_t id, uint16_t number, std::string_view text);
    // Appends to the text record (LastStoredId(), number): CR LF and the text when there is
    // one; each "{}" of `text` becomes CR LF.
    bool AppendObjectText(uint16_t number, std::string_view text);
    // The store's point buffer added or rewritten (TDbObj::WritePointBuffer); true when added.
    bool SavePoint();
    // An object header added at its position or beside it (TDbObj::AddHeaderNudged); true when
    // stored.
    bool AddHeaderNudged(IdRecord& header, bool nudgeLatitude, int tries);

private:
    TDbObj& store_;
    ProgramForUserDataStore& program_;
    // Notes the first failed write; true when `s` is kNoError.
    bool Taken(rec::Status s);

    ReplaceAnswer answer_ = ReplaceAnswer::kYes;
    int32_t lastStoredId_ = 0;
    rec::Status writeFailure_ = rec::kNoError;
};

}  // namespace korvan::objects
