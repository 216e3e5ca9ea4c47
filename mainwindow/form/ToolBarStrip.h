#pragma once
// The window library's tool bar: its controls stand in a row (or, for a vertical bar, in a
// column) in the order they were added; a hidden control takes no room. Tool buttons take the
// bar's button width and height; other controls keep their own width in a row and their own
// height in a column, and stretch across the bar.

#include <QFrame>

namespace korvan::mainwindow::form {

class ToolBarStrip : public QFrame {
    Q_OBJECT
public:
    explicit ToolBarStrip(Qt::Orientation orientation, QWidget* parent = nullptr);

    Qt::Orientation Orientation() const { return orientation_; }
    int ButtonWidth() const { return buttonWidth_; }
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonWidth(int px);
    void SetButtonHeight(int px);

    // Places the controls again (runs by itself when a control is added, shown or hidden,
    // and when the bar is resized).
    void Arrange();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Qt::Orientation orientation_;
    int buttonWidth_ = 40;
    int buttonHeight_ = 40;
};

}  // namespace korvan::mainwindow::form
