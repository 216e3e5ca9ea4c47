/*
 * Turns Return, Enter and Escape into button clicks through an event filter installed on the
 * window. The filter is the window's child and is deleted with it, so the function that makes it
 * keeps no pointer.
 */
#include "platform/vcl/DialogButtonKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace korvan::vcl {

namespace {

class ButtonKeys : public QObject {
public:
    ButtonKeys(QWidget& window, QAbstractButton* defaultButton, QAbstractButton* cancelButton)
        : QObject(&window), default_(defaultButton), cancel_(cancelButton)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        // The Enter key of the number pad arrives with KeypadModifier set, so that one modifier
        // counts as plain; Ctrl+Return, for one, passes through.
        if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) return false;
        QAbstractButton* button = key->key() == Qt::Key_Escape                                 ? cancel_.data()
                                  : key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? default_.data()
                                                                                                : nullptr;
        // A key without a usable button is not swallowed: the window still gets it.
        if (button == nullptr || !button->isVisible() || !button->isEnabled()) return false;
        button->click();
        return true;
    }

private:
    // These turn null when a button is deleted before the window, and its key then does nothing
    // here.
    QPointer<QAbstractButton> default_, cancel_;
};

}  // namespace

void DialogButtonKeys(QWidget& window, QAbstractButton* defaultButton, QAbstractButton* cancelButton)
{
    new ButtonKeys(window, defaultButton, cancelButton);
}

}  // namespace korvan::vcl
