#pragma once
// What the text window needs of the main window: the corner it is placed at.

#include <QPoint>

namespace korvan::objects {

class MainWindowForTextWindow {
public:
    virtual ~MainWindowForTextWindow() = default;
    // The bottom right corner of the main chart area on the screen: the main window's bottom
    // and the chart area's right edge (right of a side tool bar when the tool bar stands there).
    virtual QPoint ChartAreaBottomRight() const = 0;
};

}  // namespace korvan::objects
