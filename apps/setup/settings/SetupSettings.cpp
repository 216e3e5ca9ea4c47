/*
 * Loads and saves the Setup program's settings, which live in shared globals: the block,
 * core::IniGlobals and Values. A load fills the block first, because its values are the defaults
 * of the ini keys, then runs the sections of SetupIniSections in order and brings the role ports
 * into range. A save first derives the dependent fields from the slots, then writes the block file
 * and after it the ini in one batch. Errors thrown while the ini is handled are caught here and
 * end as a log entry, a message and a flag in the returned result.
 */
#include "apps/setup/settings/SetupSettings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <system_error>

#include "apps/setup/settings/SetupTables.h"
#include "apps/setup/settings/SetupValues.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/MainIni.h"
#include "core/settings/SecretSettings.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace korvan::setup {

namespace fs = std::filesystem;

namespace {

core::SettingsBlock_typ& B = core::SettingsBlock;

constexpr const char* kValidityText =
    "Start and stop Brisline / KORVAN.\r\nIf charts has not been installed proceed with chart installation "
    "before start/stop Brisline/ECDIS.\r\nIf this message still appears, update this Setup program";
constexpr const char* kWriteErrorText =
    "Restart Setup and reset values (change up/down) and try again!\r\nIf message persist call Support!";
// Only the presence of this file in the settings folder counts; its content is not read.
constexpr const char* kReplicationMarker = "SetRtReplicateActive.txt";

void Warn(const core::ProgramForSettings& messages, std::string text, std::string caption)
{
    messages.Show({std::move(text), std::move(caption), core::MessageIcon::Warning});
}

std::string Lower(std::string s)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which letters beyond ASCII can have as plain char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The sections the file names more than once; only the first of each is read and written.
std::vector<std::string> RepeatedSections(const fs::path& file)
{
    // A missing or unreadable file makes the first getline fail, so the list is simply empty.
    std::ifstream in(file, std::ios::binary);
    std::map<std::string, int> count;
    std::vector<std::string> order;
    std::string line;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t");
        const auto close = line.find(']');
        if (first == std::string::npos || line[first] != '[' || close == std::string::npos || close < first) continue;
        const std::string name = line.substr(first + 1, close - first - 1);
        // Names are counted without regard to case, so [Setup] and [SETUP] are the same section.
        // Testing for exactly 2 reports a section once, however often it recurs, in the spelling
        // of its second heading.
        if (++count[Lower(name)] == 2) order.push_back(name);
    }
    return order;
}

void ShowBlockRefusal(const core::ProgramForSettings& messages, const BlockReadResult& block)
{
    // A missing file is no refusal and brings no message here.
    if (block.result != BlockRead::Rejected && block.result != BlockRead::Unreadable) return;
    std::string text = std::string(core::kSettingsBlockFileName) + " cannot be used: " + block.reason +
                       ".\r\nSetup starts from empty settings and the values of " + core::kMainIniName + ".";
    if (block.result == BlockRead::Rejected)
        text += "\r\nThe file is kept as " + std::string(core::kSettingsBlockFileName) + core::kRejectedBlockSuffix + ".";
    Warn(messages, std::move(text), "Data file refused!");
}

void ShowNotes(const core::ProgramForSettings& messages, const std::vector<std::string>& notes)
{
    if (notes.empty()) return;
    std::string text = std::string("These values of ") + core::kMainIniName +
                       " are not used as they stand; the next save writes the values in use:";
    for (const std::string& n : notes) text += "\r\n" + n;
    Warn(messages, std::move(text), "Settings not used!");
}

// Runs after the ini, even when its reading failed, because a value kept from the block has not
// passed the row checks. A port of 14 becomes 0, and a mode that is neither of the two known ones
// becomes kBnwasDigi.
void ClampRolePorts()
{
    auto inRange = [](int32_t port) { return port >= 0 && port <= kLastCom ? port : 0; };
    Values.vdr_port = inRange(Values.vdr_port);
    Values.ins_port = inRange(Values.ins_port);
    B.fitness_alarm_port = inRange(B.fitness_alarm_port);
    Values.monitor_forward_port = inRange(Values.monitor_forward_port);
    if (Values.fitness_alarm_mode != kBnwasDigi && Values.fitness_alarm_mode != kBnwasEve)
        Values.fitness_alarm_mode = kBnwasDigi;
}

// Returns a reference into the block, so assigning to the result would change the slot's port.
uint8_t& PortOf(Slot s) { return B.sensor_port[static_cast<std::size_t>(SlotIndex(s))]; }

}  // namespace

SettingsLoadReport LoadSetupSettings(const fs::path& folder, const core::ProgramForSettings& messages)
{
    SettingsLoadReport report;
    // The block has to be loaded before the ini: the other way round it would overwrite the keys
    // just read.
    report.block = LoadSetupBlock(folder);
    ShowBlockRefusal(messages, report.block);
    // A zeroed block has no mark either, so this message also follows a missing or refused file.
    if (!BlockHasSaveMarker()) Warn(messages, kValidityText, "Data file validation error!");

    const fs::path iniPath = core::MainIniPath(folder);
    for (const std::string& name : RepeatedSections(iniPath))
        report.notes.push_back("[" + name + "] is given more than once: only the first is read");
    try {
        win::IniFile ini(iniPath);
        // The context points at the report's own list, so notes gathered before an error are still
        // shown.
        core::ReadContext ctx{ini, messages, {}, {}, {}, &report.notes};
        for (const core::IniSection& section : SetupIniSections()) core::ReadSection(section, ctx);
    } catch (const std::exception& e) {
        // What was read before the error stays in the settings; the remaining keys keep the values
        // they had.
        win::LogError("LoadSetupSettings", iniPath.string() + ": " + e.what());
        Warn(messages, "Check Brisline.ini file !", ".ini file read Error !");
        report.iniReadFailed = true;
    }
    ClampRolePorts();
    ShowNotes(messages, report.notes);
    return report;
}

// Rebuilds the port flags from nothing and then fixes the rates and outputs of the equipment
// slots. The steps build on each other: later ones override the flags set by earlier ones.
void ReadControlsIntoSettings()
{
    // Active ports: those the slots use, the serial ports that send, less the unused inputs.
    for (uint8_t& flag : B.port_active) flag = 0;
    // Port numbers start at 1 and flags at 0, so IP 1 (port 13) sets flag 12. "SF" (17) and "no
    // port" have no flag here.
    for (const uint8_t port : B.sensor_port)
        if (port >= kFirstCom && port <= kLastIp) B.port_active[port - 1] = 1;
    // Only the low four bits make a port a sender: 0x01 sets the flag, 0x10 alone does not.
    for (int n = 1; n <= kComPorts; ++n)
        if ((B.port_xmit[n - 1] & 0x0F) != 0) B.port_active[n - 1] = 1;
    // Has to follow the slot loop, since it takes back the flag of a network input that a slot
    // names but that has no port number.
    for (int i = 0; i < kIpInputs; ++i)
        if (B.tcp_port[i] == 0) B.port_active[kFirstIp - 1 + i] = 0;

    // The baud and output tables hold COM 1-12; numbers above exist only as block bytes.
    auto baud = [](int p) -> uint8_t& { return B.port_baud[p - 1]; };
    auto clearOutputs = [](int p) { B.port_xmit[p - 1] = 0; };
    const int monitor = PortOf(Slot::MonitorControl);
    if (IsComPort(monitor)) {
        // The monitor may run at 9600 or 19200, so either choice is kept; anything else becomes
        // 9600.
        if (baud(monitor) != kRate9600 && baud(monitor) != kRate19200) baud(monitor) = kRate9600;
        clearOutputs(monitor);
    }
    const int autopilot = PortOf(Slot::TrackControl);
    if (IsComPort(autopilot)) {
        // AP80 gets 38400, NP5500 keeps the rate chosen by the user, and the other types get 4800.
        if (B.tc_ap_type == kApAP80)
            baud(autopilot) = kRate38400;
        else if (B.tc_ap_type != kApNP5500)
            baud(autopilot) = kRate4800;
    }
    // Sets the flag again after the pass over unused inputs: an autopilot on IP 2 (port 14) with
    // tcp_port[1] at 0 was cleared there and is active again here.
    if (autopilot >= kFirstCom && autopilot <= kLastIp) B.port_active[autopilot - 1] = 1;
    for (const Slot s : {Slot::ControlUnit, Slot::Camera, Slot::Navtex}) {
        const int p = PortOf(s);
        if (!IsComPort(p)) continue;
        baud(p) = s == Slot::ControlUnit ? kRate19200 : kRate4800;
        clearOutputs(p);
    }
    const int alarm = PortOf(Slot::AlarmControl);
    // port_alarm counts from 0, so COM 5 is stored as 4; no port needs its own value because 0
    // already means COM 1.
    B.port_alarm = alarm != kNoPort ? static_cast<uint8_t>(alarm - 1) : core::kNoAlarmPort;
    // Outputs exist for serial ports only, so the test also keeps the index inside the table. The
    // port stays active, as its flag came from the slot.
    if (B.port_alarm < kComPorts) B.port_xmit[B.port_alarm] = 0;
}

int ReleaseVersionOfLabel(const std::string& label)
{
    const std::string last = label.size() >= 2 ? label.substr(label.size() - 2) : label;
    return static_cast<int>(std::strtol(last.c_str(), nullptr, 10));
}

std::string CaptionForIni(const std::string& caption)
{
    std::string text = caption;
    for (char& c : text) {
        if (c == '[') c = '(';
        if (c == ']') c = ')';
    }
    return text;
}

SettingsSaveResult SaveSetupSettings(const fs::path& folder, const core::ProgramForSettings& messages)
{
    // The kind in slot 21 is the source here: ALF gives type 2, ALR gives type 1 with the
    // acknowledge flag set, and other kinds give 0. This has to precede both writes, so that the
    // two files agree.
    const uint8_t alarmKind = B.sensor_id[static_cast<std::size_t>(SlotIndex(Slot::AlarmControl))];
    B.alr_ack_alarm = alarmKind == kind::ALR ? 1 : 0;
    B.alarm_com_type = static_cast<int16_t>(alarmKind == kind::ALF ? 2 : alarmKind == kind::ALR ? 1 : 0);
    for (int n = 0; n < core::kNetworkInputs; ++n)
        if (B.tcp_port[n] == 2222 && win::LoadFixedText(B.tcp_adr[n], sizeof B.tcp_adr[n]) == "0.0.0.0")
            B.tcp_port[n] = 0;
    ReadControlsIntoSettings();

    SettingsSaveResult result;
    // A failed block write does not stop the save; the ini is still written and the caller sees
    // the flag.
    result.blockWritten = bool(core::SaveSettingsBlock(folder, B));

    const fs::path iniPath = core::MainIniPath(folder);
    try {
        win::IniFile ini(iniPath);
        {
            // The inner braces end the batch before LastWriteResult is asked below.
            win::IniFile::BatchScope batch(ini);
            const auto& sections = SetupIniSections();
            // Leaves out the last section, which follows the [Info] keys. Writing the test as i +
            // 1 avoids the wrap of an unsigned size minus 1.
            for (std::size_t i = 0; i + 1 < sections.size(); ++i) core::WriteSection(ini, sections[i], messages);
            if (Values.sounderConverted) ini.WriteBool("ShipData", "sounder_set_to_desi", true);
            if (Values.draughtConverted) ini.WriteBool("Setup", "draught_set_to_desi", true);
            // Back to tenths, the reverse of OffCourseRule: 15 degrees are written as 150.
            ini.WriteInteger("Setup", "off_course_alarm_limit", Values.off_course_alarm_limit * 10);
            // Once this key is in the file, its default of -1 no longer applies, and that default
            // is what starts the first-run conversion.
            ini.WriteInteger("Setup", "release_ver", ReleaseVersionOfLabel(kVersionLabel));
            // A password that cannot be stored is only logged; the other keys are still written
            // and iniWritten does not show it.
            if (!core::WriteSecretSetting(folder, ini, core::kAisPasswordKey.section, core::kAisPasswordKey.key,
                                          Values.ais_password))
                win::LogError("SaveSetupSettings", "the AIS password was not saved");
            core::MoveSecretSetting(folder, ini, core::kTransferPasswordKey.section, core::kTransferPasswordKey.key);
            ini.WriteString("Info", "Setup", kVersionLabel);
            ini.WriteString("Info", "Caption", CaptionForIni(Values.caption));
            std::error_code ec;
            // With the error code, exists does not throw on a file system error, which would
            // abandon the save; it counts as no marker.
            ini.WriteBool("Info", "replication_active", fs::exists(folder / kReplicationMarker, ec));
            core::WriteSection(ini, sections.back(), messages);  // [Options]
            // Both keys get the same number, so the value in use is found again whichever of them
            // a reader takes.
            ini.WriteInteger("Options", "ncs_ecdis_id", Values.ecdis_id);
            ini.WriteBool("Setup", "use_navtor_sdk", false);
        }
        result.iniWritten = bool(ini.LastWriteResult());
        if (!result.iniWritten) win::LogError("SaveSetupSettings", ini.LastWriteResult().error);
    } catch (const std::exception& e) {
        win::LogError("SaveSetupSettings", iniPath.string() + ": " + e.what());
    }
    // An exception leaves iniWritten false, so this one message covers both a failed write and an
    // error on the way.
    if (!result.iniWritten) Warn(messages, kWriteErrorText, ".ini file write Error !");
    return result;
}

}  // namespace korvan::setup
