#include "mainwindow/links/weather/WeatherGraphFromChart.h"

#include <QComboBox>

#include <optional>

#include "mainwindow/TForm1.h"
#include "platform/vcl/StringGrid.h"
#include "weather/WeatherManager2.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::mainwindow {

namespace {

enum GraphSourceIndex { kMapCenter = 0, kVesselPos = 1, kCursorPos = 2 };

// The chart's centre when the last press on a chart began.
std::optional<ce::GeoPoint> g_centreAtPress;

// The graph page while it is open over a shown weather overlay.
weather::TWeatherDlg2* OpenGraphPage(const TForm1& form)
{
    weather::TWeatherDlg2* window = weather::WeatherDlg2();
    const weather::WeatherManager2* manager = form.WeatherManager.get();
    if (!window || !manager || !manager->IsOverlayShown() || !window->GraphPageActive) return nullptr;
    return window;
}

}  // namespace

void WeatherGraphChartMouseMove(const TForm1& form, const ce::GeoPoint& cursor)
{
    weather::TWeatherDlg2* window = weather::WeatherDlg2();
    const weather::WeatherManager2* manager = form.WeatherManager.get();
    if (!window || !manager || !manager->IsDataLoaded() || !window->GraphConfigured || !window->GraphPageActive) return;
    window->ShowChartCursorValues(cursor);
    if (window->GraphSource != kCursorPos) return;
    window->sgParams->viewport()->update();
    window->ShowPointGraph(&cursor, false);
}

void WeatherGraphChartClick(const TForm1& form, const ce::GeoPoint& clicked)
{
    weather::TWeatherDlg2* window = OpenGraphPage(form);
    if (!window) return;
    if (window->GraphSource == kCursorPos) {
        window->GraphSource = kMapCenter;
        window->cmbGraphType->setCurrentIndex(kMapCenter);
    }
    if (window->GraphSource != kMapCenter) return;
    window->MarkedPosition = clicked;
    window->ShowPointGraph(&clicked, true);
}

void WeatherGraphChartPressed(const TForm1& form)
{
    ce::GeoPoint centre{};
    if (form.WeatherManager && form.WeatherManager->GetMapCenter(&centre))
        g_centreAtPress = centre;
    else
        g_centreAtPress.reset();
}

void WeatherGraphChartReleased(const TForm1& form)
{
    weather::TWeatherDlg2* window = OpenGraphPage(form);
    if (!window || window->GraphSource != kMapCenter) return;
    ce::GeoPoint centre{};
    if (!form.WeatherManager->GetMapCenter(&centre) || (g_centreAtPress && *g_centreAtPress == centre)) return;
    window->MarkedPosition = centre;
    window->ShowPointGraph(&centre, true);
}

void WeatherGraphTenthSecond(const TForm1& form)
{
    weather::TWeatherDlg2* window = OpenGraphPage(form);
    if (!window || window->GraphSource != kVesselPos) return;
    ce::GeoPoint ship{};
    if (form.WeatherManager->GetVesselPosition(&ship)) window->ShowPointGraph(&ship, true);
}

void WeatherGraphBeforeRouteUpdate()
{
    if (weather::TWeatherDlg2* window = weather::WeatherDlg2(); window && window->GraphPageActive) window->SetupRouteDepartures(false);
}

void WeatherGraphAfterRouteUpdate(int route)
{
    weather::TWeatherDlg2* window = weather::WeatherDlg2();
    if (!window || !window->GraphPageActive) return;
    const int item = route == 2 ? 4 : 3;
    if (window->cmbGraphType->currentIndex() != item) window->cmbGraphType->setCurrentIndex(item);
    window->cmbGraphTypeChange(nullptr);
}

}  // namespace korvan::mainwindow
