#pragma once
// The display test panel pnScrTst of the screen test mode: it fills the main window, hides the
// mouse pointer and shows a black field with a 600 x 600 pixel square in its middle, black or
// in one of the chart's test colours of the current colour scheme.

#include <QColor>
#include <QWidget>

namespace korvan::mainwindow {

class ScreenTestPanel final : public QWidget {
public:
    static constexpr int kSquarePx = 600;

    explicit ScreenTestPanel(QWidget* parent);
    // Shown (and brought to the front) over the whole window with the square in `colour`.
    void ShowSquare(QColor colour);
    QColor SquareColour() const { return square_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor square_ = Qt::black;
};

}  // namespace korvan::mainwindow
