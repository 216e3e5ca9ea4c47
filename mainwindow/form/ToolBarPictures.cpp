#include "mainwindow/form/ToolBarPictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/win/Trace.h"

namespace korvan::mainwindow::form {

namespace {
// The drawing `name` on white (transparent), `size` pixels square; all white when it is missing.
QImage Drawing(const char* name, int size)
{
    QImage picture(size, size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QString file = QStringLiteral(":/toolbar/%1.svg").arg(QString::fromLatin1(name));
    QSvgRenderer drawing(file);
    if (drawing.isValid()) {
        QPainter canvas(&picture);
        canvas.setRenderHint(QPainter::Antialiasing, false);
        drawing.render(&canvas);
    } else {
        win::Trace("LoadToolBarPictures", "no picture " + file.toStdString());
    }
    return picture;
}
}  // namespace

vcl::ImageList LoadToolBarPictures(std::span<const ToolItem> items)
{
    vcl::ImageList list(kToolPictureSize, kToolPictureSize);
    for (const ToolItem& item : items)
        if (item.first != nullptr) list.Add(Drawing(item.name, kToolPictureSize), qRgb(0xFF, 0xFF, 0xFF));
    return list;
}

vcl::ImageList LoadLogoPicture()
{
    vcl::ImageList list(kLogoPictureSize, kLogoPictureSize);
    list.Add(Drawing("Logo", kLogoPictureSize), qRgb(0xFF, 0xFF, 0xFF));
    return list;
}

}  // namespace korvan::mainwindow::form
