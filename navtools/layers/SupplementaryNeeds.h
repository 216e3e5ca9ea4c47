#pragma once
// What the supplementary data window needs of the program: the chart manager's layer services,
// the main window's chart set lines, its "Layers" button, its size and deferred redraw, whether
// the main view has its overlay layers attached and the tide server is present, the piracy
// window that the piracy layer opens, and the overlay inspector of the Admiralty Information
// Overlay. The program connects one implementation from its composition root.

#include <string>
#include <vector>

#include "chartmanager/SupplementaryLayers.h"

namespace korvan::navtools {

class MainWindowForSupplementary {
public:
    virtual ~MainWindowForSupplementary() = default;
    // The chart manager exists (the layer calls below do something).
    virtual bool ChartManagerExists() const = 0;
    // The checked lines of the main window's chart set list, whole, in list order.
    virtual std::vector<std::string> CheckedChartSetLines() const = 0;
    // The chart manager's layers of a database, and its switch of one (the state afterwards;
    // with `store` the choice goes into Supplementary.ini).
    virtual std::vector<chartmanager::TMapSupplementaryData> SupplementaryData(const std::string& database) = 0;
    virtual bool SetSupplementaryLayer(const std::string& database, int32_t id, bool on, bool store) = 0;
    // The main view has its overlay layers attached (layer 80 is offered only then).
    virtual bool OverlayLayersAttached() const = 0;
    // The tide prediction server is present (layer 81 is offered only then).
    virtual bool TideServerPresent() const = 0;
    // The chart engine's version, major x 100 + minor.
    virtual int ChartEngineVersion() const = 0;
    // The piracy window exists; it is filled without incidents and shown, or hidden.
    virtual bool PiracyWindowExists() const = 0;
    virtual void ShowPiracyWindowWithoutIncidents() = 0;
    virtual void HidePiracyWindow() = 0;
    // The overlay inspector exists; it is filled with the overlay features picked in the main
    // view and shown, with the main window's query button pressed. False: nothing was picked.
    virtual bool AioInspectorExists() const = 0;
    virtual bool ShowAioFeaturesInInspector() = 0;
    // Pixels: the main window's height (frame included) and its chart panel's width.
    virtual int MainWindowHeight() const = 0;
    virtual int ChartPanelWidth() const = 0;
    virtual void ReleaseLayersButton() = 0;
    // The main window's deferred redraw of chart and overlay.
    virtual void RequestChartRedraw() = 0;
};

}  // namespace korvan::navtools
