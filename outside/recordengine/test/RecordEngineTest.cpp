/*
 * Drives the engine through its public calls on real files in a temporary folder and checks
 * statuses, index order, batch reads, transactions, rebuild and compaction. Tests that call
 * CreateAll start with four empty file sets open; closing, reopening or using a second engine then
 * shows what reached the disk. Some tests go around the engine with raw SQLite calls, to read what
 * was stored or to damage it, and close the engine's sets first.
 */
#include "outside/recordengine/test/EngineFixture.h"

#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace korvan::rec::test {
namespace {

namespace fs = std::filesystem;

TEST_F(EngineTest, WrittenClosedAndReopenedReturnsEveryRecord) {
    CreateAll();
    ASSERT_EQ(engine.Begin(), kNoError);
    // Ids run from 7 to 2100 in steps of 7, with the latitude holding id / 7 and the longitude its
    // negative, so the reading loop can check a record from its own fields. Id 7777 lies outside
    // that range and is left out of the check.
    for (int32_t id = 1; id <= 300; ++id)
        ASSERT_EQ(AddObj(int16_t(id % 3 + 1), id * 7, id, -id), kNoError) << id << " " << engine.LastErrorText();
    ASSERT_EQ(engine.Commit(), kNoError);
    ASSERT_EQ(AddObj(1, 7777, 1, 1), kNoError);  // and one committed on its own
    ASSERT_EQ(engine.CloseISAM(), kNoError);

    // A second engine object has no memory of the writes, so what it returns must come from the
    // files.
    RecordEngine again;
    ASSERT_EQ(again.InitISAM(18, 20, 8), kNoError);
    ASSERT_EQ(again.OpenFileSet(ObjDef(home.path())), kNoError);
    EXPECT_EQ(again.GetFileInfo(kObjFile, 3), kFixedRecords);
    std::set<int32_t> ids;
    Obj o;
    for (Status s = again.FirstRecord(kIdOnly, Bytes(o)); s == kNoError; s = again.ReadNext(kIdOnly, Bytes(o))) {
        if (o.id != 7777) {
            EXPECT_EQ(o.lat * 7, +o.id);
            EXPECT_EQ(+o.lon, -o.lat);
        }
        ids.insert(+o.id);
    }
    // The set counts a repeated id once, so 301 here means 301 different records were walked, the
    // 300 of the transaction and the single one.
    EXPECT_EQ(ids.size(), 301u);
    EXPECT_EQ(again.ActiveRecordCount(kObjFile), 301);
}

TEST_F(EngineTest, KeyedReadsFollowEachIndexAndStepFromTheCurrentRecord) {
    CreateAll();
    // (kind, id, lat, lon)
    ASSERT_EQ(AddObj(2, 30, 5, 5), kNoError);
    ASSERT_EQ(AddObj(1, 10, 9, 9), kNoError);
    ASSERT_EQ(AddObj(2, 20, -7, 1), kNoError);
    ASSERT_EQ(AddObj(3, 5, 0, 0), kNoError);
    ASSERT_EQ(AddObj(2, -4, 100, 0), kNoError);

    struct Case {
        const char* what;
        // The five keyed reads share this signature, which lets one table drive them through a
        // member pointer.
        Status (RecordEngine::*read)(int16_t, std::span<const uint8_t>, std::span<uint8_t>);
        int16_t index;
        KeyBytes key;
        Status status;
        // Stays 0 in rows that expect kNotFound, where it is not compared.
        int32_t id;
    };
    // By kind and id the records stand as (1,10), (2,-4), (2,20), (2,30), (3,5). So "less (2,20)"
    // gives -4, and "at least (2,0)" passes over -4 to reach 20.
    const std::vector<Case> cases = {
        {"equal (2,20)", &RecordEngine::ReadEqual, kKindId, KeyBytes(engine, kKindId, int16_t(2), 20), kNoError, 20},
        {"equal missing", &RecordEngine::ReadEqual, kKindId, KeyBytes(engine, kKindId, int16_t(2), 21), kNotFound, 0},
        {"at least (2,0)", &RecordEngine::ReadAtLeast, kKindId, KeyBytes(engine, kKindId, int16_t(2), 0), kNoError, 20},
        {"at least (2,MIN)", &RecordEngine::ReadAtLeast, kKindId, KeyBytes(engine, kKindId, int16_t(2), INT32_MIN),
         kNoError, -4},
        {"greater (2,20)", &RecordEngine::ReadGreater, kKindId, KeyBytes(engine, kKindId, int16_t(2), 20), kNoError, 30},
        {"less (2,20)", &RecordEngine::ReadLess, kKindId, KeyBytes(engine, kKindId, int16_t(2), 20), kNoError, -4},
        {"at most (2,25)", &RecordEngine::ReadAtMost, kKindId, KeyBytes(engine, kKindId, int16_t(2), 25), kNoError, 20},
        {"at least past end", &RecordEngine::ReadAtLeast, kKindId, KeyBytes(engine, kKindId, int16_t(4), 0), kNotFound, 0},
        {"less before start", &RecordEngine::ReadLess, kIdOnly, KeyBytes(engine, kIdOnly, -4), kNotFound, 0},
        {"place (2,-7,1)", &RecordEngine::ReadEqual, kKindPlace, KeyBytes(engine, kKindPlace, int16_t(2), -7, 1),
         kNoError, 20},
    };
    for (const Case& c : cases) {
        Obj o;
        EXPECT_EQ((engine.*c.read)(c.index, c.key, Bytes(o)), c.status) << c.what;
        if (c.status == kNoError) {
            EXPECT_EQ(+o.id, c.id) << c.what;
        }
    }

    // Found by kind and id, then stepped in id order and in place order from that record.
    Obj o;
    ASSERT_EQ(engine.ReadEqual(kKindId, KeyBytes(engine, kKindId, int16_t(2), 20), Bytes(o)), kNoError);
    // The current record belongs to the data file and not to one index: found through kKindId, it
    // can be stepped from through kIdOnly, where the ids stand as -4, 5, 10, 20, 30.
    ASSERT_EQ(engine.ReadNext(kIdOnly, Bytes(o)), kNoError);
    EXPECT_EQ(+o.id, 30);
    ASSERT_EQ(engine.ReadPrevious(kIdOnly, Bytes(o)), kNoError);
    EXPECT_EQ(+o.id, 20);
    ASSERT_EQ(engine.ReadPrevious(kIdOnly, Bytes(o)), kNoError);
    EXPECT_EQ(+o.id, 10);
    ASSERT_EQ(engine.ReadNext(kKindPlace, Bytes(o)), kNoError);  // (1,9,9) -> (2,-7,1)
    EXPECT_EQ(+o.id, 20);

    std::vector<int32_t> backwards;
    for (Status s = engine.LastRecord(kKindId, Bytes(o)); s == kNoError; s = engine.ReadPrevious(kKindId, Bytes(o)))
        backwards.push_back(+o.id);
    // Exactly the kind and id order read from its end, with the negative id next to the last.
    EXPECT_EQ(backwards, (std::vector<int32_t>{5, 30, 20, -4, 10}));
}

TEST_F(EngineTest, StepWithoutCurrentRecordIs100AndTheEndIs101) {
    CreateAll();
    Pt p;
    EXPECT_EQ(engine.ReadNext(kPtIndex, Bytes(p)), kNoCurrentRecord);
    EXPECT_EQ(engine.FirstRecord(kPtIndex, Bytes(p)), kNotFound);  // empty file
    // The failed FirstRecord set no current record, so there is still nothing to step from.
    EXPECT_EQ(engine.ReadNext(kPtIndex, Bytes(p)), kNoCurrentRecord);
    ASSERT_EQ(AddPt(1, 1), kNoError);
    ASSERT_EQ(engine.FirstRecord(kPtIndex, Bytes(p)), kNoError);
    EXPECT_EQ(engine.ReadNext(kPtIndex, Bytes(p)), kNotFound);
    // Running off the end gave 101 and also dropped the current record. A caller that goes on
    // stepping gets 100, and the update and removal below are refused for the same reason.
    EXPECT_EQ(engine.ReadNext(kPtIndex, Bytes(p)), kNoCurrentRecord);
    EXPECT_EQ(engine.UpdateRecord(kPtFile, Bytes(p)), kNoCurrentRecord);
    EXPECT_EQ(engine.RemoveRecord(kPtFile), kNoCurrentRecord);
}

TEST_F(EngineTest, DuplicateUniqueKeyIsRefusedWholly) {
    CreateAll();
    ASSERT_EQ(AddObj(2, 1, 50, 60), kNoError);
    EXPECT_EQ(AddObj(2, 2, 50, 60), kDuplicateKey);  // same kind and place
    EXPECT_EQ(AddObj(3, 1, 0, 0), kDuplicateKey);    // same id
    EXPECT_EQ(engine.ActiveRecordCount(kObjFile), 1);
    // Id 2 was free when its insert was refused over the place, so an entry for it now would mean
    // that a refused insert had left part of itself behind.
    EXPECT_EQ(engine.KeyExists(kIdOnly, KeyBytes(engine, kIdOnly, 2)), 0);
    EXPECT_EQ(AddObj(2, 2, 50, 61), kNoError);  // the writers' retry with the longitude raised

    // A rewrite into a taken key leaves the record as it was.
    Obj o;
    ASSERT_EQ(engine.ReadEqual(kIdOnly, KeyBytes(engine, kIdOnly, 2), Bytes(o)), kNoError);
    o.lon = 60;
    // Longitude 60 would make the key (2, 50, 60), which the record with id 1 already holds.
    EXPECT_EQ(engine.UpdateRecord(kObjFile, Bytes(o)), kDuplicateKey);
    // The buffer still has the refused 60 in it, so the stored record has to be read back; this
    // also makes sure it is current for the next update.
    ASSERT_EQ(engine.ReadEqual(kIdOnly, KeyBytes(engine, kIdOnly, 2), Bytes(o)), kNoError);
    EXPECT_EQ(+o.lon, 61);
    o.lon = 70;
    ASSERT_EQ(engine.UpdateRecord(kObjFile, Bytes(o)), kNoError);
    // An update must move the index entry: the new place is found and the old one, 61, is gone.
    EXPECT_NE(engine.KeyExists(kKindPlace, KeyBytes(engine, kKindPlace, int16_t(2), 50, 70)), 0);
    EXPECT_EQ(engine.KeyExists(kKindPlace, KeyBytes(engine, kKindPlace, int16_t(2), 50, 61)), 0);
}

TEST_F(EngineTest, RemovingWhileSteppingVisitsEveryRecordOfAnOwner) {
    CreateAll();
    // The two owners are added in turn, so their records alternate in the data file and only the
    // index brings one owner's together.
    for (uint16_t n = 0; n < 20; ++n) {
        ASSERT_EQ(AddPt(7, n), kNoError);
        ASSERT_EQ(AddPt(8, n), kNoError);
    }
    Pt p;
    // Number 0 is the lowest an unsigned number can be, so this key stands at or before the
    // owner's first record.
    Status s = engine.ReadAtLeast(kPtIndex, KeyBytes(engine, kPtIndex, 7, uint16_t(0)), Bytes(p));
    int removed = 0;
    while (s == kNoError && p.id == 7) {
        ASSERT_EQ(engine.RemoveRecord(kPtFile), kNoError);
        ++removed;
        // Steps on from the record just removed, so the engine has to remember its place in the
        // index after the record itself is gone.
        s = engine.ReadNext(kPtIndex, Bytes(p));
    }
    EXPECT_EQ(removed, 20);
    // The loop ended by reading one record too far, the first of owner 8, and that record must not
    // be removed.
    EXPECT_EQ(+p.id, 8);
    EXPECT_EQ(engine.ActiveRecordCount(kPtFile), 20);
}

TEST_F(EngineTest, VariableRecordsGiveTheFixedPartOnKeyedReads) {
    CreateAll();
    const std::string text = "Route remarks, ";
    // Eight fixed bytes, 15 characters and the closing zero make a record of 24 bytes.
    std::vector<uint8_t> rec(8 + text.size() + 1, 0);
    const int32_t id = 42;
    const uint16_t number = 1;
    std::memcpy(rec.data() + 2, &id, 4);
    std::memcpy(rec.data() + 6, &number, 2);
    std::memcpy(rec.data() + 8, text.c_str(), text.size() + 1);
    ASSERT_EQ(engine.InsertVarRecord(kTextFile, rec), kNoError);
    // Seven bytes cannot hold the fixed part of 8, which contains the key fields.
    EXPECT_EQ(engine.InsertVarRecord(kTextFile, std::span(rec).first(7)), kBadRecordLength);

    // The buffer takes only the fixed part, yet the keyed read succeeds on the 24-byte record. The
    // rest is fetched afterwards from the same current record.
    uint8_t fixed[8] = {};
    ASSERT_EQ(engine.ReadEqual(kTextIndex, KeyBytes(engine, kTextIndex, id, number), fixed), kNoError);
    EXPECT_EQ(std::memcmp(fixed, rec.data(), 8), 0);
    ASSERT_EQ(engine.VarRecordLength(kTextFile), long(rec.size()));
    std::vector<uint8_t> small(rec.size() - 1), whole(rec.size());
    // A buffer one byte short is refused, and the current record survives that, as the next read
    // shows.
    EXPECT_EQ(engine.ReadVarRecord(kTextFile, small), kBufferTooSmall);
    ASSERT_EQ(engine.ReadVarRecord(kTextFile, whole), kNoError);
    EXPECT_EQ(whole, rec);

    // Growing the vector keeps its first 24 bytes, so id and number, and with them the key, do not
    // change while the record grows to 4008 bytes.
    rec.resize(8 + 4000, 'x');
    ASSERT_EQ(engine.UpdateVarRecord(kTextFile, rec), kNoError);
    ASSERT_EQ(engine.ReadEqual(kTextIndex, KeyBytes(engine, kTextIndex, id, number), fixed), kNoError);
    EXPECT_EQ(engine.VarRecordLength(kTextFile), 4008);
    ASSERT_EQ(engine.RemoveVarRecord(kTextFile), kNoError);
    EXPECT_EQ(engine.ReadEqual(kTextIndex, KeyBytes(engine, kTextIndex, id, number), fixed), kNotFound);
}

TEST_F(EngineTest, DuplicatesIndexKeepsEqualKeysInAddingOrder) {
    CreateAll();
    const std::vector<std::pair<int32_t, const char*>> ships = {
        {3, "DELTA"}, {1, "alpha"}, {2, "ALPHA"}, {4, "Alpha"}, {5, "BRAVO"}};
    for (const auto& [mmsi, name] : ships) {
        Named n;
        // The name starts zero-filled, so copying the letters without their terminator still
        // leaves a padded 6-byte field.
        n.mmsi = mmsi;
        std::memcpy(n.name, name, std::strlen(name));
        ASSERT_EQ(engine.InsertRecord(kNamedFile, Bytes(n)), kNoError);
    }
    Named n;
    std::vector<int32_t> order;
    for (Status s = engine.FirstRecord(kNameIndex, Bytes(n)); s == kNoError; s = engine.ReadNext(kNameIndex, Bytes(n)))
        order.push_back(+n.mmsi);
    // The three spellings of alpha are one key and come out as they were added, 1, 2, 4. MMSI 3
    // was added first but sorts last as DELTA.
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 4, 5, 3}));

    // A name key with position 0 finds the first of the equal names.
    std::vector<uint8_t> key(10, 0);
    std::memcpy(key.data(), "ALPHA", 5);
    ASSERT_EQ(engine.PrepareKey(kNameIndex, key), kNoError);
    ASSERT_EQ(engine.ReadAtLeast(kNameIndex, key, Bytes(n)), kNoError);
    EXPECT_EQ(+n.mmsi, 1);
    // ... and a one-per-MMSI rewrite through the unique index.
    ASSERT_EQ(engine.ReadEqual(kMmsiIndex, KeyBytes(engine, kMmsiIndex, 4), Bytes(n)), kNoError);
    // Five bytes, so the zero after ZULU wipes the last letter of "Alpha"; four would leave
    // "ZULUa".
    std::memcpy(n.name, "ZULU\0", 5);
    ASSERT_EQ(engine.UpdateRecord(kNamedFile, Bytes(n)), kNoError);
    ASSERT_EQ(engine.LastRecord(kNameIndex, Bytes(n)), kNoError);
    EXPECT_EQ(+n.mmsi, 4);
}

TEST_F(EngineTest, BatchReadDeliversAnOwnersRecordsInBatches) {
    CreateAll();
    ASSERT_EQ(engine.Begin(), kNoError);
    for (uint16_t n = 1; n <= 1200; ++n) {
        // Owner 6 sorts before owner 7 and owner -1 before both, while owner 8 follows, so a batch
        // that ignored the owner's bounds would pick up foreign records.
        ASSERT_EQ(AddPt(6, n), kNoError);
        ASSERT_EQ(AddPt(7, n, n * 10), kNoError);
        ASSERT_EQ(AddPt(-1, n), kNoError);
    }
    ASSERT_EQ(engine.Commit(), kNoError);
    ASSERT_EQ(AddPt(8, 1), kNoError);

    BatchRequest req;
    // Only the first 4 key bytes, the id, must match; the number after them just sets where the
    // reading starts.
    req.significantLength = 4;
    const KeyBytes key(engine, kPtIndex, 7, uint16_t(0));
    std::memcpy(req.key, std::span<const uint8_t>(key).data(), 6);
    // An entry is 4 bytes followed by the 12-byte record, 16 in all.
    const size_t entry = 4 + sizeof(Pt);
    // 500 * 16 + 15 is 8015 bytes, one short of a 501st entry, so a full batch must stop at 500
    // and not write a partial entry.
    std::vector<uint8_t> buffer(500 * entry + entry - 1);
    std::vector<int> placed;
    std::vector<uint16_t> numbers;
    // The first pass starts the batch and later passes continue it with the same request, which
    // carries the counts from call to call.
    for (uint16_t mode = kBatchStart;; mode = kBatchContinue) {
        const Status s = engine.BatchRead(kPtIndex, req, buffer, mode);
        if (s != kNoError) {
            EXPECT_EQ(s, kNotFound);
            break;
        }
        placed.push_back(req.placed);
        for (int i = 0; i < req.placed; ++i) {
            Pt p;
            std::memcpy(&p, buffer.data() + size_t(i) * entry + 4, sizeof p);
            ASSERT_EQ(+p.id, 7);
            ASSERT_EQ(+p.value, p.number == 5000 ? 0 : p.number * 10);
            numbers.push_back(+p.number);
        }
        // Number 5000 sorts behind the 1200 numbers already there, so it should appear in a later
        // batch.
        if (placed.size() == 1) {
            // A write to the file between two batches does not lose the place.
            ASSERT_EQ(AddPt(7, 5000), kNoError);
        }
        if (!req.moreFollow) break;
    }
    EXPECT_EQ(engine.BatchRead(kPtIndex, req, buffer, kBatchEnd), kNoError);
    // The owner's 1200 records and the late one make 1201, which is 500 + 500 + 201.
    EXPECT_EQ(placed, (std::vector<int>{500, 500, 201}));
    ASSERT_EQ(numbers.size(), 1201u);
    for (size_t i = 0; i < 1200; ++i) ASSERT_EQ(numbers[i], i + 1);
    EXPECT_EQ(numbers.back(), 5000);  // added after the first batch, still in key order
    // This count runs over the whole read, while placed starts again with each batch.
    EXPECT_EQ(req.delivered, 1201);
}

TEST_F(EngineTest, BatchReadOfAnAbsentOwnerDeliversNothing) {
    CreateAll();
    ASSERT_EQ(AddPt(7, 1), kNoError);
    BatchRequest req;
    req.significantLength = 4;
    // Owner 9 has no records, and the only stored record belongs to owner 7, so no entry matches
    // the 4 significant bytes.
    const KeyBytes key(engine, kPtIndex, 9, uint16_t(0));
    std::memcpy(req.key, std::span<const uint8_t>(key).data(), 6);
    std::vector<uint8_t> buffer(21000);
    EXPECT_EQ(engine.BatchRead(kPtIndex, req, buffer, kBatchStart), kNotFound);
    EXPECT_EQ(req.placed, 0);
    EXPECT_EQ(engine.BatchRead(kPtIndex, req, buffer, kBatchEnd), kNoError);
    // Ending the batch drops its place, so there is nothing left to continue from.
    EXPECT_EQ(engine.BatchRead(kPtIndex, req, buffer, kBatchContinue), kNoCurrentRecord);
}

TEST_F(EngineTest, LostOrStaleIndexFileIsRefusedAndRebuiltFromTheDataFile) {
    CreateAll();
    for (int32_t id = 1; id <= 50; ++id) ASSERT_EQ(AddObj(2, id, id, id), kNoError);
    ASSERT_EQ(engine.CloseFileSet(ObjDef(home.path())), kNoError);
    const FileDef def = ObjDef(home.path());
    // Taken with the set closed and 50 records in it; this copy serves as the outdated index file
    // further down.
    fs::copy_file(def.IndexPath(), home / "old.idx");

    // Lost: 12, naming the index file.
    fs::remove(def.IndexPath());
    EXPECT_EQ(engine.OpenFileSet(def), kFileOpenError);
    // The index file answers to the number of its first index, one above the data file, which
    // tells a caller which of the two files failed.
    EXPECT_EQ(engine.LastErrorFileNumber(), kObjFile + 1);
    std::vector<std::string> messages;
    // Only the 'm' events carry the messages compared below; other events are ignored.
    ASSERT_EQ(engine.SetCallbackOnRebuild([&](char ev, long, std::string_view text) {
        if (ev == 'm') messages.emplace_back(text);
    }, 10),
              kNoError);
    ASSERT_EQ(engine.RebuildIFile(def), kNoError) << engine.LastErrorText();
    EXPECT_EQ(messages, (std::vector<std::string>{"Rebuilding data file.", "Rebuilding index file.",
                                                  "Rebuilding additional index #1.", "Rebuilding additional index #2."}));
    ASSERT_EQ(engine.OpenFileSet(def), kNoError);
    EXPECT_EQ(engine.ActiveRecordCount(kObjFile), 50);
    Obj o;
    ASSERT_EQ(engine.ReadEqual(kKindPlace, KeyBytes(engine, kKindPlace, int16_t(2), 33, 33), Bytes(o)), kNoError);
    EXPECT_EQ(+o.id, 33);

    // Stale: an index file from before later writes is refused too.
    ASSERT_EQ(AddObj(2, 51, 51, 51), kNoError);
    ASSERT_EQ(engine.CloseFileSet(def), kNoError);
    // The old index knows 50 records and the data file has 51. Without overwrite_existing the copy
    // would fail, because the current index file is still there.
    fs::copy_file(home / "old.idx", def.IndexPath(), fs::copy_options::overwrite_existing);
    EXPECT_EQ(engine.OpenFileSet(def), kFileOpenError);
    ASSERT_EQ(engine.RebuildIFile(def), kNoError);
    ASSERT_EQ(engine.OpenFileSet(def), kNoError);
    // Id 51 is not in the old index file, so finding it proves that the rebuild read the data
    // file.
    EXPECT_NE(engine.KeyExists(kIdOnly, KeyBytes(engine, kIdOnly, 51)), 0);
}

TEST_F(EngineTest, RebuildRemovesLaterDuplicatesAndRecordsOfWrongLength) {
    CreateAll();
    ASSERT_EQ(AddObj(2, 1, 1, 1), kNoError);
    ASSERT_EQ(AddObj(2, 2, 2, 2), kNoError);
    ASSERT_EQ(engine.CloseISAM(), kNoError);
    const FileDef def = ObjDef(home.path());
    {
        // Damage the data file from outside: a second record with id 1, and a short record.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(def.DataPath().c_str(), &db), SQLITE_OK);
        // Kind 5 at place (9, 9) is free in the first two indexes, so only the id, 1, collides,
        // and only in the third.
        Obj dup{0, 5, 1, 9, 9};
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO rec(data) VALUES (?1)", -1, &st, nullptr);
        sqlite3_bind_blob(st, 1, &dup, sizeof dup, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        // SQLite takes a new binding only after the finished statement is reset.
        sqlite3_reset(st);
        // Binds just the first 5 of the record's 16 bytes.
        sqlite3_bind_blob(st, 1, &dup, 5, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    ASSERT_EQ(engine.InitISAM(18, 20, 8), kNoError);
    EXPECT_EQ(engine.RebuildIFile(def), kDuplicatesPurged);
    ASSERT_EQ(engine.OpenFileSet(def), kNoError);
    // Four rows went in, and the rebuild dropped the duplicate and the short one.
    EXPECT_EQ(engine.ActiveRecordCount(kObjFile), 2);
    Obj o;
    ASSERT_EQ(engine.ReadEqual(kIdOnly, KeyBytes(engine, kIdOnly, 1), Bytes(o)), kNoError);
    EXPECT_EQ(+o.kind, 2);  // the earlier record stays
    const std::string log = korvan::test::readFile(engine.StatusLogPath());
    // The log counts indexes from 1 in definition order, so the id index is number 3.
    EXPECT_NE(log.find("duplicate key in index 3"), std::string::npos) << log;
    EXPECT_NE(log.find("has length 5 and was removed"), std::string::npos) << log;
}

// The first column of the first row, as text, read from outside the engine.
std::string Query(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out = "(no row)";
    // Read-only, so a look at a file cannot create it when it is missing or change it when it is
    // there.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            // The error text becomes the result, so a failed query shows its cause in the
            // comparison.
            out = sqlite3_errmsg(db);
        } else if (sqlite3_step(st) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(st, 0);
            out = text ? reinterpret_cast<const char*>(text) : "NULL";
        }
        // Must come before the close, which SQLite refuses while a statement is open.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

TEST_F(EngineTest, StoredFilesKeepKeysAsBlobsOnLargePagesWithARollbackJournal) {
    CreateAll();
    ASSERT_EQ(AddObj(2, 1, 50, 60), kNoError);
    ASSERT_EQ(AddObj(2, 2, 50, 61), kNoError);
    Obj o;
    ASSERT_EQ(engine.ReadEqual(kIdOnly, KeyBytes(engine, kIdOnly, 2), Bytes(o)), kNoError);
    // The change of place makes the update write a new key, so the first pass covers keys from
    // both inserts and updates.
    o.lon = 70;
    ASSERT_EQ(engine.UpdateRecord(kObjFile, Bytes(o)), kNoError);
    ASSERT_EQ(engine.CloseISAM(), kNoError);
    const FileDef def = ObjDef(home.path());
    // Keys written by inserts and updates, then by a rebuild of the index file.
    for (const char* stage : {"written", "rebuilt"}) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(Query(def.DataPath(), "PRAGMA page_size"), "16384");
        EXPECT_EQ(Query(def.IndexPath(), "PRAGMA page_size"), "16384");
        // WAL mode is recorded in the file itself, so this separate connection would report it if
        // the engine had set it.
        EXPECT_EQ(Query(def.DataPath(), "PRAGMA journal_mode"), "delete");
        EXPECT_FALSE(fs::exists(def.DataPath() + "-wal"));
        EXPECT_EQ(Query(def.DataPath(), "SELECT count(*) FROM rec WHERE typeof(data) = 'blob'"), "2");
        EXPECT_EQ(Query(def.DataPath(), "SELECT typeof(layout) FROM meta"), "text");
        // The index file has one table per index, k1 to k3, and both records must have a blob key
        // in each.
        for (int k = 1; k <= 3; ++k) {
            const std::string table = "k" + std::to_string(k);
            EXPECT_EQ(Query(def.IndexPath(), "SELECT count(*) FROM " + table + " WHERE typeof(key) = 'blob'"), "2")
                << table;
        }
        // Rebuilding at the end of a pass gives the second pass freshly written files to check;
        // its own rebuild is checked only for its status.
        ASSERT_EQ(engine.InitISAM(18, 20, 8), kNoError);
        ASSERT_EQ(engine.RebuildIFile(def), kNoError) << engine.LastErrorText();
        ASSERT_EQ(engine.CloseISAM(), kNoError);
    }
}

TEST_F(EngineTest, RebuildLeavesASetThatIsOpenElsewhereAlone) {
    CreateAll();
    ASSERT_EQ(AddObj(1, 1), kNoError);
    RecordEngine other;
    ASSERT_EQ(other.InitISAM(18, 20, 8), kNoError);
    // The first engine still has the set open, so a second one is turned away from both rebuilding
    // and opening it.
    EXPECT_EQ(other.RebuildIFile(ObjDef(home.path())), kFileLocked);
    EXPECT_EQ(other.OpenFileSet(ObjDef(home.path())), kFileLocked);
    Obj o;
    // The refused attempts must not disturb the owner, which can still read and, below, write.
    EXPECT_EQ(engine.ReadEqual(kIdOnly, KeyBytes(engine, kIdOnly, 1), Bytes(o)), kNoError);
    ASSERT_EQ(AddObj(1, 2, 1, 1), kNoError);
}

TEST_F(EngineTest, CreateNeverReplacesAnExistingDataFile) {
    CreateAll();
    ASSERT_EQ(AddObj(1, 1), kNoError);
    // With the set closed its file numbers are free again, so the refusal below comes from the
    // file on disk.
    ASSERT_EQ(engine.CloseFileSet(ObjDef(home.path())), kNoError);
    EXPECT_EQ(engine.CreateFileSet(ObjDef(home.path())), kFileExists);
    ASSERT_EQ(engine.OpenFileSet(ObjDef(home.path())), kNoError);
    EXPECT_EQ(engine.ActiveRecordCount(kObjFile), 1);
}

TEST_F(EngineTest, UnreadableDataFileIsReportedNotTouched) {
    const FileDef def = ObjDef(home.path());
    // No SQLite header, so the file cannot be read as a database.
    const std::string junk(3000, 'j');
    home.write("obj.dat", junk);
    EXPECT_EQ(engine.OpenFileSet(def), kFileOpenError);
    // The data file's own number, in contrast to a missing index file, which reports one higher.
    EXPECT_EQ(engine.LastErrorFileNumber(), kObjFile);
    // Any failure will do here; what counts is that the bytes compared at the end are the same.
    EXPECT_NE(engine.RebuildIFile(def), kNoError);
    EXPECT_EQ(engine.CreateFileSet(def), kFileExists);
    EXPECT_EQ(korvan::test::readFile(def.DataPath()), junk);
}

TEST_F(EngineTest, TransactionsCommitOrDiscardTogether) {
    CreateAll();
    ASSERT_EQ(engine.Begin(), kNoError);
    ASSERT_EQ(AddObj(1, 1), kNoError);
    ASSERT_EQ(AddPt(1, 1), kNoError);
    EXPECT_EQ(AddObj(1, 1), kDuplicateKey);  // refused alone; the rest of the transaction stays
    // One Abort covers both sets written since Begin, so the object and the point disappear
    // together.
    ASSERT_EQ(engine.Abort(), kNoError);
    EXPECT_EQ(engine.ActiveRecordCount(kObjFile), 0);
    EXPECT_EQ(engine.ActiveRecordCount(kPtFile), 0);

    ASSERT_EQ(engine.Begin(), kNoError);
    // The same id and place go in again, which works only if the abort also took back their index
    // entries.
    ASSERT_EQ(AddObj(1, 1), kNoError);
    EXPECT_EQ(AddObj(1, 1), kDuplicateKey);
    // A new place as well as a new id, since (1, 0, 0) is taken by the first object.
    ASSERT_EQ(AddObj(1, 2, 1, 1), kNoError);
    ASSERT_EQ(engine.Commit(), kNoError);
    ASSERT_EQ(engine.CloseISAM(), kNoError);
    ASSERT_EQ(engine.InitISAM(18, 20, 8), kNoError);
    ASSERT_EQ(engine.OpenFileSet(ObjDef(home.path())), kNoError);  // the generations still agree
    EXPECT_EQ(engine.ActiveRecordCount(kObjFile), 2);
}

TEST_F(EngineTest, DataFileAloneAnswersInformationCalls) {
    CreateAll();
    ASSERT_EQ(AddObj(1, 1), kNoError);
    ASSERT_EQ(AddObj(1, 2, 1, 1), kNoError);
    ASSERT_EQ(engine.CloseISAM(), kNoError);
    ASSERT_EQ(engine.InitISAM(18, 40, 8), kNoError);
    const int16_t free = engine.FreeFileNumber();
    ASSERT_EQ(free, 0);
    // Opened by path alone under a free number, with no definition given; the calls below get
    // theirs from the data file.
    ASSERT_EQ(engine.OpenDataFile(free, ObjDef(home.path()).DataPath(), kFixedRecords | kOpenUnclean), kNoError);
    EXPECT_GT(engine.StoredIfilSize(free), 0);
    FileDef stored;
    ASSERT_EQ(engine.StoredIfil(free, stored), kNoError);
    // The layouts are compared as text, which covers the record and index description in one
    // check.
    EXPECT_EQ(LayoutText(stored), LayoutText(ObjDef(home.path())));
    EXPECT_EQ(engine.FileType(free), 1);
    EXPECT_EQ(engine.ActiveRecordCount(free), 2);
    ASSERT_EQ(engine.OpenDataFile(1, TextDef(home.path()).DataPath(), kVariableRecords), kNoError);
    // The counterpart to the 1 above: variable records report 2, fixed ones 1.
    EXPECT_EQ(engine.FileType(1), 2);

    // A SQLite file that is not a data file of this engine holds no definition.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((home / "other.dat").c_str(), &db), SQLITE_OK);
    // The table matches in name and columns, so it is the absent definition that makes the
    // difference. The file still opens, and only the question about its definition fails.
    sqlite3_exec(db, "CREATE TABLE rec(pos INTEGER PRIMARY KEY, data BLOB)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(engine.OpenDataFile(2, home / "other.dat", kFixedRecords), kNoError);
    // Zero alone does not say why; LastIsamError gives the reason.
    EXPECT_EQ(engine.StoredIfilSize(2), 0);
    EXPECT_EQ(engine.LastIsamError(), kIfilNotStored);
}

TEST_F(EngineTest, CompactKeepsEveryLiveRecord) {
    CreateAll();
    std::vector<uint8_t> rec(8 + 3000, 'r');
    // The rest of the record is 'r' bytes, so the number has to be cleared for the keys built with
    // number 0 to match.
    rec[6] = rec[7] = 0;  // point number 0
    for (int32_t id = 1; id <= 40; ++id) {
        std::memcpy(rec.data() + 2, &id, 4);
        ASSERT_EQ(engine.InsertVarRecord(kTextFile, rec), kNoError);
    }
    uint8_t fixed[8];
    // Removing the odd ids frees 20 of 40 records, about 60,000 of 120,320 bytes, scattered
    // through the file rather than at its end.
    for (int32_t id = 1; id <= 40; id += 2) {
        ASSERT_EQ(engine.ReadEqual(kTextIndex, KeyBytes(engine, kTextIndex, id, uint16_t(0)), fixed), kNoError);
        ASSERT_EQ(engine.RemoveVarRecord(kTextFile), kNoError);
    }
    const FileDef def = TextDef(home.path());
    ASSERT_EQ(engine.CloseFileSet(def), kNoError);
    // Measured after the set is closed, so that the sizes before and after compare finished files.
    const auto before = fs::file_size(def.DataPath());
    std::vector<std::string> messages;
    engine.SetCallbackOnRebuild([&](char ev, long, std::string_view t) {
        if (ev == 'm') messages.emplace_back(t);
    }, 16);
    ASSERT_EQ(engine.CompactIFile(def), kNoError);
    EXPECT_EQ(messages.front(), "Compressing data file.");
    EXPECT_LT(fs::file_size(def.DataPath()), before);
    ASSERT_EQ(engine.OpenFileSet(def), kNoError);
    EXPECT_EQ(engine.ActiveRecordCount(kTextFile), 20);
    ASSERT_EQ(engine.ReadEqual(kTextIndex, KeyBytes(engine, kTextIndex, 2, uint16_t(0)), fixed), kNoError);
    // The full 8 + 3000 bytes, so compacting kept the variable part and not just the key fields.
    EXPECT_EQ(engine.VarRecordLength(kTextFile), 3008);
}

TEST_F(EngineTest, FileSetWithoutIndexesKeepsItsRecords) {
    FileDef plain = PtDef(home.path());
    plain.indexes.clear();
    ASSERT_EQ(engine.CreateFileSet(plain), kNoError);
    // With no indexes there is no index file, and opening the set later must not miss it.
    EXPECT_FALSE(std::filesystem::exists(plain.IndexPath()));
    Pt p{0, 1, 1, 5};
    ASSERT_EQ(engine.InsertRecord(kPtFile, Bytes(p)), kNoError);
    ASSERT_EQ(engine.CloseFileSet(plain), kNoError);
    ASSERT_EQ(engine.OpenFileSet(plain), kNoError);
    EXPECT_EQ(engine.ActiveRecordCount(kPtFile), 1);
}

TEST_F(EngineTest, NumbersAndBuffersAreChecked) {
    CreateAll();
    Obj o;
    uint8_t small[4];
    EXPECT_EQ(engine.FirstRecord(kKindId, small), kBufferTooSmall);
    // Number 9 is in range but unused, between the text index, 7, and the named file, 10.
    EXPECT_EQ(engine.FirstRecord(9, Bytes(o)), kBadFileNumber);
    // This index has a 6-byte key, and a 4-byte one is refused instead of being filled up.
    EXPECT_EQ(engine.ReadEqual(kKindId, std::span<const uint8_t>(small, 4), Bytes(o)), kBadDefinition);
    EXPECT_EQ(engine.OpenFileSet(ObjDef(home.path())), kFileNumberInUse);
    FileDef bad = PtDef(home.path());
    // InitISAM was given 20 files, so numbers end at 19: the data file would just fit but its
    // index would not.
    bad.dataFileNumber = 19;  // its index would be file 20
    EXPECT_EQ(engine.OpenFileSet(bad), kBadFileNumber);
    bad = PtDef(home.path());
    bad.indexes[0].segments[0].length = 3;  // no 3-byte integers
    EXPECT_EQ(engine.CreateFileSet(bad), kBadDefinition);
    // InitISAM is not called on this engine, so even a valid definition is refused.
    RecordEngine idle;
    EXPECT_EQ(idle.OpenFileSet(ObjDef(home.path())), kNotInitialised);
}

}  // namespace
}  // namespace korvan::rec::test
