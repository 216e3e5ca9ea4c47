#include <gtest/gtest.h>

#include <fstream>

#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "tests/TestSupport.h"

namespace korvan::chartview::test {
namespace {

// A folder with a damaged cell beside the NOAA cell: the damaged one is named once by the
// import and left out; the view draws the good one.
TEST(CorruptCell, IsSkippedAndTheGoodCellIsShown)
{
    const auto noaa = korvan::test::sharedDataFile("enc-noaa/US4MD81M");
    if (noaa.empty()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    korvan::test::TempProgramFolder home;
    const auto cells = home / "cells";
    std::filesystem::create_directories(cells);
    for (const auto& f : std::filesystem::directory_iterator(noaa)) std::filesystem::copy(f.path(), cells / f.path().filename());
    std::ofstream(cells / "US4XX99M.000") << "0001 this is no ISO 8211 file";

    ce::import::CatalogueManager manager;
    std::vector<std::string> reported;
    manager.setEvents({nullptr,
                       [&](int32_t kind, const std::string& file, const std::string&, int32_t&) {
                           if (kind == ce::import::kMsgErrors) reported.push_back(file);
                       },
                       nullptr});
    ASSERT_EQ(manager.selectDatabase("(S57-corrupt)"), 0);
    manager.importFolder(cells.string());
    EXPECT_EQ(reported, std::vector<std::string>{"US4XX99M.000"});

    ViewHarness h;
    h.start(manager.database(), firstCellCentre(*manager.database()), 30000);
    ASSERT_TRUE(h.waitForScene());
    std::vector<std::string> dbs, names;
    ASSERT_TRUE(h.view.ListCellsAt(nullptr, dbs, names, false, false, false));
    EXPECT_EQ(names, std::vector<std::string>{"US4MD81M"});
    int land = 0;
    const QImage img = h.shown();
    const QRgb want = ce::tokenColour(ce::LANDA, ce::kDayBright).rgb() & 0xFFFFFF;
    for (int y = 0; y < img.height(); y += 4)
        for (int x = 0; x < img.width(); x += 4)
            if ((img.pixel(x, y) & 0xFFFFFF) == want) ++land;
    EXPECT_GT(land, 100);
}

// The database file is cut off while the view shows it: the next scene is empty and the
// failure is logged, nothing crashes.
TEST(VanishingDatabase, GivesAnEmptySceneAndALogLine)
{
    const auto noaa = korvan::test::sharedDataFile("enc-noaa/US4MD81M");
    if (noaa.empty()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    korvan::test::TempProgramFolder home;
    ce::import::CatalogueManager manager;
    ASSERT_EQ(manager.selectDatabase("(S57-vanishing)"), 0);
    ASSERT_GE(manager.importFolder(noaa.string()), 0);
    auto db = manager.database();
    ViewHarness h;
    h.start(db, firstCellCentre(*db), 30000);
    ASSERT_TRUE(h.waitForScene());
    // Cut off wherever its pages are: the file, and the write-ahead log not yet copied into it.
    std::filesystem::resize_file(db->folder() / ce::Database::kFileName, 0);
    if (const auto log = db->folder() / (std::string(ce::Database::kFileName) + "-wal"); std::filesystem::exists(log))
        std::filesystem::resize_file(log, 0);
    ::testing::internal::CaptureStderr();
    h.view.SetScale(20000, 0);
    const bool drawn = h.waitForScene();
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(drawn);
    EXPECT_NE(log.find("<Database::objectsIn>"), std::string::npos) << "the failed read is logged: " << log;
    int land = 0;
    const QImage img = h.shown();
    const QRgb want = ce::tokenColour(ce::LANDA, ce::kDayBright).rgb() & 0xFFFFFF;
    for (int y = 0; y < img.height(); y += 4)
        for (int x = 0; x < img.width(); x += 4)
            if ((img.pixel(x, y) & 0xFFFFFF) == want) ++land;
    EXPECT_EQ(land, 0);
}

}  // namespace
}  // namespace korvan::chartview::test
