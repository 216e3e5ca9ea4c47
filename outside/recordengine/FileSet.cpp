/*
 * Opens, creates and serves one data file and its index file over a single SQLite connection, with
 * the index file attached as schema ix. Records live in main.rec under a position; index tables
 * ix.k1, ix.k2 and so on map sort-form keys to those positions. Every successful open passes
 * through Prepare, which leaves a transaction open, and Restart later ends it and begins the next.
 * Read and Step set the current record that Update and Remove act on. Insert, Update and Remove go
 * through Write, which drops the read cursor, suspends a running batch and raises the generation
 * on success.
 */
#include "outside/recordengine/FileSet.h"

#include "outside/recordengine/RecordEngine.h"
#include "outside/sqlite/Transaction.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>

namespace korvan::rec {

namespace fs = std::filesystem;

// Prepared statements of one index, built on first use by Index(). They are held by unique_ptr,
// and live_ and batch_.stmt point straight at members, so those pointers must be dropped before
// index_ is cleared.
struct FileSet::IndexStatements {
    // Reads give key, position and record in one step.
    sql::Statement eq, ge, gt, le, lt, first, last;
    // The batch has range statements of its own, so a Read or Step between two batch calls does
    // not move the batch's place.
    sql::Statement exists, insert, erase, batchGe, batchGt;
};

namespace {

// Runs once per schema, since the main and ix files each have their own settings. Exclusive
// locking keeps file locks past the end of a transaction. The rollback journal matters for the
// pair: with it SQLite commits a transaction over main and ix as one unit, which it does not
// promise in WAL mode.
void SetPragmas(sql::Connection& db, const char* schema) {
    const std::string s = schema;
    db.Exec("PRAGMA " + s + ".locking_mode=EXCLUSIVE");
    db.Exec("PRAGMA " + s + ".journal_mode=DELETE");
    db.Exec("PRAGMA " + s + ".synchronous=FULL");
    // 2 MB of pages per file. A bulk write spills its new pages to the file before the commit
    // (the journal still covers them); a larger cache only adds heap growth and page faults.
    db.Exec("PRAGMA " + s + ".cache_size=-2048");
}

// Reads the single meta row; false when the table or row is missing.
bool ReadMeta(sql::Connection& db, const std::string& schema, std::string& layout, int64_t& gen) {
    try {
        sql::Statement st(db, "SELECT layout, gen FROM " + schema + ".meta WHERE id = 1");
        if (!st.Step()) return false;
        layout = st.Text(0);
        gen = st.Int(1);
        return true;
    } catch (const sql::Error& e) {
        // Other codes, such as a busy or damaged file, go on to the opening method, whose catch
        // turns them into a status.
        if (e.code == SQLITE_ERROR) return false;  // no such table
        throw;
    }
}

// A byte string above every key of `keyLength` bytes that starts with `prefix`, and below
// every other key that sorts after the prefix.
Key UpperBoundOf(Key prefix, size_t keyLength) {
    // Cuts trailing 0xFF bytes, then raises the last byte left. For the prefix 41 FF the FF is cut
    // and 41 becomes 42, so the range from 41 FF up to below 42 holds just the keys that begin
    // with 41 FF.
    while (!prefix.empty()) {
        auto& last = reinterpret_cast<uint8_t&>(prefix.back());
        if (last != 0xFF) {
            ++last;
            return prefix;
        }
        prefix.pop_back();
    }
    // One byte longer than a stored key, so even a key of keyLength 0xFF bytes sorts below it, the
    // shorter string coming first on a tie.
    return Key(keyLength + 1, '\xFF');  // the prefix is all 0xFF: nothing sorts after it
}

}  // namespace

FileSet::FileSet(FileDef def, sql::Connection db, bool hasIndexes)
    : def_(std::move(def)), db_(std::move(db)), hasIndexes_(hasIndexes) {}

// Lets go of batch_.stmt and live_ before index_, which they point into. Writes of a transaction
// that was not committed are lost here. The sql::Error is swallowed because an exception leaving a
// destructor ends the program. The remaining statements are declared after db_, so they are
// destroyed before it.
FileSet::~FileSet() {
    batch_ = {};
    live_ = nullptr;
    index_.clear();
    if (db_.InTransaction()) {
        try {
            db_.Exec("ROLLBACK");  // only reads, or a Begin() left open
        } catch (const sql::Error&) {
        }
    }
}

// Attaches no index file, whatever indexes the stored layout names, so HasIndexes() is false on
// the result. The reason starts out as an open failure and is cleared only on success, so the
// early return needs to add just its text.
std::unique_ptr<FileSet> FileSet::OpenDataOnly(const std::string& dataPath, int16_t fileNumber, OpenFailure& why) {
    why = {kFileOpenError, fileNumber, {}};
    if (!fs::exists(dataPath)) {
        why.text = dataPath + ": no such file";
        return nullptr;
    }
    try {
        sql::Connection db = OpenStoreFile(dataPath, false);
        SetPragmas(db, "main");
        std::string layout;
        int64_t gen = 0;
        if (!ReadMeta(db, "main", layout, gen)) {
            // Some other SQLite file, or one whose definition was lost: open, but no IFIL.
            layout.clear();
        }
        FileDef def;
        if (auto parsed = ParseLayoutText(layout)) def = *parsed;
        // Cuts a four-character ending, so orders.dat gives orders. A path of four characters or
        // fewer is kept whole.
        def.fileName = dataPath.size() > 4 ? dataPath.substr(0, dataPath.size() - 4) : dataPath;
        def.dataFileNumber = fileNumber;
        std::unique_ptr<FileSet> set(new FileSet(def, std::move(db), false));
        // Must be set before Prepare, which leaves the generation statements unprepared and index_
        // without slots when it is empty.
        set->storedLayout_ = layout;
        set->Prepare();
        why = {};
        return set;
    } catch (const sql::Error& e) {
        why.status = e.code == SQLITE_CANTOPEN ? kFileOpenError : StatusOfSqlite(e.code);
        why.text = e.what();
        return nullptr;
    }
}

std::unique_ptr<FileSet> FileSet::Open(const FileDef& def, OpenFailure& why) {
    const int16_t idxNumber = int16_t(def.dataFileNumber + 1);
    why = {kFileOpenError, def.dataFileNumber, {}};
    if (!fs::exists(def.DataPath())) {
        why.text = def.DataPath() + ": no such file";
        return nullptr;
    }
    try {
        sql::Connection db = OpenStoreFile(def.DataPath(), false);
        SetPragmas(db, "main");
        std::string layout;
        int64_t datGen = 0;
        if (!ReadMeta(db, "main", layout, datGen)) {
            why.text = def.DataPath() + ": not a data file of this engine";
            return nullptr;
        }
        // Compared before the index file is looked at, since the definition decides how records
        // are measured and where keys are cut out of them.
        if (layout != LayoutText(def)) {
            why = {kBadDefinition, def.dataFileNumber, def.DataPath() + ": stored layout \"" + layout + "\" differs"};
            return nullptr;
        }
        if (!def.indexes.empty()) {
            // From here on a failure names the index file, whose number is the data file's plus
            // one. A caught sql::Error keeps that number too.
            why.fileNumber = idxNumber;
            if (!fs::exists(def.IndexPath())) {
                why.text = def.IndexPath() + ": no such file";
                return nullptr;
            }
            sql::Statement attach(db, "ATTACH DATABASE ?1 AS ix");
            attach.BindText(1, def.IndexPath()).Run();
            SetPragmas(db, "ix");
            std::string idxLayout;
            int64_t idxGen = 0;
            // Write raises gen in both files within one transaction, so equal numbers show that
            // the two belong together. An index file at gen 7 beside a data file at gen 9, say
            // after one of them was copied back, is refused.
            if (!ReadMeta(db, "ix", idxLayout, idxGen) || idxLayout != layout || idxGen != datGen) {
                why.text = def.IndexPath() + ": index file does not match its data file";
                return nullptr;
            }
        }
        std::unique_ptr<FileSet> set(new FileSet(def, std::move(db), !def.indexes.empty()));
        set->storedLayout_ = layout;
        set->Prepare();
        why = {};
        return set;
    } catch (const sql::Error& e) {
        why.status = e.code == SQLITE_CANTOPEN || e.code == SQLITE_NOTADB || e.code == SQLITE_CORRUPT
                         ? kFileOpenError
                         : StatusOfSqlite(e.code);
        why.text = e.what();
        return nullptr;
    }
}

// Writes the tables in one transaction, then hands over to Open, so a new set passes the same
// checks as an old one. Both generations start at 1 because Open demands equal ones.
std::unique_ptr<FileSet> FileSet::Create(const FileDef& def, OpenFailure& why) {
    if (fs::exists(def.DataPath())) {
        why = {kFileExists, def.dataFileNumber, def.DataPath() + ": exists"};
        return nullptr;
    }
    try {
        // An index file without its data file is worthless; it would also carry a stale journal.
        std::error_code ec;
        fs::remove(def.IndexPath(), ec);
        fs::remove(def.IndexPath() + "-journal", ec);
        const std::string layout = LayoutText(def);
        {
            sql::Connection db = OpenStoreFile(def.DataPath(), true);
            SetPragmas(db, "main");
            SetNewFilePageSize(db, "main");
            sql::Transaction create(db);
            db.Exec("CREATE TABLE rec(pos INTEGER PRIMARY KEY, data BLOB NOT NULL)");
            db.Exec("CREATE TABLE meta(id INTEGER PRIMARY KEY CHECK (id = 1), layout TEXT NOT NULL, "
                    "file_mode INTEGER NOT NULL, rec_len INTEGER NOT NULL, gen INTEGER NOT NULL)");
            sql::Statement meta(db, "INSERT INTO meta VALUES (1, ?1, ?2, ?3, 1)");
            meta.BindText(1, layout).Bind(2, def.fileMode).Bind(3, def.recordLength).Run();
            if (!def.indexes.empty()) {
                sql::Statement attach(db, "ATTACH DATABASE ?1 AS ix");
                attach.BindText(1, def.IndexPath()).Run();
                SetNewFilePageSize(db, "ix");
                db.Exec("CREATE TABLE ix.meta(id INTEGER PRIMARY KEY CHECK (id = 1), layout TEXT NOT NULL, "
                        "gen INTEGER NOT NULL)");
                sql::Statement imeta(db, "INSERT INTO ix.meta VALUES (1, ?1, 1)");
                imeta.BindText(1, layout).Run();
                for (size_t i = 1; i <= def.indexes.size(); ++i)
                    db.Exec("CREATE TABLE ix.k" + std::to_string(i) +
                            "(key BLOB PRIMARY KEY, pos INTEGER NOT NULL) WITHOUT ROWID");
            }
            create.Commit();
        }
        // The connection of the block above is closed by now. It worked under exclusive locking,
        // so its locks would otherwise stand in the way of the connection that Open makes.
        return Open(def, why);
    } catch (const sql::Error& e) {
        why = {StatusOfSqlite(e.code), def.dataFileNumber, e.what()};
        return nullptr;
    }
}

void FileSet::Prepare() {
    countRec_ = sql::Statement(db_, "SELECT count(*) FROM main.rec", sql::Reuse::Many);
    insertRec_ = sql::Statement(db_, "INSERT INTO main.rec(data) VALUES (?1)", sql::Reuse::Many);
    updateRec_ = sql::Statement(db_, "UPDATE main.rec SET data = ?2 WHERE pos = ?1", sql::Reuse::Many);
    deleteRec_ = sql::Statement(db_, "DELETE FROM main.rec WHERE pos = ?1", sql::Reuse::Many);
    begin_ = sql::Statement(db_, "BEGIN", sql::Reuse::Many);
    commit_ = sql::Statement(db_, "COMMIT", sql::Reuse::Many);
    rollback_ = sql::Statement(db_, "ROLLBACK", sql::Reuse::Many);
    if (!storedLayout_.empty()) {  // else a foreign file opened for inspection
        bumpDat_ = sql::Statement(db_, "UPDATE main.meta SET gen = gen + 1", sql::Reuse::Many);
        if (hasIndexes_) bumpIdx_ = sql::Statement(db_, "UPDATE ix.meta SET gen = gen + 1", sql::Reuse::Many);
        // Makes empty slots only; an index that is never used costs no prepared statements.
        index_.resize(def_.indexes.size());
    }
    // A plain BEGIN is deferred in SQLite: no file lock is taken until a statement reads or
    // writes.
    begin_.Run();
}

// Ordinals count from 0 and key tables from 1, so ordinal 0 works on ix.k1. The ordinal must be
// below the number of indexes in the definition.
FileSet::IndexStatements& FileSet::Index(int ordinal) {
    auto& slot = index_[size_t(ordinal)];
    if (!slot) {
        const std::string k = "ix.k" + std::to_string(ordinal + 1);
        slot = std::make_unique<IndexStatements>();
        const std::string join = "SELECT k.key, k.pos, r.data FROM " + k + " AS k JOIN main.rec AS r ON r.pos = k.pos ";
        slot->eq = sql::Statement(db_, join + "WHERE k.key = ?1", sql::Reuse::Many);
        slot->ge = sql::Statement(db_, join + "WHERE k.key >= ?1 ORDER BY k.key", sql::Reuse::Many);
        slot->gt = sql::Statement(db_, join + "WHERE k.key > ?1 ORDER BY k.key", sql::Reuse::Many);
        // Runs backwards so that the first row is the nearest key: with keys 10, 20 and 30, a
        // search at most 25 gives 20 first, then 10.
        slot->le = sql::Statement(db_, join + "WHERE k.key <= ?1 ORDER BY k.key DESC", sql::Reuse::Many);
        slot->lt = sql::Statement(db_, join + "WHERE k.key < ?1 ORDER BY k.key DESC", sql::Reuse::Many);
        slot->first = sql::Statement(db_, join + "ORDER BY k.key", sql::Reuse::Many);
        slot->last = sql::Statement(db_, join + "ORDER BY k.key DESC", sql::Reuse::Many);
        slot->exists = sql::Statement(db_, "SELECT pos FROM " + k + " WHERE key = ?1", sql::Reuse::Many);
        slot->insert = sql::Statement(db_, "INSERT INTO " + k + "(key, pos) VALUES (?1, ?2)", sql::Reuse::Many);
        slot->erase = sql::Statement(db_, "DELETE FROM " + k + " WHERE key = ?1", sql::Reuse::Many);
        slot->batchGe = sql::Statement(db_, join + "WHERE k.key >= ?1 AND k.key < ?2 ORDER BY k.key", sql::Reuse::Many);
        slot->batchGt = sql::Statement(db_, join + "WHERE k.key > ?1 AND k.key < ?2 ORDER BY k.key", sql::Reuse::Many);
    }
    return *slot;
}

long FileSet::RecordCount() {
    countRec_.Reset();
    const long n = countRec_.Step() ? long(countRec_.Int(0)) : 0;
    countRec_.Reset();
    return n;
}

// Leaves curPos_ and curData_ as they are, which lets Step find its place again by key.
void FileSet::DropLive() {
    if (live_) live_->Reset();
    live_ = nullptr;
    liveOrdinal_ = -1;
}

// Stops the batch statement before a write, since SQLite leaves undefined whether a running query
// sees changes made under it. A row read ahead is dropped but not lost: lastKey still stands
// before it, so BatchFill finds it again in its new state. A batch that has reached its end has no
// statement and stays finished.
void FileSet::InterruptBatch() {
    if (batch_.active && batch_.stmt) {
        batch_.stmt->Reset();
        batch_.stmt = nullptr;
        batch_.interrupted = true;
        batch_.havePending = false;
    }
}

void FileSet::ClearCurrent() {
    curPos_ = 0;
    curData_.clear();
    curRemoved_ = false;
}

// The buffer must hold at least recordLength bytes. Variable data beyond the fixed part is not
// copied.
void FileSet::CopyOut(std::span<uint8_t> buffer) const {
    const size_t n = std::min<size_t>(def_.recordLength, curData_.size());
    std::memcpy(buffer.data(), curData_.data(), n);
    std::fill(buffer.begin() + ptrdiff_t(n), buffer.begin() + def_.recordLength, uint8_t(0));
}

// Copies the row while the statement still stands on it, because the view ends with the next step
// or reset. A record shorter than the fixed part becomes current but leaves the buffer untouched
// and gives kFileCorrupt.
Status FileSet::TakeRow(const sql::Statement& row, std::span<uint8_t> buffer) {
    const auto data = row.BlobView(2);
    curData_.assign(data.begin(), data.end());
    curPos_ = row.Int(1);
    curRemoved_ = false;
    if (curData_.size() < def_.recordLength) return kFileCorrupt;
    CopyOut(buffer);
    return kNoError;
}

// Takes the first row of the statement that fits the seek. The key must hold the full keyLength in
// sort form, except for First and Last, which ignore it. A miss clears the current record, so a
// Step after it returns kNoCurrentRecord.
Status FileSet::Read(int ordinal, Seek seek, std::span<const uint8_t> key, std::span<uint8_t> buffer) {
    DropLive();
    IndexStatements& ix = Index(ordinal);
    sql::Statement* st = nullptr;
    bool forward = true;
    switch (seek) {
    case Seek::Equal: st = &ix.eq; break;
    case Seek::AtLeast: st = &ix.ge; break;
    case Seek::Greater: st = &ix.gt; break;
    case Seek::AtMost: st = &ix.le; forward = false; break;
    case Seek::Less: st = &ix.lt; forward = false; break;
    case Seek::First: st = &ix.first; break;
    case Seek::Last: st = &ix.last; forward = false; break;
    }
    st->Reset();
    if (seek != Seek::First && seek != Seek::Last) st->Bind(1, key.first(def_.indexes[size_t(ordinal)].keyLength));
    if (!st->Step()) {
        st->Reset();
        ClearCurrent();
        return kNotFound;
    }
    const Status s = TakeRow(*st, buffer);
    // An exact match has no second row to walk on to, so the statement is released. A Step after
    // it starts a new search from the current key.
    if (seek == Seek::Equal || s != kNoError) {
        st->Reset();
    } else {
        live_ = st;
        liveOrdinal_ = ordinal;
        liveForward_ = forward;
    }
    return s;
}

// Goes on with the live statement while index and direction stay the same. After Seek::AtLeast on
// index 0, a forward step just takes the next row; a backward step, or any step on index 1,
// searches anew from the current record's key in that index. Running off either end clears the
// current record.
Status FileSet::Step(int ordinal, bool forward, std::span<uint8_t> buffer) {
    if (curPos_ == 0) return kNoCurrentRecord;
    sql::Statement* st = nullptr;
    if (live_ && liveOrdinal_ == ordinal && liveForward_ == forward && !curRemoved_) {
        st = live_;
    } else {
        DropLive();
        IndexStatements& ix = Index(ordinal);
        // After Remove the row is gone but curData_ still holds it, so the strict comparison lands
        // on its neighbour.
        const Key key = RecordKey(def_.indexes[size_t(ordinal)], curData_, uint32_t(curPos_));
        st = forward ? &ix.gt : &ix.lt;
        st->Reset().BindBlob(1, key);
    }
    if (!st->Step()) {
        st->Reset();
        live_ = nullptr;
        ClearCurrent();
        return kNotFound;
    }
    const Status s = TakeRow(*st, buffer);
    if (s != kNoError) {
        st->Reset();
        live_ = nullptr;
        return s;
    }
    live_ = st;
    liveOrdinal_ = ordinal;
    liveForward_ = forward;
    return kNoError;
}

// Gives the position of the record, or 0 when the key is absent. The current record and the live
// cursor are not touched.
long FileSet::KeyExists(int ordinal, std::span<const uint8_t> key) {
    sql::Statement& st = Index(ordinal).exists;
    st.Reset().Bind(1, key.first(def_.indexes[size_t(ordinal)].keyLength));
    const long pos = st.Step() ? long(st.Int(0)) : 0;
    st.Reset();
    return pos;
}

void FileSet::Restart(bool commit) {
    // SQLite rolls back by itself on some errors, such as a full disk, and a ROLLBACK without a
    // transaction would then fail.
    if (db_.InTransaction()) (commit ? commit_ : rollback_).Run();
    begin_.Run();
}

// A body can fail in two ways. Outside Begin .. Commit a returned status is rolled back here;
// inside it the transaction is left as it stands, so the body must have undone its own changes
// first. A throw gives up everything since Begin.
template <class F>
Status FileSet::Write(F&& body) {
    DropLive();
    InterruptBatch();
    // The earlier writes of this transaction are already given up, so later ones are refused until
    // EndTransaction; otherwise a part of the transaction could be committed.
    if (txnFailed_) return kWriteError;
    const bool own = !engineTxn_;
    try {
        const Status s = body();
        if (s != kNoError) {
            if (own) Restart(false);
            return s;
        }
        // Inside Begin .. Commit the generation rises once: three inserts take gen from 5 to 6.
        // Outside, each successful write raises it.
        if (own || !bumped_) {
            bumpDat_.Run();
            if (hasIndexes_) bumpIdx_.Run();
            bumped_ = !own;
        }
        if (own) Restart(true);
        return kNoError;
    } catch (const sql::Error&) {
        // A write that failed half way gives up the whole transaction it was in.
        try {
            Restart(false);
        } catch (const sql::Error&) {
        }
        if (!own) txnFailed_ = true;
        ClearCurrent();
        throw;
    }
}

// With duplicates a key ends in the record's position, so two records cannot share one and no
// lookup is needed. An entry that belongs to the record being changed does not count as taken.
bool FileSet::UniqueKeyTaken(size_t i, const Key& key, int64_t except) {
    if (def_.indexes[i].duplicates) return false;
    sql::Statement& exists = Index(int(i)).exists;
    exists.Reset().BindBlob(1, key);
    const bool taken = exists.Step() && exists.Int(0) != except;
    exists.Reset();
    return taken;
}

Status FileSet::Insert(std::span<const uint8_t> record) {
    int64_t pos = 0;
    const Status s = Write([&] {
        // The record goes in before its keys because SQLite assigns the position, which the key
        // entries need.
        insertRec_.Reset().BindStaticBlob(1, record).Run();
        pos = db_.LastInsertRowId();
        // Keys and batch entries store a position in four bytes. As a throw, this ends the whole
        // open transaction, unlike a duplicate key.
        if (pos > int64_t(std::numeric_limits<uint32_t>::max())) throw sql::Error(SQLITE_FULL, "record positions exhausted");
        for (size_t i = 0; i < def_.indexes.size(); ++i) {
            const Key key = RecordKey(def_.indexes[i], record, uint32_t(pos));
            try {
                Index(int(i)).insert.Reset().BindStaticBlob(1, key).Bind(2, pos).Run();
            } catch (const sql::Error& e) {
                // A clash becomes a plain status, so this insert has to be undone by hand. If the
                // third index refuses the key, the keys in the first two and the record are taken
                // out, and earlier writes since Begin stand.
                if (e.code != SQLITE_CONSTRAINT) throw;
                // The failed statement undid itself; take back what this insert did before it.
                for (size_t j = 0; j < i; ++j)
                    Index(int(j)).erase.Reset().BindBlob(1, RecordKey(def_.indexes[j], record, uint32_t(pos))).Run();
                deleteRec_.Reset().Bind(1, pos).Run();
                return kDuplicateKey;
            }
        }
        return kNoError;
    });
    if (s == kNoError) {
        curPos_ = pos;
        curData_.assign(record.begin(), record.end());
        curRemoved_ = false;
    }
    return s;
}

Status FileSet::Update(std::span<const uint8_t> record) {
    if (!HasCurrent()) return kNoCurrentRecord;
    const Status s = Write([&] {
        std::vector<std::pair<Key, Key>> changed(def_.indexes.size());
        // Checks all indexes before the first change, so a duplicate can be reported with nothing
        // to undo. Old keys are built from curData_, which is why it is replaced only after the
        // write has succeeded.
        for (size_t i = 0; i < changed.size(); ++i) {
            changed[i] = {RecordKey(def_.indexes[i], curData_, uint32_t(curPos_)),
                          RecordKey(def_.indexes[i], record, uint32_t(curPos_))};
            if (changed[i].first != changed[i].second && UniqueKeyTaken(i, changed[i].second, curPos_))
                return kDuplicateKey;
        }
        for (size_t i = 0; i < changed.size(); ++i) {
            if (changed[i].first == changed[i].second) continue;
            IndexStatements& ix = Index(int(i));
            ix.erase.Reset().BindBlob(1, changed[i].first).Run();
            ix.insert.Reset().BindBlob(1, changed[i].second).Bind(2, curPos_).Run();
        }
        updateRec_.Reset().Bind(1, curPos_).Bind(2, record).Run();
        return kNoError;
    });
    if (s == kNoError) curData_.assign(record.begin(), record.end());
    return s;
}

Status FileSet::Remove() {
    if (!HasCurrent()) return kNoCurrentRecord;
    const Status s = Write([&] {
        for (size_t i = 0; i < def_.indexes.size(); ++i)
            Index(int(i)).erase.Reset().BindBlob(1, RecordKey(def_.indexes[i], curData_, uint32_t(curPos_))).Run();
        deleteRec_.Reset().Bind(1, curPos_).Run();
        return kNoError;
    });
    if (s == kNoError) curRemoved_ = true;  // the key stays the place to step from
    return s;
}

// The flags are cleared before anything can throw, so a refused commit does not block the next
// transaction. After a failed write the rollback was Write's task, and a commit then only throws.
void FileSet::EndTransaction(bool commit) {
    DropLive();
    InterruptBatch();
    engineTxn_ = false;
    bumped_ = false;
    const bool failed = txnFailed_;
    txnFailed_ = false;
    if (failed && commit) throw sql::Error(SQLITE_IOERR, "a write of the transaction failed; nothing was committed");
    Restart(commit);
    if (!commit) ClearCurrent();  // the current record may be one that no longer exists
}

// Walks the keys that begin with a given prefix, over as many calls as the buffer needs. The
// request's key is compared as it stands, so it must be in sort form. A new start drops the batch
// before it, a continue must name the same index, and an end succeeds even when no batch runs.
Status FileSet::Batch(int ordinal, BatchRequest& request, std::span<uint8_t> buffer, uint16_t mode) {
    if (mode == kBatchEnd) {
        if (batch_.stmt) batch_.stmt->Reset();
        batch_ = {};
        return kNoError;
    }
    if (mode == kBatchStart) {
        const IndexDef& index = def_.indexes[size_t(ordinal)];
        if (request.significantLength == 0 || request.significantLength > index.keyLength) return kBadDefinition;
        if (batch_.stmt) batch_.stmt->Reset();
        batch_ = {};
        batch_.active = true;
        batch_.ordinal = ordinal;
        batch_.prefix.assign(reinterpret_cast<const char*>(request.key), request.significantLength);
        batch_.upper = UpperBoundOf(batch_.prefix, index.keyLength);
        batch_.stmt = &Index(ordinal).batchGe;
        batch_.stmt->Reset().BindBlob(1, batch_.prefix).BindBlob(2, batch_.upper);
    } else if (mode != kBatchContinue) {
        return kBadDefinition;
    } else if (!batch_.active || batch_.ordinal != ordinal) {
        return kNoCurrentRecord;
    }
    return BatchFill(request, buffer);
}

Status FileSet::BatchFill(BatchRequest& request, std::span<uint8_t> buffer) {
    // An entry is the position in the machine's byte order, then the fixed part of the record.
    // With recordLength 60 an entry takes 64 bytes, so a buffer of 1000 bytes holds 15 and leaves
    // 40 unused.
    const size_t entry = 4 + size_t(def_.recordLength);
    const size_t capacity = buffer.size() / entry;
    request.placed = 0;
    if (capacity == 0) return kBufferTooSmall;
    if (batch_.interrupted) {
        batch_.interrupted = false;
        // Nothing delivered yet: start at the prefix itself; else after the last key.
        IndexStatements& ix = Index(batch_.ordinal);
        batch_.stmt = batch_.lastKey.empty() ? &ix.batchGe : &ix.batchGt;
        batch_.stmt->Reset().BindBlob(1, batch_.lastKey.empty() ? batch_.prefix : batch_.lastKey).BindBlob(2, batch_.upper);
    }
    auto place = [&](const Key& key, int64_t pos, std::span<const uint8_t> data) {
        uint8_t* out = buffer.data() + size_t(request.placed) * entry;
        const uint32_t p = uint32_t(pos);
        std::memcpy(out, &p, 4);
        const size_t n = std::min<size_t>(def_.recordLength, data.size());
        std::memcpy(out + 4, data.data(), n);
        std::memset(out + 4 + n, 0, def_.recordLength - n);
        batch_.lastKey = key;
        ++request.placed;
    };
    // The row read ahead by the previous call goes first; capacity is at least 1 here, so it fits.
    if (batch_.havePending) {
        place(batch_.pendingKey, batch_.pendingPos, batch_.pendingData);
        batch_.havePending = false;
    }
    bool more = false;
    while (batch_.stmt) {
        if (!batch_.stmt->Step()) {
            batch_.stmt->Reset();
            batch_.stmt = nullptr;
            break;
        }
        const auto keyBlob = batch_.stmt->BlobView(0);
        Key key(reinterpret_cast<const char*>(keyBlob.data()), keyBlob.size());
        // One row beyond the buffer is read to learn whether more follow. With room for 15 and 16
        // matches, the sixteenth waits for the next call and moreFollow is 1; with 15 matches the
        // extra step finds nothing and it is 0.
        if (size_t(request.placed) == capacity) {
            batch_.havePending = true;
            batch_.pendingKey = std::move(key);
            batch_.pendingPos = batch_.stmt->Int(1);
            const auto data = batch_.stmt->BlobView(2);
            batch_.pendingData.assign(data.begin(), data.end());
            more = true;
            break;
        }
        place(key, batch_.stmt->Int(1), batch_.stmt->BlobView(2));
    }
    // The batch total runs over all calls since the start, while placed counts this call. Once the
    // rows are used up, a further continue returns kNotFound.
    batch_.delivered += request.placed;
    request.delivered = batch_.delivered;
    request.moreFollow = more ? 1 : 0;
    return request.placed > 0 ? kNoError : kNotFound;
}

}  // namespace korvan::rec
