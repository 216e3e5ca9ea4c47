/*
 * Sorts weather files by the upper-cased extension of their names, without opening them, and reads
 * the transport from the download manager's configuration, so the window's load and request paths
 * branch on the same tests.
 */
#include "weather/window/WeatherFileKinds.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "outside/dcam/DcamConfiguration.h"
#include "viewinggroups/ComponentVersions.h"
#include "weatherdownload/WeatherDLManager.h"

namespace korvan::weather {

std::string UpperExtension(const std::string& path)
{
    std::string e = std::filesystem::path(path).extension().string();
    // The unsigned char parameter keeps toupper defined for path bytes above 127.
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return e;
}

bool IsCycloneFile(const std::string& path) { return UpperExtension(path) == ".XML"; }

bool LoadsAsForecast(const std::string& path)
{
    return UpperExtension(path) == ".GRB" || viewinggroups::CMapEngineVersion >= kAnyFileEngineVersion;
}

bool SendsRequestFiles(const weatherdownload::WeatherDLManager& download)
{
    return download.Config.ProtocolType == static_cast<int32_t>(dcam::Transport::RequestFiles);
}

}  // namespace korvan::weather
