/*
 * Locates Weather.ini and makes a new UTF-16 file object at each opening, owned by the caller.
 */
#include "weather/WeatherIni.h"

#include "platform/win/Paths.h"

namespace korvan::weather {

std::filesystem::path WeatherIniPath() { return win::ProgramPath("Weather.ini"); }

std::unique_ptr<win::IniFile> OpenWeatherIni()
{
    return std::make_unique<win::IniFile>(WeatherIniPath(), win::IniEncoding::Utf16LE);
}

}  // namespace korvan::weather
