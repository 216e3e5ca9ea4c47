#pragma once
// The twelve serial ports COM1..COM12 (port index 0..11): their lines, polled flags and locks,
// the roles the settings give them, and the alarm port's contact outputs.
//
// Each port has a PortLock with a read lock and a write lock apart: the main thread's read
// never waits behind an output thread's write (the line is full duplex), and a write gives up
// after its time-out instead of holding the writer while the line does not take bytes.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/serial/SerialLine.h"

namespace korvan::core {
struct OperatorMessage;
}

namespace korvan::sentences {

constexpr int kComPorts = 12;
constexpr int kNoPort = -1;

struct PortLock {
    std::mutex read;   // one reader at a time
    std::mutex write;  // one writer at a time
};

struct PortEntry {
    std::unique_ptr<serial::SerialLine> handle;  // null while closed or after a failed open
    bool polled = false;                          // the main loop reads it every pass
    int baudRate = 0;
    std::unique_ptr<PortLock> lock;               // made when the port opens
    uint64_t lineErrors = 0;                      // line errors seen on a sentence port
    bool vanished = false;                        // closed because its device went away
};

extern std::array<PortEntry, kComPorts> PortTable;

// Taken around every write to the clients of the TCP output servers.
extern std::mutex NetworkOutputLock;

// Opens the line of a port at a rate; the default opens the device that Platform.ini maps to
// COM<index + 1>. Tests put fake lines in its place.
using SerialLineOpener = std::function<std::unique_ptr<serial::SerialLine>(int portIndex, int baudRate)>;
void SetSerialLineOpener(SerialLineOpener opener);  // empty: the default

// Roles (port index, or kNoPort).
int AlarmPortIndex();             // [NmeaPort] port_alarm, an index; 255 none
bool AlarmPortIsContact();        // alarm_com_type 0
int PortIndexOfNumber(int number);  // a port number 1..12 as an index, else kNoPort
int VdrPortIndex();
int InsPortIndex();
int MonitorForwardPortIndex();
int BnwasPortIndex();
bool BnwasPortIsContact();        // fitness_alarm_mode 0
int SensorSlotPortIndex(int slot);  // a slot's port value 1..12 as an index

// Opens and configures a port (its baud code, the contacts released) and makes its lock.
// false for an index outside 0..11 or a port that cannot be opened.
bool OpenComPort(int index);

// The start-up opening of every port that receives, sends or has a role; the keypad port is
// never opened. `splash` shows "Open Comport %d"; a failure is reported as "Error open port: %d"
// through `failed` (the program's start-up shows it once the chart is drawn), or, without one,
// shown at once.
void OpenSerialPortsAtStartup(const std::function<void(const std::string&)>& splash = {},
                              const std::function<void(const core::OperatorMessage&)>& failed = {});

// Purges and closes every port and frees its lock. No output thread may use a port after it.
void CloseSerialPorts();

// A port whose device is gone: logged once, closed and no longer polled; its lock stays for the
// output threads, whose writes to it then write nothing, until the device is back.
void CloseVanishedPort(int index);
// Once a second: each vanished port whose device is there again (a replugged adapter) is opened
// again at its rate and polled, with one log line; a device still missing is tried quietly.
void ReopenVanishedPorts();

// Break state of an open port while the alarm port is in contact mode.
void SetPortBreak(int index, bool on);

// Break state of the bridge watch alarm's port while it is in contact mode: the operator's
// activity is signalled by a break for its 30 seconds.
void SetBnwasBreak(bool on);

// DTR of the contact-mode alarm port; on also starts the 25-round relay countdown.
void SetAlarmRelay(bool on);
extern int AlarmRelayCountdown;  // -1 idle
// The main window's 100 ms pass: counts the relay down and drops DTR when it reaches 0.
void TickAlarmRelay();

// Writes to an open port under its write lock; waits at most `timeout` (default: the time the
// bytes take at the port's rate, plus half a second). The count written.
int WritePort(int index, std::string_view data, std::chrono::milliseconds timeout = std::chrono::milliseconds(-1));

}  // namespace korvan::sentences
