// The first-run conversion of settings written by older versions, run while [Setup]
// release_ver is missing (that is, until the first save).

#include <array>
#include <string>

#include "apps/setup/settings/SetupSettings.h"
#include "apps/setup/settings/SetupTables.h"
#include "core/settings/SettingsBlock.h"

namespace korvan::setup {

namespace {

core::SettingsBlock_typ& B = core::SettingsBlock;

uint8_t& PortOf(Slot s) { return B.sensor_port[static_cast<std::size_t>(SlotIndex(s))]; }
uint8_t& KindOf(Slot s) { return B.sensor_id[static_cast<std::size_t>(SlotIndex(s))]; }

// Bit 7 of an output mask was the old way to hand a port's input to an option.
constexpr int32_t kOldOptionBit = 0x80;

}  // namespace

void ConvertOldSettings(const core::ProgramForSettings& messages)
{
    for (int n = 1; n <= kComPorts; ++n) {
        if ((B.port_xmit[n - 1] & kOldOptionBit) != 0)
            messages.Show({"Select OPTION using data from input port " + std::to_string(n) + "!",
                           "New Setup modification!", core::MessageIcon::Warning});
    }

    KindOf(Slot::RadarTargets1) = KindOf(Slot::RadarTargets2) = kind::TTM;
    KindOf(Slot::RadarCursor1) = KindOf(Slot::RadarCursor2) = kind::RSD;
    KindOf(Slot::Ais) = kind::AIS;
    KindOf(Slot::RelWind) = kind::MWV;
    KindOf(Slot::Route) = kind::WPL;
    for (int slot = 17; slot <= kSlots; ++slot) B.sensor_id[static_cast<std::size_t>(slot - 1)] = kind::None;
    KindOf(Slot::Navtex) = kind::NRX;
    KindOf(Slot::Camera) = kind::Flir;
    KindOf(Slot::ControlUnit) = kind::Rcu18;
    KindOf(Slot::TrackControl) = kind::NP2025;
    KindOf(Slot::MonitorControl) = kind::Hatte;

    // The options and the voyage data take the active serial ports that no slot uses.
    std::array<bool, kComPorts + 1> used{};
    for (const uint8_t port : B.sensor_port)
        if (IsComPort(port)) used[port] = true;
    for (const Slot s : {Slot::Options1, Slot::Options2, Slot::Options3, Slot::VoyageData}) {
        uint8_t taken = kNoPort;
        for (int port = kFirstCom; port <= kLastCom && taken == kNoPort; ++port) {
            if (B.port_active[port - 1] != 0 && !used[static_cast<std::size_t>(port)]) {
                taken = static_cast<uint8_t>(port);
                used[static_cast<std::size_t>(port)] = true;
            }
        }
        PortOf(s) = taken;
    }

    if (B.port_alarm < 25) {
        PortOf(Slot::AlarmControl) = static_cast<uint8_t>(B.port_alarm + 1);
    } else {
        PortOf(Slot::AlarmControl) = kNoPort;
        KindOf(Slot::AlarmControl) = kind::Digi;
    }
    PortOf(Slot::Navtex) = kNoPort;
}

}  // namespace korvan::setup
