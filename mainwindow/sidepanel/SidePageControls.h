#pragma once
// The controls of the side pages (sidepanel/TForm1SettingsShownHandlers.cpp and the files of
// each page): the AIS and own-ship choices, the safety page with its service panel, the data
// page's copy and transfer, the chart page's display selection and chart database list, the
// dead-reckoning and position offset entries, the track-control panel, the curved EBL
// controls and the setup and auxiliary menus.

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;
namespace korvan::vcl {
class Panel;
class UpDown;
}
namespace korvan::mainwindow::form {
class RadioGroup;
}

namespace korvan::mainwindow {

struct SidePageControls {
    // Data page: what is copied, the transfer function and Execute.
    QListWidget* cklDataCopy = nullptr;  // "Routes", "Tracks", "Symbols", "Line/areas", checkable
    QCheckBox* ckOldFormat = nullptr;
    QPushButton *btnDataExecute = nullptr, *btnDataInfo = nullptr;
    // The service panel with its value labels and note memo.
    vcl::Panel* Panel1 = nullptr;
    QLabel *Label18 = nullptr, *Label21 = nullptr, *Label31 = nullptr, *Label8 = nullptr, *Label10 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;
    // Dead-reckoning course and speed, and the position offsets.
    QLineEdit *edDRcrs = nullptr, *edDRspd = nullptr, *mePosOffsN = nullptr, *mePosOffsE = nullptr;
    vcl::UpDown *udDRcrs = nullptr, *udDRspd = nullptr, *udLatOffs = nullptr, *udLonOffs = nullptr;
    // The track-control panel in the side panel, above the notice's place while track control
    // is available ([Setup] tc_ap_type other than 3): pnApMode shows the autopilot's mode in
    // its colour pair, over "Track" and "Heading".
    vcl::Panel *ApPanel = nullptr, *pnApMode = nullptr;
    QPushButton *btnApTrack = nullptr, *btnApHdg = nullptr;
    // The AIS, own-ship, safety and data pages' choices.
    QComboBox *cmbAisRange = nullptr, *cmbClassBRange = nullptr, *cmbAisActive = nullptr, *cmbAisLost = nullptr;
    QComboBox *cmbAisTrack = nullptr, *cmbCpaPos = nullptr, *cbFwd = nullptr, *cbSector = nullptr;
    QComboBox *cbBoatVector = nullptr, *cmbLanguage = nullptr;
    QCheckBox *ckHideSleepAis = nullptr, *ckAisClassB = nullptr, *ckTargetNames = nullptr, *ckAisRelCrs = nullptr;
    QCheckBox *ckLostAlarm = nullptr, *ckAssRadarShow = nullptr, *ckNoAlarm = nullptr, *ckShipsign = nullptr;
    QCheckBox *ckShipoutline = nullptr, *ckCurvedVector = nullptr, *ckLongHeadLine = nullptr, *ckAdp = nullptr;
    QCheckBox *ckHints = nullptr, *ckCamera = nullptr, *ckAlarmWp = nullptr, *ckWorldCheck = nullptr;
    QCheckBox *ckScrollWheel = nullptr, *ckSafeHazards = nullptr, *ckRouteActivate = nullptr, *ckDataArea = nullptr;
    QSlider *tbAlarmVolume = nullptr, *tbBoatOff = nullptr, *tbBoatSens = nullptr;
    QLabel* txAlarmVolume = nullptr;
    QLineEdit *edTimeZone = nullptr, *edSafetyContour = nullptr, *edSafetyDepth = nullptr, *edWheelover = nullptr;
    vcl::UpDown *udTimeZone = nullptr, *udSafetyContour = nullptr, *udSafetyDepth = nullptr, *udWheelover = nullptr;
    form::RadioGroup* rgDataData = nullptr;
    QRadioButton *rbDataAll = nullptr, *rbDataShown = nullptr;
    QDateEdit* dtCopyFrom = nullptr;
    // Chart page: display selection, symbol sets and size factor, the chart database list.
    QRadioButton *rbBase = nullptr, *rbStd = nullptr, *rbFull1 = nullptr, *rbFull2 = nullptr, *rbFull3 = nullptr;
    QToolButton *btnS52 = nullptr, *btnInt1 = nullptr;
    vcl::UpDown* udXfact = nullptr;   // symbol size factor in tenths, 5..15
    QLineEdit* edXfact = nullptr;     // "x1.0"
    QListWidget* cklDataSet = nullptr;
    // Safety page: the alert class switches.
    QCheckBox *ckSpesAreWarn = nullptr, *ckNavHazWarn = nullptr, *ckShortWarnInterval = nullptr;
    // Curved EBL panel.
    QCheckBox* ckCEBL = nullptr;
    QLabel* lblCEBLtop = nullptr;
    QLineEdit *edCEBLcrs = nullptr, *edCEBLturn = nullptr, *edCEBLdist = nullptr;
    vcl::UpDown *udCEBLcrs = nullptr, *udCEBLturn = nullptr, *udCEBLdist = nullptr;
    // Setup and auxiliary menus and the function-key panel.
    QComboBox *cmbSetup = nullptr, *cmbAux = nullptr;
    vcl::Panel* pnF1F2 = nullptr;
    QRadioButton *rbF1 = nullptr, *rbF2 = nullptr;
    QComboBox* cbF1F2 = nullptr;
    QToolButton* btnX = nullptr;
};

}  // namespace korvan::mainwindow
