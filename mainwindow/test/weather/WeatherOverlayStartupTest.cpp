// The weather overlay through the program's start-up on the NOAA chart: the weather manager made
// at "Loading Weather" with the weather presentation opened, a forecast loaded on its load
// thread (which tells its window when it is done) drawn in the main view with wind arrows,
// isobars, pressure areas and the alarm zone of the operator's conditions, by day and at night,
// with the weather values at the cursor in their box; and the box the start-up shows when the
// weather component is not there.

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "core/colours/ColourScheme.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/links/overlay/ForChartLayer.h"
#include "mainwindow/links/overlay/ForOverlay.h"
#include "mainwindow/links/overlay/ForTargetPainting.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/SchemePictures.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "overlay/OverlayPainter.h"
#include "platform/win/Bus.h"
#include "tests/TestSupport.h"
#include "weather/CursorInfo.h"
#include "weather/TGribLoadThread.h"
#include "weather/WeatherManager2.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::mainwindow {
namespace {

constexpr double kLatDeg = 38.9, kLonDeg = -76.4, kCourseDeg = 180;
constexpr double kWeatherScale = 2000000;  // the main view shows the weather above 1:499 999
constexpr double kLargeScale = 300000;

// The layer settings and alarm conditions the weather window leaves in Weather.ini: feathered
// wind arrows, pressure areas and isobars, the alarm zone where the wind is above 10 kn.
const char* const kWeatherIni =
    "[Weather Params]\r\nNumParams=3\r\n"
    "Class0=4\r\nMetrics0=1\r\nPointSymbol0=2\r\nUnits0=32\r\nActive0=1\r\n"
    "Class1=1\r\nMetrics1=6\r\nPointSymbol1=1\r\nUnits1=1\r\nActive1=1\r\n"
    "Class2=15\r\nMetrics2=5\r\nActive2=1\r\n"
    "[Alarm Conditions]\r\nNumSets=1\r\nSet0=1;4,15,1,10.000000,32;\r\n";

class WeatherOverlayStartupTest : public test::NoaaImportedChartTest {
protected:
    // The window by day and at night, kept in the review folder as <prefix>day.png and
    // <prefix>night.png, each chart image handed to `look`; the day scheme again afterwards.
    template <typename Look>
    void KeepInBothSchemes(const std::string& prefix, Look look)
    {
        for (const int scheme : {ce::kDayBright, ce::kNight}) {
            ASSERT_TRUE(form->ChartManager->SetColourScheme(scheme, 1));
            test::SetWindowScheme(scheme == ce::kNight ? core::kSchemeNight : core::kSchemeDay);
            ASSERT_TRUE(Drawn());
            // The chart box takes the view's new picture and paints its overlay over it.
            form->RepaintChart();
            form->PaintOverlay(false);
            QCoreApplication::processEvents();
            look(form->OverlayPainter_->ChartImage());
            const std::string name = prefix + (scheme == ce::kNight ? "night.png" : "day.png");
            EXPECT_TRUE(form->grab().save(QString::fromStdString((test::ReviewFolder() / name).string())));
        }
        ASSERT_TRUE(form->ChartManager->SetColourScheme(ce::kDayBright, 1));
        test::SetWindowScheme(core::kSchemeDay);
    }
    // The notice the chart layer writes at the foot of the chart.
    std::string NoticeOnTheChart()
    {
        const MainWindowForOverlay forOverlay(*form);
        MainWindowForTargetPainting forTargets(*form, forOverlay);
        const overlay::TargetsLayer targets(forTargets);
        return MainWindowForChartLayer(*form, targets).LayerChoices().weatherScaleNotice;
    }
    // Main loop passes until the main view shows a scene of its present geometry and contents.
    bool Drawn()
    {
        return SailUntil(kLatDeg, kLonDeg, kCourseDeg, [&] { return form->MainView->ShowsGeometry(1) && form->MainView->IsSceneCurrent(1); });
    }
};

TEST_F(WeatherOverlayStartupTest, AForecastLoadedOnItsThreadIsDrawnInTheMainView)
{
    KORVAN_SHARED_DATA_OR_SKIP(gfs, "grib/gfs_10u_10v_prmsl_extract.grb");
    home().write("Weather.ini", kWeatherIni);
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    weather::WeatherManager2* manager = form->WeatherManager.get();
    ASSERT_TRUE(manager && manager->IsInitialized());
    EXPECT_EQ(weather::WeatherManagerInstance, manager);
    EXPECT_TRUE(recorder.Calls().empty()) << "no box: the weather component is there";
    const auto& libraries = form->ChartManager->symbolizations();
    EXPECT_TRUE(std::any_of(libraries.begin(), libraries.end(), [](const auto& s) { return s.name == "Weather"; }));

    form->MainView->SetScale(kWeatherScale, 0);
    ASSERT_TRUE(Drawn());
    const QImage chart = form->MainView->ShownImage();

    // The weather window's part: the load on its thread, then the overlay switched on.
    std::vector<uint32_t> told;
    win::BusWindow window("TWeatherDlg2", "Weather", [&](const win::WindowMessage& m) {
        told.push_back(m.msg);
        return win::LRESULT(0);
    });
    weather::StartGribLoad(*manager, gfs.string(), window.Handle());
    ASSERT_TRUE(SailUntil(kLatDeg, kLonDeg, kCourseDeg, [&] { return !told.empty(); }));
    EXPECT_EQ(told.front(), weather::WM_WEATHER_FILE_LOADED);
    ASSERT_TRUE(manager->IsDataLoaded());
    EXPECT_EQ(manager->GetAlarmExpression(), "4,15,>,5.147899");
    manager->ShowOverlay();
    ASSERT_TRUE(Drawn());
    const QImage weather = form->MainView->ShownImage();
    EXPECT_GT(test::DifferingPixels(chart, weather), chart.width() * chart.height() / 8) << "areas, isobars, arrows and the zone";

    std::filesystem::create_directories(test::ReviewFolder());
    KeepInBothSchemes("weather-overlay-", [](const QImage&) {});
    EXPECT_TRUE(NoticeOnTheChart().empty()) << "the weather is drawn at 1:2 000 000";

    // The weather at the cursor: its box on the window colour, outlined in the window-text
    // colour by day and at night (not black on the dark night window).
    {
        weather::TWeatherDlg2 weatherWindow;
        weatherWindow.CursorInfoMode = weather::kCursorInfoAll;
        overlay::OverlayFrame& frame = form->OverlayPainter_->Frame();
        frame.cursor = form->MapBox->rect().center();
        ASSERT_TRUE(form->MainView->ScreenToGeo(frame.cursor, frame.cursorGeo));
        KeepInBothSchemes("weather-cursor-values-", [&](const QImage&) {
            const QImage overlay = form->OverlayPainter_->OverlayImage();
            const QColor text = form->palette().color(QPalette::Text);
            const QPoint corner = frame.cursor + QPoint(10, -6);  // the box's top left
            int outlined = 0;
            for (int y = corner.y() + 3; y < corner.y() + 9; ++y)
                for (int x = corner.x() - 1; x <= corner.x() + 1; ++x) outlined += overlay.pixelColor(x, y) == text;
            EXPECT_GE(outlined, 5) << "the box's left edge in " << text.name().toStdString();
        });
    }

    // At 1:300 000 the view draws no weather: the officer is told why, at the foot of the chart.
    form->MainView->SetScale(kLargeScale, 0);
    ASSERT_TRUE(Drawn());
    EXPECT_EQ(NoticeOnTheChart(), "Zoom out to a minimum of 1:500 000 to show weather data");
    KeepInBothSchemes("weather-scale-notice-", [&](const QImage& image) {
        const QRect area = form->MapBox->rect();
        const QRgb face = QApplication::palette().color(QPalette::Button).rgb();
        int faced = 0;
        for (int x = area.center().x() - 100; x <= area.center().x() + 100; ++x)
            faced += image.valid(x, area.bottom() - 40) && image.pixel(x, area.bottom() - 40) == face;
        EXPECT_GT(faced, 20) << "the notice's box";
    });
    // With the weather window at the foot of the screen, the notice stands above it.
    {
        weather::TWeatherDlg2 weatherWindow;
        weatherWindow.show();
        const MainWindowForOverlay forOverlay(*form);
        MainWindowForTargetPainting forTargets(*form, forOverlay);
        const overlay::TargetsLayer targets(forTargets);
        const overlay::ChartLayerChoices choices = MainWindowForChartLayer(*form, targets).LayerChoices();
        const int windowTop = form->MapBox->mapFromGlobal(weatherWindow.frameGeometry().topLeft()).y();
        ASSERT_LT(windowTop, form->MapBox->rect().bottom()) << "the window lies over the chart's foot";
        EXPECT_LE(choices.weatherNoticeFoot, windowTop);
        weatherWindow.hide();
    }

    manager->HideOverlay();
    ASSERT_TRUE(Drawn());
    EXPECT_TRUE(NoticeOnTheChart().empty()) << "no weather shown, nothing to say";
    form->MainView->SetScale(kWeatherScale, 0);
    ASSERT_TRUE(Drawn());
    EXPECT_LT(test::DifferingPixels(chart, form->MainView->ShownImage()), chart.width() * chart.height() / 100)
        << "the chart as it was";
}

TEST_F(WeatherOverlayStartupTest, WithoutTheWeatherComponentTheStartUpSaysSoAndGoesOn)
{
    home().write("Platform.ini", "[Outside]\r\nweather=off\r\n");
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    ASSERT_TRUE(form->WeatherManager);
    EXPECT_FALSE(form->WeatherManager->IsInitialized());
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].text, "Weather overlay components failed to initialize.");
    EXPECT_EQ(recorder.Calls()[0].caption, "Weather Overlay Error");
    const auto& libraries = form->ChartManager->symbolizations();
    EXPECT_TRUE(std::none_of(libraries.begin(), libraries.end(), [](const auto& s) { return s.name == "Weather"; }));
}

}  // namespace
}  // namespace korvan::mainwindow
