// Kestrava, the main chart program.

#include "apps/kestrava/KestravaEntry.h"
#include "core/colours/ApplicationLook.h"
#include "platform/win/TerminationSignals.h"

int main(int argc, char** argv)
{
    korvan::kestrava::KestravaApplication app(argc, argv);
    korvan::core::InstallApplicationLook();
    korvan::win::QuitOnTerminationSignals();  // SIGTERM and SIGINT end the program by its own exit
    return korvan::kestrava::WinMain(QCoreApplication::arguments().mid(1));
}
