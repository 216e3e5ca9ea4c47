#pragma once
// The FTP server through which another chart station hands this one its transfer file. It
// speaks only what that needs (RFC 959 with the passive data connections of RFC 2428): log in,
// binary type, passive mode, the size announcement ALLO, storing a file and ABOR. Changing,
// making and removing folders, downloading and listing are refused; every stored file goes
// where the owner's path handler says, which sees only a bare file name, and never through a
// symbolic link.
//
// An upload is written (through the one atomic write) only once it is whole: its data
// connection ended while the control connection still stands, no ABOR came, it kept within
// MaxFileBytes and, when the client announced its size with ALLO, it has exactly that size.
// Anything else leaves the old file as it was. A connection that says and sends nothing for
// IdleTimeoutMs is closed, so stalled peers never hold the few client places. It lives on its
// owner's thread (normally the main thread); its events fire there.
//
//   StationFtpServer server;
//   server.OnAuthenticate = [](const std::string& user, const std::string& password) { ... };
//   server.OnStorePath = [](const FtpSession&, const std::string& name) -> std::optional<path> { ... };
//   if (const std::string error = server.Start(); !error.empty()) ...

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTcpServer;

namespace korvan::mainwindow {

// One control connection as the events see it.
struct FtpSession {
    int id = 0;            // counts up from 1 over the server's life
    std::string peerAddr;  // the client's address, "192.168.1.20" (IPv4 without its v6 mapping)
};

class StationFtpServer : public QObject {
public:
    explicit StationFtpServer(QObject* parent = nullptr);
    ~StationFtpServer() override;
    StationFtpServer(const StationFtpServer&) = delete;
    StationFtpServer& operator=(const StationFtpServer&) = delete;

    // Settings, read by Start and at each accepted connection.
    std::string Addr = "0.0.0.0";  // numeric address listened on; "0.0.0.0" every interface
    std::uint16_t Port = 21;        // 0: a free port chosen by the system (ListeningPort)
    std::string Banner = "220 ICS Korvan FTP Server ready.";
    int MaxClients = 2;
    std::size_t MaxFileBytes = 256u * 1024u * 1024u;  // a longer upload is refused and dropped
    int IdleTimeoutMs = 60000;  // a client silent this long (no command, no data) is closed

    // Starts listening: an empty text, or why it could not.
    std::string Start();
    // Stops listening and ends every client and transfer.
    void Stop();
    bool Listening() const;
    std::uint16_t ListeningPort() const;
    int ClientCount() const;

    // Events. Without OnAuthenticate or OnStorePath nobody logs in and nothing is stored.
    std::function<void(const FtpSession&)> OnClientConnect;
    std::function<bool(const std::string& user, const std::string& password)> OnAuthenticate;
    // The file the upload of `name` (a bare name) goes to; nullopt refuses it.
    std::function<std::optional<std::filesystem::path>(const FtpSession&, const std::string& name)> OnStorePath;
    // An upload ended: `stored` tells whether the whole file was written (false for one cut
    // off, aborted, too long or timed out, also when its control connection went first).
    std::function<void(const FtpSession&, const std::filesystem::path& file, bool stored)> OnStoreClosed;
    std::function<void(const FtpSession&)> OnClientDisconnect;

    // A file name as a client may give it: not empty, no folder separator, drive or "..".
    static bool IsBareFileName(const std::string& name);
    // A file the server may write: its folder is a real folder and the file, when there, is a
    // plain file; neither is a symbolic link.
    static bool IsPlainTarget(const std::filesystem::path& file);

private:
    class Client;
    void AcceptPending();
    void ClientEnded(Client* client);

    QTcpServer* listener_;
    std::vector<std::unique_ptr<Client>> clients_;
    int nextSessionId_ = 1;
};

}  // namespace korvan::mainwindow
