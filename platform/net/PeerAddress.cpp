#include "platform/net/PeerAddress.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace korvan::net {

std::string PeerAddressText(const QTcpSocket& socket) {
    const QHostAddress address = socket.peerAddress();
    bool isIPv4 = false;
    const quint32 v4 = address.toIPv4Address(&isIPv4);
    return (isIPv4 ? QHostAddress(v4) : address).toString().toStdString();
}

}  // namespace korvan::net
