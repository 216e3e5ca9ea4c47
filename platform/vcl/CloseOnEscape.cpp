/*
 * Closes a window on Escape through an event filter that is the window's own child, so the window
 * deletes it and nobody else has to keep it.
 */
#include "platform/vcl/CloseOnEscape.h"

#include <QKeyEvent>
#include <QWidget>

namespace korvan::vcl {

namespace {

class EscapeCloses : public QObject {
public:
    explicit EscapeCloses(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Escape with a modifier held passes on to the window as usual.
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        window_.close();
        return true;
    }

private:
    QWidget& window_;
};

}  // namespace

void CloseOnEscape(QWidget& window) { new EscapeCloses(window); }

}  // namespace korvan::vcl
