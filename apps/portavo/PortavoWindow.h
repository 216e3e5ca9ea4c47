#pragma once
// The sentence server's window "Brisline Nmea port IP server v.2.5 on <addresses>": per serial
// port its lamp, IP-port choice and description; for the selected port its speed and sentence
// filter and the activity display; the client counts and UDP modes of the IP ports; the KV
// conversion; and the 100 ms timer that runs the server's cycle.

#include <QWidget>

#include <array>
#include <memory>
#include <string>

#include "apps/portavo/SentenceServer.h"
#include "apps/portavo/SettingsRecord.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace korvan::portavo {

inline constexpr const char* kApplicationTitle = "Brisline Portavo";
inline constexpr const char* kWindowCaption = "Brisline Nmea port IP server v.2.5 on ";

class TForm1 final : public QWidget, private ServerView {
public:
    // Loads the settings record from `settingsFile` and the local address from the main
    // settings file of `programFolder`; opens nothing until the first tick.
    TForm1(std::filesystem::path settingsFile, const std::filesystem::path& programFolder, SerialPortOpener& opener,
           std::uint16_t firstIpPort);
    ~TForm1() override;

    // Handlers.
    void FormShow();
    void FormDestroy();  // at the window's end: the settings saved, the serial ports closed
    void Timer1Timer();
    void cbPos1Change();
    void rbPos1Click();
    void cbBaudChange();
    void btClearClick();
    void ckNmeaClick();
    void cklNmeaClick(QListWidgetItem* item);
    void ckUdpClick(int ipPort);
    void ckUdpMouseUp(int ipPort);
    void btnVBWClick();
    void ckVBWClick(bool checked);
    void ckROTClick(bool checked);
    void cbVBWcogChange(int index);
    void cbVBWhdgChange(int index);
    void seVBWforwChange(int metres);
    void seVBWaftChange(int metres);
    void ckKVClick(bool checked);
    void cbKVportChange(int index);
    void btnSaveClick();
    void SaveSettings();

    SettingsRecord& Record() { return record_; }
    SentenceServer& Server() { return server_; }
    QTimer* Timer1 = nullptr;

private:
    void CreateControls();
    void BindEvents();
    void LoadSettings();
    void EnablePortButtons();
    void ShowPortOpen(int port, bool open) override;
    void ShowPortActive(int port, bool active) override;
    void ShowSentence(const std::string& text, ActivityColour colour) override;
    void ShowClientCount(int ipPort, int count) override;
    void ShowInitialising(bool on) override;
    void ShowSocketError(const std::string& text) override;
    void SetLamp(int port, const QColor& colour);
    void showEvent(QShowEvent* event) override;

    std::filesystem::path settingsFile_;
    SettingsRecord record_;
    std::string localAddress_;
    SentenceServer server_;
    bool shown_ = false;
    bool socketErrorShown_ = false;

    std::array<QRadioButton*, kComPorts> rbPos{};
    std::array<QFrame*, kComPorts> pn{};
    std::array<QComboBox*, kComPorts> cbPos{};
    std::array<QLineEdit*, kComPorts> edTxt{};
    std::array<QLabel*, kActivityRows> Tx{};
    std::array<QLabel*, kIpPorts> txClinum{};
    std::array<QCheckBox*, kIpPorts> ckUdp{};
    QComboBox* cbBaud = nullptr;
    QCheckBox* ckNmea = nullptr;
    QListWidget* cklNmea = nullptr;
    QPushButton* btClear = nullptr;
    QPushButton* btnVBW = nullptr;
    QFrame* pnVBW = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QCheckBox* ckVBW = nullptr;
    QCheckBox* ckROT = nullptr;
    QComboBox* cbVBWcog = nullptr;
    QComboBox* cbVBWhdg = nullptr;
    QSpinBox* seVBWforw = nullptr;
    QSpinBox* seVBWaft = nullptr;
    QCheckBox* ckKV = nullptr;
    QComboBox* cbKVport = nullptr;
    QPushButton* btnSave = nullptr;
    QLabel* txInit = nullptr;
};

}  // namespace korvan::portavo
