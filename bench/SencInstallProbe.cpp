// A SENC install through the install manager as a program of its own, so that the benchmark
// times it as a whole process in the program folder KORVAN_HOME beside sencbuild: the build
// queued on the SENC worker and polled as the chart loading window polls it. It links what
// the install uses and no more, as sencbuild does.
//   sencinstall_probe <database> <source>
// Exit code 1 when the install failed.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "chartimport/senc/NavtorGeodatabase.h"
#include "chartimport/senc/NavtorS63Manager.h"
#include "chartimport/senc/ProcessSENCThread.h"
#include "chartloading/install/NavtorInstallManager.h"
#include "chartloading/install/SdkResultText.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "platform/win/Paths.h"

using namespace korvan;

namespace {

constexpr int kPollMs = 500;     // the chart loading window's Navtor timer
constexpr int kEndWatchMs = 20;  // and its watch for the job's end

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
    if (argc != 3) {
        std::fprintf(stderr, "usage: sencinstall_probe <database> <source>\n");
        return 2;
    }
    return Install(argv[1], argv[2]);
}
