#pragma once
// The states of a socket component, numbered 0..8 as the programs show and compare them.

#include <string_view>

namespace korvan::net {

enum class SocketState : int {
    wsInvalidState = 0,
    wsOpened = 1,
    wsBound = 2,
    wsConnecting = 3,
    wsSocksConnected = 4,
    wsConnected = 5,
    wsAccepting = 6,
    wsListening = 7,
    wsClosed = 8,
};

// The text a state is shown with ("wsConnected"); "wsInvalidState" for a number outside 0..8.
std::string_view SocketStateName(SocketState state);

}  // namespace korvan::net
