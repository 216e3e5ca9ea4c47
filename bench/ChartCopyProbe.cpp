// The chart engine database job's copy of a medium into the chart copy folder (the function
// CM93LoadThread::CopyCharts runs) as a program of its own, so that the benchmark times it as a whole process beside cp -r:
//   chartcopy_probe <medium folder> <copy folder>
// Exit code 0 when the copy succeeded.
#include <cstdio>
#include <string>

#include "chartloading/cm93/MediumCopy.h"

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    const auto report = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
    return korvan::chartloading::CopyMediumToFolder(argv[1], argv[2], report) ? 0 : 1;
}
