#include "mainwindow/links/tides/ForTides.h"

#include <cstdlib>

#include "chartmanager/clicks/ChartClickState.h"
#include "chartview/MapView.h"
#include "core/colours/ColourScheme.h"
#include "mainwindow/TForm1.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/Bus.h"
#include "tides/TTManager.h"

namespace korvan::mainwindow {

namespace {

bool Placed(const tides::TTStationData& record, int32_t x)
{
    return record.Station != nullptr && x != tides::kNoScreenPoint;
}

bool Hovers(int32_t x, int32_t y, QPoint pointer)
{
    using chartmanager::clicks::kHoverPx;
    return std::abs(x - pointer.x()) < kHoverPx && std::abs(y - pointer.y()) < kHoverPx;
}

// The first record of `map` with data whose symbol the pointer hovers, into `hovered`.
template <typename Record, typename HasData>
bool TakeHovered(const std::map<std::string, Record>& map, QPoint pointer, HasData hasData, Record& hovered)
{
    for (const auto& [number, record] : map)
        if (Placed(record, record.ScreenX) && hasData(record) && Hovers(record.ScreenX, record.ScreenY, pointer)) {
            hovered = record;
            return true;
        }
    return false;
}

}  // namespace

void MainWindowForTideManager::PostTideMapDataReady()
{
    win::PostMessage(form_.WindowHandle(), win::WM_TIDE_MAPDATA_READY, 0, 0);
}

const tides::TTManager* TidesOfWindow::ActiveManager() const
{
    const tides::TTManager* manager = form_.TideManager.get();
    return manager != nullptr && manager->IsMapDataActive() ? manager : nullptr;
}

bool TidesOfWindow::MapDataActive() const { return ActiveManager() != nullptr; }

const std::vector<overlay::TidalStreamOnChart>& TidesOfWindow::StreamStations() const
{
    streams_.clear();
    if (const tides::TTManager* manager = ActiveManager())
        for (const auto& [number, s] : manager->MapStreamData)
            streams_.push_back({Placed(s, s.ScreenX), QPoint(s.ScreenX, s.ScreenY), s.Rate, s.Direction});
    return streams_;
}

const std::vector<overlay::TideStationOnChart>& TidesOfWindow::TideStations() const
{
    stations_.clear();
    if (const tides::TTManager* manager = ActiveManager())
        for (const auto& [number, t] : manager->MapTideData) stations_.push_back({Placed(t, t.ScreenX), QPoint(t.ScreenX, t.ScreenY)});
    return stations_;
}

overlay::TideHoverTexts TidesOfWindow::HoverTexts() const
{
    overlay::TideHoverTexts texts;
    const tides::TTManager* manager = ActiveManager();
    if (manager == nullptr) return texts;
    if (manager->HoverTideValid) {
        const tides::TTMapTideData& tide = manager->HoverTide;
        texts.stationHover = true;
        texts.stationLabelAt = QPoint(tide.ScreenX, tide.ScreenY);
        if (tide.Station) texts.name = tide.Station->Name;
        texts.second = tide.GetText();
        texts.secondShown = !texts.second.empty();
        texts.third = tide.NextEvent.GetText();
    } else if (manager->HoverStreamValid) {
        const tides::TTMapStreamData& stream = manager->HoverStream;
        texts.singleHover = true;
        texts.singleLabelAt = QPoint(stream.ScreenX, stream.ScreenY);
        texts.single = stream.GetText();
    }
    return texts;
}

std::optional<ce::GeoPoint> TidesOfWindow::SelectedStation() const { return std::nullopt; }

overlay::Colour TidesOfWindow::SymbolPenColour() const { return core::CurrentColours().tide.MapSymbolOutlineColor; }

overlay::Colour TidesOfWindow::SymbolFillColour() const { return core::CurrentColours().tide.MapSymbolColor; }

overlay::Colour TidesOfWindow::WindowColour() const { return ce::toColorRef(form_.palette().color(QPalette::Base)); }

overlay::Colour TidesOfWindow::WindowTextColour() const { return ce::toColorRef(form_.palette().color(QPalette::Text)); }

void ReceiveTideMapData(tides::TTManager& manager, const chartview::MapView& view)
{
    manager.ReceiveMapPredictions();
    auto place = [&view](auto& map) {
        for (auto& [number, record] : map) {
            if (record.Station == nullptr) continue;
            const ce::GeoPoint at{ce::geo::deg2nrm(record.Station->Longitude), ce::geo::deg2nrm(record.Station->Latitude)};
            QPoint screen;
            if (view.GeoToScreen(at, screen)) {
                record.ScreenX = screen.x();
                record.ScreenY = screen.y();
            }
        }
    };
    place(manager.MapTideData);
    place(manager.MapStreamData);
}

bool HoverTideStation(tides::TTManager& manager, std::optional<QPoint> pointer)
{
    manager.HoverTideValid = manager.HoverStreamValid = false;
    if (!pointer || !manager.IsMapDataActive()) return false;
    manager.HoverTideValid = TakeHovered(
        manager.MapTideData, *pointer, [](const tides::TTMapTideData& t) { return t.HeightValid; }, manager.HoverTide);
    if (!manager.HoverTideValid)
        manager.HoverStreamValid = TakeHovered(
            manager.MapStreamData, *pointer, [](const tides::TTMapStreamData& s) { return !s.GetText().empty(); },
            manager.HoverStream);
    return manager.HoverTideValid || manager.HoverStreamValid;
}

}  // namespace korvan::mainwindow
