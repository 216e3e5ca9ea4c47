#pragma once
// A weather download manager in a temporary program folder: the chart engine registered, the
// stand-in data centre's subscription stored, a weather window that saves request files into
// "Requests", and the forecast the weather overlay has loaded.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "outside/dcam/BookkeepingWork.h"
#include "weatherdownload/WeatherDLManager.h"
#include "weatherdownload/test/DownloadTestSupport.h"

namespace korvan::weatherdownload::test {

class TestWindow final : public WeatherWindowForDownload {
public:
    bool WeatherWindowExists() const override { return exists; }
    std::string RequestFolder() const override { return folder; }
    std::string RequestFileName() const override { return fileName; }
    void SetRequestFile(const std::string& f, const std::string& n) override { folder = f, fileName = n; }
    bool RequestNoticeHidden() const override { return noticeHidden; }
    void ShowRequestNotice(const std::string& text) override { notice = text, noticeHidden = false; }

    bool exists = true;
    std::string folder, fileName, notice;
    bool noticeHidden = true;
};

class TestOverlay final : public WeatherOverlayForDownload {
public:
    std::optional<std::string> LoadedWeatherFile() const override { return loaded; }
    std::optional<std::string> loaded = "";
};

struct Program {
    explicit Program(int32_t version, bool storeSubscription = true) : engine(version)
    {
        RegisterEngine(home, version);
        if (storeSubscription) home.write("Weather/Subscription/Subscription.xml", readFile(WXCENTRE_FIXTURE));
        window.folder = (home / "Requests").string() + "/";
        fs::create_directories(home / "Requests");
        manager = std::make_unique<WeatherDLManager>();
        manager->Connect({&window, &overlay});
        manager->ProductName = "KORVAN";
        manager->ProductVersion = "4.7.0.11";
    }

    // Init, then the request-file transport.
    void Start()
    {
        ASSERT_EQ(manager->Init(), win::S_OK) << manager->LastError;
        manager->Config.ProtocolType = 5;
        ASSERT_EQ(manager->SetConfig(), win::S_OK) << manager->LastError;
    }

    // A request for a day of wind and pressure of the first product, six-hourly.
    static WeatherRequest WindRequest(int product = 1, std::vector<int> objects = {1, 2})
    {
        WeatherRequest r;
        r.Products.push_back({1, 6, product, 60, 50, 0, 10, std::move(objects)});
        return r;
    }

    // The request file the control saved last.
    fs::path LastRequestFile() const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(home / "Requests")) files.push_back(entry.path());
        std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return fs::last_write_time(a) < fs::last_write_time(b); });
        return files.empty() ? fs::path() : files.back();
    }

    // The data centre's reply to the last request file.
    fs::path Reply(wxcentre::CentreMode mode = wxcentre::CentreMode::Normal, int exchange = 0)
    {
        return CentreReply(LastRequestFile(), home / ("reply" + std::to_string(++replies) + ".zip"), mode, exchange);
    }

    std::vector<std::string> Files(const std::string& folder) const { return FileNames(home / folder); }

    TempProgramFolder home;
    EngineVersion engine;
    TestWindow window;
    TestOverlay overlay;
    std::unique_ptr<WeatherDLManager> manager;
    int replies = 0;
};

// One poll as the window's timer makes it, and when it left the completed download's info files
// to the bookkeeping queue, the next poll once they are written.
inline HRESULT PollThroughTheBookkeeping(WeatherDLManager& manager, bool& pollAgain)
{
    HRESULT hr = manager.TimerMethod(pollAgain);
    if (hr == kNothingToDo && pollAgain) {
        dcam::Bookkeeping().Drain();
        hr = manager.TimerMethod(pollAgain);
    }
    return hr;
}

}  // namespace korvan::weatherdownload::test
