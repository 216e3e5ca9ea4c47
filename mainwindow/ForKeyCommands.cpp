/*
 * Turns key commands into actions of the main window. The constructor fills a table from command
 * to action, and Run looks the command up there. Many actions first set a button or list, together
 * with its twin on the other tool bar, and then call the window's handler themselves. Widgets are
 * read when the key arrives, not when the table is built. SendKey bypasses the table and hands a
 * plain key to the focused widget, while DriverControlKeyboards reads the two control keyboards
 * through driver entries looked up by name.
 */
#include "mainwindow/ForKeyCommands.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTabWidget>
#include <QToolButton>

#include "core/settings/SettingsBlock.h"
#include "core/startup/DriverLibraries.h"
#include "core/startup/StartupState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/ForMarinerObjects.h"
#include "mainwindow/ForRouteLibraryDialogs.h"
#include "mainwindow/ProgramWindow.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/WindowOpeners.h"
#include "navtools/aislist/TAisListDlg.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

using keys::KeyCommand;

namespace {

// The next item of a combo box with `count` choices, for both twins, then its change handler.
void NextItem(QComboBox* box, QComboBox* twin, int count)
{
    if (!box) return;
    // With count 3, index 2 wraps to 0, and an empty selection (-1) also gives 0. Items from count
    // onwards are never chosen by key.
    const int next = (box->currentIndex() + 1) % count;
    box->setCurrentIndex(next);
    if (twin) twin->setCurrentIndex(next);
}

void Toggle(QToolButton* button, QToolButton* twin)
{
    if (!button) return;
    button->setChecked(!button->isChecked());
    // The twin copies the new state instead of being flipped itself, so a pair that had come to
    // differ agrees again.
    if (twin) twin->setChecked(button->isChecked());
}

// Virtual key codes and Qt key codes agree only in part, so a key outside the groups named at the
// default needs a case of its own.
Qt::Key QtKeyOf(int virtualKey)
{
    switch (virtualKey) {
    case keys::kVkBack: return Qt::Key_Backspace;
    case keys::kVkTab: return Qt::Key_Tab;
    case keys::kVkReturn: return Qt::Key_Return;
    case keys::kVkCapital: return Qt::Key_CapsLock;
    case keys::kVkEscape: return Qt::Key_Escape;
    default: return Qt::Key(virtualKey);  // digits, capitals and the space share their codes
    }
}

constexpr int kDaylightItems = 3;
constexpr int kOrientationsByKey = 3;
constexpr int kLastToolPage = 5;

}  // namespace

// The actions capture this, so the table can be used only as long as this object lives.
MainWindowForKeyCommands::MainWindowForKeyCommands(TForm1& form) : form_(form)
{
    actions_[KeyCommand::DaylightNext] = [this] {
        NextItem(form_.Daylight, form_.Daylight2, kDaylightItems);
        form_.DaylightChange(form_.Daylight);
    };
    // This copies the action stored just above, so it has to stay below that assignment; placed
    // earlier it would copy an entry with nothing to run.
    actions_[KeyCommand::DayDuskNightStep] = actions_[KeyCommand::DaylightNext];
    actions_[KeyCommand::NextOrientation] = [this] {
        NextItem(form_.DispMode, form_.DispMode2, kOrientationsByKey);
        form_.DispModeChange(form_.DispMode);
    };
    actions_[KeyCommand::NextMenuPage] = [this] {
        if (!form_.ToolDlg) return;
        const int index = form_.ToolDlg->currentIndex();
        // Pages run from 0 to 5: page 4 leads to 5, and page 5 back to 0.
        form_.ToolDlg->setCurrentIndex(index >= kLastToolPage ? 0 : index + 1);
    };
    actions_[KeyCommand::ToggleTools] = [this] {
        Toggle(form_.ToolBtn, form_.ToolBtn2);
        form_.ToolsExecute(form_.ToolBtn);
    };
    actions_[KeyCommand::ToggleConning] = [this] {
        Toggle(form_.ConningBtn, form_.ConningBtn2);
        form_.ConningBtnClick(form_.ConningBtn);
    };
    // The keypad's function keys act as the keyboard's: through the main window's key table.
    for (const auto& [command, qtKey] : {std::pair{KeyCommand::FunctionKeyF9, Qt::Key_F9},
                                         {KeyCommand::FunctionKeyF10, Qt::Key_F10},
                                         {KeyCommand::FunctionKeyF12, Qt::Key_F12}})
        actions_[command] = [this, qtKey] {
            int key = qtKey;
            form_.MainFormKeyDown(key, Qt::NoModifier);
        };
    // The window openers' buttons.
    actions_[KeyCommand::EnterPosition] = [this] {
        // click() acts as a press by mouse does, so a disabled button ignores the key.
        if (auto* button = form_.findChild<QToolButton*>("btnPosition")) button->click();
    };
    actions_[KeyCommand::ShowHideWaypointList] = [this] {
        // A routeId of 0 counts as no active route, and the key then does nothing.
        if (core::ActiveRoute->routeId == 0 || !form_.WpDlg) return;
        form_.activateWindow();
        form_.WpDlg->setVisible(form_.WpDlg->isHidden());
        // Showing the list can take the activation away, so the main window takes it back and goes
        // on receiving the keys.
        form_.activateWindow();
    };
    // One key with three meanings, tried in order. An open object list is confirmed with its OK
    // button. Otherwise a route button that is up is pressed. Only when that button is already
    // down, or absent, is the route picker started, and then only if its button is enabled. So the
    // first press switches the route tool on, and a second press with the button still down goes
    // on to the picker.
    actions_[KeyCommand::RouteLibraryKey] = [this] {
        MarinerObjects* objects = form_.MarinerObjectStore();
        if (objects != nullptr && objects->objectList && objects->objectList->isVisible())
            return objects->objectList->btnOKClick();
        if (form_.RouteBtn && !form_.RouteBtn->isChecked()) {
            form_.RouteBtn->setChecked(true);
            return form_.RouteExecute(form_.RouteBtn);
        }
        auto* openers = form_.findChild<WindowOpeners*>("WindowOpeners");
        if (openers != nullptr && openers->btnPickRt->isEnabled()) {
            openers->btnPickRt->setChecked(true);
            openers->RtSelectExecute(openers->btnPickRt);
        }
    };
    actions_[KeyCommand::RouteOptions] = [this] {
        if (RouteLibraryDialogs* library = RouteLibraryDialogsOf(form_)) library->RouteOptionsCommand();
    };
    actions_[KeyCommand::ToggleTargetList] = [] {
        if (auto* list = ProgramWindow<navtools::TAisListDlg>()) list->setVisible(list->isHidden());
    };
    actions_[KeyCommand::ZoomIn] = [this] { form_.ZoomInBtnClick(nullptr); };
    actions_[KeyCommand::ZoomOut] = [this] { form_.ZoomOutBtnClick(nullptr); };
}

void MainWindowForKeyCommands::Run(KeyCommand command)
{
    // None has to leave before the lookup, or it would be noted below as a command that is not
    // built.
    if (command == KeyCommand::None) return;
    const auto it = actions_.find(command);
    if (it != actions_.end()) {
        it->second();
        return;
    }
    notBuilt_.Note("the key command " + std::string(keys::CommandName(command)));
}

void MainWindowForKeyCommands::SendKey(int virtualKey, bool up)
{
    // Without a focused widget in this program the key is dropped, not kept for later.
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    const Qt::Key key = QtKeyOf(virtualKey);
    // Qt's text fields insert the event's text, not its key code, so printable codes carry both:
    // 0x41 gives Key_A with the text "A". Codes below 0x20 carry no text.
    const QString text = virtualKey >= 0x20 && virtualKey < 0x7F ? QString(QChar(virtualKey)) : QString();
    QKeyEvent event(up ? QEvent::KeyRelease : QEvent::KeyPress, key, Qt::NoModifier, text);
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack; a posted event could not.
    QApplication::sendEvent(target, &event);
}

unsigned MainWindowForKeyCommands::ShortcutCommandOf(int functionKey) const
{
    // Any number other than 1 gives the choice for F2.
    return functionKey == 1 ? core::SettingsBlock.F1_sel : core::SettingsBlock.F2_sel;
}

int MainWindowForKeyCommands::VideoShown() const { return form_.ExternalVideoShown() ? 1 : 0; }

void MainWindowForKeyCommands::RestoreMonitorInput(int) { form_.RestoreMonitorInput(); }

// An absent button gives false, the same answer as a button that is down.
bool MainWindowForKeyCommands::StandardButtonUp() const { return form_.StdBtn && !form_.StdBtn->isChecked(); }

// Sensor 0 is a valid source; only a negative number means that there is no position.
bool MainWindowForKeyCommands::OwnPositionValid() const { return form_.PositionSensorInUse() >= 0; }

bool MainWindowForKeyCommands::ScrollPanelVisible() const { return form_.pnScroll && form_.pnScroll->isVisible(); }

bool DriverControlKeyboards::Enabled(int keyboard) const
{
    // Numbers other than 1 and 2 are never enabled here, while Status and Key take any number but
    // 1 as the second keyboard.
    return keyboard == 1 ? core::Keyboard1Present : keyboard == 2 ? core::Keyboard2Present : false;
}

uint32_t DriverControlKeyboards::Status(int keyboard)
{
    // The entry can be missing from the driver. The result is then 0, which the caller cannot tell
    // from a reported status of 0.
    const auto status = core::DriverEntries.Get<core::DriverStatus>(keyboard == 1 ? "_TKKBGetStat" : "_TKKB2GetStat");
    return status ? uint32_t(status()) : 0;
}

uint32_t DriverControlKeyboards::Key(int keyboard)
{
    const auto key = core::DriverEntries.Get<core::KeyboardGetKey>(keyboard == 1 ? "_TKKBGetKB" : "_TKKB2GetKB");
    return key ? uint32_t(key()) : 0;  // 0: no key
}

}  // namespace korvan::mainwindow
