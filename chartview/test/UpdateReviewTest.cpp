#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <set>

#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/store/Database.h"
#include "tests/TestSupport.h"

namespace korvan::chartview::test {
namespace {

using korvan::win::Variant;

struct UpdateInfo {
    uint32_t number = 0;
    double date = 0;
};

// The cell's updates in the store's update layer, with their dates.
std::vector<UpdateInfo> updatesOf(ce::Database& db)
{
    std::vector<UpdateInfo> out;
    std::shared_ptr<ce::DataSetIterator> it;
    if (db.updateDataSets(it) != korvan::win::S_OK) return out;
    std::shared_ptr<ce::DataSet> set;
    uint32_t got = 0;
    while (it->next(1, &set, &got) == korvan::win::S_OK && got == 1) {
        Variant date;
        set->property(ce::kPropUpdateDate, date);
        out.push_back({ce::leadingWord(set->id()), date.Get<korvan::win::OleDate>() ? date.Get<korvan::win::OleDate>()->days : 0});
    }
    std::sort(out.begin(), out.end(), [](const UpdateInfo& a, const UpdateInfo& b) { return a.number < b.number; });
    return out;
}

uint32_t flagsOf(const ce::ChartObject& o)
{
    Variant v;
    int32_t raw = 0;
    o.property(0, v);
    v.ToInt32(raw);
    return uint32_t(raw);
}

// The NOAA cell with its three updates, as the view collects the objects they changed.
class UpdateReview : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = noaaDatabase();
        if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
        std::vector<uint8_t> list;
        ASSERT_EQ(db->updateList(list), korvan::win::S_OK);
        manager.updateLists["(S57-noaa)"] = list;
        view.SetMapManager(&manager);
        std::shared_ptr<ce::DataSetIterator> it;
        ASSERT_EQ(db->dataSets(it), korvan::win::S_OK);
        std::shared_ptr<ce::DataSet> set;
        uint32_t got = 0;
        while (it->next(1, &set, &got) == korvan::win::S_OK && got == 1) drawn.add({db, set->id()});
        updates = updatesOf(*db);
        ASSERT_EQ(updates.size(), 3u);
    }
    // Collects for the period [start, end] (end: none for an open period).
    void collect(double start, std::optional<double> end = std::nullopt)
    {
        updated.clear();
        oldVersions.clear();
        MapView::UpdateReviewPeriod review{true, start, end.has_value(), end ? *end + 1.0 : 0.0};
        EXPECT_EQ(view.CollectUpdatedObjects(updated, oldVersions, drawn, {{"(S57-noaa)", "", db}}, review), 0);
    }
    std::set<uint32_t> updateNumbersFound() const
    {
        std::set<uint32_t> out;
        for (const auto& u : updated) out.insert(ce::leadingWord(u.object->record().dataSet));
        return out;
    }

    std::shared_ptr<ce::Database> db;
    RecordingManager manager;
    MapView view;
    ce::DisplayList drawn;
    std::vector<UpdateInfo> updates;
    std::vector<MapView::UpdatedObject> updated;
    std::vector<std::shared_ptr<ce::ChartObject>> oldVersions;
};

TEST_F(UpdateReview, ThePeriodTakesTheUpdatesDatedWithinItsDays)
{
    collect(updates.front().date);
    EXPECT_EQ(updateNumbersFound(), (std::set<uint32_t>{1, 2, 3})) << "dated exactly on the start day";
    collect(updates.front().date + 1);
    EXPECT_EQ(updateNumbersFound().count(1), 0u);
    const double second = updates[1].date;
    collect(0, second);
    EXPECT_EQ(updateNumbersFound().count(2), 1u) << "dated on the last day of a fixed period";
    EXPECT_EQ(updateNumbersFound().count(3), updates[2].date <= second + 1 ? 1u : 0u);
    collect(0, updates.front().date - 2);
    EXPECT_TRUE(updated.empty()) << "dated after the stored end";
    EXPECT_TRUE(oldVersions.empty());
}

TEST_F(UpdateReview, DeletedObjectsGiveOnlyTheirOldStateAndChangedOnesBoth)
{
    collect(0);
    ASSERT_FALSE(updated.empty());
    ASSERT_FALSE(oldVersions.empty());
    std::set<ce::GeoId> listed;
    for (const auto& u : updated) {
        EXPECT_EQ(flagsOf(*u.object) & ce::kUpdateDeleted, 0u);
        listed.insert(u.object->id());
    }
    size_t changed = 0, deleted = 0;
    for (const auto& o : oldVersions) {
        // The state before an update: from the base edition or an earlier update's cell.
        EXPECT_EQ(flagsOf(*o) & (ce::kUpdateDeleted | ce::kUpdateModified | ce::kUpdateInserted), 0u);
        (listed.count(o->id()) ? changed : deleted)++;
    }
    EXPECT_GT(changed + deleted, 0u);
    const auto dictionary = db->dictionary();
    for (const auto& u : updated) EXPECT_FALSE(dictionary->objectClass(u.object->classCode())->acronym.starts_with('$'));
}

TEST_F(UpdateReview, AnObjectChangedAgainLaterInThePeriodIsMarked)
{
    collect(0);
    // Marks: each marked entry's object appears again from a later update.
    for (size_t i = 0; i < updated.size(); ++i) {
        if (!updated[i].mark) continue;
        const uint32_t u = ce::leadingWord(updated[i].object->record().dataSet);
        const bool again = std::any_of(updated.begin(), updated.end(), [&](const auto& later) {
            return later.object->id() == updated[i].object->id() && ce::leadingWord(later.object->record().dataSet) > u;
        });
        EXPECT_TRUE(again);
    }
    // Without the later updates in the period, nothing is marked.
    collect(0, updates.front().date);
    for (const auto& u : updated) EXPECT_EQ(u.mark, 0);
}

TEST_F(UpdateReview, NothingWithoutAnUpdateListOrADrawnCell)
{
    manager.updateLists.clear();
    collect(0);
    EXPECT_TRUE(updated.empty());
    manager.updateLists["(S57-noaa)"].clear();
    drawn.clear();
    collect(0);
    EXPECT_TRUE(updated.empty() && oldVersions.empty());
}

}  // namespace
}  // namespace korvan::chartview::test
