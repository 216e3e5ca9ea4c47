#pragma once
// What the two route library windows share: a small stay-on-top window around one list, the
// keys they take from the main window (Return, Up, Down, Right, F1, F2; with the keypad setting
// 1 the keypad digits and Home), the keys they pass back to it (Shift+F3, Shift+F6) and their
// key preview order (IsShortCut first, then FormKeyDown / FormKeyUp).

#include <QDialog>
#include <cstdint>

#include "routefiles/dialogs/RouteLibraryDialogNeeds.h"

class QKeyEvent;
class QListWidget;

namespace korvan::routefiles {

class LibraryListWindow : public QDialog {
public:
    // True when the window takes the key; a key of the application level is taken and does
    // nothing else.
    virtual bool IsShortCut(QKeyEvent& key, bool fromApplication = false) = 0;
    virtual void FormKeyDown(QKeyEvent& key) = 0;
    // With the keypad on, Shift+F3 and Shift+F6 go to the main window's key-up handler.
    void FormKeyUp(QKeyEvent& key);

protected:
    LibraryListWindow(MainWindowForRouteLibraryDialogs* window, const char* name, const char* caption,
                      QWidget* parent);

    enum class KeyStep {
        NotTaken,  // not a key of the window
        Done,      // taken and handled (moves, function keys, application level)
        Choose,    // Right, Return or Home: the window's own action
        Seven,     // the keypad 7 (only when asked for)
    };
    // The common part of IsShortCut over `list`.
    KeyStep TakeKey(QKeyEvent& key, bool fromApplication, QListWidget* list, bool withKeypad7);
    // With the keypad on, Shift+F3 and Shift+F6 go to the main window's key-down handler;
    // true when passed.
    bool PassKeyDown(QKeyEvent& key);
    // Runs the library command when the function key carries it.
    void RunLibraryCommandOf(FunctionKey key);
    // Routes the key events of `widget` through IsShortCut, FormKeyDown and FormKeyUp.
    void PreviewKeysOf(QWidget* widget);
    // Sizes `list` and the window: the client is `width` wide and holds the list and `rest`.
    void SetListHeight(QListWidget* list, int listHeight, int width, int rest);

    bool eventFilter(QObject* watched, QEvent* event) override;

    MainWindowForRouteLibraryDialogs* window_;
};

}  // namespace korvan::routefiles
