/*
 * Hands paint events to the OnPaint handler and fills the box with the palette's window colour
 * when none is set.
 */
#include "mainwindow/form/PaintBox.h"

#include <QPainter>

namespace korvan::mainwindow::form {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    if (OnPaint) OnPaint(canvas);
    else canvas.fillRect(rect(), palette().color(QPalette::Window));
}

}  // namespace korvan::mainwindow::form
