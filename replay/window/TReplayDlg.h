#pragma once
// The replay window "Replay": a date and a time, "Show positions" to load own ship and the
// targets of that minute, Start/pause of the playback at one of eleven speeds, and dead
// reckoning between the recorded minutes. The main window's replay switch shows and hides it;
// hiding it switches the replay off. The main window's one-second timer paces the playback
// through ReplayTick. Main thread only.

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimeEdit;
class QToolButton;

namespace korvan::replay {

class MainWindowForReplay;
class VoyageReplay;

class TReplayDlg final : public QDialog {
    Q_OBJECT
public:
    TReplayDlg(MainWindowForReplay& window, VoyageReplay& replay, QWidget* parent);

    void FormShow();
    void FormHide();
    void FormKeyDown(int key);
    void btnStartClick();
    void btnSpdClick();
    void tbSpdChange();
    void dtTimeChange();

    // One second of playback (the main window's one-second timer, while the replay is on).
    void ReplayTick();
    // EndReplay's window side: back to the stopped state, Start released and disabled.
    void ReplayStopped();
    // The replayed minute on the time picker.
    void ShowMinute(int minuteOfDay);
    // The seconds of voyage that own ship and targets move on in this second (the dead
    // reckoning between recorded minutes); 0 while paused, without "Use DR", and in the last
    // second before the next minute. (A minute's targets are all stored within its replay
    // step, so no batch of them is ever pending here.)
    int DeadReckoningFactor() const;

    QDateEdit* dtDate = nullptr;
    QTimeEdit* dtTime = nullptr;
    QPushButton* btnStart = nullptr;
    QToolButton* btnSpd = nullptr;
    QSlider* tbSpd = nullptr;
    QLineEdit* edSpd = nullptr;
    QCheckBox* ckDR = nullptr;

    bool Running = false;
    int SpeedFactor = 1;
    int StepSeconds = 60;
    uint16_t ReplayYear = 0, ReplayMonth = 0, ReplayDay = 0;
    int ReplayTickCount = 0;  // seconds counted toward the next recorded minute

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BindEvents();

    MainWindowForReplay& window_;
    VoyageReplay& replay_;
    int speedPosition_ = 0;
    bool showingMinute_ = false;  // the time picker is set by the replay, not by the operator
};

}  // namespace korvan::replay
