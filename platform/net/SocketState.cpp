#include "platform/net/SocketState.h"

#include <array>

namespace korvan::net {

namespace {

// By state number. The SOCKS state is shown as the set-up program always showed it.
constexpr std::array<std::string_view, 9> kStateNames{
    "wsInvalidState", "wsOpened",    "wsBound",       "wsConnecting", "wsSocsConnected",
    "wsConnected",    "wsAccepting", "wsListening",   "wsClosed",
};

}  // namespace

std::string_view SocketStateName(SocketState state) {
    const int index = static_cast<int>(state);
    if (index < 0 || index >= static_cast<int>(kStateNames.size())) return kStateNames[0];
    return kStateNames[static_cast<std::size_t>(index)];
}

}  // namespace korvan::net
