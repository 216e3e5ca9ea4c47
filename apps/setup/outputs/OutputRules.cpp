/*
 * Works out which COM ports are free from the settings in memory, counting equipment inputs and
 * the BNWAS, VDR, monitor forward and INS ports as taken. Applying the result writes masks and
 * rates into the settings block. The refusal check relies on the free ports handed to it and does
 * not work them out anew.
 */
#include "apps/setup/outputs/OutputRules.h"

#include "apps/setup/settings/SetupValues.h"
#include "core/settings/SettingsBlock.h"

namespace korvan::setup {

namespace {

core::SettingsBlock_typ& B = core::SettingsBlock;

constexpr Slot kEquipmentInputs[] = {Slot::AlarmControl, Slot::Navtex,         Slot::ControlUnit,
                                     Slot::TrackControl, Slot::MonitorControl, Slot::VoyageData};

bool OnComPort(int port) { return port >= 1 && port <= kComPorts; }

}  // namespace

FreePorts FreeOutputPorts()
{
    FreePorts free;
    free.fill(true);
    const auto take = [&free](int port) {
        // Port 0 and ports above COM 12 have no entry in the array and are skipped; taking a port
        // twice changes nothing.
        if (OnComPort(port)) free[static_cast<std::size_t>(port - 1)] = false;
    };
    for (Slot s : kEquipmentInputs) take(B.sensor_port[SlotIndex(s)]);
    take(B.fitness_alarm_port);
    take(Values.vdr_port);
    take(Values.monitor_forward_port);
    take(Values.ins_port);
    return free;
}

FreePorts ApplyOutputEnabling()
{
    const FreePorts free = FreeOutputPorts();
    std::array<bool, kComPorts> rowPort{};
    for (int r = 1; r <= kInputRows; ++r) {
        const int port = B.sensor_port[SlotIndex(Row(r).slot)];
        if (OnComPort(port)) rowPort[static_cast<std::size_t>(port - 1)] = true;
    }
    for (std::size_t p = 0; p < kComPorts; ++p) {
        // A taken port loses its mask but keeps its rate. A free port keeps its mask, and its rate
        // is reset only when no grid row uses it, so a row's input rate survives.
        if (!free[p])
            B.port_xmit[p] = 0;
        else if (!rowPort[p])
            B.port_baud[p] = kRate4800;
    }
    return free;
}

std::optional<RoleRefusal> RoleChoiceRefusal(OutputRole role, int item, int storedPort, const FreePorts& free)
{
    // The stored port must pass first: a stored VDR port, for example, is already marked as taken
    // by its own role and would be refused.
    if (item == 0 || item == storedPort || !OnComPort(item)) return std::nullopt;
    const bool isFree = free[static_cast<std::size_t>(item - 1)];
    const std::string inUse = "Output on selected port is already in use!";
    switch (role) {
    case OutputRole::Vdr:
        if (!isFree) return RoleRefusal{inUse, "Not allowed as VDR output port !"};
        break;
    case OutputRole::Ins:
        if (!isFree) return RoleRefusal{inUse, "Not allowed as INS output port !"};
        break;
    case OutputRole::AutopilotPosition:
        if (!isFree) return RoleRefusal{inUse, "Not allowed as NP5500 GGA output port !"};
        break;
    case OutputRole::Bnwas:
        if (Values.fitness_alarm_mode == kBnwasDigi) {
            if (B.port_active[item - 1] != 0 || !isFree)
                return RoleRefusal{"Selected port is already in use!", "Not allowed as digital BNWAS port !"};
        } else if (!isFree) {
            return RoleRefusal{inUse, "Not allowed as nmea BNWAS output port !"};
        }
        break;
    }
    return std::nullopt;
}


}  // namespace korvan::setup
