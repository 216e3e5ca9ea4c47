#pragma once
// The simulator's serial line: a pseudo-terminal in raw mode whose device the program under
// test opens as a serial port, reached through a symbolic link at a fixed path (the pty's own
// name changes from run to run). What the simulator writes arrives at the port; sentences the
// program sends to the port come back line by line. A line nobody reads is dropped once the
// pty's buffer is full, as on a serial line without a listener.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace korvan::sensorsim {

class PtyPort {
public:
    // Opens the pty and makes the link (replacing an old link). Throws std::runtime_error.
    explicit PtyPort(std::filesystem::path link);
    ~PtyPort();
    PtyPort(const PtyPort&) = delete;
    PtyPort& operator=(const PtyPort&) = delete;

    const std::string& DeviceName() const { return device_; }
    void Send(std::string_view sentence);
    // Hands every complete line received since the last call to `line` (without CR LF).
    void Receive(const std::function<void(std::string_view)>& line);

private:
    std::filesystem::path link_;
    std::string device_;
    std::string pending_;
    int master_ = -1;
    int slave_ = -1;  // kept open, so that the port survives the program closing it
};

}  // namespace korvan::sensorsim
