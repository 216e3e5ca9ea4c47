/*
 * Checks that the update list cache asks its source once, counts whole records only and empties
 * itself when the engine announces an update of the same database. FakeSource stands in for the
 * engine and counts requests, while Announce sends codes through the process-wide notifier under
 * the identity the source reports. The closing test follows the same path with a real cell and is
 * skipped without that data.
 */
#include <gtest/gtest.h>

#include "chartmanager/Mapupdatelistcache.h"
#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/store/Notifier.h"
#include "tests/TestSupport.h"

using namespace korvan::chartmanager;

namespace {

struct FakeSource final : UpdateListSource {
    std::vector<uint8_t> list;
    int asked = 0;
    korvan::win::HRESULT result = 0;
    korvan::win::HRESULT Identity(std::string& out) override
    {
        // Announce builds its notification name from this same string, which is what ties an
        // announcement to this source.
        out = "fake-db";
        return 0;
    }
    korvan::win::HRESULT UpdateList(std::vector<uint8_t>& out) override
    {
        ++asked;
        out = list;
        return result;
    }
};

size_t Records(const TMapUpdateListCache& cache)
{
    // Held across both Begin and End, so the two pointers describe the same contents.
    std::lock_guard g(cache.Lock());
    return cache.Begin() ? size_t(cache.End() - cache.Begin()) / kUpdateRecordBytes : 0;
}

void Announce(int32_t code) { ce::Notifier::instance().notify(ce::updatingNotificationName("fake-db"), code); }

}  // namespace

TEST(UpdateListCache, KeepsCompleteRecordsUntilTheDatabaseIsUpdated)
{
    FakeSource source;
    // 25 bytes are two 12-byte records and one byte over; the 11 bytes further down are one short
    // of a record.
    source.list.assign(25, 7);
    TMapUpdateListCache cache;
    cache.Fill(&source);
    EXPECT_EQ(Records(cache), 2u);
    cache.Fill(&source);  // filled: the engine is not asked again
    EXPECT_EQ(source.asked, 1);
    Announce(1);
    EXPECT_TRUE(cache.Filled());
    for (int32_t code : {0, 2, 3}) {
        Announce(code);
        EXPECT_FALSE(cache.Filled()) << code;
        EXPECT_EQ(Records(cache), 0u);
        // Refilled so that the next code meets a filled cache again.
        cache.Fill(&source);
    }
    source.list.assign(11, 1);
    Announce(2);
    cache.Fill(&source);
    EXPECT_EQ(Records(cache), 0u);

    source.result = korvan::win::E_FAIL;  // a failed filling leaves it unfilled
    Announce(2);
    cache.Fill(&source);
    EXPECT_FALSE(cache.Filled());
}

TEST(UpdateListCache, AnAnnouncementAfterTheCacheWentDoesNothing)
{
    FakeSource source;
    source.list.assign(12, 1);
    auto cache = std::make_unique<TMapUpdateListCache>();
    cache->Fill(&source);
    // The notifier outlives the cache, so a subscription left behind would be called on a
    // destroyed object.
    cache.reset();
    Announce(0);
    SUCCEED();
}

TEST(UpdateListCache, ReadsTheNoaaDatabase)
{
    auto db = korvan::chartview::test::noaaDatabase();
    if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    auto source = EngineUpdateListSource(db);
    TMapUpdateListCache cache;
    cache.Fill(source.get());
    ASSERT_TRUE(cache.Filled());
    EXPECT_GE(Records(cache), 1u);  // the cell carries applied updates
    ce::Notifier::instance().notify(ce::updatingNotificationName(db->identity()), 0);
    EXPECT_FALSE(cache.Filled());
}
