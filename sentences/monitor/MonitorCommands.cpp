/*
 * Translates numbered commands into monitor frames and picks frames out of the byte streams that
 * come back. A command is built from the settings and the window's choices, then queued to the
 * monitor thread or written straight to the port. Received bytes are collected per port until a
 * frame is complete and its check bytes agree. Frames from the forwarding port go on to the
 * monitor, and replies from the monitor update the known state and may be passed to the forwarding
 * port. Both directions share the Monitor state, and the model learned from a reply changes how a
 * later command is built.
 */
#include "sentences/monitor/MonitorCommands.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/monitor/MonitorFrame.h"
#include "sentences/monitor/MonitorThreads.h"
#include "sentences/ports/PortTable.h"

namespace korvan::sentences {

MonitorState Monitor;
MonitorControls MonitorControlValues;

namespace {

constexpr int kMonitorSlot = 30;
constexpr int kMonitorLinkTimeoutSlot = 18;
constexpr int kMaxFrameBytes = 82;

// Indexed by input number 0..8; the two characters are sent as they stand.
const char* const kDialect1Codes[9] = {"A1", "B1", "C1", "A2", "F1", "B2", "B3", "C2", "C3"};
// Indexed by input number 0..15: the high digit is the number divided by 4 and the low digit the
// remainder, so input 6 gives 0x12.
const uint8_t kDialect3Bytes[16] = {0x00, 0x01, 0x02, 0x03, 0x10, 0x11, 0x12, 0x13,
                                    0x20, 0x21, 0x22, 0x23, 0x30, 0x31, 0x32, 0x33};

// The monitor port when it is polled, else kNoPort.
int PolledMonitorPort() {
    const int port = SensorSlotPortIndex(kMonitorSlot);
    return port != kNoPort && PortTable[port].polled ? port : kNoPort;
}

int PolledForwardPort() {
    const int port = MonitorForwardPortIndex();
    return port != kNoPort && PortTable[port].polled && PortTable[port].handle ? port : kNoPort;
}

void AppendText(std::vector<uint8_t>& data, const char* format, int value) {
    char text[16];
    const int n = std::snprintf(text, sizeof text, format, value);
    // snprintf answers a negative count on failure; taken as 0, it appends nothing instead of
    // forming a reversed range. The value goes out as text: 50 with "%02x" adds the characters '3'
    // and '2'.
    data.insert(data.end(), text, text + std::max(n, 0));
}

// Letters and data of command n; false when the table has none.
bool CommandData(int32_t n, std::string& letters, std::vector<uint8_t>& data) {
    const core::SettingsBlock_typ& block = core::SettingsBlock;
    const MonitorControls& c = MonitorControlValues;
    // Default letters by command range; some cases below replace them, such as 36 with TYP. A
    // number without a case still gets letters here but ends in false.
    letters = n <= 1 ? "BZZ" : n <= 5 ? "BRT" : n == 20 ? "DL?" : (n >= 22 && n <= 24) ? "ECD" : "MCC";
    switch (n) {
    case 0: data = {0xFF}; return true;
    case 1: data = {0x00}; return true;
    // Building the frame already records the new backlight, before the monitor has answered, and
    // so does a call of MonitorCommandFrame that sends nothing.
    case 2: data = {block.BackDay}; Monitor.backlightValue = block.BackDay; return true;
    case 3: data = {block.BackDusk}; Monitor.backlightValue = block.BackDusk; return true;
    case 4: data = {block.BackNight}; Monitor.backlightValue = block.BackNight; return true;
    case 5:
        if (block.Screentype != 1) return false;
        data = {uint8_t(c.backlightSlider)};
        return true;
    case 12: data = {0x81}; AppendText(data, "%02x", block.Brightness); return true;
    case 13: data = {0x82, 'A'}; AppendText(data, "%02x", block.Contrast); return true;
    case 14: data = {0xB3, uint8_t('0' + block.Coltemp)}; return true;
    case 15: data = {0xB4}; AppendText(data, "%02x", block.RedLevel); return true;
    case 16: data = {0xB5}; AppendText(data, "%02x", block.GreenLevel); return true;
    case 17: data = {0xB6}; AppendText(data, "%02x", block.BlueLevel); return true;
    case 18: data = {0xD7}; return true;
    case 19:
        // Depends on the TYP reply: until one has named a known model, the MCC form is built.
        if (Monitor.hd24 || Monitor.hd27) letters = "SWI";
        else data = {0x81, '?'};
        return true;
    case 22: case 23: case 24: data = {uint8_t(n - 22)}; return true;
    case 30: case 31: {
        // One hexadecimal digit: an input set outside 0..15 has none and sends nothing.
        const int input = n == 30 ? c.ownInput : c.sourceInput;
        if (input < 0 || input > 15) return false;
        data = {0x98};
        AppendText(data, "%01x", input);
        return true;
    }
    case 32: case 33: {
        const int input = n == 32 ? c.ownInput : c.sourceInput;
        // The bound is the last index of kDialect1Codes and must follow the size of that table.
        if (input < 0 || input > 8) return false;
        data = {0x98, uint8_t(kDialect1Codes[input][0]), uint8_t(kDialect1Codes[input][1])};
        return true;
    }
    case 36: letters = "TYP"; return true;
    case 37:
        letters = "BRI";
        // The limited value is written back to the setting, so -5 becomes 0 and 200 becomes 127
        // there too, and the cast to a byte loses nothing.
        core::IniGlobals.BackMin = std::clamp(core::IniGlobals.BackMin, 0, 127);
        data = {uint8_t(core::IniGlobals.BackMin)};
        Monitor.backlightMinimum = true;
        return true;
    case 38: letters = "BRI"; data = {0x00}; Monitor.backlightMinimum = false; return true;
    case 39: case 40: {
        // In 39 to 42 the odd number takes the source input and the even one the own input; in 30
        // to 33 it is the other way round.
        const int input = n == 39 ? c.sourceInput : c.ownInput;
        if (input < 0 || input > 6) return false;
        data = {0x98, uint8_t('0' + input)};
        return true;
    }
    case 41: case 42: {
        const int input = n == 41 ? c.sourceInput : c.ownInput;
        if (input < 0 || input > 15) return false;
        data = {0x98, kDialect3Bytes[input]};
        return true;
    }
    default: return false;
    }
}

// Receiver state of one port.
struct Receiver {
    bool inFrame = false;
    // Bytes collected so far. A frame is finished or dropped by byte 83 at the latest, so the
    // array always has room for the zero written after the last byte.
    int count = 0;
    std::array<uint8_t, 1025> frame{};
};
// One receiver per port keeps the two streams apart and lets a frame arrive spread over several
// calls.
std::array<Receiver, kComPorts> receivers;

// Takes a checked frame: start byte, monitor id, three letters, data length, header check byte,
// then the data and its own check byte when there is data.
void FrameComplete(int portIndex, bool fromForwarding, const uint8_t* frame, int length) {
    const uint8_t dataLength = frame[5];
    const std::string_view letters(reinterpret_cast<const char*>(frame + 2), 3);
    MonitorComOutThread* monitor = MonitorThread();
    if (fromForwarding) {
        if (monitor) monitor->QueueFrame(frame, length, true);
        if (letters == "BRT" && dataLength > 0) Monitor.backlightValue = frame[7];
        return;
    }
    (void)portIndex;
    // Only the first TYP reply with data is kept, because the text is no longer empty afterwards.
    // The model is judged by its first 10 characters, so a longer text still matches.
    if (Monitor.modelText.empty() && frame[0] == kMonitorAck && letters == "TYP") {
        Monitor.modelText.assign(reinterpret_cast<const char*>(frame + 7), dataLength);
        if (Monitor.modelText.size() >= 10) {
            const std::string_view model(Monitor.modelText.data(), 10);
            if (model == "HD24T21MEC" || model == "HD24T21EEC") Monitor.hd24 = true;
            if (model == "HD27T22MEC" || model == "HD27T22DEC") Monitor.hd27 = true;
        }
    }
    MonFwdComOutThread* forward = MonitorForwardThread();
    if (!monitor || !forward || PolledForwardPort() == kNoPort) return;
    TMonitorComData last;
    if (monitor->TakeLastCommand(last)) {
        // When a last command is at hand, a reply is forwarded only if its id and three letters
        // match that command; the length test guards the bytes compared. Without one, just BRT and
        // TYP replies pass.
        if (last.length >= 5 && last.data[1] == frame[1] && std::memcmp(last.data + 2, frame + 2, 3) == 0)
            forward->QueueFrame(frame, length);
    } else if (letters == "BRT" || letters == "TYP") {
        forward->QueueFrame(frame, length);
    }
    if (frame[0] == kMonitorAck && letters == "BRT" && dataLength > 0) Monitor.backlightValue = frame[7];
}

}  // namespace

std::vector<uint8_t> MonitorCommandFrame(int32_t n) {
    // Screen type 2 uses ECD commands for the day, dusk and night settings: 2, 3 and 4 become 22,
    // 23 and 24 and carry 0, 1 and 2.
    if (core::SettingsBlock.Screentype == 2 && n >= 2 && n <= 4) n += 20;
    std::string letters;
    std::vector<uint8_t> data;
    if (!CommandData(n, letters, data)) return {};
    return BuildMonitorFrame(kMonitorCommandStart, MonitorIdOf(core::IniGlobals.monitor_address), letters, data);
}

void SendMonitorCommand(int32_t n) {
    const int port = PolledMonitorPort();
    if (port == kNoPort) return;
    const std::vector<uint8_t> frame = MonitorCommandFrame(n);
    if (frame.empty()) return;
    if (MonitorComOutThread* thread = MonitorThread())
        thread->QueueFrame(frame.data(), int(frame.size()), false);
    else
        WritePort(port, std::string_view(reinterpret_cast<const char*>(frame.data()), frame.size()));
    // The follow-up is queued after the brightness frame. The recursion ends after one level,
    // since 37 and 38 lie outside 2..4.
    if ((n >= 2 && n <= 4) && core::SettingsBlock.Screentype != 2)
        SendMonitorCommand(Monitor.backlightMinimum ? 37 : 38);
}

void ReceiveMonitorData(int portIndex, bool fromForwarding, const uint8_t* bytes, int count) {
    if (portIndex < 0 || portIndex >= kComPorts || !bytes) return;
    const int monitorPort = SensorSlotPortIndex(kMonitorSlot);
    if (fromForwarding) {
        // PolledMonitorPort is asked before PortTable is indexed, so that monitorPort cannot be
        // kNoPort there.
        if (portIndex != MonitorForwardPortIndex() || PolledMonitorPort() == kNoPort ||
            !PortTable[monitorPort].handle || !MonitorThread())
            return;
    } else {
        if (portIndex != monitorPort) return;
        // Bytes from the monitor count as a sign of life before they are checked, so even a
        // damaged frame restarts the 30 seconds.
        SetSensorTimeout(kMonitorLinkTimeoutSlot, 30);
    }
    Receiver& r = receivers[std::size_t(portIndex)];
    const int filter = core::IniGlobals.monitor_forward_filter;
    for (int i = 0; i < count; ++i) {
        const uint8_t b = bytes[i];
        if (!r.inFrame) {
            // The start byte depends on the direction: commands come from the forwarding port,
            // acknowledgements and refusals from the monitor. Other bytes between frames are
            // skipped.
            const bool start = fromForwarding ? b == kMonitorCommandStart : (b == kMonitorAck || b == kMonitorNak);
            if (!start) continue;
            r.inFrame = true;
            r.count = 0;
        }
        r.frame[std::size_t(r.count)] = b;
        ++r.count;
        r.frame[std::size_t(r.count)] = 0;
        const uint8_t* f = r.frame.data();
        if (r.count == 7) {  // header complete
            const bool validStart = fromForwarding ? f[0] == kMonitorCommandStart : (f[0] == kMonitorAck || f[0] == kMonitorNak);
            const bool validId = f[1] <= 15 || f[1] == kMonitorAllIds;
            // The filter concerns forwarded frames only. With filter 3 a frame for id 4 is
            // dropped, one for id 3 or for all ids passes, and a negative filter lets every id
            // through.
            const bool filtered = fromForwarding && filter >= 0 && f[1] != kMonitorAllIds && f[1] != filter;
            if (!validStart || !validId || f[5] > kMonitorMaxDataLength || filtered ||
                MonitorCheckByte({f, 6}) != f[6]) {
                // The bytes collected so far are not searched again; the hunt for a start byte
                // goes on with the next byte.
                r.inFrame = false;
                continue;
            }
        }
        if (r.count < 7) continue;
        const int dataLength = f[5];
        // The second check byte covers the data alone. With 5 data bytes the frame has 13 bytes
        // and this check byte is at index 12.
        if (dataLength > 0 && r.count == dataLength + 8 && MonitorCheckByte({f + 7, std::size_t(dataLength)}) != f[7 + dataLength]) {
            r.inFrame = false;
            continue;
        }
        // A frame without data ends with the header check byte and has no second one.
        const int frameLength = dataLength == 0 ? 7 : dataLength + 8;
        if (r.count == frameLength) {
            // The next start byte begins a new frame; the collected bytes stay in place while
            // FrameComplete reads them.
            r.inFrame = false;
            FrameComplete(portIndex, fromForwarding, f, frameLength);
        } else if (r.count > kMaxFrameBytes) {
            r.inFrame = false;
        }
    }
}

void ResetMonitorProtocol() {
    receivers = {};
    Monitor = {};
    MonitorControlValues = {};
}

}  // namespace korvan::sentences
