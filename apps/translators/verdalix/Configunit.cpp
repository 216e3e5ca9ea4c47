#include "apps/translators/verdalix/Configunit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

#include "apps/translators/common/ConfigFormunit.h"
#include "iec450/PcapBinding.h"
#include "sentences/validation/StrTok.h"

namespace korvan::verdalix {

namespace {
constexpr int kMinInputPort = 1000;
constexpr int kMaxInputPort = 59999;
constexpr int kMaxAddressText = 15;

using translators::MarkFault;
using translators::NumberOr;

bool PortInRange(const QString& text) {
    const int p = NumberOr(text, -1);
    return p >= kMinInputPort && p <= kMaxInputPort;
}

QLineEdit* Edit(const char* name, int width) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setFixedWidth(width);
    return e;
}
}  // namespace

TConfigWin::TConfigWin(config_manager& config, TMainWin& mainWin, QWidget* parent)
    : QWidget(parent, Qt::Window), Config(config), MainWin(mainWin) {
    setObjectName("ConfigWin");
    setWindowTitle("Verdalix Configuration");
    QFont f("Haettenschweiler");
    f.setPixelSize(20);
    setFont(f);
    BuildForm();
    translators::SetConfigWindowFrame(this, QSize(345, 564), ButtonClose);
}

std::array<QCheckBox*, 5> TConfigWin::Switches() const {
    return {cbIgnoreXdrSyntax, cbIgnoreTrcTrdSyntax, cbAllowDoubleLength, cbConvertPfecToOld, cbSkipNmeaValidation};
}

void TConfigWin::BuildForm() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    lblInIP = new QLabel("Input adapter IP address");
    cmbInIP = new QComboBox;
    cmbInIP->setEditable(true);
    cmbInIP->setObjectName("cmbInIP");
    top->addRow(lblInIP, cmbInIP);
    layout->addLayout(top);
    cbUseVdrDistro = new QCheckBox("Process VDR distribution, ignore juncion boxes");
    cbUseVdrDistro->setObjectName("cbUseVdrDistro");
    layout->addWidget(cbUseVdrDistro);
    // The distribution box takes the place of the junction boxes when the feed is chosen.
    gbDistro = new QGroupBox(" VDR Distribution ");
    layout->addWidget(gbDistro);
    for (int j = 0; j < 2; ++j) {
        const size_t i = static_cast<size_t>(j);
        gbVdr[i] = new QGroupBox(QString(" VDR Junction box %1 ").arg(j + 1));
        gbVdr[i]->setObjectName(j == 0 ? "gbVdr1" : "gbVdr2");
        auto* form = new QFormLayout(gbVdr[i]);
        lblVdrSrc[i] = new QLabel("IP address");
        lblVdrSrc[i]->setObjectName(j == 0 ? "lblVdr1Src" : "lblVdr2Src");
        lblVdrDest[i] = new QLabel("Destination IP address");
        lblVdrDest[i]->setObjectName(j == 0 ? "lblVdr1Dest" : "lblVdr2Dest");
        lblVdrPort[i] = new QLabel("Destination IP port");
        lblVdrPort[i]->setObjectName(j == 0 ? "lblVdr1Port" : "lblVdr2Port");
        edVdrSrc[i] = Edit(j == 0 ? "edVdr1Src" : "edVdr2Src", 121);
        edVdrDest[i] = Edit(j == 0 ? "edVdr1Dest" : "edVdr2Dest", 121);
        edVdrPort[i] = Edit(j == 0 ? "edVdr1Port" : "edVdr2Port", 65);
        form->addRow(lblVdrSrc[i], edVdrSrc[i]);
        form->addRow(lblVdrDest[i], edVdrDest[i]);
        form->addRow(lblVdrPort[i], edVdrPort[i]);
        layout->addWidget(gbVdr[i]);
    }
    layout->addStretch(1);
    gbDistro->setObjectName("gbDistro");
    auto* distro = new QFormLayout(gbDistro);
    lblDistroIp = new QLabel("IP address");
    lblDistroPort = new QLabel("IP port");
    edDistroIp = Edit("edDistroIp", 121);
    edDistroPort = Edit("edDistroPort", 65);
    distro->addRow(lblDistroIp, edDistroIp);
    distro->addRow(lblDistroPort, edDistroPort);
    gbDistro->hide();

    auto* out = new QGridLayout;
    lblOutIP = new QLabel("Output adapter IP address");
    cmbOutIP = new QComboBox;
    cmbOutIP->setEditable(true);
    cmbOutIP->setObjectName("cmbOutIP");
    lblOut1 = new QLabel("Output ports");
    EditOutputPort = Edit("EditOutputPort", 57);
    EditOutputPort->setText("14001");
    lblOut2 = new QLabel(" - 14002");
    lblOut2->setObjectName("lblOut2");
    auto* ports = new QHBoxLayout;
    ports->addWidget(EditOutputPort);
    ports->addWidget(lblOut2);
    ports->addStretch(1);
    out->addWidget(lblOutIP, 0, 0);
    out->addWidget(cmbOutIP, 0, 1);
    out->addWidget(lblOut1, 1, 0);
    out->addLayout(ports, 1, 1);
    layout->addLayout(out);

    cbIgnoreXdrSyntax = new QCheckBox("Ignore XDR syntax");
    cbIgnoreTrcTrdSyntax = new QCheckBox("Ignore TRC/TRD syntax");
    cbAllowDoubleLength = new QCheckBox("Allow double length");
    cbConvertPfecToOld = new QCheckBox("Convert PFEC to old");
    cbSkipNmeaValidation = new QCheckBox("Skip NMEA validation");
    auto* switches = new QGridLayout;
    const char* names[] = {"cbIgnoreXdrSyntax", "cbIgnoreTrcTrdSyntax", "cbAllowDoubleLength", "cbConvertPfecToOld",
                           "cbSkipNmeaValidation"};
    int n = 0;
    for (QCheckBox* b : Switches()) {
        b->setObjectName(names[n]);
        switches->addWidget(b, n / 2, n % 2);
        ++n;
        connect(b, &QCheckBox::clicked, this, [this] { EditChange(); });
    }
    layout->addLayout(switches);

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
    layout->addLayout(buttons);

    for (QLineEdit* e : {edVdrSrc[0], edVdrDest[0], edVdrPort[0], edVdrSrc[1], edVdrDest[1], edVdrPort[1], edDistroIp,
                         edDistroPort})
        connect(e, &QLineEdit::textEdited, this, [this] { EditChange(); });
    connect(cmbInIP, &QComboBox::editTextChanged, this, &TConfigWin::cmbInIPChange);
    connect(cmbOutIP, &QComboBox::editTextChanged, this, &TConfigWin::cmbOutIPChange);
    connect(EditOutputPort, &QLineEdit::textEdited, this, &TConfigWin::EditOutputPortChange);
    connect(cbUseVdrDistro, &QCheckBox::clicked, this, [this] { cbUseVdrDistroClick(); });
    connect(ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(); });
    connect(ButtonLock, &QPushButton::clicked, this, [this] { ButtonLockClick(); });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
}

void TConfigWin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TConfigWin::EditChange() {
    Changed = true;
    ValidateSettings();
}

void TConfigWin::cmbInIPChange() {
    Changed = true;
    ValidateSettings();
}

void TConfigWin::cmbOutIPChange() {
    Changed = true;
    ValidateSettings();
}

void TConfigWin::EditOutputPortChange() {
    Changed = true;
    UpdatePortLabels();
    ValidateSettings();
}

void TConfigWin::FormShow() {
    EditOutputPort->setText(QString::number(Config.output_port[0]));
    QStringList adapters;
    for (const std::string& a : iec450::ListAdapterAddresses()) adapters << QString::fromStdString(a);
    for (QComboBox* c : {cmbInIP, cmbOutIP}) {
        c->clear();
        c->addItems(adapters);
    }
    cmbOutIP->setEditText(QString::fromStdString(Config.output_ip));
    cmbInIP->setEditText(QString::fromStdString(Config.input_ip));
    for (size_t i = 0; i < 2; ++i) {
        edVdrSrc[i]->setText(QString::fromStdString(Config.input_src_ip[i]));
        edVdrDest[i]->setText(QString::fromStdString(Config.input_dest_ip[i]));
        edVdrPort[i]->setText(QString::number(Config.input_port[i]));
    }
    cbUseVdrDistro->setChecked(Config.use_vdr_distro);
    edDistroIp->setText(QString::fromStdString(Config.vdr_distro_ip));
    edDistroPort->setText(QString::number(Config.vdr_distro_port));
    const sentences::ValidationSwitches& s = Config.Checks().switches;
    cbIgnoreXdrSyntax->setChecked(s.ignoreXdrSyntax);
    cbIgnoreTrcTrdSyntax->setChecked(s.ignoreTrcTrdSyntax);
    cbAllowDoubleLength->setChecked(s.allowDoubleLength);
    cbConvertPfecToOld->setChecked(Config.Checks().convert_pfec_to_old);
    cbSkipNmeaValidation->setChecked(s.skipNmeaValidation);
    gbDistro->setVisible(Config.use_vdr_distro);
    for (QGroupBox* g : gbVdr) g->setVisible(!Config.use_vdr_distro);
    UpdatePortLabels();
    if (Config.locked) {
        ButtonLock->setText("Locked");
        for (QWidget* w : std::initializer_list<QWidget*>{EditOutputPort, lblOut1, lblOut2, lblInIP, lblOutIP, cmbInIP,
                                                          cmbOutIP, gbVdr[0], gbVdr[1], gbDistro, cbUseVdrDistro})
            w->setEnabled(false);
        for (QCheckBox* b : Switches()) b->setEnabled(false);
    }
    Changed = false;
    ValidateSettings();
}

void TConfigWin::UpdatePortLabels() {
    bool ok = false;
    const int n = EditOutputPort->text().trimmed().toInt(&ok);
    if (ok) lblOut2->setText(QString(" - %1").arg(n + 1));
}

bool TConfigWin::IsValidIPAddress(const QString& text) {
    const std::string trimmed = text.trimmed().toStdString();
    if (trimmed.size() > kMaxAddressText) return false;
    std::vector<char> buffer(trimmed.begin(), trimmed.end());
    buffer.push_back(0);
    sentences::CStrTok tok;
    tok.keepEmpty = true;
    int fields = 0;
    for (const char* f = tok.FirstToken(buffer.data(), "."); f != nullptr; f = tok.NextToken(".")) {
        ++fields;
        const int v = NumberOr(QString(f), -1);
        if (*f == 0 || v < 0 || v > 255) return false;
    }
    return fields == 4;
}

void TConfigWin::ValidateSettings() {
    Valid = true;
    auto check = [this](QLabel* label, bool ok) {
        MarkFault(label, !ok);
        Valid = Valid && ok;
    };
    check(lblOut1, translators::IsValidFirstOutputPort(NumberOr(EditOutputPort->text(), -1), 2));
    check(lblOutIP, IsValidIPAddress(cmbOutIP->currentText()));
    check(lblInIP, IsValidIPAddress(cmbInIP->currentText()));
    for (size_t i = 0; i < 2; ++i) {
        check(lblVdrSrc[i], IsValidIPAddress(edVdrSrc[i]->text()));
        check(lblVdrDest[i], IsValidIPAddress(edVdrDest[i]->text()));
        check(lblVdrPort[i], PortInRange(edVdrPort[i]->text()));
    }
    check(lblDistroIp, IsValidIPAddress(edDistroIp->text()));
    check(lblDistroPort, PortInRange(edDistroPort->text()));
    ButtonSave->setEnabled(Changed && Valid && !Config.locked);
    ButtonLock->setEnabled(Valid && !Config.locked);
}

void TConfigWin::cbUseVdrDistroClick() {
    const bool distro = cbUseVdrDistro->isChecked();
    gbDistro->setVisible(distro);
    for (QGroupBox* g : gbVdr) g->setVisible(!distro);
    EditChange();
}

void TConfigWin::ButtonSaveClick() {
    const int first = NumberOr(EditOutputPort->text(), kFirstOutputPort);
    Config.output_port = {first, first + 1};
    Config.output_ip = cmbOutIP->currentText().toStdString();
    Config.input_ip = cmbInIP->currentText().toStdString();
    for (size_t i = 0; i < 2; ++i) {
        Config.input_src_ip[i] = edVdrSrc[i]->text().toStdString();
        Config.input_dest_ip[i] = edVdrDest[i]->text().toStdString();
        Config.input_port[i] = NumberOr(edVdrPort[i]->text(), Config.input_port[i]);
    }
    Config.use_vdr_distro = cbUseVdrDistro->isChecked();
    Config.vdr_distro_ip = edDistroIp->text().toStdString();
    Config.vdr_distro_port = NumberOr(edDistroPort->text(), Config.vdr_distro_port);
    sentences::ValidationSwitches& s = Config.Checks().switches;
    s.ignoreXdrSyntax = cbIgnoreXdrSyntax->isChecked();
    s.ignoreTrcTrdSyntax = cbIgnoreTrcTrdSyntax->isChecked();
    s.allowDoubleLength = cbAllowDoubleLength->isChecked();
    Config.Checks().convert_pfec_to_old = cbConvertPfecToOld->isChecked();
    s.skipNmeaValidation = cbSkipNmeaValidation->isChecked();
    if (!Config.save_config()) {
        const std::string e = Config.get_error();
        MainWin.SetStatus(e.empty() ? "Error QVE-614" : e, true);
    }
    MainWin.Restart();
    FormShow();
}

void TConfigWin::ButtonLockClick() {
    if (!translators::ConfirmLock("Verdalix")) return;
    Config.locked = true;
    ButtonSaveClick();
    MainWin.SetStatus("Configuration locked", true);
}

void TConfigWin::ButtonCloseClick() {
    if (!Config.locked && Valid && Changed && !translators::ConfirmDiscardChanges("Verdalix")) return;
    hide();
}

}  // namespace korvan::verdalix
