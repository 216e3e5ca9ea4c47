#pragma once
// The log lines of connections an FTP server refused, by client address: the first refusal of
// an address is logged at once; further ones are counted and logged together, with their
// count, once the address's last line is a minute old, so that a host reconnecting as fast as
// it can writes a line a minute, not one a connection. At most kAddresses addresses are
// remembered (the one heard of least recently is forgotten first). Times come from the
// caller, so that tests need no clock.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace korvan::net {

class FtpRefusalLog {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kAddresses = 256;
    static constexpr std::chrono::seconds kInterval{60};

    // A refused connection from `address` for `cause`: the line to log now, if any.
    std::optional<std::string> Refused(const std::string& address, const std::string& cause, Clock::time_point now);
    // The lines of the counted refusals whose address was last logged a minute or more ago.
    std::vector<std::string> Due(Clock::time_point now);
    // Refusals counted and not logged yet.
    bool Waiting() const;

private:
    struct Entry {
        std::string address;
        std::string cause;        // of the newest refusal
        long long counted = 0;    // refused since the last line
        Clock::time_point logged{};
        Clock::time_point heard{};
    };
    static std::string Line(const Entry& entry);

    std::vector<Entry> entries_;
};

}  // namespace korvan::net
