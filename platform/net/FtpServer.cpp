/*
 * Listens for FTP clients, turns away those over the limits and gives each of the others an
 * FtpConnection, owned through connections_. AcceptPending lets clients in; ConnectionEnded and
 * Stop take them out and report them to OnClientDisconnect. The login guard and the refusal log
 * belong to the server, so what they know of an address outlasts its connections.
 */
#include "platform/net/FtpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <chrono>

#include "platform/net/FtpConnection.h"
#include "platform/net/PeerAddress.h"
#include "platform/net/SocketEnd.h"
#include "platform/win/Trace.h"

namespace korvan::net {

FtpServer::FtpServer(QObject* parent)
    : QObject(parent), listener_(new QTcpServer(this)), refusalTimer_(new QTimer(this))
{
    connect(listener_, &QTcpServer::newConnection, this, [this] { AcceptPending(); });
    refusalTimer_->setSingleShot(true);
    refusalTimer_->setInterval(FtpRefusalLog::kInterval);
    connect(refusalTimer_, &QTimer::timeout, this, [this] { LogRefusalsDue(FtpRefusalLog::Clock::now()); });
}

FtpServer::~FtpServer() { Stop(); }

// Gives an empty string on success, else the reason. Addr must be a numeric address: setAddress
// looks up no names.
std::string FtpServer::Start()
{
    if (listener_->isListening()) return "already listening";
    QHostAddress address;
    if (!address.setAddress(QString::fromStdString(Addr))) return "no address: " + Addr;
    if (!listener_->listen(address, Port)) return listener_->errorString().toStdString();
    return {};
}

void FtpServer::Stop()
{
    listener_->close();
    // The refusals still counted are logged now, whatever their minute.
    LogRefusalsDue(FtpRefusalLog::Clock::now() + FtpRefusalLog::kInterval);
    std::vector<std::unique_ptr<FtpConnection>> ending;
    // Swapped out first, so the handlers see no clients left and a ConnectionEnded call finds
    // nothing to erase. The connections are freed when `ending` goes, after the last handler and
    // while the server still exists.
    ending.swap(connections_);
    for (auto& connection : ending)
        if (OnClientDisconnect) OnClientDisconnect(connection->Session());
}

bool FtpServer::Listening() const { return listener_->isListening(); }

std::uint16_t FtpServer::ListeningPort() const { return listener_->isListening() ? listener_->serverPort() : 0; }

int FtpServer::ClientCount() const { return int(connections_.size()); }

bool FtpServer::IsPlainTarget(const std::filesystem::path& file)
{
    std::error_code ec;
    // symlink_status reports a link itself, not what it points to, so a link fails either test. A
    // file that does not exist yet passes; a missing folder does not.
    if (std::filesystem::symlink_status(file.parent_path(), ec).type() != std::filesystem::file_type::directory) return false;
    const std::filesystem::file_type type = std::filesystem::symlink_status(file, ec).type();
    return type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular;
}

bool FtpServer::IsBareFileName(const std::string& name)
{
    // Two dots are refused anywhere, so "a..b" fails too. On Windows a colon can name a drive or a
    // stream of a file.
    return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

FtpLoginGuard& FtpServer::LoginGuard()
{
    // Made at first use with the settings of that moment; later changes to them do not reach it.
    if (!loginGuard_)
        loginGuard_ = std::make_unique<FtpLoginGuard>(FailedLoginsBeforePause, std::chrono::milliseconds(LoginPauseMs));
    return *loginGuard_;
}

void FtpServer::Refuse(QTcpSocket* socket, const char* reply)
{
    socket->write(reply);
    socket->disconnectFromHost();
    WhenSocketEnded(socket, socket, [socket] { socket->deleteLater(); });
}

void FtpServer::LogRefusalsDue(FtpRefusalLog::Clock::time_point now)
{
    for (const std::string& line : refusals_.Due(now)) win::LogError("FtpServer", line);
    if (refusals_.Waiting()) refusalTimer_->start();
    else refusalTimer_->stop();
}

void FtpServer::AcceptPending()
{
    while (QTcpSocket* socket = listener_->nextPendingConnection()) {
        if (MaxClients > 0 && int(connections_.size()) >= MaxClients) {
            Refuse(socket, "421 Too many users, try later.\r\n");
            continue;
        }
        if (MaxClientsBeforeLoginPerAddress > 0) {
            const std::string from = PeerAddressText(*socket);
            // Logged-in clients do not count: with a limit of 3, a fourth connection is refused
            // only while three others from its address have yet to log in.
            const auto waiting = std::count_if(connections_.begin(), connections_.end(), [&](const auto& c) {
                return !c->LoggedIn() && c->Session().peerAddr == from;
            });
            if (waiting >= MaxClientsBeforeLoginPerAddress) {
                const std::string cause = std::to_string(waiting) + " of its connections not logged in yet";
                if (const auto line = refusals_.Refused(from, cause, FtpRefusalLog::Clock::now()))
                    win::LogError("FtpServer", *line);
                // A running timer is left alone: starting it again at each refusal would put the
                // log line off for as long as they keep coming.
                if (refusals_.Waiting() && !refusalTimer_->isActive()) refusalTimer_->start();
                Refuse(socket, "421 Too many connections from your address, try later.\r\n");
                continue;
            }
        }
        // The listener is the socket's parent until here; from now on the connection owns it.
        socket->setParent(nullptr);
        connections_.push_back(std::make_unique<FtpConnection>(*this, socket, nextSessionId_++));
        // Stays valid even if the banner's Reply drops the client, since ConnectionEnded puts off
        // the freeing.
        FtpConnection& connection = *connections_.back();
        connection.Reply(Banner);
        if (OnClientConnect) OnClientConnect(connection.Session());
    }
}

void FtpServer::ConnectionEnded(FtpConnection* connection)
{
    // Freed on a later turn: the call comes from the connection's own socket event.
    const auto it = std::find_if(connections_.begin(), connections_.end(),
                                 [connection](const auto& c) { return c.get() == connection; });
    if (it == connections_.end()) return;
    std::shared_ptr<FtpConnection> ending(std::move(*it));
    connections_.erase(it);
    if (OnClientDisconnect) OnClientDisconnect(ending->Session());
    // The empty call holds a reference until the event loop has run it, so the object outlives the
    // handler that is ending it.
    QMetaObject::invokeMethod(this, [ending] {}, Qt::QueuedConnection);
}

}  // namespace korvan::net
