/*
 * Keeps a set of check boxes and radio buttons in step with the AIS display settings in
 * core::IniGlobals. UpdateChecks copies the settings to the controls; StoreChecks copies the
 * controls back and asks for a delayed chart refresh. Both walk the table kBoxes, while the
 * three-state setting of the physical AtoNs is handled apart. A click stores first and then
 * updates, which brings ckAllAtoN in line with the boxes it sums up. While the code sets controls
 * itself, updating_ holds the click handlers off.
 */
#include "targets/TAisObjectSelDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>

#include <array>

#include "core/CoreNeeds.h"
#include "core/frame/FrameDecorator.h"
#include "core/settings/IniGlobals.h"
#include "platform/vcl/FormFont.h"
#include "targets/FormControls.h"
#include "targets/TargetWindowNeeds.h"

namespace korvan::targets {

namespace {

TAisObjectSelDlg* g_window = nullptr;
constexpr int kChartRefreshSeconds = 2;

// The check boxes with a setting of their own.
struct BoxSetting {
    QCheckBox* TAisObjectSelDlg::*box;
    uint16_t core::MainIniGlobals::*setting;
};
// A box with a plain 0 or 1 setting needs one row here to be both shown and stored. The physical
// AtoNs have three states and therefore no row.
constexpr std::array<BoxSetting, 9> kBoxes = {{
    {&TAisObjectSelDlg::ckLocDev, &core::MainIniGlobals::targets_show_sart},
    {&TAisObjectSelDlg::ckBaseStn, &core::MainIniGlobals::targets_show_base_stn},
    {&TAisObjectSelDlg::ckSarAir, &core::MainIniGlobals::targets_show_sarair},
    {&TAisObjectSelDlg::ckAtoNVirt, &core::MainIniGlobals::targets_show_aton_virt},
    {&TAisObjectSelDlg::ckAtoNMobPhys, &core::MainIniGlobals::targets_show_aton_mob_phys},
    {&TAisObjectSelDlg::ckAtoNMobVirt, &core::MainIniGlobals::targets_show_aton_mob_virt},
    {&TAisObjectSelDlg::ckAtoNSynth, &core::MainIniGlobals::targets_show_aton_synth},
    {&TAisObjectSelDlg::ckAtoNDim, &core::MainIniGlobals::targets_show_aton_dim},
    {&TAisObjectSelDlg::ckAisMsg, &core::MainIniGlobals::targets_show_messages},
}};
// The AtoN boxes that ckAllAtoN sums up and sets.
constexpr std::array<QCheckBox* TAisObjectSelDlg::*, 5> kAtoNBoxes = {
    &TAisObjectSelDlg::ckAtoNVirt, &TAisObjectSelDlg::ckAtoNMobPhys, &TAisObjectSelDlg::ckAtoNMobVirt,
    &TAisObjectSelDlg::ckAtoNSynth, &TAisObjectSelDlg::ckAtoNDim};

// UpdateChecks shows a value other than 1 or 2 as off, and the next StoreChecks then writes 0.
constexpr uint16_t kPhysOff = 0, kPhysOn = 1, kPhysUnhealthy = 2;

void SetChecked(QAbstractButton* button, bool checked) {
    if (button->isChecked() != checked) button->setChecked(checked);
}

// Clears a flag on every way out.
struct Flag {
    bool& flag;
    explicit Flag(bool& f) : flag(f) { flag = true; }
    // Sets false and not the earlier value, so two of these on the same flag must not be nested:
    // the inner one would release it for the outer.
    ~Flag() { flag = false; }
};

}  // namespace

TAisObjectSelDlg* AisObjectSelDlg() { return g_window; }

TAisObjectSelDlg::TAisObjectSelDlg(QWidget* parent) : QWidget(parent) {
    setObjectName("AisObjectSelDlg");
    setWindowTitle("AIS object types");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(vcl::FormFont("Haettenschweiler", 18));
    int y = 6;
    // Places a box at the running y and moves y on by 22, so the order of the calls is the order
    // on the form.
    const auto box = [this, &y](const char* caption, const char* name, QWidget* parent, int x = 8) {
        auto* b = Place(new QCheckBox(caption, parent), name, x, y, kClientWidth - x - 4, 20);
        y += 22;
        return b;
    };
    ckLocDev = box("AIS locating devices", "ckLocDev", this);
    ckBaseStn = box("AIS base stations", "ckBaseStn", this);
    ckSarAir = box("AIS SAR aircraft", "ckSarAir", this);
    ckAllAtoN = box("All AIS AtoNs", "ckAllAtoN", this);
    pnAtoN = Place(new QWidget(this), "pnAtoN", 0, y, kClientWidth, 160);
    const int panelTop = y;
    // Positions in pnAtoN count from the panel's own top, so y starts afresh and panelTop is added
    // back after the last box in it.
    y = 2;
    lbAtoNPhysical = Place(new QLabel("AIS AtoNs, physical", pnAtoN), "lbAtoNPhysical", 20, y, 170, 20);
    y += 22;
    rbAtoNPhysOn = Place(new QRadioButton("on", pnAtoN), "rbAtoNPhysOn", 20, y, 44, 20);
    rbAtoNPhysOff = Place(new QRadioButton("off", pnAtoN), "rbAtoNPhysOff", 66, y, 44, 20);
    rbAtoNPhysUnhealthy = Place(new QRadioButton("unhealthy", pnAtoN), "rbAtoNPhysUnhealthy", 112, y, 84, 20);
    y += 22;
    ckAtoNVirt = box("AIS AtoNs, virtual", "ckAtoNVirt", pnAtoN, 20);
    ckAtoNMobPhys = box("AIS AtoNs, mobile physical", "ckAtoNMobPhys", pnAtoN, 20);
    ckAtoNMobVirt = box("AIS AtoNs, mobile virtual", "ckAtoNMobVirt", pnAtoN, 20);
    ckAtoNSynth = box("AIS AtoNs, synthetic", "ckAtoNSynth", pnAtoN, 20);
    ckAtoNDim = box("AIS AtoN dimension outline", "ckAtoNDim", pnAtoN, 20);
    // Here y is 156 inside the panel and panelTop is 94, so the last box stands at 250 and ends at
    // 270, within the client height of 290.
    y += panelTop;
    ckAisMsg = box("AIS safety related msgs", "ckAisMsg", this);

    // ckAllAtoN is left out because its click sets other controls before storing. The signal is
    // clicked, which setChecked does not send.
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
        if (b == ckAllAtoN) continue;
        connect(b, &QAbstractButton::clicked, this, [this, b] { ckOptionClick(b); });
    }
    connect(ckAllAtoN, &QCheckBox::clicked, this, [this] { ckAllAtoNClick(ckAllAtoN); });
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    const QMargins frame = contentsMargins();
    setFixedSize(kClientWidth + frame.left() + frame.right(), kClientHeight + frame.top() + frame.bottom());
    g_window = this;
}

TAisObjectSelDlg::~TAisObjectSelDlg() {
    if (g_window == this) g_window = nullptr;
}

void TAisObjectSelDlg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow(this);
}

void TAisObjectSelDlg::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hidden at exit, after the program undid its connections: nothing to tell the main window.
    if (!event->spontaneous() && ConnectedTargetWindowNeeds().window != nullptr) FormHide(this);
}

void TAisObjectSelDlg::FormShow(QObject* /*Sender*/) {
    MainWindowForTargetWindow& main = TargetWindowMain("TAisObjectSelDlg::FormShow");
    main.SetAisObjectButtonDown(true);
    // At the right edge of the chart area, standing on the alert windows there (else on the
    // chart's bottom).
    const QRect chart = main.ChartAreaOnScreen();
    // QRect::right() is the last column inside, hence the + 1: with a chart ending at column 1919
    // and a window 210 wide, x is 1710.
    move(chart.right() + 1 - frameGeometry().width(), main.AlertWindowsTopOnScreen() - frameGeometry().height());
    // Read again at each showing, so a setting changed while the window was hidden is shown as it
    // now stands.
    UpdateChecks();
}

void TAisObjectSelDlg::FormHide(QObject* /*Sender*/) {
    TargetWindowMain("TAisObjectSelDlg::FormHide").SetAisObjectButtonDown(false);
}

void TAisObjectSelDlg::UpdateChecks() {
    const Flag updating(updating_);
    const core::MainIniGlobals& s = core::IniGlobals;
    for (const BoxSetting& b : kBoxes) SetChecked(this->*b.box, s.*b.setting != 0);
    // The three radio buttons share a parent and exclude one another, so checking one releases the
    // others. Exactly one of the three conditions holds for a given value.
    SetChecked(rbAtoNPhysUnhealthy, s.targets_show_aton_phys == kPhysUnhealthy);
    SetChecked(rbAtoNPhysOn, s.targets_show_aton_phys == kPhysOn);
    SetChecked(rbAtoNPhysOff, s.targets_show_aton_phys != kPhysOn && s.targets_show_aton_phys != kPhysUnhealthy);
    // "Unhealthy" does not count as on: with it chosen and the five AtoN boxes checked, ckAllAtoN
    // stays unchecked.
    bool all = s.targets_show_aton_phys == kPhysOn;
    for (const BoxSetting& b : kBoxes)
        for (auto atonBox : kAtoNBoxes)
            if (b.box == atonBox) all = all && s.*b.setting == 1;
    SetChecked(ckAllAtoN, all);
}

void TAisObjectSelDlg::StoreChecks() {
    core::MainIniGlobals& s = core::IniGlobals;
    for (const BoxSetting& b : kBoxes) s.*b.setting = (this->*b.box)->isChecked() ? 1 : 0;
    s.targets_show_aton_phys = rbAtoNPhysUnhealthy->isChecked() ? kPhysUnhealthy
                               : rbAtoNPhysOn->isChecked()      ? kPhysOn
                                                                : kPhysOff;
    // A further change sets the countdown to two seconds again, so a quick run of clicks leads to
    // one refresh after the last. Without a main window the settings are still stored.
    if (core::MainWindowForCore* main = core::MainWindowFor("TAisObjectSelDlg::StoreChecks"))
        main->SetChartRefreshCountdown(kChartRefreshSeconds);
}

// Serves the radio buttons and the check boxes other than ckAllAtoN. Which one was clicked does
// not matter, since the whole form is stored.
void TAisObjectSelDlg::ckOptionClick(QObject* /*Sender*/) {
    if (updating_) return;
    StoreChecks();
    UpdateChecks();
}

void TAisObjectSelDlg::ckAllAtoNClick(QObject* Sender) {
    if (updating_ || Sender != ckAllAtoN) return;
    {
        const Flag updating(updating_);
        const bool all = ckAllAtoN->isChecked();
        // Checking the sum replaces "unhealthy" by "on"; clearing it gives "off".
        SetChecked(all ? rbAtoNPhysOn : rbAtoNPhysOff, true);
        for (auto atonBox : kAtoNBoxes) SetChecked(this->*atonBox, all);
    }
    // Outside the block above, so its Flag has already been released when UpdateChecks puts up its
    // own.
    StoreChecks();
    UpdateChecks();
}

}  // namespace korvan::targets
