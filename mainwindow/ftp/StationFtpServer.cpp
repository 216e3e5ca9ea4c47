/*
 * Receives files over FTP and hands each finished upload to the owner's callbacks. Each control
 * connection has a Client, whose ReadCommands cuts the input into lines for Command to answer.
 * PASV or EPSV opens a listener for one data connection, and its bytes gather in received_ until
 * both STOR has been accepted and the connection has ended, in either order; FinishStore then
 * checks and writes them. Every way out of a transfer passes through CloseData, which resets the
 * transfer's state. All of it runs from socket and timer events, so a handler may find that the
 * one it called has already ended the transfer or the client.
 */
#include "mainwindow/ftp/StationFtpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cctype>

#include "platform/win/AtomicWrite.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {
constexpr const char* kWhere = "StationFtpServer";
constexpr std::size_t kMaxCommandLine = 1024;

// An IPv4 address carried in IPv6-mapped form is written as plain IPv4, so one peer gives the same
// text on both of its connections. AcceptData compares these texts.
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
        : server_(server), control_(control), session_{id, AddressText(control->peerAddress())},
          idle_(std::make_unique<QTimer>())
    {
        // The handlers capture this but have the server as their context object, so Qt does not
        // drop them when the Client goes. The destructor has to disconnect them itself.
        QObject::connect(control_, &QTcpSocket::readyRead, &server_, [this] { ReadCommands(); });
        QObject::connect(control_, &QTcpSocket::disconnected, &server_, [this] { End(); });
        idle_->setSingleShot(true);
        QObject::connect(idle_.get(), &QTimer::timeout, &server_, [this] { TimedOut(); });
        StillThere();
    }
    ~Client()
    {
        idle_->disconnect(&server_);
        CloseData();
        // Disconnected before abort, whose disconnected signal would otherwise run End on an
        // object being destroyed.
        control_->disconnect(&server_);
        control_->abort();
        control_->deleteLater();
    }

    const FtpSession& Session() const { return session_; }
    void Reply(const std::string& line) { control_->write((line + "\r\n").c_str()); }

private:
    // The client said or sent something: its idle time starts again.
    void StillThere()
    {
        // A limit of 0 or below means that a silent client is never timed out.
        if (server_.IdleTimeoutMs > 0) idle_->start(server_.IdleTimeoutMs);
    }

    void TimedOut()
    {
        win::Trace(kWhere, "client " + session_.peerAddr + " silent for " + std::to_string(server_.IdleTimeoutMs) +
                               " ms: closed");
        Reply("421 Timeout, closing control connection.");
        // abort throws away unwritten bytes, so the farewell is pushed out first.
        control_->flush();
        control_->abort();
        // abort may already have run End through the disconnected signal; ended_ then makes this
        // call do nothing.
        End();
    }

    void ReadCommands()
    {
        StillThere();
        buffer_ += control_->readAll().toStdString();
        // One read may bring several commands or part of one: "NOOP\r\nUSE" runs NOOP and leaves
        // "USE" for the next read.
        for (std::size_t end; (end = buffer_.find('\n')) != std::string::npos;) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            Command(line);
            // The command may have ended the client. The object still exists at this point,
            // because ClientEnded puts off its deletion, but no further line may be run.
            if (ended_) return;
        }
        // No line end is left in the buffer here, so the limit measures only the unfinished line
        // and not a batch of short commands.
        if (buffer_.size() > kMaxCommandLine) {
            Reply("500 Command line too long.");
            control_->disconnectFromHost();
        }
    }

    void Command(const std::string& line)
    {
        const std::size_t blank = line.find(' ');
        const std::string verb = Upper(line.substr(0, blank));
        // Only the first blank separates, so a file name keeps the blanks inside it. Without a
        // blank the whole line is the verb.
        const std::string arg = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        if (verb == "USER") {
            user_ = arg;
            // A new USER cancels the login in force, so the rights of the former user do not carry
            // over to the new name.
            loggedIn_ = false;
            return Reply("331 Password required for " + arg + ".");
        }
        if (verb == "PASS") {
            if (user_.empty()) return Reply("503 Login with USER first.");
            // Without an OnAuthenticate callback every login is refused.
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
        // The verbs above are answered before login. Everything below needs it, and an unknown
        // verb also gets 530 rather than 502 until then.
        if (!loggedIn_) return Reply("530 Please login with USER and PASS.");
        if (verb == "TYPE") {
            const std::string type = Upper(arg.substr(0, 1));
            return Reply(type == "I" || type == "A" ? "200 Type set to " + type + "." : "504 Type not supported.");
        }
        if (verb == "MODE") return Reply(Upper(arg) == "S" ? "200 Mode S." : "504 Mode not supported.");
        if (verb == "STRU") return Reply(Upper(arg) == "F" ? "200 Structure F." : "504 Structure not supported.");
        if (verb == "PWD" || verb == "XPWD") return Reply("257 \"/\" is the current folder.");
        if (verb == "ALLO") return Allocate(arg);
        if (verb == "PASV" || verb == "EPSV") return Passive(verb == "EPSV");
        if (verb == "STOR") return Store(arg);
        if (verb == "ABOR") {
            // An abort during a store gets two replies, 426 for the transfer and 226 for ABOR
            // itself; otherwise only the 226 is sent.
            if (storing_) Reply("426 Transfer aborted, nothing stored.");
            DropStore();
            return Reply("226 ABOR command successful.");
        }
        for (const char* refused : {"CWD", "XCWD", "CDUP", "XCUP", "MKD", "XMKD", "RMD", "XRMD", "RETR", "DELE"})
            if (verb == refused) return Reply("550 Not allowed.");
        Reply("502 Command not implemented.");
    }

    // "ALLO <bytes> [R <record size>]": the size of the next upload, which must then be exact.
    void Allocate(const std::string& arg)
    {
        const std::string bytes = arg.substr(0, arg.find(' '));
        // Eighteen digits always fit in 64 bits, so stoull cannot overflow and throw. The digit
        // test also keeps out the signs and leading blanks that stoull would accept.
        if (bytes.empty() || bytes.size() > 18 ||
            !std::all_of(bytes.begin(), bytes.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
            return Reply("501 Syntax error in ALLO.");
        const unsigned long long size = std::stoull(bytes);
        if (size > server_.MaxFileBytes) return Reply("552 File too long.");
        // Kept apart from the state that CloseData resets, because a client may send ALLO before
        // PASV or EPSV, and Passive calls CloseData. It lasts until a store ends or DropStore
        // runs. An announced 0 counts too: the file must then be empty.
        announced_ = std::size_t(size);
        Reply("200 ALLO noted.");
    }

    void Passive(bool extended)
    {
        if (storing_) return Reply("425 A transfer is in progress.");
        // A repeated PASV or EPSV drops the earlier listener and connection, with any bytes
        // already received on it.
        CloseData();
        dataListener_ = new QTcpServer();
        const QHostAddress local = control_->localAddress();
        // Port 0 lets the system choose a free port, on the same local address that the client
        // reached for its control connection.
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
        // The address goes out as four bytes, highest first, and the port as two: 6446 is sent as
        // 25,46, since 25 * 256 + 46 = 6446.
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
            StillThere();
            QObject::connect(data_, &QTcpSocket::readyRead, &server_, [this] { ReadData(); });
            QObject::connect(data_, &QTcpSocket::disconnected, &server_, [this] { DataEnded(); });
            // STOR came before the connection, so the 150 is due now. In the other order Store
            // sends it.
            if (storing_) Reply("150 Opening BINARY mode data connection.");
            ReadData();
            // Bytes or even the close may have come before the signals were connected, and no
            // signal would report them again. Hence the direct ReadData and this look at the
            // socket's state.
            if (data_ != nullptr && !dataEnded_ && data_->state() != QAbstractSocket::ConnectedState) DataEnded();
            // Either call above may have finished the store, and CloseData then cleared the
            // listener that the loop condition uses.
            if (dataListener_ == nullptr) return;
        }
    }

    void ReadData()
    {
        if (data_ == nullptr || dataEnded_) return;
        const QByteArray piece = data_->readAll();
        if (piece.isEmpty()) return;
        StillThere();
        // Bytes are taken even before STOR has come, so the size limit is applied here, to each
        // piece before it is added.
        if (received_.size() + std::size_t(piece.size()) <= server_.MaxFileBytes) {
            received_.append(piece.constData(), std::size_t(piece.size()));
            return;
        }
        // Too long: nothing more is read from this connection.
        tooLong_ = true;
        received_.clear();
        dataEnded_ = true;
        data_->disconnect(&server_);
        data_->abort();
        // If STOR is still to come, tooLong_ and dataEnded_ stay set, and Store goes straight to
        // FinishStore for the 552.
        if (storing_) FinishStore();
    }

    void Store(const std::string& name)
    {
        if (storing_) return Reply("425 A transfer is in progress.");
        if (dataListener_ == nullptr) return Reply("425 Use PASV or EPSV first.");
        if (!IsBareFileName(name)) return Reply("553 File name not allowed.");
        std::optional<std::filesystem::path> file;
        // The owner decides where the file goes. No callback, or an empty answer, refuses the
        // upload.
        if (server_.OnStorePath) file = server_.OnStorePath(session_, name);
        if (!file) return Reply("553 File name not allowed.");
        if (!IsPlainTarget(*file)) {
            win::LogError(kWhere, "not written through a link: " + file->string());
            return Reply("553 File name not allowed.");
        }
        storing_ = true;
        file_ = *file;
        // The client may have sent the whole file and closed before STOR was handled; the final
        // reply then follows without a 150.
        if (dataEnded_) return FinishStore();
        if (data_ != nullptr) Reply("150 Opening BINARY mode data connection.");
    }

    // The client closed the data connection: in stream mode, the end of the file.
    void DataEnded()
    {
        if (dataEnded_ || data_ == nullptr) return;
        // Bytes may still wait in the socket when it closes. They are read before dataEnded_ is
        // set, because ReadData returns at once after that.
        ReadData();
        if (dataEnded_ || data_ == nullptr) return;  // found too long
        dataEnded_ = true;
        if (storing_) FinishStore();
    }

    void FinishStore()
    {
        bool stored = false;
        // Tested first because received_ was emptied when the limit was passed; the size check
        // would otherwise report a cut-off upload.
        if (tooLong_) {
            Reply("552 File too long.");
        } else if (announced_ && received_.size() != *announced_) {
            win::LogError(kWhere, "upload from " + session_.peerAddr + " cut off at " + std::to_string(received_.size()) +
                                      " of " + std::to_string(*announced_) + " bytes: not stored");
            Reply("451 Upload incomplete: " + std::to_string(received_.size()) + " of " + std::to_string(*announced_) +
                  " bytes.");
        } else if (!IsPlainTarget(file_)) {
            win::LogError(kWhere, "not written through a link: " + file_.string());
            Reply("451 The file could not be stored.");
        } else if (const win::WriteResult written = win::AtomicWriteFile(file_, received_); !written) {
            win::LogError(kWhere, written.error);
            Reply("451 The file could not be stored.");
        } else {
            stored = true;
            Reply("226 Transfer complete.");
        }
        EndStore(stored);
    }

    // An upload that ends before its file is whole: nothing is written.
    void DropStore()
    {
        // EndStore tells the owner that an accepted store failed. Without one there is nothing to
        // report, and only the connection and the announced size are dropped.
        if (storing_) return EndStore(false);
        CloseData();
        announced_.reset();
    }

    void EndStore(bool stored)
    {
        // Copied because CloseData clears file_, while the callback still needs the path.
        const std::filesystem::path file = file_;
        CloseData();
        announced_.reset();
        if (server_.OnStoreClosed) server_.OnStoreClosed(session_, file, stored);
    }

    // Also run before a new passive listener is opened, so it must cope with null pointers. It
    // leaves announced_ alone; its callers reset that where the announcement is used up.
    void CloseData()
    {
        for (QObject* o : {static_cast<QObject*>(data_), static_cast<QObject*>(dataListener_)}) {
            if (o == nullptr) continue;
            // Done before the abort below, so that its disconnected signal does not reach
            // DataEnded. Deletion is deferred because this may run inside a signal of either
            // object.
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
        // Set before the work below, so that a second call does nothing and the command loop
        // stops.
        ended_ = true;
        idle_->stop();
        DropStore();  // an upload whose control connection went is not whole
        server_.ClientEnded(this);
    }

    StationFtpServer& server_;
    QTcpSocket* control_;
    FtpSession session_;
    std::unique_ptr<QTimer> idle_;
    std::string buffer_;
    std::string user_;
    bool loggedIn_ = false;
    bool ended_ = false;
    // The listener has no parent and data_ is a child of it; CloseData releases both.
    QTcpServer* dataListener_ = nullptr;
    QTcpSocket* data_ = nullptr;
    bool storing_ = false;
    // The data connection is over, by the client's close or by the size limit. It can be true
    // while storing_ is still false.
    bool dataEnded_ = false;
    bool tooLong_ = false;
    std::optional<std::size_t> announced_;  // ALLO: the exact size of the next upload
    std::string received_;
    std::filesystem::path file_;
};

StationFtpServer::StationFtpServer(QObject* parent) : QObject(parent), listener_(new QTcpServer(this))
{
    connect(listener_, &QTcpServer::newConnection, this, [this] { AcceptPending(); });
}

StationFtpServer::~StationFtpServer() { Stop(); }

// Returns an empty string on success and otherwise the reason. An address that does not parse is
// reported before any listening is tried.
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
    // The callbacks run against an already empty clients_, so ClientCount() gives 0 in them. The
    // Client objects live until this function returns, which keeps their sessions readable.
    ending.swap(clients_);
    for (auto& client : ending)
        if (OnClientDisconnect) OnClientDisconnect(client->Session());
}

bool StationFtpServer::Listening() const { return listener_->isListening(); }

std::uint16_t StationFtpServer::ListeningPort() const { return listener_->isListening() ? listener_->serverPort() : 0; }

int StationFtpServer::ClientCount() const { return int(clients_.size()); }

// True for a regular file or a name not yet taken, in a folder that is itself no link.
// symlink_status does not follow links, so a link shows its own type and is refused, as is a
// status that cannot be read.
bool StationFtpServer::IsPlainTarget(const std::filesystem::path& file)
{
    std::error_code ec;
    if (std::filesystem::symlink_status(file.parent_path(), ec).type() != std::filesystem::file_type::directory) return false;
    const std::filesystem::file_type type = std::filesystem::symlink_status(file, ec).type();
    return type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular;
}

// Refuses anything that could lead out of the target folder: "route.dat" passes, while "a/b",
// "C:x" and an empty name do not. Two dots in a row are refused anywhere, so "a..b" fails too.
bool StationFtpServer::IsBareFileName(const std::string& name)
{
    return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

void StationFtpServer::AcceptPending()
{
    while (QTcpSocket* socket = listener_->nextPendingConnection()) {
        // A MaxClients of 0 or below sets no limit.
        if (MaxClients > 0 && int(clients_.size()) >= MaxClients) {
            socket->write("421 Too many users, try later.\r\n");
            socket->disconnectFromHost();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            continue;
        }
        // Taken from the listener, which would otherwise delete it as its child; the Client's
        // destructor disposes of it.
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
    // Not found when Stop has already taken the clients out of the list.
    if (it == clients_.end()) return;
    std::shared_ptr<Client> ending(std::move(*it));
    clients_.erase(it);
    if (OnClientDisconnect) OnClientDisconnect(ending->Session());
    // The queued call does nothing itself. Its captured pointer keeps the Client alive until the
    // event loop has run and dropped it.
    QMetaObject::invokeMethod(this, [ending] {}, Qt::QueuedConnection);
}

}  // namespace korvan::mainwindow
