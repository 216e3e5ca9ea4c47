/*
 * Calls that would act on the chart only leave counts, lists or last values in public fields, and
 * the getters answer from other fields that a test may set beforehand. Properties are kept in a
 * map, so a repeated id leaves just its last value and an id that is absent was never sent. The
 * view passes out the chart manager that a test has put into charts.
 */
#pragma once
// A main chart view and chart manager for the weather manager's tests: they record what the
// manager asks of them.

#include <map>
#include <vector>

#include "weather/WeatherManagerNeeds.h"

namespace korvan::weather::test {

class RecordingCharts final : public ChartManagerForWeather {
public:
    win::HRESULT OpenPresentationLibrary(const std::string& topic, bool toViews) override
    {
        opened.push_back(topic);
        toAllViews = toViews;
        return openResult;
    }
    void WriteCalibratedPalettes() override { ++paletteWrites; }
    int32_t ColourScheme() const override { return scheme; }
    win::HRESULT SetColourScheme(int32_t s) override
    {
        applied.push_back(s);
        return win::S_OK;
    }

    std::vector<std::string> opened;
    bool toAllViews = false;
    win::HRESULT openResult = win::S_OK;
    int paletteWrites = 0;
    int32_t scheme = 3;
    std::vector<int32_t> applied;
};

class RecordingView : public WeatherView {
public:
    bool Ready() const override { return ready; }
    ce::GeoPoint Center() const override { return centre; }
    std::optional<Degrees> OwnShip() const override { return ownShip; }
    void SetProperty(int32_t id, int32_t value) override { properties[id] = value; }
    void BeginUpdate() override { ++updates; }
    // Only an end that allows drawing counts, so updates and redraws may differ.
    void EndUpdate(bool noRedraw) override
    {
        if (!noRedraw) ++redraws;
    }
    void Refresh() override { ++refreshes; }
    ChartManagerForWeather* ChartManager() override { return charts; }

    bool ready = true;
    ce::GeoPoint centre{};
    std::optional<Degrees> ownShip;
    std::map<int32_t, int32_t> properties;
    int updates = 0, redraws = 0, refreshes = 0;
    // Not owned; the test keeps the object alive.
    ChartManagerForWeather* charts = nullptr;
};

}  // namespace korvan::weather::test
