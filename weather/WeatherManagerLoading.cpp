// Forecast and cyclone files handed to the weather layer, and everything that depends on the
// layers they leave: the layer count, the forecast period, the quantities the alarm conditions
// can use, the alarm expression and the drawing properties.
#include "platform/win/Trace.h"
#include "viewinggroups/ComponentVersions.h"
#include "weather/WeatherManager2.h"

namespace korvan::weather {

namespace {

using namespace ce::weather;

// The load's error text of a component code; none for a code the table does not list.
std::optional<std::string> loadErrorText(HRESULT rc)
{
    if (rc >= 0) return std::string();
    switch (uint32_t(rc)) {
    case 0xE0000001: return std::string("File is not found.");
    case 0xE0000002: return std::string("Corrupted or wrong format file.");
    case 0xE0000003: return std::string("The file data cannot be accessed.");
    case 0xE0000021: return std::string("The internal component processing the weather data cannot be created.");
    case 0xE0000024: return std::string("Wrong format of cyclones data.");
    case 0xE0000025: return std::string("Wrong point values in cyclones.");
    default: return std::nullopt;
    }
}

constexpr int32_t kFirstEngineWithNewForecasts = 500;

}  // namespace

HRESULT WeatherManager2::LoadWeatherFile(const std::string& fileName) { return LoadFile(fileName, false); }
HRESULT WeatherManager2::LoadCycloneFile(const std::string& fileName) { return LoadFile(fileName, true); }

std::string WeatherManager2::GetWeatherFileName() const
{
    std::lock_guard g(lock_);
    return WeatherFileName;
}

std::string WeatherManager2::GetCycloneFileName() const
{
    std::lock_guard g(lock_);
    return CycloneFileName;
}

HRESULT WeatherManager2::LoadFile(const std::string& fileName, bool cyclones)
{
    std::shared_ptr<WeatherGeoDatabase> layer;
    std::shared_ptr<WeatherProperties> properties;
    {
        std::lock_guard g(lock_);
        layer = Layer;
        properties = Properties;
    }
    if (!layer || !properties) return win::E_ABORT;
    if (fileName.empty()) return win::E_INVALIDARG;
    try {
        // A file the layer refuses leaves what it showed: that stays named.
        std::string shown;
        {
            std::lock_guard g(lock_);
            std::swap(shown, cyclones ? CycloneFileName : WeatherFileName);
        }
        if (const HRESULT hr = layer->OpenDatabase(""); hr < 0) return hr;
        const int32_t property = cyclones ? kPropCycloneFile
                                 : viewinggroups::CMapEngineVersion < kFirstEngineWithNewForecasts ? kPropForecastFile
                                                                                                     : kPropForecastFileV500;
        // The file is read without the manager's lock: the main thread goes on meanwhile.
        const HRESULT rc = properties->PutProperty(property, win::Variant(fileName));

        std::lock_guard g(lock_);
        if (const std::optional<std::string> text = loadErrorText(rc)) (cyclones ? CycloneLoadError : WeatherLoadError) = *text;
        if (cyclones && rc == win::S_FALSE) NoCyclones = true;
        if (cyclones && rc >= 0 && rc != win::S_FALSE) NoCyclones = false;
        LayerCount = 0;
        win::Variant count;
        if (const HRESULT hr = properties->GetProperty(kPropLayerCount, count); hr != win::S_OK) return hr;
        if (const int32_t* n = count.Get<int32_t>()) LayerCount = *n;
        const HRESULT status = RecomputePeriod();
        AlarmCondition.LoadedAttributes.clear();
        for (int32_t i = 0; i < LayerCount; ++i) {
            int32_t cls = 0;
            GetLayerClass(i, &cls);
            for (const TWAttribute& a : AlarmCondition.AllAttributes)
                if (a.Class == cls) AlarmCondition.LoadedAttributes.push_back(a);
        }
        if (!cyclones) {
            AlarmCondition.CheckSets();
            UpdateAlarmExpression(true);
        }
        UpdateDrawProperties();
        DataLoaded = LayerCount != 0;
        if (DataLoaded) (cyclones ? CycloneFileName : WeatherFileName) = rc < 0 ? shown : fileName;
        return status;
    } catch (const std::exception& e) {
        win::LogError("WeatherManager2::LoadFile", e.what());
        return win::E_UNEXPECTED;
    }
}

}  // namespace korvan::weather
