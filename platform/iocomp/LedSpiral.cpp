/*
 * Paints ten dots that grow as they wind clockwise outwards from the top, 36 degrees apart. Those
 * up to position_ take the palette's highlight colour.
 */
#include "platform/iocomp/LedSpiral.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvan::iocomp {

ILedSpiral::ILedSpiral(QWidget* parent) : QWidget(parent) { setMinimumSize(32, 32); }

void ILedSpiral::SetPosition(int position)
{
    // Position 0 still lights the first dot, so the spiral is never wholly dark.
    position_ = std::clamp(position, 0, kSegments - 1);
    update();
}

void ILedSpiral::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double outer = std::min(width(), height()) / 2.0 - 1.0;
    const QColor lit = palette().color(QPalette::Highlight);
    const QColor dark = palette().color(QPalette::Mid);
    for (int i = 0; i < kSegments; ++i) {
        // Each segment a dot further out and further round than the one before.
        const double angle = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / kSegments;
        const double radius = outer * (0.35 + 0.6 * i / (kSegments - 1));
        const double dot = std::max(2.0, outer * (0.08 + 0.1 * i / (kSegments - 1)));
        // The dot's own radius is taken off so that its outer edge, not its centre, lies on the
        // spiral. On a large widget the last dot has radius 0.18 of outer and its centre at 0.77,
        // so it ends at 0.95.
        const QPointF at(centre.x() + (radius - dot) * std::cos(angle), centre.y() + (radius - dot) * std::sin(angle));
        painter.setPen(Qt::NoPen);
        painter.setBrush(i <= position_ ? lit : dark);
        painter.drawEllipse(at, dot, dot);
    }
}

}  // namespace korvan::iocomp
