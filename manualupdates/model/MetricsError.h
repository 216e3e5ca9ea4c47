#pragma once
// What the readers of the metrics byte format throw on malformed content or exhausted memory:
// the HRESULT that the manager's operations catch and return as their result.

#include <stdexcept>
#include <string>

#include "platform/win/Com.h"

namespace korvan::manualupdates {

class MetricsError : public std::runtime_error {
public:
    MetricsError(korvan::win::HRESULT code, const std::string& what) : std::runtime_error(what), code_(code) {}
    korvan::win::HRESULT code() const { return code_; }

private:
    korvan::win::HRESULT code_;
};

}  // namespace korvan::manualupdates
