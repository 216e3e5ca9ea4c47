/*
 * Builds the configuration window and carries settings between its widgets and the shared
 * config_manager. FormShow fills the widgets whenever the window is shown; each edit then sets
 * Changed and runs ValidateSettings, which marks faults and decides whether Save and Lock are
 * enabled. Edits stay in the widgets until ButtonSaveClick copies them to the configuration,
 * writes the file, restarts the main window and fills the form again. Locking is the same save
 * with the locked flag set first.
 */
#include "apps/translators/transvik/Configunit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

#include "iec450/TransmissionGroups.h"
#include "apps/translators/common/ConfigFormunit.h"

namespace korvan::transvik {

namespace {
// Box g stands for port kFirstGroupPort + g. SetGroupChecked turns a port back into an index in
// the same way, so the boxes have to cover the whole range of group ports.
constexpr int kGroups = 16;
// The names of each output's label and speed buttons.
constexpr const char* kOutLabels[] = {"lblOut1", "lblOut2", "lblOut3", "lblOut4",
                                      "lblOut5", "lblOut6", "lblOut7", "lblOut8"};
constexpr const char* kOutLo[] = {"sbOut1Lo", "sbOut2Lo", "sbOut3Lo", "sbOut4Lo",
                                  "sbOut5Lo", "sbOut6Lo", "sbOut7Lo", "sbOut8Lo"};
constexpr const char* kOutHi[] = {"sbOut1Hi", "sbOut2Hi", "sbOut3Hi", "sbOut4Hi",
                                  "sbOut5Hi", "sbOut6Hi", "sbOut7Hi", "sbOut8Hi"};
// The three name tables are indexed by output, so each needs a name for every output.
static_assert(std::size(kOutLabels) == kOutputs);
}  // namespace

using translators::MarkFault;
using translators::NumberOr;

TConfigWin::TConfigWin(config_manager& config, nmea_manager& manager, TMainWin& mainWin, QWidget* parent)
    : QWidget(parent, Qt::Window), Config(config), Manager(manager), MainWin(mainWin) {
    setObjectName("ConfigWin");
    setWindowTitle("Transvik Configuration");
    QFont f("Haettenschweiler");
    f.setPixelSize(20);
    setFont(f);
    BuildForm();
    // Has to follow BuildForm, which creates the button passed here.
    translators::SetConfigWindowFrame(this, QSize(345, 401), ButtonClose);
}

void TConfigWin::BuildForm() {
    gbInputGroups = new QGroupBox(" Input groups  (max 8) ");
    gbInputGroups->setObjectName("gbInputGroups");
    auto* groups = new QGridLayout(gbInputGroups);
    for (int g = 0; g < kGroups; ++g) {
        const int32_t port = iec450::kFirstGroupPort + g;
        auto* box = new QCheckBox(QString::fromStdString(GroupName(port)));
        box->setObjectName(QString("cb%1").arg(port));
        // Fills the grid column by column, four to a column: group 5 goes to row 1, column 1.
        groups->addWidget(box, g % 4, g / 4);
        cbGroups[static_cast<size_t>(g)] = box;
        // The clicked signal comes from the user and not from setChecked, so filling the form does
        // not count as a change.
        connect(box, &QCheckBox::clicked, this, &TConfigWin::cbInputGroupClick);
    }
    gbOutputIntervals = new QGroupBox(" Output ports and intervals ");
    gbOutputIntervals->setObjectName("gbOutputIntervals");
    auto* outputs = new QGridLayout(gbOutputIntervals);
    EditOutputPort = new QLineEdit("12001");
    EditOutputPort->setObjectName("EditOutputPort");
    EditOutputPort->setFixedWidth(64);
    for (int i = 0; i < kOutputs; ++i) {
        auto* row = new QHBoxLayout;
        lblOut[static_cast<size_t>(i)] = new QLabel(i == 0 ? "Port" : QString("Port %1").arg(12001 + i));
        lblOut[static_cast<size_t>(i)]->setObjectName(kOutLabels[i]);
        row->addWidget(lblOut[static_cast<size_t>(i)]);
        if (i == 0) row->addWidget(EditOutputPort);
        row->addStretch(1);
        // A button group is exclusive by default, so checking one speed releases the other.
        // FormShow relies on this and only checks the button it wants.
        auto* group = new QButtonGroup(this);
        for (bool hi : {false, true}) {
            auto* b = new QToolButton;
            b->setText(hi ? "10/s" : "1/s");
            b->setCheckable(true);
            b->setAutoRaise(true);
            b->setObjectName(hi ? kOutHi[i] : kOutLo[i]);
            group->addButton(b);
            row->addWidget(b);
            (hi ? sbOutHi : sbOutLo)[static_cast<size_t>(i)] = b;
            connect(b, &QToolButton::clicked, this, &TConfigWin::sbOutClick);
        }
        sbOutLo[static_cast<size_t>(i)]->setChecked(true);
        outputs->addLayout(row, i % 4, i / 4);
    }
    ButtonLock = new QPushButton("Lock");
    ButtonSave = new QPushButton("Save");
    ButtonClose = new QPushButton("Close");
    ButtonLock->setObjectName("ButtonLock");
    ButtonSave->setObjectName("ButtonSave");
    ButtonClose->setObjectName("ButtonClose");
    ButtonLock->setEnabled(false);
    ButtonSave->setEnabled(false);
    ButtonClose->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonLock);
    buttons->addStretch(1);
    buttons->addWidget(ButtonSave);
    buttons->addWidget(ButtonClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbInputGroups);
    layout->addWidget(gbOutputIntervals);
    layout->addLayout(buttons);
    // textEdited is not sent for setText, so FormShow can fill the field without setting Changed.
    // It has to update the port labels itself for the same reason.
    connect(EditOutputPort, &QLineEdit::textEdited, this, &TConfigWin::EditOutputPortChange);
    connect(ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(); });
    connect(ButtonLock, &QPushButton::clicked, this, [this] { ButtonLockClick(); });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
}

void TConfigWin::cbInputGroupClick() {
    Changed = true;
    ValidateSettings();
}

void TConfigWin::sbOutClick() {
    Changed = true;
    ValidateSettings();
}

void TConfigWin::EditOutputPortChange() {
    Changed = true;
    UpdatePortLabels();
    ValidateSettings();
}

void TConfigWin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TConfigWin::FormShow() {
    EditOutputPort->setText(QString::number(Config.output_port[0]));
    for (int i = 0; i < kOutputs; ++i)
        (Config.output_hi_speed[static_cast<size_t>(i)] ? sbOutHi : sbOutLo)[static_cast<size_t>(i)]->setChecked(true);
    UpdatePortLabels();
    // All boxes are cleared first because the loop below only ticks; a group left ticked from
    // discarded edits would otherwise remain.
    for (QCheckBox* box : cbGroups) box->setChecked(false);
    for (int k = 0; k < kInputSlots; ++k)
        if (Config.input_selected[static_cast<size_t>(k)]) SetGroupChecked(Config.input_port[static_cast<size_t>(k)], true);
    const bool editable = !Config.locked;
    ButtonLock->setText(editable ? "Lock" : "Locked");
    EditOutputPort->setEnabled(editable);
    gbInputGroups->setEnabled(editable);
    gbOutputIntervals->setEnabled(editable);
    for (QLabel* l : lblOut) l->setEnabled(editable);
    // Cleared before the check, so that Save starts out disabled on a freshly filled form.
    Changed = false;
    ValidateSettings();
}

// A port from the configuration may lie outside the group range. It is ignored here, as it would
// otherwise index past the boxes.
void TConfigWin::SetGroupChecked(int32_t port, bool ticked) {
    if (port < iec450::kFirstGroupPort || port > iec450::kLastGroupPort) return;
    cbGroups[static_cast<size_t>(port - iec450::kFirstGroupPort)]->setChecked(ticked);
}

// Text that is not a number leaves the labels as they were. With 13000 entered, they run from
// "Port 13001" to "Port 13007"; the first label needs no number, as the edit field stands beside
// it.
void TConfigWin::UpdatePortLabels() {
    bool ok = false;
    const int first = EditOutputPort->text().trimmed().toInt(&ok);
    if (!ok) return;
    lblOut[0]->setText("Port");
    for (int i = 1; i < kOutputs; ++i) lblOut[static_cast<size_t>(i)]->setText(QString("Port %1").arg(first + i));
}

void TConfigWin::ValidateSettings() {
    Valid = true;
    // Text that is not a number is judged as -1. The number of outputs is passed along because the
    // ports following the first are used as well.
    const bool portOk = translators::IsValidFirstOutputPort(NumberOr(EditOutputPort->text(), -1), kOutputs);
    MarkFault(lblOut[0], !portOk);
    Valid = Valid && portOk;
    const auto ticked = std::count_if(cbGroups.begin(), cbGroups.end(), [](QCheckBox* b) { return b->isChecked(); });
    // With eight slots, one to eight ticked groups are accepted; none or nine marks the box and
    // all its groups.
    const bool groupsOk = ticked >= 1 && ticked <= kInputSlots;
    MarkFault(gbInputGroups, !groupsOk);
    for (QCheckBox* b : cbGroups) MarkFault(b, !groupsOk);
    Valid = Valid && groupsOk;
    // Save needs a change as well as valid settings, while Lock needs only valid ones, so an
    // unchanged configuration can be locked.
    ButtonSave->setEnabled(Changed && Valid && !Config.locked);
    ButtonLock->setEnabled(Valid && !Config.locked);
}

void TConfigWin::ButtonSaveClick() {
    const int first = NumberOr(EditOutputPort->text(), kFirstOutputPort);
    for (int i = 0; i < kOutputs; ++i) {
        Config.output_port[static_cast<size_t>(i)] = first + i;
        Config.output_hi_speed[static_cast<size_t>(i)] = sbOutHi[static_cast<size_t>(i)]->isChecked();
    }
    Config.input_selected.fill(false);
    // Ticked groups are packed into the slots from 0 in port order, as load_config does it.
    // save_config depends on this when it looks up a port.
    size_t slot = 0;
    for (int g = 0; g < kGroups && slot < Config.input_port.size(); ++g) {
        if (!cbGroups[static_cast<size_t>(g)]->isChecked()) continue;
        Config.input_port[slot] = iec450::kFirstGroupPort + g;
        Config.input_selected[slot] = true;
        ++slot;
    }
    if (!Config.save_config(false)) {
        // get_error clears the text it returns, so it is fetched once and kept for both the test
        // and the message.
        const std::string e = Config.get_error();
        MainWin.SetStatus(e.empty() ? "Error QVE-614" : e, true);
    }
    MainWin.Restart();
    Manager.ResetStatistics(-1);
    // Filling the form again clears Changed and, after a lock, disables the fields.
    FormShow();
}

void TConfigWin::ButtonLockClick() {
    if (!translators::ConfirmLock("Transvik")) return;
    // Set before the save so that the flag reaches the file and FormShow sees it. Unsaved edits
    // are stored along with it, and nothing in this window unlocks the configuration again.
    Config.locked = true;
    ButtonSaveClick();
    MainWin.SetStatus("Configuration locked", true);
}

void TConfigWin::ButtonCloseClick() {
    // The question is asked only when there are edits that could have been saved. Invalid edits
    // are dropped without asking, since the next showing fills the form from the configuration.
    if (!Config.locked && Valid && Changed && !translators::ConfirmDiscardChanges("Transvik")) return;
    hide();
}

}  // namespace korvan::transvik
