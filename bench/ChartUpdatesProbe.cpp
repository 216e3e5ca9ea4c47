// The chart update monitor and the SENC install manager as a program of their own, so that the
// benchmark times them as whole processes in the program folder KORVAN_HOME:
//   chartupdates_probe monitor <chart folder>         one monitor run; prints the finding
//   chartupdates_probe install <database> <source>    a SENC build queued on the SENC worker
//                                                     and polled as the window polls it
// and then prints "max_rss_kb <n>", its peak memory. Exit code 1 when the run found nothing or
// the install failed.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "chartimport/S63Manager.h"
#include "chartimport/senc/NavtorGeodatabase.h"
#include "chartimport/senc/NavtorS63Manager.h"
#include "chartimport/senc/ProcessSENCThread.h"
#include "chartloading/install/NavtorInstallManager.h"
#include "chartloading/install/SdkResultText.h"
#include "chartloading/monitor/ChartUpdateMonitorThread.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "platform/win/Paths.h"

using namespace korvan;

namespace {

constexpr int kPollMs = 500;     // the chart loading window's Navtor timer
constexpr int kEndWatchMs = 20;  // and its watch for the job's end

void PrintPeakMemory()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) std::printf("max_rss_kb %ld\n", std::stol(line.substr(6)));
}

int Monitor(const std::string& folder)
{
    chartimport::S63Manager manager(win::ProgramFolder());
    chartloading::MonitorInputs inputs;
    inputs.manager = &manager;
    chartloading::ChartUpdateMonitorThread run(folder, "", std::move(inputs));
    const chartloading::UpdateNotice notice = run.Execute(std::stop_token());
    std::printf("%s for %s\n", notice.text.c_str(), notice.database.c_str());
    return notice.text.empty() ? 1 : 0;
}

int Install(const std::string& database, const std::string& source)
{
    if (sdk::GetConfigString(std::nullopt, sdk::kGeodatabaseRootKey, "").empty())
        sdk::WriteToolkitConfiguration(win::ProgramFolder());
    uint32_t code = 0;
    {
        sorna::NavtorS63Manager facade(sorna::WideString{});
        sorna::PublishNavtorS63Manager(&facade);
        {
            sorna::TProcessSENCThread worker;
            chartloading::NavtorInstallManager installs(&worker, nullptr, nullptr);
            code = installs.StartInstall(0, {source}, database, "", {}, "", {});
            // The window's Navtor timer and its watch for the job's end.
            for (int tick = 1; code == 0 && !installs.Finished(); ++tick) {
                std::this_thread::sleep_for(std::chrono::milliseconds(kEndWatchMs));
                if (tick % (kPollMs / kEndWatchMs) == 0 || installs.JobEnded()) installs.Poll();
            }
            sorna::WideString path;
            int32_t result = 0;
            worker.GetStatus(path, result);
            if (code == 0) code = uint32_t(result);
        }
        sorna::PublishNavtorS63Manager(nullptr);
    }
    sorna::NavtorGeodatabase::Instance().Release();
    return chartloading::IsSdkFailure(code) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int result = 2;
    if (argc == 3 && std::string(argv[1]) == "monitor") result = Monitor(argv[2]);
    else if (argc == 4 && std::string(argv[1]) == "install") result = Install(argv[2], argv[3]);
    else std::fprintf(stderr, "usage: chartupdates_probe monitor <folder> | install <database> <source>\n");
    PrintPeakMemory();
    return result;
}
