#pragma once
// The chart loader's splash window: borderless, on top, centred, 439 x 401. A picture with the
// program's name and version over it, below it the list of start-up steps, which repaints
// itself line by line because the start-up runs before the message loop, and a Continue panel
// (hidden) that keeps the splash open until pressed.

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace korvan::chartloader {

class TfrmSplash final : public QWidget {
public:
    static constexpr int kWidth = 439;
    static constexpr int kHeight = 401;
    static constexpr int kPictureHeight = 286;

    explicit TfrmSplash(QWidget* parent = nullptr);

    // Appends `text` as a line; repaints at once while visible. `keepOpen` keeps the splash
    // open until Continue is pressed.
    void SplashAddLine(const std::string& text, bool keepOpen);
    void ButtonContinueClick();
    bool KeepOpen() const { return keepOpen_; }

    QLabel* Image1;
    QLabel* LabelAppName;
    QLabel* txVer;
    QPlainTextEdit* MemoInfo;
    QWidget* PanelContinue;
    QPushButton* ButtonContinue;

private:
    bool keepOpen_ = false;
};

}  // namespace korvan::chartloader
