#pragma once
// One open file set: the .dat/.idx pair of RecordEngine.h on one SQLite connection, with its
// current record, its live read cursor and its batch. Internal to the engine: failures throw
// sql::Error, which the engine's public calls turn into statuses.

#include "outside/recordengine/FileDef.h"
#include "outside/recordengine/KeySortForm.h"
#include "outside/recordengine/StoreFile.h"
#include "outside/sqlite/Statement.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace korvan::rec {

struct BatchRequest;

enum class Seek { Equal, AtLeast, Greater, Less, AtMost, First, Last };

// Why an open failed: the status and the file number it names.
struct OpenFailure {
    Status status = kNoError;
    int16_t fileNumber = -1;
    std::string text;
};

class FileSet {
public:
    // Opens the pair (indexes checked) or, with dataOnly, the data file alone.
    static std::unique_ptr<FileSet> Open(const FileDef& def, OpenFailure& why);
    static std::unique_ptr<FileSet> OpenDataOnly(const std::string& dataPath, int16_t fileNumber,
                                                 OpenFailure& why);
    // Creates both files empty (the data file must not exist), then opens them.
    static std::unique_ptr<FileSet> Create(const FileDef& def, OpenFailure& why);
    ~FileSet();

    const FileDef& Def() const { return def_; }
    bool HasIndexes() const { return hasIndexes_; }
    const std::string& StoredLayout() const { return storedLayout_; }
    long RecordCount();

    // Reads copy the record (its fixed part) into buffer and make it current.
    Status Read(int ordinal, Seek seek, std::span<const uint8_t> key, std::span<uint8_t> buffer);
    Status Step(int ordinal, bool forward, std::span<uint8_t> buffer);
    long KeyExists(int ordinal, std::span<const uint8_t> key);

    Status Insert(std::span<const uint8_t> record);  // whole record, already length-checked
    Status Update(std::span<const uint8_t> record);
    Status Remove();
    bool HasCurrent() const { return curPos_ != 0 && !curRemoved_; }
    const std::vector<uint8_t>& CurrentData() const { return curData_; }

    Status Batch(int ordinal, BatchRequest& request, std::span<uint8_t> buffer, uint16_t mode);

    void EnterTransaction() { engineTxn_ = true; }
    void EndTransaction(bool commit);

private:
    struct IndexStatements;
    FileSet(FileDef def, sql::Connection db, bool hasIndexes);
    void Prepare();
    IndexStatements& Index(int ordinal);
    void DropLive();
    void InterruptBatch();
    // Makes the row (key, pos, data) of a read statement the current record.
    Status TakeRow(const sql::Statement& row, std::span<uint8_t> buffer);
    void ClearCurrent();
    void CopyOut(std::span<uint8_t> buffer) const;
    // Runs a write body (which checks unique keys before it changes anything) in its own
    // transaction, or in the open one of RecordEngine::Begin, and raises the generations. A
    // write that fails half way (I/O) rolls back the whole transaction it was in.
    template <class F>
    Status Write(F&& body);
    bool UniqueKeyTaken(size_t ordinal, const Key& key, int64_t exceptPos);
    Status BatchFill(BatchRequest& request, std::span<uint8_t> buffer);

    FileDef def_;
    sql::Connection db_;
    bool hasIndexes_ = false;
    std::string storedLayout_;
    std::vector<std::unique_ptr<IndexStatements>> index_;
    sql::Statement insertRec_, updateRec_, deleteRec_, countRec_;
    sql::Statement begin_, commit_, rollback_, bumpDat_, bumpIdx_;

    int64_t curPos_ = 0;  // 0 = no current record
    std::vector<uint8_t> curData_;
    bool curRemoved_ = false;

    sql::Statement* live_ = nullptr;  // positioned on the current record, for the next step
    int liveOrdinal_ = -1;
    bool liveForward_ = true;

    struct BatchState {
        bool active = false;
        int ordinal = -1;
        Key upper;          // keys from the prefix up to below this one share the prefix
        Key prefix;
        Key lastKey;        // last key delivered
        sql::Statement* stmt = nullptr;
        bool interrupted = false;
        bool havePending = false;
        Key pendingKey;
        int64_t pendingPos = 0;
        std::vector<uint8_t> pendingData;
        int32_t delivered = 0;
    } batch_;

    // The connection always stands in a transaction, so reads between writes do not each
    // begin and end one; a write outside Begin .. Commit commits and opens the next at once.
    void Restart(bool commit);
    bool engineTxn_ = false;  // inside RecordEngine::Begin .. Commit
    bool bumped_ = false;     // generation raised in the open transaction
    bool txnFailed_ = false;  // a write failed inside Begin .. Commit: the commit fails
};

}  // namespace korvan::rec
