// Setup's chart database install as a whole process, for the install benchmark:
//
//   setup_install_probe <program folder> <medium folder>
//
// makes Setup's chart database set-up on the program folder's registered chart engine, with
// the wait window shown offscreen for its progress, reads the medium and installs its
// database. Prints the result code, the number of progress reports and the process's peak
// resident size in kB; exits 0 when the database was installed.

#include <QApplication>
#include <QProgressBar>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "apps/setup/window/SetupManager.h"
#include "apps/setup/window/Waitwindow.h"

namespace {

long PeakResidentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: setup_install_probe <program folder> <medium folder>\n");
        return 2;
    }
    ::setenv("KORVAN_HOME", argv[1], 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    korvan::setup::TWaitWin wait;
    korvan::setup::SetupManager setup;
    setup.ConnectEvents();
    setup.ShowProgressOn(&wait);
    int reports = 0;
    QObject::connect(wait.ProgressBar1, &QProgressBar::valueChanged, [&reports] { ++reports; });
    setup.m_sMediumPath = std::string(argv[2]) + "/";
    setup.ReadMediumDatabase();
    if (setup.m_nMediumState != korvan::chartloading::MediumState::NotInstalled) {
        std::fprintf(stderr, "no database to install on %s\n", argv[2]);
        return 3;
    }
    wait.show();
    const int32_t result = setup.InstallDatabase();
    wait.hide();
    std::printf("%d %d %ld\n", result, reports, PeakResidentKb());
    return result == 0 ? 0 : 1;
}
