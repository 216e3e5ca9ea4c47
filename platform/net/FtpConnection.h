#pragma once
// One control connection of an FtpServer with its passive data connection and the upload in
// progress. Made and freed by its server only; lives on the server's thread.

#include <QObject>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/FtpCommandLines.h"
#include "platform/net/FtpServer.h"

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace korvan::net {

class FtpConnection {
public:
    FtpConnection(FtpServer& server, QTcpSocket* control, int id);
    ~FtpConnection();
    FtpConnection(const FtpConnection&) = delete;
    FtpConnection& operator=(const FtpConnection&) = delete;

    const FtpSession& Session() const { return session_; }
    bool LoggedIn() const { return loggedIn_; }
    void Reply(const std::string& line);

private:
    // The client said or sent something: its idle time starts again.
    void StillThere();
    // Ends the connection for `cause`, logged with the client's address; `reply` (when not
    // empty) is sent first.
    void Drop(const std::string& reply, const std::string& cause);

    // Reads what waits and serves at most CommandsPerTurn lines; the rest on a later turn.
    void ReadCommands();
    void ServeLine(const FtpCommandLines::Line& line);
    void Command(const FtpCommand& command);
    void Password(const std::string& password);
    void Allocate(const std::string& arg);
    void Passive(bool extended);
    void AcceptData();
    void ReadData();
    void Store(const std::string& name);
    void DataEnded();
    void FinishStore();
    void DropStore();
    void EndStore(bool stored);
    void CloseData();
    void End();

    FtpServer& server_;
    QTcpSocket* control_;
    FtpSession session_;
    std::unique_ptr<QTimer> idle_;
    std::unique_ptr<QTimer> login_;     // the time left to log in
    std::unique_ptr<QTimer> resume_;    // serves the lines left by the last turn, or ends a login delay
    FtpCommandLines lines_;
    bool waitingLoginReply_ = false;    // a failed login's reply is due: nothing is read meanwhile
    int longLines_ = 0;
    int commandsBeforeLogin_ = 0;
    std::string user_;
    bool loggedIn_ = false;
    bool ended_ = false;
    QTcpServer* dataListener_ = nullptr;
    QTcpSocket* data_ = nullptr;
    bool storing_ = false;
    bool dataEnded_ = false;
    bool tooLong_ = false;
    std::optional<std::size_t> announced_;  // ALLO: the exact size of the next upload
    std::string received_;
    std::filesystem::path file_;
};

}  // namespace korvan::net
