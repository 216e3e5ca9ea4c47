// Kestrava, the main chart program.

#include "apps/kestrava/KestravaEntry.h"
#include "core/colours/ApplicationLook.h"
#include "mainwindow/startup/SystemPower.h"
#include "platform/vcl/GuardedApplication.h"
#include "platform/vcl/Service.h"
#include "platform/win/TerminationSignals.h"

int main(int argc, char** argv)
{
    korvan::vcl::GuardedApplication app(argc, argv, korvan::kestrava::HandleEscapedError);
    korvan::core::InstallApplicationLook();
    korvan::win::QuitOnTerminationSignals();  // SIGTERM and SIGINT end the program by its own exit
    // The bridge exit switches this computer off.
    korvan::mainwindow::SystemdPower power;
    korvan::vcl::ScopedService<korvan::mainwindow::SystemPower> usePower(power);
    return korvan::kestrava::WinMain(QCoreApplication::arguments().mid(1));
}
