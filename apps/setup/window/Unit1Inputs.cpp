// The inputs grid of the "Nmea Data" page and the upper half of its "Input" tab: the grid's
// rows and colours, the sentence kind, port and rate choices with their rules, the sensor
// text and the mouse wheel.

#include <algorithm>

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "apps/setup/inputs/InputRules.h"
#include "apps/setup/settings/SetupValues.h"
#include "apps/setup/window/Unit1.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "iec450/Manage450Win.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/TextCodec.h"

namespace korvan::setup {

namespace {

// Keeps the inputs grid and the controls of the "Input" tab in step with SettingsBlock, which
// holds the ports, rates and sensor texts. Selecting a row loads the controls from that input; a
// choice in a control is stored, the grid refilled and Changed set. Grid rows count from 1 below
// the heading, the per-row arrays from 0. An index in cbPort is the port number itself, while
// port_baud and TestReader use port - 1.
core::SettingsBlock_typ& B = core::SettingsBlock;

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

const QColor kDarkGreen(0, 160, 0);
const QColor kLime(0, 255, 0);

}  // namespace

// Takes the texts from GridRowCells and works out the port conflicts anew. The repaint is asked
// for explicitly, because a conflict can change a row's colour without changing its text.
void TForm1::FillInputGrid()
{
    const bool exists450 = links_.manage450 != nullptr;
    for (int r = 1; r <= kInputRows; ++r) {
        const auto cells = GridRowCells(r, exists450);
        for (int c = 0; c < 6; ++c) sgInput->SetCells(c, r, Q(cells[static_cast<std::size_t>(c)]));
    }
    RowConflict = ConflictFlags(Values.monitor_forward_port);
    sgInput->viewport()->update();
}

void TForm1::sgInputDrawCell(QPainter& canvas, int col, int row, const QRect& rect, bool selected)
{
    if (row == 0) {
        canvas.fillRect(rect, sgInput->FixedCellColor());
        canvas.setPen(palette().color(QPalette::ButtonText));
    } else {
        const std::size_t r = static_cast<std::size_t>(row - 1);
        const bool current = row == sgInput->Row() || selected;
        canvas.fillRect(rect, current ? palette().color(QPalette::Highlight) : sgInput->CellColor());
        QColor text = current ? Qt::white : palette().color(QPalette::Text);
        // A conflict outranks reception: such a row is red even while data arrives. Reception
        // shows lime on the highlight and dark green elsewhere.
        if (RowConflict[r])
            text = Qt::red;
        else if (RowReceiving[r])
            text = current ? kLime : kDarkGreen;
        canvas.setPen(text);
    }
    canvas.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, sgInput->Cells(col, row));
}

// Moves the tab to another input. The old row's network fields are dealt with first, while
// CurrentRow still names that row; the port list is then fitted to the new row before its stored
// port is selected, and the layout follows.
void TForm1::sgInputSelectCell(int, int row, bool& canSelect)
{
    if (row < 1 || row > kInputRows) {
        canSelect = false;
        return;
    }
    NetworkFieldsLeft();  // the fields of the row left behind
    const InputRow& r = Row(row);
    CurrentRow = row;
    CurrentSlot = static_cast<int>(r.slot);
    const std::size_t s = SlotOfRow(row);
    cbInputType->setCurrentIndex(row - 1);
    edSensorText->setText(Q(win::LoadFixedText(B.sensor_txt[s], sizeof B.sensor_txt[s])));

    cbSentence->clear();
    const QString shown = sgInput->Cells(1, row);
    int chosen = -1;
    for (const uint8_t code : r.Offered()) {
        cbSentence->addItem(Q(KindText(code)));
        // The first offered kind whose text equals the grid's wins; with no match the list shows
        // no entry.
        if (chosen < 0 && Q(KindText(code)) == shown) chosen = cbSentence->count() - 1;
    }
    cbSentence->setCurrentIndex(chosen);

    const bool offersSf = row < kFirstEquipmentRow;
    const bool hasSf = cbPort->count() > kSfPort;
    // The index in this list is stored as the port, so the SF entry has to land at index kSfPort,
    // behind the others.
    if (offersSf && !hasSf) cbPort->addItem(Q(PortItemText(kSfPort)));
    if (!offersSf && hasSf) cbPort->removeItem(kSfPort);
    const int port = B.sensor_port[s];
    // A stored port that has no entry in this row's list is shown as kNoPort; the setting itself
    // stays unchanged.
    cbPort->setCurrentIndex(port < cbPort->count() ? port : kNoPort);

    if (TestReader) {
        TestReader->SelectedInput = port - 1;
        TestReader->SelectedSlot = CurrentSlot;
    }
    LayoutInputTab();
    CloseNetworkTest();
    SetTestPanelCream(false);
    if (links_.nmeaLog != nullptr && links_.nmeaLog->isVisible()) links_.nmeaLog->btnClearClick();
}

// Shows the rate, the network address or the SF fields, depending on the row's stored port.
// Address and port number are read from the grid's cells, so the grid must be filled before this
// is called.
void TForm1::LayoutInputTab()
{
    const int port = B.sensor_port[SlotOfRow(CurrentRow)];
    const bool serial = port <= kLastCom;
    const bool network = IsIpPort(port);
    const bool sf = port == kSfPort;
    for (QWidget* w : {static_cast<QWidget*>(lbBaud), static_cast<QWidget*>(cbBaud)}) w->setVisible(serial);
    for (QWidget* w : std::initializer_list<QWidget*>{rbTCP, rbUDP, lbTcpIp, edTcpIp, lbIpPort, edIpPort, btnTestIp})
        w->setVisible(network);
    lbNetworkRefused->setVisible(network);
    lbNetworkRefused->clear();
    pnSF->setVisible(sf);
    const std::size_t s = SlotOfRow(CurrentRow);
    // The 450 fields belong to the SF input: leaving it clears them.
    if (!sf && networkShown_) {
        core::IniGlobals.sensor_iec_port[s] = 0;
        core::IniGlobals.sensor_iec_sfi[s].clear();
        core::SensorIecQueueIndex[s] = -1;
    }
    networkShown_ = network || sf;
    if (serial) {
        cbBaud->setCurrentIndex(ShownRate(CurrentRow));
    } else if (network) {
        edTcpIp->setText(sgInput->Cells(3, CurrentRow));
        const QString portText = sgInput->Cells(4, CurrentRow);
        // An empty text sorts before "0" and becomes "0", while "10110" stays as it is.
        edIpPort->setText(portText < "0" ? "0" : portText);
        const bool udp = edTcpIp->text() == "0.0.0.0";
        edTcpIp->setEnabled(!udp);
        (udp ? rbUDP : rbTCP)->setChecked(true);
    } else {
        const int group = core::IniGlobals.sensor_iec_port[s];
        // Groups count from 1 in the list: the first group port gives 1, the next 2, and a value
        // that is no group port gives entry 0.
        cbSfPort->setCurrentIndex(IsGroupPort(group) ? group - (kFirstGroupPort - 1) : 0);
        edSFI->setText(Q(core::IniGlobals.sensor_iec_sfi[s]));
    }
    btnClearClick();
}

void TForm1::cbInputTypeChange() { sgInput->SetRow(cbInputType->currentIndex() + 1); }

void TForm1::cbSentenceSelect(int index)
{
    const KindChoice choice = ChooseKind(CurrentRow, index);
    if (choice.sensorText) edSensorText->setText(Q(*choice.sensorText));
    const std::size_t s = SlotOfRow(CurrentRow);
    win::StoreFixedText(B.sensor_txt[s], sizeof B.sensor_txt[s], edSensorText->text().toStdString());
    if (choice.autopilot) {
        ShowAutopilotChoice();
        // Refills the grid itself, so this branch needs no call of its own.
        ApplyRateRules(cbBaud->currentIndex());
    } else
        FillInputGrid();
    Changed = true;
}

void TForm1::cbPortSelect(int index)
{
    const std::size_t s = SlotOfRow(CurrentRow);
    if (const auto refusal = PortChoiceRefusal(CurrentRow, index, CurrentPortRoles())) {
        ShowSetupWarning(*refusal, "Not allowed selection !");
        // The list already stands on the refused entry, so the stored port is selected again;
        // nothing was saved yet.
        cbPort->setCurrentIndex(B.sensor_port[s] < cbPort->count() ? B.sensor_port[s] : kNoPort);
        return;
    }
    B.sensor_port[s] = static_cast<uint8_t>(index);
    FillInputGrid();
    LayoutInputTab();
    if (TestReader) TestReader->SelectedInput = index - 1;
    CloseNetworkTest();
    SetTestPanelCream(false);
    if (CurrentRow == kControlUnitRow && IsComPort(index) && ControlUnit.Loaded() && ControlUnit.GetStat() > 0)
        ControlUnit.PutSPort(index);
    if (Row(CurrentRow).slot == Slot::Navtex) B.show_navtex = index != kNoPort ? 1 : 0;
    Changed = true;
    if (links_.nmeaLog != nullptr && links_.nmeaLog->isVisible()) links_.nmeaLog->btnClearClick();
    if (index == kSfPort && links_.manage450 != nullptr) links_.manage450->LoadReceiverConfig();
}

void TForm1::cbBaudSelect(int index) { ApplyRateRules(index); }

// RateForChoice has the last word on the rate. It is stored by port and not by input, so inputs on
// the same COM port share it; without a COM port nothing is stored.
void TForm1::ApplyRateRules(int chosenRate)
{
    const int port = B.sensor_port[SlotOfRow(CurrentRow)];
    const int rate = RateForChoice(CurrentRow, port, chosenRate);
    cbBaud->setCurrentIndex(rate);
    if (IsComPort(port)) {
        B.port_baud[port - 1] = static_cast<uint8_t>(rate);
        ReopenLivePort(port - 1);
    }
    FillInputGrid();
    btnClearClick();
    Changed = true;
}

// Closes and reopens a port so that a new rate takes effect. The parameter counts from 0 but
// sensor_port from 1: a stored port 3 comes in as 2, and 2 + 1 matches it again.
void TForm1::ReopenLivePort(int port)
{
    if (!TestReader || !FirstTickDone) return;
    // The control unit's port stays with its keyboard driver.
    if (port + 1 == B.sensor_port[SlotIndex(Slot::ControlUnit)]) return;
    TestReader->CloseComPort(port);
    const bool open = TestReader->OpenComPort(port);
    PortOpen[static_cast<std::size_t>(port)] = open;
    if (open)
        Lamp[static_cast<std::size_t>(port)]->SetParentColor();
    else
        Lamp[static_cast<std::size_t>(port)]->SetColor(Qt::gray);
}

void TForm1::edSensorTextKeyUp()
{
    const std::size_t s = SlotOfRow(CurrentRow);
    win::StoreFixedText(B.sensor_txt[s], sizeof B.sensor_txt[s], edSensorText->text().toStdString());
    FillInputGrid();
    Changed = true;
}

// Moves the focused control by one step per call, whatever the size of delta. The grid and the
// spin fields stop at their ends, while a list goes to entry 0 when the step leaves its range:
// with 5 entries, 4 + 1 and 0 - 1 both give 0.
void TForm1::FormMouseWheel(int delta)
{
    const int step = delta > 0 ? 1 : -1;
    QWidget* focused = focusWidget();
    if (focused == sgInput || (focused != nullptr && focused->parentWidget() == sgInput)) {
        sgInput->SetRow(std::clamp(sgInput->Row() + step, 1, kInputRows));
        return;
    }
    struct Stepped {
        QComboBox* list;
        void (TForm1::*choose)(int);
    };
    const Stepped lists[] = {{cbInputType, nullptr},
                             {cbSentence, &TForm1::cbSentenceSelect},
                             {cbPort, &TForm1::cbPortSelect},
                             {cbBaud, &TForm1::cbBaudSelect}};
    for (const Stepped& l : lists) {
        if (focused != l.list) continue;
        int next = l.list->currentIndex() + step;
        if (next < 0 || next >= l.list->count()) next = 0;
        l.list->setCurrentIndex(next);
        // setCurrentIndex does not emit activated, so the handler is called here; otherwise the
        // new entry would be shown but not stored.
        if (l.choose != nullptr)
            (this->*l.choose)(next);
        else
            cbInputTypeChange();
        return;
    }
    // The "Track Control" page: its two lists as a choice in them, its spin fields within their
    // limits, each stored as an edit stores it.
    for (QComboBox* list : {cbWpWarning, cbLaneDelta}) {
        if (focused != list) continue;
        int next = list->currentIndex() + step;
        if (next < 0 || next >= list->count()) next = 0;
        list->setCurrentIndex(next);
        emit list->activated(next);
        return;
    }
    for (QSpinBox* spin : TrackSpins) {
        // The focus can be on the line edit inside the spin box, hence the test of the parent.
        if (focused != spin && (focused == nullptr || focused->parentWidget() != spin)) continue;
        spin->setValue(std::clamp(spin->value() + step, spin->minimum(), spin->maximum()));
        return;
    }
}

void TForm1::btnLogClick()
{
    if (links_.nmeaLog != nullptr) {
        links_.nmeaLog->show();
        links_.nmeaLog->raise();
    }
}

}  // namespace korvan::setup
