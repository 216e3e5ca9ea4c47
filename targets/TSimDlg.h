#pragma once
// The window "Simulated target": course, speed and age of a simulated (trial) target, which
// the one-second target pass moves on a straight course from its start position. The target
// window shows it beside itself whenever it shows a simulated target ("Delete" frees the
// target); closing the target window hides it too.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvan::vcl {
class UpDown;
}

namespace korvan::targets {

class TSimDlg : public QWidget {
    Q_OBJECT
public:
    explicit TSimDlg(QWidget* parent = nullptr);
    ~TSimDlg() override;

    QLabel* txTop = nullptr;
    QLineEdit* edCourse = nullptr;  // whole degrees 0..359
    QLineEdit* edSpeed = nullptr;   // knots, "%.1f"
    QPushButton* udSpeedUp = nullptr;
    QPushButton* udSpeedDown = nullptr;
    QLineEdit* edHour = nullptr;    // age, whole hours 0..95
    QLineEdit* edMin = nullptr;     // age, whole minutes 0..59
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void FormShow(QObject* Sender);
    // One speed step up or down.
    void udSpeedChangingEx(bool up);
    // Writes the simulated target: the one the target window shows, else a new one at the
    // chart centre in the first free slot.
    void OKBtnClick(QObject* Sender);
    // "Delete" frees the simulated target the target window shows and closes that window.
    void CancelBtnClick(QObject* Sender);
    // A typed course, hour or minute is brought into its range.
    void FieldKeyUp(QLineEdit* field);

    double Speed() const { return speed_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    int shownSimulatedSlot() const;
    double speed_ = 0.0;
};

// The window the program created, or null.
TSimDlg* SimDlg();

}  // namespace korvan::targets
