#include <gtest/gtest.h>

#include <algorithm>

#include "outside/chartengine/import/CellHistory.h"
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
