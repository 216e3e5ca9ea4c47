#pragma once
// The rules of the sensor input grid of the "Nmea Data" page, on the settings in memory: what
// each grid row shows, which rows clash, which port choices are refused, the fixed rates of
// the equipment rows and what choosing a sentence kind does to the slots.

#include <array>
#include <optional>
#include <string>

#include "apps/setup/settings/SetupTables.h"

namespace korvan::setup {

// The output roles of the serial ports that port choices are tested against (0 none).
struct PortRoles {
    int bnwasPort = 0;
    int bnwasMode = 0;  // kBnwasDigi or kBnwasEve
    int vdrPort = 0;
    int insPort = 0;
    int monitorForwardPort = 0;
};
PortRoles CurrentPortRoles();

// The refusal text when port list item `item` (0-17) may not be chosen for grid row `row`;
// none when the choice is allowed. Item 0 ("----") is always allowed.
std::optional<std::string> PortChoiceRefusal(int row, int item, const PortRoles& roles);

// The six cells of grid row `row`: "Sensor", "NMEA", "Source", "Baud/Address", "Port", "Info".
// The SF input's cells show the slot's SFI and group port only while the 450 window exists.
std::array<std::string, 6> GridRowCells(int row, bool window450Exists);

// The rows drawn in red: every row on the port of an exclusive row ("Alarm ctrl.", "Camera",
// "Control unit", "Trackcontrol", "Voyage data", "Monitor ctrl.") that more than one row uses,
// and every row on the monitor forwarding port. Index 0 is row 1.
std::array<bool, kInputRows> ConflictFlags(int monitorForwardPort);

// The rate the Input tab's rate list shows for a row on a serial port: the fixed rate of the
// fixed-rate rows, else the port's stored rate.
int ShownRate(int row);

// The rate index a rate choice (0-4) stores for a row on `port` (the fixed-rate rules).
int RateForChoice(int row, int port, int chosen);

// What choosing the sentence kind at list position `position` of a row did: the slot's kind
// is set (the two radar target inputs always alike), the autopilot type with an autopilot's
// code. `sensorText` is the description the choice puts into the text field, when it does.
struct KindChoice {
    std::optional<std::string> sensorText;
    bool autopilot = false;
};
KindChoice ChooseKind(int row, int position);

// The slot of a row as a 0-based index into the block's slot tables.
inline std::size_t SlotOfRow(int row) { return static_cast<std::size_t>(SlotIndex(Row(row).slot)); }

// Why a network input's typed address (commas read as dots) or port cannot be stored, both
// reasons when both are wrong: an address is four dot-separated numbers of 0 to 255, a port a
// number of 0 to 65535; none when both can.
std::optional<std::string> NetworkFieldsRefusal(const std::string& address, const std::string& port);

}  // namespace korvan::setup
