/*
 * Serves one FTP client: lines from the control socket become commands, commands become replies,
 * and an upload over a passive data connection is gathered in memory and written as one file.
 * Commands pass from ReadCommands through ServeLine to Command; data passes from AcceptData
 * through ReadData to FinishStore. STOR and the data connection may come in either order, so
 * storing_ and dataEnded_ together decide when an upload is finished. The work is done in socket
 * and timer handlers, and End hands the object back to the server.
 */
#include "platform/net/FtpConnection.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <functional>
#include <utility>

#include "platform/net/PeerAddress.h"
#include "platform/net/SocketEnd.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Trace.h"

namespace korvan::net {

namespace {
constexpr const char* kWhere = "FtpServer";
// What the system's socket hands over at most before the server reads it: bounds the work of
// one turn of the event loop for one client.
constexpr qint64 kControlReadBufferBytes = 16 * 1024;
constexpr qint64 kDataReadBufferBytes = 256 * 1024;
// What the system holds of the replies before the rest waits where the reply bound sees it.
constexpr int kControlSendBufferBytes = 64 * 1024;

std::string Upper(std::string text)
{
    // toupper is defined only for values of unsigned char, so a byte above 127 must not reach it
    // as a negative char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// The timer has no parent: the returned pointer owns it. Disconnecting it from `context` silences
// it.
std::unique_ptr<QTimer> SingleShot(QObject& context, const std::function<void()>& fired)
{
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, &context, fired);
    return timer;
}
}  // namespace

FtpConnection::FtpConnection(FtpServer& server, QTcpSocket* control, int id)
    : server_(server), control_(control), session_{id, PeerAddressText(*control)}, lines_(server.MaxCommandBytes)
{
    control_->setReadBufferSize(kControlReadBufferBytes);
    control_->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, kControlSendBufferBytes);
    QObject::connect(control_, &QTcpSocket::readyRead, &server_, [this] { ReadCommands(); });
    QObject::connect(control_, &QTcpSocket::disconnected, &server_, [this] { End(); });
    idle_ = SingleShot(server_, [this] {
        Drop("421 Timeout, closing control connection.", "silent for " + std::to_string(server_.IdleTimeoutMs) + " ms");
    });
    login_ = SingleShot(server_, [this] {
        Drop("421 Login time-out, closing control connection.",
             "not logged in within " + std::to_string(server_.LoginTimeoutMs) + " ms");
    });
    // One timer for two jobs that do not overlap: while a login reply is due, ReadCommands returns
    // before it could restart the timer with no delay.
    resume_ = SingleShot(server_, [this] {
        if (waitingLoginReply_) {
            waitingLoginReply_ = false;
            Reply("530 Login incorrect.");
        }
        // readyRead was ignored during the wait, so what came meanwhile is picked up here; no
        // further signal need come for it.
        ReadCommands();
    });
    resume_->setTimerType(Qt::PreciseTimer);  // a failed login's answer never comes early
    if (server_.LoginTimeoutMs > 0) login_->start(server_.LoginTimeoutMs);
    StillThere();
}

FtpConnection::~FtpConnection()
{
    for (QTimer* timer : {idle_.get(), login_.get(), resume_.get()}) timer->disconnect(&server_);
    // CloseData and not End: neither OnStoreClosed nor ConnectionEnded is called from here.
    CloseData();
    if (control_ != nullptr) {
        // abort emits disconnected, which would call End on an object being destroyed.
        control_->disconnect(&server_);
        control_->abort();
        control_->deleteLater();
    }
}

// Adds the last line end itself. A reply can drop the client and leave control_ null, so a caller
// that goes on using the socket must check first.
void FtpConnection::Reply(const std::string& line)
{
    if (ended_) return;
    control_->write((line + "\r\n").c_str());
    if (std::size_t(control_->bytesToWrite()) > server_.MaxUnsentReplyBytes)
        Drop("", "takes no replies (" + std::to_string(control_->bytesToWrite()) + " bytes unread)");
}

void FtpConnection::StillThere()
{
    // Zero or less turns the idle limit off; starting a running timer begins its time anew.
    if (server_.IdleTimeoutMs > 0) idle_->start(server_.IdleTimeoutMs);
}

void FtpConnection::Drop(const std::string& reply, const std::string& cause)
{
    if (ended_) return;
    win::LogError(kWhere, "client " + session_.peerAddr + " " + cause + ": connection closed");
    // The socket leaves with its last reply; it is cut off if the client does not take it.
    QTcpSocket* socket = std::exchange(control_, nullptr);
    // The socket may outlive this object, and its signals must not reach it then.
    socket->disconnect(&server_);
    if (!reply.empty()) socket->write((reply + "\r\n").c_str());
    socket->disconnectFromHost();
    WhenSocketEnded(socket, socket, [socket] { socket->deleteLater(); });
    End();
}

void FtpConnection::ReadCommands()
{
    if (ended_ || waitingLoginReply_) return;
    // The lines of what was read are served first; only then is more read, at most the read
    // buffer's bytes, so that what is held stays bounded.
    for (int served = 0; served < server_.CommandsPerTurn;) {
        const std::optional<FtpCommandLines::Line> line = lines_.Next();
        if (!line) {
            const QByteArray bytes = control_->readAll();
            // No whole line is held and no bytes wait: the next readyRead goes on from here.
            if (bytes.isEmpty()) return;
            StillThere();
            lines_.Append(std::string_view(bytes.constData(), std::size_t(bytes.size())));
            continue;
        }
        ServeLine(*line);
        ++served;
        // The command may have ended the connection or begun a login wait; the lines after it stay
        // in lines_.
        if (ended_ || waitingLoginReply_) return;
    }
    // More may wait: served on a later turn, after the other clients and the program.
    resume_->start(0);
}

void FtpConnection::ServeLine(const FtpCommandLines::Line& line)
{
    // With a limit of 10 the eleventh command drops the client. Overlong lines count too, and a
    // login does not reset the count, so a later USER goes on from it.
    if (!loggedIn_ && ++commandsBeforeLogin_ > server_.MaxCommandsBeforeLogin)
        return Drop("421 Too many commands before login, closing control connection.",
                    "sent more than " + std::to_string(server_.MaxCommandsBeforeLogin) + " commands before login");
    if (line.tooLong) {
        // With a limit of 3 the first two are answered and the third ends the connection. Good
        // lines in between do not reset the count.
        if (++longLines_ >= server_.MaxLongLines)
            return Drop("500 Command line too long.", "sent " + std::to_string(longLines_) + " command lines over " +
                                                          std::to_string(server_.MaxCommandBytes) + " bytes");
        return Reply("500 Command line too long.");
    }
    Command(ParseFtpCommand(line.text));
}

// The order of the checks is the access rule: what stands above the loggedIn_ test is open to
// everyone, what stands below it needs a login.
void FtpConnection::Command(const FtpCommand& command)
{
    const std::string& verb = command.verb;
    const std::string& arg = command.argument;
    if (verb.empty()) return Reply("500 Syntax error, command unrecognized.");
    if (verb == "USER") {
        user_ = arg;
        // USER begins a new login even after a successful one, so the login time runs again; a
        // time already running is not extended.
        loggedIn_ = false;
        if (server_.LoginTimeoutMs > 0 && !login_->isActive()) login_->start(server_.LoginTimeoutMs);
        return Reply("331 Password required for " + arg + ".");
    }
    if (verb == "PASS") return Password(arg);
    if (verb == "QUIT") {
        Reply("221 Goodbye.");
        // Reply may have dropped the client and taken control_ away. disconnectFromHost still
        // sends what waits to be written.
        if (control_ != nullptr) control_->disconnectFromHost();
        return;
    }
    if (verb == "SYST") return Reply("215 UNIX Type: L8");
    if (verb == "NOOP") return Reply("200 OK.");
    if (verb == "FEAT") return Reply("211-Features:\r\n EPSV\r\n PASV\r\n211 End");
    if (!loggedIn_) return Reply("530 Please login with USER and PASS.");
    if (verb == "TYPE") {
        // Only the first letter counts: "a n" gives "A", and an empty argument ends in 504. The
        // type is not kept; the bytes are stored as they come either way.
        const std::string type = Upper(arg.substr(0, 1));
        return Reply(type == "I" || type == "A" ? "200 Type set to " + type + "." : "504 Type not supported.");
    }
    // Stream mode only, since DataEnded takes the close of the data connection as the end of the
    // file.
    if (verb == "MODE") return Reply(Upper(arg) == "S" ? "200 Mode S." : "504 Mode not supported.");
    if (verb == "STRU") return Reply(Upper(arg) == "F" ? "200 Structure F." : "504 Structure not supported.");
    if (verb == "PWD" || verb == "XPWD") return Reply("257 \"/\" is the current folder.");
    if (verb == "ALLO") return Allocate(arg);
    if (verb == "PASV" || verb == "EPSV") return Passive(verb == "EPSV");
    if (verb == "STOR") return Store(arg);
    if (verb == "ABOR") {
        // A running upload gets two replies, 426 for the transfer and 226 for ABOR itself.
        if (storing_) Reply("426 Transfer aborted, nothing stored.");
        DropStore();
        return Reply("226 ABOR command successful.");
    }
    for (const char* refused : {"CWD", "XCWD", "CDUP", "XCUP", "MKD", "XMKD", "RMD", "XRMD", "RETR", "DELE"})
        if (verb == refused) return Reply("550 Not allowed.");
    Reply("502 Command not implemented.");
}

void FtpConnection::Password(const std::string& password)
{
    if (user_.empty()) return Reply("503 Login with USER first.");
    FtpLoginGuard& guard = server_.LoginGuard();
    const FtpLoginGuard::Clock::time_point now = FtpLoginGuard::Clock::now();
    const bool paused = guard.Paused(session_.peerAddr, now);
    // While the address is paused OnAuthenticate is not asked, so even the right password fails,
    // with the same reply and delay as a wrong one. Without a handler no login succeeds.
    loggedIn_ = !paused && server_.OnAuthenticate && server_.OnAuthenticate(user_, password);
    if (loggedIn_) {
        guard.Succeeded(session_.peerAddr);
        login_->stop();
        return Reply("230 User logged in.");
    }
    win::Trace(kWhere, "login of " + user_ + " from " + session_.peerAddr + " refused" + (paused ? " (paused)" : ""));
    if (guard.Failed(session_.peerAddr, now))
        win::LogError(kWhere, std::to_string(server_.FailedLoginsBeforePause) + " failed logins in a row from " +
                                  session_.peerAddr + ": its logins are refused for " +
                                  std::to_string(server_.LoginPauseMs) + " ms");
    // The reply waits, and so does everything else the client sent after it.
    waitingLoginReply_ = true;
    // A negative setting counts as zero; even then the reply goes out on a later turn.
    resume_->start(std::max(0, server_.FailedLoginDelayMs));
}

// "ALLO <bytes> [R <record size>]": the size of the next upload, which must then be exact.
void FtpConnection::Allocate(const std::string& arg)
{
    // "1000 R 80" gives "1000"; without a blank, find gives npos and the whole argument is taken.
    const std::string bytes = arg.substr(0, arg.find(' '));
    // At most 18 digits stay below 10^18 and fit 64 bits, so stoull cannot throw.
    if (bytes.empty() || bytes.size() > 18 ||
        !std::all_of(bytes.begin(), bytes.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return Reply("501 Syntax error in ALLO.");
    const unsigned long long size = std::stoull(bytes);
    if (size > server_.MaxFileBytes) return Reply("552 File too long.");
    // CloseData leaves this alone, so ALLO may come before PASV; EndStore and DropStore clear it.
    announced_ = std::size_t(size);
    Reply("200 ALLO noted.");
}

void FtpConnection::Passive(bool extended)
{
    if (storing_) return Reply("425 A transfer is in progress.");
    // An earlier listener, its data connection and bytes received without a STOR are thrown away.
    CloseData();
    dataListener_ = new QTcpServer();
    const QHostAddress local = control_->localAddress();
    // Port 0 lets the system choose a free port, on the address the client already reached.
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
    // The port goes out as two bytes: 50000 gives 195,80, as 195 * 256 + 80 is 50000.
    Reply("227 Entering Passive Mode (" + std::to_string(v4 >> 24) + "," + std::to_string((v4 >> 16) & 0xFF) + "," +
          std::to_string((v4 >> 8) & 0xFF) + "," + std::to_string(v4 & 0xFF) + "," + std::to_string(port >> 8) + "," +
          std::to_string(port & 0xFF) + ").");
}

void FtpConnection::AcceptData()
{
    while (QTcpSocket* socket = dataListener_->nextPendingConnection()) {
        // Only the client of this control connection may open its data connection.
        if (data_ != nullptr || PeerAddressText(*socket) != session_.peerAddr) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        data_ = socket;
        data_->setReadBufferSize(kDataReadBufferBytes);
        StillThere();
        QObject::connect(data_, &QTcpSocket::readyRead, &server_, [this] { ReadData(); });
        QObject::connect(data_, &QTcpSocket::disconnected, &server_, [this] { DataEnded(); });
        // STOR came first and left this reply to the connection; in the other order Store sends
        // it.
        if (storing_) Reply("150 Opening BINARY mode data connection.");
        // Bytes, and even the close, may have come before the signals were connected, so both are
        // looked for once by hand.
        ReadData();
        if (data_ != nullptr && !dataEnded_ && data_->state() != QAbstractSocket::ConnectedState) DataEnded();
        // A finished upload has closed the listener through CloseData, and the loop must not ask
        // it again.
        if (dataListener_ == nullptr) return;
    }
}

void FtpConnection::ReadData()
{
    if (data_ == nullptr || dataEnded_) return;
    const QByteArray piece = data_->readAll();
    if (piece.isEmpty()) return;
    StillThere();
    // Bytes that come before STOR wait here under the same bound; a file of exactly MaxFileBytes
    // still fits.
    if (received_.size() + std::size_t(piece.size()) <= server_.MaxFileBytes) {
        received_.append(piece.constData(), std::size_t(piece.size()));
        return;
    }
    // Too long: nothing more is read from this connection.
    tooLong_ = true;
    received_.clear();
    dataEnded_ = true;
    // abort would report a disconnect, so the signals are cut first. If STOR has not come yet,
    // tooLong_ waits for it and gives the 552 then.
    data_->disconnect(&server_);
    data_->abort();
    if (storing_) FinishStore();
}

void FtpConnection::Store(const std::string& name)
{
    if (storing_) return Reply("425 A transfer is in progress.");
    if (dataListener_ == nullptr) return Reply("425 Use PASV or EPSV first.");
    if (!FtpServer::IsBareFileName(name)) return Reply("553 File name not allowed.");
    std::optional<std::filesystem::path> file;
    if (server_.OnStorePath) file = server_.OnStorePath(session_, name);
    if (!file) return Reply("553 File name not allowed.");
    if (!FtpServer::IsPlainTarget(*file)) {
        win::LogError(kWhere, "not written through a link: " + file->string());
        return Reply("553 File name not allowed.");
    }
    storing_ = true;
    file_ = *file;
    // The whole file may have arrived before STOR; no signal will follow, so it is finished now.
    if (dataEnded_) return FinishStore();
    if (data_ != nullptr) Reply("150 Opening BINARY mode data connection.");
}

// The client closed the data connection: in stream mode, the end of the file.
void FtpConnection::DataEnded()
{
    if (dataEnded_ || data_ == nullptr) return;
    // The last bytes may still be unread when the close is reported. Taking them can find the file
    // too long and finish the upload, hence the second check.
    ReadData();
    if (dataEnded_ || data_ == nullptr) return;  // found too long
    dataEnded_ = true;
    if (storing_) FinishStore();
}

// The first check that fails decides the reply. After ALLO 1000 with 600 bytes received it is 451
// and nothing is written; without ALLO whatever came is stored, even an empty file.
void FtpConnection::FinishStore()
{
    bool stored = false;
    if (tooLong_) {
        Reply("552 File too long.");
    } else if (announced_ && received_.size() != *announced_) {
        win::LogError(kWhere, "upload from " + session_.peerAddr + " cut off at " + std::to_string(received_.size()) +
                                  " of " + std::to_string(*announced_) + " bytes: not stored");
        Reply("451 Upload incomplete: " + std::to_string(received_.size()) + " of " + std::to_string(*announced_) +
              " bytes.");
    } else if (!FtpServer::IsPlainTarget(file_)) {
        // Store made this check too, but the target may have changed while the data came in.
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
void FtpConnection::DropStore()
{
    // OnStoreClosed hears only of an accepted STOR; a data connection without one is just closed.
    if (storing_) return EndStore(false);
    CloseData();
    announced_.reset();
}

void FtpConnection::EndStore(bool stored)
{
    // Copied because CloseData clears file_, and the state is reset before the handler is called.
    const std::filesystem::path file = file_;
    CloseData();
    announced_.reset();
    if (server_.OnStoreClosed) server_.OnStoreClosed(session_, file, stored);
}

void FtpConnection::CloseData()
{
    for (QObject* o : {static_cast<QObject*>(data_), static_cast<QObject*>(dataListener_)}) {
        if (o == nullptr) continue;
        // Cut before the abort below, whose disconnected signal would call DataEnded. Deletion
        // waits for the event loop, as this may run inside a signal of either object.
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

void FtpConnection::End()
{
    if (ended_) return;
    // Set first, so that a Reply made during the clean-up does nothing.
    ended_ = true;
    for (QTimer* timer : {idle_.get(), login_.get(), resume_.get()}) timer->stop();
    DropStore();  // an upload whose control connection went is not whole
    // The server frees the object on a later turn, so callers still on the stack can read ended_.
    server_.ConnectionEnded(this);
}

}  // namespace korvan::net
