/*
 * Builds a new index file from the records of a data file and drops records that cannot be kept.
 * It first checks the stored layout and takes the data file's lock, and only then deletes the old
 * index file. One transaction over both files then covers the length check, the key tables, the
 * removals and the new generation. Positions of rejected records gather in one set that later
 * passes skip and the final delete works through. Problems come back in the outcome, as a failure
 * status or as log lines, and sql::Error is caught here.
 */
#include "outside/recordengine/Rebuild.h"

#include "outside/recordengine/KeySortForm.h"
#include "outside/recordengine/StoreFile.h"
#include "outside/sqlite/Statement.h"
#include "outside/sqlite/Transaction.h"

#include <filesystem>
#include <set>

namespace korvan::rec {

namespace fs = std::filesystem;

namespace {

// Holds the callback by reference, so the callback must outlive it. An empty callback silences
// everything; a step of 0 or less silences only the counts. With a step of 100, counts are
// reported at 100, 200 and so on.
class Progress {
public:
    Progress(const RebuildCallback& callback, long step) : callback_(callback), step_(step) {}
    void Message(const std::string& text) const {
        if (callback_) callback_('m', 0, text);
    }
    void Count(char event, long n) const {
        if (callback_ && step_ > 0 && n % step_ == 0) callback_(event, n, {});
    }

private:
    const RebuildCallback& callback_;
    long step_;
};

// The stored layout text, or empty when the data file holds none.
std::string StoredLayout(sql::Connection& db) {
    try {
        sql::Statement st(db, "SELECT layout FROM main.meta WHERE id = 1");
        return st.Step() ? st.Text(0) : std::string();
    } catch (const sql::Error& e) {
        if (e.code == SQLITE_ERROR) return {};
        throw;
    }
}

bool HasRecordTable(sql::Connection& db) {
    sql::Statement st(db, "SELECT 1 FROM main.sqlite_schema WHERE type = 'table' AND name = 'rec'");
    return st.Step();
}

}  // namespace

RebuildOutcome RebuildFileSet(const FileDef& def, bool compact, const RebuildCallback& callback, long step) {
    RebuildOutcome out;
    const Progress progress(callback, step);
    const std::string name = fs::path(def.fileName).filename().string();
    if (!fs::exists(def.DataPath())) {
        out.failure = {kFileOpenError, def.dataFileNumber, def.DataPath() + ": no such file"};
        return out;
    }
    try {
        // Exists (tested above); create lets ATTACH make the .idx. A set that another connection
        // holds is reported soon rather than waited for.
        sql::Connection db = OpenStoreFile(def.DataPath(), true, std::chrono::milliseconds(200));
        db.Exec("PRAGMA main.journal_mode=DELETE");
        db.Exec("PRAGMA main.synchronous=FULL");
        if (!HasRecordTable(db)) {
            out.failure = {kFileOpenError, def.dataFileNumber, def.DataPath() + ": not a data file of this engine"};
            return out;
        }
        const std::string layout = LayoutText(def);
        const std::string stored = StoredLayout(db);
        if (!stored.empty() && stored != layout) {
            out.failure = {kBadDefinition, def.dataFileNumber, def.DataPath() + ": stored layout \"" + stored + "\" differs"};
            return out;
        }
        // Hold the data file alone from here on: another connection or process that has the
        // set open keeps it (status 19), and its index file is not touched.
        db.Exec("PRAGMA main.locking_mode=EXCLUSIVE");
        // The locking mode alone takes no lock; this empty transaction does, and exclusive mode
        // keeps it past the COMMIT. If another connection holds the file, the failure comes here,
        // while the old index file is still in place.
        db.Exec("BEGIN EXCLUSIVE");
        db.Exec("COMMIT");
        if (compact) {
            progress.Message("Compressing data file.");
            // VACUUM cannot run inside a transaction, so it comes before the rebuild's own.
            // Positions survive it because pos is an INTEGER PRIMARY KEY.
            db.Exec("VACUUM");
        }

        std::error_code ec;
        fs::remove(def.IndexPath(), ec);
        fs::remove(def.IndexPath() + "-journal", ec);
        // The removals above report through ec and do not throw, so a file that could not be
        // deleted shows up only here.
        if (fs::exists(def.IndexPath())) {
            out.failure = {kFileOpenError, int16_t(def.dataFileNumber + 1), def.IndexPath() + ": cannot be removed"};
            return out;
        }
        sql::Statement attach(db, "ATTACH DATABASE ?1 AS ix");
        attach.BindText(1, def.IndexPath()).Run();
        db.Exec("PRAGMA ix.journal_mode=DELETE");
        db.Exec("PRAGMA ix.synchronous=FULL");
        // Before the transaction: once it holds the new file, its page size is fixed at 4 KB.
        SetNewFilePageSize(db, "ix");
        sql::Transaction rebuild(db, sql::Transaction::Begin::Immediate);

        progress.Message("Rebuilding data file.");
        std::set<int64_t> removed;
        {
            sql::Statement all(db, "SELECT pos, length(data) FROM main.rec ORDER BY pos");
            long n = 0;
            while (all.Step()) {
                const int64_t len = all.Int(1);
                // Variable records may be longer than the fixed part but not shorter; fixed
                // records must match exactly. With recordLength 60, a record of 75 bytes stays
                // only in a variable file.
                const bool ok = def.Variable() ? len >= def.recordLength : len == def.recordLength;
                if (!ok) {
                    removed.insert(all.Int(0));
                    out.statusLog.push_back(name + ": record at position " + std::to_string(all.Int(0)) +
                                            " has length " + std::to_string(len) + " and was removed");
                }
                progress.Count('d', ++n);
            }
        }

        db.Exec("CREATE TABLE ix.meta(id INTEGER PRIMARY KEY CHECK (id = 1), layout TEXT NOT NULL, gen INTEGER NOT NULL)");
        bool purged = false;
        long keys = 0;
        for (size_t i = 0; i < def.indexes.size(); ++i) {
            const std::string k = "ix.k" + std::to_string(i + 1);
            db.Exec("CREATE TABLE " + k + "(key BLOB PRIMARY KEY, pos INTEGER NOT NULL) WITHOUT ROWID");
            progress.Message(i == 0 ? std::string("Rebuilding index file.")
                                    : "Rebuilding additional index #" + std::to_string(i) + ".");
            sql::Statement all(db, "SELECT pos, data FROM main.rec ORDER BY pos");
            sql::Statement insert(db, "INSERT INTO " + k + "(key, pos) VALUES (?1, ?2)");
            // Records come in position order, so of several with the same key the one at the
            // lowest position stays. With the same key at positions 3 and 8, the insert for 8
            // fails and 8 is marked for removal.
            while (all.Step()) {
                const int64_t pos = all.Int(0);
                if (removed.count(pos)) continue;
                try {
                    insert.Reset().BindBlob(1, RecordKey(def.indexes[i], all.BlobView(1), uint32_t(pos))).Bind(2, pos).Run();
                } catch (const sql::Error& e) {
                    if (e.code != SQLITE_CONSTRAINT) throw;
                    removed.insert(pos);
                    purged = true;
                    out.statusLog.push_back(name + ": duplicate key in index " + std::to_string(i + 1) +
                                            ", record at position " + std::to_string(pos) + " was removed");
                }
                progress.Count('i', ++keys);
            }
        }
        // Deletion waits until all indexes are built. A record refused by the second index already
        // has its key in the first, so each marked position is deleted from every key table as
        // well as from the records.
        if (!removed.empty()) {
            sql::Statement delRec(db, "DELETE FROM main.rec WHERE pos = ?1");
            std::vector<sql::Statement> delKey;
            for (size_t i = 0; i < def.indexes.size(); ++i)
                delKey.emplace_back(db, "DELETE FROM ix.k" + std::to_string(i + 1) + " WHERE pos = ?1");
            for (const int64_t pos : removed) {
                delRec.Reset().Bind(1, pos).Run();
                for (sql::Statement& st : delKey) st.Reset().Bind(1, pos).Run();
            }
        }

        // The stored definition and one generation for both files.
        db.Exec("CREATE TABLE IF NOT EXISTS main.meta(id INTEGER PRIMARY KEY CHECK (id = 1), layout TEXT NOT NULL, "
                "file_mode INTEGER NOT NULL, rec_len INTEGER NOT NULL, gen INTEGER NOT NULL)");
        // A file without a stored definition starts at generation 1; otherwise the number goes up,
        // so gen 7 becomes 8 and an index file kept from before no longer matches.
        sql::Statement meta(db, "INSERT INTO main.meta VALUES (1, ?1, ?2, ?3, 1) ON CONFLICT(id) DO UPDATE SET "
                           "layout = excluded.layout, file_mode = excluded.file_mode, rec_len = excluded.rec_len, "
                           "gen = gen + 1");
        meta.BindText(1, layout).Bind(2, def.fileMode).Bind(3, def.recordLength).Run();
        // Copies layout and generation from the data file, since FileSet::Open refuses a pair in
        // which either differs.
        db.Exec("INSERT INTO ix.meta SELECT 1, layout, gen FROM main.meta");
        rebuild.Commit();
        // Only duplicate keys change the status. Records dropped for their length appear in the
        // log alone.
        out.failure.status = purged ? kDuplicatesPurged : kNoError;
    } catch (const sql::Error& e) {
        out.failure = {e.code == SQLITE_NOTADB || e.code == SQLITE_CORRUPT ? kFileOpenError : StatusOfSqlite(e.code),
                       def.dataFileNumber, e.what()};
    }
    return out;
}

}  // namespace korvan::rec
