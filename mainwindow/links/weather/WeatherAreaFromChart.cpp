#include "mainwindow/links/weather/WeatherAreaFromChart.h"

#include "mainwindow/TForm1.h"
#include "weather/window/DownloadArea.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::mainwindow {

namespace {

ce::GeoRect AreaWithinModel(const weather::TWeatherDlg2& window, const ce::GeoPoint& a, const ce::GeoPoint& b)
{
    return weather::AreaOfCorners(weather::PointWithinCoverage(a, window.ModelCoverage),
                                  weather::PointWithinCoverage(b, window.ModelCoverage));
}

}  // namespace

void WeatherAreaCornerFollows(TForm1&, const ce::GeoPoint& first, const ce::GeoPoint& pointer)
{
    if (weather::TWeatherDlg2* window = weather::WeatherDlg2()) window->SetDownloadArea(AreaWithinModel(*window, first, pointer));
}

void WeatherAreaCornersClicked(TForm1& form, const ce::GeoPoint& first, const ce::GeoPoint& second)
{
    if (weather::TWeatherDlg2* window = weather::WeatherDlg2()) {
        window->SetDownloadArea(AreaWithinModel(*window, first, second));
        window->EndMapAreaSelection(true);
    }
    form.WeatherAreaSelecting = false;
}

}  // namespace korvan::mainwindow
