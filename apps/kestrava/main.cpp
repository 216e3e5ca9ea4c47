// Kestrava, the main chart program.

#include "apps/kestrava/KestravaEntry.h"
#include "core/colours/ApplicationLook.h"

int main(int argc, char** argv)
{
    korvan::kestrava::KestravaApplication app(argc, argv);
    korvan::core::InstallApplicationLook();
    return korvan::kestrava::WinMain(QCoreApplication::arguments().mid(1));
}
