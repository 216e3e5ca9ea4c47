/*
 * Covers what a view does with the AIO overlay when it has no layer manager, and how it takes a
 * new update review period. Both tests start a view on a small database built in a temporary
 * folder. The first shows that attaching, picking and setting the groups fail while finding still
 * works, because it reads the database alone. The second takes the period through on, closed and
 * off, reading property 127 along the way.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstring>

#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/Database.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::chartview {
namespace {

std::shared_ptr<ce::Database> aioDatabase(const std::filesystem::path& folder)
{
    auto db = ce::Database::open(folder, true, "CAES");
    const std::pair<const char*, int32_t> sets[] = {{"GB Notice area 12", 45000}, {"gb notice 13", 22000}, {"Other", 8000}};
    for (const auto& [name, scale] : sets) {
        ce::DataSetRecord r;
        r.id = ce::makeDataSetId(0, name);
        r.cellName = name;
        r.info.compilationScale = scale;
        // The three sets share one rectangle, 0 to 2 by 50 to 52, so (1, 51) lies in all of them
        // and only the name decides which match; (5, 51) lies in none.
        r.info.bounds = {ce::geo::toGeoPoint(0, 50).lon, ce::geo::toGeoPoint(0, 50).lat, ce::geo::toGeoPoint(2, 52).lon,
                         ce::geo::toGeoPoint(2, 52).lat};
        std::strncpy(r.info.name, name, sizeof r.info.name - 1);
        db->addDataSet(r);
    }
    db->finalize();
    return db;
}

TEST(MapViewAio, NoOverlayWithoutRenderers)
{
    const int32_t before = viewinggroups::AioSdkVersion;
    // Any missing toolkit version is ruled out as the cause, which leaves the missing manager as
    // the reason for the failed attach.
    viewinggroups::AioSdkVersion = 1;
    QTemporaryDir dir;
    test::ViewHarness h(QSize(200, 150));
    h.start(aioDatabase(dir.path().toStdString()), ce::geo::toGeoPoint(1, 51), 50000, 0, "CAES");
    h.view.SetAioShown(true);
    h.view.AttachAioLayers();
    EXPECT_FALSE(h.view.aioAttached()) << "no layer manager";
    // The list and the id start out filled, so the checks below show that a failed pick clears
    // both.
    std::vector<sdk::gdb::IFeatureSP> features(1);
    AioFeatureId picked{3, 4};
    EXPECT_FALSE(h.view.PickAioFeatures(QPoint(0, 0), features, picked));
    EXPECT_TRUE(features.empty());
    EXPECT_EQ(picked, sdk::gdb::kNullObjectID);
    EXPECT_FALSE(h.view.SetAioLayerVisibility({}));

    // Finding reads the AIO database: the last matching data set wins.
    EXPECT_EQ(h.view.FindAioFeatures(ce::geo::toGeoPoint(1, 51), {"NOTICE"}), 22000u);
    // The search ignores case and accepts part of a name. "NOTICE" fits the first two sets and
    // yields the scale of the later one, 22000; "area" fits only the first, hence 45000. No match
    // gives 0.
    EXPECT_EQ(h.view.FindAioFeatures(ce::geo::toGeoPoint(1, 51), {"area"}), 45000u);
    EXPECT_EQ(h.view.FindAioFeatures(ce::geo::toGeoPoint(1, 51), {}), 0u);
    EXPECT_EQ(h.view.FindAioFeatures(ce::geo::toGeoPoint(5, 51), {"notice"}), 0u) << "outside the data sets";
    viewinggroups::AioSdkVersion = before;
}

TEST(MapViewAio, UpdateReviewPeriodChangesOnlyWhenItDiffers)
{
    MapView never;  // a view that was never started goes without harm
    QTemporaryDir dir;
    test::ViewHarness h(QSize(200, 150));
    h.start(aioDatabase(dir.path().toStdString()), ce::geo::toGeoPoint(1, 51), 50000, 0, "CAES");
    const double start = 45000, end = 45010;
    EXPECT_FALSE(h.view.SetUpdateReviewPeriod(true, nullptr, true, nullptr)) << "on without a start";
    EXPECT_TRUE(h.view.SetUpdateReviewPeriod(true, &start, true, &end));
    // With the third argument true the end is open and the given end value is not used.
    EXPECT_FALSE(h.view.SetUpdateReviewPeriod(true, &start, true, &end)) << "same start, same open end";
    EXPECT_TRUE(h.view.SetUpdateReviewPeriod(true, &start, false, &end));
    // A closed end is stored one higher than given, 45010 as 45011.
    EXPECT_EQ(h.view.updateReviewPeriod().end, 45011);
    EXPECT_FALSE(h.view.SetUpdateReviewPeriod(true, &start, false, &end));
    korvan::win::Variant on;
    h.view.GetProperty(127, &on);
    EXPECT_EQ(on, korvan::win::Variant(int32_t(1)));
    // Switching off needs no start, whereas switching on without one is refused above.
    EXPECT_TRUE(h.view.SetUpdateReviewPeriod(false, nullptr, true, &end));
    h.view.GetProperty(127, &on);
    EXPECT_EQ(on, korvan::win::Variant(int32_t(0)));
    EXPECT_FALSE(h.view.SetUpdateReviewPeriod(false, nullptr, true, &end)) << "already off";
}

}  // namespace
}  // namespace korvan::chartview
