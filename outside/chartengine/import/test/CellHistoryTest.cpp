#include <gtest/gtest.h>

#include <algorithm>

#include "outside/chartengine/import/CellHistory.h"
#include "outside/chartengine/import/UpdateFile.h"
#include "outside/chartengine/store/Attributes.h"
#include "tests/TestSupport.h"

namespace ce::import {
namespace {

const ObjectRecord* changeOf(const UpdateStep& step, const GeoId& id)
{
    const auto it = std::find_if(step.changes.begin(), step.changes.end(), [&](const ObjectRecord& o) { return o.id == id; });
    return it == step.changes.end() ? nullptr : &*it;
}

size_t countFlag(const UpdateStep& step, uint32_t flag)
{
    return size_t(std::count_if(step.changes.begin(), step.changes.end(), [&](const ObjectRecord& o) { return (o.flags & flag) != 0; }));
}

TEST(CellHistory, TwoUpdatesOfATestCell)
{
    KORVAN_SHARED_DATA_OR_SKIP(file, "s57/AA500006/ENC_ROOT/AA500006.000");
    EXPECT_EQ(countUpdateFiles(file), 2);
    const CellWithHistory read = readS57CellWithHistory(file, *Dictionary::standard());
    ASSERT_EQ(read.updates.size(), 2u);
    EXPECT_EQ(read.cell.dataSet.info.updateNumber, 2);

    // Update 1 deletes one feature; its old state is kept.
    const UpdateStep& first = read.updates[0];
    EXPECT_EQ(first.updateNumber, 1u);
    const GeoId deleted = makeObjectId(1810, 606243655u, 60, "AA500006");
    ASSERT_EQ(first.changes.size(), 1u);
    EXPECT_EQ(first.changes[0].id, deleted);
    EXPECT_EQ(first.changes[0].flags, kUpdateDeleted);
    EXPECT_EQ(first.changes[0].dataSet, makeDataSetId(1, "AA500006"));
    ASSERT_EQ(first.replaced.size(), 1u);
    EXPECT_EQ(first.replaced[0].id, deleted);

    // Update 2 inserts three, changes four and deletes three records (per the cell's dump).
    const UpdateStep& second = read.updates[1];
    EXPECT_EQ(countFlag(second, kUpdateInserted), 3u);
    EXPECT_EQ(countFlag(second, kUpdateModified), 4u);
    EXPECT_EQ(countFlag(second, kUpdateDeleted), 3u);
    EXPECT_EQ(second.replaced.size(), 7u);
    const ObjectRecord* inserted = changeOf(second, makeObjectId(1810, 3357637331u, 4, "AA500006"));
    ASSERT_TRUE(inserted);
    EXPECT_EQ(inserted->flags, kUpdateInserted);
    const ObjectRecord* modified = changeOf(second, makeObjectId(1810, 3402280307u, 25, "AA500006"));
    ASSERT_TRUE(modified);
    EXPECT_EQ(modified->flags, kUpdateModified);

    // Together they changed or added seven objects of the cell as it stands.
    EXPECT_EQ(read.cell.dataSet.updatedObjects.size(), 7u);
}

TEST(CellHistory, BaseEditionAlone)
{
    KORVAN_SHARED_DATA_OR_SKIP(file, "s57/AA400001/ENC_ROOT/AA400001.000");
    const CellWithHistory read = readS57CellWithHistory(file, *Dictionary::standard());
    EXPECT_TRUE(read.updates.empty());
    EXPECT_TRUE(read.cell.dataSet.updatedObjects.empty());
}

// Where the update files touch each record once, the history is worked out from the base
// edition and the update files' instructions; it equals the comparison of every state read in
// full (each in a folder of its own with the updates up to it). Each update is dated by its own
// file (the state read in full carries the base's date where an update leaves its own blank).
TEST(CellHistory, UpdateFilesTellTheSameHistoryAsEveryState)
{
    for (const char* rel : {"s57/AA500006/ENC_ROOT/AA500006.000", "s57/AA500003/ENC_ROOT/AA500003.000",
                            "enc-noaa/US4MD81M/US4MD81M.000"}) {
        SCOPED_TRACE(rel);
        KORVAN_SHARED_DATA_OR_SKIP(file, rel);
        const CellWithHistory read = readS57CellWithHistory(file, *Dictionary::standard());

        korvan::test::TempProgramFolder home;
        std::vector<CellContent> states;
        const int updates = countUpdateFiles(file);
        for (int k = 0; k <= updates; ++k) {
            const auto folder = home / ("upto" + std::to_string(k));
            std::filesystem::create_directories(folder);
            for (int u = 0; u <= k; ++u) {
                auto name = file.filename();
                name.replace_extension(u == 0 ? ".000" : (u < 10 ? ".00" : ".0") + std::to_string(u));
                std::filesystem::create_symlink(file.parent_path() / name, folder / name);
            }
            states.push_back(readS57Cell(folder / file.filename(), *Dictionary::standard()));
        }
        const auto expected = diffUpdates(states);
        ASSERT_EQ(read.updates.size(), expected.size());
        auto ids = [](const std::vector<ObjectRecord>& objects) {
            std::vector<std::pair<GeoId, uint32_t>> out;
            for (const ObjectRecord& o : objects) out.emplace_back(o.id, o.flags);
            std::sort(out.begin(), out.end());
            return out;
        };
        for (size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(read.updates[k].updateNumber, expected[k].updateNumber);
            EXPECT_EQ(ids(read.updates[k].changes), ids(expected[k].changes)) << k;
            EXPECT_EQ(ids(read.updates[k].replaced), ids(expected[k].replaced)) << k;
        }
        auto sorted = [](std::vector<GeoId> v) {
            std::sort(v.begin(), v.end());
            return v;
        };
        EXPECT_EQ(sorted(read.cell.dataSet.updatedObjects), sorted(states.back().dataSet.updatedObjects));
        if (updates == 3) {  // the NOAA chart's updates, issued on three days
            const double dates[] = {*korvan::win::EncodeOleDate({2025, 7, 30}), *korvan::win::EncodeOleDate({2025, 8, 25}),
                                    *korvan::win::EncodeOleDate({2025, 9, 23})};
            for (size_t k = 0; k < 3; ++k) EXPECT_EQ(read.updates[k].updateDate, dates[k]) << k;
        }
    }
}

// A few records of a base edition taken alone are the records the edition read in full holds
// (identity, geometry, attributes, pointers); a record the edition lacks gives nothing.
TEST(CellHistory, RecordsOfTheBaseEditionAlone)
{
    KORVAN_SHARED_DATA_OR_SKIP(file, "enc-noaa/US4MD81M/US4MD81M.000");
    const S57CellReading edition(file, *Dictionary::standard());  // no update applied
    const CellContent full = edition.content();
    const std::vector<uint32_t> ids = edition.recordIds();
    ASSERT_GT(ids.size(), 100u);
    ASSERT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    const std::vector<uint32_t> wanted = {ids.front(), ids[ids.size() / 3], ids[ids.size() / 2], ids.back()};
    const auto read = edition.recordsAlone(wanted);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), wanted.size());
    for (const ObjectRecord& o : *read) {
        SCOPED_TRACE(o.recordId);
        const auto same = std::find_if(full.objects.begin(), full.objects.end(),
                                       [&](const ObjectRecord& f) { return f.recordId == o.recordId; });
        ASSERT_NE(same, full.objects.end());
        EXPECT_EQ(o.id, same->id);
        EXPECT_EQ(o.dataSet, same->dataSet);
        EXPECT_EQ(o.classCode, same->classCode);
        EXPECT_EQ(o.primitive, same->primitive);
        EXPECT_EQ(o.metrics, same->metrics);
        EXPECT_EQ(packAttributes(o.attributes), packAttributes(same->attributes));
        EXPECT_EQ(o.related, same->related);
        EXPECT_EQ(o.key, same->key);
    }
    const std::vector<uint32_t> missing = {ids.back() + 1};
    EXPECT_FALSE(edition.recordsAlone(missing).has_value());
}

TEST(UpdateFile, RecordsOfAnUpdateAndMalformedFiles)
{
    KORVAN_SHARED_DATA_OR_SKIP(file, "s57/AA500006/ENC_ROOT/AA500006.002");
    const UpdateFileContent update = readUpdateFile(file);
    EXPECT_EQ(update.updateNumber, 2u);
    ASSERT_EQ(update.features.size(), 11u);  // ten records, record 9 changed twice
    EXPECT_EQ(update.features[0].recordId, 59u);
    EXPECT_EQ(update.features[0].instruction, kInstructionInsert);
    EXPECT_EQ(update.features[2].instruction, kInstructionDelete);
    EXPECT_EQ(update.features[5].instruction, kInstructionModify);

    korvan::test::TempProgramFolder home;
    for (const std::string junk : {"not ISO 8211", "00030 and then too short"})
        EXPECT_THROW(readUpdateFile(home.write("JUNK.001", junk)), std::runtime_error) << junk;
    EXPECT_THROW(readUpdateFile(home / "MISSING.001"), std::runtime_error);
}

TEST(CellHistory, AnObjectChangedAgainPointsToTheLaterUpdate)
{
    auto object = [](uint32_t fidn, int version) {
        ObjectRecord o;
        o.id = makeObjectId(1, fidn, 1, "CELL");
        o.recordVersion = version;
        return o;
    };
    auto state = [](uint16_t update, std::vector<ObjectRecord> objects) {
        CellContent c;
        c.dataSet.cellName = "CELL";
        c.dataSet.info.updateNumber = update;
        c.objects = std::move(objects);
        return c;
    };
    std::vector<CellContent> states{state(0, {object(1, 1), object(2, 1)}), state(1, {object(1, 2), object(2, 1)}),
                                    state(2, {object(2, 1), object(3, 1)}), state(3, {object(2, 2), object(3, 1)})};
    const auto steps = diffUpdates(states);
    ASSERT_EQ(steps.size(), 3u);
    // Object 1: changed by update 1, deleted by update 2.
    EXPECT_EQ(steps[0].changes.at(0).laterUpdate, 2u);
    EXPECT_EQ(steps[1].changes.size(), 2u);
    EXPECT_EQ(changeOf(steps[1], object(1, 0).id)->flags, kUpdateDeleted);
    EXPECT_EQ(changeOf(steps[1], object(1, 0).id)->laterUpdate, 0u);
    EXPECT_EQ(changeOf(steps[1], object(3, 0).id)->flags, kUpdateInserted);
    // Object 2 changes only in update 3; its earlier state is what it replaced.
    ASSERT_EQ(steps[2].replaced.size(), 1u);
    EXPECT_EQ(steps[2].replaced[0].recordVersion, 1);
    EXPECT_EQ(states.back().dataSet.updatedObjects.size(), 2u);  // objects 2 and 3
}

}  // namespace
}  // namespace ce::import
