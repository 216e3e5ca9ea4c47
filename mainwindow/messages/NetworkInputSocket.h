#pragma once
// One network sentence input of the main window (WSocket1..WSocket4): a line-mode TCP client,
// or, when its configured address is "0.0.0.0", a UDP listener on its port. Which one it is
// was decided when the socket set-up last opened it.

#include <cstdint>

#include "platform/net/SocketState.h"
#include "platform/net/WSocketTcp.h"
#include "platform/net/WSocketUdp.h"

namespace korvan::mainwindow {

struct NetworkInputSocket {
    net::WSocketTcp tcp;
    net::WSocketUdp udp;
    bool datagram = false;   // opened for UDP datagrams (else as a TCP client)
    std::uint16_t port = 0;  // the port it was opened with

    net::SocketState State() const { return datagram ? udp.State() : tcp.State(); }
    void Close() {
        tcp.Close();
        udp.Close();
    }
};

}  // namespace korvan::mainwindow
