#include "mainwindow/ftp/StationFtpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <cctype>

#include "platform/win/AtomicWrite.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {
constexpr const char* kWhere = "StationFtpServer";
constexpr std::size_t kMaxCommandLine = 1024;

std::string AddressText(const QHostAddress& address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return (isV4 ? QHostAddress(v4) : address).toString().toStdString();
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}
}  // namespace

// One control connection with its passive data connection and the upload in progress.
class StationFtpServer::Client {
public:
    Client(StationFtpServer& server, QTcpSocket* control, int id)
        : server_(server), control_(control), session_{id, AddressText(control->peerAddress())}
    {
        QObject::connect(control_, &QTcpSocket::readyRead, &server_, [this] { ReadCommands(); });
        QObject::connect(control_, &QTcpSocket::disconnected, &server_, [this] { End(); });
    }
    ~Client()
    {
        CloseData();
        control_->disconnect(&server_);
        control_->abort();
        control_->deleteLater();
    }

    const FtpSession& Session() const { return session_; }
    void Reply(const std::string& line) { control_->write((line + "\r\n").c_str()); }
    void Abort() { control_->abort(); }

private:
    void ReadCommands()
    {
        buffer_ += control_->readAll().toStdString();
        for (std::size_t end; (end = buffer_.find('\n')) != std::string::npos;) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            Command(line);
            if (ended_) return;
        }
        if (buffer_.size() > kMaxCommandLine) {
            Reply("500 Command line too long.");
            control_->disconnectFromHost();
        }
    }

    void Command(const std::string& line)
    {
        const std::size_t blank = line.find(' ');
        const std::string verb = Upper(line.substr(0, blank));
        const std::string arg = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        if (verb == "USER") {
            user_ = arg;
            loggedIn_ = false;
            return Reply("331 Password required for " + arg + ".");
        }
        if (verb == "PASS") {
            if (user_.empty()) return Reply("503 Login with USER first.");
            loggedIn_ = server_.OnAuthenticate && server_.OnAuthenticate(user_, arg);
            if (!loggedIn_) win::Trace(kWhere, "login of " + user_ + " from " + session_.peerAddr + " refused");
            return Reply(loggedIn_ ? "230 User logged in." : "530 Login incorrect.");
        }
        if (verb == "QUIT") {
            Reply("221 Goodbye.");
            control_->disconnectFromHost();
            return;
        }
        if (verb == "SYST") return Reply("215 UNIX Type: L8");
        if (verb == "NOOP") return Reply("200 OK.");
        if (verb == "FEAT") return Reply("211-Features:\r\n EPSV\r\n PASV\r\n211 End");
        if (!loggedIn_) return Reply("530 Please login with USER and PASS.");
        if (verb == "TYPE") {
            const std::string type = Upper(arg.substr(0, 1));
            return Reply(type == "I" || type == "A" ? "200 Type set to " + type + "." : "504 Type not supported.");
        }
        if (verb == "MODE") return Reply(Upper(arg) == "S" ? "200 Mode S." : "504 Mode not supported.");
        if (verb == "STRU") return Reply(Upper(arg) == "F" ? "200 Structure F." : "504 Structure not supported.");
        if (verb == "PWD" || verb == "XPWD") return Reply("257 \"/\" is the current folder.");
        if (verb == "PASV" || verb == "EPSV") return Passive(verb == "EPSV");
        if (verb == "STOR") return Store(arg);
        for (const char* refused : {"CWD", "XCWD", "CDUP", "XCUP", "MKD", "XMKD", "RMD", "XRMD", "RETR", "DELE"})
            if (verb == refused) return Reply("550 Not allowed.");
        Reply("502 Command not implemented.");
    }

    void Passive(bool extended)
    {
        CloseData();
        dataListener_ = new QTcpServer();
        const QHostAddress local = control_->localAddress();
        if (!dataListener_->listen(local, 0)) {
            CloseData();
            return Reply("425 Cannot open a data connection.");
        }
        QObject::connect(dataListener_, &QTcpServer::newConnection, &server_, [this] { AcceptData(); });
        const quint16 port = dataListener_->serverPort();
        if (extended) return Reply("229 Entering Extended Passive Mode (|||" + std::to_string(port) + "|).");
        bool isV4 = false;
        const quint32 v4 = local.toIPv4Address(&isV4);
        if (!isV4) return Reply("425 Use EPSV on this address.");
        Reply("227 Entering Passive Mode (" + std::to_string(v4 >> 24) + "," + std::to_string((v4 >> 16) & 0xFF) + "," +
              std::to_string((v4 >> 8) & 0xFF) + "," + std::to_string(v4 & 0xFF) + "," + std::to_string(port >> 8) + "," +
              std::to_string(port & 0xFF) + ").");
    }

    void AcceptData()
    {
        while (QTcpSocket* socket = dataListener_->nextPendingConnection()) {
            // Only the client of this control connection may open its data connection.
            if (data_ != nullptr || AddressText(socket->peerAddress()) != session_.peerAddr) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            data_ = socket;
            QObject::connect(data_, &QTcpSocket::readyRead, &server_, [this] { ReadData(); });
            QObject::connect(data_, &QTcpSocket::disconnected, &server_, [this] { DataEnded(); });
            if (storing_) Reply("150 Opening BINARY mode data connection.");
            ReadData();
            if (data_->state() != QAbstractSocket::ConnectedState) DataEnded();
        }
    }

    void ReadData()
    {
        if (data_ == nullptr) return;
        const QByteArray piece = data_->readAll();
        if (received_.size() + std::size_t(piece.size()) > server_.MaxFileBytes) tooLong_ = true;
        else received_.append(piece.constData(), std::size_t(piece.size()));
    }

    void Store(const std::string& name)
    {
        if (dataListener_ == nullptr) return Reply("425 Use PASV or EPSV first.");
        if (!IsBareFileName(name)) return Reply("553 File name not allowed.");
        std::optional<std::filesystem::path> file;
        if (server_.OnStorePath) file = server_.OnStorePath(session_, name);
        if (!file) return Reply("553 File name not allowed.");
        storing_ = true;
        file_ = *file;
        if (dataEnded_) return FinishStore();
        if (data_ != nullptr) Reply("150 Opening BINARY mode data connection.");
    }

    void DataEnded()
    {
        if (dataEnded_ || data_ == nullptr) return;
        ReadData();
        dataEnded_ = true;
        if (storing_) FinishStore();
    }

    void FinishStore()
    {
        bool stored = false;
        if (tooLong_) {
            Reply("552 File too long.");
        } else if (const win::WriteResult written = win::AtomicWriteFile(file_, received_); !written) {
            win::LogError(kWhere, written.error);
            Reply("451 The file could not be stored.");
        } else {
            stored = true;
            Reply("226 Transfer complete.");
        }
        const std::filesystem::path file = file_;
        CloseData();
        if (server_.OnStoreClosed) server_.OnStoreClosed(session_, file, stored);
    }

    void CloseData()
    {
        for (QObject* o : {static_cast<QObject*>(data_), static_cast<QObject*>(dataListener_)}) {
            if (o == nullptr) continue;
            o->disconnect(&server_);
            o->deleteLater();
        }
        if (data_ != nullptr) data_->abort();
        data_ = nullptr;
        dataListener_ = nullptr;
        storing_ = dataEnded_ = tooLong_ = false;
        received_.clear();
        file_.clear();
    }

    void End()
    {
        if (ended_) return;
        ended_ = true;
        server_.ClientEnded(this);
    }

    StationFtpServer& server_;
    QTcpSocket* control_;
    FtpSession session_;
    std::string buffer_;
    std::string user_;
    bool loggedIn_ = false;
    bool ended_ = false;
    QTcpServer* dataListener_ = nullptr;
    QTcpSocket* data_ = nullptr;
    bool storing_ = false;
    bool dataEnded_ = false;
    bool tooLong_ = false;
    std::string received_;
    std::filesystem::path file_;
};

StationFtpServer::StationFtpServer(QObject* parent) : QObject(parent), listener_(new QTcpServer(this))
{
    connect(listener_, &QTcpServer::newConnection, this, [this] { AcceptPending(); });
}

StationFtpServer::~StationFtpServer() { Stop(); }

std::string StationFtpServer::Start()
{
    if (listener_->isListening()) return "already listening";
    QHostAddress address;
    if (!address.setAddress(QString::fromStdString(Addr))) return "no address: " + Addr;
    if (!listener_->listen(address, Port)) return listener_->errorString().toStdString();
    return {};
}

void StationFtpServer::Stop()
{
    listener_->close();
    std::vector<std::unique_ptr<Client>> ending;
    ending.swap(clients_);
    for (auto& client : ending)
        if (OnClientDisconnect) OnClientDisconnect(client->Session());
}

bool StationFtpServer::Listening() const { return listener_->isListening(); }

std::uint16_t StationFtpServer::ListeningPort() const { return listener_->isListening() ? listener_->serverPort() : 0; }

int StationFtpServer::ClientCount() const { return int(clients_.size()); }

bool StationFtpServer::IsBareFileName(const std::string& name)
{
    return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

void StationFtpServer::AcceptPending()
{
    while (QTcpSocket* socket = listener_->nextPendingConnection()) {
        if (MaxClients > 0 && int(clients_.size()) >= MaxClients) {
            socket->write("421 Too many users, try later.\r\n");
            socket->disconnectFromHost();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            continue;
        }
        socket->setParent(nullptr);
        clients_.push_back(std::make_unique<Client>(*this, socket, nextSessionId_++));
        Client& client = *clients_.back();
        client.Reply(Banner);
        if (OnClientConnect) OnClientConnect(client.Session());
    }
}

void StationFtpServer::ClientEnded(Client* client)
{
    // Freed on a later turn: the call comes from the client's own socket event.
    const auto it = std::find_if(clients_.begin(), clients_.end(), [client](const auto& c) { return c.get() == client; });
    if (it == clients_.end()) return;
    std::shared_ptr<Client> ending(std::move(*it));
    clients_.erase(it);
    if (OnClientDisconnect) OnClientDisconnect(ending->Session());
    QMetaObject::invokeMethod(this, [ending] {}, Qt::QueuedConnection);
}

}  // namespace korvan::mainwindow
