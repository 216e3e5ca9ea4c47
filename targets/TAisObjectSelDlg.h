#pragma once
// The window "AIS object types": which kinds of AIS objects the chart shows besides ordinary
// vessels (locating devices, base stations, SAR aircraft, the kinds of aids to navigation, the
// AtoN dimension outline, the marks of unread safety messages). Each choice is a [MenuSetup]
// setting of the main ini that the target display filter and the overlay painting read; the
// window shows and changes them and asks for a chart refresh two seconds after the last change.
//
// Created once at program start, hidden and shown by the main window's "Select AIS types".

#include <QWidget>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace korvan::targets {

class TAisObjectSelDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 200;
    static constexpr int kClientHeight = 290;

    explicit TAisObjectSelDlg(QWidget* parent = nullptr);
    ~TAisObjectSelDlg() override;

    QCheckBox* ckLocDev = nullptr;
    QCheckBox* ckBaseStn = nullptr;
    QCheckBox* ckSarAir = nullptr;
    QCheckBox* ckAllAtoN = nullptr;
    QWidget* pnAtoN = nullptr;
    QLabel* lbAtoNPhysical = nullptr;
    QRadioButton* rbAtoNPhysOn = nullptr;
    QRadioButton* rbAtoNPhysOff = nullptr;
    QRadioButton* rbAtoNPhysUnhealthy = nullptr;
    QCheckBox* ckAtoNVirt = nullptr;
    QCheckBox* ckAtoNMobPhys = nullptr;
    QCheckBox* ckAtoNMobVirt = nullptr;
    QCheckBox* ckAtoNSynth = nullptr;
    QCheckBox* ckAtoNDim = nullptr;
    QCheckBox* ckAisMsg = nullptr;

    void FormShow(QObject* Sender);
    void FormHide(QObject* Sender);
    // Every control from the settings.
    void UpdateChecks();
    // Every setting from the controls, then a chart refresh in two seconds.
    void StoreChecks();
    void ckOptionClick(QObject* Sender);
    void ckAllAtoNClick(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool updating_ = false;  // the window sets its own controls: the click handlers wait
};

// The window the program created, or null.
TAisObjectSelDlg* AisObjectSelDlg();

}  // namespace korvan::targets
