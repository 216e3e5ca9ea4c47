/*
 * Paints a round lamp whose colour is picked afresh at each paint, so the setters only store state
 * and request a repaint.
 */
#include "platform/vcl/Led.h"

#include <QPainter>

#include <algorithm>

namespace korvan::vcl {

namespace {
constexpr int kRim = 1;  // pixels of the palette's shadow around the lamp
}

Led::Led(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

void Led::SetActive(bool lit)
{
    if (active_ == lit) return;
    active_ = lit;
    update();
}

// Both colours are replaced on each call, so a caller changing one must pass the other again.
void Led::SetColours(std::optional<QColor> lit, std::optional<QColor> dark)
{
    lit_ = lit;
    dark_ = dark;
    update();
}

QColor Led::ShownColour() const
{
    if (active_) return lit_.value_or(palette().color(QPalette::Highlight));
    return dark_.value_or(palette().color(QPalette::Mid));
}

void Led::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The largest circle that fits inside the rim, centred: a 20 by 12 widget gives side 10 at (5,
    // 1).
    const int side = std::min(width(), height()) - 2 * kRim;
    const QRect lamp((width() - side) / 2, (height() - side) / 2, side, side);
    painter.setPen(QPen(palette().color(QPalette::Shadow), kRim));
    painter.setBrush(ShownColour());
    painter.drawEllipse(lamp);
}

}  // namespace korvan::vcl
