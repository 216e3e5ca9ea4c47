#pragma once
// The network settings dialog "Network Configuration": the own system function identifier
// (SFI) on the IEC 61162-450 network and the addresses of three local adapters, kept in the
// section [Network] of Network.ini in the program folder. The dialog is the only writer of
// that section; a Lock button marks the settings locked for good (only an edit of the file
// outside the programs lifts it).

#include <QDialog>

#include <filesystem>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvan::netconfig {

class HostForNetConfig;

class TNetConfigWin : public QDialog {
public:
    explicit TNetConfigWin(HostForNetConfig& host, QWidget* parent = nullptr);

    // Network.ini in the program folder.
    static std::filesystem::path NetworkIniPath();
    static bool NetworkIniExists();

    // Reads the section into the members; true when the SFI in the file is valid. On false,
    // ErrorText tells why.
    bool ReadNetworkConfig();
    // Writes the members into the section (all keys at once); on false ErrorText tells why.
    bool WriteNetworkConfig();
    // Checks the inputs as they stand in the controls; sets the marks and the buttons.
    void ValidateInputs();
    // Refreshes the dialog from the file (on showing and after every save).
    void FormShow();

    void EditSFIChange();
    void cmbIECIPChange();
    void cmbBackupIECIPChange();
    void cmbKORVANIPChange();
    void ButtonSaveClick();
    void ButtonLockClick();
    void ButtonCloseClick();

    // The values, as the hosts read and set them.
    std::string SfiText = "EI9999";
    std::string IecIp;
    std::string BackupIecIp;
    std::string KorvanIp;
    bool Locked = false;
    bool Modified = false;
    bool InputsValid = true;
    std::string ErrorText;  // of the last failed read or write; a success does not clear it

    QGroupBox* gbSFI;
    QLineEdit* EditSFI;
    QLabel* lblErrorSFI;
    QGroupBox* gbNetworks;
    QLabel* lblIECIP;
    QComboBox* cmbIECIP;
    QLabel* lblBackupIECIP;
    QComboBox* cmbBackupIECIP;
    QLabel* lblKORVANIP;
    QComboBox* cmbKORVANIP;
    QPushButton* ButtonLock;
    QPushButton* ButtonSave;
    QPushButton* ButtonClose;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;  // Esc: as the Close button

private:
    void BindEvents();
    // Takes the inputs, writes the file, hands the outcome to the host and refreshes the
    // dialog; true when the file was written.
    bool SaveInputs();
    void SetLabelFault(QLabel* label, bool fault);
    HostForNetConfig& host_;
};

}  // namespace korvan::netconfig
