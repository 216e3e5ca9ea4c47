#pragma once
// This computer's addresses as the name service gives them for its host name, as a service
// (platform/vcl/Service.h): the ten-second pass compares them with the second station's
// network. Tests install their own answer.

#include <optional>
#include <string>
#include <vector>

namespace korvan::mainwindow {

class LocalAddressLookup {
public:
    virtual ~LocalAddressLookup() = default;
    // The addresses of this computer's host name as dotted texts; nullopt when the name service
    // cannot be asked or does not know the name.
    virtual std::optional<std::vector<std::string>> Addresses() = 0;
};

// For tests: answers what it is given (nullopt: the name service fails).
class FixedLocalAddresses final : public LocalAddressLookup {
public:
    std::optional<std::vector<std::string>> Addresses() override { return answer; }
    std::optional<std::vector<std::string>> answer;
};

// The installed service; the name service of the system unless a test installed another.
LocalAddressLookup& LocalAddressLookupService();

}  // namespace korvan::mainwindow
