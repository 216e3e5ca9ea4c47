#pragma once
// The screenshot window ("Screenshots"): a narrow stay-on-top window at the bottom right of the
// chart area that takes screenshots of the whole screen, lists the stored ones (the last 100)
// and shows one in the picture window or copies the chosen ones out of the program. The list
// starts closed; "Show List" opens it, and while it is open the take button becomes "Export".
// Made once at start-up and shown by the main window's "Screenshots" button. Main thread only.
//
// Heights are the window's outer heights as its layout table gives them: the client area is
// 33 pixels lower (the caption and border).

#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <string>
#include <vector>

#include "reports/windows/ScreenshotWindowNeeds.h"

namespace korvan::reports {

class TScreenDlg : public QWidget {
    Q_OBJECT

public:
    explicit TScreenDlg(MainWindowForScreenshots& mainWindow, QWidget* parent = nullptr);

    // Rescans the Screens folder: the names and their list lines, the last one current and
    // selected.
    void LoadScreenList();
    // Lays out buttons, list and height for the number of names and the list's state.
    void Update();

    // ---- published handlers
    void FormShow();
    void FormHide();
    // False for a height below the least of the present layout.
    bool FormCanResize(int newWindowHeight) const;
    void ButtonListClick();
    void ListBoxScreensClick();
    void ListBoxScreensKeyPress();
    void ButtonShowScreenClick();
    void ButtonScreenshotClick();
    void ButtonCloseClick();

    // 158 pixels, or what the longest of the buttons' captions needs (a longer language).
    int FormWidth() const;
    // The outer height the layout works with.
    int WindowHeight() const;
    bool ListOpen() const;
    const std::vector<std::string>& Names() const { return names_; }

    QListWidget* ListBoxScreens;
    QWidget* PanelBottom;
    QPushButton *ButtonList, *ButtonShowScreen, *ButtonScreenshot, *ButtonClose;

    // The button texts (the language switch replaces them).
    QString ShowListText = "Show List", HideListText = "Hide List";
    QString TakeScreenshotText = "Take Screenshot", ExportText = "Export";

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BindEvents();
    void SetWindowHeight(int windowHeight);
    void PlaceBottom();
    std::filesystem::path ScreensFolder() const;
    // The selected rows in list order.
    std::vector<int> SelectedRows() const;

    MainWindowForScreenshots& main_;
    std::vector<std::string> names_;
};

}  // namespace korvan::reports
