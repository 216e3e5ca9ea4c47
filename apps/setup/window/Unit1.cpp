// The main window's form: its pages and controls, their events, and what is made with it.

#include "apps/setup/window/Unit1.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include "apps/setup/window/FormControls.h"
#include "apps/setup/window/SetupManager.h"
#include "core/settings/IniGlobals.h"
#include "core/state/GlobalState.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"

namespace korvan::setup {

namespace {

// Widths and headings are paired by column index, so a change to one array needs the same in the
// other. The widths add up to 448 of the grid's 454 pixels.
constexpr int kGridColumns[] = {99, 48, 48, 92, 40, 121};
constexpr const char* kGridHeadings[] = {"Sensor", "NMEA", "Source", "Baud/Address", "Port", "Info"};
constexpr int kRowHeight = 21;

}  // namespace

// Tests the links one by one and collects a name for each that is null or unset; an empty result
// means that the links are complete.
std::vector<std::string> TForm1Links::Missing() const
{
    std::vector<std::string> missing;
    if (!nmeaLog) missing.push_back("TNmeaLog");
    if (!manage450) missing.push_back("TManage450Win");
    if (!waitWin) missing.push_back("TWaitWin");
    if (!rtzConfig) missing.push_back("TRTZConfigWin");
    if (!setupManager) missing.push_back("SetupManager");
    if (!drivers) missing.push_back("driver library loader");
    if (!serialPorts) missing.push_back("serial ports");
    if (!hostAddresses) missing.push_back("host address lookup");
    return missing;
}

TForm1::TForm1() : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("Form1");
    setWindowTitle(kMainCaption);
    setFixedSize(885, 636);
    BuildForm();
    // BuildForm must come first, as this connects to the controls it makes. Binding after the tabs
    // are added also means that the currentChanged which the first addTab emits reaches no
    // handler.
    BindEvents();
    // The track-control page shows from the first tick on.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet4), false);
    // Ten seconds back, so that the form starts as if no key had been pressed lately.
    LastKeyTime = std::chrono::steady_clock::now() - std::chrono::seconds(10);
    core::IniGlobals.sensor_iec_port.fill(0);
    for (auto& sfi : core::IniGlobals.sensor_iec_sfi) sfi.clear();
    core::SensorIecQueueIndex.fill(-1);
    WSocket1 = std::make_unique<NetworkTest>(*this);
}

TForm1::~TForm1()
{
    // The timer stops before the helpers go, so no tick can reach them. Both were made with this
    // form and are destroyed here while its controls and other members still exist.
    Timer1->stop();
    WSocket1.reset();
    TestReader.reset();
}

void TForm1::Connect(TForm1Links links)
{
    links_ = std::move(links);
    // links has been moved from by now, so the test reads links_. Without a log or a serial opener
    // no reader is made, and TestReader stays null unless an earlier call made one.
    if (links_.nmeaLog != nullptr && links_.serialPorts)
        TestReader = std::make_unique<SerialTestReader>(*this, *links_.nmeaLog, links_.serialPorts);
}

void TForm1::BuildForm()
{
    PageControl1 = Named(new QTabWidget(this), "PageControl1", QRect(4, 4, 877, 628));
    auto page = [this](const char* name, const char* caption) {
        auto* w = new QWidget;
        w->setObjectName(name);
        PageControl1->addTab(w, caption);
        return w;
    };
    TabSheet1 = page("TabSheet1", "Nmea Data");
    TabSheet2 = page("TabSheet2", "Specification");
    TabSheet3 = page("TabSheet3", "Chart Installation / Misc");
    TabSheet4 = page("TabSheet4", "Track Control");

    // The height counts one extra pixel per row: with 25 inputs, 26 rows of 22 pixels and 4 more
    // give 576, so the grid can do without scroll bars.
    sgInput = Named(new vcl::StringGrid(TabSheet1), "sgInput", QRect(4, 4, 454, (kInputRows + 1) * (kRowHeight + 1) + 4));
    sgInput->SetColCount(6);
    sgInput->SetRowCount(kInputRows + 1);
    sgInput->SetFixedRows(1);
    sgInput->SetFixedCols(0);
    sgInput->SetDefaultRowHeight(kRowHeight);
    for (int c = 0; c < 6; ++c) {
        sgInput->SetColWidths(c, kGridColumns[c]);
        sgInput->SetCells(c, 0, kGridHeadings[c]);
    }
    sgInput->SetRowSelect(true);
    sgInput->SetEditing(false);
    sgInput->SetScrollBars(vcl::GridScrollBars::None);
    // Cells are painted by sgInputDrawCell through OnDrawCell, which BindEvents sets.
    sgInput->DefaultDrawing = false;

    PageControl2 = Named(new QTabWidget(TabSheet1), "PageControl2", QRect(464, 0, 404, 196));
    TabInput = new QWidget;
    TabInput->setObjectName("TabInput");
    TabOutput = new QWidget;
    TabOutput->setObjectName("TabOutput");
    PageControl2->addTab(TabInput, "Input");
    PageControl2->addTab(TabOutput, "Output");
    BuildInputTab();
    BuildTestPanel();
    BuildOutputTab();
    BuildShipDataPage();
    BuildTrackControlPage();
    BuildMiscPage();
    BuildDatabasePages();

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(100);
}

void TForm1::BuildInputTab()
{
    QWidget* t = TabInput;
    Caption(t, "Input type", 8, 10);
    cbInputType = Named(new QComboBox(t), "cbInputType", QRect(92, 6, 160, 24));
    // Rows count from 1 and items from 0, so item 0 is row 1. The label is passed with its length,
    // so its data needs no terminating zero.
    for (int r = 1; r <= kInputRows; ++r) cbInputType->addItem(QString::fromUtf8(Row(r).label.data(), static_cast<int>(Row(r).label.size())));
    Caption(t, "Sentence", 8, 38);
    cbSentence = Named(new QComboBox(t), "cbSentence", QRect(92, 34, 160, 24));
    Caption(t, "Port", 8, 66);
    cbPort = Named(new QComboBox(t), "cbPort", QRect(92, 62, 160, 24));
    for (int p = kNoPort; p <= kSfPort; ++p) cbPort->addItem(QString::fromLatin1(PortItemText(p).data(), static_cast<int>(PortItemText(p).size())));
    lbBaud = Caption(t, "Baud rate", 8, 94);
    lbBaud->setObjectName("lbBaud");
    cbBaud = Named(new QComboBox(t), "cbBaud", QRect(92, 90, 160, 24));
    for (int r = kRateNone; r <= kRate19200; ++r) cbBaud->addItem(QString::fromLatin1(RateText(r).data(), static_cast<int>(RateText(r).size())));

    rbTCP = Named(new QRadioButton("TCP", t), "rbTCP", QRect(264, 64, 56, 20));
    rbUDP = Named(new QRadioButton("UDP", t), "rbUDP", QRect(324, 64, 60, 20));
    TcpUdpGroup = new QButtonGroup(this);
    TcpUdpGroup->addButton(rbTCP);
    TcpUdpGroup->addButton(rbUDP);
    // The address row takes the same place as the baud rate row, and pnSF below covers it as well.
    // They are alternatives, so code that shows one must hide the others.
    lbTcpIp = Caption(t, "Address", 8, 94);
    lbTcpIp->setObjectName("lbTcpIp");
    edTcpIp = Named(new QLineEdit(t), "edTcpIp", QRect(92, 90, 160, 24));
    // Fits the longest dotted IPv4 address, 255.255.255.255. The limits here and on the port bound
    // the length, not the value: 99999 can still be typed as a port.
    edTcpIp->setMaxLength(15);
    lbIpPort = Caption(t, "Port", 262, 94);
    lbIpPort->setObjectName("lbIpPort");
    edIpPort = Named(new QLineEdit(t), "edIpPort", QRect(294, 90, 56, 24));
    edIpPort->setMaxLength(5);
    btnTestIp = Named(new QPushButton("Test", t), "btnTestIp", QRect(354, 88, 44, 28));
    lbNetworkRefused = Named(new QLabel(t), "lbNetworkRefused", QRect(8, 150, 390, 48));
    lbNetworkRefused->setWordWrap(true);
    lbNetworkRefused->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette refused = lbNetworkRefused->palette();
    refused.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    lbNetworkRefused->setPalette(refused);

    // Positions inside pnSF are relative to it: cbSfPort at y 4 appears at 90 on the tab. Hiding
    // the panel hides the group and SFI fields together.
    pnSF = Named(new QWidget(t), "pnSF", QRect(0, 86, 400, 32));
    Caption(pnSF, "Group", 8, 8);
    cbSfPort = Named(new QComboBox(pnSF), "cbSfPort", QRect(92, 4, 90, 24));
    for (int g = 0; g < kGroupItems; ++g) cbSfPort->addItem(QString::fromLatin1(GroupItemText(g).data(), static_cast<int>(GroupItemText(g).size())));
    Caption(pnSF, "SFI", 192, 8);
    edSFI = Named(new QLineEdit(pnSF), "edSFI", QRect(220, 4, 80, 24));
    btnSfMore = Named(new QToolButton(pnSF), "btnSfMore", QRect(306, 4, 44, 24));
    btnSfMore->setText(". . .");
    btnSfMore->setCheckable(true);

    Caption(t, "Info", 8, 130);
    edSensorText = Named(new QLineEdit(t), "edSensorText", QRect(92, 126, 258, 24));
    edSensorText->setMaxLength(20);
}

void TForm1::BuildTestPanel()
{
    pnTest = Named(new vcl::Panel(TabSheet1), "pnTest", QRect(464, 200, 404, 256));
    pnTest->SetBevelOuter(vcl::Bevel::Lowered);
    auto* title = Caption(pnTest, "Received data on selected port", 6, 3);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    QFont lineFont("DejaVu Sans Mono");
    lineFont.setPixelSize(10);
    for (int i = 0; i < TestLines::kLines; ++i) {
        auto* line = new QLabel(pnTest);
        line->setObjectName(QString("Tx%1").arg(i + 1));
        line->setGeometry(6, 20 + 15 * i, 392, 15);
        line->setFont(lineFont);
        Tx[static_cast<std::size_t>(i)] = line;
    }
    // Array indexes count from 0 while lamp names and captions count from 1, so Lamp[0] is COM 1.
    // With 12 ports the last lamp starts at x 750 and the Ip lamp at 782.
    for (int p = 0; p < kComPorts; ++p) {
        auto* lamp = Named(new vcl::Panel(TabSheet1), "", QRect(464 + 26 * p, 464, 24, 20));
        lamp->setObjectName(QString("pnLamp%1").arg(p + 1));
        lamp->SetCaption(QString::number(p + 1));
        lamp->SetBevelOuter(vcl::Bevel::Raised);
        Lamp[static_cast<std::size_t>(p)] = lamp;
    }
    pnIp = Named(new vcl::Panel(TabSheet1), "pnIp", QRect(464 + 26 * kComPorts + 6, 464, 28, 20));
    pnIp->SetCaption("Ip");
    pnIp->SetBevelOuter(vcl::Bevel::Raised);
    pnIp->SetColor(Qt::gray);
    btnClear = Named(new QPushButton("Clear", TabSheet1), "btnClear", QRect(464, 494, 90, 28));
    btnLog = Named(new QPushButton("Log", TabSheet1), "btnLog", QRect(560, 494, 90, 28));
}

void TForm1::BindEvents()
{
    sgInput->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state) {
        sgInputDrawCell(canvas, col, row, rect, state.selected);
    };
    sgInput->OnSelectCell = [this](int col, int row, bool& canSelect) { sgInputSelectCell(col, row, canSelect); };
    // activated, textEdited and clicked report user actions, not setCurrentIndex, setText or
    // setChecked, so filling these fields from the program runs no handler. The changed signals
    // would run the handlers during the filling too.
    connect(cbInputType, &QComboBox::activated, this, [this] { cbInputTypeChange(); });
    connect(cbSentence, &QComboBox::activated, this, [this](int i) { cbSentenceSelect(i); });
    connect(cbPort, &QComboBox::activated, this, [this](int i) { cbPortSelect(i); });
    connect(cbBaud, &QComboBox::activated, this, [this](int i) { cbBaudSelect(i); });
    connect(edSensorText, &QLineEdit::textEdited, this, [this] { edSensorTextKeyUp(); });
    connect(btnLog, &QPushButton::clicked, this, [this] { btnLogClick(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { btnClearClick(); });
    connect(edTcpIp, &QLineEdit::textEdited, this, [this] { edTcpIpKeyUp(); });
    connect(edIpPort, &QLineEdit::textEdited, this, [this] { edTcpIpKeyUp(); });
    // editingFinished comes with Enter and when the focus leaves, so going from the address to the
    // port already runs NetworkFieldsLeft.
    connect(edTcpIp, &QLineEdit::editingFinished, this, [this] { NetworkFieldsLeft(); });
    connect(edIpPort, &QLineEdit::editingFinished, this, [this] { NetworkFieldsLeft(); });
    connect(rbTCP, &QRadioButton::clicked, this, [this] { rbTCPClick(); });
    connect(rbUDP, &QRadioButton::clicked, this, [this] { rbUDPClick(); });
    connect(cbSfPort, &QComboBox::activated, this, [this](int i) { cbSfPortSelect(i); });
    connect(edSFI, &QLineEdit::textEdited, this, [this] { edSFIKeyUp(); });
    connect(btnSfMore, &QToolButton::clicked, this, [this](bool down) { btnSfMoreClick(down); });
    connect(btnTestIp, &QPushButton::clicked, this, [this] { btnTestIpClick(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // currentChanged also comes when the program turns the page; switchingPages_ then skips
    // PageControl1Change alone, while the hide and show steps still run. TabSheet1Hide runs on a
    // change to any other page, also from the second to the third, so it must bear repeated calls.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() != TabSheet1) TabSheet1Hide();
        if (!switchingPages_) PageControl1Change();
        if (PageControl1->currentWidget() == TabSheet1) TabSheet1Show();
        if (PageControl1->currentWidget() == TabSheet3) TabSheet3Show();
    });
    // The form takes every wheel event of its controls (FormMouseWheel).
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show event comes again when the hidden window is shown anew. The flag is set before
    // FormShow, so a show event during it cannot start it twice.
    if (shownOnce_) return;
    shownOnce_ = true;
    FormShow(true);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Once closed_ is set, a further close event is let through without a second FormCloseQuery or
    // FormClose. When FormCloseQuery returns false the event is ignored, which keeps the window
    // open.
    if (closed_ || !FormCloseQuery()) {
        if (!closed_) event->ignore();
        return;
    }
    FormClose();
    closed_ = true;
    QWidget::closeEvent(event);
    // The program ends with its main window.
    QCoreApplication::quit();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        FormMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        // True stops the event here, so the wheel cannot change a combo box or spin field under
        // the pointer.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

std::filesystem::path TForm1::Folder() const
{
    // Without a set-up manager, as before Connect, the path is empty, and a file name appended to
    // it is relative to the working directory.
    return links_.setupManager != nullptr ? links_.setupManager->m_sProgramFolder : std::filesystem::path();
}

}  // namespace korvan::setup
