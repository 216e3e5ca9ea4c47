// The Admiralty Information Overlay as the officer reaches it in the program: the NOAA cell in
// the AVCS chart database "(S63-GB)", which the chart manager opens, and the AIO database with
// the generated notices installed before the start. Layer 80 of "(S63-GB)" is offered and
// switched on through the chart manager, the notices over the cell are drawn at the scales the
// officer sails at, and a click inside a notice opens the AIO inspector on it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <vector>

#include "aio/inspector/NavtorAIOInspectorUnit.h"
#include "chartmanager/MapManager.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "mainwindow/links/aio/ForAioInspector.h"
#include "mainwindow/links/navtools/ForSupplementary.h"
#include "navtools/layers/TSupplementaryDlg.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"
#include "mainwindow/test/chartdatabases/AioNoticePixels.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "outside/charttoolkit/builder/SencCompiler.h"
#include "tools/s57gen/AioCells.h"
#include "mainwindow/form/PaintBox.h"
#include "platform/vcl/StringGrid.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::mainwindow {
namespace {

using korvan::s57gen::kAioNotices;

constexpr int32_t kLayerAio = 80;
constexpr size_t kTemporary = 6;  // "T 10/26 DEMO light extinguished", over US4MD81M

class AioOnTheChartStartupTest : public test::NoaaImportedChartTest {
protected:
    AioOnTheChartStartupTest() { chartDatabase = "(S63-GB)"; }

    // The toolkit configured with its portrayal catalogues, and the AIO database built from the
    // generated exchange set, before the program starts.
    void InstallToolkitAndNotices()
    {
        const std::filesystem::path folder = home().path();
        sdk::WriteToolkitConfiguration(folder);
        std::filesystem::copy(std::filesystem::path(KORVAN_PROGRAMS_DIR) / "Portrayal", folder / "Portrayal",
                              std::filesystem::copy_options::recursive);
        s57gen::writeAioExchangeSet(folder / "aioset");
        sdk::gdb::senc::SilentReporter reporter;
        ASSERT_EQ(sdk::gdb::senc::CompileSenc({"AIO", folder / "aioset", folder / "geodatabase" / "AIO", std::nullopt}, reporter),
                  sdk::SDK_OK);
    }
    // The main view drawn anew after `change`, and shown on the chart box: its positions on the
    // screen are those of the picture.
    void Redrawn(const std::function<void()>& change)
    {
        chartview::MapView& view = *form->MainView;
        const uint64_t before = view.committedScenes();
        change();
        view.Refresh();
        QElapsedTimer waited;
        waited.start();
        const auto drawn = [&] { return view.committedScenes() > before && view.IsSceneCurrent(1) && view.CanvasShowsCurrentScene(); };
        while (!drawn() && waited.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_TRUE(drawn());
    }
    QPoint PixelOf(double lon, double lat)
    {
        QPoint at;
        EXPECT_TRUE(form->MainView->GeoToScreen(ce::geo::toGeoPoint(lon, lat), at));
        return at;
    }
    // The pixels of the notice's area near the colour in the picture shown.
    int PixelsNear(size_t notice, QColor colour)
    {
        return test::AioNoticePixelsNear(*form->MainView, form->MainView->ShownImage(), kAioNotices[notice], colour);
    }
    bool AioOffered()
    {
        std::vector<chartmanager::TMapSupplementaryData> layers;
        form->ChartManager->GetSupplementaryData(chartDatabase, &layers);
        for (const auto& layer : layers)
            if (layer.id == kLayerAio) return true;
        return false;
    }
};

TEST_F(AioOnTheChartStartupTest, TheNoticesOverTheAvcsCellAreDrawnAtSailingScalesAndAClickOpensTheInspector)
{
    InstallToolkitAndNotices();
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << "no shared data";
    ASSERT_GE(viewinggroups::AioSdkVersion, 1);
    chartview::MapView& view = *form->MainView;
    ASSERT_TRUE(view.aioAttached());
    ASSERT_TRUE(AioOffered()) << "the AVCS database offers the AIO layer";
    EXPECT_TRUE(form->ChartManager->SetSupplementaryLayer(chartDatabase, kLayerAio, true, true));
    // The officer moves the chart: it no longer follows own ship.
    for (QToolButton* b : {form->AutoBtn, form->AutoBtn2}) b->setChecked(false);
    const auto& n = kAioNotices[kTemporary];
    const QColor red = ce::fromColorRef(view.GetColor(ce::CHRED, -1));
    for (const int32_t scale : {100000, 75000, 50000}) {
        SCOPED_TRACE(scale);
        Redrawn([&] {
            view.SetCenter(ce::geo::toGeoPoint((n.west + n.east) / 2, (n.south + n.north) / 2));
            view.SetScale(scale, 0);
        });
        EXPECT_GT(PixelsNear(kTemporary, red), 50) << "the temporary notice in red";
    }
    // A click with the query tool inside the notice opens the inspector on it.
    form->MapBoxView = form->MainView.get();
    navtor::TNavtorAIOInspector& inspector = *AioInspectorOf(*form)->window;
    const QPoint inside = PixelOf((n.west + n.east) / 2, (n.south + n.north) / 2);
    form->QueryBtn->setChecked(true);
    // The pointer moves there first: the click takes the cursor it shows. An alert waiting from
    // the start-up takes a first click as its acknowledgement.
    QMouseEvent move(QEvent::MouseMove, QPointF(inside), form->MapBox->mapToGlobal(QPointF(inside)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(form->MapBox, &move);
    form->UpdateChartCursor();
    for (int click = 0; click < 2 && !inspector.isVisible(); ++click) form->MapBoxClick(form->MapBox, 0, inside.x(), inside.y());
    ASSERT_TRUE(inspector.isVisible());
    EXPECT_EQ(inspector.FeatureGrid->Cells(0, inspector.FeatureGrid->Row()), n.name);
}

// The toolkit configured but no AIO database installed: the Layers window's AIO line is greyed
// and shows no tick, although the stored choice is on: nothing of the overlay is drawn.
TEST_F(AioOnTheChartStartupTest, WithoutAioDataTheGreyedAioLineIsUnticked)
{
    const std::filesystem::path folder = home().path();
    sdk::WriteToolkitConfiguration(folder);
    home().write("Supplementary.ini", "[(S63-GB)]\n80=1\n");
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << "no shared data";
    ASSERT_GE(viewinggroups::AioSdkVersion, 1);
    EXPECT_FALSE(form->MainView->aioAttached());
    SupplementaryWindow* layers = SupplementaryWindowOf(*form);
    ASSERT_NE(layers, nullptr);
    layers->btnSupData->click();
    navtools::TSupplementaryDlg& dlg = *layers->Dialog();
    ASSERT_TRUE(dlg.isVisible());
    QListWidgetItem* aio = nullptr;
    for (int i = 0; i < dlg.cklSuppData->count(); ++i)
        if (dlg.cklSuppData->item(i)->data(Qt::UserRole).toInt() == kLayerAio) aio = dlg.cklSuppData->item(i);
    ASSERT_NE(aio, nullptr);
    EXPECT_FALSE(aio->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(aio->checkState(), Qt::Unchecked);
    layers->btnSupData->click();
}

}  // namespace
}  // namespace korvan::mainwindow
