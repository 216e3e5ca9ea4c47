#include "platform/net/SocketEnd.h"

#include <QTcpSocket>
#include <QTimer>

namespace korvan::net {

namespace {

// How long a closed socket may take to hand its last bytes to its peer.
constexpr int kCloseGraceMs = 5000;

}  // namespace

void WhenSocketEnded(QTcpSocket* socket, QObject* context, const std::function<void()>& done) {
    if (socket->state() == QAbstractSocket::UnconnectedState) {
        done();
        return;
    }
    QObject::connect(socket, &QTcpSocket::disconnected, context, done);
    QTimer::singleShot(kCloseGraceMs, context, [socket, done] {
        socket->abort();
        done();
    });
}

}  // namespace korvan::net
