#pragma once
// How the weather window treats a weather file by its name, and how the download manager sends
// its requests.

#include <cstdint>
#include <string>

namespace korvan::weatherdownload {
class WeatherDLManager;
}

namespace korvan::weather {

// From this chart engine version every weather file loads on the load thread as a forecast.
inline constexpr int32_t kAnyFileEngineVersion = 500;

// A request's state as the download manager reports it, and the progress from which reply
// files hand the rest of the request to the polling.
inline constexpr int32_t kResponseReceived = 1;
inline constexpr int32_t kResponseArriving = 2;
inline constexpr int32_t kPollingPercentage = 90;

// The file's extension in upper case, with its dot (".GRB").
std::string UpperExtension(const std::string& path);
// A cyclone file (".xml").
bool IsCycloneFile(const std::string& path);
// A file that loads as a forecast: ".grb", or any file from kAnyFileEngineVersion on.
bool LoadsAsForecast(const std::string& path);
// The download manager writes request files that the operator sends on by e-mail.
bool SendsRequestFiles(const weatherdownload::WeatherDLManager& download);

}  // namespace korvan::weather
