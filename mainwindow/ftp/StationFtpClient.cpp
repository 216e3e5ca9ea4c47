/*
 * Uploads one file over FTP as a chain of replies: Upload opens the control connection,
 * ReadReplies puts whole replies together, and Reply checks each against step_ and sends the next
 * command. The data connection sends STOR once it is connected, and the content follows when the
 * server answers 150 or 125. Success, failure and Quit all pass through End, which returns step_
 * to Idle; until then Upload refuses another file.
 */
#include "mainwindow/ftp/StationFtpClient.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <cstdlib>

namespace korvan::mainwindow {

namespace {
constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;
constexpr int kFileTooLong = 552;
constexpr int kClosing = 421;

// "229 Entering Extended Passive Mode (|||6446|)" -> 6446; 0 when it does not read.
std::uint16_t ExtendedPassivePort(const std::string& text)
{
    const std::size_t open = text.find("(|||");
    if (open == std::string::npos) return 0;
    // The 4 steps over "(|||" and strtol stops at the bar after the digits. Text without digits
    // reads as 0, which the range check also refuses.
    const long port = std::strtol(text.c_str() + open + 4, nullptr, 10);
    return port > 0 && port < 65536 ? std::uint16_t(port) : 0;
}
}  // namespace

StationFtpClient::StationFtpClient(QObject* parent)
    : QObject(parent), control_(new QTcpSocket(this)), timeout_(new QTimer(this))
{
    timeout_->setSingleShot(true);
    connect(timeout_, &QTimer::timeout, this, [this] { Fail("no answer from the other station"); });
    connect(control_, &QTcpSocket::readyRead, this, [this] { ReadReplies(); });
    connect(control_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // The server closing the connection also arrives here as an error. In Idle or Quit that is
        // the expected end and is only tidied up; in every other step it fails the upload.
        if (step_ != Step::Idle && step_ != Step::Quit) Fail(control_->errorString().toStdString());
        else End();
    });
}

StationFtpClient::~StationFtpClient() = default;

bool StationFtpClient::Upload(const std::string& host, const std::string& user, const std::string& password,
                              const std::filesystem::path& file)
{
    if (Busy()) return false;
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly) || in.size() > kMaxFileBytes) return false;
    // The whole file is held in memory, so the size announced with ALLO and the bytes sent later
    // agree even if the file changes meanwhile.
    content_ = in.readAll();
    user_ = user;
    password_ = password;
    name_ = file.filename().string();
    partial_.clear();
    step_ = Step::Greeting;
    // End leaves the control socket alone, so the connection of an earlier upload may still be
    // closing; abort resets it before bind.
    control_->abort();
    control_->bind(QHostAddress(QString::fromStdString(LocalAddr)));
    control_->connectToHost(QString::fromStdString(host), Port);
    timeout_->start(TimeoutMs);
    return true;
}

void StationFtpClient::Quit()
{
    if (step_ == Step::Idle) return;
    if (control_->state() == QAbstractSocket::ConnectedState) {
        // Set before the socket calls, so that an error they raise leads to End and not to
        // OnError.
        step_ = Step::Quit;
        Send("QUIT");
        control_->disconnectFromHost();
    }
    End();
}

void StationFtpClient::ReadReplies()
{
    while (control_->canReadLine()) {
        std::string line = control_->readLine().toStdString();
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        partial_ += line;
        // A reply ends with a line of its code and a blank; "123-" lines continue it.
        if (line.size() < 4 || line[3] != ' ' || std::atoi(line.substr(0, 3).c_str()) == 0) {
            partial_ += '\n';
            continue;
        }
        const std::string text = partial_;
        partial_.clear();
        Reply(std::atoi(line.substr(0, 3).c_str()), text);
        if (step_ == Step::Idle) return;
    }
}

void StationFtpClient::Reply(int code, const std::string& text)
{
    if (step_ == Step::Idle || step_ == Step::Quit) return;  // the farewell of an ended upload
    timeout_->start(TimeoutMs);
    // Stands before the general test for 400 and above, because a 502 from a server without ALLO
    // must not end the upload. Only 552 and 421 go on to that test and fail.
    if (step_ == Step::Allocate && code != kFileTooLong && code != kClosing) {
        // Taken or not known: the upload goes on either way.
        step_ = Step::Passive;
        return Send("EPSV");
    }
    if (code >= 400) return Fail(text);
    if (code == 150 || code == 125) {
        if (step_ != Step::Store || data_ == nullptr) return;
        step_ = Step::Storing;
        data_->write(content_);
        // Qt closes the socket only after the pending bytes are written, and that close tells the
        // server that the file is complete.
        data_->disconnectFromHost();
        return;
    }
    if (OnReply) OnReply(code);
    if (step_ == Step::Idle) return;  // the owner ended it
    switch (code) {
    case 220: if (step_ == Step::Greeting) { step_ = Step::User; Send("USER " + user_); } break;
    case 331: if (step_ == Step::User) { step_ = Step::Password; Send("PASS " + password_); } break;
    // A server that needs no password may answer USER with 230 directly; PASS is then skipped.
    case 230: if (step_ == Step::User || step_ == Step::Password) { step_ = Step::Type; Send("TYPE I"); } break;
    case 200: if (step_ == Step::Type) { step_ = Step::Allocate; Send("ALLO " + std::to_string(content_.size())); } break;
    case 229:
        if (step_ != Step::Passive) break;
        if (const std::uint16_t port = ExtendedPassivePort(text)) OpenData(port);
        else Fail(text);
        break;
    case 226:
        if (step_ == Step::Storing) {
            step_ = Step::Quit;
            Send("QUIT");
            control_->disconnectFromHost();
            End();
        }
        break;
    default: break;
    }
}

void StationFtpClient::OpenData(std::uint16_t port)
{
    delete data_;
    data_ = new QTcpSocket(this);
    connect(data_, &QTcpSocket::connected, this, [this] {
        step_ = Step::Store;
        Send("STOR " + name_);
    });
    connect(data_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // The server closing the data connection is no failure here: the outcome of the upload
        // comes as a reply on the control connection.
        if (error != QAbstractSocket::RemoteHostClosedError && step_ != Step::Idle && step_ != Step::Quit)
            Fail(data_->errorString().toStdString());
    });
    data_->bind(QHostAddress(QString::fromStdString(LocalAddr)));
    // The 229 reply names only a port, so the address is the one the control connection reached.
    data_->connectToHost(control_->peerAddress(), port);
}

void StationFtpClient::Send(const std::string& line) { control_->write(QByteArray::fromStdString(line + "\r\n")); }

void StationFtpClient::Fail(const std::string& why)
{
    if (step_ == Step::Idle) return;
    if (control_->state() == QAbstractSocket::ConnectedState) {
        Send("QUIT");
        control_->disconnectFromHost();
    }
    // End comes first, so Busy() is already false when OnError runs.
    End();
    if (OnError) OnError(why);
}

void StationFtpClient::End()
{
    step_ = Step::Idle;
    timeout_->stop();
    password_.clear();
    content_.clear();
    if (data_ != nullptr) {
        data_->abort();
        // End can be running inside one of this socket's own signals, so the deletion waits for
        // the event loop.
        data_->deleteLater();
        data_ = nullptr;
    }
}

}  // namespace korvan::mainwindow
