/*
 * Copies the usable objects of one data folder into a fresh set of id, point and info files.
 * RebuildDataFolder opens the old set, creates the new one and walks the id records by kind and
 * id. For each record Rebuilder::Kept decides and measures, and CopyObject then writes points,
 * point texts, the id record and the object's own text, using the chain and source that Kept
 * found. The adds lie between one Begin and one Commit or Abort, and the first refused record ends
 * the walk.
 */
#include "apps/repair/rebuild/FolderRebuild.h"

#include "apps/repair/common/DataFolders.h"
#include "apps/repair/common/ObjectRules.h"
#include "apps/repair/common/StoreEngine.h"
#include "objects/StoreKeys.h"
#include "objects/StoreRecords.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace korvan::repair {

namespace fs = std::filesystem;
using objects::IdRecord;
using objects::InfoHead;
using objects::PointRecord;
using objects::StoreKey;

namespace {

constexpr uint16_t kKeptNumbersFrom = 500;
constexpr std::size_t kInfoRecordBytes = 4808;  // 8-byte fixed part and at most 4800 bytes of text
constexpr int16_t kRouteTypeWholeMiles = 30;
constexpr float kWholeMilesAbove = 6500.0f;
constexpr double kMaxLengthField = 65535.0;

// Both arrays are in the order id, point, info, which is also the order of the names used in error
// texts; keep the three in step.
struct Files {
    std::array<rec::FileDef, 3> old;    // id, point, info of the folder
    std::array<rec::FileDef, 3> fresh;  // the new ones in Data_Temp
};

Files Definitions(const fs::path& folder, const fs::path& temp) {
    // The new files get their own file numbers because both sets are open in the engine at the
    // same time.
    Files f{{objects::IdFileDef(folder / "id"), objects::PointFileDef(folder / "point"), objects::InfoFileDef(folder / "info")},
            {objects::IdFileDef(temp / "id", kNewIdFile), objects::PointFileDef(temp / "point", kNewPointFile),
             objects::InfoFileDef(temp / "info", kNewInfoFile)}};
    for (auto* set : {&f.old, &f.fresh}) {
        for (rec::FileDef& def : *set) def.tempFileNumber = kTempForOpen;
    }
    return f;
}

// Holds the engine, the log and the text of the last failure. A method that returns false or
// nullopt has set that text through Add, and the caller must stop and read it with Error.
class Rebuilder {
public:
    Rebuilder(rec::RecordEngine& engine, RepairLog& log) : engine_(engine), log_(log) {}

    // A key already taken counts as success, so one doubled record in a damaged store does not end
    // the whole rebuild. Any other refusal does.
    bool Add(int16_t file, std::span<const uint8_t> record, bool variable, const char* what) {
        const rec::Status s = variable ? engine_.InsertVarRecord(file, record) : engine_.InsertRecord(file, record);
        if (s == rec::kNoError) return true;
        if (s == rec::kDuplicateKey) {
            log_.AddLine(std::string("Skipped a ") + what + " record whose key is already taken.", false);
            return true;
        }
        error_ = std::string("Add ") + what + " record error " + std::to_string(s);
        return false;
    }

    // Copies the info record found by the last keyed read into the new info file with the owner
    // and sequence number given.
    bool CopyInfo(int32_t owner, uint16_t number, bool renumber) {
        // Length and content both belong to the record that the last InfoExists found, so no other
        // read of the info file may come between that call and this one. Longer records are cut to
        // 4808 bytes.
        const long length = std::min<long>(engine_.VarRecordLength(objects::kInfoFile), kInfoRecordBytes);
        // A record too short for its fixed part, or one that cannot be read, is left out without
        // failing the object.
        if (length < static_cast<long>(sizeof(InfoHead))) return true;
        std::vector<uint8_t> record(static_cast<std::size_t>(length));
        if (engine_.ReadVarRecord(objects::kInfoFile, record) != rec::kNoError) return true;
        if (renumber) {
            InfoHead head;
            // The head is changed in a copy, since a plain byte buffer must not be accessed as an
            // InfoHead.
            std::memcpy(&head, record.data(), sizeof head);
            head.id = owner;
            head.number = number;
            std::memcpy(record.data(), &head, sizeof head);
        }
        return Add(kNewInfoFile, record, true, "info");
    }

    bool InfoExists(int32_t owner, uint16_t number) {
        InfoHead head;
        return engine_.ReadEqual(objects::InfoIndex, StoreKey::Info(engine_, owner, number), rec::Bytes(head)) == rec::kNoError;
    }

    // Copies the chain of `chainOwner` as the points of `object`; the number of points copied.
    std::optional<uint16_t> CopyPoints(int32_t object, int32_t chainOwner, bool fromSource) {
        uint16_t n = 0;
        PointRecord point;
        rec::Status s = engine_.ReadAtLeast(objects::PointIndex, StoreKey::Point(engine_, chainOwner, 0), rec::Bytes(point));
        while (s == rec::kNoError && point.id == chainOwner) {
            // Counted before use, so numbering starts at 1: points 3, 7 and 8 become 1, 2 and 3. A
            // point numbered 512 keeps its number but is still counted.
            ++n;
            PointRecord copy = point;
            if (fromSource) copy.id = object;
            if (point.number < kKeptNumbersFrom) copy.number = n;
            if (!Add(kNewPointFile, rec::Bytes(copy), false, "point")) return std::nullopt;
            // The text is looked up under the point's old number and stored under the new one: the
            // text of point 7 above goes to number 2.
            bool found = InfoExists(chainOwner, point.number);
            // For a replica the source's text comes first; its own text of the same number serves
            // only where the source has none.
            if (!found && fromSource) found = InfoExists(object, point.number);
            if (found && !CopyInfo(object, n, true)) return std::nullopt;
            // The info lookups and the adds leave the point file's current record where it is.
            s = engine_.ReadNext(objects::PointIndex, rec::Bytes(point));
        }
        return n;
    }

    // Besides the verdict this fills in chain and source, which CopyObject needs. For kinds
    // without a measured chain they stay as the caller passed them.
    bool Kept(IdRecord& record, PointChain& chain, std::optional<int32_t>& source) {
        switch (record.kind) {
            case objects::kKindTrack:
            case objects::kKindRoute:
            case objects::kKindLine:
                chain = MeasurePointChain(engine_, record.id);
                // This comes before the usability test because it may replace the chain: a replica
                // left with one point is kept when its source route has a usable chain.
                source = FindReplicaSource(engine_, record, chain);
                return IsUsableChain(chain.count, chain.lengthNm);
            case objects::kKindCircle:
            case objects::kKindRectangle:
                return !IsTooSmall(record);
            case objects::kKindIndexLine:
                // In an index line the time field carries the id of its route. The route is looked
                // up among the old records, so the order of copying does not matter.
                return engine_.KeyExists(objects::KindIdIndex,
                                         StoreKey::KindId(engine_, objects::kKindRoute, static_cast<int32_t>(record.time))) != 0;
            default:
                return true;
        }
    }

    // The points go first because the id record stores how many were copied. With a source, the
    // points are read from the source route but written under this object's id.
    bool CopyObject(IdRecord record, const PointChain& chain, std::optional<int32_t> source) {
        IdRecord copy = record;
        if (record.kind != objects::kKindSymbol && record.kind != objects::kKindIndexLine) {
            const std::optional<uint16_t> n = CopyPoints(record.id, source.value_or(record.id), source.has_value());
            if (!n) return false;
            copy.count = static_cast<int16_t>(*n);
            if (record.kind == objects::kKindTrack || record.kind == objects::kKindRoute || record.kind == objects::kKindLine) {
                StoreChainLength(record.kind, chain.lengthNm, copy.type, copy.length);
            }
        }
        if (!Add(kNewIdFile, rec::Bytes(copy), false, "id")) return false;
        // Number 0 is the text of the object itself; copied point texts are numbered from 1, so
        // the two do not collide in the new file.
        if (InfoExists(record.id, 0) && !CopyInfo(record.id, 0, false)) return false;
        return true;
    }

    const std::string& Error() const { return error_; }

private:
    rec::RecordEngine& engine_;
    RepairLog& log_;
    std::string error_;
};

}  // namespace

void StoreChainLength(int16_t kind, float lengthNm, int16_t& type, uint16_t& length) {
    // Tenths in a 16-bit field end at 6553.5 NM, hence the switch for routes above 6500. A route
    // of exactly 6500 NM is still stored as 65000 tenths, while one of 6700.9 NM gets type 30 and
    // 6700.
    const bool wholeMiles = kind == objects::kKindRoute && (type == kRouteTypeWholeMiles || lengthNm > kWholeMilesAbove);
    if (wholeMiles) type = kRouteTypeWholeMiles;
    // Rounded down in both units: 123.46 NM is stored as 1234. A track or line beyond 6553.5 NM
    // stays at 65535.
    const double units = wholeMiles ? std::floor(lengthNm) : std::floor(static_cast<double>(lengthNm) * 10.0);
    length = static_cast<uint16_t>(std::clamp(units, 0.0, kMaxLengthField));
}

bool RebuildDataFolder(rec::RecordEngine& engine, int folderIndex, const fs::path& programFolder, RepairLog& log,
                       RebuildProgress& progress, std::string& error) {
    error.clear();
    if (programFolder.empty()) {
        error = "No path specified.";
        return false;
    }
    const std::string folderName = DataFolderName(folderIndex);
    const Files files = Definitions(DataFolderPath(folderIndex, programFolder), programFolder / kTempFolderName);
    static constexpr std::array<const char*, 3> kNames = {"ID", "POINT", "INFO"};
    std::size_t opened = 0, created = 0;
    for (; opened < files.old.size() && error.empty(); ++opened) {
        if (const rec::Status s = engine.OpenFileSet(files.old[opened])) {
            error = folderName + ": Open " + kNames[opened] + " datafile error " + std::to_string(s);
            break;
        }
    }
    for (; error.empty() && created < files.fresh.size(); ++created) {
        if (const rec::Status s = engine.CreateFileSet(files.fresh[created])) {
            error = std::string("Create ") + kNames[created] + " datafile error " + std::to_string(s);
            break;
        }
    }
    if (!error.empty()) return false;

    log.AddLine("Rebuilding database - wait!", true);
    Rebuilder rebuilder(engine, log);
    // Slot 0 is unused so that the kind can serve as index. Kind 4 is counted too but is not in
    // the list logged below.
    std::array<int, 8> kept{};  // by kind 1..7
    IdRecord record;
    // Any status but success, also for an id file with no first record, makes the rebuild fail; it
    // does not produce an empty store.
    rec::Status s = engine.FirstRecord(objects::KindIdIndex, rec::Bytes(record));
    if (s != rec::kNoError) {
        error = "FirstRecord error " + std::to_string(s);
        log.AddLine(error, false);
    } else {
        // From here to Commit the adds form one transaction, so a failure part way can drop them
        // all with Abort.
        engine.Begin();
        while (s == rec::kNoError) {
            PointChain chain;
            std::optional<int32_t> source;
            if (rebuilder.Kept(record, chain, source)) {
                if (!rebuilder.CopyObject(record, chain, source)) {
                    error = rebuilder.Error();
                    break;
                }
                if (record.kind >= 1 && record.kind <= 7) ++kept[static_cast<std::size_t>(record.kind)];
                progress.StepSpinner();
            }
            // Step on from this object by its key: the copy's reads moved other files only.
            s = engine.ReadGreater(objects::KindIdIndex, StoreKey::KindId(engine, record.kind, record.id), rec::Bytes(record));
        }
        if (error.empty()) {
            if (const rec::Status c = engine.Commit()) error = "Commit error " + std::to_string(c);
        } else {
            engine.Abort();
        }
        if (error.empty()) {
            log.AddLine("-----", false);
            log.AddLine("Database now contains:", false);
            const std::array<std::pair<int, const char*>, 6> counts = {{{1, "tracks"}, {2, "routes"}, {3, "lines"},
                                                                        {5, "symbols"}, {6, "circles"}, {7, "rectangles"}}};
            for (const auto& [kind, name] : counts) {
                log.AddLine(std::to_string(kept[static_cast<std::size_t>(kind)]) + " valid " + name, false);
            }
            log.AddLine("-----", false);
        }
    }
    // Closing also runs after a failed copy and goes on past a close that fails, so each of the
    // six files gets its call. A close error makes the whole rebuild fail, even after a successful
    // commit.
    for (std::size_t i = 0; i < files.old.size(); ++i) {
        if (const rec::Status c = engine.CloseFileSet(files.old[i])) {
            error = folderName + ": Close " + kNames[i] + " datafile error " + std::to_string(c);
            log.AddLine(error, true);
        }
    }
    for (std::size_t i = 0; i < files.fresh.size(); ++i) {
        if (const rec::Status c = engine.CloseFileSet(files.fresh[i])) {
            error = std::string("Close new ") + kNames[i] + " datafile error " + std::to_string(c);
            log.AddLine(error, true);
        }
    }
    return error.empty();
}

}  // namespace korvan::repair
