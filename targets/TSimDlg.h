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
    vcl::UpDown* udCourse = nullptr;  // tied to edCourse, wrapping
    QLineEdit* edSpeed = nullptr;   // knots, "%.1f"
    vcl::UpDown* udSpeed = nullptr;   // the speed steps; not tied to edSpeed
    QLineEdit* edHour = nullptr;    // age, whole hours 0..95
    vcl::UpDown* udHour = nullptr;    // tied to edHour, not wrapping
    QLineEdit* edMin = nullptr;     // age, whole minutes 0..59
    vcl::UpDown* udMin = nullptr;     // tied to edMin, wrapping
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
    // A typed course, hour or minute: the field's up-down takes its number, which brings the
    // field into its range.
    void edCourseKeyUp(QObject* Sender);
    void edHourKeyUp(QObject* Sender);
    void edMinKeyUp(QObject* Sender);
    // The wheel steps the up-down of the course, hour or minute field that has the focus by one.
    void FormMouseWheel(int delta);

    double Speed() const { return speed_; }

protected:
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int shownSimulatedSlot() const;
    vcl::UpDown* UpDownOf(const QLineEdit* field) const;
    void TakeFieldNumber(QLineEdit* field);
    double speed_ = 0.0;
};

// The window the program created, or null.
TSimDlg* SimDlg();

}  // namespace korvan::targets
