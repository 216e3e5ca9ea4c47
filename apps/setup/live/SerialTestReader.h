#pragma once
// The serial sentence test reader of the "Nmea Data" page: while Setup runs it holds COM 1-12
// open, reads them, the text of the network test connection and the IEC 61162-450 sensor
// queues, assembles and checks sentences, lights the grid rows of the slots whose valid
// sentences arrive, and feeds the test panel and the sentence log with the selected input.
// The main window's 100 ms timer drives it; main thread only.
//
// Test inputs: 0-11 COM 1-12, 12-15 IP 1-4, 16 the IEC 61162-450 input ("SF"), that is a slot
// port number minus 1. The slots, rates and the alarm port are read from core::SettingsBlock,
// the slots' resolved 450 queues from core::SensorIecQueueIndex.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "apps/setup/live/TestReaderNeeds.h"
#include "apps/setup/settings/SetupTables.h"
#include "platform/serial/SerialLine.h"

namespace korvan::sentences {
class NmeaQueueSource;
}

namespace korvan::setup {

inline constexpr int kTestInputs = 17;
inline constexpr int kSfInput = 16;
inline constexpr int kLampLit = 15;   // ticks a row stays lit after a valid sentence (1.5 s)
inline constexpr int kLampIdle = -1;

// Line-error flags as the test line names them.
inline constexpr uint32_t kErrRxOver = 0x01, kErrOverrun = 0x02, kErrParity = 0x04, kErrFrame = 0x08,
                          kErrBreak = 0x10, kErrTxFull = 0x100, kErrIo = 0x400, kErrMode = 0x8000;
// "Error: " and the names of the flags set, in the order Break, Frame, I/O, Mode, Overrun,
// Rxoverrun, Parity, Txfull.
std::string LineErrorText(uint32_t flags);

// True for an angle below 0 or above 360 degrees.
bool IsBadAngle(double value);

// Opens COM n (1-12) at a rate in bits per second; null when it does not open.
using SerialOpener = std::function<std::unique_ptr<serial::SerialLine>(int comNumber, int baudRate)>;
// Production: the device Platform.ini maps to COM n.
SerialOpener SystemSerialOpener();

// What a read of a serial port found.
enum class PortRead {
    Idle,     // nothing waited, or no line end in what came
    LineEnd,  // the data held a carriage return (the alarm port: any input or line error)
    Vanished, // the device is gone; the port has been closed
};

class SerialTestReader {
public:
    SerialTestReader(TestPanelForReader& panel, SentenceLogForReader& log, SerialOpener opener);
    ~SerialTestReader();
    SerialTestReader(const SerialTestReader&) = delete;
    SerialTestReader& operator=(const SerialTestReader&) = delete;

    // The test input and the slot (1-30) of the grid row selected on the page; -1 and 0 none.
    int SelectedInput = -1;
    int SelectedSlot = 0;
    // Row lamp counts of grid rows 1-25 (index 0 is row 1).
    std::array<int, kInputRows> LampCount{};

    // Serial ports 0-11 (COM 1-12).
    bool OpenComPort(int port);
    void CloseComPort(int port);
    bool IsOpen(int port) const;
    PortRead ReadTestComPort(int port);
    // Writes the display monitor's "MAN" query to the monitor slot's port when Setup holds it
    // open; command 19 is the only one there is.
    void SendMonitorQuery(int command);

    // The network test connection's text of this tick, decoded in pieces of at most 1023
    // characters while ReadTestNetworkText answers true.
    void SetNetworkText(std::string text);
    bool ReadTestNetworkText();
    // The 450 window's queues (none when it does not exist).
    void ReadTest450Queues(sentences::NmeaQueueSource* source);

    // Decodes the bytes in `input`'s receive buffer; 1 when a carriage return was among them.
    int NmeaTestDecoder(int input, int queue);
    // Puts bytes into an input's receive buffer (at most 1023), as a read would.
    void FillReceiveBuffer(int input, const char* bytes, int count);

    // "Clear": the next "$" or "!" starts a new live line.
    void StartNewLine() { capturing_ = false; }

private:
    struct InputState;
    void DecodeSentence(int input, int queue, InputState& in);
    void AddRawToLog(int input, const char* bytes, int count);
    bool Matches(Slot slot, int input, int queue) const;
    void LightIf(Slot slot, int input, int queue, std::initializer_list<uint8_t> kinds);
    void Light(Slot slot, int input, int queue);
    void LightPzrvc(int input, int queue);
    int SelectedQueue() const;

    TestPanelForReader& panel_;
    SentenceLogForReader& log_;
    SerialOpener opener_;
    std::array<std::unique_ptr<serial::SerialLine>, kComPorts> ports_;
    std::array<std::unique_ptr<InputState>, kTestInputs> inputs_;
    uint32_t lineErrors_ = 0;   // of the last status query of the selected input
    bool capturing_ = false;    // the live line
    std::string liveLine_;
    std::string networkText_;
    std::size_t networkDecoded_ = 0;
};

}  // namespace korvan::setup
