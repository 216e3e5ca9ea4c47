/*
 * Holds the loaded weather and answers for it: values at positions, layer properties and drawing.
 * The shared state is data_ and timeOffset_, both guarded by lock_. A load builds a new LayerData
 * and swaps the pointer, while the value and paint calls copy the pointer and then work without
 * the lock. Times from callers have the offset subtracted before a lookup, and times handed out
 * have it added.
 */
#include "outside/chartengine/weather/WeatherLayer.h"

#include <cmath>

#include "outside/chartengine/draw/PresentationCatalogue.h"
#include "outside/chartengine/weather/GribDecoder.h"
#include "outside/chartengine/weather/WeatherPainter.h"
#include "platform/win/Trace.h"

namespace ce::weather {

using korvan::win::E_INVALIDARG;
using korvan::win::OleDate;
using korvan::win::S_FALSE;
using korvan::win::S_OK;

namespace {

constexpr double kEarthRadiusNm = 3440.065;

// Haversine great-circle distance: one degree of latitude gives about 60.04. The squared sines put
// longitudes 179 and -179 two degrees apart, as they should be, and the min keeps rounding from
// pushing the argument of asin above 1, which would give NaN.
double distanceNm(double lat1, double lon1, double lat2, double lon2)
{
    const double r = M_PI / 180;
    const double a = std::pow(std::sin((lat2 - lat1) * r / 2), 2) +
                     std::cos(lat1 * r) * std::cos(lat2 * r) * std::pow(std::sin((lon2 - lon1) * r / 2), 2);
    return 2 * kEarthRadiusNm * std::asin(std::min(1.0, std::sqrt(a)));
}

const std::string* fileNameOf(const Variant& v)
{
    const std::string* name = v.Get<std::string>();
    return name && !name->empty() ? name : nullptr;
}

}  // namespace

// Starts from an empty LayerData, not a null pointer, because the methods use data_ without
// testing it.
WeatherLayer::WeatherLayer() : data_(std::make_shared<LayerData>(nullptr, nullptr)) {}

std::shared_ptr<const LayerData> WeatherLayer::data() const
{
    // The mutex is not recursive, so a method that already holds it must read data_ directly
    // instead of calling data().
    std::lock_guard g(lock_);
    return data_;
}

double WeatherLayer::timeOffsetDays() const
{
    std::lock_guard g(lock_);
    return timeOffset_;
}

HRESULT WeatherLayer::GetTopic(korvan::win::Guid& out)
{
    out = *korvan::win::GuidFromString(kWeatherTopic);
    return S_OK;
}

HRESULT WeatherLayer::OpenDatabase(const std::string& text) { return text.empty() ? S_OK : E_INVALIDARG; }

std::shared_ptr<Query> WeatherLayer::CreateQuery(const geo::GeoCover& area, uint32_t displayScale, LayerProperties drawProperties)
{
    // shared_from_this needs a layer already owned by a shared_ptr, which is how
    // CreateWeatherLayer makes it.
    auto query = std::make_shared<Query>(std::static_pointer_cast<DrawnLayer>(shared_from_this()), std::move(drawProperties));
    query->setScaleRange(area, displayScale, displayScale, -1);
    query->open();
    return query;
}

HRESULT WeatherLayer::loadForecast(const Variant& file)
{
    const std::string* name = fileNameOf(file);
    if (!name) return E_INVALIDARG;
    // Decoded before the lock is taken, so other threads can go on reading the old data meanwhile.
    const GribDecodeResult r = decodeForecast(*name);
    if (r.code != S_OK) {
        korvan::win::LogError("WeatherLayer", "forecast " + *name + " not loaded: " + r.detail);
        return r.code;
    }
    std::lock_guard g(lock_);
    // The cyclones are read under the same lock as the swap, so a cyclone load that finishes
    // during the decoding is not lost.
    data_ = std::make_shared<LayerData>(r.forecast, data_->cyclones());
    return S_OK;
}

HRESULT WeatherLayer::loadCyclones(const Variant& file)
{
    const std::string* name = fileNameOf(file);
    if (!name) return E_INVALIDARG;
    const CycloneReadResult r = readCycloneFile(*name);
    if (r.code < 0) {
        korvan::win::LogError("WeatherLayer", "cyclones " + *name + " not loaded: " + r.detail);
        return r.code;
    }
    std::lock_guard g(lock_);
    // A success code other than S_OK clears the cyclones and still reaches the caller; a negative
    // one has already returned with the old set kept.
    data_ = std::make_shared<LayerData>(data_->forecast(), r.code == S_OK ? r.set : nullptr);
    return r.code;
}

HRESULT WeatherLayer::PutProperty(int32_t property, const Variant& value)
{
    switch (property) {
    case kPropTimeOffset: {
        double offset = 0;
        // The value calls test only the request's own time, so an infinite or NaN offset has to be
        // stopped here.
        if (value.ToDouble(offset) != S_OK || !std::isfinite(offset)) return E_INVALIDARG;
        std::lock_guard g(lock_);
        timeOffset_ = offset;
        return S_OK;
    }
    case kPropForecastFile:
    case kPropForecastFileV500: return loadForecast(value);
    case kPropCycloneFile: return loadCyclones(value);
    default: return E_INVALIDARG;
    }
}

HRESULT WeatherLayer::GetProperty(int32_t property, Variant& out)
{
    std::lock_guard g(lock_);
    switch (property) {
    case kPropLayerCount: out = Variant(int32_t(data_->layers().size())); return S_OK;
    case kPropTimeOffset: out = Variant(timeOffset_); return S_OK;
    // The file properties can be put but not read back, so they end here too.
    default: return E_INVALIDARG;
    }
}

HRESULT WeatherLayer::GetLayerProperty(int32_t layer, int32_t property, Variant& out)
{
    std::lock_guard g(lock_);
    // The index is a position in the current list, so a load between two calls can move a layer to
    // another index.
    if (layer < 0 || size_t(layer) >= data_->layers().size()) return E_INVALIDARG;
    const LayerEntry& e = data_->layers()[size_t(layer)];
    switch (property) {
    case kPropLayerClass: out = Variant(int32_t(e.weatherClass)); return S_OK;
    case kPropLayerFirstTime:
    case kPropLayerLastTime:
        if (!e.timed) {
            out = Variant();
            return S_OK;
        }
        // A first time of 45000.5 with an offset of 0.25 is handed out as 45000.75.
        out = Variant(OleDate{(property == kPropLayerFirstTime ? e.firstUtc : e.lastUtc) + timeOffset_});
        return S_OK;
    default: return E_INVALIDARG;
    }
}

void WeatherLayer::answer(const LayerData& d, double offset, WeatherValueRequest& r) const
{
    // Cleared first, so that each early return leaves an empty result and not one from an earlier
    // use of the request.
    r.Result = Variant();
    // A time or a position that is no number is nowhere in the forecast: no value.
    if (!std::isfinite(r.Time) || !std::isfinite(r.Latitude) || !std::isfinite(r.Longitude)) return;
    const double utc = r.Time - offset;
    // kCycloneTrack goes this way too; its entry has no forecast layer, so it gets no value.
    if (r.Class != kCyclone) {
        if (const std::optional<double> v = d.value(r.Class, r.Attribute, r.Latitude, r.Longitude, utc)) r.Result = Variant(*v);
        return;
    }
    if (!d.cyclones()) return;
    const Cyclone* c = nullptr;
    const CyclonePoint* p = d.cyclones()->nearest(r.Latitude, r.Longitude, r.Tolerance, utc, &c);
    if (!p) return;
    // A quantity that the track point lacks gives an empty result, not zero.
    const auto number = [&](const std::optional<double>& v) { r.Result = v ? Variant(*v) : Variant(); };
    switch (r.Attribute) {
    case kAttrTime: r.Result = Variant(OleDate{p->timeUtc + offset}); break;
    case kAttrPointKind:
        if (p->kind != kPointUnknown) r.Result = Variant(p->kind);
        break;
    case kAttrName:
        if (!c->name.empty()) r.Result = Variant(c->name);
        break;
    case kAttrDirection: number(p->course); break;
    case kAttrSpeed: number(p->speed); break;
    case kAttrMaxWind: number(p->maxWind); break;
    case kAttrMaxGust: number(p->maxGust); break;
    case kAttrCategory:
        if (p->category) r.Result = Variant(*p->category);
        break;
    case kAttrWmoHeader:
        if (!c->wmoHeader.empty()) r.Result = Variant(c->wmoHeader);
        break;
    default: break;
    }
}

HRESULT WeatherLayer::GetValues(std::span<WeatherValueRequest> requests)
{
    // Taken once before the loop, so all requests of one call are answered from the same data and
    // offset even if a load finishes midway.
    const std::shared_ptr<const LayerData> d = data();
    const double offset = timeOffsetDays();
    for (WeatherValueRequest& r : requests) answer(*d, offset, r);
    return S_OK;
}

bool WeatherLayer::CycloneNear(double lat, double lon, double time, double radiusNm)
{
    const std::shared_ptr<const LayerData> d = data();
    if (!d->cyclones() || !std::isfinite(time) || !std::isfinite(lat) || !std::isfinite(lon)) return false;
    const double utc = time - timeOffsetDays();
    // Measures to the position at that time, whereas answer() looks for a track point within the
    // tolerance. A distance of exactly radiusNm counts as near, and a cyclone without a position
    // at that time is passed over.
    for (const Cyclone& c : d->cyclones()->cyclones)
        if (const std::optional<CyclonePosition> p = positionAt(c, utc); p && distanceNm(lat, lon, p->latDeg, p->lonDeg) <= radiusNm)
            return true;
    return false;
}

HRESULT WeatherLayer::paintLayer(const DrawContext& ctx, const std::map<int32_t, Variant>& viewProperties, const Query& query)
{
    // This copy keeps the data alive until the painting ends, though a load may replace data_
    // meanwhile.
    const std::shared_ptr<const LayerData> d = data();
    paintWeather(ctx, viewProperties, *d, readDrawOrder(query.layerProperties(), timeOffsetDays()));
    return S_OK;
}

}  // namespace ce::weather
