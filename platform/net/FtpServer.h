#pragma once
// An FTP server component, for a program that takes files from a peer: it speaks only what an
// upload needs (RFC 959 with the passive data connections of RFC 2428): log in, binary type,
// passive mode, the size announcement ALLO, storing a file and ABOR. Changing, making and
// removing folders, downloading and listing are refused; every stored file goes where the
// owner's path handler says, which sees only a bare file name, and never through a symbolic
// link.
//
// An upload is written (through the one atomic write) only once it is whole: its data
// connection ended while the control connection still stands, no ABOR came, it kept within
// MaxFileBytes and, when the client announced its size with ALLO, it has exactly that size.
// Anything else leaves the old file as it was.
//
// Clients on the network may be hostile; none may hold the server or its places:
// - command lines are read in one pass, at most CommandsPerTurn of them before the event loop
//   serves everything else again; a line over MaxCommandBytes is answered 500 and skipped, and
//   the connection is closed at the MaxLongLines-th such line;
// - one address holds at most MaxClientsBeforeLoginPerAddress places before it logs in, so that
//   a host that reconnects at every login time-out leaves the other places to other hosts;
// - before login a client may send MaxCommandsBeforeLogin commands and must log in within
//   LoginTimeoutMs; any client silent (no command, no data) for IdleTimeoutMs is closed, and so
//   is one that leaves more than MaxUnsentReplyBytes of replies unread;
// - a failed login is answered only after FailedLoginDelayMs, and the connection is not read
//   meanwhile; after FailedLoginsBeforePause failures in a row from one address, logins from
//   it are refused (with the same reply) for LoginPauseMs.
// Every client closed for cause is logged with its address and the cause; connections refused
// for their address are logged at once and then counted, a line a minute with the count
// (FtpRefusalLog), so that a host reconnecting as fast as it can neither fills the log nor
// slows the clients being served. It lives on its
// owner's thread (normally the main thread); its events fire there.
//
//   FtpServer server;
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

#include "platform/net/FtpLoginGuard.h"
#include "platform/net/FtpRefusalLog.h"

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace korvan::net {

// One control connection as the events see it.
struct FtpSession {
    int id = 0;            // counts up from 1 over the server's life
    std::string peerAddr;  // the client's address, "192.168.1.20" (IPv4 without its v6 mapping)
};

class FtpConnection;

class FtpServer : public QObject {
public:
    explicit FtpServer(QObject* parent = nullptr);
    ~FtpServer() override;
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    // Settings, read by Start and at each accepted connection.
    std::string Addr = "0.0.0.0";  // numeric address listened on; "0.0.0.0" every interface
    std::uint16_t Port = 21;        // 0: a free port chosen by the system (ListeningPort)
    std::string Banner = "220 ICS Korvan FTP Server ready.";
    int MaxClients = 2;
    int MaxClientsBeforeLoginPerAddress = 1;  // 0: no limit
    std::size_t MaxFileBytes = 256u * 1024u * 1024u;  // a longer upload is refused and dropped
    int IdleTimeoutMs = 60000;   // a client silent this long (no command, no data) is closed
    int LoginTimeoutMs = 30000;  // a client not logged in this long after its greeting is closed
    std::size_t MaxCommandBytes = 4096;  // a command line, without its line end
    int MaxLongLines = 3;
    int MaxCommandsBeforeLogin = 20;
    int CommandsPerTurn = 32;
    std::size_t MaxUnsentReplyBytes = 64u * 1024u;
    int FailedLoginDelayMs = 1000;
    int FailedLoginsBeforePause = 5;
    int LoginPauseMs = 5 * 60 * 1000;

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
    friend class FtpConnection;
    void AcceptPending();
    void ConnectionEnded(FtpConnection* connection);
    FtpLoginGuard& LoginGuard();
    void Refuse(QTcpSocket* socket, const char* reply);
    void LogRefusalsDue(FtpRefusalLog::Clock::time_point now);

    QTcpServer* listener_;
    std::vector<std::unique_ptr<FtpConnection>> connections_;
    std::unique_ptr<FtpLoginGuard> loginGuard_;
    FtpRefusalLog refusals_;
    QTimer* refusalTimer_;
    int nextSessionId_ = 1;
};

}  // namespace korvan::net
