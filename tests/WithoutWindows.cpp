// The main of the programs that prove a library works without windows: it runs the library's
// own exercise (ExerciseLibrary, in the program's other source) and then fails when Qt Widgets
// or Qt Network were loaded into the process with it.

#include <cstdio>
#include <fstream>
#include <string>

int ExerciseLibrary();

int main()
{
    const int result = ExerciseLibrary();
    if (result != 0) {
        std::fprintf(stderr, "the library's exercise failed (%d)\n", result);
        return result;
    }
    std::ifstream maps("/proc/self/maps");
    if (!maps) {
        std::fprintf(stderr, "cannot read /proc/self/maps\n");
        return 2;
    }
    for (std::string line; std::getline(maps, line);) {
        if (line.find("libQt6Widgets") != std::string::npos || line.find("libQt6Network") != std::string::npos) {
            std::fprintf(stderr, "loaded a window or network library: %s\n", line.c_str());
            return 3;
        }
    }
    return 0;
}
