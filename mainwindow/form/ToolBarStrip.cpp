/*
 * Stacks the bar's child widgets by hand, in one pass along its length. A new button size, a
 * resize, and a child added, removed, shown or hidden all lead to Arrange, which works out every
 * place again from zero, so no positions are kept between passes.
 */
#include "mainwindow/form/ToolBarStrip.h"

#include <QChildEvent>
#include <QToolButton>

namespace korvan::mainwindow::form {

ToolBarStrip::ToolBarStrip(Qt::Orientation orientation, QWidget* parent) : QFrame(parent), orientation_(orientation)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
}

void ToolBarStrip::SetButtonWidth(int px)
{
    buttonWidth_ = std::max(1, px);
    Arrange();
}

void ToolBarStrip::SetButtonHeight(int px)
{
    buttonHeight_ = std::max(1, px);
    Arrange();
}

void ToolBarStrip::Arrange()
{
    int at = 0;
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // isHidden rather than isVisible: children of a bar not yet on screen are not visible, but
        // they still have to get their places.
        if (w == nullptr || w->isHidden() || w->isWindow()) continue;
        auto* button = qobject_cast<QToolButton*>(w);
        if (orientation_ == Qt::Horizontal) {
            const int wide = button ? buttonWidth_ : w->width();
            w->setGeometry(at, 0, wide, button ? buttonHeight_ : height());
            at += wide;
            // The icon leaves 2 pixels free on each side: a 40 pixel button gets a 36 pixel icon.
            if (button) button->setIconSize(QSize(wide - 4, buttonHeight_ - 4));
        } else {
            const int high = button ? buttonHeight_ : w->height();
            w->setGeometry(0, at, width(), high);
            at += high;
            if (button) button->setIconSize(QSize(width() - 4, high - 4));
        }
    }
}

bool ToolBarStrip::event(QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        auto* child = static_cast<QChildEvent*>(event)->child();
        // Qt sends the show and hide events to the child, not to the bar, so the bar has to listen
        // in on each child.
        if (child->isWidgetType()) child->installEventFilter(this);
    }
    const bool handled = QFrame::event(event);
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) Arrange();
    return handled;
}

bool ToolBarStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) Arrange();
    return QFrame::eventFilter(watched, event);
}

void ToolBarStrip::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    Arrange();
}

}  // namespace korvan::mainwindow::form
