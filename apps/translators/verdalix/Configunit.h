#pragma once
// Verdalix's configuration window: the adapters, the junction boxes or the distribution feed,
// the first output port and the five sentence-check switches; saving to Verdalix.ini (which
// restarts input and outputs) and the irreversible lock.

#include <QWidget>

#include <array>

#include "apps/translators/verdalix/Configmanager.h"
#include "apps/translators/verdalix/Mainwinunit.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvan::verdalix {

class TConfigWin : public QWidget {
public:
    TConfigWin(config_manager& config, TMainWin& mainWin, QWidget* parent = nullptr);

    QLabel* lblInIP;
    QComboBox* cmbInIP;
    QCheckBox* cbUseVdrDistro;
    std::array<QGroupBox*, 2> gbVdr{};
    std::array<QLabel*, 2> lblVdrSrc{}, lblVdrDest{}, lblVdrPort{};
    std::array<QLineEdit*, 2> edVdrSrc{}, edVdrDest{}, edVdrPort{};
    QGroupBox* gbDistro;
    QLabel* lblDistroIp;
    QLineEdit* edDistroIp;
    QLabel* lblDistroPort;
    QLineEdit* edDistroPort;
    QLabel* lblOutIP;
    QComboBox* cmbOutIP;
    QLabel* lblOut1;
    QLineEdit* EditOutputPort;
    QLabel* lblOut2;
    QCheckBox* cbIgnoreXdrSyntax;
    QCheckBox* cbIgnoreTrcTrdSyntax;
    QCheckBox* cbAllowDoubleLength;
    QCheckBox* cbConvertPfecToOld;
    QCheckBox* cbSkipNmeaValidation;
    QPushButton* ButtonLock;
    QPushButton* ButtonSave;
    QPushButton* ButtonClose;

    bool Changed = false;
    bool Valid = false;

    void FormShow();
    void UpdatePortLabels();
    static bool IsValidIPAddress(const QString& text);
    void ValidateSettings();
    void ButtonSaveClick();
    void ButtonLockClick();
    void ButtonCloseClick();
    void cbUseVdrDistroClick();
    void cmbInIPChange();
    void cmbOutIPChange();
    void EditOutputPortChange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void EditChange();
    std::array<QCheckBox*, 5> Switches() const;

    config_manager& Config;
    TMainWin& MainWin;
};

}  // namespace korvan::verdalix
