/*
 * Builds a two-page dialog and runs its reset, save and load through the chartmanager functions,
 * which all work on the same settings_ object. A left click arrives through TForm1::DefBtnClick
 * and a right press through the event filter on the Default buttons; both end in TogglePage, which
 * picks the page and shows or hides the window. The show and hide events then handle title,
 * position and button states, so closing by any route releases the buttons. SaveTo and LoadFrom
 * hold the file work apart from the file dialogs and hide the window only on success.
 */
#include "mainwindow/toolbars/TDefaultsWin.h"

#include <QLabel>
#include <QMargins>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include <exception>

#include "chartmanager/DefaultControlSettings.h"
#include "chartmanager/UserSettingsFile.h"
#include "core/frame/FrameDecorator.h"
#include "mainwindow/TForm1.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {

constexpr int kClientWidth = 511, kClientHeight = 133;
// The second line starts where the first ends: 8 + 22 = 30.
constexpr int kLabelWidth = 503, kLabelHeight = 22, kLine1Y = 8, kLine2Y = 30;
constexpr int kButtonWidth = 137, kButtonHeight = 41, kButtonY = 72;
// The columns leave equal gaps of 31 pixels between buttons: 16 + 137 = 153 to 184, and 184 + 137
// = 321 to 352.
constexpr int kLeftX = 16, kMiddleX = 184, kRightX = 352;
constexpr const char* kFilter = "KORVAN Settings (*.srncfg)|*.srncfg";

QLabel* Line(QWidget* page, const char* name, const char* text, int y)
{
    auto* label = new QLabel(text, page);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setGeometry(0, y, kLabelWidth, kLabelHeight);
    return label;
}

QPushButton* Button(QWidget* page, const char* name, const char* text, int x)
{
    auto* button = new QPushButton(text, page);
    button->setObjectName(name);
    button->setGeometry(x, kButtonY, kButtonWidth, kButtonHeight);
    return button;
}

// A dialog in the user settings folder, which it creates when missing.
vcl::FileDialogRequest SettingsFileRequest(const char* title)
{
    vcl::FileDialogRequest request;
    request.title = title;
    request.filter = kFilter;
    request.filterIndex = 1;
    request.initialDir = chartmanager::UserSettingsFolder().string();
    return request;
}

}  // namespace

// The main window must stay the direct parent: TForm1::DefBtnClick finds this dialog by type among
// its direct children.
TDefaultsWin::TDefaultsWin(TForm1& form, chartmanager::DefaultSettingsWindow& settings)
    : QDialog(&form), form_(form), settings_(settings)
{
    setObjectName("TDefaultsWin");
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    setFont(vcl::FormFont("Haettenschweiler", 20));

    pcMain = new QStackedWidget(this);
    pcMain->setObjectName("pcMain");
    pcMain->setGeometry(0, 0, kClientWidth, kClientHeight);

    // Made without a parent; addWidget below hands the page to the stack, which then owns it.
    tsDefault = new QWidget;
    tsDefault->setObjectName("tsDefault");
    lblDefaultLine1 = Line(tsDefault, "lblDefaultLine1",
                           "This action will change operator control settings to their standard-specified", kLine1Y);
    lblDefaultLine2 = Line(tsDefault, "lblDefaultLine2", "default values.", kLine2Y);
    btnSetDefault = Button(tsDefault, "btnSetDefault", "Confirm", kLeftX);
    btnCancel = Button(tsDefault, "btnCancel", "Cancel", kRightX);
    pcMain->addWidget(tsDefault);

    tsUser = new QWidget;
    tsUser->setObjectName("tsUser");
    Label1 = Line(tsUser, "Label1", "Save the current operator control settings to file, or load and apply a", kLine1Y);
    Label2 = Line(tsUser, "Label2", "previously saved user control settings file.", kLine2Y);
    ButtonUserSave = Button(tsUser, "ButtonUserSave", "Save settings", kLeftX);
    ButtonUserLoad = Button(tsUser, "ButtonUserLoad", "Load settings", kMiddleX);
    Button2 = Button(tsUser, "Button2", "Cancel", kRightX);
    pcMain->addWidget(tsUser);

    connect(btnSetDefault, &QPushButton::clicked, this, [this] { btnSetDefaultClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(ButtonUserSave, &QPushButton::clicked, this, [this] { ButtonUserSaveClick(); });
    connect(ButtonUserLoad, &QPushButton::clicked, this, [this] { ButtonUserLoadClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    // The filter sees the buttons' mouse events before they do, which is how a right press gets
    // here; a missing button is skipped.
    for (QToolButton* button : {form_.DefBtn, form_.DefBtn2})
        if (button != nullptr) button->installEventFilter(this);
    // With the program's own frame its border and caption go around the client area.
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    // The frame takes its room from the contents margins, so the fixed size grows by them and the
    // client area keeps 511 by 133. Margins of 2 on each side would give 515 by 137.
    const QMargins frame = contentsMargins();
    setFixedSize(kClientWidth + frame.left() + frame.right(), kClientHeight + frame.top() + frame.bottom());
}

// A visible window is hidden whichever page is asked for, so changing from one page to the other
// takes two presses.
void TDefaultsWin::TogglePage(QWidget* page)
{
    if (isVisible()) {
        hide();
        return;
    }
    for (QToolButton* button : {form_.DefBtn, form_.DefBtn2}) {
        if (button == nullptr) continue;
        // Blocks the button's signals while its state is set from here, so no slot connected to
        // them runs as if the operator had pressed it.
        const QSignalBlocker quiet(button);
        button->setChecked(true);
    }
    // The page must be current before show(), because showEvent picks the title from it.
    pcMain->setCurrentWidget(page);
    (page == tsDefault ? btnCancel : Button2)->setDefault(true);
    show();
    raise();
}

void TDefaultsWin::DefBtnClick() { TogglePage(tsDefault); }

void TDefaultsWin::DefBtnMouseDown() { TogglePage(tsUser); }

bool TDefaultsWin::eventFilter(QObject* watched, QEvent* event)
{
    // Other events pass on, so a left press still works the button; the right press is consumed
    // here and the button never sees it.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        DefBtnMouseDown();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TDefaultsWin::showEvent(QShowEvent* event)
{
    setWindowTitle(pcMain->currentWidget() == tsDefault ? "Default control settings" : "Load/save user control settings");
    // Placed from the main window's own origin rather than the screen's: the same place for the
    // maximised main window, and on the main window's screen where there are several.
    const QPoint origin = form_.mapToGlobal(QPoint(0, 0));
    const int mapPanelWidth = form_.MapPanel != nullptr ? form_.MapPanel->width() : form_.width();
    // Centred over the map panel, with the bottom edge on the main window's. With the origin at
    // 0,0, a panel 1600 wide, a form 1000 high and a 511 by 133 window, x is 800 - 255 = 545 and y
    // is 867.
    move(origin.x() + mapPanelWidth / 2 - width() / 2, origin.y() + form_.height() - height());
    QDialog::showEvent(event);
}

void TDefaultsWin::hideEvent(QHideEvent* event)
{
    // Runs for every way of hiding: Cancel, a second press, or a completed save or load. Nothing
    // is changed when DefBtn is already up.
    if (form_.DefBtn != nullptr && form_.DefBtn->isChecked()) {
        for (QToolButton* button : {form_.DefBtn, form_.DefBtn2}) {
            if (button == nullptr) continue;
            const QSignalBlocker quiet(button);
            button->setChecked(false);
        }
    }
    QDialog::hideEvent(event);
}

void TDefaultsWin::btnCancelClick() { hide(); }

// Does not hide the window itself, unlike a completed save or load.
void TDefaultsWin::btnSetDefaultClick() { chartmanager::ResetToDefaultControlSettings(settings_); }

bool TDefaultsWin::SaveTo(const std::filesystem::path& chosen, std::filesystem::path* written)
{
    // The path saved to can differ from the chosen one, so callers that name the file to the
    // operator need `written`, which is set only on success.
    const std::filesystem::path file = chartmanager::WithSettingsExtension(chosen.string());
    if (!chartmanager::SaveUserSettings(file, settings_)) return false;
    if (written != nullptr) *written = file;
    hide();
    return true;
}

bool TDefaultsWin::LoadFrom(const std::filesystem::path& chosen)
{
    // On failure the window stays open, so another file can be tried.
    if (!chartmanager::LoadUserSettings(chosen, settings_)) return false;
    hide();
    return true;
}

void TDefaultsWin::ButtonUserSaveClick()
{
    vcl::FileDialogRequest request = SettingsFileRequest("Save user settings file");
    request.overwritePrompt = true;
    const std::optional<std::string> chosen = vcl::FileDialogService().Save(request);
    // No value means no file was chosen; the window stays as it was.
    if (!chosen) return;
    std::filesystem::path written;
    // A failed save shows no message here and leaves the window open.
    if (!SaveTo(*chosen, &written)) return;
    vcl::ShowMessageBox("User settings have been successfully saved to\n" + written.string(), "User settings saved",
                        vcl::MB_OK);
}

void TDefaultsWin::ButtonUserLoadClick()
{
    vcl::FileDialogRequest request = SettingsFileRequest("Load user settings file");
    request.fileMustExist = true;
    const std::optional<std::string> chosen = vcl::FileDialogService().Open(request);
    if (!chosen) return;
    // Checked again after the dialog, as the file can disappear between the choice and the load.
    if (!std::filesystem::exists(*chosen)) {
        vcl::ShowMessageBox("Could not find specified file.", "Load settings error", vcl::MB_OK);
        return;
    }
    // The result is not needed: success shows by the window closing.
    LoadFrom(*chosen);
}

}  // namespace korvan::mainwindow
