// The Data page's details sheet: model, description, period and resolution, parameters and
// area of the forecast shown on the chart or of the one selected in the list, with the period
// of the cyclone file shown beside it; the described forecast's area drawn on the chart.

#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>

#include <exception>
#include <string>

#include "platform/win/Trace.h"
#include "outside/chartengine/geo/CoordText.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/StringGrid.h"
#include "weather/WeatherManager2.h"
#include "weather/window/ShortDate.h"
#include "weather/window/TWeatherDlg2.h"
#include "weather/window/WeatherWindowNeeds.h"
#include "weatherdownload/WeatherDLManager.h"

namespace korvan::weather {

namespace {

// Period is added straight to StartDate, as both count in days: a start on the 3rd with Period 5
// reads "3rd to 8th". The temporaries behind the c_str() pointers live until the whole expression
// ends, so asprintf can still read them.
QString PeriodText(const weatherdownload::WeatherFileInfo& f)
{
    return QString::asprintf("%s  to  %s   (Resolution: %d %s)", ShortDate(f.StartDate).toStdString().c_str(),
                             ShortDate(f.StartDate + f.Period).toStdString().c_str(), f.TimeStep, f.TimeStep == 1 ? "hour" : "hours");
}

// The text function works on the engine's own units, so degrees are converted first. The
// hemispheres and the range must belong to the same axis, both latitude or both longitude.
QString Coordinate(double degrees, int hemispheres, uint32_t range)
{
    return QString::fromStdString(ce::geo::crd2str(ce::geo::deg2nrm(degrees), hemispheres, range));
}

}  // namespace

void TWeatherDlg2::WDLbtnSelInfoClick()
{
    if (!BothReady()) return;
    const int row = WDLsgrFiles->Row();
    // Row 0 is the header and grid row r stands for InfoList[r - 1], so with 3 files rows 1 to 3
    // pass.
    if (row < 1 || row > int(MainWindow()->Download()->InfoList.size())) return;
    ShowForecastDetails(false);
    PageControlData->setCurrentWidget(TabDataDetails);
}

void TWeatherDlg2::WDLbtnCurInfoClick()
{
    if (!BothReady()) return;
    ShowForecastDetails(true);
    PageControlData->setCurrentWidget(TabDataDetails);
}

// Finds up to two list indexes, f for the file to describe and c for a cyclone file beside it,
// with -1 for none. For the displayed forecast they come from the weather manager's file names,
// for a selection from the grid row alone.
void TWeatherDlg2::ShowForecastDetails(const bool& current)
{
    if (!BothReady()) return;
    try {
        MainWindowForWeatherWindow& main = *MainWindow();
        const std::vector<weatherdownload::WeatherFileInfo>& files = main.Download()->InfoList;
        int f = -1, c = -1;
        if (current) {
            WDDgrpDetails->setTitle("Currently Displayed Forecast Details");
            const std::string forecast = WeatherManagerInstance->GetWeatherFileName();
            const std::string cyclones = WeatherManagerInstance->GetCycloneFileName();
            // The scan stops once both are found, the first match wins, and an empty name matches
            // no entry.
            for (int i = 0; i < int(files.size()) && (f < 0 || c < 0); ++i) {
                if (f < 0 && !forecast.empty() && files[size_t(i)].FileName == forecast) f = i;
                if (c < 0 && !cyclones.empty() && files[size_t(i)].FileName == cyclones) c = i;
            }
        } else {
            WDDgrpDetails->setTitle("Details for Selected Forecast");
            f = WDLsgrFiles->Row() - 1;
        }
        // All labels go first and one message comes back, so the early returns below leave just
        // that message on the sheet.
        for (QLabel* label : WDDgrpDetails->findChildren<QLabel*>()) label->hide();
        WDDlblParams->setText(current ? "No forecast is currently displayed." : "No forecast file was selected.");
        WDDlblParams->show();
        if (f < 0 && c < 0) return;
        // With a cyclone file alone, say f = -1 and c = 4, the swap makes it the described file
        // and leaves no second period line. It also ensures f is not negative when it is used as
        // an index below.
        if (f < 0) std::swap(f, c);
        if (f >= int(files.size())) return;
        if (c >= 0) {
            WDDlblCyclone->setText(PeriodText(files[size_t(c)]) + "      (Global)");
            WDDlblCyclone->show();
            WDDlblCycloneCap->show();
        }
        // The cyclone pair is skipped here, so it stays hidden unless the block above has shown
        // it.
        for (QLabel* label : WDDgrpDetails->findChildren<QLabel*>())
            if (label != WDDlblCyclone && label != WDDlblCycloneCap) label->show();
        const weatherdownload::WeatherFileInfo& info = files[size_t(f)];
        WDDlblModel->setText(QString::fromStdString(info.Name));
        WDDlblDescription->setText(QString::fromStdString(info.Description));
        WDDlblPeriod->setText(PeriodText(info));
        QString params;
        for (const weatherdownload::WeatherSub_Object& p : info.Objects)
            params += (params.isEmpty() ? "" : ", ") + QString::fromStdString(p.Name);
        WDDlblParams->setText(params);
        WDDlblCovNorth->setText(Coordinate(info.North, ce::geo::kLatHemispheres, ce::geo::kLatRange));
        WDDlblCovSouth->setText(Coordinate(info.South, ce::geo::kLatHemispheres, ce::geo::kLatRange));
        WDDlblCovWest->setText(Coordinate(info.West, ce::geo::kLonHemispheres, ce::geo::kLonRange));
        WDDlblCovEast->setText(Coordinate(info.East, ce::geo::kLonHemispheres, ce::geo::kLonRange));
        // GeoRect takes west, south, east, north, in engine units like the coordinates above.
        main.ShowWeatherRequestArea(ce::GeoRect{ce::geo::deg2nrm(info.West), ce::geo::deg2nrm(info.South),
                                                ce::geo::deg2nrm(info.East), ce::geo::deg2nrm(info.North)});
        main.RequestChartRepaint();
    } catch (const std::exception& e) {
        // The sheet stays as far as it was filled.
        win::LogError("TWeatherDlg2::ShowForecastDetails", e.what());
    }
}

void TWeatherDlg2::WDDbtnBackClick()
{
    // The chart marks are removed before the readiness test, so the area drawn by
    // ShowForecastDetails goes even if the page cannot be changed.
    if (MainWindowForWeatherWindow* main = MainWindow()) {
        main->HideWeatherRequestArea();
        main->HideWeatherModelCoverage();
    }
    if (BothReady()) PageControlData->setCurrentWidget(TabDataLoad);
}

}  // namespace korvan::weather
