#pragma once
// The weather layer object and its three faces:
//   WeatherGeoDatabase  what the chart drawing knows of it: its presentation topic, the opening
//                       before a load, and the query a drawing takes it in by;
//   WeatherProperties   the numbered properties (files to load, the time offset, the layers and
//                       their classes and times) and the values at positions;
//   WeatherData         the values by position and time for the route analyser and the graphs.
// Times at every face are in the layer's time base: UTC plus the time offset. Every call is
// safe from any thread; a load replaces the data only when the file was read whole, so a
// refused file leaves the data as they were.

#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/view/Query.h"
#include "outside/chartengine/weather/ComponentObject.h"
#include "outside/chartengine/weather/LayerData.h"
#include "platform/win/Com.h"

namespace ce::weather {

using korvan::win::Variant;

// One question for values at a position: answered in `Result` (empty where the layer has no
// value). Tolerance (degrees) is how near a cyclone track point must be.
struct WeatherValueRequest {
    int32_t Class = 0;
    int32_t Attribute = 0;
    int32_t Reserved = -1;
    double Time = 0;  // OLE date, layer time base
    double Longitude = 0, Latitude = 0;  // degrees
    double Tolerance = 0;
    Variant Result;
};

class WeatherData : public virtual ComponentObject {
public:
    // Answers every request in place; S_OK.
    virtual HRESULT GetValues(std::span<WeatherValueRequest> requests) = 0;
    // A cyclone's interpolated position within `radiusNm` of a position at a time; false when
    // none is.
    virtual bool CycloneNear(double latDeg, double lonDeg, double time, double radiusNm) = 0;
};

class WeatherProperties : public virtual ComponentObject {
public:
    virtual HRESULT PutProperty(int32_t property, const Variant& value) = 0;
    virtual HRESULT GetProperty(int32_t property, Variant& out) = 0;
    // E_INVALIDARG for a layer index outside 0..count-1 or another property; an empty value
    // for a time of a layer without times.
    virtual HRESULT GetLayerProperty(int32_t layer, int32_t property, Variant& out) = 0;
    virtual HRESULT GetValues(std::span<WeatherValueRequest> requests) = 0;
};

class WeatherGeoDatabase : public virtual ComponentObject {
public:
    virtual HRESULT GetTopic(korvan::win::Guid& out) = 0;
    // Readies the layer for a load: the empty text only (E_INVALIDARG for another).
    virtual HRESULT OpenDatabase(const std::string& text) = 0;
    // The query of a drawing of the area at the display scale with the drawing's properties
    // (WeatherDrawProperty), opened.
    virtual std::shared_ptr<Query> CreateQuery(const geo::GeoCover& area, uint32_t displayScale,
                                               LayerProperties drawProperties) = 0;
};

class WeatherLayer final : public WeatherGeoDatabase,
                           public WeatherProperties,
                           public WeatherData,
                           public DrawnLayer,
                           public std::enable_shared_from_this<WeatherLayer> {
public:
    WeatherLayer();

    HRESULT GetTopic(korvan::win::Guid& out) override;
    HRESULT OpenDatabase(const std::string& text) override;
    std::shared_ptr<Query> CreateQuery(const geo::GeoCover& area, uint32_t displayScale, LayerProperties drawProperties) override;

    HRESULT PutProperty(int32_t property, const Variant& value) override;
    HRESULT GetProperty(int32_t property, Variant& out) override;
    HRESULT GetLayerProperty(int32_t layer, int32_t property, Variant& out) override;
    HRESULT GetValues(std::span<WeatherValueRequest> requests) override;
    bool CycloneNear(double latDeg, double lonDeg, double time, double radiusNm) override;

    HRESULT paintLayer(const DrawContext& ctx, const std::map<int32_t, Variant>& viewProperties, const Query& query) override;

    // What the layer holds now.
    std::shared_ptr<const LayerData> data() const;
    double timeOffsetDays() const;

private:
    HRESULT loadForecast(const Variant& file);
    HRESULT loadCyclones(const Variant& file);
    void answer(const LayerData& d, double offset, WeatherValueRequest& r) const;

    mutable std::mutex lock_;
    std::shared_ptr<const LayerData> data_;
    double timeOffset_ = 0;
};

}  // namespace ce::weather
