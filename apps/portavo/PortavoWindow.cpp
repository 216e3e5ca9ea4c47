/*
 * Builds the main window, keeps its controls in step with the settings record and shows what the
 * server reports. The constructor creates the controls before it connects their signals and fills
 * them from record_. Edits go into record_ as they are made, except the port descriptions, which
 * SaveSettings collects; a new speed or IP port assignment also makes the server reinitialise.
 * Speed, filter and activity rows belong to one selected port at a time, so rbPos1Click refills
 * them when the selection changes. Timer1 leads to the server's Tick, and the Show methods paint
 * lamps, sentences and client counts.
 */
#include "apps/portavo/PortavoWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QNetworkInterface>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Trace.h"

namespace korvan::portavo {

namespace {

constexpr int kTimerMs = 100;
constexpr int kWidth = 775;
constexpr int kHeight = 720;
constexpr const char* kNoIpPort = " - - -";
const QColor kLime(0, 255, 0);
const QColor kGrey(128, 128, 128);
const QColor kMaroon(128, 0, 0);

std::size_t At(int i) { return static_cast<std::size_t>(i); }

QString Name(const char* base, int n) { return QString("%1%2").arg(base).arg(n); }

// The label belongs to `parent`; only the text colour is changed, in a copy of the label's own
// palette.
QLabel* Caption(const QString& text, QWidget* parent, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kMaroon);
    label->setPalette(palette);
    return label;
}

QStringList ComPortItems() {
    QStringList items;
    for (int n = 1; n <= kComPorts; ++n) items << QString("COM %1").arg(n);
    return items;
}

// The 19 sentence types of the filter, in flag order.
QStringList SentenceTypeItems() {
    QStringList items;
    // Each key takes four characters and its "$" is skipped: k = 12 reads "GGA" from offset 13.
    // The length 3 is passed because the piece is not ended by a NUL.
    for (std::size_t k = 0; k < kSentenceKeyList.size(); k += 4) {
        items << QString::fromLatin1(kSentenceKeyList.substr(k + 1, 3).data(), 3);
    }
    return items;
}

// The IPv4 addresses of this computer, up to the first in the equipment network (the first three
// parts of the configured local address), run together as the caption shows them.
QString LocalAddressesText(const std::string& localAddress) {
    QString prefix;
    const QString local = QString::fromStdString(localAddress);
    // Without a usable local address, or with the one that stands for all interfaces, the prefix
    // stays empty and the loop below never stops early.
    if (QHostAddress(local).protocol() == QAbstractSocket::IPv4Protocol && local != "0.0.0.0") {
        // The closing dot keeps the third part whole, so a network whose third part is 1 does not
        // match 10 or 12.
        prefix = local.section('.', 0, 2) + ".";
    }
    QString text;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback()) continue;
        text += address.toString();
        if (!prefix.isEmpty() && address.toString().contains(prefix)) break;
    }
    return text;
}

// A check box that also calls back after a mouse release. The base class works first, so the box
// has its new state, and clicked has already run ckUdpClick, when the callback asks isChecked.
// Toggling by keyboard does not come this way. `mouseUp` must hold a function, as it is called
// without a test.
class UdpBox final : public QCheckBox {
public:
    UdpBox(const QString& text, QWidget* parent, std::function<void()> mouseUp)
        : QCheckBox(text, parent), mouseUp_(std::move(mouseUp)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QCheckBox::mouseReleaseEvent(event);
        mouseUp_();
    }

private:
    std::function<void()> mouseUp_;
};

}  // namespace

// Members are initialised in the order of their declaration, so settingsFile_ must stand before
// record_, and record_ and localAddress_ before server_. The record is read through settingsFile_
// because the parameter has been moved from by then. server_ receives this window before any
// control exists, so the Show methods may be called only after CreateControls.
TForm1::TForm1(std::filesystem::path settingsFile, const std::filesystem::path& programFolder,
               SerialPortOpener& opener, std::uint16_t firstIpPort)
    : settingsFile_(std::move(settingsFile)),
      record_(LoadSettingsRecord(settingsFile_)),
      localAddress_(ReadLocalAddress(programFolder)),
      server_(record_, localAddress_, opener, *this, firstIpPort) {
    setObjectName("Form1");
    setWindowTitle(kWindowCaption);
    resize(kWidth, kHeight);
    QFont font("Haettenschweiler");
    font.setPixelSize(20);
    setFont(font);
    CreateControls();
    BindEvents();
    LoadSettings();
    // Centred on the screen at the size its controls need in the installed fonts, which are
    // wider than the face the window was laid out for.
    resize(size().expandedTo(minimumSizeHint()));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // At a width of 775, an area of 1000 leaves (1000 - 775) / 2 = 112 on the left. A window
        // of 720 in a height of 700 would get -10; the lower bound 0 keeps its top edge on the
        // screen.
        move(area.left() + std::max(0, (area.width() - width()) / 2), area.top() + std::max(0, (area.height() - height()) / 2));
    }
}

TForm1::~TForm1() { FormDestroy(); }

// Runs in the destructor body, while the child widgets still live, because SaveSettings reads the
// descriptions from their edit fields. Qt deletes the children later, in the base class.
void TForm1::FormDestroy() {
    SaveSettings();
    server_.CloseComPorts();
}

// The widgets get a parent, which deletes them, so the raw pointers kept as members are not
// deleted by hand. No signal is connected yet, so the starting values set along the way reach no
// handler.
void TForm1::CreateControls() {
    auto* main = new QVBoxLayout(this);
    txInit = new QLabel("Initiating - wait !", this);
    txInit->setObjectName("txInit");
    {
        QFont f = txInit->font();
        f.setBold(true);
        f.setPixelSize(24);
        txInit->setFont(f);
        QPalette palette = txInit->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        txInit->setPalette(palette);
    }
    auto* captions = new QHBoxLayout;
    captions->addWidget(Caption("Select input nmea port", this, "Label3"));
    captions->addWidget(Caption("Set speed ", this, "Label2"));
    captions->addWidget(Caption("Assign Tcp/Ip port, --- if unused", this, "Label4"));
    captions->addStretch();
    captions->addWidget(txInit);
    main->addLayout(captions);
    auto* headings = new QLabel("Comm. port           IP port     text                                   Comm. port"
                                "           IP port     text                                      Nmea",
                                this);
    headings->setObjectName("StaticText2");
    main->addWidget(headings);

    auto* body = new QHBoxLayout;
    auto* rows = new QGridLayout;
    rows->setVerticalSpacing(1);
    // Twelve ports stand below each other, and such a block takes four grid columns: p = 13, which
    // is COM 14, lands in row 1 from column 4 on.
    for (int p = 0; p < kComPorts; ++p) {
        const int row = p % 12;
        const int column = (p / 12) * 4;
        // Radio buttons with the same parent exclude each other in Qt, so at most one port is
        // checked without a button group.
        rbPos[At(p)] = new QRadioButton(QString("COM %1").arg(p + 1), this);
        rbPos[At(p)]->setObjectName(Name("rbPos", p + 1));
        pn[At(p)] = new QFrame(this);
        pn[At(p)]->setObjectName(Name("pn", p + 1));
        pn[At(p)]->setFixedSize(14, 14);
        pn[At(p)]->setFrameShape(QFrame::Panel);
        // Makes the frame paint its background, the palette entry that SetLamp changes; without it
        // the lamp colour would not show.
        pn[At(p)]->setAutoFillBackground(true);
        cbPos[At(p)] = new QComboBox(this);
        cbPos[At(p)]->setObjectName(Name("cbPos", p + 1));
        // The position in the list is the value stored in the record: 0 for none, 1 to 4 for the
        // IP ports, so 3 stands for 2003. The order must therefore stay.
        cbPos[At(p)]->addItems({kNoIpPort, "2001", "2002", "2003", "2004"});
        edTxt[At(p)] = new QLineEdit(this);
        edTxt[At(p)]->setObjectName(Name("edTxt", p + 1));
        edTxt[At(p)]->setMaxLength(kDescriptionChars);
        rows->addWidget(rbPos[At(p)], row, column);
        rows->addWidget(pn[At(p)], row, column + 1);
        rows->addWidget(cbPos[At(p)], row, column + 2);
        rows->addWidget(edTxt[At(p)], row, column + 3);
    }
    body->addLayout(rows, 3);

    auto* filter = new QVBoxLayout;
    auto* txSpeed = new QLabel("Speed:", this);
    txSpeed->setObjectName("txSpeed");
    {
        QFont f("Arial Narrow");
        f.setPixelSize(17);
        f.setBold(true);
        txSpeed->setFont(f);
        QPalette palette = txSpeed->palette();
        palette.setColor(QPalette::WindowText, kMaroon);
        txSpeed->setPalette(palette);
    }
    cbBaud = new QComboBox(this);
    cbBaud->setObjectName("cbBaud");
    // speedIndex in the record is the position in this list, so reordering the speeds or inserting
    // one would change the meaning of saved settings.
    cbBaud->addItems({"4800", "9600", "38400"});
    auto* speed = new QHBoxLayout;
    speed->addWidget(txSpeed);
    speed->addWidget(cbBaud);
    filter->addLayout(speed);
    auto* StaticText1 = new QLabel("Select nmea sentences to distribute", this);
    StaticText1->setObjectName("StaticText1");
    StaticText1->setWordWrap(true);
    filter->addWidget(StaticText1);
    ckNmea = new QCheckBox("All", this);
    ckNmea->setObjectName("ckNmea");
    filter->addWidget(ckNmea);
    cklNmea = new QListWidget(this);
    cklNmea->setObjectName("cklNmea");
    for (const QString& type : SentenceTypeItems()) {
        auto* item = new QListWidgetItem(type, cklNmea);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // An item draws a check box only once it has a check state.
        item->setCheckState(Qt::Unchecked);
    }
    filter->addWidget(cklNmea, 1);
    body->addLayout(filter, 1);
    main->addLayout(body);

    auto* lower = new QHBoxLayout;
    auto* activity = new QVBoxLayout;
    auto* activityHead = new QHBoxLayout;
    activityHead->addWidget(Caption("Data activity:", this, "Label1"));
    btClear = new QPushButton("Clear", this);
    btClear->setObjectName("btClear");
    activityHead->addWidget(btClear);
    activityHead->addStretch();
    activity->addLayout(activityHead);
    auto* Panel13 = new QFrame(this);
    Panel13->setObjectName("Panel13");
    Panel13->setFrameShape(QFrame::Panel);
    Panel13->setFrameShadow(QFrame::Sunken);
    auto* txLines = new QVBoxLayout(Panel13);
    txLines->setSpacing(0);
    QFont small("MS Sans Serif");
    small.setPixelSize(13);
    for (int i = 0; i < kActivityRows; ++i) {
        Tx[At(i)] = new QLabel(Panel13);
        Tx[At(i)]->setObjectName(Name("Tx", i + 1));
        Tx[At(i)]->setFont(small);
        txLines->addWidget(Tx[At(i)]);
    }
    activity->addWidget(Panel13, 1);
    lower->addLayout(activity, 3);

    auto* side = new QVBoxLayout;
    auto* GroupBox1 = new QGroupBox("Clients", this);
    GroupBox1->setObjectName("GroupBox1");
    auto* clients = new QGridLayout(GroupBox1);
    auto* GroupBox2 = new QGroupBox("UDP", this);
    GroupBox2->setObjectName("GroupBox2");
    auto* udp = new QVBoxLayout(GroupBox2);
    // The object names run from Label5 to Label8, between the captions Label1 to Label4 and Label9
    // to Label12. The port numbers shown come from kFirstIpPortNumber, also when the constructor
    // was given another first port.
    for (int k = 1; k <= kIpPorts; ++k) {
        auto* label = new QLabel(QString("%1:").arg(kFirstIpPortNumber + k - 1), GroupBox1);
        label->setObjectName(Name("Label", k + 4));
        txClinum[At(k - 1)] = new QLabel("0", GroupBox1);
        txClinum[At(k - 1)]->setObjectName(Name("txClinum", k));
        clients->addWidget(label, k - 1, 0);
        clients->addWidget(txClinum[At(k - 1)], k - 1, 1);
        // k is captured by value, as the callback runs long after the loop has ended.
        ckUdp[At(k - 1)] = new UdpBox(QString::number(kFirstIpPortNumber + k - 1), GroupBox2, [this, k] { ckUdpMouseUp(k); });
        ckUdp[At(k - 1)]->setObjectName(Name("ckUdp", k));
        udp->addWidget(ckUdp[At(k - 1)]);
    }
    side->addWidget(GroupBox1);
    auto* StaticText3 = new QLabel("Optional UDP broadcast (addr. 0.0.0.0)", this);
    StaticText3->setObjectName("StaticText3");
    StaticText3->setWordWrap(true);
    side->addWidget(StaticText3);
    side->addWidget(GroupBox2);
    lower->addLayout(side, 1);

    auto* options = new QVBoxLayout;
    btnVBW = new QPushButton("Options", this);
    btnVBW->setObjectName("btnVBW");
    // The checked state of the button is the open state of the panel, which btnVBWClick copies;
    // both start out closed.
    btnVBW->setCheckable(true);
    options->addWidget(btnVBW);
    pnVBW = new QFrame(this);
    pnVBW->setObjectName("pnVBW");
    pnVBW->setFrameShape(QFrame::Panel);
    pnVBW->setFrameShadow(QFrame::Raised);
    pnVBW->setVisible(false);
    auto* optionsBody = new QVBoxLayout(pnVBW);
    GroupBox3 = new QGroupBox("Conning data", pnVBW);
    GroupBox3->setObjectName("GroupBox3");
    auto* conning = new QGridLayout(GroupBox3);
    ckVBW = new QCheckBox("Syntisize VBW", GroupBox3);
    ckVBW->setObjectName("ckVBW");
    ckROT = new QCheckBox("Syntisize ROT", GroupBox3);
    ckROT->setObjectName("ckROT");
    cbVBWcog = new QComboBox(GroupBox3);
    cbVBWcog->setObjectName("cbVBWcog");
    cbVBWhdg = new QComboBox(GroupBox3);
    cbVBWhdg->setObjectName("cbVBWhdg");
    for (QComboBox* box : {cbVBWcog, cbVBWhdg}) {
        box->addItems(ComPortItems());
        // A combo box selects its first item by itself when filled; -1 undoes this, so that the
        // placeholder shows until a source port is set.
        box->setCurrentIndex(-1);
        box->setPlaceholderText(" - - -");
    }
    seVBWforw = new QSpinBox(GroupBox3);
    seVBWforw->setObjectName("seVBWforw");
    seVBWaft = new QSpinBox(GroupBox3);
    seVBWaft->setObjectName("seVBWaft");
    // Without a range a QSpinBox stops at 99 and would cut larger stored offsets on loading. The
    // limits also fit the int16_t that the handlers cast to.
    for (QSpinBox* box : {seVBWforw, seVBWaft}) box->setRange(0, 500);
    auto* GroupBox4 = new QGroupBox("Select source ports", GroupBox3);
    GroupBox4->setObjectName("GroupBox4");
    auto* sources = new QGridLayout(GroupBox4);
    sources->addWidget(Caption("SOG/COG", GroupBox4, "Label9"), 0, 0);
    sources->addWidget(cbVBWcog, 0, 1);
    sources->addWidget(Caption("HDG", GroupBox4, "Label10"), 1, 0);
    sources->addWidget(cbVBWhdg, 1, 1);
    auto* GroupBox5 = new QGroupBox("Transverse offsets", GroupBox3);
    GroupBox5->setObjectName("GroupBox5");
    auto* offsets = new QGridLayout(GroupBox5);
    offsets->addWidget(Caption("Forward m.", GroupBox5, "Label11"), 0, 0);
    offsets->addWidget(seVBWforw, 0, 1);
    offsets->addWidget(Caption("Aft m.", GroupBox5, "Label12"), 1, 0);
    offsets->addWidget(seVBWaft, 1, 1);
    conning->addWidget(ckVBW, 0, 0);
    conning->addWidget(ckROT, 0, 1);
    // The two boxes side by side: the options stay within the window's height.
    for (QGridLayout* box : {sources, offsets}) box->setContentsMargins(6, 4, 6, 4);
    conning->addWidget(GroupBox4, 1, 0);
    conning->addWidget(GroupBox5, 1, 1);
    // Disabling the group disables the controls in it: they still show the values LoadSettings
    // sets but take no input.
    GroupBox3->setEnabled(false);
    optionsBody->addWidget(GroupBox3);
    auto* GroupBox6 = new QGroupBox("Sentence conversion", pnVBW);
    GroupBox6->setObjectName("GroupBox6");
    auto* conversion = new QVBoxLayout(GroupBox6);
    ckKV = new QCheckBox("KV VDR to Sorna $PZRVA", GroupBox6);
    ckKV->setObjectName("ckKV");
    cbKVport = new QComboBox(GroupBox6);
    cbKVport->setObjectName("cbKVport");
    cbKVport->addItems(ComPortItems());
    conversion->addWidget(ckKV);
    conversion->addWidget(cbKVport);
    optionsBody->addWidget(GroupBox6);
    options->addWidget(pnVBW);
    btnSave = new QPushButton("Save configuration", this);
    btnSave->setObjectName("btnSave");
    options->addStretch();
    options->addWidget(btnSave);
    lower->addLayout(options, 2);
    main->addLayout(lower, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // A coarse timer, Qt's default, may be off by five percent, which is 5 ms of these 100.
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(kTimerMs);
}

// Uses clicked where the user's action counts: setChecked in LoadSettings and rbPos1Click does not
// raise it. currentIndexChanged, valueChanged, itemChanged and toggled also follow changes made by
// the program, so code that sets those controls has to block the signals or allow for the handler
// writing to record_.
void TForm1::BindEvents() {
    for (int p = 0; p < kComPorts; ++p) {
        connect(rbPos[At(p)], &QRadioButton::clicked, this, [this] { rbPos1Click(); });
        connect(cbPos[At(p)], &QComboBox::currentIndexChanged, this, [this] { cbPos1Change(); });
    }
    connect(cbBaud, &QComboBox::currentIndexChanged, this, [this] { cbBaudChange(); });
    connect(ckNmea, &QCheckBox::clicked, this, [this] { ckNmeaClick(); });
    connect(cklNmea, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { cklNmeaClick(item); });
    connect(btClear, &QPushButton::clicked, this, [this] { btClearClick(); });
    for (int k = 1; k <= kIpPorts; ++k) {
        connect(ckUdp[At(k - 1)], &QCheckBox::clicked, this, [this, k] { ckUdpClick(k); });
    }
    connect(btnVBW, &QPushButton::clicked, this, [this] { btnVBWClick(); });
    connect(ckVBW, &QCheckBox::clicked, this, &TForm1::ckVBWClick);
    connect(ckROT, &QCheckBox::clicked, this, &TForm1::ckROTClick);
    connect(cbVBWcog, &QComboBox::currentIndexChanged, this, &TForm1::cbVBWcogChange);
    connect(cbVBWhdg, &QComboBox::currentIndexChanged, this, &TForm1::cbVBWhdgChange);
    connect(seVBWforw, &QSpinBox::valueChanged, this, &TForm1::seVBWforwChange);
    connect(seVBWaft, &QSpinBox::valueChanged, this, &TForm1::seVBWaftChange);
    connect(ckKV, &QCheckBox::toggled, this, &TForm1::ckKVClick);
    connect(cbKVport, &QComboBox::currentIndexChanged, this, &TForm1::cbKVportChange);
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

// The conning and KV controls store their value into the settings record.
void TForm1::ckVBWClick(bool checked) { record_.conningVbw = checked; }
void TForm1::ckROTClick(bool checked) { record_.conningRot = checked; }
// No selection arrives as -1 and is stored as 255. LoadSettings shows an index of kComPorts or
// more as no selection; the heading and KV ports follow the same rule.
void TForm1::cbVBWcogChange(int index) { record_.sogCogSourcePort = static_cast<std::uint8_t>(index); }
void TForm1::cbVBWhdgChange(int index) { record_.hdgSourcePort = static_cast<std::uint8_t>(index); }
void TForm1::seVBWforwChange(int metres) { record_.forwardOffsetMetres = static_cast<std::int16_t>(metres); }
void TForm1::seVBWaftChange(int metres) { record_.aftOffsetMetres = static_cast<std::int16_t>(metres); }
void TForm1::ckKVClick(bool checked) { record_.kvConversion = checked; }
void TForm1::cbKVportChange(int index) { record_.kvPort = static_cast<std::uint8_t>(index); }

void TForm1::LoadSettings() {
    // Restoring the controls stores the same values back; the signals that would reopen the
    // ports are held until every control shows the record.
    const SettingsRecord loaded = record_;
    const QSignalBlocker blockBaud(cbBaud);
    // The blockers live until the function returns, so they also cover the calls at its end.
    // Without them the first box restored would run cbPos1Change, which copies all the boxes into
    // the record while the later ones are still unfilled.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QComboBox* box : cbPos) blockers.push_back(std::make_unique<QSignalBlocker>(box));
    for (int p = 0; p < kComPorts; ++p) {
        const std::uint8_t ipPort = loaded.ipPort[At(p)];
        cbPos[At(p)]->setCurrentIndex(ipPort <= kIpPorts ? ipPort : -1);
        edTxt[At(p)]->setText(QString::fromLatin1(loaded.description[At(p)]));
    }
    for (int k = 0; k < kIpPorts; ++k) {
        ckUdp[At(k)]->setChecked(loaded.udpMode[At(k)] != 0);
        // Clients are counted for TCP servers, so the number is greyed for an IP port in UDP mode.
        txClinum[At(k)]->setEnabled(loaded.udpMode[At(k)] == 0);
    }
    ckVBW->setChecked(loaded.conningVbw);
    ckROT->setChecked(loaded.conningRot);
    cbVBWcog->setCurrentIndex(loaded.sogCogSourcePort < kComPorts ? loaded.sogCogSourcePort : -1);
    cbVBWhdg->setCurrentIndex(loaded.hdgSourcePort < kComPorts ? loaded.hdgSourcePort : -1);
    // An offset outside the box's range is shown clamped: a stored 600 appears as 500, and
    // seVBWforwChange writes that 500 into record_. Copying `loaded` back below restores 600, so
    // saving without an edit does not alter it.
    seVBWforw->setValue(loaded.forwardOffsetMetres);
    seVBWaft->setValue(loaded.aftOffsetMetres);
    ckKV->setChecked(loaded.kvConversion);
    cbKVport->setCurrentIndex(loaded.kvPort < kComPorts ? loaded.kvPort : -1);
    record_ = loaded;  // what the controls could not show stays as it was read
    // setChecked does not raise clicked, so rbPos1Click is called by hand to pass the selection to
    // the server and fill speed and filter.
    rbPos[0]->setChecked(true);
    rbPos1Click();
    EnablePortButtons();
}

// Only the descriptions are fetched here; the other settings were stored in record_ when their
// controls changed.
void TForm1::SaveSettings() {
    for (int p = 0; p < kComPorts; ++p) {
        const QByteArray text = edTxt[At(p)]->text().toLatin1().left(kDescriptionChars);
        // Cleared first, or the tail of a longer old text would survive: "Gyro" written over
        // "Engine" would read "Gyrone".
        std::fill(std::begin(record_.description[At(p)]), std::end(record_.description[At(p)]), '\0');
        std::copy(text.begin(), text.end(), record_.description[At(p)]);
    }
    SaveSettingsRecord(settingsFile_, record_);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window may be shown again after it was hidden; the addresses are looked up only the first
    // time.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TForm1::FormShow() { setWindowTitle(QString(kWindowCaption) + LocalAddressesText(localAddress_)); }

void TForm1::Timer1Timer() { server_.Tick(); }

void TForm1::cbPos1Change() {
    for (int p = 0; p < kComPorts; ++p) {
        // The handler is not told which box changed, so all are read again. A box without
        // selection gives -1, stored as 255, which matches none of the IP ports 1 to 4.
        record_.ipPort[At(p)] = static_cast<std::uint8_t>(cbPos[At(p)]->currentIndex());
    }
    // Called for its side effects: it reinitialises the server and clears the activity rows, while
    // the speed is merely stored again.
    cbBaudChange();
    EnablePortButtons();
}

// Loads the settings of the selected port into the controls that the ports share. With no button
// checked the server keeps its selection, which is why the port is read back from it.
void TForm1::rbPos1Click() {
    for (int p = 0; p < kComPorts; ++p) {
        if (rbPos[At(p)]->isChecked()) server_.SetSelectedPort(p);
    }
    const int p = server_.SelectedPort();
    {
        // Otherwise showing another port's speed would run cbBaudChange and reinitialise the
        // server on a mere change of selection. The blocker restores the state it found, so the
        // one held by LoadSettings stays in force.
        const QSignalBlocker block(cbBaud);
        const std::uint8_t speed = record_.speedIndex[At(p)];
        cbBaud->setCurrentIndex(speed < cbBaud->count() ? speed : -1);
    }
    {
        const QSignalBlocker block(cklNmea);
        ckNmea->setChecked(record_.filter[At(p)][0] != 0);
        for (int k = 0; k < kSentenceTypes; ++k) {
            cklNmea->item(k)->setCheckState(record_.filter[At(p)][At(k + 1)] ? Qt::Checked : Qt::Unchecked);
        }
        // AssembleLines passes every ended line while flag 0 is set, so the single types have no
        // effect then; they are greyed but keep their flags.
        cklNmea->setEnabled(!ckNmea->isChecked());
    }
    btClearClick();
}

void TForm1::cbBaudChange() {
    const int p = server_.SelectedPort();
    // At -1 the box shows no speed because the record holds an index the list lacks; that index is
    // left as it is.
    if (cbBaud->currentIndex() >= 0) record_.speedIndex[At(p)] = static_cast<std::uint8_t>(cbBaud->currentIndex());
    server_.Reinitialise();
    btClearClick();
}

// Labels and heads are cleared together. With the heads alone, old texts would remain in rows
// about to get new heads; with the labels alone, the next sentence could appear far down an empty
// display.
void TForm1::btClearClick() {
    for (QLabel* label : Tx) label->clear();
    server_.Activity().Clear();
}

void TForm1::ckNmeaClick() {
    record_.filter[At(server_.SelectedPort())][0] = ckNmea->isChecked();
    cklNmea->setEnabled(!ckNmea->isChecked());
}

void TForm1::cklNmeaClick(QListWidgetItem* item) {
    const int k = cklNmea->row(item);
    // Row 3, "GGA", sets flag 4, the number FilterIndexOfKey gives for "$GGA"; flag 0 belongs to
    // "All".
    record_.filter[At(server_.SelectedPort())][At(k + 1)] = item->checkState() == Qt::Checked;
}

// The socket of the former mode is not closed here: IpPorts holds a server and a sender for each
// IP port and sends by the mode in the record.
void TForm1::ckUdpClick(int ipPort) {
    const bool udp = ckUdp[At(ipPort - 1)]->isChecked();
    record_.udpMode[At(ipPort - 1)] = udp;
    txClinum[At(ipPort - 1)]->setEnabled(!udp);
    if (const std::string error = server_.StartSockets(); !error.empty()) ShowSocketError(error);
}

void TForm1::ckUdpMouseUp(int ipPort) {
    // A release that switched the box off needs no note.
    if (!ckUdp[At(ipPort - 1)]->isChecked()) return;
    vcl::ShowMessageBox("Only one client per computer possible !\r\nIf more than one needed, use TCP.", "Note !",
                        vcl::MB_OK | vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_SYSTEMMODAL);
}

void TForm1::btnVBWClick() { pnVBW->setVisible(btnVBW->isChecked()); }

void TForm1::btnSaveClick() { SaveSettings(); }

void TForm1::EnablePortButtons() {
    // Index 0 is the row of dashes and -1 no selection; a port in either state cannot be picked
    // for display.
    for (int p = 0; p < kComPorts; ++p) rbPos[At(p)]->setEnabled(cbPos[At(p)]->currentIndex() > 0);
}

void TForm1::SetLamp(int port, const QColor& colour) {
    QPalette palette = pn[At(port)]->palette();
    palette.setColor(QPalette::Window, colour);
    pn[At(port)]->setPalette(palette);
}

// Both lamp methods colour the same frame and the latest call wins: grey for closed, the button
// colour for open or idle, lime for active.
void TForm1::ShowPortOpen(int port, bool open) { SetLamp(port, open ? palette().color(QPalette::Button) : kGrey); }

void TForm1::ShowPortActive(int port, bool active) { SetLamp(port, active ? kLime : palette().color(QPalette::Button)); }

void TForm1::ShowSentence(const std::string& text, ActivityColour colour) {
    // Show also stores the text that ErrorText quotes later. An error text shown here becomes that
    // text in turn, and as it keeps the first seven characters, a second error in a row still
    // names the sentence.
    QLabel* row = Tx[At(server_.Activity().Show(text))];
    QPalette palette = row->palette();
    // Indexed by ActivityColour, so the order must follow the enum: passed blue, not passed the
    // window's text colour, error red. `this->` is needed because the local palette hides the
    // method.
    const QColor colours[] = {Qt::blue, this->palette().color(QPalette::WindowText), Qt::red};
    palette.setColor(QPalette::WindowText, colours[static_cast<int>(colour)]);
    row->setPalette(palette);
    // Each byte becomes one character, and the length is passed because a line may hold a NUL,
    // which AssembleLines does not remove.
    row->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void TForm1::ShowClientCount(int ipPort, int count) { txClinum[At(ipPort - 1)]->setText(QString::number(count)); }

void TForm1::ShowInitialising(bool on) { txInit->setVisible(on); }

void TForm1::ShowSocketError(const std::string& text) {
    win::LogError("StartSockets", text);
    // The cycle goes on while the box is up; a further failure meanwhile is only logged.
    if (socketErrorShown_) return;
    // Set before the box opens and reset after it closes, so that calls arriving in between stop
    // at the test above.
    socketErrorShown_ = true;
    vcl::ShowMessageBox(text, kApplicationTitle, vcl::MB_OK | vcl::MB_ICONERROR);
    socketErrorShown_ = false;
}

}  // namespace korvan::portavo
