#include "mainwindow/autopilot/KnobDial.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvan::mainwindow::autopilot {

void KnobDial::SetIndicatorColours(const QColor& active, const QColor& inactive)
{
    active_ = active;
    inactive_ = inactive;
    update();
}

void KnobDial::SetInactiveIndicator(const QColor& colour)
{
    inactive_ = colour;
    update();
}

void KnobDial::paintEvent(QPaintEvent* event)
{
    QDial::paintEvent(event);
    // The angle the dial's own handle stands at: 240 degrees at the minimum to -60 at the
    // maximum, counter-clockwise from the right.
    const double span = std::max(1, maximum() - minimum());
    const double a = (8.0 - double(value() - minimum()) * 10.0 / span) * std::numbers::pi / 6.0;
    const QRectF box = QRectF(rect()).adjusted(4, 4, -4, -4);
    const double side = std::min(box.width(), box.height());
    const double r = side / 2.0 - std::max(3.0, side / 10.0);
    const QPointF at = box.center() + QPointF(r * std::cos(a), -r * std::sin(a));
    const double dot = std::max(2.0, side / 14.0);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(IndicatorShown());
    p.drawEllipse(at, dot, dot);
    // The knob's position, whole degrees, in its middle.
    QFont font = p.font();
    font.setPixelSize(std::max(8, int(side / 6.0)));
    font.setBold(true);
    p.setFont(font);
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(box, Qt::AlignCenter, PositionText());
}

QString KnobDial::PositionText() const { return QString::number(value()) + QString::fromUtf8("\u00B0"); }

}  // namespace korvan::mainwindow::autopilot
