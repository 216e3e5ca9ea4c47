#pragma once
// A serial port on termios: raw 8N1 at one of the sentence rates, no flow control, opened
// exclusively (TIOCEXCL and an advisory lock), non-blocking so that neither a read nor a write
// can hold its caller.

#include <memory>
#include <string>

#include "platform/serial/SerialLine.h"

namespace korvan::serial {

class SerialPort final : public SerialLine {
public:
    // Opens `device` at `baudRate` (4800, 9600, 19200 or 38400; any other rate is refused).
    // nullptr when it cannot be opened or configured; `error` then says why.
    static std::unique_ptr<SerialPort> Open(const std::string& device, int baudRate,
                                            std::string* error = nullptr);
    // Opens the device that Platform.ini maps to COM`comNumber` (1..24).
    static std::unique_ptr<SerialPort> OpenCom(int comNumber, int baudRate,
                                               std::string* error = nullptr);
    ~SerialPort() override;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    int BytesWaiting() override;
    int Read(char* buffer, int maxBytes) override;
    int Write(const char* data, int length, std::chrono::milliseconds timeout) override;
    void Purge() override;
    bool SetBreak(bool on) override;
    bool SetDtr(bool on) override;
    LineErrors TakeLineErrors() override;

    const std::string& Device() const { return device_; }
    int BaudRate() const { return baudRate_; }

private:
    SerialPort(int fd, std::string device, int baudRate);
    int fd_;
    std::string device_;
    int baudRate_;
    bool exclusive_ = false;  // this port set the line's exclusive mode (TIOCEXCL)
    bool countsErrors_ = false;
    LineErrors lastCounts_{};
};

}  // namespace korvan::serial
