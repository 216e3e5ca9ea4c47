#pragma once
// The sentence server's work without its window: the 24 serial ports, the line assembly with
// the filters, the KV conversion and the four IP ports, driven by the 100 ms cycle.
//
// Cycle (Tick): after a (re)initialisation the first tick opens every port that the record
// assigns an IP-port byte other than 0 and starts the sockets; each tick polls every open port
// once (at most 500 bytes), sends the lines that pass, and about once a minute (600 ticks)
// opens again every socket in use that has closed. A port that disappears is closed and
// polled again only after the next reinitialisation.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "apps/portavo/ActivitySlots.h"
#include "apps/portavo/IpPorts.h"
#include "apps/portavo/LineAssembly.h"
#include "apps/portavo/SettingsRecord.h"
#include "platform/serial/SerialLine.h"

namespace korvan::portavo {

// Opens the serial port COM<comNumber> at a baud rate; nullptr when it cannot be opened.
class SerialPortOpener {
public:
    virtual ~SerialPortOpener() = default;
    virtual std::unique_ptr<serial::SerialLine> OpenCom(int comNumber, int baud) = 0;
};

// What the window shows of the server's work.
class ServerView {
public:
    virtual ~ServerView() = default;
    // Port `port` is open (lit false: button face) or not (grey) after an initialisation.
    virtual void ShowPortOpen(int port, bool open) = 0;
    // Port `port` completed a line in this tick (lime) or not any more (button face).
    virtual void ShowPortActive(int port, bool active) = 0;
    // A text of the selected port in the activity display.
    virtual void ShowSentence(const std::string& text, ActivityColour colour) = 0;
    virtual void ShowClientCount(int ipPort, int count) = 0;
    virtual void ShowInitialising(bool on) = 0;
    // A socket could not be opened (the cycle goes on; the next check tries again).
    virtual void ShowSocketError(const std::string& text) = 0;
};

class SentenceServer final : private LineSink {
public:
    static constexpr int kTicksBetweenSocketChecks = 600;

    // The IP ports are 2001..2004 (`firstIpPort` 0: free ports the system chooses, for tests).
    SentenceServer(SettingsRecord& record, std::string localAddress, SerialPortOpener& opener, ServerView& view,
                   std::uint16_t firstIpPort);
    ~SentenceServer() override;

    void Tick();
    // Closes every serial port (purging both directions); the next tick opens them again.
    void Reinitialise();
    void CloseComPorts();
    std::string StartSockets();

    int SelectedPort() const { return selectedPort_; }
    void SetSelectedPort(int port) { selectedPort_ = port; }
    bool PortOpen(int port) const { return ports_[static_cast<std::size_t>(port)] != nullptr; }
    IpPorts& Sockets() { return ipPorts_; }
    ActivitySlots& Activity() { return activity_; }

private:
    void OpenPorts();
    bool ReadComPort(int port);
    bool KvPort(int port) const;
    void PassLine(int port, std::string_view line) override;
    void LineEnded(int port, std::string_view line, bool passed) override;
    void LineDropped(int port, const std::string& errorWord) override;

    SettingsRecord& record_;
    std::string localAddress_;
    SerialPortOpener& opener_;
    ServerView& view_;
    IpPorts ipPorts_;
    ActivitySlots activity_;
    std::array<std::unique_ptr<serial::SerialLine>, kComPorts> ports_;
    std::array<PortLineState, kComPorts> lines_;
    std::array<bool, kComPorts> PortActive{};  // the port lit its lamp in the last tick
    std::array<char, kMaxLineChars> readBuffer_{};
    std::string sentence_;
    bool PortsInitialised = false;
    int TickCount = 0;  // ticks since the last StartSockets
    int selectedPort_ = 0;
};

// Production opener: the termios port that Platform.ini maps to COM<n>.
class TermiosPortOpener final : public SerialPortOpener {
public:
    std::unique_ptr<serial::SerialLine> OpenCom(int comNumber, int baud) override;
};

}  // namespace korvan::portavo
