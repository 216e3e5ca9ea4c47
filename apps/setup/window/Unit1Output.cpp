// The "Output" tab of the "Nmea Data" page: the four sentence lists of the twelve serial
// ports, the VDR, INS and BNWAS roles and the IP server switch.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

#include <algorithm>

#include "apps/setup/settings/SetupValues.h"
#include "apps/setup/window/Unit1.h"
#include "core/settings/SettingsBlock.h"

namespace korvan::setup {

namespace {

// The settings are edited in place: a tick or a role is in the shared block as soon as its handler
// has run.
core::SettingsBlock_typ& B = core::SettingsBlock;

// These names, the handlers and the captions are read with the same index as kOutputLists. An
// entry added or moved in one has to be added or moved in all of them.
constexpr const char* kListNames[] = {"cklAPB", "cklRMB", "cklRMC", "cklWPL"};
// The lists' click-check handlers, in the order of the names.
constexpr void (TForm1::*kListClickChecks[])(int) = {&TForm1::cklAPBClickCheck, &TForm1::cklRMBClickCheck,
                                                     &TForm1::cklRMCClickCheck, &TForm1::cklWPLClickCheck};
constexpr const char* kListCaptions[] = {"APB", "RMB", "RMC", "WPL+RTE"};
// The port lists side by side, narrow enough to leave the IP server switch room beside them.
constexpr int kListStep = 50;
// 4 pixels less than the step, which is the gap between neighbouring lists.
constexpr int kListWidth = 46;

}  // namespace

QComboBox* TForm1::PortRoleList(QWidget* parent, const char* name, const char* caption, int x, int y)
{
    auto* label = new QLabel(caption, parent);
    label->move(x, y + 3);
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setGeometry(x + 52, y, 80, 22);
    // The first item means "no port". That makes item n stand for COM n, so the index can be
    // stored as the port number and set from it without conversion.
    list->addItem("----");
    for (int p = 1; p <= kComPorts; ++p) list->addItem(QString("COM %1").arg(p));
    return list;
}

void TForm1::BuildOutputTab()
{
    QWidget* t = TabOutput;
    int captionsRight = 0;  // of the widest reach of the lists' captions
    int listsRight = 0;
    for (std::size_t l = 0; l < kOutputLists.size(); ++l) {
        auto* caption = new QLabel(kListCaptions[l], t);
        caption->move(6 + kListStep * static_cast<int>(l), 2);
        // The labels are in no layout, so each must take its needed size before its right edge is
        // measured.
        caption->resize(caption->sizeHint());
        captionsRight = std::max(captionsRight, caption->geometry().right());
        auto* list = new QListWidget(t);
        list->setObjectName(kListNames[l]);
        list->setGeometry(4 + kListStep * static_cast<int>(l), 18, kListWidth, 150);
        listsRight = std::max(listsRight, list->geometry().right());
        QFont small = list->font();
        small.setPixelSize(10);
        list->setFont(small);
        list->setSpacing(0);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Without scroll bars all rows have to fit: twelve rows of 12 pixels take 144 of the 150.
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (int p = 1; p <= kComPorts; ++p) {
            auto* item = new QListWidgetItem(QString::number(p), list);
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            item->setCheckState(Qt::Unchecked);
            item->setSizeHint(QSize(44, 12));
        }
        OutputList[l] = list;
        // Connected after the list is filled, so creating the items calls no handler. itemChanged
        // also fires for changes made by code, which is why showingOutputs_ is tested. The list's
        // index is captured by value, as l changes with the loop.
        connect(list, &QListWidget::itemChanged, this, [this, l](QListWidgetItem* item) {
            if (showingOutputs_) return;
            (this->*kListClickChecks[l])(OutputList[l]->row(item));
        });
    }
    // The role lists stand right of the last list's caption ("WPL+RTE" is wider than its list),
    // within the page of the 404-pixel tabs.
    constexpr int kPageRight = 396;
    constexpr int kRoleWidth = 52 + 80;
    // The upper limit is 396 - 132 = 264. Captions reaching 200 give 208, raised to 220; 230 gives
    // 238; 300 gives 308, lowered to 264.
    const int roles = std::clamp(captionsRight + 8, 220, kPageRight - kRoleWidth);
    cbVdrPort = PortRoleList(t, "cbVdrPort", "VDR", roles, 4);
    cbInsPort = PortRoleList(t, "cbInsPort", "INS", roles, 30);
    cbBnwasPort = PortRoleList(t, "cbBnwasPort", "BNWAS", roles, 56);
    cbBnwasMode = new QComboBox(t);
    cbBnwasMode->setObjectName("cbBnwasMode");
    cbBnwasMode->setGeometry(roles + 52, 82, 80, 22);
    cbBnwasMode->addItems({"digi", "EVE"});
    ckConningServer = new QCheckBox("Activate IP server port 2000", t);
    ckConningServer->setObjectName("ckConningServer");
    // As wide as its caption needs in the font it has, right of the lists and within the page.
    const int width = std::max(184, ckConningServer->sizeHint().width());
    // The last list ends at 199, so 203 is the leftmost place. A width of 184 gives the smaller of
    // 216 and 212, which is 212; a width of 190 gives 206.
    ckConningServer->setGeometry(std::max(listsRight + 4, std::min(216, kPageRight - width)), 112, width, 22);

    // activated and clicked report only the user's choices, so PageControl2Change can set these
    // controls without a guard like the one for the lists.
    connect(cbVdrPort, &QComboBox::activated, this, &TForm1::cbVdrPortChange);
    connect(cbInsPort, &QComboBox::activated, this, &TForm1::cbInsPortChange);
    connect(cbBnwasPort, &QComboBox::activated, this, &TForm1::cbBnwasPortChange);
    connect(cbBnwasMode, &QComboBox::activated, this, &TForm1::cbBnwasModeChange);
    connect(ckConningServer, &QCheckBox::clicked, this, &TForm1::ckConningServerClick);
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] { PageControl2Change(); });
}

// Fills the tab from the settings each time it comes to the front, and again after a role has
// changed. Other tabs are ignored.
void TForm1::PageControl2Change()
{
    if (PageControl2->currentWidget() != TabOutput) return;
    // Must come first: the flags below depend on it, and RolePortChange later judges a choice by
    // the same result.
    FreeForOutput = ApplyOutputEnabling();
    // Setting flags and ticks fires itemChanged. Without this guard each refresh would run the
    // click handlers and mark the settings changed.
    showingOutputs_ = true;
    for (std::size_t l = 0; l < kOutputLists.size(); ++l) {
        const int bit = static_cast<int>(kOutputLists[l]);
        for (std::size_t p = 0; p < kComPorts; ++p) {
            QListWidgetItem* item = OutputList[l]->item(static_cast<int>(p));
            // A port that is not free loses only its enabled flag. It cannot be ticked by the
            // user, yet its stored tick is still shown.
            item->setFlags(FreeForOutput[p] ? (Qt::ItemIsUserCheckable | Qt::ItemIsEnabled) : Qt::ItemIsUserCheckable);
            item->setCheckState((B.port_xmit[p] & bit) != 0 ? Qt::Checked : Qt::Unchecked);
        }
    }
    showingOutputs_ = false;
    cbVdrPort->setCurrentIndex(Values.vdr_port);
    cbInsPort->setCurrentIndex(Values.ins_port);
    cbBnwasPort->setCurrentIndex(B.fitness_alarm_port);
    cbBnwasMode->setCurrentIndex(Values.fitness_alarm_mode);
    ckConningServer->setChecked(B.conning_ip != 0);
}

// The numbers 0 to 3 are positions in kOutputLists, and port is the zero-based row.
void TForm1::cklAPBClickCheck(int port) { OutputListClickCheck(0, port); }
void TForm1::cklRMBClickCheck(int port) { OutputListClickCheck(1, port); }
void TForm1::cklRMCClickCheck(int port) { OutputListClickCheck(2, port); }
void TForm1::cklWPLClickCheck(int port) { OutputListClickCheck(3, port); }

void TForm1::cbVdrPortChange(int item) { RolePortChange(OutputRole::Vdr, item); }
void TForm1::cbInsPortChange(int item) { RolePortChange(OutputRole::Ins, item); }
void TForm1::cbBnwasPortChange(int item) { RolePortChange(OutputRole::Bnwas, item); }

void TForm1::cbBnwasModeChange(int item)
{
    // Stored before the call below, because that call refreshes the tab and reads the mode back
    // into its list.
    Values.fitness_alarm_mode = item;
    // The unchanged port is not tested again.
    RolePortChange(OutputRole::Bnwas, B.fitness_alarm_port);
}

void TForm1::ckConningServerClick(bool checked)
{
    // Stored as 1 or 0, while the tab shows any value other than 0 as ticked.
    B.conning_ip = checked ? 1 : 0;
    Changed = true;
}

void TForm1::OutputListClickCheck(std::size_t list, int port)
{
    // Row 2 is COM 3. A row outside the list would index past port_xmit.
    if (port < 0 || port >= kComPorts) return;
    const int bit = static_cast<int>(kOutputLists[list]);
    // One mask for each port holds all four lists, so only this list's bit may change. With a mask
    // of 5, unticking the list of bit 4 leaves 1, and ticking it again gives 5.
    int32_t& mask = B.port_xmit[static_cast<std::size_t>(port)];
    if (OutputList[list]->item(port)->checkState() == Qt::Checked)
        mask |= bit;
    else
        mask &= ~bit;
    Changed = true;
}

// Shared by the three roles: picks the role's list and a reference to its setting, so that the
// assignment below writes straight into the settings.
void TForm1::RolePortChange(OutputRole role, int item)
{
    QComboBox* list = role == OutputRole::Vdr ? cbVdrPort : role == OutputRole::Ins ? cbInsPort : cbBnwasPort;
    int32_t& stored = role == OutputRole::Vdr ? Values.vdr_port
                    : role == OutputRole::Ins ? Values.ins_port
                                              : B.fitness_alarm_port;
    // A refused port keeps the role on the port it had.
    if (const auto refusal = RoleChoiceRefusal(role, item, stored, FreeForOutput)) {
        ShowSetupWarning(refusal->text, refusal->caption);
        // The list already shows the refused choice and has to be set back to the stored port.
        list->setCurrentIndex(stored);
        return;
    }
    stored = item;
    Changed = true;
    // Follows the store, because a role that takes or gives up a port can change which ports are
    // free for the sentence lists.
    PageControl2Change();
}

}  // namespace korvan::setup
