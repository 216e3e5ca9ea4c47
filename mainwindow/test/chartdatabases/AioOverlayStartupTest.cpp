// The Admiralty Information Overlay through the program's start-up with the chart toolkit
// configured and an AIO database installed: the main chart view attaches its renderers and
// reads the AIO data sets, draws the notices over its AVCS cells while supplementary layer 80
// is on, and a detach for an AIO load and the re-attach after it empty and refill its table.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>

#include "chartmanager/MapManager.h"
#include "chartmanager/test/FreshDisplaySettings.h"
#include "mainwindow/test/chartdatabases/AioStartupFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/Units.h"
#include "tools/s57gen/AioCells.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::mainwindow {
namespace {

using korvan::s57gen::kAioNotices;

class AioOverlayStartupTest : public test::AioStartupTest {
protected:
    // The pixels of a notice's area near the colour.
    int PixelsNear(const QImage& picture, size_t notice, QColor colour)
    {
        const auto& n = kAioNotices[notice];
        QPoint a, b;
        form->MainView->GeoToScreen(ce::geo::toGeoPoint(n.west, n.north), a);
        form->MainView->GeoToScreen(ce::geo::toGeoPoint(n.east, n.south), b);
        int near = 0;
        for (int y = std::max(a.y(), 0); y <= std::min(b.y(), picture.height() - 1); ++y)
            for (int x = std::max(a.x(), 0); x <= std::min(b.x(), picture.width() - 1); ++x) {
                const QColor c = picture.pixelColor(x, y);
                near += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) < 24;
            }
        return near;
    }
};

TEST_F(AioOverlayStartupTest, TheMainViewAttachesDrawsTheNoticesWithLayer80AndRefillsItsTableAfterAnAioLoad)
{
    InstallToolkitAndNotices();
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    ASSERT_EQ(viewinggroups::AioSdkVersion, 154);
    chartview::MapView& view = *form->MainView;
    EXPECT_TRUE(view.holdsAioLayerManager());
    ASSERT_TRUE(view.aioAttached()) << "the main view attached its renderers at its start";
    EXPECT_EQ(view.aioDataSets().size(), 2u);
    EXPECT_TRUE(view.aioDataSets().count(s57gen::kAioCellNoaa));
    EXPECT_FALSE(form->OverviewView->aioAttached()) << "only the main view draws the overlay";

    // The NOAA cell as the AVCS database "CAES" in the main view, on the first of its notices.
    const std::filesystem::path avcs = home().path() / "avcs";
    std::filesystem::create_directories(avcs);
    std::filesystem::copy(korvan::test::sharedDataFile("enc-noaa/US4MD81M"), avcs / "US4MD81M", std::filesystem::copy_options::recursive);
    const std::shared_ptr<ce::Database> caes = chartview::test::importedDatabase(avcs, "CAES");
    ASSERT_TRUE(caes);
    const size_t light = 6;  // "T 10/26 Light extinguished", over US4MD81M
    const auto& n = kAioNotices[light];
    const QImage off = Redrawn([&] {
        view.AddDatabase(chartview::TMapViewDatabase{"CAES", {}, caes, true, false, {}});
        view.SetCenter(ce::geo::toGeoPoint((n.west + n.east) / 2, (n.south + n.north) / 2));
        view.SetScale(60000, 0);
    });
    const QColor red = ce::fromColorRef(view.GetColor(ce::CHRED, -1));
    EXPECT_EQ(PixelsNear(off, light, red), 0) << "layer 80 off";
    const QImage on = Redrawn([&] { view.SetAioShown(true); });
    EXPECT_GT(PixelsNear(on, light, red), 50) << "layer 80 on: the temporary notice in red";
    // The notices follow the chart's colour scheme: day, dusk, night.
    for (const int32_t scheme : {ce::kDayBright, ce::kDusk, ce::kNight}) {
        const QImage shown = Redrawn([&] { form->ChartManager->SetColourScheme(scheme, 0); });
        EXPECT_GT(PixelsNear(shown, light, ce::fromColorRef(view.GetColor(ce::CHRED, -1))), 50) << "scheme " << scheme;
        if (const char* keep = std::getenv("KORVAN_KEEP_PNG"))
            shown.save(QString(keep) + "/aio-notices-scheme" + QString::number(scheme) + ".png");
    }
    form->ChartManager->SetColourScheme(ce::kDayBright, 0);

    // Chart loading detaches the overlay before it replaces the AIO database and attaches it after.
    EXPECT_TRUE(form->DetachSupplementaryLayer("AIO"));
    EXPECT_FALSE(view.aioAttached());
    EXPECT_TRUE(view.aioDataSets().empty());
    const QImage detached = Redrawn([] {});
    EXPECT_EQ(PixelsNear(detached, light, red), 0) << "nothing is drawn while detached";
    form->AttachSupplementaryLayer("AIO");
    EXPECT_TRUE(view.aioAttached());
    EXPECT_EQ(view.aioDataSets().size(), 2u) << "the re-attach refills the table";
}

}  // namespace
}  // namespace korvan::mainwindow
