// The overlay's inspector window through the program's start-up with the chart toolkit
// configured and the demo's invented notices over the NOAA chart: the officer's click with the
// query tool on a notice opens the window listing it with its attributes, text and picture; a
// click beside every notice hides it and lets its picture files go; the option boxes take a
// notice group off the chart on the second one-second tick; the notice search finds "(EP)"
// notices only with "EP" on and moves the chart there; the status report lists the data sets;
// "Query Chart" hands the position to the chart object inspector; the supplementary data
// window's double click on its "AIO" line lists every notice drawn, on the options; the area
// renderer's centring on a notice moves the main view to the middle of the notice's bounds.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>

#include "aio/NavtorAIOLayerRenderer.h"
#include "aio/NavtorAIOManager.h"
#include "chartmanager/Objinspctor.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "mainwindow/links/aio/ForAioInspector.h"
#include "mainwindow/links/navtools/ForSupplementary.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/chartdatabases/AioStartupFixture.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/picview/PicrepView.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::mainwindow {
namespace {

using korvan::s57gen::kAioNotices;
constexpr size_t kTemporary = 6;  // "T 10/26 DEMO light extinguished"
constexpr size_t kEpNotice = 7;   // "P 11/26 (EP) DEMO dredging"

class AioInspectorStartupTest : public test::AioStartupTest {
protected:
    // Started with the NOAA cell as the AVCS database "CAES" in the main view, which is the
    // chart box's view as in the program, around the temporary notice with layer 80 on.
    bool StartOverTheNotices()
    {
        InstallToolkitAndNotices();
        if (!StartSettledOnTheNoaaCell()) return false;
        form->MapBoxView = form->MainView.get();
        // The views are released for drawing as the one-second ticks of the start-up release them.
        while (form->ViewReleaseCountdown > 0) form->OnceASecond();
        // The officer moves the chart: it no longer follows own ship.
        for (QToolButton* b : {form->AutoBtn, form->AutoBtn2}) b->setChecked(false);
        const std::filesystem::path avcs = home().path() / "avcs";
        std::filesystem::create_directories(avcs);
        std::filesystem::copy(korvan::test::sharedDataFile("enc-noaa/US4MD81M"), avcs / "US4MD81M",
                              std::filesystem::copy_options::recursive);
        caes = chartview::test::importedDatabase(avcs, "CAES");
        EXPECT_TRUE(caes);
        const auto& n = kAioNotices[kTemporary];
        Redrawn([&] {
            form->MainView->AddDatabase(chartview::TMapViewDatabase{"CAES", {}, caes, true, false, {}});
            form->MainView->SetCenter(ce::geo::toGeoPoint((n.west + n.east) / 2, (n.south + n.north) / 2));
            form->MainView->SetScale(60000, 0);
            form->MainView->SetAioShown(true);
        });
        // The chart box shows the view as it is now.
        QElapsedTimer waited;
        waited.start();
        while (!QRect(QPoint(), form->MapBox->size()).contains(CentreOf(kTemporary)) && waited.elapsed() < 20000)
            Redrawn([] {});
        EXPECT_TRUE(QRect(QPoint(), form->MapBox->size()).contains(CentreOf(kTemporary)));
        return true;
    }
    QPoint PixelOf(double lon, double lat)
    {
        QPoint at;
        EXPECT_TRUE(form->MainView->GeoToScreen(ce::geo::toGeoPoint(lon, lat), at));
        return at;
    }
    QPoint CentreOf(size_t notice)
    {
        const auto& n = kAioNotices[notice];
        return PixelOf((n.west + n.east) / 2, (n.south + n.north) / 2);
    }
    // A click with the query tool, as the officer makes it; an alert waiting from the start-up
    // takes the first click as its acknowledgement.
    void QueryClick(QPoint at)
    {
        form->QueryBtn->setChecked(true);
        MoveTo(at);
        for (int click = 0; click < 2; ++click) {
            const ce::GeoPoint picked = form->ChartClicks->State.PickPosition;
            const bool shown = inspector().isVisible();
            form->MapBoxClick(form->MapBox, 0, at.x(), at.y());
            if (inspector().isVisible() != shown || form->ChartClicks->State.PickPosition != picked || form->ChartQueryPosition == GeoAt(at))
                break;
        }
    }
    ce::GeoPoint GeoAt(QPoint at)
    {
        ce::GeoPoint p{};
        form->MainView->ScreenToGeo(at, p);
        return p;
    }
    navtor::TNavtorAIOInspector& inspector() { return *AioInspectorOf(*form)->window; }
    QString SelectedName() { return inspector().FeatureGrid->Cells(0, inspector().FeatureGrid->Row()); }
    bool AttributeListed(const QString& name, const QString& value)
    {
        QTableWidget& list = *inspector().AttributeListView;
        for (int row = 0; row < list.rowCount(); ++row)
            if (list.item(row, 0) && list.item(row, 0)->text() == name && list.item(row, 1)->text() == value) return true;
        return false;
    }
    int TabOf(int object)
    {
        for (int i = 0; i < inspector().TabControl->count(); ++i)
            if (inspector().TabControl->tabData(i).toInt() == object) return i;
        return -1;
    }
    void WaitForPicture()
    {
        QElapsedTimer waited;
        waited.start();
        while (inspector().mXPICREPView->State() == ce::picview::PictureState::Decoding && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // The next drawing of the main view after the one-second ticks counted the display refresh
    // down.
    void TicksRedraw(int ticks)
    {
        chartview::MapView& view = *form->MainView;
        const uint64_t before = view.committedScenes();
        for (int i = 0; i < ticks; ++i) form->OnceASecond();
        QElapsedTimer waited;
        waited.start();
        const auto drawn = [&] { return view.committedScenes() > before && view.IsSceneCurrent(1); };
        while (!drawn() && waited.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_TRUE(drawn());
    }
    // The classes of the notices drawn under a pixel.
    std::vector<int32_t> ClassesUnder(QPoint at)
    {
        std::vector<sdk::gdb::IFeatureSP> features;
        sdk::gdb::ObjectID picked;
        EXPECT_TRUE(form->MainView->PickAioFeatures(at, features, picked));
        std::vector<int32_t> classes;
        for (const auto& f : features) {
            int32_t code = 0;
            f->GetClassCode(&code);
            classes.push_back(code);
        }
        return classes;
    }

    std::shared_ptr<ce::Database> caes;
};

TEST_F(AioInspectorStartupTest, AClickOnANoticeListsItWithItsAttributesTextAndPictureAndAClickBesideHidesIt)
{
    if (!StartOverTheNotices()) GTEST_SKIP() << "no shared data";
    ASSERT_GE(viewinggroups::AioSdkVersion, 1);
    ASSERT_TRUE(AioInspectorOf(*form));
    navtor::TNavtorAIOInspector& window = inspector();
    EXPECT_FALSE(window.isVisible()) << "made at start, hidden until the first pick";
    EXPECT_EQ(window.windowTitle(), "Admiralty Information Overlay (AIO) Notices");

    form->CM93Inspector->show();
    EXPECT_EQ(ClassesUnder(CentreOf(kTemporary)), std::vector<int32_t>{21385}) << "drawn where the officer clicks";
    QueryClick(CentreOf(kTemporary));
    ASSERT_TRUE(window.isVisible());
    EXPECT_FALSE(form->CM93Inspector->isVisible()) << "the chart object inspector makes way";
    EXPECT_EQ(window.frameGeometry().bottom() + 1, form->height()) << "at the main window's bottom";
    EXPECT_EQ(form->ChartQueryPosition, GeoAt(CentreOf(kTemporary)));
    EXPECT_EQ(SelectedName(), kAioNotices[kTemporary].name) << "the notice under the click is selected";
    EXPECT_EQ(window.FeatureGrid->Cells(2, window.FeatureGrid->Row()), "X");
    EXPECT_EQ(window.FeatureGrid->Cells(3, window.FeatureGrid->Row()), "X");
    EXPECT_TRUE(window.Down(window.ButtonDetails));
    // Beside the details the list keeps its button row whole and its names uncut.
    for (const QToolButton* b : {window.ButtonDetails, window.ButtonChart, window.ButtonOptions, window.ButtonDatasets}) {
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
        EXPECT_TRUE(window.PanelLeftBottom->rect().contains(b->geometry())) << b->objectName().toStdString();
    }
    for (int row = 1; row < window.FeatureGrid->RowCount(); ++row)
        EXPECT_LE(window.FeatureGrid->fontMetrics().horizontalAdvance(window.FeatureGrid->Cells(0, row)) + 8,
                  window.FeatureGrid->ColWidths(0))
            << window.FeatureGrid->Cells(0, row).toStdString();
    EXPECT_TRUE(AttributeListed("Object name", kAioNotices[kTemporary].name));
    EXPECT_TRUE(AttributeListed("Type", "AIO temporary notice")) << "the class name from the feature catalogue";
    EXPECT_TRUE(AttributeListed("ENC cells affected", "US4MD81M"));
    // Its text and its picture, each in a tab.
    ASSERT_GE(TabOf(0), 0);
    window.TabControl->setCurrentIndex(TabOf(0));
    EXPECT_TRUE(window.TextMemo->toPlainText().contains("Notice text of a synthetic overlay notice."));
    ASSERT_GE(TabOf(1000), 0);
    window.TabControl->setCurrentIndex(TabOf(1000));
    EXPECT_TRUE(window.PanelZoom->isVisible()) << "the zoom comes with a picture";
    WaitForPicture();
    EXPECT_EQ(window.mXPICREPView->State(), ce::picview::PictureState::Shown);
    ASSERT_EQ(window.Panel()->TifEntries().size(), 1u);
    const std::filesystem::path temporary = window.Panel()->TifEntries()[0].tempPath;
    ASSERT_TRUE(std::filesystem::exists(temporary));
    struct stat folder {};
    ASSERT_EQ(::stat(temporary.parent_path().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u) << "the picture files lie in a folder only the user reads";
    EXPECT_TRUE(temporary.filename().string().starts_with("aio_tif-")) << "named by us, not by the chart data";
    // The 100 ms tick shows it again: the path is handed, nothing decoded anew.
    const uint64_t decodes = window.mXPICREPView->DecodesBegun();
    for (int tick = 0; tick < 3; ++tick) form->iTimers1Timer1(nullptr);
    EXPECT_EQ(window.mXPICREPView->DecodesBegun(), decodes);
    EXPECT_EQ(window.mXPICREPView->State(), ce::picview::PictureState::Shown);
    window.ButtonZoomInClick();
    EXPECT_EQ(window.LabelZoomPercent->text(), "110%");
    test::ReviewDayAndNight(window, "aio-inspector-details-picture");
    window.TabControl->setCurrentIndex(TabOf(-1));
    test::ReviewDayAndNight(window, "aio-inspector-details-attributes");

    // The grid alone, over the whole width.
    window.SetDown(window.ButtonDetails, false);
    window.ButtonDetailsClick(window.ButtonDetails);
    EXPECT_FALSE(window.PageControl->isVisible());
    EXPECT_TRUE(window.FeatureGrid->isVisible());
    test::ReviewDayAndNight(window, "aio-inspector-grid");

    // A click beside every notice hides the window; its picture file goes.
    QueryClick(PixelOf(kAioNotices[kTemporary].west - 0.01, kAioNotices[kTemporary].south - 0.01));
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_TRUE(form->CM93Inspector->isVisible()) << "the ordinary pick report goes on";
}

TEST_F(AioInspectorStartupTest, OptionsSearchStatusAndQueryChartReachTheChart)
{
    if (!StartOverTheNotices()) GTEST_SKIP() << "no shared data";
    navtor::TNavtorAIOInspector& window = inspector();
    QueryClick(CentreOf(kTemporary));
    ASSERT_TRUE(window.isVisible());
    const QPoint temporaryAt = CentreOf(kTemporary);
    EXPECT_EQ(ClassesUnder(temporaryAt), std::vector<int32_t>{21385});

    // "T" off: the temporary notices leave the chart on the second one-second tick.
    window.SetDown(window.ButtonOptions, true);
    window.ButtonOptionsClick();
    EXPECT_TRUE(window.PanelOptions->isVisible());
    window.CheckBoxT->setChecked(false);
    window.OnVisCheckClick(window.CheckBoxT);
    EXPECT_EQ(form->DisplayRefreshCountdown, 2);
    form->OnceASecond();
    EXPECT_EQ(form->DisplayRefreshCountdown, 1);
    TicksRedraw(1);
    EXPECT_EQ(form->DisplayRefreshCountdown, 0);
    EXPECT_TRUE(ClassesUnder(temporaryAt).empty()) << "no temporary notice drawn";
    // The last notice group and the last of "Areas" and "Texts" stay on.
    for (QCheckBox* box : {window.CheckBoxP, window.CheckBoxEP, window.CheckBoxNI}) {
        box->setChecked(false);
        window.OnVisCheckClick(box);
    }
    EXPECT_TRUE(window.CheckBoxNI->isChecked());
    window.CheckBoxArea->setChecked(false);
    window.OnVisCheckClick(window.CheckBoxArea);
    EXPECT_FALSE(window.CheckBoxFill->isChecked());
    EXPECT_FALSE(window.CheckBoxFill->isEnabled());
    window.CheckBoxText->setChecked(false);
    window.OnVisCheckClick(window.CheckBoxText);
    EXPECT_TRUE(window.CheckBoxText->isChecked());
    test::ReviewDayAndNight(window, "aio-inspector-options");

    // The notice search: "(EP)" notices only with "EP" on; the chart moves to the one found.
    window.CheckBoxEP->setChecked(true);
    window.EditFind->setText("DEMO dredging");
    window.EditFindKeyDown(13);
    ASSERT_EQ(window.FeatureGrid->RowCount(), 2);
    EXPECT_EQ(window.FeatureGrid->Cells(0, 1), kAioNotices[kEpNotice].name);
    const ce::GeoPoint centre = form->MainView->askedCenter();
    const auto& ep = kAioNotices[kEpNotice];
    EXPECT_NEAR(ce::geo::nrm2deg(centre.lon), (ep.west + ep.east) / 2, 1e-3);
    EXPECT_NEAR(ce::geo::nrm2deg(centre.lat), (ep.south + ep.north) / 2, 1e-3);
    window.CheckBoxEP->setChecked(false);
    window.CheckBoxP->setChecked(true);
    window.EditFindKeyDown(13);
    EXPECT_EQ(window.FeatureGrid->Cells(0, 1), "") << "not found with EP off";

    // The status report lists both data sets of the AIO database.
    window.SetDown(window.ButtonDatasets, true);
    window.ButtonDetailsClick(window.ButtonDatasets);
    EXPECT_TRUE(window.MemoDatasets->isVisible());
    EXPECT_FALSE(window.FeatureGrid->isVisible());
    const QStringList lines = window.MemoDatasets->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 4) << window.MemoDatasets->toPlainText().toStdString();
    EXPECT_EQ(lines[0], "The AIO chart database contains the following cells:");
    EXPECT_TRUE(lines[2].startsWith("GB800001 (Edition: ")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("GB800002 (Edition: ")) << lines[3].toStdString();
    test::ReviewDayAndNight(window, "aio-inspector-status");

    // "Query Chart": the chart object inspector at the position of the pick.
    window.SetDown(window.ButtonDatasets, false);
    window.ButtonDetailsClick(window.ButtonDatasets);
    window.ButtonChartClick();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(form->CM93Inspector->isVisible());
    EXPECT_EQ(form->ChartQueryPosition, window.QueryPosition());
    EXPECT_EQ(form->PickPosition, window.QueryPosition());
}

// With the overlay taken off the chart while its notices window is open, the next query click is
// the chart's pick report alone: the notices window makes way for the chart object inspector.
TEST_F(AioInspectorStartupTest, WithTheOverlayOffAQueryClickShowsTheChartsReportInPlaceOfTheNotices)
{
    if (!StartOverTheNotices()) GTEST_SKIP() << "no shared data";
    navtor::TNavtorAIOInspector& window = inspector();
    QueryClick(CentreOf(kTemporary));
    ASSERT_TRUE(window.isVisible());
    ASSERT_FALSE(form->CM93Inspector->isVisible());

    // As the supplementary data window's "AIO" line takes the overlay off the main view.
    form->MainView->SetAioShown(false);
    QueryClick(CentreOf(kTemporary));
    EXPECT_TRUE(form->CM93Inspector->isVisible()) << "the chart objects under the click are reported";
    EXPECT_EQ(form->PickPosition, GeoAt(CentreOf(kTemporary)));
    EXPECT_FALSE(window.isVisible()) << "no notices window beside the chart's report";
}

// The supplementary data window's link, as its double click on the "AIO" line calls it.
TEST_F(AioInspectorStartupTest, TheSupplementaryDataWindowsAioLineListsEveryNoticeDrawnOnTheOptions)
{
    if (!StartOverTheNotices()) GTEST_SKIP() << "no shared data";
    navtor::TNavtorAIOInspector& window = inspector();
    form->QueryBtn->setChecked(false);
    QToolButton* layersButton = nullptr;  // the link touches the "Layers" button only when the window closes
    WindowForSupplementary link(*form, layersButton);
    ASSERT_TRUE(link.AioInspectorExists());
    ASSERT_TRUE(link.ShowAioFeaturesInInspector());
    EXPECT_TRUE(window.isVisible());
    EXPECT_GE(window.FeatureGrid->RowCount(), 2) << "the heading and the notices drawn";
    bool temporaryListed = false;
    for (int row = 0; row < window.FeatureGrid->RowCount(); ++row)
        temporaryListed |= window.FeatureGrid->Cells(0, row) == kAioNotices[kTemporary].name;
    EXPECT_TRUE(temporaryListed);
    EXPECT_TRUE(window.Down(window.ButtonOptions));
    EXPECT_FALSE(window.Down(window.ButtonDetails));
    EXPECT_TRUE(window.PanelOptions->isVisible());
    EXPECT_TRUE(form->QueryBtn->isChecked()) << "the query tool is on";
    test::ReviewDayAndNight(window, "aio-inspector-from-layers");
}

// The area renderer, made on the program's portrayal manager, centring the program's main view:
// on the middle of the notice's bounds; a view already there and an unknown notice are refused
// and leave it where it is.
TEST_F(AioInspectorStartupTest, CentringOnANoticeMovesTheMainViewToTheMiddleOfItsBounds)
{
    if (!StartOverTheNotices()) GTEST_SKIP() << "no shared data";
    chartview::MapView& view = *form->MainView;
    std::vector<sdk::gdb::IFeatureSP> drawn;
    sdk::gdb::ObjectID temporary;
    ASSERT_TRUE(view.PickAioFeatures(CentreOf(kTemporary), drawn, temporary));
    ASSERT_NE(temporary, sdk::gdb::kNullObjectID);
    navtor::NavtorAIOManagerSP manager;
    navtor::NavtorAIOManager::GetInstance(manager);
    ASSERT_TRUE(manager) << "the toolkit is configured";
    const navtor::NavtorAIOLayerRendererSP renderer(new navtor::NavtorAIOLayerRenderer(manager));

    // Redrawn after the change, the chart showing the view as it is then.
    const auto shownAfter = [&](const std::function<void()>& change) {
        Redrawn(change);
        QElapsedTimer waited;
        waited.start();
        while (!view.CanvasShowsCurrentScene() && waited.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return view.CanvasShowsCurrentScene();
    };
    // The officer has moved the chart to another notice.
    const auto& ep = kAioNotices[kEpNotice];
    ASSERT_TRUE(shownAfter([&] { view.SetCenter(ce::geo::toGeoPoint((ep.west + ep.east) / 2, (ep.south + ep.north) / 2)); }));
    const QRect box(QPoint(), form->MapBox->size());
    EXPECT_FALSE(box.contains(CentreOf(kTemporary))) << "the notice is off the chart";
    ASSERT_TRUE(shownAfter([&] { EXPECT_EQ(renderer->CenterViewOnFeature(&temporary, &view), sdk::SDK_OK); }));
    const auto& n = kAioNotices[kTemporary];
    EXPECT_NEAR(ce::geo::nrm2deg(view.center().lon), (n.west + n.east) / 2, 1e-6);
    EXPECT_NEAR(ce::geo::nrm2deg(view.center().lat), (n.south + n.north) / 2, 1e-6);
    const QPoint middle = CentreOf(kTemporary);
    EXPECT_LE((middle - box.center()).manhattanLength(), 2) << "drawn in the middle of the chart";
    std::vector<sdk::gdb::IFeatureSP> under;
    sdk::gdb::ObjectID picked;
    ASSERT_TRUE(view.PickAioFeatures(middle, under, picked));
    EXPECT_EQ(picked, temporary) << "the notice is drawn there";

    const ce::GeoPoint there = view.center();
    EXPECT_EQ(renderer->CenterViewOnFeature(&temporary, &view), sdk::SDK_E_INTERNAL) << "the view is there already";
    EXPECT_EQ(view.center(), there);
    const sdk::gdb::ObjectID unknown{temporary.first, 0x7FFFFFFFu};
    EXPECT_EQ(renderer->CenterViewOnFeature(&unknown, &view), sdk::SDK_E_NOT_FOUND);
    EXPECT_EQ(view.center(), there);
    const navtor::NavtorAIOLayerRendererSP unmanaged(new navtor::NavtorAIOLayerRenderer(nullptr));
    EXPECT_EQ(unmanaged->CenterViewOnFeature(&temporary, &view), sdk::SDK_E_NOT_INITIALISED);
}

}  // namespace
}  // namespace korvan::mainwindow
