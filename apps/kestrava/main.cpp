// Kestrava, the main chart program.

#include "apps/kestrava/KestravaEntry.h"
#include "core/colours/ApplicationLook.h"
#include "mainwindow/startup/SystemPower.h"
#include "platform/vcl/GuardedApplication.h"
#include "platform/vcl/Service.h"
#include "platform/win/ProgramUsage.h"
#include "platform/win/TerminationSignals.h"

namespace {

constexpr const char* kUsage =
    "Usage: Kestrava [/NOSPLASH]\n"
    "The main chart program of the chart display, on the program folder (the folder of the program, or\n"
    "$KORVAN_HOME when set).\n"
    "  /NOSPLASH   start without the splash window (any letter case)\n";

}  // namespace

int main(int argc, char** argv)
{
    if (korvan::win::HelpAsked(argc, argv)) return korvan::win::PrintUsage(kUsage);
    korvan::vcl::GuardedApplication app(argc, argv, korvan::kestrava::HandleEscapedError);
    korvan::core::InstallApplicationLook();
    korvan::win::QuitOnTerminationSignals();  // SIGTERM and SIGINT end the program by its own exit
    // The bridge exit switches this computer off.
    korvan::mainwindow::SystemdPower power;
    korvan::vcl::ScopedService<korvan::mainwindow::SystemPower> usePower(power);
    return korvan::kestrava::WinMain(QCoreApplication::arguments().mid(1));
}
