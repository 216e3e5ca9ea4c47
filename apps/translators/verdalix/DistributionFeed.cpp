#include "apps/translators/verdalix/DistributionFeed.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>

namespace korvan::verdalix {

DistributionFeed::DistributionFeed() = default;
DistributionFeed::~DistributionFeed() { Close(); }

void DistributionFeed::Open(const std::string& localAddress, const std::string& remoteAddress, int port) {
    if (!Closed() || port <= 0 || port > 65535) return;
    LocalAddress = localAddress;
    if (remoteAddress == "0.0.0.0") {
        Udp = std::make_unique<QUdpSocket>();
        connect(Udp.get(), &QUdpSocket::readyRead, this, [this] { ReadUdp(); });
        if (!Udp->bind(QHostAddress::AnyIPv4, static_cast<quint16>(port), QAbstractSocket::ShareAddress)) {
            const std::string why = Udp->errorString().toStdString();
            Udp.reset();
            if (OnFailure) OnFailure(why);
        }
        return;
    }
    Tcp = std::make_unique<QTcpSocket>();
    Tcp->setReadBufferSize(kFeedLineLimit + 2);
    connect(Tcp.get(), &QTcpSocket::readyRead, this, [this] { ReadTcp(); });
    connect(Tcp.get(), &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        if (e != QAbstractSocket::RemoteHostClosedError && OnFailure) OnFailure(Tcp->errorString().toStdString());
    });
    if (localAddress != "0.0.0.0" && !localAddress.empty())
        Tcp->bind(QHostAddress(QString::fromStdString(localAddress)));
    Tcp->connectToHost(QString::fromStdString(remoteAddress), static_cast<quint16>(port));
}

void DistributionFeed::Close() {
    if (Tcp) {
        Tcp->disconnect(this);
        Tcp->abort();
        Tcp.release()->deleteLater();
    }
    if (Udp) {
        Udp->disconnect(this);
        Udp->close();
        Udp.release()->deleteLater();
    }
}

bool DistributionFeed::Closed() const { return !Tcp && !Udp; }

bool DistributionFeed::Connected() const {
    if (Udp) return Udp->state() == QAbstractSocket::BoundState;
    return Tcp && Tcp->state() == QAbstractSocket::ConnectedState;
}

void DistributionFeed::ReadTcp() {
    while (Tcp && Tcp->canReadLine()) {
        const QByteArray line = Tcp->readLine(kFeedLineLimit + 2);
        if (OnData) OnData(line.toStdString());
    }
    if (Tcp && Tcp->bytesAvailable() > kFeedLineLimit && OnFailure) OnFailure("line limit exceeded");
}

void DistributionFeed::ReadUdp() {
    const QHostAddress local(QString::fromStdString(LocalAddress));
    const bool filter = !LocalAddress.empty() && LocalAddress != "0.0.0.0";
    while (Udp && Udp->hasPendingDatagrams()) {
        const QNetworkDatagram d = Udp->receiveDatagram(kFeedReadSize);
        const QHostAddress to = d.destinationAddress();
        const bool toUs = !filter || to.isNull() || to == local || to.isBroadcast() ||
                          to == QHostAddress(QHostAddress::Broadcast) || to.isMulticast();
        if (toUs && OnData) OnData(d.data().toStdString());
    }
}

}  // namespace korvan::verdalix
