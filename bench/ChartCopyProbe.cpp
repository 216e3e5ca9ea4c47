// The chart engine database job's copy of a medium into the chart copy folder as a program of
// its own, so that the benchmark times it as a whole process beside cp -r:
//   chartcopy_probe <medium folder> <copy folder>
// Exit code 0 when the copy succeeded.
#include <string>

#include "chartloading/cm93/CM93LoadThread.h"

using namespace korvan::chartloading;

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    const CM93LoadThread job({}, "", argv[2], DatabaseJobMode::Install);
    return job.CopyCharts(argv[1], argv[2]) ? 0 : 1;
}
