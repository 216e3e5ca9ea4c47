#pragma once
// The end of a closed TCP socket: `done` runs once the socket has reached the unconnected
// state (at once when it already has). A peer that takes no more data keeps a gracefully
// closed socket waiting for ever, so after a grace period the socket is cut off (aborted).
// `done` may run twice (on the end and after the grace period); it must be idempotent, such
// as a deleteLater.

#include <functional>

class QObject;
class QTcpSocket;

namespace korvan::net {

void WhenSocketEnded(QTcpSocket* socket, QObject* context, const std::function<void()>& done);

}  // namespace korvan::net
