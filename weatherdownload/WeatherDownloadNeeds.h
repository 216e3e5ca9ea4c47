#pragma once
// What the weather download needs of the program above it: the weather window's request-file
// fields and notice (the download control's events fill them) and the forecast the weather
// overlay has loaded (which the deletes spare). The composition root connects both.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::weatherdownload {

// Provided by the weather window.
class WeatherWindowForDownload {
public:
    virtual ~WeatherWindowForDownload() = default;
    // False while the weather window does not exist; the other members then are not called.
    virtual bool WeatherWindowExists() const = 0;
    // The folder request files are saved in, with a trailing separator; empty when none is chosen.
    virtual std::string RequestFolder() const = 0;
    virtual std::string RequestFileName() const = 0;
    virtual void SetRequestFile(const std::string& folder, const std::string& fileName) = 0;
    // The "Data" button is down, the page of an active request is shown and its notice of a
    // saved request file is hidden.
    virtual bool RequestNoticeHidden() const = 0;
    // Shows the notice with this text.
    virtual void ShowRequestNotice(const std::string& text) = 0;
};

// Provided by the weather overlay.
class WeatherOverlayForDownload {
public:
    virtual ~WeatherOverlayForDownload() = default;
    // The path of the forecast (file or data folder) the overlay loaded last, empty while none
    // is loaded; none while no weather overlay manager exists.
    virtual std::optional<std::string> LoadedWeatherFile() const = 0;
};

struct WeatherDownloadNeeds {
    WeatherWindowForDownload* window = nullptr;
    WeatherOverlayForDownload* overlay = nullptr;

    std::vector<std::string_view> Missing() const
    {
        std::vector<std::string_view> missing;
        if (!window) missing.push_back("WeatherWindowForDownload");
        if (!overlay) missing.push_back("WeatherOverlayForDownload");
        return missing;
    }
};

}  // namespace korvan::weatherdownload
