#include "mainwindow/links/weather/WeatherRequestAreaFollow.h"

#include <QStackedWidget>
#include <QToolButton>

#include "mainwindow/TForm1.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::mainwindow {

void FollowChartWithWeatherRequestArea(const TForm1& form, const ce::GeoRect& chartArea)
{
    weather::TWeatherDlg2* window = weather::WeatherDlg2();
    if (!form.WeatherBtn || !form.WeatherBtn->isChecked() || !window || !window->sbtData->isChecked() ||
        window->PageControlData->currentWidget() != window->TabDataSetupReq)
        return;
    window->UpdateDownloadArea(chartArea);
}

}  // namespace korvan::mainwindow
