/*
 * Opens a transaction or savepoint through SQL text and ends it by commit or rollback. A non-null
 * db_ marks it as open, so Commit and Rollback do nothing once it is null. An empty savepoint_
 * selects the whole-transaction statements.
 */
#include "outside/sqlite/Transaction.h"

#include "platform/win/Trace.h"

#include <utility>

namespace korvan::sql {

namespace {

const char* BeginText(Transaction::Begin begin)
{
    switch (begin) {
    case Transaction::Begin::Immediate: return "BEGIN IMMEDIATE";
    case Transaction::Begin::Exclusive: return "BEGIN EXCLUSIVE";
    case Transaction::Begin::Deferred: break;
    }
    return "BEGIN";
}

// Quoted, any savepoint name stays a name.
std::string Quoted(const std::string& name)
{
    std::string out = "\"";
    for (char c : name) {
        // A quote inside the name is doubled: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

}  // namespace

Transaction::Transaction(Connection& db, Begin begin)
{
    db.Exec(BeginText(begin));
    db_ = &db;
}

Transaction::Transaction(Connection& db, std::string savepoint) : savepoint_(std::move(savepoint))
{
    db.Exec("SAVEPOINT " + Quoted(savepoint_));
    db_ = &db;
}

Transaction::~Transaction() { Rollback(); }

Transaction::Transaction(Transaction&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), savepoint_(std::move(other.savepoint_))
{
}

Transaction& Transaction::operator=(Transaction&& other) noexcept
{
    if (this != &other) {
        // Runs before savepoint_ is replaced, because the rollback needs the old name.
        Rollback();
        db_ = std::exchange(other.db_, nullptr);
        savepoint_ = std::move(other.savepoint_);
    }
    return *this;
}

void Transaction::Commit()
{
    if (!db_) return;
    db_->Exec(savepoint_.empty() ? std::string("COMMIT") : "RELEASE " + Quoted(savepoint_));
    // Not reached when Exec throws, so the destructor still rolls back.
    db_ = nullptr;
}

void Transaction::Rollback() noexcept
{
    Connection* db = std::exchange(db_, nullptr);
    // After some failures (a full disk, an I/O error) SQLite has already rolled the whole
    // transaction back; there is nothing left to undo then.
    if (!db || !db->InTransaction()) return;
    // ROLLBACK TO undoes the writes but leaves the savepoint on SQLite's stack; RELEASE then
    // removes it.
    const std::string sql = savepoint_.empty() ? std::string("ROLLBACK")
                                               : "ROLLBACK TO " + Quoted(savepoint_) + "; RELEASE " + Quoted(savepoint_);
    try {
        db->Exec(sql);
    } catch (const std::exception& e) {
        // Logging may throw too, and an exception leaving a noexcept function would terminate the
        // program.
        try {
            korvan::win::LogError("sql::Transaction::Rollback", e.what());
        } catch (...) {
        }
    }
}

}  // namespace korvan::sql
