/*
 * Draws the course knob and turns pointer drags and wheel notches into dial values. A press marks
 * the slider as down, which emits sliderPressed and selects the active indicator colour; moves
 * collect the swept angle in sweptDegrees_ and take whole steps out of it; the release ends the
 * drag. Painting works from value(), so a value set by the program moves the indicator just as a
 * drag does.
 */
#include "mainwindow/autopilot/KnobDial.h"

#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvan::mainwindow::autopilot {

namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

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

void KnobDial::SetKnobStyle(KnobStyle style)
{
    style_ = style;
    update();
}

// For a range of -60 to 60, position 0 has turned 900 degrees from the start: 270 - 900 = -630,
// fmod leaves -270, and adding 360 gives 90, the top. The max(1, ...) keeps an empty range from
// dividing by zero.
double KnobDial::IndicatorAngle(int position) const
{
    const double span = std::max(1, maximum() - minimum());
    const double turned = double(std::clamp(position, minimum(), maximum()) - minimum()) * kRotationDegrees / span;
    const double angle = std::fmod(kRotationStartDegrees - turned, 360.0);
    return angle < 0.0 ? angle + 360.0 : angle;
}

double KnobDial::PointerAngle(QPointF at) const
{
    const QPointF d = at - QRectF(rect()).center();
    // Screen y grows downward, so it is negated to make angles grow counter-clockwise. The result
    // lies between -180 and 180, which is why mouseMoveEvent has to handle the jump at the left
    // side.
    return std::atan2(-d.y(), d.x()) * 180.0 / std::numbers::pi;
}

void KnobDial::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    turning_ = true;
    // The drag starts from wherever the pointer is, so pressing does not make the knob jump to the
    // pointer.
    lastAngle_ = PointerAngle(event->position());
    sweptDegrees_ = 0.0;
    setSliderDown(true);
    event->accept();
}

void KnobDial::mouseMoveEvent(QMouseEvent* event)
{
    if (!turning_) {
        event->ignore();
        return;
    }
    const double angle = PointerAngle(event->position());
    double delta = lastAngle_ - angle;  // clockwise is positive
    // Crossing the left side makes the raw difference almost a full turn. From 170 to -170 it is
    // 340, corrected to -20: twenty degrees counter-clockwise.
    if (delta > 180.0) delta -= 360.0;
    if (delta < -180.0) delta += 360.0;
    lastAngle_ = angle;
    sweptDegrees_ += delta;
    const double perStep = kRotationDegrees / std::max(1, maximum() - minimum());
    // Toward zero: a part step waits (the small margin keeps sums of exact steps whole).
    const int steps = int(sweptDegrees_ / perStep + std::copysign(1e-9, sweptDegrees_));
    if (steps != 0) {
        // The taken steps are removed even when the value is clamped at an end, so turning back
        // takes effect at once with no overshoot to unwind. At 15 degrees a step, a sweep of 40
        // gives 2 steps and leaves 10.
        sweptDegrees_ -= steps * perStep;
        setValue(std::clamp(value() + steps, minimum(), maximum()));
    }
    event->accept();
}

void KnobDial::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button during a left-button drag does not end the drag.
    if (!turning_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    turning_ = false;
    setSliderDown(false);
    event->accept();
}

void KnobDial::wheelEvent(QWheelEvent* event)
{
    // A wheel step does not set the slider down, so no sliderPressed or sliderReleased comes with
    // it, just the value change.
    if (const int notches = wheel_.Take(event->angleDelta().y()); notches != 0)
        setValue(std::clamp(value() + notches * singleStep(), minimum(), maximum()));
    event->accept();
}

void KnobDial::paintEvent(QPaintEvent*)
{
    const QRectF box = QRectF(rect()).adjusted(4, 4, -4, -4);
    const double side = std::min(box.width(), box.height());
    // The largest square that fits is centred in the widget, so the knob stays round in an oblong
    // one.
    const QRectF face(box.center() - QPointF(side / 2.0, side / 2.0), QSizeF(side, side));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The face: raised in the button colours by day, flat and dark at dusk and night.
    const QPalette& pal = palette();
    if (style_ == KnobStyle::Raised) {
        QRadialGradient shade(face.center() - QPointF(side / 5.0, side / 5.0), side * 0.75);
        shade.setColorAt(0.0, pal.color(QPalette::Light));
        shade.setColorAt(1.0, pal.color(QPalette::Button));
        p.setBrush(shade);
        p.setPen(QPen(pal.color(QPalette::Dark), 1.0));
    } else {
        p.setBrush(QColor(0x20, 0x20, 0x20));
        p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.0));
    }
    p.drawEllipse(face);
    // Notches round the rim, one every 30 degrees of the knob (two degrees of course).
    const QColor notch = style_ == KnobStyle::Raised ? pal.color(QPalette::Dark) : QColor(0x60, 0x60, 0x60);
    p.setPen(QPen(notch, 1.0));
    const double outer = side / 2.0 - 1.5, inner = outer - std::max(2.0, side / 16.0);
    // These marks stay fixed; only the indicator moves with the value.
    for (int k = 0; k < 12; ++k) {
        const double a = Radians(k * 30.0);
        const QPointF dir(std::cos(a), -std::sin(a));
        p.drawLine(face.center() + dir * inner, face.center() + dir * outer);
    }
    // The indicator where the knob points.
    const double a = Radians(IndicatorAngle(value()));
    // The dot is kept inside the rim. With a face 92 pixels across its centre lies 36.8 from the
    // middle and its radius is about 6.6, so it ends near 43.4 of 46.
    const double r = side / 2.0 - std::max(3.0, side / 10.0);
    const QPointF at = face.center() + QPointF(r * std::cos(a), -r * std::sin(a));
    const double dot = std::max(2.0, side / 14.0);
    p.setPen(Qt::NoPen);
    p.setBrush(IndicatorShown());
    p.drawEllipse(at, dot, dot);
    // The knob's position, whole degrees, in its middle.
    QFont font = p.font();
    font.setPixelSize(std::max(8, int(side / 6.0)));
    font.setBold(true);
    p.setFont(font);
    // On the flat face the number takes the inactive indicator's colour and changes whenever
    // SetInactiveIndicator does.
    p.setPen(style_ == KnobStyle::Raised ? pal.color(QPalette::ButtonText) : inactive_);
    p.drawText(face, Qt::AlignCenter, PositionText());
}

QString KnobDial::PositionText() const { return QString::number(value()) + QString::fromUtf8("\u00B0"); }

}  // namespace korvan::mainwindow::autopilot
