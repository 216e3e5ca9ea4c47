#pragma once
// The link to the control-unit keyboard driver qeld.dll (the bridge control unit's keyboard
// and trackball on a serial port): loaded by name when present, asked whether the control
// unit is connected ("_QELDGetStat", 2 = connected) and told which serial port the unit uses
// ("_QELDPutSPort"). Without the library, or without both entries, the link is off and every
// call does nothing.

#include <cstdint>
#include <memory>

#include "core/startup/DriverLibraries.h"

namespace korvan::setup {

inline constexpr int32_t kControlUnitConnected = 2;

class ControlUnitLink {
public:
    // Loads the library through `loader`; true when both entries were found.
    bool Load(core::DriverLibraryLoader& loader);
    bool Loaded() const { return getStat_ != nullptr && putPort_ != nullptr; }
    // The driver's status; 0 without the link.
    int32_t GetStat() const;
    void PutSPort(int32_t slotPortNumber) const;

private:
    using PutPort = void (*)(int32_t);
    std::unique_ptr<core::DriverLibrary> library_;
    core::DriverStatus getStat_ = nullptr;
    PutPort putPort_ = nullptr;
};

}  // namespace korvan::setup
