#pragma once
// An FTP client driven from a test, one reply line per command, for the FTP server component.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QString>
#include <QTcpSocket>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/net/test/NetTestSupport.h"

namespace korvan::net::test {

// An FTP client driven from the test, one reply line per command.
class FtpPeer {
public:
    // `from`: the local address its connections leave from, when not the system's choice.
    explicit FtpPeer(uint16_t port, const char* host = "127.0.0.1", const char* from = nullptr)
        : host_(host), from_(from != nullptr ? from : "")
    {
        if (!from_.isEmpty()) control_.bind(QHostAddress(from_));
        control_.connectToHost(host_, port);
        greeting = Line();
    }
    std::string Ask(const std::string& command)
    {
        control_.write((command + "\r\n").c_str());
        return Line();
    }
    // The data connection of an extended passive transfer; null when the server refused it.
    std::unique_ptr<QTcpSocket> Passive()
    {
        const std::string passive = Ask("EPSV");
        if (passive.rfind("229", 0) != 0) return nullptr;
        auto data = std::make_unique<QTcpSocket>();
        if (!from_.isEmpty()) data->bind(QHostAddress(from_));
        data->connectToHost(host_, uint16_t(std::stoi(passive.substr(passive.find("|||") + 3))));
        WaitUntil([&] { return data->state() == QAbstractSocket::ConnectedState; });
        return data;
    }
    // A passive upload of `bytes` as `name`: the reply to STOR, then the closing reply.
    std::pair<std::string, std::string> Upload(const std::string& name, const std::string& bytes)
    {
        const std::unique_ptr<QTcpSocket> data = Passive();
        if (!data) return {"no data connection", ""};
        const std::string stor = Ask("STOR " + name);
        if (stor.rfind("150", 0) != 0) return {stor, ""};
        data->write(bytes.data(), qint64(bytes.size()));
        data->disconnectFromHost();
        WaitUntil([&] { return data->state() == QAbstractSocket::UnconnectedState; });
        return {stor, Line()};
    }
    void LogIn(const char* user, const char* password)
    {
        Ask(std::string("USER ") + user);
        Ask(std::string("PASS ") + password);
    }
    void Quit()
    {
        Ask("QUIT");
        control_.disconnectFromHost();
    }
    // The peer's program ends at once: its connections go without QUIT.
    void Vanish() { control_.abort(); }
    bool Closed() const { return control_.state() == QAbstractSocket::UnconnectedState; }
    // The next reply line; empty once the server has closed the connection without one.
    std::string Line(int waitMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!control_.canReadLine() && control_.state() != QAbstractSocket::UnconnectedState && clock.elapsed() < waitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return control_.readLine().trimmed().toStdString();
    }
    std::string greeting;

private:
    QString host_;
    QString from_;
    QTcpSocket control_;
};

}  // namespace korvan::net::test
