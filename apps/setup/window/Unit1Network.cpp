// The lower half of the "Input" tab for the network inputs (TCP or UDP, address, port, the
// network test) and for the IEC 61162-450 input (transmission group, SFI, the 450 window and
// its scan entries), and the test panel's lines and lamps.

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

#include <cctype>
#include <optional>
#include <string>
#include <utility>

#include "apps/setup/inputs/InputRules.h"
#include "apps/setup/window/Unit1.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "iec450/Manage450Win.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/TextCodec.h"

namespace korvan::setup {

namespace {

// Writes through B change the shared settings at once. That is why the typing handlers below keep
// the earlier values aside.
core::SettingsBlock_typ& B = core::SettingsBlock;

// Text that is empty or not a whole number gives 0: " 4001 " becomes 4001, "40a" becomes 0.
int NumberOf(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

// --- network inputs -------------------------------------------------------------------------

void TForm1::StoreNetworkFields()
{
    const int port = B.sensor_port[SlotOfRow(CurrentRow)];
    int number = NumberOf(edIpPort->text());
    std::string address = edTcpIp->text().left(15).toStdString();
    for (char& c : address)
        if (c == ',') c = '.';
    // What is not an address and a port is said, and the stored ones stay.
    const std::optional<std::string> refusal = NetworkFieldsRefusal(address, edIpPort->text().trimmed().toStdString());
    lbNetworkRefused->setText(refusal ? QString::fromStdString(*refusal) : QString());
    if (refusal) return;
    // The same address and port on another network input gives this one port 0.
    for (int n = 0; n < kIpInputs; ++n) {
        if (kFirstIp + n == port) continue;
        if (B.tcp_port[n] == number && win::LoadFixedText(B.tcp_adr[n], sizeof B.tcp_adr[n]) == address) {
            number = 0;
            edIpPort->setText("0");
        }
    }
    // A row that is not on a network port stores nothing. For the others the distance from
    // kFirstIp is the index into tcp_adr and tcp_port.
    if (!IsIpPort(port)) return;
    const int n = port - kFirstIp;
    win::StoreFixedText(B.tcp_adr[n], sizeof B.tcp_adr[n], address);
    B.tcp_port[n] = number;
}

void TForm1::edTcpIpKeyUp()
{
    // The first key of an edit keeps the stored pair aside; later keys leave that copy alone. It
    // must be taken before StoreNetworkFields, which overwrites the pair.
    if (const int port = B.sensor_port[SlotOfRow(CurrentRow)]; !networkBefore_ && IsIpPort(port)) {
        const int n = port - kFirstIp;
        networkBefore_ = NetworkBeforeTyping{n, win::LoadFixedText(B.tcp_adr[n], sizeof B.tcp_adr[n]), B.tcp_port[n]};
    }
    CloseNetworkTest();
    StoreNetworkFields();
    FillInputGrid();
    Changed = true;
}

void TForm1::NetworkFieldsLeft()
{
    // Emptying the copy here lets the next edit take a new one, and makes a second call without
    // typing do nothing.
    const std::optional<NetworkBeforeTyping> before = std::exchange(networkBefore_, std::nullopt);
    if (!before) return;
    std::string address = edTcpIp->text().left(15).toStdString();
    for (char& c : address)
        if (c == ',') c = '.';
    const std::optional<std::string> refusal = NetworkFieldsRefusal(address, edIpPort->text().trimmed().toStdString());
    if (!refusal) return;
    // The input comes from the copy and not from the current row, which may have changed. The
    // fields are rewritten only if the row is still on that input.
    const int n = before->input;
    win::StoreFixedText(B.tcp_adr[n], sizeof B.tcp_adr[n], before->address);
    B.tcp_port[n] = before->port;
    if (B.sensor_port[SlotOfRow(CurrentRow)] == kFirstIp + n) {
        edTcpIp->setText(QString::fromStdString(before->address));
        edIpPort->setText(QString::number(before->port));
    }
    lbNetworkRefused->setText(QString::fromStdString(*refusal + " The input keeps " + before->address + ", port " +
                                                     std::to_string(before->port) + "."));
    FillInputGrid();
}

void TForm1::rbTCPClick() { edTcpIp->setEnabled(true); }

void TForm1::rbUDPClick()
{
    edTcpIp->setEnabled(false);
    edTcpIp->setText("0.0.0.0");
    edTcpIpKeyUp();
}

void TForm1::btnTestIpClick()
{
    const TestProtocol protocol =
        rbTCP->isChecked() ? TestProtocol::Tcp : rbUDP->isChecked() ? TestProtocol::Udp : TestProtocol::None;
    // The test takes the address and port as they stand in the fields, not the stored ones. A port
    // that is not a number goes in as 0.
    WSocket1->btnTestIpClick(protocol, edTcpIp->text().toStdString(), NumberOf(edIpPort->text()), LocalTestAddress);
}

void TForm1::CloseNetworkTest() { WSocket1->Close(); }

// --- the IEC 61162-450 input ----------------------------------------------------------------

void TForm1::cbSfPortSelect(int index)
{
    const std::size_t s = SlotOfRow(CurrentRow);
    // Item 0 means no group and stores 0. Item 1 stores kFirstGroupPort, item 3 stores
    // kFirstGroupPort + 2.
    core::IniGlobals.sensor_iec_port[s] = index > 0 ? kFirstGroupPort - 1 + index : 0;
    FillInputGrid();
    LayoutInputTab();
    // Comes after the store, so that the 450 window, if there is one, loads the new choice.
    if (links_.manage450 != nullptr) links_.manage450->LoadReceiverConfig();
    Changed = true;
}

void TForm1::edSFIKeyUp()
{
    const std::string text = edSFI->text().toUpper().toStdString();
    // Until there are exactly six characters the stored SFI stays as it was. "gp0001" is stored as
    // "GP0001".
    if (text.size() != 6) return;
    core::IniGlobals.sensor_iec_sfi[SlotOfRow(CurrentRow)] = text;
    FillInputGrid();
    LayoutInputTab();
    if (links_.manage450 != nullptr) links_.manage450->LoadReceiverConfig();
    Changed = true;
}

void TForm1::CentreVertically()
{
    const QScreen* screen = this->screen();
    if (screen == nullptr) return;
    const QRect area = screen->geometry();
    // Only the height changes. The frame with its title bar counts: a window 700 high on a screen
    // of 1080 gets its top 190 below the screen's.
    move(x(), area.top() + (area.height() - frameGeometry().height()) / 2);
}

// down is the state of the button: pressed shows the 450 window under this one, released hides it
// and centres this one again.
void TForm1::btnSfMoreClick(bool down)
{
    iec450::TManage450Win* w = links_.manage450;
    if (w == nullptr) return;
    if (!down) {
        w->hide();
        CentreVertically();
        return;
    }
    const QScreen* screen = this->screen();
    const QRect area = screen != nullptr ? screen->geometry() : QRect();
    // The 450 window goes below this one: where it would not fit below this window's present
    // place (a centred window leaves less than the screen's height below it), this one first
    // goes to the top of the screen.
    if (frameGeometry().bottom() + 1 + w->frameGeometry().height() > area.bottom() + 1) move(x(), area.top());
    // bottom() is the last row inside a QRectangle, hence the + 1 for the first row below it. This
    // must follow the move above, because it reads the new position.
    w->move(frameGeometry().left(), frameGeometry().bottom() + 1);
    w->show();
    w->raise();
}

void TForm1::TabSheet1Hide()
{
    // If the 450 window is not showing, this window is left where the user put it.
    if (links_.manage450 == nullptr || !links_.manage450->isVisible()) return;
    links_.manage450->hide();
    btnSfMore->setChecked(false);
    CentreVertically();
}

// Takes a scanned sender over into the current row by setting each control and calling its
// handler, so the same checks run as for a choice by hand. An SFI of another length, a port that
// is no group port or an equipment row changes nothing.
void TForm1::ApplyScanEntryToRow(int32_t port, const std::string& sfi, const std::string& sentence)
{
    if (sfi.size() != 6 || !IsGroupPort(port) || CurrentRow >= kFirstEquipmentRow) return;
    cbPort->setCurrentIndex(kSfPort);
    cbPortSelect(kSfPort);
    if (B.sensor_port[SlotOfRow(CurrentRow)] != kSfPort) return;  // refused
    edSFI->setText(QString::fromStdString(sfi));
    edSFIKeyUp();
    // Reverses the sum in cbSfPortSelect: kFirstGroupPort becomes item 1, as item 0 is "no group".
    cbSfPort->setCurrentIndex(port - (kFirstGroupPort - 1));
    cbSfPortSelect(cbSfPort->currentIndex());
    const InputRow& r = Row(CurrentRow);
    // With a single code there is no sentence to choose. If none of the codes matches, the row
    // keeps its sentence while the port, SFI and group stay applied.
    if (r.codeCount <= 1) return;
    for (int i = 0; i < r.codeCount; ++i) {
        if (KindText(r.codes[static_cast<std::size_t>(i)]) == sentence) {
            cbSentence->setCurrentIndex(i);
            cbSentenceSelect(i);
            return;
        }
    }
}

// --- the test panel -------------------------------------------------------------------------

void TForm1::btnClearClick()
{
    TestPanelLines.Clear();
    for (QLabel* line : Tx) line->clear();
    if (TestReader) TestReader->StartNewLine();
}

void TForm1::ShowTestSentence(const std::string& sentence)
{
    // Show returns the zero-based line it used, and the label with that index gets the same text.
    const int line = TestPanelLines.Show(sentence);
    Tx[static_cast<std::size_t>(line)]->setText(QString::fromStdString(sentence));
}

// Errors go to the last line of the panel, since ShowTestLine counts from 1.
void TForm1::ShowLineErrors(const std::string& text) { ShowTestLine(TestLines::kLines, text); }

void TForm1::ShowTestLine(int line, const std::string& text)
{
    // Lines outside 1 to kLines are dropped. The others go to both TestPanelLines and the label,
    // which have to stay alike.
    if (line < 1 || line > TestLines::kLines) return;
    TestPanelLines.SetLine(line - 1, text);
    Tx[static_cast<std::size_t>(line - 1)]->setText(QString::fromStdString(text));
}

void TForm1::SetIpLamp(setup::IpLamp colour)
{
    switch (colour) {
    case IpLamp::Grey: pnIp->SetColor(Qt::gray); break;
    case IpLamp::Face: pnIp->SetParentColor(); break;
    case IpLamp::Red: pnIp->SetColor(Qt::red); break;
    case IpLamp::Lime: pnIp->SetColor(QColor(0, 255, 0)); break;
    }
}

void TForm1::SetTestPanelCream(bool cream)
{
    if (cream)
        pnTest->SetColor(QColor::fromRgb(kCreamRgb));
    else
        pnTest->SetParentColor();
}

// --- what the sentence log's header shows ---------------------------------------------------

std::string TForm1::PortListText() const { return cbPort->currentText().toStdString(); }

std::optional<std::string> TForm1::RateListText() const
{
    // No value, unlike an empty text, says that the row has no rate list. isHidden looks at the
    // list's own state, so a list on a tab that is not in front still counts.
    if (cbBaud->isHidden()) return std::nullopt;
    return cbBaud->currentText().toStdString();
}

std::string TForm1::AddressText() const { return edTcpIp->text().toStdString(); }
std::string TForm1::PortNumberText() const { return edIpPort->text().toStdString(); }
QRect TForm1::MainWindowGeometry() const { return frameGeometry(); }

}  // namespace korvan::setup
