#pragma once
// The window library's paint box: a control without a face of its own whose owner paints it
// in its OnPaint handler. It is opaque (the window system never erases it first), so a chart
// picture copied in at the 100 ms refresh does not flicker.

#include <QWidget>

#include <functional>

class QPainter;

namespace korvan::mainwindow::form {

class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);

    // OnPaint: paints the whole box with the painter given.
    std::function<void(QPainter& canvas)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace korvan::mainwindow::form
