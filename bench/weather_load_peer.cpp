// Loads one forecast file into a weather layer and ends: our side of the load benchmark as a
// whole process, beside grib_get_data. Exit code 0 when the file was loaded.
#include <cstdio>

#include "outside/chartengine/weather/WeatherComponent.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: weather_load_peer <forecast file>\n");
        return 2;
    }
    std::shared_ptr<ce::weather::WeatherGeoDatabase> layer;
    if (ce::weather::CreateWeatherLayer(layer) != korvan::win::S_OK) return 1;
    auto properties = std::dynamic_pointer_cast<ce::weather::WeatherProperties>(layer);
    return properties->PutProperty(ce::weather::kPropForecastFileV500, korvan::win::Variant(std::string(argv[1]))) ==
                   korvan::win::S_OK
               ? 0
               : 1;
}
