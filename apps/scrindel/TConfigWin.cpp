#include "apps/scrindel/TConfigWin.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>

#include "apps/scrindel/TMainWin.h"
#include "platform/vcl/CentreOnScreen.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Paths.h"

namespace korvan::scrindel {
namespace {

const QColor kMaroon(0x80, 0x00, 0x00);
// The location's error texts.
constexpr const char* kLocationBlankText = "Cannot be blank";
constexpr const char* kLocationTooLongText = "Max 32 chars";
constexpr const char* kImageClasses[] = {"ECDIS", "Xband", "Sband", "Conning", "Combined",
                                         "Alarm", "Machine", "AIS",   "Other"};

// A whole decimal number, -1 when the text is not one.
int Number(const QString& text) {
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return ok ? v : -1;
}

QString SyncText(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2g", static_cast<double>(value));
    return text;
}

}  // namespace

TConfigWin::TConfigWin(TMainWin& mainWin, QWidget* parent) : QDialog(parent), mainWin_(mainWin) {
    setObjectName("ConfigWin");
    setWindowTitle("Sorna Scrindel configuration");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(vcl::FormFont("Haettenschweiler", 20));

    int y = 10;
    constexpr int kRow = 36;
    constexpr int kInputX = 200;
    auto label = [&](const char* name, const char* text, int x = 4, int w = 190) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(x, y, w, 28);
        return l;
    };
    auto error = [&](const char* name, const char* text, int x) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setGeometry(x, y, 568 - x - 4, 28);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, kMaroon);
        l->setPalette(p);
        l->hide();
        return l;
    };
    auto edit = [&](const char* name, const char* text, int width = 80) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(name);
        e->setGeometry(kInputX, y, width, 28);
        return e;
    };
    auto list = [&](const char* name, QStringList items, int width) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->addItems(items);
        c->setGeometry(kInputX, y, width, 28);
        return c;
    };

    Label1 = label("Label1", "Protocol");
    cbProtocol = list("cbProtocol", {"IEC 61162-450:2011", "IEC 61162-450:2016", "IEC 61162-450:2018"}, 220);
    cbProtocol->setCurrentIndex(2);
    LabelVersion = new QLabel("v1.19.0", this);
    LabelVersion->setObjectName("LabelVersion");
    LabelVersion->setGeometry(490, y, 70, 28);
    y += kRow;
    LabelMulticastPort = label("LabelMulticastPort", "IP address and Port");
    QStringList ports;
    for (int p = 60026; p <= 60030; ++p) ports << QString("239.192.0.%1    (Port %2)").arg(p - 60000).arg(p);
    cbMulticastPort = list("cbMulticastPort", ports, 250);
    cbMulticastPort->setCurrentIndex(-1);
    y += kRow;
    Label2 = label("Label2", "Destination SFI");
    EditDestinationSFI = edit("EditDestinationSFI", "XXXXXX");
    LabelErrorDestinationSFI = error("LabelErrorDestinationSFI", "YYxxxx (YY=AA-ZZ, xxxx=0000-9999) or XXXXXX", 288);
    y += kRow;
    Label3 = label("Label3", "Image Device");
    EditDevice = edit("EditDevice", "255");
    LabelErrorDevice = error("LabelErrorDevice", "1 - 255", 288);
    y += kRow;
    Label4 = label("Label4", "Image Channel");
    EditChannel = edit("EditChannel", "255");
    LabelErrorChannel = error("LabelErrorChannel", "1 - 255", 288);
    y += kRow;
    Label5 = label("Label5", "Screenshot Interval (s)");
    EditScreenInterval = edit("EditScreenInterval", "60");
    LabelErrorScreenInterval = error("LabelErrorScreenInterval", "10 - 3600", 288);
    y += kRow;
    LabelSync = label("LabelSync", "Start syncronization (s)");
    EditSync = edit("EditSync", "8");
    LabelErrorSync = error("LabelErrorSync", "0 - 14,0 (8 for primary ECDIS, 12 for backup)", 288);
    y += kRow;
    Label7 = label("Label7", "Image Class");
    QStringList classes;
    for (const char* c : kImageClasses) classes << c;
    cbImageClass = list("cbImageClass", classes, 120);
    Label8 = label("Label8", "Image Identifier", 330, 140);
    EditImageIdentifier = new QLineEdit("1", this);
    EditImageIdentifier->setObjectName("EditImageIdentifier");
    EditImageIdentifier->setGeometry(476, y, 60, 28);
    y += kRow;
    LabelErrorImageIdentifier = error("LabelErrorImageIdentifier", "Blank or 1-1000", 400);
    y += kRow - 8;
    Label10 = label("Label10", "Location (must be unique)");
    EditLocation = edit("EditLocation", "No1", 250);
    LabelErrorLocation = error("LabelErrorLocation", kLocationTooLongText, 458);
    y += kRow;
    auto button = [&](const char* name, const char* text, int x) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(x, y, 110, 34);
        return b;
    };
    ButtonLock = button("ButtonLock", "&Lock", 100);
    ButtonLock->setEnabled(false);
    ButtonSave = button("ButtonSave", "&Save", 228);
    ButtonSave->setEnabled(false);
    ButtonCancel = button("ButtonCancel", "&Cancel", 356);
    ButtonCancel->setDefault(true);
    // The tab order of the form: the buttons first, the synchronisation and the protocol last.
    const std::initializer_list<QWidget*> tabOrder = {ButtonCancel, ButtonSave, cbMulticastPort, EditDestinationSFI,
                                                      EditDevice, EditChannel, EditScreenInterval, cbImageClass,
                                                      EditImageIdentifier, EditLocation, ButtonLock, EditSync,
                                                      cbProtocol};
    for (auto at = tabOrder.begin(); std::next(at) != tabOrder.end(); ++at) setTabOrder(*at, *std::next(at));
    // 568 x 407, wider where an error text needs it in the installed font (which is wider than
    // the face the form was laid out for): no error text is cut at the window's edge.
    const std::initializer_list<QLabel*> errors = {LabelErrorDestinationSFI, LabelErrorDevice, LabelErrorChannel,
                                                   LabelErrorScreenInterval, LabelErrorSync, LabelErrorImageIdentifier,
                                                   LabelErrorLocation};
    int width = 568;
    const auto fit = [&width](const QLabel* l) { width = std::max(width, l->x() + l->sizeHint().width() + 4); };
    for (const QLabel* l : errors) fit(l);
    LabelErrorLocation->setText(kLocationBlankText);  // its other text
    fit(LabelErrorLocation);
    LabelErrorLocation->setText(kLocationTooLongText);
    for (QLabel* l : errors) l->resize(width - l->x() - 4, l->height());
    setFixedSize(width, 407);
    vcl::CentreOnScreen(*this);
    BindEvents();
}

void TConfigWin::BindEvents() {
    connect(cbProtocol, QOverload<int>::of(&QComboBox::activated), this, [this] { cbProtocolChange(); });
    connect(cbMulticastPort, QOverload<int>::of(&QComboBox::activated), this, [this] { cbMulticastPortChange(); });
    connect(cbImageClass, QOverload<int>::of(&QComboBox::activated), this, [this] { cbImageClassChange(); });
    connect(EditDestinationSFI, &QLineEdit::textChanged, this, [this] { EditDestinationSFIChange(); });
    connect(EditDevice, &QLineEdit::textChanged, this, [this] { EditDeviceChange(); });
    connect(EditChannel, &QLineEdit::textChanged, this, [this] { EditChannelChange(); });
    connect(EditScreenInterval, &QLineEdit::textChanged, this, [this] { EditScreenIntervalChange(); });
    connect(EditSync, &QLineEdit::textChanged, this, [this] { EditSyncChange(); });
    connect(EditImageIdentifier, &QLineEdit::textChanged, this, [this] { EditImageIdentifierChange(); });
    connect(EditLocation, &QLineEdit::textChanged, this, [this] { EditLocationChange(); });
    connect(ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(); });
    connect(ButtonLock, &QPushButton::clicked, this, [this] { ButtonLockClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
}

bool TConfigWin::IsDestinationSfiValid() const {
    const std::string& s = config.destination_sfi;
    if (s == "XXXXXX") return true;
    if (s.size() != 6) return false;
    const auto number = [](const std::string& t) { return Number(QString::fromStdString(t)); };
    return number(s.substr(2, 4)) != -1 && number(s.substr(0, 2)) == -1;
}

bool TConfigWin::IsSyncValid() const {
    return !std::isnan(config.sync_start) && config.sync_start >= 0.0f && config.sync_start <= 14.0f;
}

bool TConfigWin::IsDeviceValid() const { return config.image_device >= 1 && config.image_device <= 255; }
bool TConfigWin::IsChannelValid() const { return config.image_channel >= 1 && config.image_channel <= 255; }
bool TConfigWin::IsScreenIntervalValid() const {
    return config.screenshot_interval_sec >= 10 && config.screenshot_interval_sec <= 3600;
}
bool TConfigWin::IsBlockIntervalValid() const { return config.block_interval_ms >= 1 && config.block_interval_ms <= 1000; }
bool TConfigWin::IsImageIdentifierValid() const {
    return config.image_identifier >= 0 && config.image_identifier <= 1000;
}
bool TConfigWin::IsLocationValid() const { return !config.location.empty() && config.location.size() <= 32; }

bool TConfigWin::IsConfigValid() const {
    return IsDestinationSfiValid() && IsDeviceValid() && IsChannelValid() && IsScreenIntervalValid() && IsSyncValid() &&
           IsBlockIntervalValid() && IsImageIdentifierValid() && IsLocationValid();
}

void TConfigWin::AfterChange() {
    ButtonSave->setEnabled(IsConfigValid());
    ButtonLock->setEnabled(IsConfigValid());
}

void TConfigWin::ShowSyncRow(bool resetToDefault) {
    const bool synchronised = config.screenshot_interval_sec == 15;
    MulticastManager* m = mainWin_.Multicast();
    if (synchronised) {
        if (resetToDefault && m) EditSync->setText(SyncText(m->DefaultSyncStart()));
        LabelErrorSync->setVisible(!IsSyncValid());
    } else {
        LabelErrorSync->hide();
        if (m) EditSync->setText(SyncText(m->DefaultSyncStart()));
    }
    LabelSync->setVisible(synchronised);
    EditSync->setVisible(synchronised);
}

void TConfigWin::FormShow() {
    MulticastManager* m = mainWin_.Multicast();
    if (m == nullptr) return;
    m->GetConfig(config);
    if (config.multicast_port >= 60026 && config.multicast_port <= 60030)
        cbMulticastPort->setCurrentIndex(config.multicast_port - 60026);
    cbProtocol->setCurrentIndex(config.protocol_version);
    EditDestinationSFI->setText(QString::fromStdString(config.destination_sfi));
    EditDevice->setText(QString::number(config.image_device));
    EditChannel->setText(QString::number(config.image_channel));
    EditScreenInterval->setText(QString::number(config.screenshot_interval_sec));
    EditSync->setText(SyncText(config.sync_start));
    LabelErrorDestinationSFI->setVisible(!IsDestinationSfiValid());
    LabelErrorDevice->setVisible(!IsDeviceValid());
    LabelErrorChannel->setVisible(!IsChannelValid());
    LabelErrorScreenInterval->setVisible(!IsScreenIntervalValid());
    ShowSyncRow(false);
    for (int i = 0; i < cbImageClass->count(); ++i)
        if (cbImageClass->itemText(i).toStdString() == config.image_class) {
            cbImageClass->setCurrentIndex(i);
            break;
        }
    EditImageIdentifier->setText(config.image_identifier == 0 ? QString() : QString::number(config.image_identifier));
    EditLocation->setText(QString::fromStdString(config.location));
    ButtonSave->setEnabled(false);
    const bool locked = config.locked;
    ButtonLock->setText(locked ? "Locked" : "&Lock");
    ButtonLock->setEnabled(!locked && IsConfigValid());
    for (QWidget* w : std::initializer_list<QWidget*>{
             LabelMulticastPort, cbMulticastPort, Label2, EditDestinationSFI, Label3, EditDevice, Label4, EditChannel,
             Label5, EditScreenInterval, Label7, cbImageClass, Label8, EditImageIdentifier, Label10, EditLocation,
             EditSync, LabelSync, Label1, cbProtocol})
        w->setEnabled(!locked);
}

void TConfigWin::cbProtocolChange() {
    config.protocol_version = cbProtocol->currentIndex();
    AfterChange();
}

void TConfigWin::cbMulticastPortChange() {
    if (cbMulticastPort->currentIndex() >= 0) config.multicast_port = 60026 + cbMulticastPort->currentIndex();
    AfterChange();
}

void TConfigWin::EditDestinationSFIChange() {
    config.destination_sfi = EditDestinationSFI->text().toStdString();
    LabelErrorDestinationSFI->setVisible(!IsDestinationSfiValid());
    AfterChange();
}

void TConfigWin::EditDeviceChange() {
    config.image_device = Number(EditDevice->text());
    LabelErrorDevice->setVisible(!IsDeviceValid());
    AfterChange();
}

void TConfigWin::EditChannelChange() {
    config.image_channel = Number(EditChannel->text());
    LabelErrorChannel->setVisible(!IsChannelValid());
    AfterChange();
}

void TConfigWin::EditScreenIntervalChange() {
    config.screenshot_interval_sec = Number(EditScreenInterval->text());
    LabelErrorScreenInterval->setVisible(!IsScreenIntervalValid());
    ShowSyncRow(true);
    AfterChange();
}

void TConfigWin::EditSyncChange() {
    // The error label writes the limit with a comma ("14,0"), the field shows a point: either
    // reads as the decimal mark, whatever the system's locale.
    bool ok = false;
    const float v = QString(EditSync->text()).replace(u',', u'.').toFloat(&ok);
    config.sync_start = ok ? v : -1.0f;
    LabelErrorSync->setVisible(!IsSyncValid());
    AfterChange();
}

void TConfigWin::cbImageClassChange() {
    const int i = cbImageClass->currentIndex();
    if (i >= 0) config.image_class = kImageClasses[i];
    AfterChange();
}

void TConfigWin::EditImageIdentifierChange() {
    const QString text = EditImageIdentifier->text();
    config.image_identifier = text.isEmpty() ? 0 : Number(text);
    LabelErrorImageIdentifier->setVisible(!IsImageIdentifierValid());
    AfterChange();
}

void TConfigWin::EditLocationChange() {
    config.location = EditLocation->text().toStdString();
    if (config.location.empty()) LabelErrorLocation->setText(kLocationBlankText);
    if (config.location.size() > 32) LabelErrorLocation->setText(kLocationTooLongText);
    LabelErrorLocation->setVisible(!IsLocationValid());
    AfterChange();
}

void TConfigWin::ButtonSaveClick() {
    MulticastManager* m = mainWin_.Multicast();
    if (m == nullptr) return;
    if (m->WriteConfig(win::ProgramPath("Scrindel.ini").string(), config)) {
        hide();
        mainWin_.ReloadConfig();
        return;
    }
    std::string error = m->TakeLastError();
    if (error.empty()) error = "Error MCE-699";
    mainWin_.SetStatus(error, true);
    vcl::ShowMessageBox(error, "Scrindel config error", vcl::MB_OK | vcl::MB_ICONERROR);
}

void TConfigWin::ButtonLockClick() {
    using namespace vcl;
    if (ShowMessageBox("WARNING: Locking in the config will prevent further changes to these settings! Proceed?",
                       "Scrindel Configuration", MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    if (ShowMessageBox("Locking config from changes. Are you sure?", "Scrindel Configuration",
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    config.locked = true;
    ButtonSaveClick();
    hide();
    mainWin_.ConfigPending = true;
}

void TConfigWin::ButtonCancelClick() { hide(); }

void TConfigWin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

}  // namespace korvan::scrindel
