#pragma once
// What the weather download manager needs of the program: the weather window and the weather
// overlay are not built yet, so the composition root connects these named neutral ones (no
// weather window exists; no weather overlay manager exists, so no forecast is loaded).

#include <optional>
#include <string>

#include "weatherdownload/WeatherDownloadNeeds.h"

namespace korvan::mainwindow {

class NoWeatherWindow final : public weatherdownload::WeatherWindowForDownload {
public:
    bool WeatherWindowExists() const override { return false; }
    std::string RequestFolder() const override { return {}; }
    std::string RequestFileName() const override { return {}; }
    void SetRequestFile(const std::string&, const std::string&) override {}
    bool RequestNoticeHidden() const override { return false; }
    void ShowRequestNotice(const std::string&) override {}
};

class NoWeatherOverlay final : public weatherdownload::WeatherOverlayForDownload {
public:
    std::optional<std::string> LoadedWeatherFile() const override { return std::nullopt; }
};

}  // namespace korvan::mainwindow
