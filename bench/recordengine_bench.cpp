// The record engine against plain SQLite holding the same records in the same run:
//   insert of 150,000 track points (100 tracks of 1500 points, one commit);
//   BatchRead of all of them, track by track;
//   a walk of 2000 stored routes (headers in kind/id order, each route's 10 points batch-read).
// Plain SQLite: one file, a table of (pos, id, number, record) with a unique index on
// (id, number) for the points, (pos, kind, id, record) with a unique index on (kind, id) for
// the headers; rollback journal, synchronous=FULL, prepared statements, one commit.

#include "outside/recordengine/RecordEngine.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace korvan::rec;

constexpr int kTracks = 100;
constexpr int kPointsPerTrack = 1500;
constexpr int kRoutes = 2000;
constexpr int kPointsPerRoute = 10;

#pragma pack(push, 1)
// Packed, because the key definitions address fields by byte offset: id at 2, number at 6. With
// normal alignment id would move to 4 and the keys would be cut from the wrong bytes.
struct Point {  // the store's 38-byte point record
    int16_t reserved = 0;
    int32_t id = 0;
    uint16_t number = 0;
    int32_t lat = 0, lon = 0;
    uint32_t time = 0;
    int16_t speed = 0, course = 0, temperature = 0;
    uint16_t depth = 0;
    int16_t depthScale = 0;
    uint16_t windSpeed = 0, windDirection = 0;
    int16_t mark = 0, alarmValue = 0;
};
// Offsets used by the keys in IdDef: kind at 2, id at 4, lat1 at 8, lon1 at 12.
struct Header {  // the store's 64-byte object header
    int16_t reserved = 0;
    int16_t kind = 0;
    int32_t id = 0;
    int32_t lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
    uint32_t time = 0;
    int16_t type = 0;
    uint16_t length = 0;
    int16_t count = 0;
    char text[30] = {};
};
#pragma pack(pop)
// A field added or resized stops the build here, before it can shift the key offsets unnoticed.
static_assert(sizeof(Point) == 38 && sizeof(Header) == 64);

// Derives each field from the owner and the number, so both stores get identical records. Number
// 10 gives lat 36000170, lon 5999870 and a time 600 s after the base.
Point MakePoint(int32_t id, uint16_t number) {
    Point p;
    p.id = id;
    p.number = number;
    p.lat = 36000000 + number * 17;
    p.lon = 6000000 - number * 13;
    p.time = 1700000000u + number * 60u;
    p.speed = 123;
    return p;
}

// The benchmark's folder under the temporary directory, removed when the program ends.
const fs::path& BenchFolder() {
    // Built at the first call and destroyed at program exit. The destructor uses the error_code
    // form of remove_all, because an exception leaving it would end the program.
    static const struct Folder {
        fs::path path = fs::temp_directory_path() / ("korvan-bench-" + std::to_string(::getpid()));
        ~Folder() {
            std::error_code error;
            fs::remove_all(path, error);
            if (error) std::fprintf(stderr, "%s not removed: %s\n", path.c_str(), error.message().c_str());
        }
    } folder;
    return folder.path;
}

// Empties the folder first: the library may call a benchmark function several times while it
// settles the iteration count, and records left from an earlier call would collide with the same
// keys.
fs::path FreshFolder(const char* name) {
    const fs::path dir = BenchFolder() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// File 4 with one key of 6 bytes: the 4-byte id at offset 2, then the 2-byte number at offset 6.
// An owner's points therefore lie together in the index, in number order. The reads below address
// this key as number 5.
FileDef PointDef(const fs::path& dir) {
    return {(dir / "point").string(), 4, sizeof(Point), kFixedRecords,
            {{{{2, 4, kSegSigned}, {6, 2, kSegSigned}}, false, 6}}};
}
// File 0 with three keys, each length being the sum of its segments: kind and id (2 + 4 = 6),
// kind, lat1 and lon1 (2 + 4 + 4 = 10), and id alone (4). The route walk uses the first, as key
// number 1.
FileDef IdDef(const fs::path& dir) {
    return {(dir / "id").string(), 0, sizeof(Header), kFixedRecords,
            {{{{2, 2, kSegSigned}, {4, 4, kSegSigned}}, false, 6},
             {{{2, 2, kSegSigned}, {8, 4, kSegSigned}, {12, 4, kSegSigned}}, false, 10},
             {{{4, 4, kSegSigned}}, false, 4}}};
}

// Builds the search key for an owner: its id in the first four bytes, the number left at zero.
// PrepareKey works on the bytes in place, so the id must be copied in before it.
std::vector<uint8_t> PointKey(RecordEngine& engine, int32_t id) {
    std::vector<uint8_t> key(6, 0);
    std::memcpy(key.data(), &id, 4);
    engine.PrepareKey(5, key);
    return key;
}

// Batch-reads one owner's points; returns how many came.
long EngineReadPoints(RecordEngine& engine, int32_t id, std::vector<uint8_t>& buffer) {
    BatchRequest req;
    // Four of the key's six bytes count, which is the id without the number, so the batch covers
    // all points of the owner.
    req.significantLength = 4;
    const auto key = PointKey(engine, id);
    std::memcpy(req.key, key.data(), key.size());
    long n = 0;
    // The first call starts the batch and the later ones continue it, with the same `req`
    // throughout because it carries the batch from call to call. A 21000-byte buffer has room for
    // at most 552 records of 38 bytes, so a track of 1500 points needs at least three calls.
    for (uint16_t mode = kBatchStart; engine.BatchRead(5, req, buffer, mode) == kNoError; mode = kBatchContinue) {
        n += req.placed;
        benchmark::DoNotOptimize(buffer.data());
        if (!req.moreFollow) break;
    }
    // Ends the batch however the loop was left, so that the next owner starts a new one.
    engine.BatchRead(5, req, buffer, kBatchEnd);
    return n;
}

// Writes ids 1001 to 1100 with numbers 1 to 1500 in one transaction. A failed insert aborts the
// program, since a time for fewer records would mean nothing.
void EngineInsertPoints(RecordEngine& engine) {
    engine.Begin();
    for (int32_t t = 1; t <= kTracks; ++t)
        for (uint16_t n = 1; n <= kPointsPerTrack; ++n) {
            const Point p = MakePoint(1000 + t, n);
            if (engine.InsertRecord(4, Bytes(p)) != kNoError) std::abort();
        }
    engine.Commit();
}

// ---- plain SQLite

struct Plain {
    // Owned by this object and closed in its destructor. Statements from Prepare belong to the
    // caller and must be finalized first: sqlite3_close refuses to close a connection that still
    // has some.
    sqlite3* db = nullptr;
    explicit Plain(const fs::path& dir) {
        sqlite3_open((dir / "plain.db").c_str(), &db);
        // Both settings are made before any BEGIN, as SQLite doesn't change them inside a
        // transaction.
        Exec("PRAGMA journal_mode=DELETE");
        Exec("PRAGMA synchronous=FULL");
        // An INTEGER PRIMARY KEY stands for SQLite's own row id, so the inserts leave `pos` out
        // and it is filled in for them.
        Exec("CREATE TABLE IF NOT EXISTS point(pos INTEGER PRIMARY KEY, id INTEGER, number INTEGER, data BLOB)");
        Exec("CREATE UNIQUE INDEX IF NOT EXISTS point_key ON point(id, number)");
        Exec("CREATE TABLE IF NOT EXISTS obj(pos INTEGER PRIMARY KEY, kind INTEGER, id INTEGER, data BLOB)");
        Exec("CREATE UNIQUE INDEX IF NOT EXISTS obj_key ON obj(kind, id)");
    }
    ~Plain() { sqlite3_close(db); }
    void Exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        return st;
    }
};

void PlainInsertPoints(Plain& plain) {
    sqlite3_stmt* ins = plain.Prepare("INSERT INTO point(id, number, data) VALUES (?1, ?2, ?3)");
    // Without this each insert would be a transaction of its own, with its own journal and sync,
    // and the comparison with the engine's single commit would not hold.
    plain.Exec("BEGIN");
    for (int32_t t = 1; t <= kTracks; ++t)
        for (uint16_t n = 1; n <= kPointsPerTrack; ++n) {
            const Point p = MakePoint(1000 + t, n);
            sqlite3_bind_int(ins, 1, p.id);
            sqlite3_bind_int(ins, 2, p.number);
            // SQLITE_TRANSIENT makes SQLite take its own copy, as `p` lives for one round of the
            // loop.
            sqlite3_bind_blob(ins, 3, &p, sizeof p, SQLITE_TRANSIENT);
            if (sqlite3_step(ins) != SQLITE_DONE) std::abort();
            // A statement that has been stepped must be reset before new values can be bound to
            // it.
            sqlite3_reset(ins);
        }
    plain.Exec("COMMIT");
    sqlite3_finalize(ins);
}

// Expects a statement with the id as ?1 and the record in column 0, and a buffer at least one
// record long. Each row is copied out, because the column's pointer is valid just until the next
// step; the copy also matches the engine's delivery into a buffer. The reset at the end lets the
// next call bind another id.
long PlainReadPoints(sqlite3_stmt* sel, int32_t id, std::vector<uint8_t>& buffer) {
    sqlite3_bind_int(sel, 1, id);
    long n = 0;
    while (sqlite3_step(sel) == SQLITE_ROW) {
        std::memcpy(buffer.data(), sqlite3_column_blob(sel, 0), size_t(sqlite3_column_bytes(sel, 0)));
        benchmark::DoNotOptimize(buffer.data());
        ++n;
    }
    sqlite3_reset(sel);
    return n;
}

// ---- benchmarks

void BM_EngineInsert150kTrackPoints(benchmark::State& state) {
    for (auto _ : state) {
        // Making the folder and the files is left out of the time. Each round gets a new store, so
        // every insert run begins empty.
        state.PauseTiming();
        const fs::path dir = FreshFolder("engine-insert");
        RecordEngine engine;
        engine.InitISAM(18, 20, 8);
        engine.CreateFileSet(PointDef(dir));
        state.ResumeTiming();
        // The engine is destroyed at the end of this round with the clock running, so its closing
        // counts; the same holds for `plain` in the SQLite counterpart.
        EngineInsertPoints(engine);
    }
    state.SetItemsProcessed(state.iterations() * kTracks * kPointsPerTrack);
}

void BM_SqliteInsert150kTrackPoints(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path dir = FreshFolder("plain-insert");
        Plain plain(dir);
        state.ResumeTiming();
        PlainInsertPoints(plain);
    }
    state.SetItemsProcessed(state.iterations() * kTracks * kPointsPerTrack);
}

void BM_EngineBatchRead150kTrackPoints(benchmark::State& state) {
    const fs::path dir = FreshFolder("engine-read");
    RecordEngine engine;
    engine.InitISAM(18, 20, 8);
    engine.CreateFileSet(PointDef(dir));
    // Everything before the loop is untimed, so the fill doesn't enter the read's figure.
    EngineInsertPoints(engine);
    std::vector<uint8_t> buffer(21000);
    for (auto _ : state) {
        long n = 0;
        for (int32_t t = 1; t <= kTracks; ++t) n += EngineReadPoints(engine, 1000 + t, buffer);
        // 100 tracks of 1500 must give 150,000; a batch that ends early would otherwise pass for a
        // fast one.
        if (n != kTracks * kPointsPerTrack) state.SkipWithError("points missing");
    }
    state.SetItemsProcessed(state.iterations() * kTracks * kPointsPerTrack);
}

void BM_SqliteRead150kTrackPoints(benchmark::State& state) {
    const fs::path dir = FreshFolder("plain-read");
    Plain plain(dir);
    PlainInsertPoints(plain);
    // The unique index on (id, number) finds the owner and yields its rows in number order, the
    // order in which the engine's key delivers them.
    sqlite3_stmt* sel = plain.Prepare("SELECT data FROM point WHERE id = ?1 ORDER BY number");
    std::vector<uint8_t> buffer(64);
    for (auto _ : state) {
        long n = 0;
        for (int32_t t = 1; t <= kTracks; ++t) n += PlainReadPoints(sel, 1000 + t, buffer);
        if (n != kTracks * kPointsPerTrack) state.SkipWithError("points missing");
    }
    sqlite3_finalize(sel);
    state.SetItemsProcessed(state.iterations() * kTracks * kPointsPerTrack);
}

Header RouteHeader(int32_t id) {
    Header h;
    h.kind = 2;
    h.id = id;
    h.lat1 = 36000000 + id;
    h.lon1 = 6000000 + id;
    h.count = kPointsPerRoute;
    // Six bytes with the terminator, well within the 30 of `text`; the rest stays zero from the
    // initialiser, so the records are the same in every run.
    std::strcpy(h.text, "Route");
    return h;
}

void BM_EngineWalk2000Routes(benchmark::State& state) {
    const fs::path dir = FreshFolder("engine-walk");
    RecordEngine engine;
    engine.InitISAM(18, 20, 8);
    engine.CreateFileSet(IdDef(dir));
    engine.CreateFileSet(PointDef(dir));
    engine.Begin();
    for (int32_t r = 1; r <= kRoutes; ++r) {
        const Header h = RouteHeader(r);
        engine.InsertRecord(0, Bytes(h));
        for (uint16_t n = 1; n <= kPointsPerRoute; ++n) {
            // The points carry their route's id, which is how the walk gets from a header to its
            // points; 2000 routes make 20,000 of them.
            const Point p = MakePoint(r, n);
            engine.InsertRecord(4, Bytes(p));
        }
    }
    engine.Commit();
    std::vector<uint8_t> buffer(21000);
    for (auto _ : state) {
        long routes = 0, points = 0;
        // Built anew in each round, since PrepareKey rewrites it. With the id left at zero it
        // sorts before route 1, so the search lands on the first header of kind 2.
        std::vector<uint8_t> key(6, 0);
        const int16_t kind = 2;
        std::memcpy(key.data(), &kind, 2);
        engine.PrepareKey(1, key);
        Header h;
        // The kind is checked after each read because the index runs on into the next kind.
        // ReadNext continues on key 1 although EngineReadPoints has used key 5 in between: the
        // walk relies on each key keeping its own position.
        for (Status s = engine.ReadAtLeast(1, key, Bytes(h)); s == kNoError && h.kind == 2;
             s = engine.ReadNext(1, Bytes(h))) {
            ++routes;
            points += EngineReadPoints(engine, h.id, buffer);
        }
        if (routes != kRoutes || points != kRoutes * kPointsPerRoute) state.SkipWithError("routes missing");
    }
    state.SetItemsProcessed(state.iterations() * kRoutes);
}

void BM_SqliteWalk2000Routes(benchmark::State& state) {
    const fs::path dir = FreshFolder("plain-walk");
    Plain plain(dir);
    sqlite3_stmt* insObj = plain.Prepare("INSERT INTO obj(kind, id, data) VALUES (?1, ?2, ?3)");
    sqlite3_stmt* insPt = plain.Prepare("INSERT INTO point(id, number, data) VALUES (?1, ?2, ?3)");
    plain.Exec("BEGIN");
    for (int32_t r = 1; r <= kRoutes; ++r) {
        const Header h = RouteHeader(r);
        sqlite3_bind_int(insObj, 1, h.kind);
        sqlite3_bind_int(insObj, 2, h.id);
        sqlite3_bind_blob(insObj, 3, &h, sizeof h, SQLITE_TRANSIENT);
        sqlite3_step(insObj);
        sqlite3_reset(insObj);
        for (uint16_t n = 1; n <= kPointsPerRoute; ++n) {
            const Point p = MakePoint(r, n);
            sqlite3_bind_int(insPt, 1, p.id);
            sqlite3_bind_int(insPt, 2, p.number);
            sqlite3_bind_blob(insPt, 3, &p, sizeof p, SQLITE_TRANSIENT);
            sqlite3_step(insPt);
            sqlite3_reset(insPt);
        }
    }
    plain.Exec("COMMIT");
    sqlite3_finalize(insObj);
    sqlite3_finalize(insPt);
    // The index on (kind, id) gives the headers in the order of the engine's walk.
    sqlite3_stmt* walk = plain.Prepare("SELECT data FROM obj WHERE kind = 2 ORDER BY kind, id");
    sqlite3_stmt* sel = plain.Prepare("SELECT data FROM point WHERE id = ?1 ORDER BY number");
    std::vector<uint8_t> buffer(64);
    for (auto _ : state) {
        long routes = 0, points = 0;
        while (sqlite3_step(walk) == SQLITE_ROW) {
            Header h;
            // Copied before the points are read: the blob's pointer ends with the next step of
            // `walk`, and nothing promises that it is aligned for a Header. Reading the points
            // steps `sel`, which leaves `walk` where it is.
            std::memcpy(&h, sqlite3_column_blob(walk, 0), sizeof h);
            ++routes;
            points += PlainReadPoints(sel, h.id, buffer);
        }
        // Takes the statement back to its first row for the next round.
        sqlite3_reset(walk);
        if (routes != kRoutes || points != kRoutes * kPointsPerRoute) state.SkipWithError("routes missing");
    }
    // Both must go before `plain` is destroyed, or its connection would not close.
    sqlite3_finalize(walk);
    sqlite3_finalize(sel);
    state.SetItemsProcessed(state.iterations() * kRoutes);
}

// The inserts run five rounds, each with a store of its own; for the reads and walks the library
// chooses the number.
BENCHMARK(BM_EngineInsert150kTrackPoints)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SqliteInsert150kTrackPoints)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EngineBatchRead150kTrackPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteRead150kTrackPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineWalk2000Routes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteWalk2000Routes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
