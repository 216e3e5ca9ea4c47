#pragma once
// The FTP client that hands this station's transfer file to another chart station: log in with
// the transfer account, binary type, the file's size announced with ALLO (so that the server
// can tell a whole upload from a cut-off one; a server that does not know ALLO is uploaded to
// all the same), an extended passive data connection (RFC 2428) and one upload into the
// server's current folder under the file's bare name, then QUIT. One upload at
// a time; it lives on its owner's thread and its events fire there.
//
//   StationFtpClient client;
//   client.OnReply = [](int code) { ... };        // 220 greeting, 230 logged in, 226 stored
//   client.OnError = [](const std::string& why) { ... };
//   client.Upload("192.168.1.30", user, password, file);

#include <QObject>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class QTcpSocket;
class QTimer;

namespace korvan::mainwindow {

class StationFtpClient : public QObject {
public:
    explicit StationFtpClient(QObject* parent = nullptr);
    ~StationFtpClient() override;

    std::string LocalAddr = "0.0.0.0";  // numeric address the connections leave from
    std::uint16_t Port = 21;            // the other station's FTP server
    int TimeoutMs = 15000;              // the longest wait for a reply

    // Starts connecting; false when an upload is running or the file cannot be read.
    bool Upload(const std::string& host, const std::string& user, const std::string& password,
                const std::filesystem::path& file);
    // Ends whatever runs (QUIT when logged in), without events.
    void Quit();
    bool Busy() const { return step_ != Step::Idle; }

    // The server's reply codes as they come (the owner's request-done handling).
    std::function<void(int code)> OnReply;
    // A refusal, a lost connection or a time-out: the upload has ended.
    std::function<void(const std::string& why)> OnError;

private:
    enum class Step { Idle, Greeting, User, Password, Type, Allocate, Passive, Store, Storing, Quit };
    void ReadReplies();
    void Reply(int code, const std::string& text);
    void Send(const std::string& line);
    void OpenData(std::uint16_t port);
    void Fail(const std::string& why);
    void End();

    QTcpSocket* control_;
    QTcpSocket* data_ = nullptr;
    QTimer* timeout_;
    Step step_ = Step::Idle;
    std::string user_, password_, name_;
    QByteArray content_;
    std::string partial_;     // reply text not yet ended by its last line
};

}  // namespace korvan::mainwindow
