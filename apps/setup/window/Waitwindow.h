#pragma once
// The wait window "KORVAN SETUP" of the chart database work: two text lines and a progress
// bar, without caption buttons, centred, with the hourglass cursor. Made at start and hidden;
// the chart database pages show it while a database is copied.

#include <QWidget>

class QLabel;
class QProgressBar;

namespace korvan::setup {

class TWaitWin : public QWidget {
public:
    explicit TWaitWin(QWidget* parent = nullptr);
    QLabel* Label1;
    QLabel* Label2;
    QProgressBar* ProgressBar1;

protected:
    // Showing starts the bar at 0.
    void showEvent(QShowEvent* event) override;
};

}  // namespace korvan::setup
