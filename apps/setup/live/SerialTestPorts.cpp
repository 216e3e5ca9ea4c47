// The serial side of the test reader: COM 1-12 held open for the live test, read without
// waiting every tick, the alarm port's contact input and the display monitor's query.

#include <cstring>

#include "apps/setup/live/SerialTestReader.h"
#include "apps/setup/live/TestInputState.h"
#include "core/settings/SettingsBlock.h"
#include "platform/serial/BaudCodes.h"
#include "platform/serial/SerialPort.h"
#include "platform/win/Trace.h"

namespace korvan::setup {

namespace {

const core::SettingsBlock_typ& B = core::SettingsBlock;

bool IsAlarmPort(int port) { return B.port_alarm == port; }

uint32_t FlagsOf(const serial::LineErrors& e)
{
    uint32_t flags = 0;
    if (e.frame) flags |= kErrFrame;
    if (e.overrun) flags |= kErrOverrun;
    if (e.parity) flags |= kErrParity;
    if (e.breaks) flags |= kErrBreak;
    return flags;
}

// The display monitor control protocol's frame of the command "MAN", without data.
constexpr char kMonitorQuery[] = {0x07, static_cast<char>(0xFF), 'M', 'A', 'N', 0x00, 0x1D};
constexpr int kMonitorQueryCommand = 19;

}  // namespace

SerialOpener SystemSerialOpener()
{
    return [](int comNumber, int baudRate) -> std::unique_ptr<serial::SerialLine> {
        std::string error;
        auto port = serial::SerialPort::OpenCom(comNumber, baudRate, &error);
        if (!port) win::Trace("OpenComPort", "COM" + std::to_string(comNumber) + ": " + error);
        return port;
    };
}

SerialTestReader::SerialTestReader(TestPanelForReader& panel, SentenceLogForReader& log, SerialOpener opener)
    : panel_(panel), log_(log), opener_(std::move(opener))
{
    LampCount.fill(kLampIdle);
    for (auto& input : inputs_) input = std::make_unique<InputState>();
}

SerialTestReader::~SerialTestReader()
{
    for (int port = 0; port < kComPorts; ++port) CloseComPort(port);
}

bool SerialTestReader::OpenComPort(int port)
{
    if (port < 0 || port >= kComPorts) return false;
    CloseComPort(port);
    // Rate indexes 2, 3 and 4 are 9600, 38400 and 19200; every other index opens at 4800.
    ports_[port] = opener_(port + 1, serial::BaudRateOfCode(B.port_baud[port]));
    if (!ports_[port]) return false;
    if (IsAlarmPort(port)) ports_[port]->SetDtr(false);
    return true;
}

void SerialTestReader::CloseComPort(int port)
{
    if (port < 0 || port >= kComPorts || !ports_[port]) return;
    ports_[port]->Purge();
    ports_[port].reset();
}

bool SerialTestReader::IsOpen(int port) const { return port >= 0 && port < kComPorts && ports_[port] != nullptr; }

PortRead SerialTestReader::ReadTestComPort(int port)
{
    if (!IsOpen(port)) return PortRead::Idle;
    serial::SerialLine& line = *ports_[port];
    const int waiting = line.BytesWaiting();
    if (waiting < 0) {
        // The device went away (a USB adapter pulled, the far end of a line closed).
        win::LogError("ReadTestComPort", "COM" + std::to_string(port + 1) + " has gone; closed");
        ports_[port].reset();
        if (port == SelectedInput) panel_.ShowLineErrors(LineErrorText(kErrIo));
        return PortRead::Vanished;
    }
    const uint32_t flags = FlagsOf(line.TakeLineErrors());
    if (port == SelectedInput) lineErrors_ |= flags;

    if (IsAlarmPort(port)) {
        // A contact input: any byte or line condition is the alarm's signal; nothing is decoded.
        if (flags == 0 && waiting == 0) return PortRead::Idle;
        LampCount[kAlarmRow - 1] = kLampLit;
        line.Purge();
        return PortRead::LineEnd;
    }
    if (waiting == 0) return PortRead::Idle;
    InputState& in = *inputs_[port];
    const int n = line.Read(in.receive.data(), std::min(waiting, kReceiveBytes - 1));
    if (n <= 0) return PortRead::Idle;
    in.count = n;
    AddRawToLog(port, in.receive.data(), n);
    return NmeaTestDecoder(port, -1) == 1 ? PortRead::LineEnd : PortRead::Idle;
}

void SerialTestReader::SendMonitorQuery(int command)
{
    if (command != kMonitorQueryCommand) return;
    const int port = B.sensor_port[SlotIndex(Slot::MonitorControl)];
    if (!IsComPort(port) || !IsOpen(port - 1)) return;
    ports_[port - 1]->Write(kMonitorQuery, sizeof kMonitorQuery, std::chrono::milliseconds(10));
}

}  // namespace korvan::setup
