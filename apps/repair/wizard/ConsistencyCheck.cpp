/*
 * Walks all objects of one data folder by kind and id, judges each one from its own record and its
 * measured points, and then walks the point and info files for records whose owner is gone.
 * CheckUserObjects opens the three files, hands each id record to CheckObject, and collects the
 * results in one Counters object that the summary and the problems flag are both read from.
 * Nothing is changed in the data; findings go to the log as they are made. The engine must already
 * be running when the check is called.
 */
#include "apps/repair/wizard/ConsistencyCheck.h"

#include "apps/repair/common/DataFolders.h"
#include "apps/repair/common/ObjectRules.h"
#include "objects/StoreKeys.h"
#include "objects/StoreRecords.h"

#include <array>
#include <cstdio>
#include <optional>
#include <vector>

namespace korvan::repair {

namespace fs = std::filesystem;
using objects::IdRecord;
using objects::StoreKey;

namespace {

// The kind itself is the array index, so slot 0 stays unused. An object is empty when its chain is
// unusable or its shape is too small, and serviceable when its numbering, point count or replica
// points are wrong. The orphan counts for points and infos may also hold -1.
struct Counters {
    std::array<long, 8> objects{};  // by kind 1..7
    std::array<long, 8> empty{};
    std::array<long, 8> serviceable{};
    long pointOrphans = 0, infoOrphans = 0, indexLineOrphans = 0;
};

// The format must take two ints first and may take one string after them; with no %s the text
// argument is ignored. Lines longer than 255 characters are cut by snprintf.
std::string Format(const char* format, int a, int b, const std::string& text = {}) {
    char line[256];
    std::snprintf(line, sizeof line, format, a, b, text.c_str());
    return line;
}

template <class Record>
long CountOrphans(rec::RecordEngine& engine, int16_t index) {
    Record record;
    rec::Status s = engine.FirstRecord(index, rec::Bytes(record));
    // An unreadable first record does not end the count: the loop moves on until a record can be
    // read. Only the two statuses that mean there is nothing to read give -1, which keeps that
    // case apart from a count of 0.
    while (s != rec::kNoError) {
        if (s == rec::kNoCurrentRecord || s == rec::kNotFound) return -1;
        s = engine.ReadNext(index, rec::Bytes(record));
    }
    long count = 0;
    std::optional<int32_t> previous;
    bool absent = false;
    while (s == rec::kNoError) {
        // The owner is looked up only when it differs from the one before, and the empty optional
        // makes the first record differ from any id. With owners 7, 7, 7, 9 and only object 9
        // present, there are two lookups and the count is 3.
        if (previous != record.id) {
            absent = engine.KeyExists(objects::IdIndex, StoreKey::Id(engine, record.id)) == 0;
            previous = record.id;
        }
        if (absent) ++count;
        s = engine.ReadNext(index, rec::Bytes(record));
    }
    return count;
}

// One object: its counters and, when detailed, its lines.
void CheckObject(rec::RecordEngine& engine, const IdRecord& record, RepairLog& log, bool detailed, Counters& c) {
    // Kinds with points can set either flag, circles and rectangles only the first, and other
    // kinds neither. The flags are added to the counters once at the end, so an object with
    // several faults of one sort counts once there.
    bool empty = false;
    bool serviceable = false;
    const int kind = record.kind;
    if (kind == objects::kKindTrack || kind == objects::kKindRoute || kind == objects::kKindLine) {
        PointChain chain = MeasurePointChain(engine, record.id);
        PointChain sourceChain;
        // The source's own chain comes back through the last argument, because the numbering test
        // below may need it instead of this object's chain. The cast to unsigned in that test
        // makes negative ids count as above 9999 too.
        const std::optional<int32_t> source = FindReplicaSource(engine, record, chain, &sourceChain);
        // For a replica route the numbering that counts is the source route's.
        const bool sequenceError = static_cast<uint32_t>(record.id) > 9999 && kind == objects::kKindRoute
                                       ? sourceChain.sequenceError
                                       : chain.sequenceError;
        const std::string replication = source ? "(+replication error)" : "";
        if (sequenceError) {
            if (detailed) log.AddLine(Format("id#%d-%d  point sequence error %s", kind, record.id, replication), false);
            serviceable = true;
        }
        if (IsUsableChain(chain.count, chain.lengthNm)) {
            // The count field is a signed 16-bit number but is read as unsigned: 40000 points are
            // stored as -25536 and compare as 40000 here. Without the cast, such long chains would
            // be reported as having a wrong count.
            const int stored = static_cast<uint16_t>(record.count);
            if (stored == chain.count) {
                // The stored count agrees with the points found, so a replica source is the only
                // thing left to report. When the counts differ, the replication text is appended
                // to that line instead.
                if (source) {
                    if (detailed) log.AddLine(Format("id#%d-%d  point replication error", kind, record.id), false);
                    serviceable = true;
                }
            } else {
                if (detailed) {
                    char line[256];
                    std::snprintf(line, sizeof line, "id#%d-%d  db points:%d, actual points:%d %s", kind, record.id,
                                  stored, chain.count, replication.c_str());
                    log.AddLine(line, false);
                }
                serviceable = true;
            }
        } else {
            if (detailed) {
                char line[256];
                std::snprintf(line, sizeof line, "id#%d-%d  actual points:%d actual lengt:%.1f %s", kind, record.id,
                              chain.count, static_cast<double>(chain.lengthNm), replication.c_str());
                log.AddLine(line, false);
            }
            empty = true;
        }
    } else if (kind == objects::kKindCircle || kind == objects::kKindRectangle) {
        if (IsTooSmall(record)) {
            if (detailed) log.AddLine(Format("id#%d-%d  is too small to be visible", kind, record.id), false);
            empty = true;
        }
    } else if (kind == objects::kKindIndexLine) {
        // For an index line the time field holds the id of its route. A missing route raises only
        // the orphan counter and writes no line of its own, even in a detailed log.
        if (engine.KeyExists(objects::KindIdIndex, StoreKey::KindId(engine, objects::kKindRoute, static_cast<int32_t>(record.time))) == 0) {
            ++c.indexLineOrphans;
        }
    }
    // The range test also guards the array access, as the kind comes straight from the stored
    // record. Kind 4 is left out of the totals, which have no line for it.
    if (kind >= 1 && kind <= 7 && kind != 4) {
        ++c.objects[static_cast<std::size_t>(kind)];
        if (empty) ++c.empty[static_cast<std::size_t>(kind)];
        if (serviceable) ++c.serviceable[static_cast<std::size_t>(kind)];
    }
}

void LogSummary(RepairLog& log, const Counters& c) {
    auto valid = [&](int kind) {
        const std::size_t k = static_cast<std::size_t>(kind);
        return c.objects[k] - c.empty[k] - c.serviceable[k];
    };
    // Symbols are printed with their plain count because CheckObject never marks them, and circles
    // and rectangles subtract only the empty ones because they are never marked serviceable.
    const std::array<std::string, 8> lines = {
        "-----", "Database contains:",
        std::to_string(valid(1)) + " valid tracks", std::to_string(valid(2)) + " valid routes",
        std::to_string(valid(3)) + " valid lines", std::to_string(c.objects[5]) + " valid symbols",
        std::to_string(c.objects[6] - c.empty[6]) + " valid circles",
        std::to_string(c.objects[7] - c.empty[7]) + " valid rectangles"};
    for (const std::string& line : lines) log.AddLine(line, false);
    log.AddLine("", false);
    const std::array<std::pair<long, const char*>, 11> optional = {{
        {c.empty[1], "%ld empty tracks"}, {c.serviceable[1], "%ld serviceable tracks"},
        {c.empty[2], "%ld empty routes"}, {c.serviceable[2], "%ld serviceable routes"},
        {c.empty[3], "%ld empty lines"}, {c.serviceable[3], "%ld servceable lines"},
        {c.empty[6], "%ld invisible circles"}, {c.empty[7], "%ld invisible rectangles"},
        {c.pointOrphans, "%ld point orphans found"}, {c.infoOrphans, "%ld info orphans found"},
        {c.indexLineOrphans, "%ld indexline orphans found"}}};
    // Each format in the table must take exactly one long. Counts of zero are left out, and so is
    // the -1 of a file without a first record.
    for (const auto& [count, format] : optional) {
        if (count <= 0) continue;
        char line[128];
        std::snprintf(line, sizeof line, format, count);
        log.AddLine(line, false);
    }
    log.AddLine("-----", false);
}

}  // namespace

long CountPointOrphans(rec::RecordEngine& engine) { return CountOrphans<objects::PointRecord>(engine, objects::PointIndex); }

long CountInfoOrphans(rec::RecordEngine& engine) {
    // The fixed part is enough: the owner is at offset 2.
    return CountOrphans<objects::InfoHead>(engine, objects::InfoIndex);
}

CheckResult CheckUserObjects(rec::RecordEngine& engine, int folderIndex, const fs::path& programFolder, RepairLog& log,
                             bool detailed) {
    CheckResult result;
    if (programFolder.empty()) {
        result.error = "No path specified.";
        return result;
    }
    const std::string name = DataFolderName(folderIndex);
    const fs::path folder = DataFolderPath(folderIndex, programFolder);
    const std::array<rec::FileDef, 3> defs = {objects::IdFileDef(folder / "id"), objects::PointFileDef(folder / "point"),
                                              objects::InfoFileDef(folder / "info")};
    // These names belong to defs by position and appear in the error texts for opening and
    // closing, so both arrays must keep the same order.
    static constexpr std::array<const char*, 3> kNames = {"ID", "POINT", "INFO"};
    for (std::size_t i = 0; i < defs.size(); ++i) {
        if (const rec::Status s = engine.OpenFileSet(defs[i])) {
            result.error = name + ": Open " + kNames[i] + " datafile error " + std::to_string(s);
            return result;
        }
    }
    log.AddLine("Checking parent/children - wait !", true);
    if (detailed) log.AddLine("-----", false);
    Counters counters;
    IdRecord record;
    rec::Status s = engine.FirstRecord(objects::KindIdIndex, rec::Bytes(record));
    if (s != rec::kNoError) {
        result.error = "FirstRecord error " + std::to_string(s);
        log.AddLine(result.error, true);
    } else {
        while (s == rec::kNoError) {
            CheckObject(engine, record, log, detailed, counters);
            // The next record is found by the key of the one just checked, not by stepping from a
            // current position, so the lookups CheckObject makes in between do not matter to the
            // walk.
            s = engine.ReadGreater(objects::KindIdIndex, StoreKey::KindId(engine, record.kind, record.id), rec::Bytes(record));
        }
        if (detailed) log.AddLine("-----", false);
        log.AddLine("Checking for orphans - wait !", true);
        counters.pointOrphans = CountPointOrphans(engine);
        counters.infoOrphans = CountInfoOrphans(engine);
        LogSummary(log, counters);
        for (int kind : {1, 2, 3}) {
            result.problems |= counters.empty[static_cast<std::size_t>(kind)] != 0 ||
                               counters.serviceable[static_cast<std::size_t>(kind)] != 0;
        }
        // Index lines without a route are logged in the summary but do not set problems, so on
        // their own they do not lead to a wash.
        result.problems |= counters.empty[6] != 0 || counters.empty[7] != 0 || counters.pointOrphans != 0 ||
                           counters.infoOrphans != 0;
    }
    // Each file gets its close attempt even after another one failed. The last error text replaces
    // earlier ones, and any of them makes ok false, whatever the check itself found.
    for (std::size_t i = 0; i < defs.size(); ++i) {
        if (const rec::Status c = engine.CloseFileSet(defs[i])) {
            result.error = name + ": Close " + kNames[i] + " datafile error " + std::to_string(c);
            log.AddLine(result.error, true);
        }
    }
    result.ok = result.error.empty();
    return result;
}

}  // namespace korvan::repair
