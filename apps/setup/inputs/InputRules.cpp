/*
 * Holds the rules of the sensor input grid: which port a row may take, what its cells show, which
 * rows clash, which rate applies and whether typed network fields are acceptable. The functions
 * work directly on the shared settings block, and ChooseKind also writes to it. The kind and
 * autopilot type it stores decide what RateForChoice allows on the alarm and track control rows,
 * so a new kind must be stored before its rate is asked for.
 */
#include "apps/setup/inputs/InputRules.h"

#include <algorithm>

#include "apps/setup/settings/SetupValues.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "platform/win/TextCodec.h"

namespace korvan::setup {

namespace {

// A reference, not a copy: what ChooseKind writes through it is at once visible to all other users
// of the block.
core::SettingsBlock_typ& B = core::SettingsBlock;

int PortOfRow(int row) { return B.sensor_port[SlotOfRow(row)]; }
bool IsEquipmentRow(int row) { return row >= kFirstEquipmentRow; }

// The descriptions some kinds bring; an autopilot's is its label on the "Track Control" page.
struct KindDescription {
    uint8_t code;
    const char* text;
};
// None is listed with an empty text on purpose: choosing it sets the description to empty, while a
// kind missing from the table leaves sensorText as KindChoice starts it.
constexpr KindDescription kKindDescriptions[] = {
    {kind::OrcaStreamers, "Orca streames"}, {kind::TrinavStreamers, "Trinav streamers"},
    {kind::VhfBearing, "VHF bearing"},      {kind::OpticalBearing, "Optical bearing"},
    {kind::CurrentNightNav, "Current Night Nav."}, {kind::Flir, "Flir Thermal camera"},
    {kind::DynamicObjects, "Dynamic objects"}, {kind::None, ""},
    {kind::RollsRoyce, "Rolls Royce"},      {kind::NCS, "NCS"},
    {kind::Kongsberg, "Kongsberg"},         {kind::SecureSync, "M-SecureSync"},
    {kind::Brunvoll, "Brunvoll"},           {kind::Schottel, "Schottel"},
};

}  // namespace

PortRoles CurrentPortRoles()
{
    return {B.fitness_alarm_port, Values.fitness_alarm_mode, Values.vdr_port, Values.ins_port,
            Values.monitor_forward_port};
}

std::optional<std::string> PortChoiceRefusal(int row, int item, const PortRoles& roles)
{
    // Must come first: a role without a port can hold kNoPort too, and clearing a row would then
    // be refused as a clash.
    if (item == kNoPort) return std::nullopt;
    if (roles.bnwasMode == kBnwasDigi && item == roles.bnwasPort) return "Port is set for BNWAS use.";
    if (item == roles.monitorForwardPort) return "Port is set for monitor forwarding (See Brisline.ini).";
    // BNWAS in Digi mode and monitor forwarding block their port for every row; the VDR, INS and
    // BNWAS Eve ports below are closed to equipment rows only.
    if (!IsEquipmentRow(row)) return std::nullopt;
    if (item == roles.vdrPort) return "Port is set for alarm VDR use.";
    if (item == roles.insPort) return "Port is set for alarm INS use.";
    if (roles.bnwasMode == kBnwasEve && item == roles.bnwasPort) return "Port is set for BNWAS use.";
    return std::nullopt;
}

std::array<std::string, 6> GridRowCells(int row, bool window450Exists)
{
    const std::size_t s = SlotOfRow(row);
    const int port = B.sensor_port[s];
    std::array<std::string, 6> cells;
    cells[0] = std::string(Row(row).label);
    cells[1] = std::string(KindText(B.sensor_id[s]));
    cells[2] = std::string(PortShortName(port));
    if (port <= kLastCom) {
        // The array starts with port 1, so port 3 reads port_baud[2]; a row without a port has no
        // entry and shows kRateNone.
        cells[3] = std::string(RateText(port == kNoPort ? kRateNone : B.port_baud[port - 1]));
    } else if (IsIpPort(port)) {
        const int n = port - kFirstIp;
        cells[3] = win::LoadFixedText(B.tcp_adr[n], sizeof B.tcp_adr[n]);
        cells[4] = B.tcp_port[n] <= 0 ? "----" : std::to_string(B.tcp_port[n]);
    } else if (port == kSfPort && window450Exists) {
        // These values are held per sensor slot, not per port, so rows that share this port each
        // show their own. Without the 450 window both cells stay empty.
        cells[3] = core::IniGlobals.sensor_iec_sfi[s];
        cells[4] = std::to_string(core::IniGlobals.sensor_iec_port[s]);
    }
    cells[5] = win::LoadFixedText(B.sensor_txt[s], sizeof B.sensor_txt[s]);
    return cells;
}

std::array<bool, kInputRows> ConflictFlags(int monitorForwardPort)
{
    std::array<int, kSfPort + 1> users{};
    // Counts the rows on each port, with the port number as index; a stored port must therefore
    // lie between 0 and kSfPort.
    for (int r = 1; r <= kInputRows; ++r) ++users[static_cast<std::size_t>(PortOfRow(r))];
    std::array<bool, kInputRows> flags{};
    auto flagPort = [&](int port) {
        for (int r = 1; r <= kInputRows; ++r)
            if (PortOfRow(r) == port) flags[static_cast<std::size_t>(r - 1)] = true;
    };
    // Sharing is a conflict only if one of these rows takes part. With the alarm row and one other
    // row on port 3, users[3] is 2 and both are flagged; two ordinary rows on one port are not.
    for (const int exclusive : {kAlarmRow, kCameraRow, kControlUnitRow, kTrackControlRow, kVoyageDataRow, kMonitorRow}) {
        const int port = PortOfRow(exclusive);
        if (port != kNoPort && users[static_cast<std::size_t>(port)] > 1) flagPort(port);
    }
    // One row on the forwarding port is enough for a flag, as forwarding itself is not counted in
    // users.
    if (monitorForwardPort != kNoPort) flagPort(monitorForwardPort);
    return flags;
}

int ShownRate(int row)
{
    const int port = PortOfRow(row);
    const int stored = IsComPort(port) ? B.port_baud[port - 1] : kRateNone;
    // Rows with a prescribed rate show it whatever the block holds; the monitor row shows 9600
    // unless 19200 is stored.
    switch (row) {
    case kAlarmRow:
    case kCameraRow: return kRate4800;
    case kControlUnitRow: return kRate19200;
    case kMonitorRow: return stored == kRate19200 ? kRate19200 : kRate9600;
    case kTrackControlRow: return B.tc_ap_type == kApAP80 ? kRate38400 : kRate4800;
    default: return stored;
    }
}

int RateForChoice(int row, int port, int chosen)
{
    // Handled before the test for no port, so the alarm row gets a rate even without one.
    if (row == kAlarmRow) {
        // 4800 always; 38400 only for ALF, the third kind the row offers.
        const bool alf = B.sensor_id[SlotOfRow(row)] == Row(row).codes[2];
        return chosen == kRate38400 && alf ? kRate38400 : kRate4800;
    }
    if (port == kNoPort) return kRateNone;
    switch (row) {
    case kCameraRow: return kRate4800;
    case kControlUnitRow: return kRate19200;
    case kTrackControlRow:
        if (B.tc_ap_type == kApAP80) return kRate38400;
        // Only this autopilot type leaves the rate to the user; the others on this row get 4800.
        return B.tc_ap_type == kApNP5500 ? chosen : kRate4800;
    case kMonitorRow: return chosen == kRate9600 || chosen == kRate19200 ? chosen : kRate9600;
    default: return chosen;
    }
}

KindChoice ChooseKind(int row, int position)
{
    KindChoice choice;
    const InputRow& r = Row(row);
    // A position outside the row's kinds, such as -1 for no selection, changes nothing in the
    // block.
    if (position < 0 || position >= r.codeCount) return choice;
    const uint8_t code = r.codes[static_cast<std::size_t>(position)];
    B.sensor_id[SlotOfRow(row)] = code;
    // The two radar target slots share one kind, so a choice in either row is written to both.
    if (r.slot == Slot::RadarTargets1 || r.slot == Slot::RadarTargets2) {
        B.sensor_id[SlotIndex(Slot::RadarTargets1)] = code;
        B.sensor_id[SlotIndex(Slot::RadarTargets2)] = code;
    }
    // Zero is a valid autopilot type; only a negative result means that the kind is no autopilot.
    if (const int type = AutopilotTypeOfKind(code); type >= 0) {
        B.tc_ap_type = static_cast<uint8_t>(type);
        choice.sensorText = std::string(AutopilotLabel(type));
        choice.autopilot = true;
        return choice;
    }
    for (const KindDescription& k : kKindDescriptions)
        if (k.code == code) choice.sensorText = k.text;
    return choice;
}

namespace {

// Digits only, at most `digits` of them, at least one.
bool AllDigits(const std::string& text, size_t digits)
{
    // The length limit also keeps std::stoi within range for the callers, who convert only after
    // this test has passed.
    return !text.empty() && text.size() <= digits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsDottedAddress(const std::string& address)
{
    size_t parts = 0, start = 0;
    while (true) {
        const size_t dot = address.find('.', start);
        const std::string part = address.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // An empty part fails here, which refuses "10.0.0." and "10..0.1"; "10.0.1" passes each
        // part but ends with a count of 3.
        if (!AllDigits(part, 3) || std::stoi(part) > 255) return false;
        ++parts;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts == 4;
}

}  // namespace

std::optional<std::string> NetworkFieldsRefusal(const std::string& address, const std::string& port)
{
    std::string reasons;
    if (!IsDottedAddress(address)) reasons = "\"" + address + "\" is no address (n.n.n.n, n 0-255)";
    // Both fields are checked so that one message can name both. Address "1.2.3" with port "70000"
    // gives two reasons joined by a comma; port "0" is accepted.
    if (!AllDigits(port, 5) || std::stoi(port) > 65535)
        reasons += (reasons.empty() ? "\"" : ", \"") + port + "\" is no port (0-65535)";
    if (reasons.empty()) return std::nullopt;
    return "Not stored: " + reasons + ".";
}

}  // namespace korvan::setup
