#pragma once
// The load of one forecast file into the weather manager on a thread of its own, one step below
// normal priority: the manager's Loading is set while it runs, and WM_WEATHER_FILE_LOADED (both
// parameters 0) is posted to the window in every case when it ends. The manager keeps the thread
// and joins it before it goes.

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/win/Bus.h"

namespace korvan::weather {

class WeatherManager2;

inline constexpr uint32_t WM_USER = 0x400;
inline constexpr uint32_t WM_WEATHER_FILE_LOADED = WM_USER + 27;  // 1051

class TGribLoadThread {
public:
    // Starts the load at once.
    TGribLoadThread(WeatherManager2& manager, std::string fileName, win::HWND window);
    ~TGribLoadThread();  // waits for the load to end
    TGribLoadThread(const TGribLoadThread&) = delete;
    TGribLoadThread& operator=(const TGribLoadThread&) = delete;

    bool Finished() const { return finished_; }

private:
    void Execute();

    WeatherManager2& Manager;
    std::string FileName;
    win::HWND Window;
    std::atomic<bool> finished_ = false;
    std::jthread thread_;
};

// Starts a load thread for the manager, which keeps it (and drops those that have ended).
void StartGribLoad(WeatherManager2& manager, const std::string& fileName, win::HWND window);

}  // namespace korvan::weather
