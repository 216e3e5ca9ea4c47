#pragma once
// The stand-in's HTTP command service on 127.0.0.1: GET "/RemoteCommandService/..." answers
// the palette queries from its own palette, steps the palette on the cycle command, and takes
// the simple commands, each answered "<HTML><BODY>True</BODY></HTML>" or "...False...". The
// mode makes it fail as a broken or hostile service would.

#include <QObject>

#include <functional>
#include <string>

class QTcpServer;
class QTcpSocket;

namespace korvan::fakenav {

enum class Palette { Day, Dusk, Night };
const char* PaletteName(Palette palette);

enum class ServiceMode {
    Answer,    // as the navigation program answers
    Error,     // "500 Internal Server Error"
    Slow,      // the answer after the set delay
    Garbage,   // bytes that are no HTTP reply, then the connection closed
    Huge,      // a 200 reply with a 10 MB body
    Redirect,  // "302 Found" to another address
    Close,     // the reply's head and part of its body, then the connection closed
};

class CommandService : public QObject {
public:
    explicit CommandService(std::function<void(const std::string&)> print);
    // False when the port cannot be bound; 0 takes a free port.
    bool Listen(quint16 port);
    quint16 Port() const;
    void SetPalette(Palette palette) { palette_ = palette; }
    Palette CurrentPalette() const { return palette_; }
    void SetMode(ServiceMode mode, int delayMs = 0)
    {
        mode_ = mode;
        delayMs_ = delayMs;
    }

private:
    void Serve(QTcpSocket* socket);
    void Answer(QTcpSocket* socket, const std::string& path);
    std::string Reply(const std::string& path);
    QTcpServer* server_;
    Palette palette_ = Palette::Day;
    ServiceMode mode_ = ServiceMode::Answer;
    int delayMs_ = 0;
    std::function<void(const std::string&)> print_;
};

}  // namespace korvan::fakenav
