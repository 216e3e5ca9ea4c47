#pragma once
// An X server of a test's own (Xvfb) for programs that must run on a real display, started on
// a display number of this process's choosing and ended with the object. Header only: for
// tests that link Qt.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStringList>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace korvan::test {

class XvfbServer {
public:
    // False when Xvfb cannot start here (the caller skips). `frameBufferFolder`, when given,
    // receives the screen as the file "Xvfb_screen0" (XWD layout).
    bool Start(int displayOffset, const std::filesystem::path& frameBufferFolder = {}) {
        const int number = 100 + (::getpid() + displayOffset) % 800;
        display_ = ":" + std::to_string(number);
        QStringList args{QString::fromStdString(display_), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
        if (!frameBufferFolder.empty()) args << "-fbdir" << QString::fromStdString(frameBufferFolder.string());
        process_.start("Xvfb", args);
        if (!process_.waitForStarted(5000)) return false;
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        QElapsedTimer t;
        t.start();
        while (!std::filesystem::exists(socket) && t.elapsed() < 5000 && process_.state() == QProcess::Running)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return std::filesystem::exists(socket);
    }
    const std::string& Display() const { return display_; }
    // The environment of a program under test on this display: its program folder, and the Qt
    // platform its own windows use ("xcb" to show them on the display, "offscreen" not to).
    QProcessEnvironment ProgramEnvironment(const std::filesystem::path& home, const char* qtPlatform) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KORVAN_HOME", QString::fromStdString(home.string()));
        env.insert("DISPLAY", QString::fromStdString(display_));
        env.insert("QT_QPA_PLATFORM", qtPlatform);
        return env;
    }
    ~XvfbServer() {
        process_.terminate();
        process_.waitForFinished(3000);
    }

private:
    QProcess process_;
    std::string display_;
};

// The screen in an Xvfb frame buffer file (XWD layout, 32 bits a pixel); null when unreadable.
inline QImage ReadXvfbScreen(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 100) return {};
    const auto word = [&bytes](int index) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + index * 4;
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    };
    const std::uint32_t headerSize = word(0), width = word(4), height = word(5), bytesPerLine = word(12), colours = word(19);
    const std::size_t at = headerSize + std::size_t(colours) * 12;
    if (bytes.size() < at + std::size_t(bytesPerLine) * height) return {};
    return QImage(reinterpret_cast<const uchar*>(bytes.data() + at), int(width), int(height), int(bytesPerLine),
                  QImage::Format_RGB32)
        .copy();
}

}  // namespace korvan::test
