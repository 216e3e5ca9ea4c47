#include "mainwindow/links/weather/WeatherAreaFromChart.h"

#include "mainwindow/TForm1.h"
#include "overlay/objects/LimitAreaCorner.h"
#include "weather/window/DownloadArea.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::mainwindow {

namespace {

// The corners within the model's coverage, the dragged one pulled in so that the area stays
// within the largest one a request of the model may cover.
ce::GeoRect AreaWithinModel(const weather::TWeatherDlg2& window, const ce::GeoPoint& a, const ce::GeoPoint& b)
{
    const ce::GeoPoint first = weather::PointWithinCoverage(a, window.ModelCoverage);
    const ce::GeoPoint second = weather::PointWithinCoverage(b, window.ModelCoverage);
    return weather::AreaOfCorners(first, overlay::LimitAreaCorner(first, second, window.ModelLargestArea));
}

}  // namespace

bool WeatherAreaMayStartAt(const ce::GeoPoint& first)
{
    const weather::TWeatherDlg2* window = weather::WeatherDlg2();
    return window != nullptr && weather::PointWithinCoverage(first, window->ModelCoverage) == first;
}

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
