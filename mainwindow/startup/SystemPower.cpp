#include "mainwindow/startup/SystemPower.h"

#include "platform/vcl/Service.h"
#include "platform/win/Process.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

bool SystemdPower::PowerOff()
{
    std::string error;
    if (!win::Process::Start("systemctl", {"poweroff"}, {}, &error)) {
        win::LogError("TForm1::ExitExecute", "the computer cannot be switched off: " + error);
        return false;
    }
    return true;
}

namespace {

class NoPowerControl final : public SystemPower {
public:
    bool PowerOff() override
    {
        win::LogError("TForm1::ExitExecute", "no power control installed: the computer is not switched off");
        return false;
    }
};

}  // namespace

SystemPower& SystemPowerService()
{
    static NoPowerControl none;
    return vcl::CurrentService<SystemPower>(none);
}

}  // namespace korvan::mainwindow
