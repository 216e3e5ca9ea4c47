#pragma once
// What the weather manager needs of the main chart view and of the chart manager the view
// belongs to. MapViewForWeather gives both for the program's views; tests give their own.

#include <cstdint>
#include <optional>
#include <string>

#include "outside/chartengine/geo/GeoTypes.h"
#include "platform/win/Com.h"

namespace korvan::weather {

class ChartManagerForWeather {
public:
    virtual ~ChartManagerForWeather() = default;
    // Opens the presentation libraries registered under the topic (GUID text in braces) that
    // are not open yet; with toViews each goes to every chart view.
    virtual win::HRESULT OpenPresentationLibrary(const std::string& topic, bool toViews) = 0;
    // Writes the calibrated palette files of the standard and the program's own palette.
    virtual void WriteCalibratedPalettes() = 0;
    virtual int32_t ColourScheme() const = 0;
    // Loads and applies the colour scheme's palette to all chart views.
    virtual win::HRESULT SetColourScheme(int32_t scheme) = 0;
};

class WeatherView {
public:
    virtual ~WeatherView() = default;
    // The chart engine's view objects are attached.
    virtual bool Ready() const = 0;
    virtual ce::GeoPoint Center() const = 0;
    // Own ship's longitude and latitude in degrees while valid.
    struct Degrees {
        double lon, lat;
    };
    virtual std::optional<Degrees> OwnShip() const = 0;
    // Stores an integer view property for the drawings.
    virtual void SetProperty(int32_t id, int32_t value) = 0;
    // The update lock; EndUpdate without noRedraw redraws. Main thread.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate(bool noRedraw) = 0;
    // A redraw; from any thread (off the main thread it runs there soon after).
    virtual void Refresh() = 0;
    // The view's chart manager; null when it has none.
    virtual ChartManagerForWeather* ChartManager() = 0;
};

}  // namespace korvan::weather
