#include "platform/vcl/ShownWindows.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace korvan::vcl {

namespace {

bool IsOperatorInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// A window that the program shows and frames: not a menu, tool tip or splash.
bool IsPlacedWindow(const QWidget& widget)
{
    if (!widget.isWindow()) return false;
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet;
}

class ShownWindowWatch : public QObject {
public:
    explicit ShownWindowWatch(QApplication& app) : QObject(&app)
    {
        app.installEventFilter(this);
        // An operator's input counts until the event loop has nothing left to do.
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { operatorInput_ = false; });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (IsOperatorInput(type)) {
            operatorInput_ = true;
        } else if (type == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (IsPlacedWindow(*widget)) Shown(*widget);
        } else if (type == QEvent::Expose && watched->isWindowType()) {
            Exposed(static_cast<QWindow*>(watched));
        }
        return false;
    }

private:
    void Shown(QWidget& window)
    {
        std::erase_if(unframed_, [&](const QPointer<QWidget>& w) { return w.isNull() || w == &window; });
        unframed_.emplace_back(&window);
        if (operatorInput_ && !window.testAttribute(Qt::WA_ShowWithoutActivating)) {
            window.raise();
            window.activateWindow();
        }
    }

    void Exposed(const QWindow* handle)
    {
        const auto at = std::find_if(unframed_.begin(), unframed_.end(),
                                     [&](const QPointer<QWidget>& w) { return !w.isNull() && w->windowHandle() == handle; });
        if (at == unframed_.end()) return;
        QWidget* window = at->data();
        unframed_.erase(at);
        if (!window->isVisible() || window->isMaximized() || window->isFullScreen()) return;
        const QScreen* screen = window->screen();
        if (screen == nullptr) return;
        const QRect frame = window->frameGeometry();
        const QRect kept = KeptOnScreen(frame, screen->availableGeometry());
        if (kept != frame) window->move(kept.topLeft());
    }

    bool operatorInput_ = false;
    std::vector<QPointer<QWidget>> unframed_;  // shown, not yet exposed
};

}  // namespace

void InstallShownWindows()
{
    static QPointer<QObject> watch;  // gone with the application object it watched
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr || !watch.isNull()) return;
    watch = new ShownWindowWatch(*app);
}

QRect KeptOnScreen(QRect frame, const QRect& available)
{
    if (frame.bottom() > available.bottom())
        frame.moveTop(std::max(available.top(), frame.top() - (frame.bottom() - available.bottom())));
    if (frame.right() > available.right())
        frame.moveLeft(std::max(available.left(), frame.left() - (frame.right() - available.right())));
    return frame;
}

}  // namespace korvan::vcl
