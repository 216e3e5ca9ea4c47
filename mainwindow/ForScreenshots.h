#pragma once
// The screenshot window in the main program: made at start-up, hidden, shown while the Log
// page's "Screenshots" button is down; stored screenshots open in the picture window.

#include <QObject>

#include <memory>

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
class ScreenshotsWindow final : public QObject {
    Q_OBJECT
public:
    ScreenshotsWindow(TForm1& form, QToolButton* btnScreenshots);
    bool Connected() const { return side_.btnScreenshots != nullptr; }

    // The button's state: down shows the window, up hides it.
    void FollowButton(bool down);

    MainWindowForScreenshotsOfForm side_;
    std::unique_ptr<reports::TScreenDlg> dialog;  // a child window of the main window
};

ScreenshotsWindow* ScreenshotsWindowOf(const TForm1& form);

}  // namespace korvan::mainwindow
