/*
 * Keeps the mariner's objects in four record files: opens them, repairs their indexes, hands out
 * ids, and reads, writes and deletes headers, points and texts that are tied together by an object
 * id. SetFileNames must run before OpenDatabase, since the file definitions it builds feed the
 * opening, the rebuild and the log folder. Most lookups go through an index read that also selects
 * the record which a following update or removal acts on, so the two calls belong together.
 * Own-ship recording runs from StartTrack or ResumeTrack through RecordTrackPoint to SavePoint,
 * sharing the track counters and the public header and point buffers, which the next operation
 * overwrites.
 */
#include "objects/TDbObj.h"

#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Paths.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

namespace korvan::objects {

namespace fs = std::filesystem;
using rec::Bytes;
using rec::kDuplicateKey;
using rec::kDuplicatesPurged;
using rec::kNoError;
using rec::Status;

int32_t StoreUnits(double degrees)
{
    // A value read back from a stored unit (units / 600000) comes out a hair off the unit in
    // floating point; truncating that would lose a unit on every save of a loaded object.
    const double units = degrees * 600000.0;
    const double nearest = std::round(units);
    // At 180 degrees the value is 108000000 units, which fits an int32, and a double there still
    // resolves about 1.5e-8, so the 1e-6 window absorbs rounding noise without catching real
    // fractions: 7.9999999999 gives 8, 7.9 gives 7 and -7.9 gives -7.
    return int32_t(std::abs(units - nearest) < 1e-6 ? nearest : std::trunc(units));
}

namespace {

// Captions of the start-up and rebuild error boxes, by file.
struct FileCaptions {
    // OpenOne uses create and open; RebuildDatabase uses close, rebuild and reopen. The error box
    // also looks up its language section by this caption, so rewording one here detaches it from
    // its translated messages.
    const char* create;
    const char* open;
    const char* close;
    const char* rebuild;
    const char* reopen;
};
constexpr FileCaptions kIdCaptions{"db CreateId ERROR", "db OpenId ERROR", "db CloseId", "db RebuildId", "db OpenId"};
constexpr FileCaptions kPointCaptions{"db CreatePoint ERROR", "db OpenPoint", "db ClosePoint", "db RebuildPoint",
                                      "db OpenPoint"};
constexpr FileCaptions kInfoCaptions{"db CreateInfo ERROR", "db OpenInfo ERROR", "db CloseInfo", "db RebuildInfo",
                                     "db OpenInfo"};
// RebuildDatabase does not handle the AIS file, so just the first two captions of this set come
// into use.
constexpr FileCaptions kAisCaptions{"db CreateAis", "db OpenAis", "", "", ""};

// A rebuild that had to drop duplicates still leaves a file set that can be opened, so it counts
// as success.
bool RebuildSucceeded(Status s) { return s == kNoError || s == kDuplicatesPurged; }

// Begins a transaction unless one is open; commits at the end of the scope.
class WriteScope {
public:
    // Scopes nest: SaveTargetTrack opens one and reaches DeleteObject through NewObjectId, whose
    // own scope then finds a transaction running and leaves both begin and commit to the outer
    // one.
    explicit WriteScope(rec::RecordEngine& engine) : engine_(engine), own_(!engine.InTransaction()) {
        if (own_) engine_.Begin();
    }
    // Runs on early returns as well, so whatever was written before the return is committed, not
    // undone. A destructor has no status to hand back, hence the log entry.
    ~WriteScope() {
        if (own_ && engine_.Commit() != kNoError)
            win::LogError("TDbObj", "store commit failed: " + engine_.LastErrorText());
    }

private:
    rec::RecordEngine& engine_;
    bool own_;
};

}  // namespace

// The seed matters to NewObjectId alone, which takes random steps for range 9.
TDbObj::TDbObj(TrackCounters counters)
    : track(counters), random_(uint32_t(std::chrono::steady_clock::now().time_since_epoch().count())) {}

void TDbObj::ErrorBox(std::string_view caption, int number, unsigned flags) {
    // Logged before the hook is called, because a box with kStopBox ends the program.
    win::LogError("TDbObj", std::string(caption) + " " + std::to_string(number) +
                                (engine_.LastErrorText().empty() ? "" : ": " + engine_.LastErrorText()));
    if (links.showErrorBox) links.showErrorBox(caption, number, flags);
}

// Record times and the age test in DeleteObject both use this clock, so they stay comparable when
// the station time differs from the computer's.
uint32_t TDbObj::Now() const {
    if (links.stationTimeUtc) return links.stationTimeUtc();
    return uint32_t(std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count());
}

// Without a hook the sample is all zeros, which RecordTrackPoint takes as having no position.
OwnShipSample TDbObj::OwnShip() const { return links.ownShip ? links.ownShip() : OwnShipSample{}; }

// ---- files

void TDbObj::SetFileNames(const fs::path& programFolder) {
    // The folders as the installation spells them (a folder copied over may differ in case).
    id_ = IdFileDef(win::ResolveNoCase(programFolder, "Data_A/id"));
    point_ = PointFileDef(win::ResolveNoCase(programFolder, "Data_A/point"));
    info_ = InfoFileDef(win::ResolveNoCase(programFolder, "Data_A/info"));
    ais_ = AisFileDef(win::ResolveNoCase(programFolder, "Replay/aisinfo"));
}

const rec::FileDef& TDbObj::Definition(int16_t dataFileNumber) const {
    switch (dataFileNumber) {
    case kPointFile: return point_;
    case kInfoFile: return info_;
    case kAisFile: return ais_;
    // An unknown number gets the Id file's definition and no error, so callers must pass a valid
    // file number.
    default: return id_;
    }
}

// Open; else rebuild the indexes and open again; create only a file that is not there.
Status TDbObj::OpenOne(const rec::FileDef& def, std::string_view what, bool& firstAttempt) {
    const FileCaptions& c = def.dataFileNumber == kIdFile      ? kIdCaptions
                            : def.dataFileNumber == kPointFile ? kPointCaptions
                            : def.dataFileNumber == kInfoFile  ? kInfoCaptions
                                                               : kAisCaptions;
    // Stays false after a rebuild or a creation; OpenDatabase uses it to decide whether to check
    // the record format of the Id file.
    firstAttempt = false;
    Status s = engine_.OpenFileSet(def);
    if (s == kNoError) {
        firstAttempt = true;
        return s;
    }
    win::Trace("TDbObj::OpenDatabase", std::string(what) + " did not open (" + std::to_string(s) + "), rebuilding");
    // A missing file also comes through here: its rebuild fails, and the existence test below then
    // sends it on to creation. From here on s holds the rebuild status, which is what the box
    // reports for a file that exists but cannot be repaired.
    s = engine_.RebuildIFile(def);
    if (RebuildSucceeded(s)) {
        s = engine_.OpenFileSet(def);
        if (s != kNoError) ErrorBox(c.open, s, kStopBox);
        return s;
    }
    if (fs::exists(def.DataPath())) {
        // Never put an empty file in place of one that holds the mariner's objects: leave it
        // for the repair program and stop.
        win::LogError("TDbObj::OpenDatabase", def.DataPath() + " cannot be opened or rebuilt (" + std::to_string(s) +
                                                  "); the files are left as they are for the repair program");
        ErrorBox(c.open, s, kStopBox);
        return s;
    }
    s = engine_.CreateFileSet(def);
    if (s != kNoError) ErrorBox(c.create, s, kStopBox);
    return s;
}

bool TDbObj::OpenDatabase() {
    // The Id file is Data_A/id below the program folder, so removing two path parts gives the
    // program folder itself.
    engine_.SetStatusLogFolder(fs::path(id_.fileName).parent_path().parent_path());
    LastStoreStatus = engine_.InitISAM(18, 20, 8);
    if (LastStoreStatus != kNoError) {
        ErrorBox("db InitISAM ERROR", LastStoreStatus, kStopBox);
        return false;
    }
    const std::pair<const rec::FileDef*, const char*> files[] = {
        {&id_, "Id file"}, {&point_, "Point file"}, {&info_, "Info file"}, {&ais_, "AIS info file"}};
    bool idFirstAttempt = false;
    for (const auto& [def, what] : files) {
        bool first = false;
        LastStoreStatus = OpenOne(*def, what, first);
        // Stops at the first file that fails; those opened before it stay open until
        // CloseDatabase.
        if (LastStoreStatus != kNoError) return false;
        if (def == &id_) idFirstAttempt = first;
    }
    if (idFirstAttempt && engine_.GetFileInfo(kIdFile, 3) != rec::kFixedRecords) {
        ErrorBox("db GetCtInfo ERROR", 301, kStopBox);
        return false;
    }
    return true;
}

bool TDbObj::RebuildDatabase() {
    const std::pair<const rec::FileDef*, const FileCaptions*> files[] = {
        {&id_, &kIdCaptions}, {&point_, &kPointCaptions}, {&info_, &kInfoCaptions}};
    // The files are about to be closed, so a running transaction is thrown away and its
    // uncommitted writes are lost. CloseDatabase, by contrast, commits.
    if (engine_.InTransaction()) engine_.Abort();
    for (const auto& [def, c] : files) {
        LastStoreStatus = engine_.CloseFileSet(*def);
        if (LastStoreStatus != kNoError) {
            ErrorBox(c->close, LastStoreStatus, kStopBox);
            return false;
        }
        std::error_code ec;
        // The index must go after the close and before the rebuild, which then makes it anew from
        // the data file. With the error code overload an index that is already absent does not
        // throw.
        fs::remove(def->IndexPath(), ec);
        LastStoreStatus = engine_.RebuildIFile(*def);
        if (!RebuildSucceeded(LastStoreStatus)) {
            ErrorBox(c->rebuild, LastStoreStatus, kStopBox);
            return false;
        }
        // A failure at any step returns at once, leaving this file unopened and the files after it
        // in the list untouched.
        LastStoreStatus = engine_.OpenFileSet(*def);
        if (LastStoreStatus != kNoError) {
            ErrorBox(c->reopen, LastStoreStatus, kStopBox);
            return false;
        }
    }
    return true;
}

void TDbObj::CloseDatabase() {
    if (engine_.InTransaction()) engine_.Commit();
    engine_.CloseISAM();
}

// ---- ids and lists

int32_t TDbObj::RouteIdBase() const { return links.routeIdBase ? links.routeIdBase() : 0; }

// Counts up from the base of the range to the first id that has no header, so range 1 gives 1001,
// or 1003 when 1001 and 1002 are taken. Nothing is reserved: the id stays free until the caller
// stores a header under it, so a second call before that can return the same id.
int32_t TDbObj::NewObjectId(int range) {
    int32_t id = 0;
    switch (range) {
    case 1: id = 1000; break;
    case 2: id = RouteIdBase(); break;
    // Per the rule for the id base, installation number 3 gives (3 + 50000) * 10000 = 500030000,
    // so its first route id is 500030001.
    case 3: id = 10000; break;
    case 4: id = 9000; break;
    case 5: id = 20000; break;
    case 9: id = 100000; break;
    case 10: id = 200000; break;
    default: id = 0; break;
    }
    do {
        // Range 9 advances by a random 1 to 100 each time: a first step of 37 gives 100037, and if
        // that is taken a step of 5 gives 100042.
        id += range == 9 ? 1 + int32_t(random_() % 100) : 1;
    } while (engine_.KeyExists(IdIndex, StoreKey::Id(engine_, id)) != 0);
    // The route kind is passed whatever the range, because only that branch of DeleteObject also
    // clears index lines. No header can be hit, as the id was just found free.
    DeleteObject(kKindRoute, id);  // points, texts and index lines left under the id
    return id;
}

int TDbObj::NewExtraPointNumber(int32_t id) {
    for (int n = 501; n < 550; ++n)
        if (engine_.KeyExists(PointIndex, StoreKey::Point(engine_, id, uint16_t(n))) == 0) return n;
    return -1;
}

void TDbObj::AddToShownList(int32_t id) {
    // Zero marks a free slot. The loop stops short of the last slot, so once the first 99 are
    // filled each further id overwrites slot 100 and the earlier 99 stay.
    for (size_t i = 0; i + 1 < ShownObjectList.size(); ++i) {
        if (ShownObjectList[i] == 0) {
            ShownObjectList[i] = id;
            return;
        }
    }
    ShownObjectList.back() = id;
}

bool TDbObj::IsShown(int32_t id) const {
    if (id == track.currentTrackId) return true;
    for (const int32_t entry : ShownObjectList) {
        // The first zero ends the search, so the list must stay packed: code that removes an entry
        // has to close the gap, or the ids behind it no longer count as shown.
        if (entry == 0) return false;
        if (entry == id) return true;
    }
    return false;
}

// ---- headers

Status TDbObj::AddHeaderNudged(IdRecord& header, bool nudgeLatitude, int tries) {
    Status s = engine_.InsertRecord(kIdFile, Bytes(header));
    // The first insert counts as a try, so 100 tries allow 99 moves, at most 99/600000 = 0.000165
    // degree. Any status other than a duplicate ends the loop. The moves are made in the caller's
    // header, which therefore holds the stored position afterwards, or the last one tried.
    for (int i = 1; s == kDuplicateKey && i < tries; ++i) {
        (nudgeLatitude ? header.lat1 : header.lon1) += 1;
        s = engine_.InsertRecord(kIdFile, Bytes(header));
    }
    return s;
}

// A successful read also makes this the current record of the Id file, which DeleteObject then
// removes and UpdateTrackHeader rewrites.
Status TDbObj::ReadHeader(int16_t kind, int32_t id, IdRecord& out) {
    return engine_.ReadEqual(KindIdIndex, StoreKey::KindId(engine_, kind, id), Bytes(out));
}

// ---- texts and routes

bool TDbObj::ReadText(int32_t id, uint16_t number, std::string& text) {
    InfoHead head;
    // Reads just the fixed head to select the record; the length and the full read that follow
    // refer to that selection. The text is assigned at the very end, so it is unchanged when false
    // is returned.
    if (engine_.ReadEqual(InfoIndex, StoreKey::Info(engine_, id, number), Bytes(head)) != kNoError) return false;
    const long length = engine_.VarRecordLength(kInfoFile);
    if (length < long(sizeof(InfoHead))) return false;
    std::vector<uint8_t> record(static_cast<size_t>(length));
    if (engine_.ReadVarRecord(kInfoFile, record) != kNoError) return false;
    const auto* begin = reinterpret_cast<const char*>(record.data()) + sizeof(InfoHead);
    const auto* end = reinterpret_cast<const char*>(record.data()) + record.size();
    // Takes the bytes up to the first zero, or up to the end of the record if there is none.
    text.assign(begin, std::find(begin, end, '\0'));
    return true;
}

bool TDbObj::WriteText(int32_t id, uint16_t number, std::string_view text) {
    if (text.size() > kInfoTextMax) text = text.substr(0, kInfoTextMax);
    // The extra byte stays zero and ends the text, so "Dock" takes the head plus 5 bytes.
    std::vector<uint8_t> record(sizeof(InfoHead) + text.size() + 1, 0);
    InfoHead head;
    head.id = id;
    head.number = number;
    std::memcpy(record.data(), &head, sizeof head);
    std::memcpy(record.data() + sizeof(InfoHead), text.data(), text.size());
    InfoHead found;
    // The lookup both chooses between rewrite and add and selects the record that the update
    // replaces.
    if (engine_.ReadEqual(InfoIndex, StoreKey::Info(engine_, id, number), Bytes(found)) == kNoError)
        return engine_.UpdateVarRecord(kInfoFile, record) == kNoError;
    return engine_.InsertVarRecord(kInfoFile, record) == kNoError;
}

bool TDbObj::DeleteText(int32_t id, uint16_t number) {
    InfoHead found;
    if (engine_.ReadEqual(InfoIndex, StoreKey::Info(engine_, id, number), Bytes(found)) != kNoError) return true;
    return engine_.RemoveVarRecord(kInfoFile) == kNoError;
}

bool TDbObj::LoadStoredRoute(int32_t id, core::R_typ& route, const RouteLoadOptions& options,
                             RouteLoadOutcome& outcome) {
    IdRecord header;
    // Checked before anything is set, so the route is untouched when the id has no header.
    if (ReadHeader(kKindRoute, id, header) != kNoError) return false;
    route.routeId = id;
    route.loadPending = 1;
    StoredRouteLoad load(route, header, options);
    rec::BatchRequest request;
    // Only the first 4 key bytes, those of the id, have to match, so the batch returns the points
    // of this route whatever their number.
    request.significantLength = 4;
    const StoreKey key = StoreKey::Point(engine_, id, 0);
    std::memcpy(request.key, key.Bytes().data(), 4);
    std::vector<uint8_t> buffer(21000);
    constexpr size_t kEntry = 4 + sizeof(PointRecord);
    // The first call starts the batch and later ones continue it, each filling the buffer with as
    // many entries as fit. An entry is 4 bytes followed by the point record, hence the offset of 4
    // in the copy.
    for (uint16_t mode = rec::kBatchStart; engine_.BatchRead(PointIndex, request, buffer, mode) == kNoError;
         mode = rec::kBatchContinue) {
        for (int i = 0; i < request.placed; ++i) {
            PointRecord point;
            std::memcpy(&point, buffer.data() + size_t(i) * kEntry + 4, sizeof point);
            std::string text;
            const bool hasText = ReadText(id, point.number, text);
            load.AddPoint(point, text, hasText);
        }
        if (!request.moreFollow) break;
    }
    // Ends the batch however the loop was left, so the next route load starts a fresh one.
    engine_.BatchRead(PointIndex, request, buffer, rec::kBatchEnd);
    outcome = load.Finish();
    return true;
}

// ---- deletion

void TDbObj::RemoveAllOf(int16_t index, int16_t file, int32_t id) {
    // One buffer serves both files, so it must hold the fixed part of either record.
    uint8_t fixed[sizeof(PointRecord)] = {};
    int32_t owner = 0;
    Status s = engine_.ReadAtLeast(index, index == PointIndex ? StoreKey::Point(engine_, id, 0)
                                                              : StoreKey::Info(engine_, id, 0),
                                   fixed);
    while (s == kNoError) {
        // Point and text records both keep the owner id at byte offset 2. A layout change that
        // moves it would make this loop stop early or remove another object's records.
        std::memcpy(&owner, fixed + 2, 4);
        // Keys are ordered by id and then number, and the walk starts at number 0, so the first
        // foreign id means that nothing of this object is left.
        if (owner != id) break;
        if ((s = engine_.RemoveRecord(file)) != kNoError) break;
        s = engine_.ReadNext(index, fixed);
    }
    if (s != kNoError && s != rec::kNotFound)
        win::LogError("TDbObj::DeleteObject", "removing records of " + std::to_string(id) + ": status " + std::to_string(s));
}

void TDbObj::DeleteObject(int16_t kind, int32_t id) {
    IdRecord found;
    // The track being recorded is never deleted, whatever the shared buffer holds. Points left
    // under its id without a header (start-up clean-up) are not a track and do go.
    if (id != 0 && id == track.currentTrackId && ReadHeader(kKindTrack, id, found) == kNoError) return;
    LastStoreStatus = ReadHeader(kind, id, found);
    WriteScope scope(engine_);
    if (LastStoreStatus == kNoError && found.kind == kind) {
        // Computed in 64 bits, so a header time later than the clock gives a negative age, which
        // counts as young, instead of wrapping to a huge one.
        const int64_t age = int64_t(Now()) - int64_t(found.time);
        // 8035200 seconds are 93 * 86400, that is 93 days. A track of type 3, or one with a length
        // of 1 or less, can be deleted at any age.
        if (kind == kKindTrack && found.type != 3 && age < 8035200 && found.length > 1) {
            if (links.TrackDeleteNotice && found.count > 1) {
                // Cleared before the box is shown, so deleting several young tracks in a row
                // brings up one notice.
                links.TrackDeleteNotice = false;
                const std::string text = links.languageText ? links.languageText("AuxText", "22") : std::string();
                if (links.pointAtMessageAnchor) links.pointAtMessageAnchor();
                if (links.messageBox) links.messageBox(text, "Info !", vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_TASKMODAL);
            }
            if (links.copyTrackCount > 0) --links.copyTrackCount;
            return;
        }
        LastStoreStatus = engine_.RemoveRecord(kIdFile);
    }
    // Runs even when no header was found; NewObjectId and ResumeTrack rely on this to clear
    // records left under an id without one.
    RemoveAllOf(PointIndex, kPointFile, id);
    RemoveAllOf(InfoIndex, kInfoFile, id);
    if (kind != kKindRoute) return;
    IdRecord line;
    // INT32_MIN is the lowest possible id, so the walk begins at the first index line and ends
    // when the kind changes.
    Status s = engine_.ReadAtLeast(KindIdIndex, StoreKey::KindId(engine_, kKindIndexLine, INT32_MIN), Bytes(line));
    while (s == kNoError && line.kind == kKindIndexLine) {
        // An index line holds the id of its route in the time field, which no index used here
        // covers, so every line is looked at.
        if (int32_t(line.time) == id && (s = engine_.RemoveRecord(kIdFile)) != kNoError) break;
        s = engine_.ReadNext(KindIdIndex, Bytes(line));
    }
    if (s != kNoError && s != rec::kNotFound)
        win::LogError("TDbObj::DeleteObject", "removing the index lines of route " + std::to_string(id) + ": status " + std::to_string(s));
}

// ---- past-track recording

bool TDbObj::ResumeTrack(const TrackCounters& saved) {
    track = saved;
    IdRecord header;
    if (saved.currentTrackId != 0 && ReadHeader(kKindTrack, saved.currentTrackId, header) == kNoError) {
        // If the settings saved 40 and points 41 to 43 are stored, the counter becomes 43 and the
        // next point is 44. The search stops at the first missing number and never passes the
        // int16 limit.
        while (track.pointCounter < std::numeric_limits<int16_t>::max() &&
               engine_.KeyExists(PointIndex, StoreKey::Point(engine_, track.currentTrackId, uint16_t(track.pointCounter + 1))) != 0)
            ++track.pointCounter;
        return true;
    }
    // Cleared before the call below, so that DeleteObject does not take this id for the track
    // being recorded and keep it.
    track.currentTrackId = 0;
    DeleteObject(kKindTrack, saved.currentTrackId);
    if (links.trackCountersChanged) links.trackCountersChanged(track);
    return false;
}

void TDbObj::StartTrack() {
    const int32_t id = NewObjectId(1);
    const OwnShipSample own = OwnShip();
    HeaderBuffer = {};
    HeaderBuffer.kind = kKindTrack;
    HeaderBuffer.id = id;
    // Start and end are the same at first; UpdateTrackHeader later moves the end and leaves the
    // start.
    HeaderBuffer.lat1 = HeaderBuffer.lat2 = StoreUnits(own.latDeg);
    HeaderBuffer.lon1 = HeaderBuffer.lon2 = StoreUnits(own.lonDeg);
    HeaderBuffer.time = Now();
    HeaderBuffer.type = 1;
    // A track starting exactly where a stored one starts is moved east by a unit, as the other
    // header writers do; the id is taken only once its header is stored.
    const Status s = AddHeaderNudged(HeaderBuffer, false, 100);
    // The counters are still unchanged here, so after a refusal recording goes on under the
    // previous track.
    if (s != kNoError) {
        ErrorBox("StartTrack ERROR, Database will be rebuilt!", s, kWarningBox);
        // Running out of free positions says nothing about the state of the indexes, so a
        // duplicate does not lead to a rebuild.
        if (s != kDuplicateKey) RebuildDatabase();
        return;
    }
    track.previousTrackId = track.currentTrackId;
    track.currentTrackId = id;
    track.pointCounter = 0;
    track.distanceNm = 0;
    // RecordTrackPoint reports the counters itself when it stores a point. Without a position it
    // does not, and the new track id must still reach the settings.
    if (!RecordTrackPoint() && links.trackCountersChanged) links.trackCountersChanged(track);
}

void TDbObj::UpdateTrackHeader() {
    if (ReadHeader(kKindTrack, track.currentTrackId, HeaderBuffer) != kNoError) return;
    const OwnShipSample own = OwnShip();
    HeaderBuffer.lat2 = StoreUnits(own.latDeg);
    HeaderBuffer.lon2 = StoreUnits(own.lonDeg);
    HeaderBuffer.length = 0;
    HeaderBuffer.count = 0;
    RecordTrackPoint();
    // Rewrites the record selected by ReadHeader above, so nothing added in between may read
    // another header from the Id file. Recording a point normally touches the Point file alone.
    const Status s = engine_.UpdateRecord(kIdFile, Bytes(HeaderBuffer));
    if (s != kNoError) win::LogError("TDbObj::UpdateTrackHeader", "header rewrite failed: " + std::to_string(s));
}

bool TDbObj::RecordTrackPoint() {
    const OwnShipSample own = OwnShip();
    if (own.lonDeg == 0 && own.latDeg == 0) return false;
    lastLonDeg_ = own.lonDeg;
    lastLatDeg_ = own.latDeg;
    // With no track running the position is still remembered and the result is true; nothing is
    // stored.
    if (track.currentTrackId == 0) return true;
    // Raised and reported before the write, so a point that fails to be stored leaves a gap and
    // its number is not used again.
    ++track.pointCounter;
    if (links.trackCountersChanged) links.trackCountersChanged(track);
    PointBuffer = {};
    PointBuffer.id = track.currentTrackId;
    PointBuffer.number = uint16_t(track.pointCounter);
    PointBuffer.lat = StoreUnits(own.latDeg);
    PointBuffer.lon = StoreUnits(own.lonDeg);
    PointBuffer.time = Now();
    // Values are stored as scaled whole numbers with the rest cut off: 12.37 knots becomes 123,
    // 8.5 degrees of water temperature 850 and a wind of 7.256 m/s 725.
    PointBuffer.speed = int16_t(std::trunc(own.sogKn * 10));
    PointBuffer.course = int16_t(std::trunc(own.cogDeg * 10));
    PointBuffer.temperature = int16_t(std::trunc(own.waterTempC * 100));
    PointBuffer.depth = uint16_t(std::trunc(own.depthM * 10));
    PointBuffer.depthScale = int16_t(std::trunc(own.depthM * 10));
    PointBuffer.windSpeed = uint16_t(std::trunc(own.windSpeedMs * 100));
    PointBuffer.windDirection = uint16_t(std::trunc(own.windDirDeg * 10));
    PointBuffer.mark = links.markRequested && links.markRequested() ? 1 : 0;
    SavePoint();
    return true;
}

Status TDbObj::WritePointBuffer(bool& added) {
    PointRecord stored;
    // Set before the write, so after a failure the caller still knows whether an add or a rewrite
    // was refused. When the point exists, this read also selects it for the update.
    added = engine_.ReadEqual(PointIndex, StoreKey::Point(engine_, PointBuffer.id, PointBuffer.number),
                              Bytes(stored)) != kNoError;
    return added ? engine_.InsertRecord(kPointFile, Bytes(PointBuffer)) : engine_.UpdateRecord(kPointFile, Bytes(PointBuffer));
}

bool TDbObj::SavePoint() {
    bool added = false;
    const Status s = WritePointBuffer(added);
    if (s == kNoError) return added;
    if (!added) {
        win::LogError("TDbObj::SavePoint", "point rewrite failed: " + std::to_string(s));
        return false;
    }
    ErrorBox("SavePoint ERROR, Database will be rebuilt!", s, kWarningBox);
    RebuildDatabase();
    return true;
}

void TDbObj::SaveTargetTrack(std::vector<TargetHistoryEntry>& history, int16_t typeCode, std::string_view name) {
    const size_t n = history.size();
    if (n <= 4) return;
    // Header and points share one transaction, which is committed when the function ends.
    WriteScope scope(engine_);
    HeaderBuffer = {};
    HeaderBuffer.kind = kKindTrack;
    HeaderBuffer.id = NewObjectId(4);
    HeaderBuffer.count = int16_t(n);
    // The history runs from newest to oldest, so the track starts at the last entry and ends at
    // entry 0.
    HeaderBuffer.lat1 = StoreUnits(history[n - 1].latDeg);
    HeaderBuffer.lon1 = StoreUnits(history[n - 1].lonDeg);
    HeaderBuffer.lat2 = StoreUnits(history[0].latDeg);
    HeaderBuffer.lon2 = StoreUnits(history[0].lonDeg);
    HeaderBuffer.time = Now();
    HeaderBuffer.type = typeCode;
    win::StoreFixedText(HeaderBuffer.text, sizeof HeaderBuffer.text, name.empty() ? std::string_view("ARPA") : name);
    if (const Status s = engine_.InsertRecord(kIdFile, Bytes(HeaderBuffer)); s != kNoError) {
        win::LogError("TDbObj::SaveTargetTrack", "the track header was refused (status " + std::to_string(s) +
                                                     "): the target's history is not stored and stays");
        // The history is left whole, so a later call can try to store it again.
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        PointBuffer = {};
        PointBuffer.id = HeaderBuffer.id;
        // Numbers follow the history order: point 1 is the newest and point n the oldest, so times
        // fall as numbers rise.
        PointBuffer.number = uint16_t(i + 1);
        PointBuffer.lat = StoreUnits(history[i].latDeg);
        PointBuffer.lon = StoreUnits(history[i].lonDeg);
        PointBuffer.speed = int16_t(std::trunc(history[i].sogKn * 10));
        PointBuffer.course = int16_t(std::trunc(history[i].cogDeg * 10));
        PointBuffer.time = history[i].time;
        SavePoint();
    }
    // Copied to the front before the resize drops it. With one entry left, four more must arrive
    // before the next call stores a track again.
    history[0] = history[n - 1];
    history.resize(1);
}

}  // namespace korvan::objects
