#pragma once
// What the screenshot window needs of the main window: where it stands, the screen capture,
// the picture window that shows a stored screenshot, and the button that shows the window.

#include <QRect>
#include <QString>

#include <filesystem>

namespace korvan::reports {

class MainWindowForScreenshots {
public:
    // The main window's frame on the screen.
    virtual QRect MainWindowFrame() const = 0;
    // The width of the main window's right-hand panel while it shows; 0 while it is hidden.
    virtual int RightPanelWidth() const = 0;
    // A screenshot of the whole screen into the Screens folder; false when none was stored.
    virtual bool TakeScreenshot() = 0;
    virtual bool PictureVisible() const = 0;
    // Shows the picture of `file` in the picture window, captioned, without its "Remove
    // Picture"; false (nothing shown) when the file cannot be loaded.
    virtual bool ShowPicture(const std::filesystem::path& file, const QString& caption) = 0;
    virtual void HidePicture() = 0;
    // The window hid: the main window's "Screenshots" button is released.
    virtual void ScreenshotsWindowHidden() = 0;

protected:
    ~MainWindowForScreenshots() = default;
};

}  // namespace korvan::reports
