/*
 * Takes a screen picture from grab to file: it is encoded in memory, then handed to one atomic
 * write. A failure at any of these steps is logged and returned as false.
 */
#include "core/helpers/Screenshot.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include "core/helpers/Formatting.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::core {

std::filesystem::path ScreenshotPath(const std::tm& t) {
    // tm_year counts from 1900 and tm_mon from 0, so 5 March 2024, 14:07:09 gives
    // "240305140709.jpg". Two calls within one second share a path.
    return win::ProgramPath("Screens") / FormatText("%02d%02d%02d%02d%02d%02d.jpg", t.tm_year + 1900 - 2000,
                                                    t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

bool SaveScreenshotImage(const QImage& picture, const std::tm& localTime) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Encoding into the buffer first means that a null or unconvertible picture never reaches the
    // disk.
    if (picture.isNull() || !picture.save(&buffer, "JPG")) {
        win::LogError("SaveScreenshot", "the screen picture could not be converted to JPEG");
        return false;
    }
    const win::WriteResult result =
        win::AtomicWriteFile(ScreenshotPath(localTime), std::string_view(jpeg.constData(), size_t(jpeg.size())));
    if (!result) win::LogError("SaveScreenshot", result.error);
    return result.ok;
}

bool SaveScreenshot() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        win::LogError("SaveScreenshot", "no screen");
        return false;
    }
    // Window 0 stands for the whole screen in Qt.
    return SaveScreenshotImage(screen->grabWindow(0).toImage(), local);
}

}  // namespace korvan::core
