#pragma once
// A connection's peer address as the components name it: "192.168.1.20" (an IPv4 peer without
// its IPv6 mapping), else the IPv6 text.

#include <string>

class QTcpSocket;

namespace korvan::net {

std::string PeerAddressText(const QTcpSocket& socket);

}  // namespace korvan::net
