#pragma once
// Switching the bridge computer off at the end of the exit action, as a service
// (platform/vcl/Service.h). The main program's entry installs the production service for its
// run; without one installed (tests, tools that make the main window) the request is refused
// and logged, so that nothing but the real program can switch a computer off.

#include <string>

namespace korvan::mainwindow {

class SystemPower {
public:
    virtual ~SystemPower() = default;
    // Asks the system for a planned power-off; the result is not waited for. False when the
    // request could not even be made (logged).
    virtual bool PowerOff() = 0;
};

// Production: the system manager's power-off, started with an argument vector.
class SystemdPower final : public SystemPower {
public:
    bool PowerOff() override;
};

// For tests: counts the requests and never switches anything off.
class RecordingPower final : public SystemPower {
public:
    bool PowerOff() override
    {
        ++requests;
        return true;
    }
    int requests = 0;
};

// The installed service.
SystemPower& SystemPowerService();

}  // namespace korvan::mainwindow
