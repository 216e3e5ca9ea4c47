// The Admiralty Information Overlay through the program's start-up with the chart toolkit
// configured and an AIO database installed: the main chart view attaches its renderers and
// reads the AIO data sets, draws the notices over its AVCS cells while supplementary layer 80
// is on, and a detach for an AIO load and the re-attach after it empty and refill its table;
// and the officer's AIO load in the chart loading window, which builds the AIO database and
// gives the main view its notices and its table at the load's end.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "aio/AioPassCounts.h"
#include "chartloading/install/NavtorInstallManager.h"
#include "chartloading/pages/SourcePages.h"
#include "chartloading/window/TCIMainWin.h"
#include "chartmanager/MapManager.h"
#include "chartmanager/test/FreshDisplaySettings.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/OwnImportWorkFolder.h"
#include "mainwindow/test/TrustedAdministrator.h"
#include "platform/net/test/NetTestSupport.h"
#include "platform/vcl/DirectoryTree.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "mainwindow/test/chartdatabases/AioNoticePixels.h"
#include "mainwindow/test/chartdatabases/AioStartupFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/Units.h"
#include "tools/s57gen/AioCells.h"
#include "tools/s63gen/ExchangeSet.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::mainwindow {
namespace {

using korvan::s57gen::kAioNotices;

class AioOverlayStartupTest : public test::AioStartupTest {
protected:
    AioOverlayStartupTest() { test::UseOwnImportWorkFolder(home().path()); }

    // The generated AIO cells as an AIO medium: an exchange set signed by a trusted scheme
    // administrator's data server, with SERIAL.AIO.
    std::filesystem::path WriteAioMedium()
    {
        const std::filesystem::path home = this->home().path();
        const s63gen::TestAuthority authority = s63gen::WriteTestAuthority(home / "authority");
        test::InstallTrustedAdministrator(home, authority);
        s63gen::ExchangeSetPlan plan = s63gen::SignedSetPlan(home / "aio-medium", s57gen::writeAioExchangeSet(home / "aio-cells"), authority);
        plan.keySigner = &authority.administrator;
        plan.ihoCertificate = authority.administratorCertificate;
        s63gen::WriteExchangeSet(plan);
        std::filesystem::rename(plan.folder / "SERIAL.ENC", plan.folder / "SERIAL.AIO");
        return plan.folder;
    }
    // The NOAA cell as the AVCS database "CAES" in the main view, centred on notice `notice`.
    void ShowTheNoaaCellAsAvcs(size_t notice)
    {
        const std::filesystem::path avcs = home().path() / "avcs";
        std::filesystem::create_directories(avcs);
        std::filesystem::copy(korvan::test::sharedDataFile("enc-noaa/US4MD81M"), avcs / "US4MD81M", std::filesystem::copy_options::recursive);
        const std::shared_ptr<ce::Database> caes = chartview::test::importedDatabase(avcs, "CAES");
        ASSERT_TRUE(caes);
        const auto& n = kAioNotices[notice];
        Redrawn([&] {
            chartview::MapView& view = *form->MainView;
            view.AddDatabase(chartview::TMapViewDatabase{"CAES", {}, caes, true, false, {}});
            view.SetCenter(ce::geo::toGeoPoint((n.west + n.east) / 2, (n.south + n.north) / 2));
            view.SetScale(60000, 0);
        });
    }
    // The chart loading window opened from the set-up list on its "Load Charts" tab.
    chartloading::TCIMainWin& OpenChartLoading()
    {
        const int entry = form->cmbSetup->findText("Load Charts");
        EXPECT_GT(entry, 0);
        form->cmbSetup->setCurrentIndex(entry);
        emit form->cmbSetup->activated(entry);
        chartloading::TCIMainWin& window = *CompositionRoot::ChartLoadingWindowOf(*form);
        if (window.PageControlMain->currentWidget() == window.TabMessage) window.ButtonMessageOk->click();
        window.PageControlMainSub->setCurrentWidget(window.TabLoadCharts);
        return window;
    }
    // How the main view's AIO passes went in its redrawing after `change`.
    struct Passes {
        uint64_t areasDrawn = 0, areasReused = 0, textsDrawn = 0, textsReused = 0;
        std::optional<navtor::AioPassEnd> firstAreas;  // how the first area pass ended
        QImage shown;
    };
    Passes PassesOf(const std::function<void()>& change)
    {
        const navtor::AioPassCounts before = navtor::AioPassCountsNow();
        const uint64_t ended = navtor::AioPassesEnded();
        Passes p;
        p.shown = Redrawn(change);
        const navtor::AioPassCounts after = navtor::AioPassCountsNow();
        for (const navtor::AioPassEnd end : navtor::AioPassEndsAfter(ended))
            if (!p.firstAreas && (end == navtor::AioPassEnd::AreasDrawn || end == navtor::AioPassEnd::AreasReused)) p.firstAreas = end;
        p.areasDrawn = after.areasDrawn - before.areasDrawn;
        p.areasReused = after.areasReused - before.areasReused;
        p.textsDrawn = after.textsDrawn - before.textsDrawn;
        p.textsReused = after.textsReused - before.textsReused;
        return p;
    }
    // The notices the main view's last pass drew, in ascending order.
    std::vector<chartview::AioFeatureId> DrawnNotices()
    {
        std::vector<sdk::gdb::IFeatureSP> features;
        chartview::AioFeatureId picked;
        EXPECT_TRUE(form->MainView->PickAioFeatures(QPoint(0, 0), features, picked));
        std::vector<chartview::AioFeatureId> ids;
        for (const sdk::gdb::IFeatureSP& f : features) {
            chartview::AioFeatureId id = sdk::gdb::kNullObjectID;
            if (f) f->GetObjectID(&id);
            ids.push_back(id);
        }
        return ids;
    }
    // The pixels of a notice's area near the colour.
    int PixelsNear(const QImage& picture, size_t notice, QColor colour)
    {
        return test::AioNoticePixelsNear(*form->MainView, picture, kAioNotices[notice], colour);
    }
};

TEST_F(AioOverlayStartupTest, TheMainViewAttachesDrawsTheNoticesWithLayer80AndRefillsItsTableAfterAnAioLoad)
{
    InstallToolkitAndNotices();
    if (!StartSettledOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    ASSERT_EQ(viewinggroups::AioSdkVersion, 154);
    chartview::MapView& view = *form->MainView;
    EXPECT_TRUE(view.holdsAioLayerManager());
    ASSERT_TRUE(view.aioAttached()) << "the main view attached its renderers at its start";
    EXPECT_EQ(view.aioDataSets().size(), 2u);
    EXPECT_TRUE(view.aioDataSets().count(s57gen::kAioCellNoaa));
    EXPECT_FALSE(form->OverviewView->aioAttached()) << "only the main view draws the overlay";

    const size_t light = 6;  // "T 10/26 DEMO light extinguished", over US4MD81M
    ShowTheNoaaCellAsAvcs(light);
    const QImage off = Redrawn([] {});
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

TEST_F(AioOverlayStartupTest, AnUnchangedViewHandsBackTheLastPassAndEveryChangeDrawsAfresh)
{
    InstallToolkitAndNotices();
    if (!StartSettledOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartview::MapView& view = *form->MainView;
    ASSERT_TRUE(view.aioAttached());
    const size_t light = 6;  // "T 10/26 DEMO light extinguished", over US4MD81M
    ShowTheNoaaCellAsAvcs(light);
    const Passes first = PassesOf([&] { view.SetAioShown(true); });
    ASSERT_GE(first.areasDrawn, 1u);
    const std::vector<chartview::AioFeatureId> drawn = DrawnNotices();
    ASSERT_FALSE(drawn.empty());

    // The same view again: the notices are not symbolized again, the picture and the map of
    // drawn notices are those of the pass that drew them.
    const Passes again = PassesOf([] {});
    EXPECT_EQ(again.areasDrawn, 0u);
    EXPECT_GE(again.areasReused, 1u);
    EXPECT_EQ(again.textsDrawn, 0u);
    EXPECT_GE(again.textsReused, 1u);
    EXPECT_EQ(again.shown, first.shown);
    EXPECT_EQ(DrawnNotices(), drawn) << "picking reads what the handed-back pass drew";

    const auto& n = kAioNotices[light];
    const std::filesystem::path aio = home().path() / "geodatabase" / "AIO";
    struct Change {
        const char* what;
        std::function<void()> change;
    };
    const Change changes[] = {
        {"a notice highlighted", [&] { view.HighlightAioFeature(drawn.front()); }},
        {"the highlight cleared", [&] { view.ClearAioHighlight(); }},
        {"\"Area fill\" off", [&] { view.SetAioLayerVisibility({true, true, true, true, true, false, true}); }},
        {"\"Area fill\" on", [&] { view.SetAioLayerVisibility({true, true, true, true, true, true, true}); }},
        {"the colour scheme dusk", [&] { form->ChartManager->SetColourScheme(ce::kDusk, 0); }},
        {"the colour scheme day", [&] { form->ChartManager->SetColourScheme(ce::kDayBright, 0); }},
        {"the view moved", [&] { view.SetCenter(ce::geo::toGeoPoint((n.west + n.east) / 2 + 0.002, (n.south + n.north) / 2)); }},
        {"the view moved back", [&] { view.SetCenter(ce::geo::toGeoPoint((n.west + n.east) / 2, (n.south + n.north) / 2)); }},
        {"another scale", [&] { view.SetScale(50000, 0); }},
        {"the scale back", [&] { view.SetScale(60000, 0); }},
        // Shown again over the same view, the notices' kept drawing stands for them: checked
        // below the table.

        {"the AIO database replaced by a copy", [&] {
             std::filesystem::copy(aio, home().path() / "AIO.new", std::filesystem::copy_options::recursive);
             std::filesystem::rename(aio, home().path() / "AIO.old");
             std::filesystem::rename(home().path() / "AIO.new", aio);
         }},
    };
    for (const Change& c : changes) {
        const Passes changed = PassesOf(c.change);
        EXPECT_EQ(changed.firstAreas, navtor::AioPassEnd::AreasDrawn) << c.what;
        const Passes unchanged = PassesOf([] {});
        EXPECT_EQ(unchanged.areasDrawn, 0u) << "after " << c.what;
        EXPECT_GE(unchanged.areasReused, 1u) << "after " << c.what;
        EXPECT_EQ(unchanged.shown, changed.shown) << "after " << c.what;
    }
    const Passes before = PassesOf([] {});
    Redrawn([&] { view.SetAioShown(false); });
    const Passes shownAgain = PassesOf([&] { view.SetAioShown(true); });
    EXPECT_EQ(shownAgain.areasDrawn, 0u) << "layer 80 off and on over the same view";
    EXPECT_EQ(shownAgain.shown, before.shown);
}

TEST_F(AioOverlayStartupTest, AnAioLoadInTheChartLoadingWindowBuildsTheDatabaseAndTheMainViewDrawsItsNotices)
{
    InstallToolkit();
    const std::filesystem::path medium = WriteAioMedium();
    if (!StartSettledOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartview::MapView& view = *form->MainView;
    EXPECT_TRUE(view.aioDataSets().empty()) << "no AIO database installed yet";
    const size_t light = 6;  // "T 10/26 DEMO light extinguished", over US4MD81M
    ShowTheNoaaCellAsAvcs(light);
    const QColor red = ce::fromColorRef(view.GetColor(ce::CHRED, -1));
    EXPECT_EQ(PixelsNear(Redrawn([&] { view.SetAioShown(true); }), light, red), 0) << "layer 80 on, nothing installed";

    // The officer chooses the medium in the chart loading window and loads it.
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes(boxes);
    chartloading::TCIMainWin& window = OpenChartLoading();
    ASSERT_TRUE(window.DirListCD->SetDirectory(medium.string()));
    ASSERT_EQ(window.PageControlChartRight->currentWidget(), window.ChartS63);
    EXPECT_TRUE(window.ChartS63->LabelS63Name->text().startsWith("UKHO Admiralty Information Overlay (AIO)"))
        << window.ChartS63->LabelS63Name->text().toStdString();
    boxes.Answer(vcl::IDYES);
    window.ChartS63->ButtonLoadChartsS63->click();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "WARNING: AIO will be unavailable while loading.\nAre you sure you want to load AIO now?");
    EXPECT_EQ(window.PageControlMain->currentWidget(), window.TabProcessing);
    EXPECT_FALSE(view.aioAttached()) << "the overlay is let go while its database is built";
    ASSERT_NE(window.SencInstalls(), nullptr);
    ASSERT_TRUE(net::test::WaitUntil([&] { return !window.SencInstalls()->Running() && window.ButtonProcessingStop->text() == "Return"; },
                                     120000))
        << window.MemoProcessing->toPlainText().toStdString();
    EXPECT_EQ(window.LabelETA->text().toStdString(), "Completed successfully") << window.MemoProcessing->toPlainText().toStdString();
    EXPECT_TRUE(std::filesystem::exists(home().path() / "geodatabase/AIO/root.cat"));

    // At the load's end the main view attaches its layers again and fills its table; with no
    // stored choice of layer 80 for a chart database that carries the overlay, it stays off until
    // the officer switches it on, and then shows the new notices.
    EXPECT_TRUE(view.aioAttached());
    EXPECT_EQ(view.aioDataSets().size(), 2u);
    EXPECT_TRUE(view.aioDataSets().count(s57gen::kAioCellNoaa));
    EXPECT_FALSE(view.aioShown()) << "the overlay let go for the load is off";
    EXPECT_GT(PixelsNear(Redrawn([&] { view.SetAioShown(true); }), light, red), 50) << "the temporary notice in red";
    window.ButtonProcessingStop->click();
    EXPECT_EQ(window.PageControlMain->currentWidget(), window.TabMain);
}

}  // namespace
}  // namespace korvan::mainwindow
