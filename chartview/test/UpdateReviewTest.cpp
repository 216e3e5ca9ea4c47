/*
 * Checks which chart objects MapView::CollectUpdatedObjects lists for a period of chart updates,
 * which earlier states it gives with them, and that the view draws the result. One fixture works
 * on the imported NOAA cell and takes its dates from the data; the other builds a small database
 * whose history is known exactly. Both put the database's update list into the manager, hand the
 * manager to the view and add the cell to the drawn list before collect refills the two result
 * vectors the tests read. The drawing test goes through ViewHarness instead and counts pixels.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <cmath>
#include <set>

#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/PackedMetrics.h"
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
        // The leading word of a data set's id is its update number. An update whose date property
        // holds no OleDate is listed with day 0.
        out.push_back({ce::leadingWord(set->id()), date.Get<korvan::win::OleDate>() ? date.Get<korvan::win::OleDate>()->days : 0});
    }
    // The tests index this list, so front() has to be the lowest update number whatever order the
    // iterator gives.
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
        // RecordingManager finds a list by the exact database name, so this key has to match the
        // name collect passes with db; another name would give an empty list.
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
        // The stored end is one day after the given one: collect(0, 100) makes the period 0 to
        // 101, so an update dated 100.75, late on the last day, still falls inside.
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
    // Declared before view, and so destroyed after it, because the view is given a pointer to the
    // manager.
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
    // The stored end is second + 1 and counts as inside, so update 3 is expected when dated up to
    // that value and absent otherwise.
    EXPECT_EQ(updateNumbersFound().count(3), updates[2].date <= second + 1 ? 1u : 0u);
    // Two days are taken off because collect adds one: for a first date of 100 the stored end is
    // 99. With one day off it would be 100, and the update would still fall inside.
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
    // An old version whose id is also in updated belongs to a changed object; one without such an
    // entry belongs to a deleted object.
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
        // The update number has to be greater, so an entry never matches itself. The exact marks
        // are tested on the built history in UpdateReviewHistory.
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

// Through the view's drawing: the updated objects appear in the update colour over the chart.
TEST(UpdateReviewDrawing, TheMainViewDrawsTheUpdatedObjectsOverTheNoaaChart)
{
    const auto db = noaaDatabase();
    if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    ViewHarness h;
    std::vector<uint8_t> list;
    ASSERT_EQ(db->updateList(list), korvan::win::S_OK);
    h.manager.updateLists["(S57-noaa)"] = list;
    // The name is passed because start's default is a different one, under which the manager holds
    // no update list.
    h.start(db, firstCellCentre(*db), 60000, 0, "(S57-noaa)");
    ASSERT_TRUE(h.waitForScene());
    auto magenta = [](const QImage& image) {
        const QRgb want = ce::tokenColour(ce::CHMGD, ce::kDayBright).rgb() & 0xFFFFFF;
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == want;
        return n;
    };
    // The chart itself may already use this colour, so the test compares counts instead of
    // expecting none at the start.
    const int before = magenta(h.shown());
    const double start = 0, end = 0;
    ASSERT_TRUE(h.view.SetUpdateReviewPeriod(true, &start, true, &end));
    ASSERT_TRUE(h.waitForScene());
    const QImage reviewed = h.shown();
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const std::filesystem::path folder = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(folder);
    reviewed.save(QString::fromStdString((folder / "noaa-update-review-day.png").string()));
    EXPECT_GT(magenta(reviewed) - before, 200) << "the updated objects outlined";
    ASSERT_TRUE(h.view.SetUpdateReviewPeriod(false, nullptr, true, &end));
    ASSERT_TRUE(h.waitForScene());
    EXPECT_EQ(magenta(h.shown()), before) << "off again";
}

// A cell now at update 2: update 1 moved wreck 1 and inserted wreck 2, update 2 deleted wreck 1.
class UpdateReviewHistory : public ::testing::Test {
protected:
    // Makes one state of a wreck. Of the arguments only fidn enters the object id, so records with
    // the same fidn are states of the same object, whatever their data set, position or flags. The
    // bounds shrink to the point itself, which lets oldLongitudes read the position from the west
    // edge.
    static ce::ObjectRecord wreck(const ce::GeoId& set, uint32_t fidn, double lon, uint32_t flags = 0)
    {
        ce::ObjectRecord o;
        o.id = ce::makeObjectId(550, fidn, 1, "GB5HARB1");
        o.dataSet = set;
        o.classCode = 159;  // WRECKS
        o.primitive = ce::kGeomPoint;
        const GeoPoint at = ce::geo::toGeoPoint(lon, 50.5);
        o.bounds = {at.lon, at.lat, at.lon, at.lat};
        o.metrics = ce::packPointMetrics(at);
        o.flags = flags;
        return o;
    }
    void SetUp() override
    {
        db = ce::Database::open(home / "charts" / "Demo", true, "Demo");
        ce::DataSetRecord now;
        now.cellName = "GB5HARB1";
        now.id = ce::makeDataSetId(2, "GB5HARB1");
        now.info.updateNumber = 2;
        ASSERT_EQ(db->addDataSet(now), korvan::win::S_OK);
        ASSERT_EQ(db->addObject(wreck(now.id, 2, -0.4)), korvan::win::S_OK);
        const ce::GeoId one = ce::makeDataSetId(1, "GB5HARB1"), two = ce::makeDataSetId(2, "GB5HARB1");
        ce::ObjectRecord moved = wreck(one, 1, -0.6, ce::kUpdateModified);
        // Names the later update that touches wreck 1 again; the tests expect the mark only when
        // that update lies in the period too.
        moved.laterUpdate = 2;
        // Each step holds its number, its date, the objects the update touched and the states it
        // replaced. Update 1 moves wreck 1 from -0.5 to -0.6 and inserts wreck 2, which has no
        // earlier state.
        ce::UpdateStep first{1, kFirst, {moved, wreck(one, 2, -0.4, ce::kUpdateInserted)}, {wreck(now.id, 1, -0.5)}};
        // Dated ten days later, so that a period can take in either update alone. The replaced
        // state is -0.6, where update 1 had put the wreck.
        ce::UpdateStep second{2, kFirst + 10, {wreck(two, 1, -0.6, ce::kUpdateDeleted)}, {wreck(now.id, 1, -0.6)}};
        ASSERT_EQ(db->setHistory("GB5HARB1", {first, second}), korvan::win::S_OK);
        std::vector<uint8_t> list;
        ASSERT_EQ(db->updateList(list), korvan::win::S_OK);
        manager.updateLists["Demo"] = list;
        view.SetMapManager(&manager);
        drawn.add({db, now.id});
    }
    void collect(double start, std::optional<double> end = std::nullopt)
    {
        updated.clear();
        oldVersions.clear();
        MapView::UpdateReviewPeriod review{true, start, end.has_value(), end ? *end + 1.0 : 0.0};
        view.CollectUpdatedObjects(updated, oldVersions, drawn, {{"Demo", "", db}}, review);
    }
    // Longitudes of the old versions (which state each is).
    std::vector<double> oldLongitudes() const
    {
        std::vector<double> out;
        // Bounds are stored as integers, so the degrees can come back slightly off; rounding to
        // tenths makes them comparable with ==. A value of -0.50000001 becomes -5 and then -0.5.
        for (const auto& o : oldVersions) out.push_back(std::round(ce::geo::nrm2deg(o->record().bounds.west) * 10) / 10);
        return out;
    }

    static constexpr double kFirst = 45000;
    // Declared before db so that the folder outlives the database opened inside it.
    korvan::test::TempProgramFolder home;
    std::shared_ptr<ce::Database> db;
    RecordingManager manager;
    MapView view;
    ce::DisplayList drawn;
    std::vector<MapView::UpdatedObject> updated;
    std::vector<std::shared_ptr<ce::ChartObject>> oldVersions;
};

TEST_F(UpdateReviewHistory, AnObjectChangedAgainIsMarkedOnceAndKeepsItsStateBeforeThePeriod)
{
    // The open period from 45000 takes in both updates, dated 45000 and 45010. Wreck 1 was at -0.5
    // before the first and at -0.6 before the second; only -0.5 precedes the whole period.
    collect(kFirst);
    ASSERT_EQ(updated.size(), 2u) << "the deletion adds no updated object";
    EXPECT_EQ(updated[0].object->id(), ce::makeObjectId(550, 1, 1, "GB5HARB1"));
    EXPECT_EQ(updated[0].mark, 1) << "deleted by the later update of the period";
    EXPECT_EQ(updated[1].mark, 0) << "the inserted wreck";
    EXPECT_EQ(oldLongitudes(), (std::vector<double>{-0.5})) << "the base edition's state only";
}

TEST_F(UpdateReviewHistory, APeriodOfOneUpdateTakesTheStateThatUpdateReplaced)
{
    collect(kFirst + 1);  // update 2 only
    EXPECT_TRUE(updated.empty());
    EXPECT_EQ(oldLongitudes(), (std::vector<double>{-0.6})) << "as update 1 left it";
    // The stored end is 45001, before update 2 at 45010, so a laterUpdate of 2 alone must not set
    // the mark.
    collect(kFirst, kFirst);  // update 1 only
    ASSERT_EQ(updated.size(), 2u);
    EXPECT_EQ(updated[0].mark, 0) << "the later update lies outside the period";
    EXPECT_EQ(oldLongitudes(), (std::vector<double>{-0.5}));
}

}  // namespace
}  // namespace korvan::chartview::test
