/*
 * Small instrument widgets that keep their state in fields filled by setters. The text display
 * rebuilds its label text at once, while the arrow, the gauge and the rotating picture only
 * request a repaint and draw from the fields in paintEvent. Labels and the rotating picture also
 * report a left mouse press through Click.
 */
#include "navtools/docking/DockingInstruments.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace korvan::navtools {

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    // Sent on the press, not on the release.
    if (event->button() == Qt::LeftButton) emit Click();
}

ValueDisplay::ValueDisplay(QWidget* parent, int precision, QString units)
    : ClickLabel(parent), precision_(precision), units_(std::move(units))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = font();
    f.setPointSize(20);
    f.setBold(true);
    setFont(f);
    // Gives the label its text before the first SetValue.
    Show();
}

void ValueDisplay::SetValue(double value)
{
    value_ = value;
    Show();
}

void ValueDisplay::SetPrecision(int decimals)
{
    precision_ = decimals;
    Show();
}

void ValueDisplay::SetUnits(const QString& units)
{
    units_ = units;
    Show();
}

void ValueDisplay::SetFontColour(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

// Not QWidget::show(): it rebuilds the text, so each setter that changes a part of it must call
// it. 12.345 with one decimal and units " kn" reads "12.3 kn".
void ValueDisplay::Show() { setText(QString::number(value_, 'f', precision_) + units_); }

LedArrow::LedArrow(QWidget* parent, Qt::ArrowType direction) : QWidget(parent), direction_(direction) {}

void LedArrow::SetActive(bool on)
{
    // An unchanged state costs no repaint.
    if (on == active_) return;
    active_ = on;
    update();
}

void LedArrow::SetColours(const QColor& active, const QColor& inactive)
{
    activeColour_ = active;
    inactiveColour_ = inactive;
    update();
}

void LedArrow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset keeps the smoothed edges of the triangle inside the widget.
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    QPolygonF arrow;
    switch (direction_) {
        case Qt::UpArrow: arrow << QPointF(r.center().x(), r.top()) << r.bottomRight() << r.bottomLeft(); break;
        case Qt::DownArrow: arrow << r.topLeft() << r.topRight() << QPointF(r.center().x(), r.bottom()); break;
        case Qt::LeftArrow: arrow << QPointF(r.left(), r.center().y()) << r.topRight() << r.bottomRight(); break;
        // Any direction other than up, down or left points right.
        default: arrow << r.topLeft() << QPointF(r.right(), r.center().y()) << r.bottomLeft(); break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(active_ ? activeColour_ : inactiveColour_);
    p.drawPolygon(arrow);
}

RotGauge::RotGauge(QWidget* parent) : QWidget(parent) {}

// The tick count includes both ends: -30 to 30 with 7 ticks puts one at every 10.
void RotGauge::SetRange(int minimum, int maximum, int majorTicks)
{
    minimum_ = minimum;
    maximum_ = maximum;
    majorTicks_ = majorTicks;
    update();
}

void RotGauge::SetSection(double sectionStart, double sectionEnd, const QColor& colour)
{
    sectionStart_ = sectionStart;
    sectionEnd_ = sectionEnd;
    sectionColour_ = colour;
    update();
}

void RotGauge::SetLabelColours(const QColor& labels, const QColor& ticks)
{
    labelColour_ = labels;
    tickColour_ = ticks;
    update();
}

double RotGauge::AngleOf(double value) const
{
    // The scale runs over the upper half, the minimum on the left.
    const double span = maximum_ - minimum_;
    // Values beyond the scale stay at its ends, and an empty or reversed range gives the middle,
    // 90 degrees, without dividing by zero. On -30 to 30, the value 15 gives 0.75 and so 45
    // degrees.
    const double f = span > 0 ? std::clamp((value - minimum_) / span, 0.0, 1.0) : 0.5;
    return 180.0 - 180.0 * f;
}

void RotGauge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 22 pixels leave room for the numbers, which are centred 12 pixels outside the arc.
    const double radius = std::min(width() / 2.0, double(height())) - 22.0;
    const QPointF c(width() / 2.0, height() - 8.0);
    const QRectF arc(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
    // The rate's section.
    const double a0 = AngleOf(sectionStart_), a1 = AngleOf(sectionEnd_);
    p.setPen(QPen(sectionColour_, 10, Qt::SolidLine, Qt::FlatCap));
    // Qt counts arcs in sixteenths of a degree, counterclockwise from the right. On -30 to 30, a
    // section from 0 to 15 starts at 45 degrees (720) and spans 45 more (720). With the bounds
    // swapped the span turns negative and covers the same band.
    p.drawArc(arc.adjusted(5, 5, -5, -5), int(a1 * 16), int((a0 - a1) * 16));
    // Scale and ticks.
    p.setPen(QPen(tickColour_, 1.5));
    p.drawArc(arc, 0, 180 * 16);
    QFont f = font();
    f.setPointSize(7);
    p.setFont(f);
    for (int i = 0; i < majorTicks_; ++i) {
        // A single tick would divide by zero here, so it takes the value 0.
        const double value = majorTicks_ > 1 ? minimum_ + (maximum_ - minimum_) * double(i) / (majorTicks_ - 1) : 0.0;
        const double a = AngleOf(value) * M_PI / 180.0;
        // The sine is subtracted because y grows downwards on the screen.
        const QPointF outer(c.x() + radius * std::cos(a), c.y() - radius * std::sin(a));
        const QPointF inner(c.x() + (radius - 8) * std::cos(a), c.y() - (radius - 8) * std::sin(a));
        p.setPen(QPen(tickColour_, 1.5));
        p.drawLine(inner, outer);
        const QPointF text(c.x() + (radius + 12) * std::cos(a), c.y() - (radius + 12) * std::sin(a));
        p.setPen(labelColour_);
        // Labels are whole numbers: a tick at 2.5 reads 3.
        p.drawText(QRectF(text.x() - 16, text.y() - 7, 32, 14), Qt::AlignCenter, QString::number(std::lround(value)));
    }
    p.setPen(labelColour_);
    p.drawText(QRectF(c.x() - 30, c.y() - radius / 2 - 10, 60, 16), Qt::AlignCenter, QStringLiteral("ROT"));
}

RotatingImage::RotatingImage(QWidget* parent) : QWidget(parent) {}

void RotatingImage::SetPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void RotatingImage::SetAngle(double degrees)
{
    angle_ = degrees;
    update();
}

void RotatingImage::paintEvent(QPaintEvent*)
{
    if (picture_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The origin moves to the widget's centre before the rotation, and the picture is then drawn
    // centred on it, so it turns about its own middle. In another order it would swing around a
    // corner. It is not scaled to the widget.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(angle_);
    p.drawImage(QPointF(-picture_.width() / 2.0, -picture_.height() / 2.0), picture_);
}

void RotatingImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) emit Click();
}

}  // namespace korvan::navtools
