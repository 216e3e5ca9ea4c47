#pragma once
// The tide layer and the main window: the tide manager's message to the window, its stations'
// symbols and texts for the chart overlay, and the stations placed on the main view and found
// under the pointer.

#include <QPoint>

#include <optional>
#include <vector>

#include "overlay/targets/TidesForOverlay.h"
#include "tides/TidesNeeds.h"

namespace korvan::chartview {
class MapView;
}
namespace korvan::tides {
class TTManager;
}

namespace korvan::mainwindow {

class TForm1;

// WM_TIDE_MAPDATA_READY goes to the main window's message map over the window-message bus,
// which is safe from the worker's thread; after the window is gone the post finds no window.
class MainWindowForTideManager final : public tides::MainWindowForTides {
public:
    explicit MainWindowForTideManager(TForm1& form) : form_(form) {}
    void PostTideMapDataReady() override;

private:
    TForm1& form_;
};

// The chart data of the window's tide manager for the overlay's tide layers; no stations while
// there is no manager or its chart data is off. The tide window that selects a station for the
// chart is not part of this program, so no station is selected.
class TidesOfWindow final : public overlay::TidesForOverlay {
public:
    explicit TidesOfWindow(TForm1& form) : form_(form) {}
    bool MapDataActive() const override;
    const std::vector<overlay::TidalStreamOnChart>& StreamStations() const override;
    const std::vector<overlay::TideStationOnChart>& TideStations() const override;
    overlay::TideHoverTexts HoverTexts() const override;
    std::optional<ce::GeoPoint> SelectedStation() const override;
    overlay::Colour SymbolPenColour() const override;
    overlay::Colour SymbolFillColour() const override;
    overlay::Colour WindowColour() const override;
    overlay::Colour WindowTextColour() const override;

private:
    const tides::TTManager* ActiveManager() const;
    TForm1& form_;
    mutable std::vector<overlay::TidalStreamOnChart> streams_;
    mutable std::vector<overlay::TideStationOnChart> stations_;
};

// WM_TIDE_MAPDATA_READY: the predictions taken in, and every station's symbol placed at its
// point of the main view (after a failed request the maps are empty and nothing is placed).
void ReceiveTideMapData(tides::TTManager& manager, const chartview::MapView& view);

// The chart mouse move: the manager's hovered stations cleared, then, for a pointer, the first
// tide station (else stream station) with data whose symbol lies within the hover distance of
// it taken as hovered. True when one was taken.
bool HoverTideStation(tides::TTManager& manager, std::optional<QPoint> pointer);

}  // namespace korvan::mainwindow
