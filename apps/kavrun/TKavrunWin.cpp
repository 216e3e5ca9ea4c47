#include "apps/kavrun/TKavrunWin.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "apps/kavrun/KeypadKeys.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/MessageBoxes.h"

namespace korvan::kavrun {
namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->move(x, y);
    l->resize(200, 24);
    return l;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

TKavrunWin::TKavrunWin(DesktopForKavrun& desktop, QWidget* parent) : QWidget(parent), desktop_(desktop) {
    setObjectName("KavrunWin");
    setWindowTitle("Sorna TZ keypad helper v1.1");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(301, 151);
    move(378, 660);
    setFont(vcl::FormFont("Haettenschweiler", 20));
    Label1 = MakeLabel(this, "Label1", "Keypad:", 16, 10);
    Label2 = MakeLabel(this, "Label2", "Software:", 16, 34);
    lblKbStatus = MakeLabel(this, "lblKbStatus", "---", 100, 10);
    lblSrnStatus = MakeLabel(this, "lblSrnStatus", "---", 100, 34);
    lblStatus = MakeLabel(this, "lblStatus", "   ", 16, 70);
    btnHide = new QPushButton("Hide", this);
    btnHide->setObjectName("btnHide");
    btnHide->setGeometry(216, 112, 75, 33);
    btnHide->setDefault(true);
    btnClose = new QPushButton("Exit", this);
    btnClose->setObjectName("btnClose");
    btnClose->setGeometry(8, 112, 75, 33);
    TimerSecond = new QTimer(this);
    TimerSecond->setInterval(1000);
    connect(TimerSecond, &QTimer::timeout, this, [this] { TimerSecondTimer(); });
    connect(btnHide, &QPushButton::clicked, this, [this] { btnHideClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    TimerSecond->start();
    InstallKeyboardHook();
    InstallForegroundHook();
}

TKavrunWin::~TKavrunWin() {
    RemoveKeyboardHook();
    RemoveForegroundHook();
}

void TKavrunWin::InstallKeyboardHook() {
    if (KeyboardHook) return;
    KeyboardHook = desktop_.InstallKeyboardHook([this](int vk, bool shift) { KeyboardHookProc(vk, shift); });
    lblKbStatus->setText(KeyboardHook ? "Monitoring" : "Error");
}

void TKavrunWin::RemoveKeyboardHook() {
    if (KeyboardHook) desktop_.RemoveKeyboardHook();
    KeyboardHook = false;
}

void TKavrunWin::InstallForegroundHook() {
    if (ForegroundHook) return;
    ForegroundHook = desktop_.InstallForegroundHook([this](WindowId w) { ForegroundEventProc(w); });
}

void TKavrunWin::RemoveForegroundHook() {
    if (ForegroundHook) desktop_.RemoveForegroundHook();
    ForegroundHook = false;
}

void TKavrunWin::KeyboardHookProc(int virtualKey, bool shiftDown) { MapKeypadKey(virtualKey, shiftDown); }

bool TKavrunWin::MapKeypadKey(int virtualKey, bool shiftDown) {
    const KeypadKey key = LookupKeypadKey(virtualKey, shiftDown);
    if (!TimeZeroInFront) return false;
    if (MainProgramWnd) desktop_.PostKeypadCommand(MainProgramWnd, key.command);
    return key.keep;
}

void TKavrunWin::SetTimeZeroInFront(bool inFront) {
    if (inFront != TimeZeroInFront) desktop_.KeepKeys(inFront);
    TimeZeroInFront = inFront;
}

void TKavrunWin::ForegroundEventProc(WindowId window) {
    if (!TimeZeroWnd) return;
    SetTimeZeroInFront(window == TimeZeroWnd);
    UpdateStatus();
}

void TKavrunWin::TimerSecondTimer() { CheckWindows(); }

void TKavrunWin::CheckWindows() {
    if (MainProgramWnd && !desktop_.IsWindow(MainProgramWnd)) MainProgramWnd = {};
    if (TimeZeroWnd && !desktop_.IsWindow(TimeZeroWnd)) TimeZeroWnd = {};
    if (!MainProgramWnd || !TimeZeroWnd)
        for (const TopWindow& w : desktop_.EnumWindows())
            if (!FindHelperWindows(w)) break;
    if (!(desktop_.GetForegroundWindow() == TimeZeroWnd) || !TimeZeroWnd) SetTimeZeroInFront(false);
    UpdateStatus();
}

bool TKavrunWin::FindHelperWindows(const TopWindow& w) {
    if (w.title.empty()) return true;
    if (!StartsWith(w.title, "TimeZero") && !StartsWith(w.title, "Brisline KORVAN")) return true;
    const std::string cls = w.className.substr(0, 259);
    // The navigation program is a window of the window system, the only kind that can be in
    // front: a window of the message bus with its title and class is not taken for it.
    if (StartsWith(cls, "WindowsForms10.Window.8.app")) {
        if (w.id.kind == WindowId::Kind::Bus) return true;
        TimeZeroWnd = w.id;
        return !MainProgramWnd;
    }
    if (StartsWith(cls, "TForm1")) {
        MainProgramWnd = w.id;
        return !TimeZeroWnd;
    }
    return true;
}

void TKavrunWin::UpdateStatus() {
    if (TimeZeroInFront)
        lblSrnStatus->setText("TimeZero active");
    else if (MainProgramWnd && TimeZeroWnd)
        lblSrnStatus->setText("KORVAN and TimeZero running");
    else if (TimeZeroWnd)
        lblSrnStatus->setText("TimeZero running");
    else if (MainProgramWnd)
        lblSrnStatus->setText("KORVAN running");
}

void TKavrunWin::btnHideClick() { showMinimized(); }

void TKavrunWin::btnCloseClick() {
    if (vcl::ShowMessageBox("Warning: Exiting will prevent keypad from working with TimeZero.\nPress 'OK' to exit.",
                            "Kavrun", vcl::MB_OKCANCEL) == vcl::IDOK) {
        close();
        QApplication::quit();
    }
}

}  // namespace korvan::kavrun
