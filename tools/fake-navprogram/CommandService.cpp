#include "tools/fake-navprogram/CommandService.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace korvan::fakenav {

namespace {

constexpr const char* kPrefix = "/RemoteCommandService";
constexpr qsizetype kMaxRequestHead = 16 * 1024;
constexpr qsizetype kHugeBodyBytes = 10 * 1024 * 1024;

std::string Page(bool yes) { return std::string("<HTML><BODY>") + (yes ? "True" : "False") + "</BODY></HTML>"; }

QByteArray Response(const char* status, const std::string& body)
{
    return QByteArray("HTTP/1.1 ") + status + "\r\nContent-Type: text/html\r\nContent-Length: " +
           QByteArray::number(qsizetype(body.size())) + "\r\nConnection: close\r\n\r\n" + QByteArray::fromStdString(body);
}

}  // namespace

const char* PaletteName(Palette palette)
{
    return palette == Palette::Day ? "day" : palette == Palette::Dusk ? "dusk" : "night";
}

CommandService::CommandService(std::function<void(const std::string&)> print)
    : server_(new QTcpServer(this)), print_(std::move(print))
{
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection()) Serve(socket);
    });
}

bool CommandService::Listen(quint16 port) { return server_->listen(QHostAddress::LocalHost, port); }

quint16 CommandService::Port() const { return server_->serverPort(); }

void CommandService::Serve(QTcpSocket* socket)
{
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        if (socket->property("answered").toBool()) return;
        QByteArray head = socket->property("head").toByteArray() + socket->readAll();
        if (head.size() > kMaxRequestHead) return socket->abort();
        socket->setProperty("head", head);
        if (!head.contains("\r\n\r\n")) return;
        socket->setProperty("answered", true);
        const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
        const std::string path = requestLine.size() == 3 && requestLine[0] == "GET" ? requestLine[1].toStdString() : "";
        const qsizetype agentAt = head.indexOf("\r\nUser-Agent: ");
        if (agentAt >= 0) {
            const qsizetype from = agentAt + 14;
            print_("agent " + head.mid(from, head.indexOf("\r\n", from) - from).toStdString());
        }
        print_("request " + path);
        if (mode_ == ServiceMode::Slow) QTimer::singleShot(delayMs_, socket, [this, socket, path] { Answer(socket, path); });
        else Answer(socket, path);
    });
}

void CommandService::Answer(QTcpSocket* socket, const std::string& path)
{
    switch (mode_) {
    case ServiceMode::Error: socket->write(Response("500 Internal Server Error", "")); break;
    case ServiceMode::Garbage: socket->write("\x01\x02 no reply of any protocol \xff\xfe\r\n\r\n"); break;
    case ServiceMode::Huge: socket->write(Response("200 OK", std::string(size_t(kHugeBodyBytes), 'T'))); break;
    case ServiceMode::Redirect:
        socket->write("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:9/RemoteCommandService/Get;;DayDuskNightDay\r\n"
                      "Content-Length: 0\r\nConnection: close\r\n\r\n");
        break;
    case ServiceMode::Close:
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 100\r\n\r\n<HTML>");
        break;
    case ServiceMode::Answer:
    case ServiceMode::Slow: {
        const std::string body = Reply(path);
        socket->write(Response(body.empty() ? "404 Not Found" : "200 OK", body));
        break;
    }
    }
    socket->disconnectFromHost();
}

std::string CommandService::Reply(const std::string& path)
{
    if (path.rfind(kPrefix, 0) != 0) return "";
    const std::string command = path.substr(std::string(kPrefix).size());
    if (command == "/Get;;DayDuskNightDay") return Page(palette_ == Palette::Day);
    if (command == "/Get;;DayDuskNightDusk") return Page(palette_ == Palette::Dusk);
    if (command == "/Get;;DayDuskNightNight") return Page(palette_ == Palette::Night);
    if (command == "/CycleCommand;;Day/Dusk/Night;DayDuskNightDay;DayDuskNightDusk;DayDuskNightNight") {
        palette_ = palette_ == Palette::Day ? Palette::Dusk : palette_ == Palette::Dusk ? Palette::Night : Palette::Day;
        print_(std::string("palette ") + PaletteName(palette_));
        return Page(true);
    }
    if (command.rfind("/SimpleCommand;", 0) == 0) {
        print_("command " + command.substr(15));
        return Page(true);
    }
    return "";
}

}  // namespace korvan::fakenav
