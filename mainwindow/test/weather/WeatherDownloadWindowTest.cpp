// The weather window's download sheets through the program's start-up on the NOAA chart,
// against the stand-in data centre over its web service: the subscription asked for, taken over
// and shown as text; a forecast request composed for the chart window's area with its estimate, sent,
// polled to its end and loaded on the load thread, drawn on the chart, with the engine the
// splash detects and with the one a program gets that cannot read it; the selections offered again; a request
// cancelled, or left pending and continued; by e-mail after the connection sheet switched to it, the request file saved in a
// chosen folder and the reply file taken. The sheets grabbed by day and at night.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "chartmanager/clicks/ChartClicks.h"
#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/ChartCursor.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/WxCentreProcess.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayPainter.h"
#include "platform/vcl/DirectoryTree.h"
#include "platform/vcl/StringGrid.h"
#include "viewinggroups/ComponentVersions.h"
#include "weather/WeatherManager2.h"
#include "weather/window/DownloadArea.h"
#include "weather/window/TWeatherDlg2.h"
#include "weatherdownload/WeatherDLManager.h"
#include "weatherdownload/WeatherRequest.h"

namespace korvan::mainwindow {
namespace {

namespace fs = std::filesystem;

constexpr double kLatDeg = 38.9, kLonDeg = -76.4, kCourseDeg = 180;
constexpr double kWeatherScale = 2000000;  // weather data is requested above 1:500 000

// Wind arrows shown, as the weather window leaves them in Weather.ini.
const char* const kWindArrowsIni = "[Weather Params]\r\nNumParams=1\r\nClass0=4\r\nMetrics0=1\r\nPointSymbol0=2\r\nUnits0=32\r\nActive0=1\r\n";

class WeatherDownloadWindowTest : public test::NoaaImportedChartTest {
protected:
    bool Pass(const std::function<bool()>& done, int timeoutMs = 30000)
    {
        return SailUntil(kLatDeg, kLonDeg, kCourseDeg, done, timeoutMs);
    }

    static std::vector<QString> Items(const QComboBox* list)
    {
        std::vector<QString> items;
        for (int i = 0; i < list->count(); ++i) items.push_back(list->itemText(i));
        return items;
    }

    static QListWidgetItem* Param(const QListWidget* list, const char* name)
    {
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }

    ce::GeoPoint GeoAt(QPoint at) const
    {
        ce::GeoPoint p{};
        EXPECT_TRUE(form->MainView->ScreenToGeo(at, p));
        return p;
    }

    void PointerTo(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, form->MapBox->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->MapBox, &move);
    }

    // The subscription asked for and taken over; the set-up sheet open again with its models.
    void Subscribe(weather::TWeatherDlg2& window)
    {
        form->WeatherBtn->click();
        window.sbtData->click();
        window.WDLbtnDownload->click();
        window.WDSbtnStart->click();
        ASSERT_TRUE(Pass([&] { return window.PageControlData->currentWidget() == window.TabDataReqComplete; }));
        window.WDRCbtnReturn->click();
        window.WDLbtnDownload->click();
        ASSERT_EQ(window.PageControlData->currentWidget(), window.TabDataSetupReq);
    }

    // The chart image shows the download area the sheet asks for, hatched in red over the
    // chart, by day and at night; the pictures go to the review folder (and KORVAN_KEEP_PNG).
    void ChartWithWeatherAreas(const std::string& suffix)
    {
        for (const int scheme : {ce::kDayBright, ce::kNight}) {
            ASSERT_TRUE(form->ChartManager->SetColourScheme(scheme, 1));
            test::SetWindowScheme(scheme == ce::kNight ? core::kSchemeNight : core::kSchemeDay);
            ASSERT_TRUE(Pass([&] { return form->MainView->IsSceneCurrent(1); }));
            form->RepaintChart();
            form->PaintOverlay(false);
            QCoreApplication::processEvents();
            const QImage chart = form->OverlayPainter_->ChartImage();
            const QColor red = overlay::ToQColor(form->OverlayPainter_->Frame().palette.DNGHL);
            int hatched = 0;
            for (int y = 0; y < chart.height(); y += 2)
                for (int x = 0; x < chart.width(); ++x) hatched += chart.pixelColor(x, y) == red;
            EXPECT_GT(hatched, chart.width() * chart.height() / 200) << "the download area on the chart";
            const std::string name =
                std::string("weather-download-areas") + suffix + (scheme == ce::kNight ? "-night.png" : "-day.png");
            const QImage picture = form->grab().toImage();
            std::filesystem::create_directories(test::ReviewFolder());
            EXPECT_TRUE(picture.save(QString::fromStdString((test::ReviewFolder() / name).string())));
            if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) {
                std::filesystem::create_directories(keep);
                EXPECT_TRUE(picture.save(QString(keep) + "/" + QString::fromStdString(name)));
            }
        }
        ASSERT_TRUE(form->ChartManager->SetColourScheme(ce::kDayBright, 1));
        test::SetWindowScheme(core::kSchemeDay);
    }

    static void ChooseModel(weather::TWeatherDlg2& window, const char* name)
    {
        window.WDScmbModel->setCurrentIndex(window.WDScmbModel->findText(name));
        window.WDScmbModelClick();
    }

    test::WxCentreProcess centre;
};

// The chart engine the program runs with decides how a download is stored: 5.10, which the
// splash detects at every normal start, stores it as one folder of one file per model; 4.02,
// the version of a program that cannot read its engine's, as single forecast files in the
// weather folder. Both must load.
struct EngineAtStart {
    test::Splash splash;
    int32_t version;
    const char* pictureSuffix;
};

class WeatherDownloadAtEngine : public WeatherDownloadWindowTest, public ::testing::WithParamInterface<EngineAtStart> {
protected:
    void Review(QWidget& window, const std::string& name) { test::ReviewDayAndNight(window, name + GetParam().pictureSuffix); }
    bool MainViewDrawn()
    {
        return Pass([&] { return form->MainView->ShowsGeometry(1) && form->MainView->IsSceneCurrent(1); });
    }
};

TEST_P(WeatherDownloadAtEngine, TheSheetsAskForTheSubscriptionAndAForecastAndLoadIt)
{
    centre.Start(home());
    home().write("Weather.ini", kWindArrowsIni);
    splash = GetParam().splash;
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    ASSERT_EQ(viewinggroups::CMapEngineVersion, GetParam().version);
    weather::TWeatherDlg2 window;  // made after the main window, as the program does
    weather::WeatherManager2& manager = *form->WeatherManager;
    weatherdownload::WeatherDLManager& download = *form->WeatherDownload;
    ASSERT_TRUE(download.Initialised) << download.LastError;
    form->MainView->SetScale(kWeatherScale, 0);
    ASSERT_TRUE(Pass([&] { return form->MainView->IsSceneCurrent(1); }));
    form->WeatherBtn->click();
    window.sbtData->click();
    ASSERT_EQ(window.PageControlData->currentWidget(), window.TabDataLoad);

    // No subscription yet: "Download New" offers only the subscription.
    ASSERT_TRUE(window.WDLbtnDownload->isEnabled());
    window.WDLbtnDownload->click();
    ASSERT_EQ(window.PageControlData->currentWidget(), window.TabDataSetupReq);
    EXPECT_EQ(Items(window.WDScmbModel), std::vector<QString>{"Subscription"});
    EXPECT_EQ(window.WDSlblModelDesc->text(), "Download weather subscription data");
    EXPECT_EQ(window.WDSlblEstimatedSize->text(), "Estimated Size: 27 kb");
    EXPECT_FALSE(window.WDSpnlArea->isVisibleTo(&window));
    EXPECT_EQ(window.WDSbtnStart->text(), "Start Download");
    ASSERT_TRUE(window.WDSbtnStart->isEnabled());
    window.WDSbtnStart->click();
    ASSERT_EQ(window.PageControlData->currentWidget(), window.TabDataReqActive) << window.StaticTextMessage->text().toStdString();
    EXPECT_EQ(window.WDAlblCaption->text(), "Subscription request sent to server, waiting for response...");
    EXPECT_FALSE(window.WDAbtnLoadContinue->isEnabled());
    Review(window, "weather-download-active");
    ASSERT_TRUE(Pass([&] { return window.PageControlData->currentWidget() == window.TabDataReqComplete; }));
    EXPECT_EQ(window.WDRClblFilesCaption->text(), "The subscription data was successfully downloaded.");
    EXPECT_FALSE(window.WDRCbtnLoadReturn->isVisibleTo(&window));
    EXPECT_FALSE(download.RequestPending);
    EXPECT_TRUE(download.Subscription.Loaded);
    EXPECT_FALSE(window.DLTimer->isActive());
    window.WDRCbtnReturn->click();
    EXPECT_EQ(window.PageControlData->currentWidget(), window.TabDataLoad);

    // The subscribed models; GFS offers its parameters, its longest period and its finest step,
    // and an area that is the chart window's (the model covers the world), drawn with the
    // model's coverage.
    window.WDLbtnDownload->click();
    EXPECT_EQ(Items(window.WDScmbModel), (std::vector<QString>{"GFS", "WAM", "Subscription"}));
    // What the subscription offers, as text.
    ASSERT_TRUE(window.WDSbtnShowSub->isEnabled());
    window.WDSbtnShowSub->click();
    ASSERT_EQ(window.PageControlData->currentWidget(), window.TabDataSubscription);
    EXPECT_TRUE(window.WDSSmemSub->toPlainText().startsWith(
        "GFS\nGlobal wind and pressure, 1 degree\nArea:\nForecast period up to 5 days with 3 hours resolution\n"
        "Available Parameters:\n    - Wind  (Wind at 10 m)\n    - Pressure  (Pressure at mean sea level)\n\nWAM\n"))
        << window.WDSSmemSub->toPlainText().toStdString();
    Review(window, "weather-download-subscription");
    window.WDSSbtnBack->click();
    ASSERT_EQ(window.PageControlData->currentWidget(), window.TabDataSetupReq);
    ChooseModel(window, "GFS");
    EXPECT_EQ(Items(window.WDScmbPeriod), (std::vector<QString>{"1 day", "3 days", "5 days"}));
    EXPECT_EQ(window.WDScmbPeriod->currentText(), "5 days");
    EXPECT_EQ(window.WDScmbTimeStep->currentText(), "3 hours");
    ASSERT_EQ(window.WDSclbParams->count(), 2);
    EXPECT_FALSE(window.WDSbtnStart->isEnabled()) << "no parameter checked";
    ce::GeoRect chart{};
    ASSERT_TRUE(form->MainView->GetViewRect(chart));
    EXPECT_EQ(window.AreaRect, chart);
    EXPECT_TRUE(form->ShowWeatherModelCoverage);
    EXPECT_EQ(form->WeatherModelCoverage, weather::CoverageRect(80, -80, -180, 180));
    EXPECT_TRUE(form->ShowWeatherRequestArea);
    EXPECT_EQ(form->WeatherRequestArea, chart);
    EXPECT_TRUE(window.WDSlblCovNorth->isVisibleTo(&window));
    EXPECT_TRUE(window.WDSlblCovNorth->text().endsWith(chart.north < 0 ? "'S" : "'N"));
    EXPECT_TRUE(window.WDSlblCovWest->text().endsWith(chart.west < 0 ? "'W" : "'E")) << window.WDSlblCovWest->text().toStdString();
    EXPECT_EQ(window.WDSlblAreaDegrees->text(), QString::asprintf("%.0f sq.deg", weather::GeoRectAreaSqDeg(chart)));

    // Wind checked: the estimate of its weights over 40 steps.
    Param(window.WDSclbParams, "Wind")->setCheckState(Qt::Checked);
    EXPECT_TRUE(window.WDSbtnStart->isEnabled());
    EXPECT_EQ(window.SelectedParamIds, std::vector<int32_t>{1});
    EXPECT_EQ(window.WDSlblEstimatedSize->text(),
              QString::asprintf("Estimated Size: %.0f kb", (weather::GeoRectAreaSqDeg(chart) * 4.0 * 40 + 180) / 1024));
    window.WDSchbCyclones->click();
    EXPECT_EQ(window.WDSlblEstimatedSize->text(),
              QString::asprintf("Estimated Size: %.0f kb", (weather::GeoRectAreaSqDeg(chart) * 4.0 * 40 + 180) / 1024 + 56));
    window.WDSchbCyclones->click();
    // Zoomed in beyond 1:500 000 nothing can be asked for.
    form->MainView->SetScale(100000, 0);
    window.UpdateStartButton();
    EXPECT_FALSE(window.WDSbtnStart->isEnabled());
    EXPECT_EQ(window.WDSlblEstimatedSize->text(), "Zoom out to a minimum of 1:500 000 to download weather data");
    form->MainView->SetScale(kWeatherScale, 0);
    // The view's change reaches the sheet on a tick of the main loop, which may come after the
    // scene is drawn.
    ASSERT_TRUE(Pass([&] { return form->MainView->IsSceneCurrent(1) && window.WDSbtnStart->isEnabled(); }));
    // The area follows the chart window while the sheet is open.
    ce::GeoRect moved{};
    ASSERT_TRUE(form->MainView->GetViewRect(moved));
    EXPECT_EQ(window.AreaRect, moved);
    EXPECT_TRUE(window.WDSbtnStart->isEnabled());
    window.WDScmbPeriod->setCurrentIndex(0);  // 1 day
    window.WDScmbTimeStep->setCurrentIndex(1);  // 6 hours
    Review(window, "weather-download-setup");
    ChartWithWeatherAreas(GetParam().pictureSuffix);

    // An area of no size chosen on the map (a click without a drag) asks for nothing; the chart
    // window's area comes back with the selection given up.
    window.AreaFromMap = true;
    window.SetDownloadArea({moved.west, moved.south, moved.west, moved.north});
    window.WDSbtnStart->click();
    EXPECT_EQ(window.StaticTextMessage->text(), "No area is selected for download!");
    EXPECT_EQ(window.PageControlData->currentWidget(), window.TabDataSetupReq);
    EXPECT_FALSE(download.RequestPending);
    window.btnMessageOk->click();
    window.EndMapAreaSelection(false);
    window.UpdateDownloadArea(moved);
    ASSERT_EQ(window.AreaRect, moved);

    // Sent, polled to its end and listed; the selections kept for the next request.
    window.WDSbtnStart->click();
    ASSERT_EQ(window.PageControlData->currentWidget(), window.TabDataReqActive) << window.StaticTextMessage->text().toStdString();
    EXPECT_EQ(window.WDAlblCaption->text(), "Weather forecast request sent to server, waiting for response...");
    EXPECT_FALSE(form->ShowWeatherRequestArea) << "the marks go when the request starts";
    window.DLTimerTimer();  // the first poll: the activity spiral turns while the answer is awaited
    Review(window, "weather-download-polling");
    weatherdownload::WeatherRequest kept;
    ASSERT_TRUE(kept.LoadFromFile(home() / "Weather/DCAM/PrevRequest.xml"));
    ASSERT_EQ(kept.Products.size(), 1u);
    EXPECT_EQ(kept.Products[0].Id, 1);
    EXPECT_EQ(kept.Products[0].Period, 1);
    EXPECT_EQ(kept.Products[0].TimeStep, 6);
    EXPECT_EQ(kept.Products[0].Objects, std::vector<int32_t>{1});
    EXPECT_NEAR(kept.Products[0].North, ce::geo::nrm2deg(moved.north), 1e-6);
    ASSERT_TRUE(Pass([&] { return window.PageControlData->currentWidget() == window.TabDataReqComplete; }));
    ASSERT_EQ(download.LatestDownloads.size(), 1u);
    EXPECT_TRUE(window.WDRClblFile1->text().startsWith("GFS  (Start Date ")) << window.WDRClblFile1->text().toStdString();
    EXPECT_TRUE(window.WDRClblFile1->text().endsWith(", 1 day)")) << window.WDRClblFile1->text().toStdString();
    EXPECT_FALSE(window.WDRClblFile2->isVisibleTo(&window));
    EXPECT_EQ(window.WDAprbProgress->value(), 100);
    Review(window, "weather-download-complete");

    // The newer engine's download is a folder holding the model's file.
    const fs::path delivered = download.LatestDownloads[0].FileName;
    EXPECT_EQ(fs::is_directory(delivered), GetParam().version >= 500) << delivered;
    if (GetParam().version >= 500) {
        EXPECT_TRUE(fs::is_regular_file(delivered / "GFS.grb2")) << delivered;
    }
    ASSERT_TRUE(MainViewDrawn());
    const QImage withoutWeather = form->MainView->ShownImage();

    // "Load and Return": the Data mode left, the forecast loaded on its thread and shown.
    window.WDRCbtnLoadReturn->click();
    EXPECT_FALSE(window.sbtData->isChecked());
    EXPECT_EQ(window.StaticTextMessage->text(), "\n\n\nLoading weather data file...");
    ASSERT_TRUE(Pass([&] { return manager.IsDataLoaded() && window.PageControlLeft->currentWidget() == window.TabSheetLeftMain; }))
        << window.StaticTextMessage->text().toStdString();
    std::string loadError = "?";
    manager.GetWeatherLoadError(&loadError);
    EXPECT_EQ(loadError, "");
    EXPECT_EQ(manager.GetWeatherFileName(), download.LatestDownloads[0].FileName);
    EXPECT_TRUE(manager.IsOverlayShown());
    // On the chart: the wind arrows over it.
    ASSERT_TRUE(Pass([&] {
        return form->MainView->IsSceneCurrent(1) && test::DifferingPixels(withoutWeather, form->MainView->ShownImage()) > 200;
    })) << test::DifferingPixels(withoutWeather, form->MainView->ShownImage()) << " pixels differ";
    form->RepaintChart();
    form->PaintOverlay(false);
    QCoreApplication::processEvents();
    std::filesystem::create_directories(test::ReviewFolder());
    EXPECT_TRUE(form->grab().save(QString::fromStdString(
        (test::ReviewFolder() / (std::string("weather-download-loaded") + GetParam().pictureSuffix + ".png")).string())));

    // Its details, as the forecast shown on the chart, with its area drawn.
    window.sbtData->click();
    ASSERT_TRUE(window.WDLbtnCurInfo->isEnabled());
    window.WDLbtnCurInfo->click();
    ASSERT_EQ(window.PageControlData->currentWidget(), window.TabDataDetails);
    EXPECT_EQ(window.WDDgrpDetails->title(), "Currently Displayed Forecast Details");
    EXPECT_EQ(window.WDDlblModel->text(), "GFS");
    EXPECT_EQ(window.WDDlblParams->text(), "Wind");
    EXPECT_TRUE(window.WDDlblPeriod->text().endsWith("(Resolution: 6 hours)")) << window.WDDlblPeriod->text().toStdString();
    EXPECT_FALSE(window.WDDlblCyclone->isVisibleTo(&window)) << "no cyclone file shown";
    EXPECT_TRUE(form->ShowWeatherRequestArea);
    EXPECT_NEAR(ce::geo::nrm2deg(form->WeatherRequestArea.north), ce::geo::nrm2deg(moved.north), 0.01);
    Review(window, "weather-download-details");
    window.WDDbtnBack->click();
    EXPECT_EQ(window.PageControlData->currentWidget(), window.TabDataLoad);
    EXPECT_FALSE(form->ShowWeatherRequestArea);

    // The next visit offers the last request's selections again.
    window.WDLbtnDownload->click();
    EXPECT_EQ(window.WDScmbModel->currentText(), "GFS");
    EXPECT_EQ(window.WDScmbPeriod->currentText(), "1 day");
    EXPECT_EQ(window.WDScmbTimeStep->currentText(), "6 hours");
    EXPECT_EQ(Param(window.WDSclbParams, "Wind")->checkState(), Qt::Checked);
    EXPECT_EQ(Param(window.WDSclbParams, "Pressure")->checkState(), Qt::Unchecked);

    // A PrevRequest.xml that cannot be read, or that names a model the subscription does not
    // offer, offers nothing of it and is said in the log.
    const fs::path previous = home() / "Weather/DCAM/PrevRequest.xml";
    const std::string keptBytes = korvan::test::readFile(previous);
    weatherdownload::WeatherRequest unknownModel;
    ASSERT_TRUE(unknownModel.LoadFromFile(previous));
    unknownModel.Products[0].Id = 99;
    for (const bool readable : {false, true}) {
        window.WDSbtnBack->click();
        if (readable)
            ASSERT_TRUE(unknownModel.SaveToFile(previous));
        else
            home().write("Weather/DCAM/PrevRequest.xml", "<WeatherRequest><Products><Product");
        ::testing::internal::CaptureStderr();
        window.WDLbtnDownload->click();
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(window.WDScmbModel->currentIndex(), -1) << readable;
        EXPECT_NE(log.find(readable ? "names model 99, which the subscription does not offer" : "PrevRequest.xml cannot be read"),
                  std::string::npos)
            << log;
    }
    window.WDSbtnBack->click();
    home().write("Weather/DCAM/PrevRequest.xml", keptBytes);
    window.WDLbtnDownload->click();
    EXPECT_EQ(window.WDScmbModel->currentText(), "GFS");

    // A request left by closing the Data mode is pending when it opens again, and continues.
    window.WDSbtnStart->click();
    ASSERT_EQ(window.PageControlData->currentWidget(), window.TabDataReqActive);
    window.sbtData->click();
    EXPECT_FALSE(window.DLTimer->isActive());
    window.sbtData->click();
    ASSERT_EQ(window.PageControlData->currentWidget(), window.TabDataReqActive);
    EXPECT_EQ(window.WDAlblCaption->text(), "Weather forecast request is pending, continue or cancel download...");
    ASSERT_TRUE(window.WDAbtnLoadContinue->isEnabled());
    window.WDAbtnLoadContinue->click();
    EXPECT_TRUE(window.DLTimer->isActive());
    ASSERT_TRUE(Pass([&] { return window.PageControlData->currentWidget() == window.TabDataReqComplete; }))
        << window.PageControlData->currentWidget()->objectName().toStdString() << " timer " << window.DLTimer->isActive()
        << " state " << download.DataResponse.State << " " << download.DataResponse.Percentage << " error '"
        << download.DataResponse.Error << "' message '" << window.StaticTextMessage->text().toStdString() << "'";
    EXPECT_FALSE(download.RequestPending);
    window.WDRCbtnReturn->click();
    EXPECT_EQ(window.WDLsgrFiles->RowCount(), 3) << "both downloads listed";

    // A request cancelled on its sheet: back to the stored forecasts, nothing pending.
    window.WDLbtnDownload->click();
    window.WDSbtnStart->click();
    ASSERT_EQ(window.PageControlData->currentWidget(), window.TabDataReqActive);
    ASSERT_TRUE(download.RequestPending);
    window.WDAbtnCancel->click();
    EXPECT_EQ(window.PageControlData->currentWidget(), window.TabDataLoad);
    EXPECT_FALSE(download.RequestPending);
    EXPECT_FALSE(window.DLTimer->isActive());
    EXPECT_EQ(window.WDLsgrFiles->RowCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(, WeatherDownloadAtEngine,
                         ::testing::Values(EngineAtStart{test::Splash::Shown, 510, ""}, EngineAtStart{test::Splash::Suppressed, 402, "-402"}),
                         [](const auto& info) { return info.param.splash == test::Splash::Shown ? std::string("SplashShownEngine510") : std::string("Engine402"); });

TEST_F(WeatherDownloadWindowTest, ARequestOutlivesADataCentreThatFailsItsPoll)
{
    centre.Start(home());
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    weather::TWeatherDlg2 window;
    weatherdownload::WeatherDLManager& download = *form->WeatherDownload;
    ASSERT_TRUE(download.Initialised) << download.LastError;
    Subscribe(window);
    ChooseModel(window, "GFS");
    Param(window.WDSclbParams, "Wind")->setCheckState(Qt::Checked);
    window.WDSbtnStart->click();
    ASSERT_EQ(window.PageControlData->currentWidget(), window.TabDataReqActive);
    // The data centre goes before the first poll of the request.
    centre.Stop();
    ASSERT_TRUE(Pass([&] { return window.PageControlLeft->currentWidget() == window.TabSheetMessage; }));
    EXPECT_TRUE(window.StaticTextMessage->text().contains("cannot be reached")) << window.StaticTextMessage->text().toStdString();
    window.btnMessageOk->click();
    // The request is still there, to be continued or cancelled.
    EXPECT_TRUE(download.RequestPending);
    EXPECT_FALSE(window.DLTimer->isActive());
    ASSERT_EQ(window.PageControlData->currentWidget(), window.TabDataReqActive);
    EXPECT_EQ(window.WDAlblCaption->text(), "Weather forecast request is pending, continue or cancel download...");
    EXPECT_TRUE(window.WDAbtnLoadContinue->isEnabled());
    test::ReviewDayAndNight(window, "weather-download-failed-poll");
    window.sbtData->click();
    window.sbtData->click();
    EXPECT_EQ(window.PageControlData->currentWidget(), window.TabDataReqActive) << "it stays in view";
    EXPECT_TRUE(window.WDAbtnLoadContinue->isEnabled());

    // Cancelled while the data centre is still down: cancelling needs nothing of it, so the
    // request goes and the stored forecasts are shown, with nothing left to continue.
    window.WDAbtnCancel->click();
    EXPECT_FALSE(download.RequestPending);
    EXPECT_FALSE(window.DLTimer->isActive());
    EXPECT_EQ(window.PageControlData->currentWidget(), window.TabDataLoad);
    // The transfer files go off the main thread, in order with the rest of the bookkeeping.
    EXPECT_TRUE(Pass([&] { return !std::filesystem::exists(home().path() / "Weather" / "DCAM" / "Transfer.ini"); }));
    window.sbtData->click();
    window.sbtData->click();
    EXPECT_EQ(window.PageControlData->currentWidget(), window.TabDataLoad) << "no request comes back";
}

// A request the data centre refuses ends with the data centre's reason, and nothing is left
// pending to continue: the forecast files sheet stands behind the message.
TEST_F(WeatherDownloadWindowTest, ARequestTheDataCentreRefusesEndsWithItsReason)
{
    centre.Start(home());
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    weather::TWeatherDlg2 window;
    weatherdownload::WeatherDLManager& download = *form->WeatherDownload;
    ASSERT_TRUE(download.Initialised) << download.LastError;
    Subscribe(window);
    // The data centre, on the same address, now refuses every request.
    const std::string platform = korvan::test::readFile(home().path() / "Platform.ini");
    const std::string port = platform.substr(platform.rfind(':') + 1, platform.find('\n', platform.rfind(':')) - platform.rfind(':') - 1);
    centre.Stop();
    centre.Start(home(), {"--mode", "error", "--port", QString::fromStdString(port)});
    ChooseModel(window, "GFS");
    Param(window.WDSclbParams, "Wind")->setCheckState(Qt::Checked);
    window.WDSbtnStart->click();
    ASSERT_TRUE(Pass([&] { return window.PageControlLeft->currentWidget() == window.TabSheetMessage; }));
    EXPECT_EQ(window.StaticTextMessage->text().toStdString(), "The requested area lies outside the subscription.");
    EXPECT_FALSE(download.RequestPending);
    EXPECT_FALSE(window.DLTimer->isActive());
    EXPECT_EQ(window.PageControlData->currentWidget(), window.TabDataLoad);
    window.btnMessageOk->click();
    window.sbtData->click();
    window.sbtData->click();
    EXPECT_EQ(window.PageControlData->currentWidget(), window.TabDataLoad) << "nothing left to continue";
}

TEST_F(WeatherDownloadWindowTest, TheDownloadAreaIsDrawnOnTheChartBetweenTwoCorners)
{
    centre.Start(home());
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    weather::TWeatherDlg2 window;
    ASSERT_TRUE(form->WeatherDownload->Initialised) << form->WeatherDownload->LastError;
    form->MainView->SetScale(kWeatherScale, 0);
    ASSERT_TRUE(Pass([&] { return form->MainView->IsSceneCurrent(1); }));
    Subscribe(window);
    ChooseModel(window, "GFS");
    Param(window.WDSclbParams, "Wind")->setCheckState(Qt::Checked);
    EXPECT_EQ(window.WDSbtnMapCoverage->text(), "Select on Map");

    // "Select on Map": the sheet waits for the chart, the area follows no longer the chart window.
    window.WDSbtnMapCoverage->click();
    EXPECT_EQ(window.WDSbtnMapCoverage->text(), "Selecting...");
    EXPECT_EQ(window.WDSlblAreaCaption->text(), "Area");
    EXPECT_FALSE(window.TabDataSetupReq->isEnabled());
    EXPECT_TRUE(form->WeatherAreaSelecting);
    EXPECT_FALSE(form->ShowWeatherRequestArea);

    // The first corner, then the rectangle follows the pointer; the second corner ends it.
    const QPoint first(650, 250), pointer(450, 450), second(350, 550);
    // The pointer over the chart's middle first: near its edges the chart takes a click as a pan.
    PointerTo(first);
    ASSERT_TRUE(Pass([&] { return form->ChartCursorShown < loop::kCursorMoveN || form->ChartCursorShown > loop::kCursorMoveNW; }));
    // Outside the model's coverage a first corner starts no area.
    const ce::GeoRect coverage = window.ModelCoverage;
    window.ModelCoverage = weather::AreaOfCorners(GeoAt(pointer), GeoAt(second));
    const QPoint outside(600, 300);
    PointerTo(outside);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, outside);
    EXPECT_EQ(form->ChartClicks->State.DrawPointIndex, 0) << "no first corner outside the coverage";
    window.ModelCoverage = coverage;
    PointerTo(first);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, first);
    EXPECT_EQ(form->ChartClicks->State.DrawPointIndex, 1);
    EXPECT_TRUE(form->WeatherAreaSelecting);
    PointerTo(pointer);
    EXPECT_EQ(window.AreaRect, weather::AreaOfCorners(GeoAt(first), GeoAt(pointer))) << "the area while it is drawn";
    // A model whose requests may cover half that area pulls the dragged corner in.
    const double whole = weather::GeoRectAreaSqDeg(window.AreaRect);
    const double productLimit = window.ModelLargestArea;
    window.ModelLargestArea = whole / 2;
    PointerTo(pointer + QPoint(1, 0));
    EXPECT_NEAR(weather::GeoRectAreaSqDeg(window.AreaRect), whole / 2, whole * 0.02) << "the model's largest area";
    // The chart shows the area as it will be asked for, in red, not the rectangle dragged.
    {
        QCoreApplication::processEvents();
        const QImage overlay = form->OverlayPainter_->OverlayImage();
        const overlay::OverlayPalette& palette = form->OverlayPainter_->Frame().palette;
        QPoint southWest;
        ASSERT_TRUE(form->MainView->GeoToScreen(ce::GeoPoint{window.AreaRect.west, window.AreaRect.south}, southWest));
        ASSERT_GT(southWest.x(), pointer.x() + 20) << "the corner is pulled in";
        EXPECT_TRUE(test::ProbeNear(overlay, QPoint(southWest.x(), (southWest.y() + first.y()) / 2), 2, palette.DNGHL))
            << "the west edge of the area asked for";
        int dragged = 0;
        for (int y = first.y() + 20; y < pointer.y() - 10; y += 10)
            dragged += test::ProbeNear(overlay, QPoint(pointer.x() + 1, y), 1, palette.DNGHL) ||
                       test::ProbeNear(overlay, QPoint(pointer.x() + 1, y), 1, palette.SNDG2);
        EXPECT_EQ(dragged, 0) << "no edge at the pointer";
    }
    window.ModelLargestArea = productLimit;
    PointerTo(pointer);
    EXPECT_TRUE(window.WDSlblCovNorth->isVisibleTo(&window));
    test::ReviewDayAndNight(window, "weather-download-area-selecting");
    PointerTo(second);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, second);
    const ce::GeoRect drawn = weather::AreaOfCorners(GeoAt(first), GeoAt(second));
    EXPECT_LT(drawn.west, drawn.east);
    EXPECT_LT(drawn.south, drawn.north);
    EXPECT_EQ(window.AreaRect, drawn);
    EXPECT_FALSE(form->WeatherAreaSelecting);
    EXPECT_FALSE(form->DataAreaSelectionPending) << "the data transfer's selection is not touched";
    EXPECT_EQ(form->ChartClicks->State.DrawPointIndex, 0);
    EXPECT_TRUE(window.TabDataSetupReq->isEnabled());
    EXPECT_EQ(window.WDSbtnMapCoverage->text(), "Select Screen");
    EXPECT_TRUE(form->ShowWeatherRequestArea);
    EXPECT_EQ(form->WeatherRequestArea, drawn);
    EXPECT_EQ(window.WDSlblAreaDegrees->text(), QString::asprintf("%.0f sq.deg", weather::GeoRectAreaSqDeg(drawn)));
    EXPECT_TRUE(window.WDSbtnStart->isEnabled());

    // Panning the chart leaves the drawn area where it is.
    ce::GeoRect before{};
    ASSERT_TRUE(form->MainView->GetViewRect(before));
    form->MainView->SetCenter(GeoAt({200, 200}));
    ASSERT_TRUE(Pass([&] {
        ce::GeoRect now{};
        return form->MainView->IsSceneCurrent(1) && form->MainView->GetViewRect(now) && now != before;
    }));
    EXPECT_EQ(window.AreaRect, drawn);
    EXPECT_EQ(form->WeatherRequestArea, drawn);

    // "Select Screen": the area is the chart window's again.
    window.WDSbtnMapCoverage->click();
    EXPECT_EQ(window.WDSbtnMapCoverage->text(), "Select on Map");
    EXPECT_EQ(window.WDSlblAreaCaption->text(), "Area (Screen)");
    ce::GeoRect chart{};
    ASSERT_TRUE(form->MainView->GetViewRect(chart));
    EXPECT_EQ(window.AreaRect, chart);

    // A selection left with the Data page is cancelled: the next visit follows the chart window.
    window.WDSbtnMapCoverage->click();
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, first);
    window.sbtData->click();
    EXPECT_FALSE(form->WeatherAreaSelecting);
    EXPECT_FALSE(window.AreaFromMap);
    EXPECT_EQ(form->ChartClicks->State.DrawPointIndex, 0);
    EXPECT_TRUE(window.TabDataSetupReq->isEnabled());
    EXPECT_FALSE(form->ShowWeatherRequestArea);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_FALSE(form->ShowWeatherRequestArea) << "a later click takes no area";
}

TEST_F(WeatherDownloadWindowTest, ByEmailTheRequestFileIsSavedAndTheReplyFilesCompleteIt)
{
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    weather::TWeatherDlg2 window;
    weatherdownload::WeatherDLManager& download = *form->WeatherDownload;
    ASSERT_TRUE(download.Initialised) << download.LastError;
    form->WeatherBtn->click();
    window.sbtData->click();
    window.WDLbtnDownload->click();
    EXPECT_FALSE(window.WDSbtnShowSub->isEnabled()) << "no subscription yet";

    // The connection sheet switches to e-mail; an empty time-out is saved as 30 s.
    window.WDSbtnConfig->click();
    ASSERT_EQ(window.PageControlData->currentWidget(), window.TabDataConfig);
    EXPECT_TRUE(window.WDCpnlCommon->isVisibleTo(&window));
    EXPECT_TRUE(window.WDCpnlHTTP->isVisibleTo(&window)) << "the proxy of the web service";
    EXPECT_EQ(window.WDCrgpProtocol->checkedId(), 0);
    EXPECT_EQ(window.WDCrgpHost->checkedId(), 0);
    EXPECT_EQ(window.WDCrgpProxyType->checkedId(), 0);
    EXPECT_FALSE(window.WDCpnlHTTPManual->isVisibleTo(&window));
    EXPECT_FALSE(window.WDClblEditManually->isVisibleTo(&window));
    // A proxy setting the sheet does not know leaves only the fixed text.
    download.Config.HTTPProxyType = 2;
    window.ShowConnectionConfig();
    EXPECT_FALSE(window.WDCpnlCommon->isVisibleTo(&window));
    EXPECT_TRUE(window.WDClblEditManually->isVisibleTo(&window));
    EXPECT_FALSE(window.WDCbtnSave->isEnabled());
    download.Config.HTTPProxyType = 0;
    window.ShowConnectionConfig();
    window.WDCrgpProxyType->button(2)->click();
    EXPECT_TRUE(window.WDCpnlHTTPManual->isVisibleTo(&window));
    // The window widens for the sheet's titles and the manual proxy fields, within the screen.
    for (const QGroupBox* box : window.TabDataConfig->findChildren<QGroupBox*>()) {
        if (box->isVisibleTo(&window)) {
            EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->title())) << box->title().toStdString();
        }
    }
    EXPECT_LE(window.width(), QGuiApplication::primaryScreen()->geometry().width());
    // With the login fields too the sheet has the room its controls need: every caption stands
    // whole, the units of the numbers included.
    const bool login = window.WDCchbProxyManual->isChecked();
    if (!login) window.WDCchbProxyManual->click();
    ASSERT_TRUE(window.WDCpnlHTTPManualBasic->isVisibleTo(&window));
    QApplication::processEvents();
    EXPECT_GE(window.PageControlData->width(), window.TabDataConfig->minimumSizeHint().width());
    EXPECT_GE(window.TabDataConfig->height(), window.TabDataConfig->minimumSizeHint().height());
    EXPECT_LE(window.width(), QGuiApplication::primaryScreen()->geometry().width());
    test::KeepDayAndNight(window, "weather-connection-manual-login");
    if (!login) window.WDCchbProxyManual->click();
    EXPECT_EQ(window.WDCledProxyPort->text(), "3128");
    // A port outside 1-65535 is refused with the sheet's text; nothing is taken over.
    for (const char* port : {"0", "-5", "70000"}) {
        window.WDCledProxyPort->setText(port);
        window.WDCbtnSave->click();
        EXPECT_EQ(window.PageControlData->currentWidget(), window.TabDataConfig) << port;
        EXPECT_EQ(window.StaticTextMessage->text(), "Proxy Port must be a number from 1 to 65535.") << port;
        EXPECT_EQ(download.Config.HTTPProxyType, 0) << port;
        EXPECT_EQ(download.Config.HTTPProxyPort, 3128) << port;
        if (std::string(port) == "70000") test::ReviewDayAndNight(window, "weather-download-port-refused");
        window.btnMessageOk->click();
    }
    window.WDCledProxyPort->setText("3128");
    window.WDCrgpProxyType->button(0)->click();
    window.WDCrgpProtocol->button(1)->click();
    EXPECT_FALSE(window.WDCpnlHTTP->isVisibleTo(&window));
    window.WDCledTimeout->setText("");
    window.WDCledAttSize->setText("2000");
    test::ReviewDayAndNight(window, "weather-download-connection");
    window.WDCbtnSave->click();
    ASSERT_EQ(window.PageControlData->currentWidget(), window.TabDataSetupReq) << window.StaticTextMessage->text().toStdString();
    EXPECT_EQ(download.Config.ProtocolType, 5);
    EXPECT_EQ(download.Config.HttpTimeout, 30);
    EXPECT_EQ(download.Config.FileAttachmentSize, 2000);
    EXPECT_EQ(download.Config.HTTPProxyType, 0);
    EXPECT_EQ(window.WDSbtnStart->text(), "Save Request File");

    // The subscription request: its file saved in the folder chosen, the sheet naming it.
    const fs::path outbox = home() / "outbox";
    fs::create_directories(outbox);
    window.WDSbtnStart->click();
    ASSERT_EQ(window.PageControlData->currentWidget(), window.TabDataSaveReq);
    EXPECT_EQ(window.WDSVaxdDirectory->Directory(), home().path().string()) << "the program folder first";
    ASSERT_TRUE(window.WDSVaxdDirectory->SetDirectory(outbox.string()));
    test::ReviewDayAndNight(window, "weather-download-save");
    window.WDSVbtnSelect->click();
    ASSERT_EQ(window.PageControlData->currentWidget(), window.TabDataReqActive) << window.StaticTextMessage->text().toStdString();
    EXPECT_EQ(window.WDAlblCaption->text(), "Subscription request genererated, waiting for response file(s)...");
    EXPECT_EQ(window.RequestFolder, outbox.string() + "/");
    ASSERT_TRUE(fs::exists(outbox / window.RequestFileName)) << window.RequestFileName;
    EXPECT_EQ(window.WDAlblReqFileInfo->text().toStdString(),
              "Request file '" + window.RequestFileName + "' was saved to '" + window.RequestFolder + "'.");
    EXPECT_TRUE(window.WDAlblInstructions->text().startsWith("Send the request file by email to  '"));
    EXPECT_EQ(window.WDAbtnLoadContinue->text(), "Load Reply Files");
    EXPECT_FALSE(window.DLTimer->isActive()) << "the answer comes as reply files";

    // Shown again later, the sheet of the pending request hides the notice; a request file the
    // control saves while the sheet shows (the request sent anew) is named on it by the
    // control's event.
    window.sbtData->click();
    window.sbtData->click();
    ASSERT_EQ(window.PageControlData->currentWidget(), window.TabDataReqActive);
    EXPECT_EQ(window.WDAlblCaption->text(), "Subscription request in progress, waiting for response file(s)...");
    EXPECT_FALSE(window.WDAlblReqFileInfo->isVisibleTo(&window));
    const std::string first = window.RequestFileName;
    ASSERT_EQ(download.CancelRequest(), 0) << download.LastError;
    fs::remove(outbox / first);
    ASSERT_EQ(download.RequestSubscription(), 0) << download.LastError;
    ASSERT_TRUE(fs::exists(outbox / window.RequestFileName)) << window.RequestFileName;
    EXPECT_TRUE(window.WDAlblReqFileInfo->isVisibleTo(&window));
    EXPECT_EQ(window.WDAlblReqFileInfo->text().toStdString(),
              "Request file '" + window.RequestFileName + "' was saved to '" + window.RequestFolder + "'.");

    // The centre's answer brought back as a reply file beside a file of another kind.
    const fs::path inbox = home() / "inbox";
    fs::create_directories(inbox);
    QProcess answer;
    answer.start(WXCENTRE_PROGRAM, {"answer", QString::fromStdString((outbox / window.RequestFileName).string()),
                                    QString::fromStdString((inbox / "reply.jwp").string())});
    ASSERT_TRUE(answer.waitForFinished(30000));
    ASSERT_EQ(answer.exitCode(), 0) << answer.readAllStandardError().toStdString();
    home().write("inbox/notes.txt", "not a reply");
    window.WDAbtnLoadContinue->click();
    ASSERT_EQ(window.PageControlData->currentWidget(), window.TabDataLoadResponse);
    ASSERT_TRUE(window.WDLRaxdDirectory->SetDirectory(inbox.string()));
    ASSERT_EQ(window.WDLRlsbFiles->count(), 1);
    EXPECT_EQ(window.WDLRlsbFiles->item(0)->text(), "reply.jwp");
    test::ReviewDayAndNight(window, "weather-download-reply-files");
    window.WDLRbtnSelect->click();
    ASSERT_EQ(window.PageControlData->currentWidget(), window.TabDataReqComplete) << window.StaticTextMessage->text().toStdString();
    EXPECT_EQ(window.WDRClblFilesCaption->text(), "The subscription data was successfully downloaded.");
    EXPECT_TRUE(download.Subscription.Loaded);
    EXPECT_FALSE(download.RequestPending);
}

}  // namespace
}  // namespace korvan::mainwindow
