/*
 * Supplies weather for a place and time from one of two sources behind a common interface.
 * FieldWeather computes its values from the position and time and sets their flags;
 * ForecastWeather first takes that whole field, then overwrites wind speed, wind direction and
 * pressure where the forecast gives a usable number. The forecast is loaded in the constructor, so
 * a file that cannot be loaded fails when the source is created and not at the first leg.
 */
#include "tools/routingsvc/LegWeather.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "outside/chartengine/weather/WeatherComponent.h"
#include "outside/chartengine/weather/WeatherVocabulary.h"
#include "weather/VariantTime.h"

namespace korvan::routingsvc {

namespace {

using routingformats::SWRouting::Weather;
constexpr double kMetresPerSecondToKnots = 3600.0 / 1852.0;

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

class FieldWeather final : public LegWeatherSource {
public:
    void WeatherAt(const LegPlace& place, Weather& w) override
    {
        // One cycle takes 9 degrees of longitude (360 / 40) or 3 days. At phase 0 the wind is 30
        // kn from 285 degrees; a quarter cycle on it is 45 kn from 225.
        const double phase = Radians(place.lonDeg * 40) + place.dateTime * 2 * std::numbers::pi / 3;
        w.WindSpeed = 30 + 15 * std::sin(phase);
        w.WindDir = std::fmod(360 + 225 + 60 * std::cos(phase), 360);
        w.WindWaveHeight = 0.04 * w.WindSpeed * 1.5;
        w.WindWaveDir = w.WindDir;
        w.WindWaveMeanPeriod = 3 + w.WindSpeed / 8;
        w.SwellHeight = 1.5;
        w.SwellDir = 270;
        w.SwellMeanPeriod = 11;
        // Wind waves and swell add as squares: at 30 kn, 1.8 m of wind waves and 1.5 m of swell
        // give about 2.34 m.
        w.TotalSignWaveHeight = std::hypot(w.WindWaveHeight, w.SwellHeight);
        w.AirPressure = 1013 - (w.WindSpeed - 30) * 0.8;
        w.OceanCurrentSpeed = 0.8;
        w.OceanCurrentDir = 180;
        w.Precipitation = w.WindSpeed > 40 ? 2.5 : 0;
        w.SeaSurfaceTemperature = 12 + 0.2 * (40 - place.latDeg);
        for (int32_t* flag : {&w.HasAirPressure, &w.HasOceanCurrentDir, &w.HasOceanCurrentSpeed, &w.HasPrecipitation,
                              &w.HasSeaSurfaceTemperature, &w.HasSwellDir, &w.HasSwellHeight, &w.HasSwellMeanPeriod,
                              &w.HasTotalSignWaveHeight, &w.HasWindDir, &w.HasWindSpeed, &w.HasWindWaveDir,
                              &w.HasWindWaveHeight, &w.HasWindWaveMeanPeriod})
            *flag = 1;
    }
};

class ForecastWeather final : public LegWeatherSource {
public:
    explicit ForecastWeather(const std::filesystem::path& file)
    {
        if (ce::weather::CreateWeatherLayer(layer_) < 0 || !layer_)
            throw std::runtime_error("the weather component is not available");
        properties_ = std::dynamic_pointer_cast<ce::weather::WeatherProperties>(layer_);
        if (!properties_ || layer_->OpenDatabase("") < 0 ||
            properties_->PutProperty(ce::weather::kPropForecastFileV500, korvan::win::Variant(file.string())) < 0)
            throw std::runtime_error("cannot load the forecast " + file.string());
    }

    void WeatherAt(const LegPlace& place, Weather& w) override
    {
        // Must come first, since it writes the members replaced below. Waves, rain and sea
        // temperature keep the built-in values, so the wave height follows the built-in wind and
        // not the forecast's.
        field_.WeatherAt(place, w);
        const double time = weather::DateTimeToVariantTime(place.dateTime);
        if (const auto speed = Value(ce::weather::kWind, ce::weather::kAttrSpeed, place, time))
            w.WindSpeed = *speed * kMetresPerSecondToKnots;
        if (const auto direction = Value(ce::weather::kWind, ce::weather::kAttrDirection, place, time))
            w.WindDir = std::fmod(*direction + 360, 360);
        // Pascals to hectopascals: 101300 becomes 1013.
        if (const auto pressure = Value(ce::weather::kPressure, ce::weather::kAttrPressure, place, time))
            w.AirPressure = *pressure / 100;
    }

private:
    // Empty when the query fails, the result is not a double or the number is not finite. The
    // caller asks for each value separately, so a forecast with wind but no pressure still gives
    // its wind.
    std::optional<double> Value(int32_t cls, int32_t attribute, const LegPlace& place, double time)
    {
        ce::weather::WeatherValueRequest request{cls, attribute, -1, time, place.lonDeg, place.latDeg, 0, {}};
        if (properties_->GetValues({&request, 1}) < 0) return std::nullopt;
        const double* value = request.Result.Get<double>();
        if (!value || !std::isfinite(*value)) return std::nullopt;
        return *value;
    }

    std::shared_ptr<ce::weather::WeatherGeoDatabase> layer_;
    std::shared_ptr<ce::weather::WeatherProperties> properties_;
    FieldWeather field_;
};

}  // namespace

std::unique_ptr<LegWeatherSource> BuiltInWeather() { return std::make_unique<FieldWeather>(); }

std::unique_ptr<LegWeatherSource> GribWeather(const std::filesystem::path& gribFile)
{
    return std::make_unique<ForecastWeather>(gribFile);
}

}  // namespace korvan::routingsvc
