#pragma once
// Weather.ini in the program folder, read and written as the system's profile functions do;
// a new file is made UTF-16 (little-endian, with its byte-order mark), as it always was.

#include <filesystem>
#include <memory>

#include "platform/win/IniFile.h"

namespace korvan::weather {

std::filesystem::path WeatherIniPath();
std::unique_ptr<win::IniFile> OpenWeatherIni();

}  // namespace korvan::weather
