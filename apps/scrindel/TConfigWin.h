#pragma once
// The configuration dialog "Sorna Scrindel configuration": the transfer settings of the screen
// sender, edited on a copy of the settings in effect, checked field by field, written into
// Scrindel.ini and then read again by the main window. Its Lock button marks the settings
// locked for good.

#include <QDialog>

#include "apps/scrindel/MulticastConfig.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvan::scrindel {

class TMainWin;

class TConfigWin : public QDialog {
public:
    explicit TConfigWin(TMainWin& mainWin, QWidget* parent = nullptr);

    void FormShow();
    void cbProtocolChange();
    void cbMulticastPortChange();
    void EditDestinationSFIChange();
    void EditDeviceChange();
    void EditChannelChange();
    void EditScreenIntervalChange();
    void EditSyncChange();
    void cbImageClassChange();
    void EditImageIdentifierChange();
    void EditLocationChange();
    void ButtonSaveClick();
    void ButtonLockClick();
    void ButtonCancelClick();

    bool IsConfigValid() const;

    multicast_config config;  // the working copy

    QLabel* Label1;
    QComboBox* cbProtocol;
    QLabel* LabelVersion;
    QLabel* LabelMulticastPort;
    QComboBox* cbMulticastPort;
    QLabel* Label2;
    QLineEdit* EditDestinationSFI;
    QLabel* LabelErrorDestinationSFI;
    QLabel* Label3;
    QLineEdit* EditDevice;
    QLabel* LabelErrorDevice;
    QLabel* Label4;
    QLineEdit* EditChannel;
    QLabel* LabelErrorChannel;
    QLabel* Label5;
    QLineEdit* EditScreenInterval;
    QLabel* LabelErrorScreenInterval;
    QLabel* LabelSync;
    QLineEdit* EditSync;
    QLabel* LabelErrorSync;
    QLabel* Label7;
    QComboBox* cbImageClass;
    QLabel* Label8;
    QLineEdit* EditImageIdentifier;
    QLabel* LabelErrorImageIdentifier;
    QLabel* Label10;
    QLineEdit* EditLocation;
    QLabel* LabelErrorLocation;
    QPushButton* ButtonLock;
    QPushButton* ButtonSave;
    QPushButton* ButtonCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BindEvents();
    void AfterChange();
    void ShowSyncRow(bool resetToDefault);
    bool IsDestinationSfiValid() const;
    bool IsDeviceValid() const;           // image_device 1..255
    bool IsChannelValid() const;          // image_channel 1..255
    bool IsScreenIntervalValid() const;   // screenshot_interval_sec 10..3600
    bool IsBlockIntervalValid() const;    // block_interval_ms 1..1000
    bool IsImageIdentifierValid() const;  // image_identifier 0..1000
    bool IsLocationValid() const;         // location of 1..32 characters
    bool IsSyncValid() const;

    TMainWin& mainWin_;
};

}  // namespace korvan::scrindel
