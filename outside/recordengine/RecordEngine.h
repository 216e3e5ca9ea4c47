#pragma once
// The indexed record engine: file sets of fixed or variable records with unique or duplicate
// indexes, keyed reads with one current record per data file, and rebuild of the indexes from
// the data file. Built on SQLite.
//
// Files. A file set is two SQLite database files:
//   <name>.dat  table rec(pos INTEGER PRIMARY KEY, data BLOB): every record whole (fixed part
//               and variable tail), pos its 32-bit record position; table meta: the stored
//               file definition (layout text), file mode, record length and a generation.
//   <name>.idx  one table k<n>(key BLOB PRIMARY KEY, pos) WITHOUT ROWID per index (n from 1,
//               in definition order) holding the sort-form keys (KeySortForm.h), and table
//               meta: the index layout and the generation.
// The .idx is attached to the .dat's connection; every write changes both in one transaction
// (rollback journal, synchronous=FULL), so after a crash both hold exactly the committed
// records. An open file set holds its files exclusively: another engine or process that opens
// or rebuilds them meanwhile gets status 19. Once closed, no side files remain and the pair
// can be copied or renamed as plain files (after a crash, a "-journal" file beside them holds
// the commit cut short, which the next open rolls back). Both files carry a generation raised by every write; OpenFileSet refuses with 12
// (LastErrorFileNumber() = the first index number) an index file that is missing, unreadable,
// of another generation or of another layout. RebuildIFile then makes a new .idx from the .dat.
//
// Numbers. InitISAM's file count bounds the file numbers; data file n has indexes n+1, n+2 ...
// Every data file keeps one current record: the one last read (by any of its indexes), added
// or rewritten. ReadNext/ReadPrevious step from it in the asked index; a removed current record
// still serves as the place to step from. Reads that find nothing leave no current record, so
// a ReadNext then returns 100.
//
// Keys passed in are in sort form (PrepareKey) and hold the index's key length (longer spans
// are cut). Record buffers are byte spans; Bytes(record) makes one of a record struct.
//
// Commits. Each write commits on its own unless Begin() opened a transaction: then writes
// collect until Commit() (or Abort()), one transaction per file set, which makes bulk writes
// fast. A failed write (duplicate key) never leaves half of itself behind.
//
// Threads: one engine is used from one thread.

#include "outside/recordengine/FileDef.h"
#include "outside/recordengine/KeySortForm.h"
#include "outside/recordengine/Status.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace korvan::rec {

class FileSet;

template <class T>
std::span<uint8_t> Bytes(T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return {reinterpret_cast<uint8_t*>(&value), sizeof(T)};
}
template <class T>
std::span<const uint8_t> Bytes(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return {reinterpret_cast<const uint8_t*>(&value), sizeof(T)};
}

// BatchRead modes.
inline constexpr uint16_t kBatchStart = 35;
inline constexpr uint16_t kBatchContinue = 34;
inline constexpr uint16_t kBatchEnd = 1;
inline constexpr size_t kMaxKeyLength = 64;

#pragma pack(push, 1)
// Request of BatchRead: the records whose first `significantLength` sort-form key bytes equal
// those of `key`. The engine fills the counters.
struct BatchRequest {
    int32_t delivered = 0;    // records delivered so far, this batch included
    int32_t moreFollow = 0;   // 1 when a further kBatchContinue call delivers more
    int32_t placed = 0;       // records placed in the buffer by this call
    uint16_t significantLength = 0;
    uint8_t key[kMaxKeyLength] = {};
};
#pragma pack(pop)
static_assert(offsetof(BatchRequest, significantLength) == 12);
static_assert(offsetof(BatchRequest, key) == 14);

// Rebuild progress: event 'm' with a message, 'd' after every `step` data records and 'i'
// after every `step` keys (count = records or keys so far, text empty).
using RebuildCallback = std::function<void(char event, long count, std::string_view text)>;

class RecordEngine {
public:
    RecordEngine();
    ~RecordEngine();  // closes everything, committing nothing that Begin() left open
    RecordEngine(const RecordEngine&) = delete;
    RecordEngine& operator=(const RecordEngine&) = delete;

    // ---- lifecycle
    // indexBuffers and nodeSectors are accepted for the callers' sake; files bounds the file
    // numbers (0 .. files-1). Calling it again while files are open is refused (26).
    Status InitISAM(int indexBuffers, int files, int nodeSectors);
    Status CloseISAM();  // closes every file set and data file

    // Where the engine's status log CTSTATUS.FCS is written (rebuild remarks). Default: the
    // current folder.
    void SetStatusLogFolder(std::filesystem::path folder);
    std::filesystem::path StatusLogPath() const;

    // ---- file sets
    Status OpenFileSet(const FileDef& def);
    // Creates both files empty and opens them; refuses (17) when the data file exists.
    Status CreateFileSet(const FileDef& def);
    // Rebuilds the index file from the data file (the set must be closed; it stays closed).
    // A record whose unique key is already taken by an earlier record is removed and noted in
    // the status log: the result is then 650. Records of a wrong length are removed and noted.
    Status RebuildIFile(const FileDef& def);
    // Compacts the data file ("Compressing data file."), then rebuilds as above.
    Status CompactIFile(const FileDef& def);
    Status CloseFileSet(const FileDef& def);
    Status SetCallbackOnRebuild(RebuildCallback callback, long step);

    // A data file alone, for inspection (GetFileInfo, StoredIfil, FileType, ActiveRecordCount).
    // `path` is the data file's full name. Mode may carry kOpenUnclean.
    Status OpenDataFile(int16_t fileNumber, const std::filesystem::path& path, uint16_t mode);
    Status CloseDataFile(int16_t fileNumber);

    // ---- information
    // Item 3: the data file's mode. -1 (LastIsamError set) for an unknown file or item.
    long GetFileInfo(int16_t fileNumber, int item);
    // Size of the stored definition text; 0 with LastIsamError 408 when none is stored.
    long StoredIfilSize(int16_t fileNumber);
    Status StoredIfil(int16_t fileNumber, FileDef& out);  // 408 when none is stored
    int FileType(int16_t fileNumber);                     // 1 fixed, 2 variable; -1 unknown
    long ActiveRecordCount(int16_t fileNumber);           // -1 unknown file
    int16_t FreeFileNumber() const;  // lowest number free for a data file; -1 when none
    Status LastIsamError() const { return lastStatus_; }
    int16_t LastErrorFileNumber() const { return lastFile_; }
    const std::string& LastErrorText() const { return lastText_; }  // SQLite's words, if any

    // ---- keys
    Status PrepareKey(int16_t index, std::span<uint8_t> key);
    // The sort-form key of a record for an index (duplicates: with position 0).
    Status RecordKeyOf(int16_t index, std::span<const uint8_t> record, Key& out);
    // Non-zero (the record position) when the key exists; 0 otherwise. Keeps the current record.
    long KeyExists(int16_t index, std::span<const uint8_t> key);

    // ---- keyed reads; each makes the record found the current record of its data file and
    // copies it (of a variable file: its fixed part) into `buffer`.
    Status ReadEqual(int16_t index, std::span<const uint8_t> key, std::span<uint8_t> buffer);
    Status ReadAtLeast(int16_t index, std::span<const uint8_t> key, std::span<uint8_t> buffer);
    Status ReadGreater(int16_t index, std::span<const uint8_t> key, std::span<uint8_t> buffer);
    Status ReadLess(int16_t index, std::span<const uint8_t> key, std::span<uint8_t> buffer);
    Status ReadAtMost(int16_t index, std::span<const uint8_t> key, std::span<uint8_t> buffer);
    Status FirstRecord(int16_t index, std::span<uint8_t> buffer);
    Status LastRecord(int16_t index, std::span<uint8_t> buffer);
    Status ReadNext(int16_t index, std::span<uint8_t> buffer);      // 100 without a current record
    Status ReadPrevious(int16_t index, std::span<uint8_t> buffer);  // 101 at either end

    // ---- fixed records
    Status InsertRecord(int16_t fileNumber, std::span<const uint8_t> buffer);
    Status UpdateRecord(int16_t fileNumber, std::span<const uint8_t> buffer);  // the current record
    Status RemoveRecord(int16_t fileNumber);                                   // the current record

    // ---- variable records (whole record: fixed part and tail)
    Status InsertVarRecord(int16_t fileNumber, std::span<const uint8_t> record);
    Status UpdateVarRecord(int16_t fileNumber, std::span<const uint8_t> record);
    Status RemoveVarRecord(int16_t fileNumber);
    long VarRecordLength(int16_t fileNumber);  // of the current record; -1 without one
    Status ReadVarRecord(int16_t fileNumber, std::span<uint8_t> buffer);  // the current record

    // ---- batches: entries of 4-byte record position (little-endian) + record (fixed part)
    Status BatchRead(int16_t index, BatchRequest& request, std::span<uint8_t> buffer, uint16_t mode);

    // ---- transactions (see Commits above)
    Status Begin();
    Status Commit();
    Status Abort();
    bool InTransaction() const { return inTransaction_; }

private:
    struct IndexRef {
        FileSet* set = nullptr;
        int ordinal = 0;  // 0-based in the definition
    };
    Status Done(Status s, int16_t file = -1);
    template <class F>
    Status Guard(int16_t file, F&& body);
    FileSet* SetOf(int16_t fileNumber);
    bool IndexOf(int16_t index, IndexRef& out);
    Status CheckNumbers(const FileDef& def) const;
    Status RebuildOrCompact(const FileDef& def, bool compact);
    Status KeyedRead(int16_t index, int seekKind, std::span<const uint8_t> key, std::span<uint8_t> buffer);
    Status StepRead(int16_t index, bool forward, std::span<uint8_t> buffer);
    Status EndTransaction(bool commit);
    Status OpenOrCreate(const FileDef& def, bool create);
    void AddSet(std::unique_ptr<FileSet> set);

    bool initialised_ = false;
    int maxFiles_ = 0;
    std::map<int16_t, std::unique_ptr<FileSet>> sets_;       // by data file number
    std::map<int16_t, std::unique_ptr<FileSet>> dataOnly_;   // data files opened alone
    std::map<int16_t, IndexRef> indexes_;
    bool inTransaction_ = false;
    RebuildCallback callback_;
    long callbackStep_ = 0;
    std::filesystem::path statusFolder_;
    Status lastStatus_ = kNoError;
    int16_t lastFile_ = -1;
    std::string lastText_;
};

}  // namespace korvan::rec
