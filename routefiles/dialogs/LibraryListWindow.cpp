/*
 * Steers a small list window by keyboard and fixes its size. The event filter offers each key
 * press of a watched widget to IsShortCut first and, if that declines, to FormKeyDown, while
 * releases go to FormKeyUp. TakeKey sorts the keys, moves the list's current row itself and
 * reports what is left to the derived window as a KeyStep. The main window supplies the keypad
 * setting and the function key commands, and each use of it is guarded against a null window_.
 */
#include "routefiles/dialogs/LibraryListWindow.h"

#include <QKeyEvent>
#include <QListWidget>
#include <algorithm>

#include "platform/vcl/FormFont.h"

namespace korvan::routefiles {

namespace {

bool IsShiftF3OrF6(const QKeyEvent& key)
{
    return (key.modifiers() & Qt::ShiftModifier) && (key.key() == Qt::Key_F3 || key.key() == Qt::Key_F6);
}

}  // namespace

LibraryListWindow::LibraryListWindow(MainWindowForRouteLibraryDialogs* window, const char* name, const char* caption,
                                     QWidget* parent)
    : QDialog(parent), window_(window)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(vcl::FormFont("Haettenschweiler", 20));
}

LibraryListWindow::KeyStep LibraryListWindow::TakeKey(QKeyEvent& key, bool fromApplication, QListWidget* list,
                                                      bool withKeypad7)
{
    // False without a main window and also for setting 2, so the digits and Home then stay
    // ordinary keys.
    const bool keypad = window_ && window_->KeypadSetting() == 1;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Right:
    case Qt::Key_F1:
    case Qt::Key_F2: break;
    case Qt::Key_1:
    case Qt::Key_3:
    case Qt::Key_Home:
        if (!keypad) return KeyStep::NotTaken;
        break;
    case Qt::Key_7:
        if (!keypad || !withKeypad7) return KeyStep::NotTaken;
        break;
    default: return KeyStep::NotTaken;
    }
    // Answered before the list is touched, so an application-level key changes neither focus nor
    // row.
    if (fromApplication) return KeyStep::Done;
    if (!list->hasFocus()) list->setFocus();
    // The row is -1 when nothing is current; Up and Down then both land on row 0. With three
    // lines, Down on row 2 gives min(2, 3) and stays there. An empty list has last = -1 and is
    // left alone.
    const int line = list->currentRow();
    const int last = list->count() - 1;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_1:
        if (last >= 0) list->setCurrentRow(std::max(0, line - 1));
        return KeyStep::Done;
    case Qt::Key_Down:
    case Qt::Key_3:
        if (last >= 0) list->setCurrentRow(std::min(last, line + 1));
        return KeyStep::Done;
    case Qt::Key_F1: RunLibraryCommandOf(FunctionKey::F1); return KeyStep::Done;
    case Qt::Key_F2: RunLibraryCommandOf(FunctionKey::F2); return KeyStep::Done;
    case Qt::Key_7: return KeyStep::Seven;
    // Only Return, Enter, Right and Home get this far.
    default: return KeyStep::Choose;
    }
}

void LibraryListWindow::RunLibraryCommandOf(FunctionKey key)
{
    // A function key carrying another command runs nothing here, yet TakeKey still reports it as
    // Done.
    if (window_ && window_->ShortcutCommand(key) == kRouteLibraryCommand)
        window_->ExecuteShortcutCommand(kRouteLibraryCommand);
}

bool LibraryListWindow::PassKeyDown(QKeyEvent& key)
{
    if (!window_ || window_->KeypadSetting() <= 0 || !IsShiftF3OrF6(key)) return false;
    window_->FormKeyDown(key);
    return true;
}

void LibraryListWindow::FormKeyUp(QKeyEvent& key)
{
    if (window_ && window_->KeypadSetting() > 0 && IsShiftF3OrF6(key)) window_->FormKeyUp(key);
}

void LibraryListWindow::PreviewKeysOf(QWidget* widget) { widget->installEventFilter(this); }

void LibraryListWindow::SetListHeight(QListWidget* list, int listHeight, int width, int rest)
{
    list->setFixedHeight(listHeight);
    const QMargins frame = contentsMargins();
    // The size is fixed, margins included: width 200, list 70, rest 30 and margins of 5 give 210
    // by 110.
    setFixedSize(width + frame.left() + frame.right(), listHeight + rest + frame.top() + frame.bottom());
}

bool LibraryListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto& key = static_cast<QKeyEvent&>(*event);
        // Returning true stops the event here; otherwise the list would handle an arrow key as
        // well and move twice.
        if (IsShortCut(key)) return true;
        FormKeyDown(key);
    } else if (event->type() == QEvent::KeyRelease) {
        FormKeyUp(static_cast<QKeyEvent&>(*event));
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace korvan::routefiles
