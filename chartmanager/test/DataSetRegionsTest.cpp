#include <gtest/gtest.h>

#include "chartview/DataSetRegions.h"
#include "chartsupport/PackedGeoDataSetIterator.h"
#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/store/Database.h"
#include "tests/TestSupport.h"

using namespace korvan::chartsupport;
using korvan::chartview::DataSetRegions;
using korvan::chartview::DataSetsInPlay;
using korvan::win::S_FALSE;
using korvan::win::S_OK;

namespace {

// A drawing of 800 x 600 pixels that shows the whole of a data set's rectangle.
struct FittedDrawing {
    explicit FittedDrawing(const ce::DataSet& set)
    {
        projection.setScreenSize(QSize(800, 600));
        QRect plane;
        EXPECT_EQ(projection.rectToPlane(set.record().info.bounds, plane), S_OK);
        EXPECT_EQ(projection.fit(plane.adjusted(-100, -100, 100, 100), 0), S_OK);
        ctx.rect = projection.screenRect();
        ctx.projection = &projection;
        const ce::GeoRect& b = set.record().info.bounds;
        for (const ce::GeoPoint& p : {ce::GeoPoint{b.west, b.north}, ce::GeoPoint{b.east, b.south}})
            box |= QRect(ctx.toDevice(p).toPoint(), QSize(1, 1));
    }
    ce::Projection projection;
    ce::DrawContext ctx;
    QRect box;  // the data set's rectangle on the device
};

// A source delivering a fixed list of ids.
class IdList : public ce::DataSetIdSource {
public:
    IdList(std::shared_ptr<ce::Database> db, std::vector<ce::GeoId> ids) : db_(std::move(db)), ids_(std::move(ids)) {}
    std::shared_ptr<ce::Database> database() const override { return db_; }
    HRESULT nextIds(uint32_t n, ce::GeoId* out, uint32_t* got) override
    {
        uint32_t given = 0;
        while (given < n && pos_ < ids_.size()) out[given++] = ids_[pos_++];
        if (got) *got = given;
        return given == n ? S_OK : S_FALSE;
    }
    HRESULT reset() override
    {
        pos_ = 0;
        return S_OK;
    }

private:
    std::shared_ptr<ce::Database> db_;
    std::vector<ce::GeoId> ids_;
    size_t pos_ = 0;
};

}  // namespace

TEST(PackedDataSets, KeepTheIdsTheSourceStillHadAndReplayThem)
{
    auto db = korvan::chartview::test::noaaDatabase();
    if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    std::shared_ptr<ce::DataSetIterator> source;
    ASSERT_EQ(db->dataSets(source), S_OK);
    ce::GeoId all[4];
    uint32_t count = 0;
    source->nextIds(4, all, &count);
    ASSERT_EQ(count, 1u);  // one current cell
    source->reset();

    const auto packed = PackGeoDataSetIterator(*source);
    ce::GeoId id;
    uint32_t got = 7;
    EXPECT_EQ(source->nextIds(1, &id, &got), S_FALSE);  // the source is left at its end
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(packed->database(), db);

    for (int pass = 0; pass < 2; ++pass) {  // the same ids after every reset
        packed->reset();
        ce::GeoId ids[2];
        EXPECT_EQ(packed->nextIds(2, ids, &got), S_FALSE);
        ASSERT_EQ(got, 1u);
        EXPECT_EQ(ids[0], all[0]);
    }
    packed->reset();
    const auto copy = packed->Clone();
    EXPECT_EQ(packed->Skip(2), S_FALSE);
    std::shared_ptr<ce::DataSet> set;
    EXPECT_EQ(copy->Next(1, &set, &got), S_OK);  // the clone kept its own position
    ASSERT_TRUE(set);
    EXPECT_EQ(set->id(), all[0]);
    EXPECT_EQ(packed->Next(1, &set, nullptr), S_FALSE);

    // An id whose data set the database does not hold is kept, but passed over by Next.
    IdList list(db, {ce::makeDataSetId(0, "XX000000"), all[0]});
    const auto mixed = PackGeoDataSetIterator(list);
    EXPECT_EQ(mixed->Next(2, &set, &got), S_FALSE);
    EXPECT_EQ(got, 1u);
    EXPECT_EQ(set->id(), all[0]);
    mixed->reset();
    EXPECT_EQ(mixed->Skip(2), S_OK);
}

TEST(DataSetRegions, TheCoverageOfEachDataSetOnTheDrawing)
{
    auto db = korvan::chartview::test::noaaDatabase();
    if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    std::shared_ptr<ce::DataSetIterator> source;
    ASSERT_EQ(db->dataSets(source), S_OK);
    std::shared_ptr<ce::DataSet> cell;
    ASSERT_EQ(source->next(1, &cell, nullptr), S_OK);
    ASSERT_FALSE(cell->record().coverage.empty());  // the cell has coverage polygons
    source->reset();
    const DataSetsInPlay inPlay{{db.get(), PackGeoDataSetIterator(*source)}, {nullptr, nullptr}};

    FittedDrawing drawing(*cell);
    const DataSetRegions regions(inPlay, drawing.ctx);
    const QRegion* region = regions.GetRegion(*cell);
    ASSERT_NE(region, nullptr);
    // Within the cell's rectangle, and cut to its coverage: the cell's M_COVR is no rectangle.
    EXPECT_TRUE(drawing.box.adjusted(-1, -1, 1, 1).contains(region->boundingRect())) << drawing.box.x();
    int64_t covered = 0;
    for (const QRect& r : *region) covered += int64_t(r.width()) * r.height();
    EXPECT_GT(covered, int64_t(drawing.box.width()) * drawing.box.height() / 4);
    EXPECT_LT(covered, int64_t(drawing.box.width()) * drawing.box.height());

    // The same data set of another database has no region of its own.
    auto other = std::make_shared<ce::DataSet>(nullptr, cell->record());
    EXPECT_EQ(regions.GetRegion(*other), nullptr);

    // Drawn where the cell is off the screen: no region.
    ce::ProjectionInit away = drawing.projection.get();
    away.center.lon = int32_t(uint32_t(away.center.lon) + 0x40000000u);  // 90 degrees east
    ASSERT_EQ(drawing.projection.put(away), S_OK);
    EXPECT_EQ(DataSetRegions(inPlay, drawing.ctx).GetRegion(*cell), nullptr);
}
