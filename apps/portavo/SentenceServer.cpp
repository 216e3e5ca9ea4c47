/*
 * Runs the server's cycle: each tick reads the open serial ports, passes the bytes to the line
 * assembly and sends the resulting sentences to the IP ports. AssembleLines reports back through
 * PassLine, LineEnded and LineDropped, so sending and display happen inside ReadComPort. The
 * settings record is held by reference: a changed filter or IP port counts from the next read, but
 * a changed speed only once OpenPorts runs again. The record, the opener and the view must outlive
 * the server.
 */
#include "apps/portavo/SentenceServer.h"

#include "apps/portavo/KvConversion.h"
#include "platform/serial/SerialPort.h"
#include "platform/win/Trace.h"

namespace korvan::portavo {

namespace {
constexpr const char* kLineEnd = "\r\n";
std::size_t At(int port) { return static_cast<std::size_t>(port); }
}  // namespace

std::unique_ptr<serial::SerialLine> TermiosPortOpener::OpenCom(int comNumber, int baud) {
    std::string error;
    std::unique_ptr<serial::SerialLine> port = serial::SerialPort::OpenCom(comNumber, baud, &error);
    if (!port) win::Trace("OpenComPort", "COM" + std::to_string(comNumber) + ": " + error);
    return port;
}

SentenceServer::SentenceServer(SettingsRecord& record, std::string localAddress, SerialPortOpener& opener,
                               ServerView& view, std::uint16_t firstIpPort)
    : record_(record), localAddress_(std::move(localAddress)), opener_(opener), view_(view), ipPorts_(firstIpPort) {}

SentenceServer::~SentenceServer() { CloseComPorts(); }

void SentenceServer::Tick() {
    if (!PortsInitialised) {
        // Set before opening, so a port that fails to open is not tried again until Reinitialise
        // clears the flag.
        PortsInitialised = true;
        OpenPorts();
        if (const std::string error = StartSockets(); !error.empty()) view_.ShowSocketError(error);
        view_.ShowInitialising(false);
    }
    // Last tick's lamps go out before the reads, so a port that completes a line in every tick is
    // reported inactive and then active again each time.
    for (int p = 0; p < kComPorts; ++p) {
        if (!PortActive[At(p)]) continue;
        PortActive[At(p)] = false;
        view_.ShowPortActive(p, false);
    }
    for (int p = 0; p < kComPorts; ++p) {
        if (ports_[At(p)] && ReadComPort(p)) {
            PortActive[At(p)] = true;
            view_.ShowPortActive(p, true);
        }
    }
    std::array<int, kIpPorts> counts{};
    std::array<bool, kIpPorts> changed{};
    // Comes after the reads, so it follows every SendToIpPort of this tick.
    ipPorts_.Flush(counts, changed);
    for (int k = 0; k < kIpPorts; ++k) {
        if (changed[At(k)]) view_.ShowClientCount(k + 1, counts[At(k)]);
    }
    // The first tick resets the count and leaves it at 1, so the next check falls in tick 601.
    if (++TickCount > kTicksBetweenSocketChecks) {
        if (const std::string error = StartSockets(); !error.empty()) view_.ShowSocketError(error);
    }
}

void SentenceServer::Reinitialise() {
    view_.ShowInitialising(true);
    CloseComPorts();
    activity_.Clear();
    PortsInitialised = false;
}

void SentenceServer::CloseComPorts() {
    for (auto& port : ports_) {
        if (!port) continue;
        port->Purge();
        port.reset();
    }
}

std::string SentenceServer::StartSockets() {
    TickCount = 0;
    return ipPorts_.StartSockets(record_, localAddress_);
}

void SentenceServer::OpenPorts() {
    for (int p = 0; p < kComPorts; ++p) {
        // Releases the old line before the same device is opened again.
        ports_[At(p)].reset();
        if (record_.ipPort[At(p)] != 0) {
            if (const int baud = BaudOfSpeedIndex(record_.speedIndex[At(p)]); baud != 0) {
                // Ports count from 0 here and COM numbers from 1: index 0 is COM1.
                ports_[At(p)] = opener_.OpenCom(p + 1, baud);
            }
        }
        view_.ShowPortOpen(p, ports_[At(p)] != nullptr);
    }
}

bool SentenceServer::ReadComPort(int port) {
    serial::SerialLine& line = *ports_[At(port)];
    const serial::LineErrors errors = line.TakeLineErrors();
    const int n = line.Read(readBuffer_.data(), static_cast<int>(readBuffer_.size()));
    if (n < 0) {
        // The device is gone (unplugged adapter, closed pseudo-terminal): stop polling it.
        win::LogError("ReadComPort", "COM" + std::to_string(port + 1) + " failed; closed");
        // Destroys the object behind `line`, which must not be used after this.
        ports_[At(port)].reset();
        view_.ShowPortOpen(port, false);
        return false;
    }
    if (n == 0) return false;
    // The view points into the buffer shared by all ports and holds only until the next read.
    const AssemblyInput input{port, std::string_view(readBuffer_.data(), static_cast<std::size_t>(n)), errors,
                              KvPort(port), record_.filter[At(port)]};
    return AssembleLines(input, lines_[At(port)], *this);
}

bool SentenceServer::KvPort(int port) const { return record_.kvConversion != 0 && record_.kvPort == port; }

void SentenceServer::PassLine(int port, std::string_view line) {
    const int ipPort = record_.ipPort[At(port)];
    // On the KV port only the converted sentences go out, never the raw line.
    if (KvPort(port)) {
        for (const std::string& sentence : ConvertKvLine(line)) ipPorts_.SendToIpPort(record_, ipPort, sentence);
        return;
    }
    sentence_.assign(line);
    sentence_ += kLineEnd;
    ipPorts_.SendToIpPort(record_, ipPort, sentence_);
}

void SentenceServer::LineEnded(int port, std::string_view line, bool passed) {
    // Selection limits the display only; lines of other ports are still sent.
    if (port != selectedPort_) return;
    view_.ShowSentence(std::string(line), passed ? ActivityColour::Passed : ActivityColour::NotPassed);
}

void SentenceServer::LineDropped(int port, const std::string& errorWord) {
    if (port != selectedPort_) return;
    view_.ShowSentence(activity_.ErrorText(errorWord), ActivityColour::Error);
}

}  // namespace korvan::portavo
