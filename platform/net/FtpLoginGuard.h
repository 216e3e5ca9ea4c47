#pragma once
// Failed logins of an FTP server, by client address: after `failuresBeforePause` failures in a
// row from one address, that address may not log in for the pause, whatever it sends; a
// successful login clears its count. At most kAddresses addresses are remembered (the one
// heard of least recently is forgotten first), so a flood of addresses costs bounded memory.
// Times come from the caller, so that tests need no clock.

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace korvan::net {

class FtpLoginGuard {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kAddresses = 256;

    FtpLoginGuard(int failuresBeforePause, std::chrono::milliseconds pause)
        : failuresBeforePause_(failuresBeforePause), pause_(pause) {}

    // The address may not log in now.
    bool Paused(const std::string& address, Clock::time_point now) const;
    // A failed login; true when it starts the address's pause.
    bool Failed(const std::string& address, Clock::time_point now);
    void Succeeded(const std::string& address);

private:
    struct Entry {
        std::string address;
        int failures = 0;
        Clock::time_point pausedUntil{};
        Clock::time_point heard{};
    };
    Entry* Find(const std::string& address);
    const Entry* Find(const std::string& address) const;

    int failuresBeforePause_;
    std::chrono::milliseconds pause_;
    std::vector<Entry> entries_;
};

}  // namespace korvan::net
