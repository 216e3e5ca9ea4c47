#include "weather/TGribLoadThread.h"

#include <sys/resource.h>
#include <unistd.h>

#include "platform/win/Trace.h"
#include "weather/WeatherManager2.h"

namespace korvan::weather {

TGribLoadThread::TGribLoadThread(WeatherManager2& manager, std::string fileName, win::HWND window)
    : Manager(manager), FileName(std::move(fileName)), Window(window), thread_([this] { Execute(); })
{
}

TGribLoadThread::~TGribLoadThread() = default;

void TGribLoadThread::Execute()
{
    Manager.SetLoading(true);
    const id_t self = static_cast<id_t>(gettid());
    setpriority(PRIO_PROCESS, self, getpriority(PRIO_PROCESS, self) + 1);  // a failure leaves it as it is
    try {
        Manager.LoadWeatherFile(FileName);
    } catch (const std::exception& e) {
        win::LogError("TGribLoadThread::Execute", e.what());
    }
    // Loading ends before the window hears of it: the overlay it then switches on is drawn
    // with the new forecast, not skipped as still loading.
    Manager.SetLoading(false);
    if (!win::PostMessage(Window, WM_WEATHER_FILE_LOADED, 0, 0))
        win::Trace("TGribLoadThread::Execute", "the window of the weather load is gone");
    finished_ = true;
}

void StartGribLoad(WeatherManager2& manager, const std::string& fileName, win::HWND window)
{
    manager.AdoptLoadThread(std::make_unique<TGribLoadThread>(manager, fileName, window));
}

}  // namespace korvan::weather
