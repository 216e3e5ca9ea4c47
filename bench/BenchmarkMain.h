#pragma once
// The entry of the benchmark programs: the Qt application a benchmark needs (none, or
// `QtApplication`: QCoreApplication, QGuiApplication or QApplication, made by the caller's type)
// on the offscreen platform at the supported screen size, then the benchmarks, whose output
// begins with the machine's load averages. `afterRun` lets go of what the benchmarks kept, while
// the application still exists.
//
//   int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QApplication>(argc, argv); }

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <type_traits>

namespace korvan::bench {

// The offscreen screen of the supported size (its default of 800 x 800 is below it), for this
// process and the programs it starts; before the application is made.
inline void UseSupportedOffscreenScreen()
{
    const std::string screen = (std::filesystem::temp_directory_path() / "korvan-bench-screen1280.json").string();
    std::ofstream(screen) << R"({"screens":[{"name":"s1","x":0,"y":0,"width":1280,"height":1024,)"
                          << R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})";
    ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).c_str(), 1);
}

template <class QtApplication = void>
int RunBenchmarks(int argc, char** argv, const std::function<void()>& afterRun = {})
{
    const auto run = [&] {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        if (afterRun) afterRun();
        benchmark::Shutdown();
    };
    if constexpr (std::is_void_v<QtApplication>) {
        run();
    } else {
        UseSupportedOffscreenScreen();
        QtApplication app(argc, argv);
        run();
    }
    return 0;
}

}  // namespace korvan::bench
