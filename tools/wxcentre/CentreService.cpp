/*
 * Answers weather requests over two channels driven by one Qt event loop: sockets call OnReadable
 * when bytes arrive, and a timer calls ScanFolders. Both hand the request bytes to Take, which
 * parses them and gives out the next number, and both have WriteReply build the zip. The channels
 * keep their transfers in separate maps, so an identifier used over HTTP is unknown to the folders
 * and the other way round. In each map the exchange count of a transfer decides which reply comes
 * next, so it must advance once per reply.
 */
#include "tools/wxcentre/CentreService.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <system_error>

namespace korvan::wxcentre {

namespace fs = std::filesystem;

namespace {

constexpr const char* kServicePath = "/datacenterx/DataCenter.asmx";

// The encoding is taken from a byte order mark at the start of the data, and without one the bytes
// are read as UTF-8. The encoding named in an XML declaration plays no part.
QString TextOf(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

// Names are compared without regard to case and the first match wins. Splitting at '\n' leaves a
// '\r' on the lines, which trimmed() takes off the value. A missing header gives an empty value,
// so an absent Content-Length counts as 0.
QByteArray HeaderValue(const QByteArray& head, const QByteArray& name)
{
    for (const QByteArray& line : head.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower()) return line.mid(colon + 1).trimmed();
    }
    return {};
}

qint64 NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

CentreService::CentreService(CentreOptions options) : options_(std::move(options))
{
    connect(&server_, &QTcpServer::newConnection, this, &CentreService::OnConnection);
    connect(&folderTimer_, &QTimer::timeout, this, &CentreService::ScanFolders);
}

bool CentreService::ListenHttp(quint16 port) { return server_.listen(QHostAddress::LocalHost, port); }

void CentreService::WatchFolders(const fs::path& send, const fs::path& receive)
{
    send_ = send;
    receive_ = receive;
    std::error_code ec;
    fs::create_directories(send_, ec);
    fs::create_directories(receive_, ec);
    folderTimer_.start(100);
}

// A number is used up only when the request parses, so a request that cannot be read does not show
// in RequestsTaken().
std::optional<CentreService::Transfer> CentreService::Take(const QByteArray& requestFile, std::string& error)
{
    auto request = ReadCentreRequest(TextOf(requestFile), error);
    if (!request) return std::nullopt;
    return Transfer{std::move(*request), nextNumber_++};
}

void CentreService::OnConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied until it
    // returns null.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // The buffers are keyed by socket address. Without this a later socket allotted the
            // same address would start with the old one's bytes.
            received_.erase(socket);
            socket->deleteLater();
        });
    }
}

// TCP may deliver a request in pieces, so the bytes gather in received_ and nothing is answered
// until head and body are complete. With a head of 120 bytes and a Content-Length of 500, the
// answer waits for 120 + 4 + 500 = 624 bytes.
void CentreService::OnReadable(QTcpSocket* socket)
{
    QByteArray& data = received_[socket];
    data += socket->readAll();
    const int headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0) return;
    const QByteArray head = data.left(headEnd);
    const qsizetype length = HeaderValue(head, "Content-Length").toLongLong();
    if (data.size() < headEnd + 4 + length) return;
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    if (requestLine.size() < 2) return SendStatus(socket, 400, "Bad Request");
    const QByteArray body = data.mid(headEnd + 4, length);
    // Emptied before answering, so that a connection left open starts its next request with an
    // empty buffer. Since `data` refers into received_, it must not be used after Answer, which
    // may close the socket and so lead to the entry being erased.
    data.clear();
    Answer(socket, requestLine[0].toStdString(), requestLine[1], HeaderValue(head, "X-DCAM-Transfer"), body);
}

void CentreService::Answer(QTcpSocket* socket, const std::string& method, const QByteArray& target,
                           const QByteArray& transferId, const QByteArray& body)
{
    const QUrl url(QString::fromLatin1(target));
    // Only the path is compared, so the "?transfer=" query of a GET does not get in the way.
    if (url.path() != kServicePath) return SendStatus(socket, 404, "Not Found");
    if (method == "POST") {
        std::string error;
        auto transfer = Take(body, error);
        if (!transfer || transferId.isEmpty()) return SendStatus(socket, 400, "Bad Request");
        const std::string id = transferId.toStdString();
        // A repeated POST with a known identifier keeps the first request, its number and its
        // exchange count, and is therefore answered with the next reply rather than the first one
        // again.
        if (!transfers_.contains(id)) transfers_[id] = std::move(*transfer);
        if (options_.mode == CentreMode::Never) return;  // the connection stays open, unanswered
        if (options_.mode == CentreMode::Late) {
            // The socket is the timer's context object: if the client hangs up and the socket is
            // deleted before the delay ends, the call is dropped instead of using a dead pointer.
            QTimer::singleShot(options_.delayMs, socket, [this, socket, id] { SendReply(socket, id); });
            return;
        }
        return SendReply(socket, id);
    }
    if (method == "GET") {
        const std::string id = QUrlQuery(url).queryItemValue("transfer").toStdString();
        if (!transfers_.contains(id)) return SendStatus(socket, 404, "Not Found");
        if (options_.mode == CentreMode::Never) return;
        return SendReply(socket, id);
    }
    SendStatus(socket, 405, "Method Not Allowed");
}

// The transfer must already be in transfers_, as at() throws for an unknown identifier; both paths
// in Answer see to that. The zip goes through a temporary file that is written, read and removed
// within this one call.
void CentreService::SendReply(QTcpSocket* socket, const std::string& transferId)
{
    Transfer& transfer = transfers_.at(transferId);
    // The process's id in the name: centres running side by side (parallel test programs) would
    // otherwise write, read and remove each other's reply of the same transfer number.
    const fs::path file =
        fs::temp_directory_path() / ("wxcentre-" + std::to_string(QCoreApplication::applicationPid()) + "-" + transferId + ".zip");
    std::string error;
    if (!WriteReply(transfer.request, options_.catalogue, options_.mode, transfer.exchanges++, transfer.number, file, error))
        return SendStatus(socket, 500, "Internal Server Error");
    QFile reply(QString::fromStdString(file.string()));
    reply.open(QIODevice::ReadOnly);
    const QByteArray bytes = reply.readAll();
    reply.remove();
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(bytes.size()) + "\r\n\r\n" + bytes);
    // Qt sends what is still waiting to be written before it closes the connection, so the reply
    // is not cut short.
    socket->disconnectFromHost();
}

void CentreService::SendStatus(QTcpSocket* socket, int code, const char* text)
{
    socket->write("HTTP/1.1 " + QByteArray::number(code) + " " + text +
                  "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket->disconnectFromHost();
}

// Each tick first takes in new requests, then gives every open transfer the chance of one reply. A
// request without a delay can thus be answered in the tick that found it.
void CentreService::ScanFolders()
{
    std::error_code ec;
    for (fs::directory_iterator it(send_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string suffix = ".request.xml";
        if (!name.ends_with(suffix)) continue;
        QFile file(QString::fromStdString(it->path().string()));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        file.close();
        std::error_code removed;
        // Removed before parsing, so a request that cannot be read is dropped rather than tried
        // again at each tick.
        fs::remove(it->path(), removed);
        std::string error;
        if (auto transfer = Take(bytes, error)) {
            // Set only here, so the delay holds back the first reply and not the later steps.
            transfer->dueMs = NowMs() + (options_.mode == CentreMode::Late ? options_.delayMs : 0);
            // "storm1.request.xml" is stored under "storm1". Unlike a repeated POST, a second file
            // with the same identifier replaces the transfer and starts again at exchange 0.
            folderTransfers_[name.substr(0, name.size() - suffix.size())] = std::move(*transfer);
        }
    }
    if (options_.mode == CentreMode::Never) return;
    for (auto& [id, transfer] : folderTransfers_) {
        const fs::path reply = receive_ / (id + ".reply.zip");
        // `exchanges` counts the replies given, so the last one had the index exchanges - 1. The
        // transfer is finished once that reply stood at 100 percent.
        const bool complete = transfer.exchanges > 0 && PercentageOf(options_.mode, transfer.exchanges - 1) == 100;
        if (complete || NowMs() < transfer.dueMs || fs::exists(reply, ec)) continue;
        // Written under another name and renamed when whole, so whoever waits for "<id>.reply.zip"
        // does not pick up a half-written file. If writing fails the count stays as it is, and the
        // next tick tries the same exchange again.
        const fs::path partial = receive_ / (id + ".reply.part");
        std::string error;
        if (WriteReply(transfer.request, options_.catalogue, options_.mode, transfer.exchanges, transfer.number, partial, error)) {
            fs::rename(partial, reply, ec);
            ++transfer.exchanges;
        }
    }
}

}  // namespace korvan::wxcentre
