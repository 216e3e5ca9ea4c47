#pragma once
// The machine's one-minute load average, as the benchmarks report it beside their figures.

#include <fstream>

namespace korvan::bench {

inline double LoadAverage()
{
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

}  // namespace korvan::bench
