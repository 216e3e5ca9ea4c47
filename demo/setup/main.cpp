// demosetup <program folder> <demo folder>: makes or completes the demo program folder (see
// DemoFolder.h); the installed files come from the folder of this program.

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "demo/setup/DemoFolder.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: demosetup <program folder> <demo folder>\n");
        return 2;
    }
    namespace fs = std::filesystem;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const fs::path home = fs::absolute(argv[1]);
    fs::create_directories(home);
    setenv("KORVAN_HOME", home.c_str(), 1);
    QGuiApplication app(argc, argv);
    try {
        korvan::demo::MakeDemoFolder(home, {fs::absolute(argv[2]), fs::read_symlink("/proc/self/exe").parent_path()});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demosetup: %s\n", e.what());
        return 1;
    }
    return 0;
}
