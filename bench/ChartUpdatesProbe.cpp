// The chart update monitor as a program of its own, so that the benchmark times it as a whole
// process in the program folder KORVAN_HOME:
//   chartupdates_probe monitor <chart folder>         one monitor run; prints the finding
// and then prints "max_rss_kb <n>", its peak memory. Exit code 1 when the run found nothing.
// (The SENC install is timed through sencinstall_probe.)
#include <cstdio>
#include <fstream>
#include <string>

#include "chartimport/S63Manager.h"
#include "chartloading/monitor/ChartUpdateMonitorThread.h"
#include "platform/win/Paths.h"

using namespace korvan;

namespace {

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

}  // namespace

int main(int argc, char** argv)
{
    int result = 2;
    if (argc == 3 && std::string(argv[1]) == "monitor") result = Monitor(argv[2]);
    else std::fprintf(stderr, "usage: chartupdates_probe monitor <folder>\n");
    PrintPeakMemory();
    return result;
}
