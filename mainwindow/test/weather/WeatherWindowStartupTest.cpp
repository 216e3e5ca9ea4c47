// The weather window through the program's start-up on the NOAA chart: the Weather button
// shows it at the bottom of the screen; the shared GFS extract imported through its Data page
// and loaded on the load thread; the easy view's themes handed to the weather layer; the
// forecast time stepped to both ends and clamped; units switched and kept in Weather.ini; the
// stored forecasts listed with their area on the chart and the old ones deleted; the weather
// at the chart cursor; the window's pages and the chart grabbed by day and at night.

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "core/colours/ColourScheme.h"
#include "core/helpers/ShipTime.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "objects/routes/test/RouteFixture.h"
#include "objects/windows/TWpDlg.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/SchemePictures.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayPainter.h"
#include "overlay/objects/MarinerObjectPainter.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/IniFile.h"
#include "tests/TestSupport.h"
#include "weather/CursorInfo.h"
#include "weather/WeatherManager2.h"
#include "weather/WeatherVocabulary.h"
#include "weather/window/FileGridColours.h"
#include "weather/window/TWeatherDlg2.h"
#include "weatherdownload/WeatherDLManager.h"
#include "weatherdownload/WeatherFileInfo.h"

namespace korvan::mainwindow {
namespace {

namespace fs = std::filesystem;
using namespace ce::weather;

constexpr double kLatDeg = 38.9, kLonDeg = -76.4, kCourseDeg = 180;
constexpr double kWeatherScale = 2000000;  // the main view shows the weather above 1:499 999

class WeatherWindowStartupTest : public test::NoaaImportedChartTest {
protected:
    bool Pass(const std::function<bool()>& done) { return SailUntil(kLatDeg, kLonDeg, kCourseDeg, done); }

    // A stored forecast of the download: its info file in Weather/winfo, its data beside it.
    void StoreForecast(const std::string& name, double sendTime, int days, const fs::path& data = {})
    {
        const fs::path folder = home() / "Weather";
        fs::create_directories(folder / "winfo");
        weatherdownload::WeatherFileInfo info;
        info.FileName = (folder / (name + ".prognosis.grb")).string();
        if (data.empty())
            home().write("Weather/" + name + ".prognosis.grb", "GRIB");
        else
            fs::copy_file(data, info.FileName, fs::copy_options::overwrite_existing);
        info.SendTime = info.StartDate = sendTime;
        info.Name = "GFS " + name;
        info.Period = days;
        info.TimeStep = 3;
        info.North = 45, info.South = 30, info.West = -85, info.East = -65;
        ASSERT_TRUE(weatherdownload::SaveInfoFile(info, folder / "winfo" / weatherdownload::InfoFileName(info.FileName, false)));
    }

    // The overlay painted with the cursor at the chart's centre.
    QImage OverlayWithCursor()
    {
        overlay::OverlayFrame& frame = form->OverlayPainter_->Frame();
        const QSize size = form->OverlayPainter_->OverlayImage().size();
        frame.cursor = QPoint(size.width() / 2, size.height() / 2);
        EXPECT_TRUE(form->MainView->ScreenToGeo(frame.cursor, frame.cursorGeo));
        form->PaintOverlay(false);
        return form->OverlayPainter_->OverlayImage();
    }

    static bool Shows(const weather::TWParam& p, bool area, bool lines, bool values)
    {
        return p.Active && p.ShowArea == area && p.ShowLines == lines && p.ShowValues == values;
    }

    weather::TWParam Param(int32_t weatherClass)
    {
        std::vector<weather::TWParam> list;
        EXPECT_GE(form->WeatherManager->GetParamList(&list), 0);
        for (const weather::TWParam& p : list)
            if (p.Type == weatherClass) return p;
        return {};
    }

    vcl::RecordingFileDialogs dialogs;
};

TEST_F(WeatherWindowStartupTest, TheWeatherButtonsWindowLoadsStepsAndShowsAForecast)
{
    KORVAN_SHARED_DATA_OR_SKIP(gfs, "grib/gfs_10u_10v_prmsl_extract.grb");
    const double now = core::PcClockNow();
    StoreForecast("current", now - 1, 10, gfs);
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    vcl::ScopedService<vcl::FileDialogs> useDialogs(dialogs);
    weather::TWeatherDlg2 window;  // made after the main window, as the program does
    weather::WeatherManager2& manager = *form->WeatherManager;
    ASSERT_TRUE(manager.IsInitialized());
    weatherdownload::WeatherDLManager& download = *form->WeatherDownload;
    ASSERT_TRUE(download.Initialised) << download.LastError;
    form->MainView->SetScale(kWeatherScale, 0);
    ASSERT_TRUE(Pass([&] { return form->MainView->ShowsGeometry(1) && form->MainView->IsSceneCurrent(1); }));

    // The button shows the window at the bottom of the screen; with no forecast loaded the views
    // are disabled and the overlay stays off.
    form->WeatherBtn->click();
    ASSERT_TRUE(window.isVisible());
    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    EXPECT_EQ(window.size(), QSize(481, 255));
    EXPECT_EQ(window.frameGeometry().bottom() + 1, screenHeight) << "its frame too";
    EXPECT_EQ(window.PageControlLeft->currentWidget(), window.TabSheetLeftMain) << "no message without load errors";
    EXPECT_FALSE(window.EasyButtons[0]->isEnabled());
    EXPECT_FALSE(window.btnViewMode->isEnabled());
    EXPECT_FALSE(window.WtbTime->isEnabled());
    EXPECT_FALSE(manager.IsOverlayShown());
    test::ReviewDayAndNight(window, "weather-window-empty");

    // The Data page lists the stored forecast and draws its area on the chart.
    ASSERT_TRUE(window.sbtData->isEnabled());
    window.sbtData->click();
    EXPECT_EQ(window.size(), QSize(1080, 308));
    EXPECT_EQ(window.frameGeometry().bottom() + 1, screenHeight);
    ASSERT_EQ(window.WDLsgrFiles->RowCount(), 2);
    EXPECT_EQ(window.WDLsgrFiles->Cells(1, 1), "10");
    EXPECT_EQ(window.WDLsgrFiles->Cells(2, 1), "GFS current");
    EXPECT_TRUE(form->ShowWeatherRequestArea);
    EXPECT_NEAR(ce::geo::nrm2deg(form->WeatherRequestArea.north), 45, 1e-5);
    EXPECT_NEAR(ce::geo::nrm2deg(form->WeatherRequestArea.west), -85, 1e-5);
    const QImage withArea = OverlayWithCursor();
    test::ReviewDayAndNight(window, "weather-window-data");

    // Importing a file that is neither a forecast nor a cyclone file says so at base size.
    dialogs.Answer((home() / "notes.txt").string());
    window.WDLbtnImport->click();
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].request.filter, "Weather Data|*.grb;*.xml");
    EXPECT_EQ(window.StaticTextMessage->text(), "The specified file did not have a .grb or .xml extention.");
    EXPECT_EQ(window.size(), QSize(481, 255));
    EXPECT_FALSE(window.sbtData->isChecked());
    EXPECT_FALSE(form->ShowWeatherRequestArea) << "the area goes with the page";

    // The shared extract imported from where it lies: loaded on its thread, the window back at
    // its base state when the thread's message arrives, the overlay on.
    window.btnMessageOk->click();
    window.sbtData->click();
    dialogs.Answer(gfs.string());
    window.WDLbtnImport->click();
    EXPECT_EQ(window.StaticTextMessage->text(), "\n\n\nLoading weather data file...");
    EXPECT_FALSE(window.PanelMessageButtons->isVisibleTo(&window));
    ASSERT_TRUE(Pass([&] { return manager.IsDataLoaded() && window.PageControlLeft->currentWidget() == window.TabSheetLeftMain; }));
    EXPECT_EQ(manager.GetWeatherFileName(), gfs.string());
    EXPECT_TRUE(manager.IsOverlayShown());
    EXPECT_TRUE(window.btnViewMode->isEnabled());

    // The easy view's themes, as the weather layer gets them.
    for (int b = 0; b < weather::kEasyButtonCount; ++b) {
        const bool offered = weather::kEasyButtonClass[b] == kPressure || weather::kEasyButtonClass[b] == kWind;
        EXPECT_EQ(window.EasyButtons[b]->isEnabled(), offered) << "button " << b;
        if (window.EasyButtons[b]->isChecked()) window.EasyButtons[b]->click();
    }
    QToolButton* pressure = window.EasyButtons[0];
    QToolButton* wind = window.EasyButtons[1];
    pressure->click();
    EXPECT_TRUE(Shows(Param(kPressure), true, true, false)) << "pressure alone: areas and isobars";
    EXPECT_TRUE(Shows(Param(kPressureCentres), false, false, true)) << "with the high and low marks";
    EXPECT_FALSE(Param(kWind).Active);
    wind->click();
    EXPECT_TRUE(Shows(Param(kPressure), false, true, false)) << "pressure and wind: isobars only";
    EXPECT_TRUE(Shows(Param(kWind), true, false, true)) << "wind arrows with their areas";
    window.EasyButtons[2]->click();  // Waves: the extract has none
    EXPECT_FALSE(window.EasyButtons[2]->isChecked());
    EXPECT_TRUE(Shows(Param(kWind), true, false, true));
    // The custom view starts from the settings in force.
    window.btnViewModeClick();
    EXPECT_EQ(window.PageControlVisibility->currentWidget(), window.TabSheetVisCustom);
    EXPECT_EQ(window.btnViewMode->text(), "Easy");
    EXPECT_EQ(window.cmbCustomLines1->currentData().toInt(), kPressure);
    EXPECT_TRUE(window.chbCustomWind->isChecked());
    window.btnViewModeClick();

    // The forecast time: a single step of 72 hours is one instant, so both ends are the same
    // and only the labels are enabled.
    double start = 0, end = 0, current = 0;
    ASSERT_GE(manager.GetStartTime(&start), 0);
    ASSERT_GE(manager.GetEndTime(&end), 0);
    ASSERT_GE(manager.GetCurrentTime(&current), 0);
    if (start == end) {
        EXPECT_FALSE(window.WtbTime->isEnabled());
        EXPECT_FALSE(window.WbtnTimeStepNextDay->isEnabled());
        EXPECT_TRUE(window.WlblStartTime->isEnabled());
    }
    // Stepping or typing outside the period comes back to its ends.
    window.SetForecastTime(false, start - 3);
    ASSERT_GE(manager.GetCurrentTime(&current), 0);
    EXPECT_DOUBLE_EQ(current, start);
    EXPECT_FALSE(window.WbtnTimeStepPrev->isEnabled());
    window.SetForecastTime(false, end + 3);
    ASSERT_GE(manager.GetCurrentTime(&current), 0);
    EXPECT_DOUBLE_EQ(current, end);
    EXPECT_FALSE(window.WbtnTimeStepNext->isEnabled());
    EXPECT_EQ(window.WtbTime->value(), window.WtbTime->maximum());

    // The weather at the chart cursor: every value in "All"; nothing in "None".
    const QImage cyclonesOnly = OverlayWithCursor();
    window.cmbCursorInfo->setCurrentIndex(weather::kCursorInfoAll);
    EXPECT_EQ(window.CursorInfoMode, weather::kCursorInfoAll);
    const QImage values = OverlayWithCursor();
    const QPoint cursor = form->OverlayPainter_->Frame().cursor;
    int changed = 0;
    for (int y = cursor.y(); y < std::min(values.height(), cursor.y() + 80); ++y)
        for (int x = cursor.x(); x < std::min(values.width(), cursor.x() + 200); ++x) changed += values.pixel(x, y) != cyclonesOnly.pixel(x, y);
    EXPECT_GT(changed, 200) << "the box of values beside the cursor";
    std::filesystem::create_directories(test::ReviewFolder());
    for (const int scheme : {ce::kDayBright, ce::kNight}) {
        ASSERT_TRUE(form->ChartManager->SetColourScheme(scheme, 1));
        test::SetWindowScheme(scheme == ce::kNight ? core::kSchemeNight : core::kSchemeDay);
        ASSERT_TRUE(Pass([&] { return form->MainView->IsSceneCurrent(1); }));
        form->RepaintChart();
        OverlayWithCursor();
        QCoreApplication::processEvents();
        const std::string name = std::string("weather-window-chart-") + (scheme == ce::kNight ? "night.png" : "day.png");
        EXPECT_TRUE(form->grab().save(QString::fromStdString((test::ReviewFolder() / name).string())));
    }
    ASSERT_TRUE(form->ChartManager->SetColourScheme(ce::kDayBright, 1));
    test::SetWindowScheme(core::kSchemeDay);
    (void)withArea;

    // Units: wind in Beaufort kept in Weather.ini; the legend follows the unit.
    window.sbtUnits->click();
    EXPECT_GE(window.width(), 847) << "wider where the wind arrows box needs it";
    EXPECT_EQ(window.height(), 255);
    QComboBox* windUnits = window.UnitCombos[2];
    windUnits->setCurrentIndex(3);
    window.UnitListChange(2);
    int32_t unit = 0;
    ASSERT_GE(manager.GetUnits(kWind, &unit), 0);
    EXPECT_EQ(unit, weather::kUnitBeaufort);
    window.UnitCombos[1]->setCurrentIndex(1);  // Fahrenheit
    window.UnitListChange(1);
    for (const int32_t c : {kTemperature, kDewPoint, kSeaTemperature}) {
        ASSERT_GE(manager.GetUnits(c, &unit), 0);
        EXPECT_EQ(unit, weather::kUnitFahrenheit) << c;
    }
    test::ReviewDayAndNight(window, "weather-window-units");
    ASSERT_GE(manager.SaveParamSettings(), 0);
    {
        win::IniFile ini(home() / "Weather.ini");
        bool windKept = false;
        for (int i = 0; i < ini.ReadInteger("Weather Params", "NumParams", 0); ++i)
            if (ini.ReadInteger("Weather Params", "Class" + std::to_string(i), 0) == kWind)
                windKept = ini.ReadInteger("Weather Params", "Units" + std::to_string(i), 0) == weather::kUnitBeaufort;
        EXPECT_TRUE(windKept);
    }
    // The legend pictures the installation put in the program folder: the first picture in
    // knots, the unit in force after a choice.
    ASSERT_TRUE(fs::exists(home() / "Weatherlegend" / "wind_bft.png"));
    window.sbtLegend->click();
    EXPECT_EQ(window.size(), QSize(954, 255));
    EXPECT_FALSE(window.sbtUnits->isChecked());
    const int windItem = window.cmbLegend->findData(kWind);
    ASSERT_GE(windItem, 0);
    if (window.cmbLegend->currentIndex() == windItem) {
        EXPECT_EQ(window.ImageLegend->property("legendFile").toString(), "wind_kn.png");
    }
    window.cmbLegend->setCurrentIndex(windItem);
    window.cmbLegendChange();
    EXPECT_EQ(window.ImageLegend->property("legendFile").toString(), "wind_bft.png");
    test::ReviewDayAndNight(window, "weather-window-legend");
    window.sbtLegend->click();
    EXPECT_EQ(window.size(), QSize(481, 255));

    // Delete Old Files: No deletes nothing; Yes with nothing old says so; three old forecasts go
    // and the list is refilled.
    window.sbtData->click();
    recorder.Clear();
    recorder.Answer(vcl::IDNO);
    window.WDLbtnDelOld->click();
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].caption, "WARNING");
    EXPECT_EQ(download.InfoList.size(), 1u);
    recorder.Answer(vcl::IDYES);
    window.WDLbtnDelOld->click();
    EXPECT_EQ(window.StaticTextMessage->text(), "No weather forecasts were deleted.");
    window.btnMessageOk->click();
    for (const char* name : {"old1", "old2", "old3"}) StoreForecast(name, now - 20, 3);
    StoreForecast("ageing", now - 3, 5);
    download.InfoList.clear();
    ASSERT_GE(download.LoadInfoFiles(), 0);
    window.FillFileList();
    ASSERT_EQ(window.WDLsgrFiles->RowCount(), 6);
    // Each row not selected in the colours of its forecast's age, odd rows a shade darker.
    const QImage grid = window.WDLsgrFiles->viewport()->grab().toImage();
    std::set<int> ages;
    for (int row = 1; row < 6; ++row) {
        const int age = window.WDLsgrFiles->item(row, 0)->data(Qt::UserRole).toInt();
        ages.insert(age);
        if (row == 1) continue;  // selected
        const QRect cell = window.WDLsgrFiles->visualItemRect(window.WDLsgrFiles->item(row, 1));
        EXPECT_EQ(grid.pixelColor(cell.right() - 2, cell.center().y()),
                  weather::ForecastRowColours(age, row, core::CurrentColours()).back)
            << "row " << row << " of age " << age;
    }
    EXPECT_EQ(ages, (std::set<int>{0, 1, 2})) << "current, ageing and outdated forecasts listed";
    test::ReviewDayAndNight(window, "weather-window-data-ages");
    recorder.Answer(vcl::IDYES);
    window.WDLbtnDelOld->click();
    EXPECT_EQ(window.StaticTextMessage->text(), "3 weather forecasts were deleted.");
    EXPECT_EQ(window.WDLsgrFiles->RowCount(), 3);
    EXPECT_EQ(download.InfoList.size(), 2u);

    // The weather button up hides the window and the overlay.
    form->WeatherBtn->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(manager.IsOverlayShown());
    EXPECT_FALSE(form->WeatherBtn2->isChecked());
}

TEST_F(WeatherWindowStartupTest, TheRoutesGetTheirRouteWeatherWhenAForecastLoads)
{
    KORVAN_SHARED_DATA_OR_SKIP(gfs, "grib/gfs_10u_10v_prmsl_extract.grb");
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    weather::TWeatherDlg2 window;
    weather::WeatherManager2& manager = *form->WeatherManager;
    form->WeatherBtn->click();
    ASSERT_TRUE(window.isVisible());
    ASSERT_GE(manager.LoadWeatherFile(gfs.string()), 0);
    double start = 0;
    ASSERT_GE(manager.GetStartTime(&start), 0);
    // An alarm whenever the wind blows.
    weather::TWAlarmCondition& alarms = manager.GetAlarmCondition();
    weather::TWAlarmSet set;
    set.Owner = &alarms;
    set.Active = set.Complete = true;
    set.Terms.push_back(weather::TWAlarmTerm{&alarms, kWind, kAttrSpeed, "Wind Speed", weather::kOpAbove, 0, weather::kUnitKnots, true});
    alarms.Sets.push_back(set);
    manager.UpdateAlarmExpression(false);

    // Route 1 across the chart, leaving an hour before the forecast's time: the forecast is one
    // instant, so one point of the voyage lies within it.
    objects::test::MakeRoute(core::PrimaryRoute, {{38.9, -76.6}, {38.9, -76.0}});
    core::SecondaryRoute = core::R_typ{};
    core::CurrentWaypointIndex = 0;  // a new route, not monitored yet: reckoned from its first waypoint
    objects::RouteTable& routes = form->WpDlg->Table();
    routes.departuresSet = true;
    routes.Route1Departure = start - 1.0 / 24;
    window.WeatherFileLoaded();
    ASSERT_EQ(window.Route1WeatherPoints.size(), 1u);
    EXPECT_NEAR(window.Route1WeatherPoints[0].Time, start, 1.0 / 86400);
    EXPECT_NEAR(window.Route1WeatherPoints[0].Course, 90, 1);
    EXPECT_EQ(window.Route1WeatherPoints[0].AlarmResult, kAlarmRaised);
    EXPECT_TRUE(window.Route2WeatherPoints.empty()) << "no route 2";

    // Drawn along the route in the verdict's colour: red where the alarm is raised, nothing
    // while the verdict is unknown.
    const auto pointAt = [&](QPoint at, int32_t verdict) {
        core::TWRoutePoint p = window.Route1WeatherPoints[0];
        ce::GeoPoint geo{};
        EXPECT_TRUE(form->MainView->ScreenToGeo(at, geo));
        p.Position = geo;
        p.AlarmResult = verdict;
        return p;
    };
    for (const int32_t verdict : {int32_t(kAlarmRaised), int32_t(kAlarmUnknown)}) {
        // A chart view without a picture of the chart box's size paints nothing over the chart
        // canvas, which keeps what the last pass drew there: the probe waits for the picture.
        QElapsedTimer clock;
        clock.start();
        while (form->MainView->ShownImage().size() != form->MapBox->size() && clock.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(form->MainView->ShownImage().size(), form->MapBox->size());
        window.Route1WeatherPoints = {pointAt({300, 300}, verdict), pointAt({700, 300}, verdict)};
        form->RepaintChart();
        form->PaintOverlay(false);
        // Of the palette the repaint took.
        const overlay::Colour red = overlay::ObjectColour(form->OverlayPainter_->Frame(), 1);
        EXPECT_EQ(test::ProbeNear(form->OverlayPainter_->OverlayImage(), {500, 300}, 1, red), verdict == kAlarmRaised)
            << "verdict " << verdict;
    }
    window.UpdateRouteWeather();

    // Without the alarm the verdict is "no alarm"; without the route the list is empty.
    alarms.Sets.clear();
    manager.UpdateAlarmExpression(false);
    window.UpdateRouteWeather();
    ASSERT_EQ(window.Route1WeatherPoints.size(), 1u);
    EXPECT_NE(window.Route1WeatherPoints[0].AlarmResult, kAlarmRaised);
    core::PrimaryRoute = core::R_typ{};
    window.UpdateRouteWeather();
    EXPECT_TRUE(window.Route1WeatherPoints.empty());
    routes.departuresSet = false;
}

// Setting the forecast time while the route tool is down places the planned own-ship marks
// on the routes and repaints the overlay; the route itself is unchanged, so it is neither sent
// to the other station nor exported again.
TEST_F(WeatherWindowStartupTest, SteppingTheForecastTimePlacesThePlannedPositionsWithoutChangingTheRoute)
{
    KORVAN_SHARED_DATA_OR_SKIP(gfs, "grib/gfs_10u_10v_prmsl_extract.grb");
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    weather::TWeatherDlg2 window;
    form->WeatherBtn->click();
    ASSERT_TRUE(window.isVisible());
    ASSERT_GE(form->WeatherManager->LoadWeatherFile(gfs.string()), 0);
    double start = 0;
    ASSERT_GE(form->WeatherManager->GetStartTime(&start), 0);
    objects::test::MakeRoute(core::PrimaryRoute, {{38.9, -76.6}, {38.9, -76.0}});
    core::SecondaryRoute = core::R_typ{};
    form->RouteBtn->setChecked(true);
    objects::RouteTable& routes = form->WpDlg->Table();
    routes.PlannedPos1Valid = false;
    form->ActiveRouteChanged = false;

    window.SetForecastTime(false, start);
    EXPECT_TRUE(routes.PlannedPos1Valid) << "route 1's planned position is placed";
    EXPECT_FALSE(routes.PlannedPos2Valid) << "no route 2";
    EXPECT_FALSE(form->ActiveRouteChanged) << "the route is not sent again";

    // A recalculation of the route places them again at the time shown.
    routes.PlannedPos1Valid = false;
    ASSERT_TRUE(form->WpDlg->UpdateRoute(true));
    EXPECT_TRUE(routes.PlannedPos1Valid);
}

TEST_F(WeatherWindowStartupTest, WithoutTheDownloadControlTheDataPageStaysClosed)
{
    home().write("Platform.ini", "[Outside]\r\ndcam=off\r\n");
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    weather::TWeatherDlg2 window;
    form->WeatherBtn->click();
    ASSERT_TRUE(window.isVisible());
    EXPECT_FALSE(window.sbtData->isEnabled());
    window.ShowDataPage();
    EXPECT_EQ(window.size(), QSize(481, 255)) << "the page opens only while the download is initialised";
    window.close();
    EXPECT_FALSE(form->WeatherBtn->isChecked()) << "the window's own close raises the weather buttons";
}

}  // namespace
}  // namespace korvan::mainwindow
