#include "core/frame/FrameDecorator.h"

#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace korvan::core {

FrameDecorator* FrameDecorator::Install(QWidget* window, FormBorderStyle style, FormBorderIcons icons) {
    if (!window || !Win95LookEnabled()) return nullptr;
    return new FrameDecorator(window, style, icons);
}

FrameDecorator::FrameDecorator(QWidget* window, FormBorderStyle style, FormBorderIcons icons)
    : QObject(window), window_(window), style_(style), icons_(icons), look_(this) {
    window_->setWindowFlag(Qt::FramelessWindowHint, true);
    // the client area, as the non-client size calculation gives it
    FrameRect client{0, 0, 1000, 1000};
    FrameMessage calc{FrameMessageKind::NcCalcSize, 0, {}, &client, 0};
    Dispatch(calc);
    const QMargins margins(client.left, client.top, 1000 - client.right, 1000 - client.bottom);
    for (QObject* child : window_->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
            w->move(w->pos() + QPoint(margins.left(), margins.top()));
    window_->setContentsMargins(margins);
    window_->setMouseTracking(true);
    window_->installEventFilter(this);
}

QRect FrameDecorator::FrameScreenRect() const {
    return QRect(window_->mapToGlobal(QPoint(0, 0)), window_->size());
}
bool FrameDecorator::FrameMaximized() const { return window_->isMaximized(); }
bool FrameDecorator::FrameMinimized() const { return window_->isMinimized(); }
QString FrameDecorator::FrameCaption() const { return window_->windowTitle(); }

QImage FrameDecorator::FrameIcon() const {
    const QIcon icon = window_->windowIcon();
    return icon.isNull() ? QImage() : icon.pixmap(22, 22).toImage();
}

void FrameDecorator::FrameClose() { window_->close(); }

void FrameDecorator::FrameShow(ShowCommand command) {
    switch (command) {
        case ShowCommand::Restore: window_->showNormal(); break;
        case ShowCommand::ShowMaximized: window_->showMaximized(); break;
        case ShowCommand::Minimize: window_->showMinimized(); break;
    }
}

void FrameDecorator::FrameCapture(bool on) {
    if (on && window_->isVisible()) window_->grabMouse();
    if (!on) window_->releaseMouse();
}

void FrameDecorator::FramePaintNow() {
    if (window_->isVisible()) window_->repaint();
}

bool FrameDecorator::Dispatch(FrameMessage& msg) {
    bool repaint = false, dflt = true;
    look_.HandleMessage(msg, this, repaint, dflt);
    if (repaint) window_->update();
    return !dflt;
}

bool FrameDecorator::ResizeFromBorder(QPoint p) {
    // The window's normal handling of a press on a sizeable border: resize by that edge.
    if (!look_.thick || window_->isMaximized()) return false;
    const int b = look_.frameWidth;
    Qt::Edges edges;
    if (p.x() < b) edges |= Qt::LeftEdge;
    if (p.x() >= window_->width() - b) edges |= Qt::RightEdge;
    if (p.y() < b) edges |= Qt::TopEdge;
    if (p.y() >= window_->height() - b) edges |= Qt::BottomEdge;
    QWindow* handle = window_->windowHandle();
    if (!edges || !handle) return false;
    handle->startSystemResize(edges);
    return true;
}

bool FrameDecorator::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Paint: {
            // the frame first; the window's own painting covers only its client area
            QPainter painter(window_);
            look_.PaintFrame(painter);
            return false;
        }
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate: {
            FrameMessage msg{FrameMessageKind::NcActivate, event->type() == QEvent::WindowActivate ? 1 : 0};
            Dispatch(msg);
            return false;
        }
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton) return false;
            FrameMessage hit{FrameMessageKind::NcHitTest, 0, e->globalPosition().toPoint()};
            if (!Dispatch(hit)) return ResizeFromBorder(e->position().toPoint());
            if (hit.result == HTCAPTION) {
                if (QWindow* handle = window_->windowHandle()) handle->startSystemMove();
                return true;
            }
            FrameMessage down{FrameMessageKind::NcLButtonDown, hit.result};
            return Dispatch(down);
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint client = e->position().toPoint() - QPoint(look_.ClientLeft(), look_.ClientTop());
            FrameMessage msg{FrameMessageKind::MouseMove, 0, client};
            Dispatch(msg);
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton) return false;
            FrameMessage msg{FrameMessageKind::LButtonUp};
            return Dispatch(msg);
        }
        default:
            return false;
    }
}

}  // namespace korvan::core
