#pragma once
// The small value entry `CrossPanel` that opens next to a click on the chart, with its edit
// field `edCross`: the bearing typed there turns the line being drawn (a position line) or the
// bearing tool's line onto that bearing through the first point. It floats over the chart box,
// a child of the chart panel, hidden until a tool opens it.

#include <QPoint>
#include <QString>

class QLineEdit;
class QWidget;

namespace korvan::mainwindow {

class CrossBearingPanel {
public:
    // Made on `chartPanel` (the panel that holds the chart box at its top left).
    explicit CrossBearingPanel(QWidget& chartPanel);

    // Opens next to chart box pixel `at`: right of and above it in the wide layout, else just
    // below it; the entry cleared, in front, with the keyboard focus.
    void OpenAt(QPoint at, bool wideLayout);
    void Hide();
    void Clear();
    bool Visible() const;
    QString Text() const;

    QWidget* CrossPanel = nullptr;
    QLineEdit* edCross = nullptr;
};

}  // namespace korvan::mainwindow
