/*
 * Common behaviour of configuration windows: number checks, fault colouring, yes/no questions and
 * window frames. A frame function sets the title bar first and leaves size and position to an
 * event filter, which acts once at the first showing. The fixed frame adds keyboard shortcuts, and
 * the configuration frame builds on it.
 */
#include "apps/translators/common/ConfigFormunit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QKeySequence>
#include <QPalette>
#include <QShortcut>
#include <QWidget>

#include "platform/vcl/CentreOnScreen.h"
#include "platform/vcl/MessageBoxes.h"

namespace korvan::translators {

bool IsValidFirstOutputPort(int p, int outputs) {
    // The upper limit leaves room for all outputs: with 4 of them, 65532 is the last first port,
    // using up to 65535.
    return p >= 0 && p <= 65536 - outputs && !(p >= 1993 && p <= 3500) && !(p >= 59993 && p <= 60064);
}

int NumberOr(const QString& text, int fallback) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Empty text, trailing letters and numbers beyond int all give the fallback.
    return ok ? n : fallback;
}

void MarkFault(QWidget* w, bool fault) {
    // Only the enabled colours: a disabled control keeps its greyed text.
    QPalette p = w->palette();
    const QWidget* parent = w->parentWidget();
    // Taken from the parent, because the control's own colour may still be the red of an earlier
    // fault.
    const QColor normal = (parent ? parent->palette() : QPalette()).color(QPalette::Active, QPalette::WindowText);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        p.setColor(g, QPalette::WindowText, fault ? QColor(128, 0, 0) : normal);
    w->setPalette(p);
}

// The second question comes only after a yes to the first; any other answer ends it with false.
bool ConfirmLock(const std::string& program) {
    if (vcl::ShowMessageBox("WARNING: Locking in the config will prevent further changes to these settings and rules! Proceed?",
                            program, vcl::MB_YESNO | vcl::MB_ICONWARNING) != vcl::IDYES)
        return false;
    return vcl::ShowMessageBox("Locking config from changes. Are you sure?", program,
                               vcl::MB_YESNO | vcl::MB_ICONQUESTION) == vcl::IDYES;
}

namespace {

// Sizes and centres the window at its first showing, when its controls are laid out.
class FirstShowPlacement final : public QObject {
public:
    // The window becomes the filter's parent and deletes it along with itself.
    FirstShowPlacement(QWidget* window, QSize clientSize, bool fixed)
        : QObject(window), window_(window), clientSize_(clientSize), fixed_(fixed) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show && !placed_) {
            // Later showings keep the size and place the operator has chosen.
            placed_ = true;
            // The larger of each measure: a hint of 340x180 and a client size of 300x200 give
            // 340x200.
            const QSize size = window_->sizeHint().expandedTo(clientSize_);
            if (fixed_) window_->setFixedSize(size);
            else window_->resize(size);
            vcl::CentreOnScreen(*window_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    QSize clientSize_;
    bool fixed_;
    bool placed_ = false;
};

}  // namespace

namespace {

void CloseBoxOnly(QWidget* window) {
    // Qt hides a visible window when its flags change, so the frame belongs before the first
    // showing.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint);
}

}  // namespace

void SetSizeableWindowFrame(QWidget* window, QSize clientSize) {
    CloseBoxOnly(window);
    window->installEventFilter(new FirstShowPlacement(window, clientSize, false));
}

void SetFixedWindowFrame(QWidget* window, QSize clientSize, QAbstractButton* defaultButton,
                         QAbstractButton* cancelButton) {
    CloseBoxOnly(window);
    window->installEventFilter(new FirstShowPlacement(window, clientSize, true));
    // The cancel button may be null; the default button must exist, as the connections below use
    // it unchecked.
    if (cancelButton != nullptr) {
        auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), window);
        QObject::connect(cancel, &QShortcut::activated, cancelButton, &QAbstractButton::click);
    }
    // Qt reports the main key as Return and the keypad's as Enter.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto* enter = new QShortcut(QKeySequence(key), window);
        QObject::connect(enter, &QShortcut::activated, defaultButton, [window, defaultButton] {
            auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            // A focused button of this window takes the key itself; with the focus elsewhere, the
            // default button does.
            QAbstractButton* pressed = focused != nullptr && window->isAncestorOf(focused) ? focused : defaultButton;
            if (pressed->isEnabled()) pressed->click();
        });
    }
}

void SetConfigWindowFrame(QWidget* window, QSize clientSize, QAbstractButton* closeButton) {
    // Escape presses the close button, and so does Enter unless another button has the focus.
    SetFixedWindowFrame(window, clientSize, closeButton, closeButton);
}

bool ConfirmDiscardChanges(const std::string& program) {
    return vcl::ShowMessageBox("You have unsaved config changes. Close without saving?", program, vcl::MB_YESNO) ==
           vcl::IDYES;
}

}  // namespace korvan::translators
