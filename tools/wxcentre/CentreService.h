#pragma once
// The stand-in data centre at work: its web service on the loopback interface and its watched
// folder pair, answering as its mode says.
//
// Web service ("/datacenterx/DataCenter.asmx"): POST with a request file as the body and the
// transfer's identifier in "X-DCAM-Transfer" submits a request and answers its first reply;
// GET with "?transfer=<id>" answers the next reply of that request (404 for an unknown one).
// Folders: a request file "<id>.request.xml" put into the send folder is taken and answered by
// "<id>.reply.zip" in the receive folder; the next step of a request in steps comes once the
// previous reply has been taken away.

#include <QObject>
#include <QTcpServer>
#include <QTimer>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tools/wxcentre/CentreReplies.h"

class QTcpSocket;

namespace korvan::wxcentre {

struct CentreOptions {
    CentreMode mode = CentreMode::Normal;
    int delayMs = 3000;  // how late a late answer comes
    Catalogue catalogue;
};

class CentreService : public QObject {
    Q_OBJECT
public:
    explicit CentreService(CentreOptions options);

    // Listens on 127.0.0.1; port 0 takes a free one. False when it cannot.
    bool ListenHttp(quint16 port);
    quint16 HttpPort() const { return server_.serverPort(); }
    // Watches `send` for request files and answers into `receive`.
    void WatchFolders(const std::filesystem::path& send, const std::filesystem::path& receive);

    // Requests taken so far, by either way.
    int RequestsTaken() const { return nextNumber_ - kFirstNumber; }

private:
    static constexpr int kFirstNumber = 1000;

    struct Transfer {
        CentreRequest request;
        int number = 0;
        int exchanges = 0;  // replies given
        qint64 dueMs = 0;   // folders: when the next reply may go
    };

    void OnConnection();
    void OnReadable(QTcpSocket* socket);
    void Answer(QTcpSocket* socket, const std::string& method, const QByteArray& target, const QByteArray& transferId,
                const QByteArray& body);
    void SendReply(QTcpSocket* socket, const std::string& transferId);
    void SendStatus(QTcpSocket* socket, int code, const char* text);
    void ScanFolders();
    std::optional<Transfer> Take(const QByteArray& requestFile, std::string& error);

    CentreOptions options_;
    QTcpServer server_;
    QTimer folderTimer_;
    std::filesystem::path send_, receive_;
    std::map<std::string, Transfer> transfers_;
    std::map<std::string, Transfer> folderTransfers_;
    std::map<QTcpSocket*, QByteArray> received_;
    int nextNumber_ = kFirstNumber;
};

}  // namespace korvan::wxcentre
