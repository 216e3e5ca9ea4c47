#pragma once
// The screenshot window in the main program: made at start-up, hidden, shown while the Log
// page's "Screenshots" button is down; stored screenshots open in the picture window. The
// screenshot hot key (Ctrl+PrintScreen), registered by the settings stage of the start-up, takes
// a screenshot and refreshes the window's list when the window shows.

#include <QObject>

#include <memory>

#include "platform/vcl/HotKeys.h"
#include "reports/windows/ScreenshotWindowNeeds.h"
#include "reports/windows/TScreenDlg.h"

class QToolButton;

namespace korvan::mainwindow {

class TForm1;

class MainWindowForScreenshotsOfForm final : public reports::MainWindowForScreenshots {
public:
    explicit MainWindowForScreenshotsOfForm(TForm1& form) : form_(form) {}
    QRect MainWindowFrame() const override;
    int RightPanelWidth() const override;
    bool TakeScreenshot() override;
    bool PictureVisible() const override;
    bool ShowPicture(const std::filesystem::path& file, const QString& caption) override;
    void HidePicture() override;
    void ScreenshotsWindowHidden() override;

    QToolButton* btnScreenshots = nullptr;  // the Log page's "Screenshots"

private:
    TForm1& form_;
};

// A child of the main window named "ScreenshotsWindow".
class ScreenshotsWindow final : public QObject, private vcl::HotKeyReceiver {
    Q_OBJECT
public:
    static constexpr int32_t kHotKeyId = 0xB001;

    ScreenshotsWindow(TForm1& form, QToolButton* btnScreenshots);
    bool Connected() const { return side_.btnScreenshots != nullptr; }

    // The button's state: down shows the window, up hides it.
    void FollowButton(bool down);

    // Ctrl+PrintScreen as the program's hot key kHotKeyId; false when it cannot be had.
    bool RegisterHotKey() { return hotKeys_.RegisterHotKey(kHotKeyId, vcl::kModControl, vcl::kVkSnapshot); }
    void UnregisterHotKey() { hotKeys_.UnregisterHotKey(kHotKeyId); }

    MainWindowForScreenshotsOfForm side_;
    std::unique_ptr<reports::TScreenDlg> dialog;  // a child window of the main window

private:
    // The hot key: a screenshot, then the window's list reloaded and laid out when it shows.
    void HotKeyPressed(int32_t id) override;

    vcl::HotKeys hotKeys_;
};

ScreenshotsWindow* ScreenshotsWindowOf(const TForm1& form);

}  // namespace korvan::mainwindow
