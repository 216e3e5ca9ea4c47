#include "platform/vcl/ShownWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMargins>
#include <QMoveEvent>
#include <QPoint>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "platform/vcl/WindowFrameExtents.h"

namespace korvan::vcl {

namespace {

constexpr std::chrono::milliseconds kOperatorOpening{1000};
// How long a window's first showing waits for the window manager to tell its frame (an answer
// takes a millisecond or two).
constexpr std::chrono::milliseconds kFrameAnswer{250};
// How long a place given while a window is being framed waits for the framing: a window mapped
// under others is not exposed until it is uncovered, and is then placed at once again.
constexpr std::chrono::milliseconds kFramingWait{2000};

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

// A window that the program shows and places: not a menu, tool tip or splash.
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
    }

    // The window is placed at once unless it is shown and waits for its frame; then the place
    // is kept for the framing (the last one given counts).
    void PlaceFrameAt(QWidget& window, QPoint frameTopLeft)
    {
        const bool awaitingFrame = FramedAfterMapping() && window.isVisible() &&
                                   std::find(unchecked_.begin(), unchecked_.end(), QPointer<QWidget>(&window)) != unchecked_.end();
        std::erase_if(placeOnceFramed_, [](const PlaceOnceFramed& entry) { return entry.window.isNull(); });
        const auto waiting = std::find_if(placeOnceFramed_.begin(), placeOnceFramed_.end(),
                                          [&](const PlaceOnceFramed& entry) { return entry.window == &window; });
        if (!awaitingFrame || (waiting != placeOnceFramed_.end() && waiting->since.elapsed() > kFramingWait.count())) {
            if (waiting != placeOnceFramed_.end()) placeOnceFramed_.erase(waiting);
            window.move(frameTopLeft);
            return;
        }
        if (waiting != placeOnceFramed_.end()) {
            waiting->place = frameTopLeft;  // the last place given counts
            return;
        }
        PlaceOnceFramed entry{&window, frameTopLeft, {}};
        entry.since.start();
        placeOnceFramed_.push_back(entry);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (IsOperatorInput(type)) {
            sinceOperatorInput_.start();
        } else if (type == QEvent::Show && watched->isWidgetType()) {
            // The widget is shown: it places itself next, then its window maps.
            auto* widget = static_cast<QWidget*>(watched);
            if (IsPlacedWindow(*widget) && OpenedByTheOperator() && !widget->testAttribute(Qt::WA_ShowWithoutActivating)) {
                TakeKeyboard(*widget);
                // Again once mapped: a drop-down list the window was chosen from gives the
                // keyboard back to its own window as it closes.
                toActivate_.emplace_back(widget);
            }
        } else if ((type == QEvent::Show || (type == QEvent::Expose && !(unchecked_.empty() && toActivate_.empty()))) && watched->isWindowType()) {
            auto* handle = static_cast<QWindow*>(watched);
            QWidget* widget = QWidget::find(handle->winId());
            if (widget == nullptr || widget->windowHandle() != handle || !IsPlacedWindow(*widget)) return false;
            if (type == QEvent::Show) {
                // The window maps next, where the widget has placed itself.
                TakePlaceOnceFramed(*widget);
                PlaceByFrame(*widget, *handle);
                unchecked_.emplace_back(widget);
            } else {
                // Mapped and framed: where the window system has put it, or where the program
                // placed it meanwhile.
                const std::optional<QPoint> placed = TakePlaceOnceFramed(*widget);
                if (std::erase(unchecked_, QPointer<QWidget>(widget)) > 0) KeepFramedOnScreen(*widget, *handle, placed);
                if (std::erase(toActivate_, QPointer<QWidget>(widget)) > 0) TakeKeyboard(*widget);
            }
        }
        return false;
    }

private:
    static void TakeKeyboard(QWidget& window)
    {
        if (!window.isVisible() || QApplication::activeWindow() == &window) return;  // it has the keyboard already
        window.raise();
        window.activateWindow();
    }

    std::optional<QPoint> TakePlaceOnceFramed(const QWidget& window)
    {
        std::optional<QPoint> placed;
        std::erase_if(placeOnceFramed_, [&](const PlaceOnceFramed& entry) {
            if (entry.window == &window) placed = entry.place;
            return entry.window == &window || entry.window.isNull();
        });
        return placed;
    }

    // Once framed, the frame as the window system has it (a window shown for the first time
    // landed where its client area was asked), or at `placed` where the program placed it
    // while it was being framed, kept within the screen by a move of the difference: a move by
    // a difference lands right whether or not Qt has learnt the frame yet.
    static void KeepFramedOnScreen(QWidget& window, QWindow& handle, std::optional<QPoint> placed)
    {
        if (!Placeable(window)) return;
        const std::optional<QRect> actual = ActualFrameGeometry(handle);
        if (!actual) {
            if (placed) window.move(*placed);
            return;
        }
        // Qt reads a window's frame again when the window system reports a move; a window shown
        // again where it was put before reports none, and would keep the frame Qt read while it
        // was hidden and unframed (none), so that its next placing would move it by the frame.
        if (window.frameGeometry().size() != actual->size()) {
            QMoveEvent framed(handle.position(), handle.position());
            QCoreApplication::sendEvent(&handle, &framed);
        }
        const QRect wanted = placed ? QRect(*placed, actual->size()) : *actual;
        const QRect kept = KeptOnScreen(wanted, window.screen()->availableGeometry());
        if (kept != *actual) window.move(window.pos() + (kept.topLeft() - actual->topLeft()));
    }

    // Before the window maps. Where Qt knows its frame (it has shown before, or the window
    // system tells frames at once), the frame is kept within the screen. Where Qt does not and
    // the program has placed the window, Qt would map it with its client area at the corner
    // asked for the frame, the frame above and left of it, and move it down by the frame at
    // the next placing once framed: the window manager is asked for the frame first, and the
    // client area goes inside the frame put where it was asked (and within the screen).
    static void PlaceByFrame(QWidget& window, QWindow& handle)
    {
        if (!Placeable(window)) return;
        const QRect available = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        if (frame.size() != window.size() || window.windowFlags().testFlag(Qt::FramelessWindowHint)) {
            const QRect kept = KeptOnScreen(frame, available);
            if (kept != frame) window.move(window.pos() + (kept.topLeft() - frame.topLeft()));
            return;
        }
        if (!window.testAttribute(Qt::WA_Moved)) return;  // the window manager places it
        const std::optional<QMargins> extents = FrameExtentsBeforeShowing(handle, kFrameAnswer);
        if (!extents || extents->isNull()) return;
        const QPoint inside(extents->left(), extents->top());
        const QRect kept = KeptOnScreen(QRect(window.pos(), window.size()).marginsAdded(*extents).translated(inside), available);
        // Qt takes the corner for the client area's while it does not know the frame.
        window.move(kept.topLeft() + inside);
    }

    static bool Placeable(const QWidget& window)
    {
        return !window.isMaximized() && !window.isFullScreen() && window.screen() != nullptr;
    }

    // A window shown this soon after an operator's key or button was opened by the operator (a
    // drop-down list that chose it closes first, with a short flash of the chosen entry).
    bool OpenedByTheOperator() const
    {
        return sinceOperatorInput_.isValid() && sinceOperatorInput_.elapsed() < kOperatorOpening.count();
    }

    QElapsedTimer sinceOperatorInput_;
    std::vector<QPointer<QWidget>> unchecked_;    // shown, not yet framed
    std::vector<QPointer<QWidget>> toActivate_;  // opened by the operator, not yet framed
    struct PlaceOnceFramed {
        QPointer<QWidget> window;
        QPoint place;          // its frame's top-left corner, screen pixels
        QElapsedTimer since;   // the first place given while being framed
    };
    std::vector<PlaceOnceFramed> placeOnceFramed_;
};

QPointer<ShownWindowWatch>& Watch()
{
    static QPointer<ShownWindowWatch> watch;  // gone with the application object it watched
    return watch;
}

}  // namespace

void InstallShownWindows()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr || !Watch().isNull()) return;
    Watch() = new ShownWindowWatch(*app);
}

void PlaceFrameAt(QWidget& window, QPoint frameTopLeft)
{
    if (ShownWindowWatch* watch = Watch()) watch->PlaceFrameAt(window, frameTopLeft);
    else window.move(frameTopLeft);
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
