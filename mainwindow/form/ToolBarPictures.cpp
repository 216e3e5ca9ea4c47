#include "mainwindow/form/ToolBarPictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/win/Trace.h"

namespace korvan::mainwindow::form {

vcl::ImageList LoadToolBarPictures(std::span<const ToolItem> items)
{
    vcl::ImageList list(kToolPictureSize, kToolPictureSize);
    for (const ToolItem& item : items) {
        if (item.first == nullptr) continue;
        QImage picture(kToolPictureSize, kToolPictureSize, QImage::Format_RGB32);
        picture.fill(Qt::white);
        const QString file = QStringLiteral(":/toolbar/%1.svg").arg(QString::fromLatin1(item.name));
        QSvgRenderer drawing(file);
        if (drawing.isValid()) {
            QPainter canvas(&picture);
            canvas.setRenderHint(QPainter::Antialiasing, false);
            drawing.render(&canvas);
        } else {
            win::Trace("LoadToolBarPictures", "no picture " + file.toStdString());
        }
        list.Add(picture, qRgb(0xFF, 0xFF, 0xFF));
    }
    return list;
}

}  // namespace korvan::mainwindow::form
