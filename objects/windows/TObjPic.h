#pragma once
// The picture window: one picture (a mariner object's linked picture or a stored screenshot)
// in a small stay-on-top window at the bottom of the screen. The picture keeps its aspect: its
// area is 500 pixels high when the window opens, and "+" and "-" (or the mouse wheel) enlarge
// and shrink it by a fifth and a sixth. For an object's picture "Remove Picture" takes the link
// away from the object. Main thread only.
//
// Sizes are the client area's (the whole window unless the program paints its own frame): the
// picture area is the client area less 12 pixels of width and the 37-pixel button row.

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "objects/windows/PictureWindowNeeds.h"

namespace korvan::objects {

class TObjPic : public QWidget {
    Q_OBJECT  // the main window keeps its floating windows, found by class name, in the chart area

public:
    explicit TObjPic(MainWindowForPictureWindow& mainWindow, QWidget* parent = nullptr);

    // The openers' step: caption (the picture's path or file name), the picture, and whether
    // it is an object's picture (then "Remove Picture" shows). Shows the window, or places it
    // again when it already shows.
    void Open(const QString& caption, const QImage& picture, bool objectPicture);
    const QImage& Picture() const { return picture_; }

    // ---- published handlers
    void FormShow();
    void Button1Click();
    void Button2Click();
    // Positive: away from the operator.
    void FormMouseWheel(int delta);
    void ButtonCloseClick();
    void ButtonRemovePicClick();
    // False for widths below "-", "Close" and "Remove Picture" side by side.
    bool FormCanResize(int width) const;

    QLabel* Image1;
    QPushButton *Button1, *Button2, *ButtonRemovePic, *ButtonClose;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BindEvents();
    // Sizes the window (unless FormCanResize refuses the width) and sets it at the bottom of
    // the screen, right of a side tool bar.
    void SetBoundsAtBottom(int width, int height);
    void ResizeClient(int width, int height);

    MainWindowForPictureWindow& main_;
    QImage picture_;
};

}  // namespace korvan::objects
