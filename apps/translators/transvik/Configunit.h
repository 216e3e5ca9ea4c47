#pragma once
// Transvik's configuration window: which transmission groups are received (at most 8 of 16),
// the first TCP output port and the rate of each output, saving to Transvik.ini (which
// restarts input and outputs) and the irreversible lock.

#include <QWidget>

#include <array>

#include "apps/translators/transvik/Configmanager.h"
#include "apps/translators/transvik/Mainwinunit.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace korvan::transvik {

class TConfigWin : public QWidget {
public:
    TConfigWin(config_manager& config, nmea_manager& manager, TMainWin& mainWin, QWidget* parent = nullptr);

    QGroupBox* gbInputGroups;
    std::array<QCheckBox*, 16> cbGroups{};  // cb60001 .. cb60016
    QGroupBox* gbOutputIntervals;
    QLineEdit* EditOutputPort;
    std::array<QLabel*, kOutputs> lblOut{};
    std::array<QToolButton*, kOutputs> sbOutLo{};
    std::array<QToolButton*, kOutputs> sbOutHi{};
    QPushButton* ButtonLock;
    QPushButton* ButtonSave;
    QPushButton* ButtonClose;

    bool Changed = false;
    bool Valid = false;

    void FormShow();
    void SetGroupChecked(int32_t groupPort, bool ticked);
    void UpdatePortLabels();
    void ValidateSettings();
    void ButtonSaveClick();
    void ButtonLockClick();
    void ButtonCloseClick();
    void cbInputGroupClick();
    void sbOutClick();
    void EditOutputPortChange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();

    config_manager& Config;
    nmea_manager& Manager;
    TMainWin& MainWin;
};

}  // namespace korvan::transvik
