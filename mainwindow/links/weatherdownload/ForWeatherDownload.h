#pragma once
// What the weather download manager needs of the program: the weather window's request file
// fields and the notice of a saved request file on its sheet of the running request, and the
// forecast the weather overlay shows, which the deletes spare.

#include <optional>
#include <string>

#include "weatherdownload/WeatherDownloadNeeds.h"

namespace korvan::mainwindow {

class TForm1;

class WeatherWindowForDownloadOfWindow final : public weatherdownload::WeatherWindowForDownload {
public:
    bool WeatherWindowExists() const override;
    std::string RequestFolder() const override;
    std::string RequestFileName() const override;
    void SetRequestFile(const std::string& folder, const std::string& fileName) override;
    bool RequestNoticeHidden() const override;
    void ShowRequestNotice(const std::string& text) override;
};

class WeatherOverlayForDownloadOfWindow final : public weatherdownload::WeatherOverlayForDownload {
public:
    explicit WeatherOverlayForDownloadOfWindow(const TForm1& form) : form_(form) {}
    std::optional<std::string> LoadedWeatherFile() const override;

private:
    const TForm1& form_;
};

}  // namespace korvan::mainwindow
