/*
 * Paints a framed, captioned panel and turns a left press and release into a click. The setters
 * store a property and request a repaint; colours left unset are looked up in the palette when
 * painting. Painting works from the outside in, with each bevel and the border shrinking the
 * rectangle that the caption finally gets. InnerRect repeats these steps for callers, so the two
 * must change together.
 */
#include "platform/vcl/Panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace korvan::vcl {

// Each pass draws a one-pixel ring and shrinks the rectangle by it, stopping early once nothing is
// left. A 10 by 10 rectangle with width 2 comes back as 6 by 6, offset by (2, 2).
QRect DrawFrame3D(QPainter& painter, QRect rect, const QColor& topLeft, const QColor& bottomRight,
                  int width) {
    for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
        // top and left edges, then bottom and right edges, one pixel each
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, 1), topLeft);
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height() - 1), topLeft);
        // The strips above stop one pixel short and these two run the full length, so the
        // top-right and bottom-left corners take bottomRight.
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
        rect.adjust(1, 1, -1, -1);
    }
    return rect;
}

Panel::Panel(QWidget* parent) : QWidget(parent) {}

void Panel::SetCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    update();
}

void Panel::SetColor(const QColor& color) {
    color_ = color;
    update();
}

void Panel::SetParentColor() {
    color_.reset();
    update();
}

void Panel::SetFontColor(const QColor& color) {
    fontColor_ = color;
    update();
}

void Panel::SetParentFontColor() {
    fontColor_.reset();
    update();
}

void Panel::SetBevelOuter(Bevel b) {
    bevelOuter_ = b;
    update();
}

void Panel::SetBevelInner(Bevel b) {
    bevelInner_ = b;
    update();
}

void Panel::SetBevelWidth(int px) {
    bevelWidth_ = std::max(1, px);
    update();
}

void Panel::SetBorderWidth(int px) {
    borderWidth_ = std::max(0, px);
    update();
}

void Panel::SetAlignment(TextAlign a) {
    alignment_ = a;
    update();
}

QColor Panel::FaceColor() const { return color_ ? *color_ : palette().color(QPalette::Button); }

// With bevel width 1, border 3 and both bevels present, each side loses 1 + 3 + 1 = 5 pixels: 100
// by 40 leaves 90 by 30.
QRect Panel::InnerRect() const {
    QRect r = rect();
    if (bevelOuter_ != Bevel::None) r.adjust(bevelWidth_, bevelWidth_, -bevelWidth_, -bevelWidth_);
    r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    if (bevelInner_ != Bevel::None) r.adjust(bevelWidth_, bevelWidth_, -bevelWidth_, -bevelWidth_);
    return r;
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor face = FaceColor();
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Mid);
    QRect r = rect();
    painter.fillRect(r, face);

    // Shrinks r as it draws, so the calls must run outer, border, inner. Space is drawn in the
    // face colour: invisible, yet it takes up its width.
    auto bevel = [&](Bevel b) {
        if (b == Bevel::None) return;
        if (b == Bevel::Raised) r = DrawFrame3D(painter, r, light, shadow, bevelWidth_);
        else if (b == Bevel::Lowered) r = DrawFrame3D(painter, r, shadow, light, bevelWidth_);
        else r = DrawFrame3D(painter, r, face, face, bevelWidth_);
    };
    bevel(bevelOuter_);
    r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    bevel(bevelInner_);

    if (caption_.isEmpty()) return;
    painter.setPen(fontColor_ ? *fontColor_ : palette().color(QPalette::ButtonText));
    painter.setFont(font());
    int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    flags |= alignment_ == TextAlign::Left    ? Qt::AlignLeft
             : alignment_ == TextAlign::Right ? Qt::AlignRight
                                              : Qt::AlignHCenter;
    painter.drawText(r, flags, caption_);
}

void Panel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void Panel::mouseReleaseEvent(QMouseEvent* event) {
    // The release must be inside the panel, so dragging off before letting go cancels the click.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    // Emitted last, with pressed_ already reset, so a handler that causes further mouse events
    // finds the panel idle.
    if (click) emit Click();
}

}  // namespace korvan::vcl
