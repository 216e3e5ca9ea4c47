/*
 * Opens, closes, reopens and writes the serial ports, and drives the contact outputs of the alarm
 * and bridge watch ports. OpenComPort fills a PortTable entry; from then on WritePort reaches the
 * line through the entry's lock, which outlives the line when a device vanishes so that output
 * threads can go on calling. CloseVanishedPort marks such an entry and ReopenVanishedPorts puts a
 * new line into it. The alarm relay is switched on by SetAlarmRelay and released by
 * TickAlarmRelay's countdown.
 */
#include "sentences/ports/PortTable.h"

#include <cstdio>

#include "core/CoreNeeds.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/ProgramForSettings.h"
#include "platform/serial/BaudCodes.h"
#include "platform/serial/SerialPort.h"
#include "platform/win/Trace.h"
#include "sentences/navtex/NavtexSentences.h"
#include "sentences/targets/TargetSentences.h"
#include "sentences/decoder/SensorAcceptance.h"

namespace korvan::sentences {

std::array<PortEntry, kComPorts> PortTable;
std::mutex NetworkOutputLock;
int AlarmRelayCountdown = -1;

namespace {

// 25 rounds of the 100 ms pass hold the relay for about 2.5 seconds.
constexpr int kRelayRounds = 25;

SerialLineOpener& Opener() {
    static SerialLineOpener opener;
    return opener;
}

std::unique_ptr<serial::SerialLine> OpenLine(int index, int baudRate, bool quiet = false) {
    // An installed opener replaces the device path entirely, so its failures are not logged here.
    if (Opener()) return Opener()(index, baudRate);
    std::string error;
    auto port = serial::SerialPort::OpenCom(index + 1, baudRate, &error);
    if (!port && !quiet) win::LogError("OpenComPort", error);
    return port;
}

bool IsOpen(int index) { return index >= 0 && index < kComPorts && PortTable[index].handle; }

}  // namespace

void SetSerialLineOpener(SerialLineOpener opener) { Opener() = std::move(opener); }

int PortIndexOfNumber(int number) { return number >= 1 && number <= kComPorts ? number - 1 : kNoPort; }

// port_alarm already holds an index, so nothing is subtracted: 3 means COM4, and 255 falls outside
// the table and gives kNoPort.
int AlarmPortIndex() {
    const int index = core::SettingsBlock.port_alarm;
    return index < kComPorts ? index : kNoPort;
}

bool AlarmPortIsContact() { return core::SettingsBlock.alarm_com_type == 0; }
int VdrPortIndex() { return PortIndexOfNumber(core::IniGlobals.vdr_port); }
int InsPortIndex() { return PortIndexOfNumber(core::IniGlobals.ins_port); }
int MonitorForwardPortIndex() { return PortIndexOfNumber(core::IniGlobals.monitor_forward_port); }
int BnwasPortIndex() { return PortIndexOfNumber(core::SettingsBlock.fitness_alarm_port); }
bool BnwasPortIsContact() { return core::IniGlobals.fitness_alarm_mode == 0; }
int SensorSlotPortIndex(int slot) { return PortIndexOfNumber(SlotPort(slot)); }

// Replaces whatever the entry held. Lock and line are both dropped first, so no other thread may
// be using the port during the call; after a failed open the entry has neither.
bool OpenComPort(int index) {
    if (index < 0 || index >= kComPorts) return false;
    PortEntry& port = PortTable[index];
    port.lock.reset();
    port.handle.reset();
    port.vanished = false;

    // A reference, so an invalid code is corrected in the settings as well as for this opening.
    uint8_t& code = core::SettingsBlock.port_baud[index];
    if (!serial::IsValidBaudCode(code)) code = serial::kDefaultBaudCode;
    int baudCode = code;
    const int monitorPort = SensorSlotPortIndex(kSlotDisplayMonitor);
    // The forwarding port takes the monitor port's code for this opening only; its own stored code
    // is left alone.
    if (index == MonitorForwardPortIndex() && monitorPort != kNoPort)
        baudCode = core::SettingsBlock.port_baud[monitorPort];
    const int rate = serial::BaudRateOfCode(baudCode);

    port.handle = OpenLine(index, rate);
    if (!port.handle) return false;
    port.baudRate = rate;
    // Both contacts start released.
    if ((index == AlarmPortIndex() && AlarmPortIsContact()) || (index == BnwasPortIndex() && BnwasPortIsContact()))
        port.handle->SetDtr(false);
    // Made only once the line is open, because WritePort takes a missing lock to mean a closed
    // port.
    port.lock = std::make_unique<PortLock>();
    return true;
}

void OpenSerialPortsAtStartup(const std::function<void(const std::string&)>& splash,
                              const std::function<void(const core::OperatorMessage&)>& failed) {
    const int keypad = SensorSlotPortIndex(kSlotKeypad);
    const int bnwas = BnwasPortIndex();
    for (int index = 0; index < kComPorts; ++index) {
        PortTable[index].polled = false;
        PortTable[index].handle.reset();
        // Only the low byte of port_xmit counts: 0x100 alone does not open a port, 0x01 does.
        const bool wanted = core::SettingsBlock.port_active[index] || (core::SettingsBlock.port_xmit[index] & 0xFF) != 0 ||
                            index == bnwas || index == VdrPortIndex() || index == InsPortIndex() ||
                            index == MonitorForwardPortIndex();
        if (!wanted) continue;
        char text[64];
        std::snprintf(text, sizeof text, "Open Comport %d", index + 1);
        if (splash) splash(text);
        if (index == keypad) continue;  // the keypad driver owns it
        PortTable[index].polled = OpenComPort(index);
        if (!PortTable[index].polled) {
            std::snprintf(text, sizeof text, "Error open port: %d", index + 1);
            const core::OperatorMessage message{text, "Serial COM", core::MessageIcon::Warning};
            if (failed)
                failed(message);
            else if (const core::ProgramForSettings* settings = core::SettingsFor("OpenSerialPortsAtStartup"))
                settings->Show(message);
        }
    }
    // Inside the loop polled doubles as the success flag, so the contact port's is cleared only
    // here, after a failure would have been reported.
    if (bnwas != kNoPort && BnwasPortIsContact()) PortTable[bnwas].polled = false;
}

void CloseSerialPorts() {
    // The AIS transponder's and the NAVTEX receiver's input channels are forgotten with their ports.
    aisChannel = -1;
    NavtexInput.navtexChannel = -1;
    for (PortEntry& port : PortTable) {
        port.polled = false;
        port.vanished = false;
        if (port.handle) port.handle->Purge();
        port.handle.reset();
        port.lock.reset();
    }
}

void CloseVanishedPort(int index) {
    if (index < 0 || index >= kComPorts) return;
    PortEntry& port = PortTable[index];
    port.polled = false;
    // Later calls end here, which keeps the log to one line per loss.
    if (!port.handle) return;
    port.vanished = true;
    win::LogError("ReadComPort", "COM" + std::to_string(index + 1) + ": the device is gone; the port is closed");
    if (!port.lock) {
        port.handle.reset();
        return;
    }
    std::lock_guard writer(port.lock->write);  // no output thread is inside a write now
    port.handle.reset();
}

void ReopenVanishedPorts() {
    for (int index = 0; index < kComPorts; ++index) {
        PortEntry& port = PortTable[index];
        if (!port.vanished || port.handle || !port.lock) continue;
        // Opened before the locks are taken, so a slow or failing attempt does not hold up a
        // writer.
        std::unique_ptr<serial::SerialLine> line = OpenLine(index, port.baudRate, true);
        if (!line) continue;
        {
            // scoped_lock takes the two locks without deadlock; with both held, no code that takes
            // either one can see the handle change under it.
            std::scoped_lock both(port.lock->read, port.lock->write);
            port.handle = std::move(line);
        }
        port.vanished = false;
        port.polled = true;
        win::LogError("ReadComPort", "COM" + std::to_string(index + 1) + ": the device is back; the port is open again");
    }
}

void SetPortBreak(int index, bool on) {
    if (index < 0 || index >= 255 || !IsOpen(index) || !AlarmPortIsContact()) return;
    PortTable[index].handle->SetBreak(on);
}

void SetBnwasBreak(bool on) {
    const int index = BnwasPortIndex();
    if (!IsOpen(index) || !BnwasPortIsContact()) return;
    PortTable[index].handle->SetBreak(on);
}

void SetAlarmRelay(bool on) {
    const int index = AlarmPortIndex();
    if (!IsOpen(index) || !AlarmPortIsContact()) return;
    PortTable[index].handle->SetDtr(on);
    // Switching on again restarts the full countdown.
    if (on) AlarmRelayCountdown = kRelayRounds;
}

void TickAlarmRelay() {
    if (AlarmRelayCountdown < 0) return;
    --AlarmRelayCountdown;
    // Started at 25, the 25th call reaches 0 and drops DTR; the next takes it to -1, which is
    // idle.
    if (AlarmRelayCountdown == 0) SetAlarmRelay(false);
}

int WritePort(int index, std::string_view data, std::chrono::milliseconds timeout) {
    if (index < 0 || index >= kComPorts || data.empty()) return 0;
    PortEntry& port = PortTable[index];
    PortLock* lock = port.lock.get();
    if (lock == nullptr) return 0;
    if (timeout.count() < 0) {
        // Ten bits are counted per byte: 480 bytes at 4800 baud give 1000 ms, plus 500. A rate of
        // 0 falls back to 4800, which avoids a division by zero.
        const long long bits = static_cast<long long>(data.size()) * 10;
        timeout = std::chrono::milliseconds(bits * 1000 / (port.baudRate > 0 ? port.baudRate : 4800) + 500);
    }
    std::lock_guard writer(lock->write);
    // Looked at under the lock: the main thread closes a vanished port under it.
    if (!port.handle) return 0;
    return port.handle->Write(data.data(), static_cast<int>(data.size()), timeout);
}

}  // namespace korvan::sentences
