#include "weather/MapViewForWeather.h"

#include <QCoreApplication>
#include <QThread>

#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"

namespace korvan::weather {

win::HRESULT MapManagerForWeather::OpenPresentationLibrary(const std::string& topic, bool toViews)
{
    return manager_.OpenPresentationLibrary(topic, toViews);
}

// The same two files the chart manager writes, its own palette with the night tint in force:
// written without it, the chart would lose the tint the officer set once the weather is added.
void MapManagerForWeather::WriteCalibratedPalettes() { manager_.WritePaletteFiles(); }
int32_t MapManagerForWeather::ColourScheme() const { return manager_.colourScheme(); }
win::HRESULT MapManagerForWeather::SetColourScheme(int32_t scheme) { return manager_.ApplyColourScheme(scheme); }

MapViewForWeather::MapViewForWeather(chartview::MapView& view, chartmanager::MapManager* charts)
    : view_(view), charts_(charts ? std::make_unique<MapManagerForWeather>(*charts) : nullptr)
{
}

bool MapViewForWeather::Ready() const { return view_.ready(); }
ce::GeoPoint MapViewForWeather::Center() const { return view_.center(); }

std::optional<WeatherView::Degrees> MapViewForWeather::OwnShip() const
{
    if (!view_.ownShipValid()) return std::nullopt;
    return Degrees{view_.ownShipLongitudeDeg(), view_.ownShipLatitudeDeg()};
}

void MapViewForWeather::SetProperty(int32_t id, int32_t value) { view_.SetProperty(id, win::Variant(value)); }
void MapViewForWeather::BeginUpdate() { view_.BeginUpdate(); }
void MapViewForWeather::EndUpdate(bool noRedraw) { view_.EndUpdate(noRedraw); }

void MapViewForWeather::Refresh()
{
    if (QThread::currentThread() == thread()) {
        view_.Refresh();
        return;
    }
    QMetaObject::invokeMethod(this, [this] { view_.Refresh(); }, Qt::QueuedConnection);
}

ChartManagerForWeather* MapViewForWeather::ChartManager() { return charts_.get(); }

}  // namespace korvan::weather
