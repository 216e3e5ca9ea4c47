/*
 * ShowSquare stores the colour, stretches the initially hidden child over its parent and requests
 * a repaint, which paintEvent serves from that stored colour.
 */
#include "mainwindow/chartarea/ScreenTestPanel.h"

#include <QPainter>

namespace korvan::mainwindow {

ScreenTestPanel::ScreenTestPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnScrTst"));
    setCursor(Qt::BlankCursor);
    hide();
}

void ScreenTestPanel::ShowSquare(QColor colour)
{
    square_ = colour;
    // Taken anew on each call, so a parent must exist.
    setGeometry(parentWidget()->rect());
    if (isHidden()) show();
    raise();
    update();
}

void ScreenTestPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    QRect square(0, 0, kSquarePx, kSquarePx);
    square.moveCenter(rect().center());
    painter.fillRect(square, square_);
}

}  // namespace korvan::mainwindow
