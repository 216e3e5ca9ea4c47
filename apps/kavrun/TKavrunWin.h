#pragma once
// The keypad relay's window "Sorna TZ keypad helper v1.1": while the outside navigation
// program (TimeZero) is in front, each key press becomes a WM_KEYPAD_COMMAND to the main
// program, and five keys are kept from TimeZero; the window shows what the relay sees.

#include <QWidget>

#include "apps/kavrun/DesktopForKavrun.h"

class QLabel;
class QPushButton;
class QTimer;

namespace korvan::kavrun {

class TKavrunWin : public QWidget {
public:
    explicit TKavrunWin(DesktopForKavrun& desktop, QWidget* parent = nullptr);
    ~TKavrunWin() override;

    void InstallKeyboardHook();
    void RemoveKeyboardHook();
    void InstallForegroundHook();
    void RemoveForegroundHook();
    void KeyboardHookProc(int virtualKey, bool shiftDown);
    void ForegroundEventProc(WindowId window);
    bool MapKeypadKey(int virtualKey, bool shiftDown);
    void TimerSecondTimer();
    void CheckWindows();
    // False to stop the enumeration.
    bool FindHelperWindows(const TopWindow& window);
    void UpdateStatus();
    void btnHideClick();
    void btnCloseClick();

    bool KeyboardHook = false;
    bool ForegroundHook = false;
    bool TimeZeroInFront = false;
    WindowId MainProgramWnd;
    WindowId TimeZeroWnd;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* lblKbStatus;
    QLabel* lblSrnStatus;
    QLabel* lblStatus;
    QPushButton* btnHide;
    QPushButton* btnClose;
    QTimer* TimerSecond;

private:
    void SetTimeZeroInFront(bool inFront);
    DesktopForKavrun& desktop_;
};

}  // namespace korvan::kavrun
