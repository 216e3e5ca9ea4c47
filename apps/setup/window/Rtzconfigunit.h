#pragma once
// The route transfer settings window "RTZ Route Transfer configuration": section [RTZ] of
// Network.ini in the program folder, read by the main program's route exchange. Whether routes
// are sent to another station as IEC 61162-450 file transfers, the destination station's SFI,
// the protocol edition, the multicast ports of the route files and of the transfer reports,
// and the transfer's device and channel. Made at start and hidden; "Configure RTZ Route
// Transfer" shows it. "Lock" fixes the settings for good: no control unlocks them, only an
// invalid value found in the file does. "Configure Network" shows the network settings window.

#include <QDialog>

#include <filesystem>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace korvan::setup {

// A destination SFI as the window accepts it: exactly two capital letters A-Z, then four
// digits.
bool IsValidSfi(const std::string& sfi);
// As reading the file takes it: at least six characters, the first six of that form.
bool IsTakenSfi(const std::string& sfi);

// The window heights with the advanced fields released and pressed.
inline constexpr int kRtzHeightPlain = 167;
inline constexpr int kRtzHeightAdvanced = 416;

class TRTZConfigWin : public QDialog {
public:
    explicit TRTZConfigWin(QWidget* parent = nullptr);

    // The network settings window that "Configure Network" shows; none: the button does nothing.
    void SetNetworkWindow(QDialog* netConfig) { netConfig_ = netConfig; }

    // Network.ini in the program folder.
    static std::filesystem::path NetworkIniPath();

    // The state, and the defaults of keys missing from the file.
    bool TransferEnabled = false;
    int ProtocolVersion = 1;     // 0 2011, 1 2016, 2 2018 edition
    int MulticastPort = 60025;   // route files: 60021-60025
    int RrtMulticastPort = 60004;  // transfer reports: 60001-60016
    std::string DestinationSfi;
    int ImageDevice = 1;         // 1-255
    int ImageChannel = 3;        // 1-255
    bool Locked = false;
    bool Valid = true;
    bool IsChanged = false;
    bool Loading = false;
    std::string ErrorText;

    bool ReadRtzConfig();
    bool WriteRtzConfig();
    void ValidateControls();

    void FormShow();
    void ButtonSaveClick();
    void ButtonLockClick();
    void ButtonCloseClick();
    void sbAdvancedClick();
    void ButtonNetworkConfigClick();
    // Each control's change: the validation and the changed flag of ControlChange.
    void cbEnableRTZTransferClick();
    void EditDestinationSFIChange();
    void cbRTZPortChange();
    void cbRRTPortChange();
    void EditDeviceChange();
    void EditChannelChange();
    void cbProtocolChange();
    void ControlChange();

    QCheckBox* cbEnableRTZTransfer;
    QLineEdit* EditDestinationSFI;
    QLabel* lblErrorSFI;
    QToolButton* sbAdvanced;
    QComboBox* cbProtocol;
    QLabel* lblRTZPort;
    QComboBox* cbRTZPort;
    QLabel* lblRRTPort;
    QComboBox* cbRRTPort;
    QLabel* lblDevice;
    QLineEdit* EditDevice;
    QLabel* lblErrorDevice;
    QLabel* lblChannel;
    QLineEdit* EditChannel;
    QLabel* lblErrorChannel;
    QLabel* lblSFI;
    QPushButton* ButtonLock;
    QPushButton* ButtonSave;
    QPushButton* ButtonClose;
    QPushButton* ButtonNetworkConfig;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;  // Escape: as "Close"
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetHeight();
    QDialog* netConfig_ = nullptr;
};

}  // namespace korvan::setup
