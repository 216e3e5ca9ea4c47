#include "outside/sqlite/BlobReader.h"
#include "outside/sqlite/Statement.h"
#include "outside/sqlite/Transaction.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <utility>
#include <vector>

namespace korvan::sql::test {

namespace {

class SqliteTest : public ::testing::Test {
protected:
    Connection OpenDb(OpenOptions options = {}) {
        options.create = true;
        return Connection(home.path() / "t.db", options);
    }
    static int64_t Count(const Connection& db, const char* table) {
        Statement st(db, std::string("SELECT count(*) FROM ") + table);
        return st.Step() ? st.Int(0) : -1;
    }
    korvan::test::TempProgramFolder home;
};

}  // namespace

TEST_F(SqliteTest, OpenFailureCarriesCantOpenAndThePath) {
    const auto missing = home.path() / "no" / "such.db";
    try {
        Connection db(missing, OpenOptions{});
        FAIL() << "opened a missing file without create";
    } catch (const Error& e) {
        EXPECT_EQ(e.code, SQLITE_CANTOPEN);
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
    }
}

TEST_F(SqliteTest, ErrorCarriesPrimaryOrExtendedCodeAndStatementStaysUsable) {
    struct Row {
        const char* legend;
        bool extended;
        int code;
    };
    for (const Row row : {Row{"primary codes", false, SQLITE_CONSTRAINT},
                          Row{"extended codes", true, SQLITE_CONSTRAINT_PRIMARYKEY}}) {
        SCOPED_TRACE(row.legend);
        Connection db = OpenDb({.extendedCodes = row.extended});
        db.Exec("DROP TABLE IF EXISTS t; CREATE TABLE t(k INTEGER PRIMARY KEY, v TEXT)");
        Statement put(db, "INSERT INTO t(k, v) VALUES (?1, ?2)");
        put.BindAll(1, "one").Run();
        try {
            put.BindAll(1, "again").Run();
            FAIL() << "duplicate key accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.code, row.code);
            EXPECT_EQ(e.PrimaryCode(), SQLITE_CONSTRAINT);
            const std::string what = e.what();
            EXPECT_NE(what.find("INSERT INTO t"), std::string::npos) << what;
            EXPECT_NE(what.find("UNIQUE constraint failed"), std::string::npos) << what;
        }
        // The failed step left the statement reset: it runs again at once.
        put.Reset().BindAll(2, "two").Run();
        EXPECT_EQ(Count(db, "t"), 2);
        // Exec and prepare failures carry the code too.
        try {
            db.Exec("SELECT * FROM missing");
            FAIL();
        } catch (const Error& e) {
            EXPECT_EQ(e.code, SQLITE_ERROR);
        }
        EXPECT_THROW(Statement(db, "SELEKT 1"), Error);
        EXPECT_THROW(put.Bind(3, 1), Error);  // no parameter ?3
    }
}

TEST_F(SqliteTest, BusyTimeoutFromTheOptions) {
    Connection holder = OpenDb();
    holder.Exec("CREATE TABLE t(x); BEGIN EXCLUSIVE; INSERT INTO t VALUES (1)");
    Connection waiter = OpenDb({.threading = Threading::SingleOwner, .busyTimeout = std::chrono::milliseconds(150)});
    const auto start = std::chrono::steady_clock::now();
    try {
        waiter.Exec("BEGIN IMMEDIATE");
        FAIL() << "took a lock another connection holds";
    } catch (const Error& e) {
        EXPECT_EQ(e.code, SQLITE_BUSY);
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

TEST_F(SqliteTest, TextAndBlobBindingKeepTheirStorageClass) {
    Connection db = OpenDb();
    db.Exec("CREATE TABLE t(n INTEGER PRIMARY KEY, v)");
    const std::array<uint8_t, 3> bytes{1, 0, 2};
    const std::string chars("a\0b", 3);
    Statement put(db, "INSERT INTO t(n, v) VALUES (?1, ?2)");
    put.Bind(1, 1).Bind(2, std::string_view("text")).Run();
    put.Bind(1, 2).Bind(2, std::span<const uint8_t>(bytes)).Run();
    put.Bind(1, 3).BindBlob(2, chars).Run();
    put.Bind(1, 4).BindText(2, chars).Run();
    put.Bind(1, 5).Bind(2, 2.5).Run();
    put.Bind(1, 6).BindNull(2).Run();
    Statement get(db, "SELECT typeof(v), v FROM t ORDER BY n");
    const char* types[] = {"text", "blob", "blob", "text", "real", "null"};
    for (const char* type : types) {
        ASSERT_TRUE(get.Step());
        EXPECT_EQ(get.Text(0), type);
    }
    EXPECT_FALSE(get.Step());
    get.Reset();
    ASSERT_TRUE(get.Step());
    ASSERT_TRUE(get.Step());
    EXPECT_EQ(get.Blob(1), std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_TRUE(get.Step());
    EXPECT_EQ(get.BlobView(1).size(), 3u);
    ASSERT_TRUE(get.Step());
    EXPECT_EQ(get.TextView(1), std::string_view(chars));
    ASSERT_TRUE(get.Step());
    EXPECT_EQ(get.Real(1), 2.5);
    ASSERT_TRUE(get.Step());
    EXPECT_TRUE(get.IsNull(1));
    EXPECT_TRUE(get.Blob(1).empty());
}

TEST_F(SqliteTest, StaticBindingReadsTheCallersBytesWithoutACopy) {
    Connection db = OpenDb();
    db.Exec("CREATE TABLE t(n INTEGER PRIMARY KEY, v BLOB)");
    std::array<uint8_t, 2> record{1, 1};
    std::string key = "k1";
    Statement put(db, "INSERT INTO t(n, v) VALUES (?1, ?2)");
    // A copying bind takes the bytes as they were; a static one reads them when it runs.
    put.Bind(1, 1).BindBlob(2, std::span<const uint8_t>(record));
    record[0] = 9;
    put.Run();
    put.Bind(1, 2).BindStaticBlob(2, std::span<const uint8_t>(record));
    record[1] = 7;
    put.Run();
    put.Bind(1, 3).BindStaticBlob(2, key);
    key[1] = '2';
    put.Run();
    Statement get(db, "SELECT v FROM t ORDER BY n");
    ASSERT_TRUE(get.Step());
    EXPECT_EQ(get.Blob(0), (std::vector<uint8_t>{1, 1}));
    ASSERT_TRUE(get.Step());
    EXPECT_EQ(get.Blob(0), (std::vector<uint8_t>{9, 7}));
    ASSERT_TRUE(get.Step());
    EXPECT_EQ(get.Text(0), "k2");
    // Reset (Run ends with it) clears the bindings: the static bytes are no longer referenced.
    Statement blank(db, "SELECT ?1 IS NULL");
    blank.BindStaticBlob(1, key).Reset();
    ASSERT_TRUE(blank.Step());
    EXPECT_EQ(blank.Int(0), 1);
}

// A value read in pieces is the value stored, across its overflow pages; a missing row, a
// column that is not there, a NULL and a read past the value's end throw; an empty value has no bytes.
TEST_F(SqliteTest, ABlobReadInPiecesIsTheValueStoredAndItsLimitsThrow) {
    Connection db = OpenDb();
    db.Exec("CREATE TABLE t(n INTEGER PRIMARY KEY, v BLOB)");
    std::vector<uint8_t> stored(70000);
    for (size_t i = 0; i < stored.size(); ++i) stored[i] = uint8_t(i * 13 % 251);
    Statement put(db, "INSERT INTO t(n, v) VALUES (?1, ?2)");
    put.BindAll(1, std::span<const uint8_t>(stored)).Run();
    db.Exec("INSERT INTO t(n, v) VALUES (2, zeroblob(0)), (4, NULL)");

    const BlobReader reader(db, "t", "v", 1);
    ASSERT_EQ(reader.Size(), stored.size());
    std::vector<uint8_t> read(stored.size());
    for (size_t at = 0; at < read.size(); at += 5000)
        reader.Read(at, std::span(read).subspan(at, std::min<size_t>(5000, read.size() - at)));
    EXPECT_EQ(read, stored);
    reader.Read(stored.size(), {});  // nothing from the end
    std::array<uint8_t, 2> two{};
    EXPECT_THROW(reader.Read(stored.size() - 1, two), Error);
    EXPECT_THROW(reader.Read(stored.size() + 1, std::span(two).first(1)), Error);
    EXPECT_EQ(BlobReader(db, "t", "v", 2).Size(), 0u);
    EXPECT_THROW(BlobReader(db, "t", "v", 3), Error);
    EXPECT_THROW(BlobReader(db, "t", "v", 4), Error);
    EXPECT_THROW(BlobReader(db, "t", "w", 1), Error);
}

TEST_F(SqliteTest, TransactionRollsBackUnlessCommitted) {
    Connection db = OpenDb();
    db.Exec("CREATE TABLE t(x)");
    {
        Transaction t(db, Transaction::Begin::Immediate);
        db.Exec("INSERT INTO t VALUES (1)");
    }
    EXPECT_EQ(Count(db, "t"), 0);
    EXPECT_FALSE(db.InTransaction());
    {
        Transaction t(db);
        db.Exec("INSERT INTO t VALUES (1)");
        t.Commit();
    }
    EXPECT_EQ(Count(db, "t"), 1);

    // Savepoints nest: an inner one not committed undoes only its own writes.
    {
        Transaction outer(db, std::string("batch"));
        db.Exec("INSERT INTO t VALUES (2)");
        {
            Transaction inner(db, std::string("batch"));
            db.Exec("INSERT INTO t VALUES (3)");
        }
        EXPECT_TRUE(db.InTransaction());
        outer.Commit();
    }
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(Count(db, "t"), 2);

    // A commit that fails leaves the transaction open, and it rolls back when it goes.
    db.Exec("PRAGMA foreign_keys = ON; CREATE TABLE parent(id INTEGER PRIMARY KEY);"
            "CREATE TABLE child(p INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED)");
    for (const bool savepoint : {false, true}) {
        SCOPED_TRACE(savepoint ? "savepoint" : "transaction");
        {
            Transaction t = savepoint ? Transaction(db, std::string("batch")) : Transaction(db);
            db.Exec("INSERT INTO child VALUES (42); INSERT INTO t VALUES (4)");
            EXPECT_THROW(t.Commit(), Error);
            EXPECT_TRUE(t.Open());
        }
        EXPECT_FALSE(db.InTransaction());
        EXPECT_EQ(Count(db, "t"), 2);
        EXPECT_EQ(Count(db, "child"), 0);
    }
}

// Starting the log's writing is a hint: with no file, without a log and before the log holds
// anything it does nothing, and with one it leaves every commit as readable as before.
TEST_F(SqliteTest, StartingTheLogsWritingLeavesTheDatabaseAsItWas) {
    Connection memory(":memory:", {.create = true});
    memory.Exec("CREATE TABLE t(x); INSERT INTO t VALUES (1)");
    memory.StartLogWriteBack();
    EXPECT_EQ(Count(memory, "t"), 1);

    Connection db = OpenDb();
    db.StartLogWriteBack();  // rollback journal, no table yet
    db.Exec("CREATE TABLE t(x); INSERT INTO t VALUES (1)");
    db.StartLogWriteBack();
    db.Exec("PRAGMA journal_mode = WAL");
    db.StartLogWriteBack();  // the log made, empty
    db.Exec("INSERT INTO t VALUES (2)");
    db.StartLogWriteBack();
    EXPECT_TRUE(std::filesystem::exists(home.path() / "t.db-wal"));
    Connection reader = OpenDb();
    EXPECT_EQ(Count(reader, "t"), 2);
    db.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    EXPECT_EQ(std::filesystem::file_size(home.path() / "t.db-wal"), 0u);
    EXPECT_EQ(Count(reader, "t"), 2);
}

TEST_F(SqliteTest, MovesKeepHandlesWorking) {
    Connection first = OpenDb({.threading = Threading::SingleOwner});
    first.Exec("CREATE TABLE t(x)");
    Statement put(first, "INSERT INTO t VALUES (?1)", Reuse::Many);
    // The statement outlives the move of its connection into another object.
    Connection db = std::move(first);
    EXPECT_FALSE(first);
    ASSERT_TRUE(db);
    put.Bind(1, 1).Run();

    Statement moved = std::move(put);
    EXPECT_FALSE(put);
    moved.Bind(1, 2).Run();
    Statement other(db, "SELECT 1");
    other = std::move(moved);  // finalises the old one
    other.Bind(1, 3).Run();
    EXPECT_EQ(Count(db, "t"), 3);

    Connection reopened;
    reopened = std::move(db);
    EXPECT_EQ(Count(reopened, "t"), 3);

    // A moved transaction is rolled back by its new owner only.
    {
        Transaction t(reopened);
        reopened.Exec("INSERT INTO t VALUES (4)");
        Transaction taken = std::move(t);
        EXPECT_FALSE(t.Open());
        EXPECT_TRUE(taken.Open());
    }
    EXPECT_EQ(Count(reopened, "t"), 3);
    Transaction kept(reopened);
    reopened.Exec("INSERT INTO t VALUES (5)");
    Transaction owner = std::move(kept);
    owner.Commit();
    EXPECT_EQ(Count(reopened, "t"), 4);
}

// Readers on several threads would otherwise wait for one another on the lock that SQLite's
// memory statistics take around every allocation. Checked in a process of its own, where the
// first connection is the program's first use of SQLite.
TEST(SqliteMemoryStatistics, AreOffOnceTheProgramHasOpenedAConnection) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Connection db(":memory:", OpenOptions{.create = true});
            db.Exec("CREATE TABLE t(x); INSERT INTO t VALUES (zeroblob(100000))");
            std::exit(sqlite3_memory_used() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace korvan::sql::test
