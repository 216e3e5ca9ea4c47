/*
 * Turns a distance into a fixed number of counter digits and paints each on its own wheel.
 * Digits() serves both the label's text and the painting, so the two agree; the setters refresh
 * the text through it.
 */
#include "platform/iocomp/Odometer.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace korvan::iocomp {

IOdometer::IOdometer(QWidget* parent) : QLabel(parent) { setText(Digits()); }

void IOdometer::SetValue(double value)
{
    // NaN and infinity also become 0, so neither reaches the rounding in Digits().
    value = std::isfinite(value) && value > 0.0 ? value : 0.0;
    if (value == value_) return;
    value_ = value;
    setText(Digits());
}

void IOdometer::SetPrecision(int decimals)
{
    decimals_ = std::clamp(decimals, 0, 3);
    setText(Digits());
}

QString IOdometer::Digits() const
{
    // Rounded to the decimals shown, then the counter's six integer digits.
    const double scale = std::pow(10.0, decimals_);
    // Rounding comes before the split so that a carry reaches the whole part: 9.97 with one
    // decimal is 100 counts, shown as "000010.0".
    const long long counts = std::llround(value_ * scale);
    const long long wrap = static_cast<long long>(std::pow(10.0, kIntegerDigits) * scale);
    const long long shown = counts % wrap;
    const QString whole = QString::number(shown / static_cast<long long>(scale)).rightJustified(kIntegerDigits, '0');
    if (decimals_ == 0) return whole;
    const QString fraction =
        QString::number(shown % static_cast<long long>(scale)).rightJustified(decimals_, '0');
    return whole + '.' + fraction;
}

void IOdometer::paintEvent(QPaintEvent*)
{
    const QString digits = Digits();
    // The point takes no wheel: "000123.4" has eight characters and seven wheels.
    const int wheels = static_cast<int>(digits.size()) - (decimals_ > 0 ? 1 : 0);
    if (wheels <= 0 || width() < wheels) return;
    QPainter p(this);
    const QPalette& pal = palette();
    const QColor face = pal.color(QPalette::WindowText);
    const QColor figure = pal.color(QPalette::Window);
    const int wheel = width() / wheels;
    QFont font = p.font();
    font.setPixelSize(std::max(8, height() * 2 / 3));
    font.setBold(true);
    p.setFont(font);
    int index = 0;
    for (const QChar c : digits) {
        if (c == '.') continue;
        // The index counts wheels, not characters, so wheels from 6 on are decimals and get the
        // colours swapped.
        const bool decimal = index >= kIntegerDigits;
        const QRect box(index * wheel, 0, wheel - 1, height() - 1);
        p.fillRect(box, decimal ? figure : face);
        p.setPen(decimal ? face : figure);
        p.drawText(box, Qt::AlignCenter, QString(c));
        p.setPen(face);
        p.drawRect(box);
        ++index;
    }
}

void IOdometer::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit Click();
}

}  // namespace korvan::iocomp
