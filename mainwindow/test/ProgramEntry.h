#pragma once
// The start of the main program as a user gets it from tools/run.sh, up to the making of its
// windows, in a program folder that has the installation's files (the alert sounds, the legend
// pictures, the chart signature key): the program's connections of its entry, then its splash,
// whose showing finds the chart engine and toolkit installed (the engine is installed into the
// program folder at the first start: version 5.10). A test that needs the start without the
// splash ("/NOSPLASH", versions not looked for) names Splash::Suppressed and says why.

#include "core/startup/ProgramFiles.h"
#include "core/startup/Splash.h"
#include "mainwindow/root/CompositionRoot.h"
#include "platform/win/Paths.h"

namespace korvan::mainwindow::test {

enum class Splash { Shown, Suppressed };

inline void EnterAsTheProgram(Splash splash = Splash::Shown)
{
    core::InstallProgramFiles(KORVAN_PROGRAMS_DIR, win::ProgramFolder());
    ConnectForProgramEntry();
    if (splash == Splash::Shown) core::ShowSplash();
}

}  // namespace korvan::mainwindow::test
