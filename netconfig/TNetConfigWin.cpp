/*
 * Lets the operator edit the network values and keeps them in an ini file. Values travel from file
 * to members to controls when the dialog is shown, and from controls to members to file on Save or
 * Lock, after which the file is read back. In between, edits stay in the controls: a change only
 * sets Modified and validates again, which decides the buttons. The host is called around reads
 * and writes to supply defaults and take results, so the order of those calls matters.
 */
#include "netconfig/TNetConfigWin.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <cctype>
#include <cstdlib>
#include <exception>

#include "netconfig/IsValidIPv4.h"
#include "netconfig/NetConfigHost.h"
#include "platform/vcl/CentreOnScreen.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/ExceptionClass.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"

namespace korvan::netconfig {
namespace {

constexpr const char* kSection = "Network";
constexpr const char* kCaption = "Network Configuration";
const QColor kMaroon(0x80, 0x00, 0x00);

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The reader's rule: at least 6 characters, two capitals and four digits first.
bool IsFileSfiValid(const std::string& s) {
    return s.size() >= 6 && IsUpper(s[0]) && IsUpper(s[1]) && IsDigit(s[2]) && IsDigit(s[3]) &&
           IsDigit(s[4]) && IsDigit(s[5]);
}

// The dialog's rule: exactly "EI" or "EC" and four digits.
bool IsDialogSfiValid(const std::string& s) {
    // Narrower than the reader's rule: "AB1234" and "EI12345" are read from a file but fail here,
    // so the dialog shows them with the hint and keeps Save and Lock off until they are edited.
    return s.size() == 6 && (s.rfind("EI", 0) == 0 || s.rfind("EC", 0) == 0) && IsDigit(s[2]) &&
           IsDigit(s[3]) && IsDigit(s[4]) && IsDigit(s[5]);
}


std::string Text(const QComboBox* box) { return box->currentText().toStdString(); }

}  // namespace

std::filesystem::path TNetConfigWin::NetworkIniPath() { return win::ProgramPath("Network.ini"); }

// A missing file gives false; this overload of exists throws when the query itself fails.
bool TNetConfigWin::NetworkIniExists() { return std::filesystem::exists(NetworkIniPath()); }

TNetConfigWin::TNetConfigWin(HostForNetConfig& host, QWidget* parent) : QDialog(parent), host_(host) {
    setObjectName("NetConfigWin");
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(345, 274);
    vcl::CentreOnScreen(*this);
    setFont(vcl::FormFont("Haettenschweiler", 20));

    gbSFI = new QGroupBox(" System Function ID (SFI) ", this);
    gbSFI->setObjectName("gbSFI");
    gbSFI->setGeometry(8, 4, 329, 64);
    EditSFI = new QLineEdit("EI9999", gbSFI);
    EditSFI->setObjectName("EditSFI");
    EditSFI->setGeometry(12, 26, 90, 28);
    lblErrorSFI = new QLabel("EIxxxx or ECxxxx (xxxx=0000-9999)", gbSFI);
    lblErrorSFI->setObjectName("lblErrorSFI");
    lblErrorSFI->setGeometry(110, 28, 215, 24);
    QPalette maroon = lblErrorSFI->palette();
    maroon.setColor(QPalette::WindowText, kMaroon);
    lblErrorSFI->setPalette(maroon);
    lblErrorSFI->hide();

    gbNetworks = new QGroupBox(" Networks ", this);
    gbNetworks->setObjectName("gbNetworks");
    gbNetworks->setGeometry(8, 72, 329, 150);
    auto row = [&](const char* labelName, const char* text, const char* boxName, int y, QLabel*& label,
                   QComboBox*& box) {
        label = new QLabel(text, gbNetworks);
        label->setObjectName(labelName);
        label->setGeometry(12, y, 170, 28);
        box = new QComboBox(gbNetworks);
        box->setObjectName(boxName);
        box->setEditable(true);
        box->setGeometry(186, y, 131, 28);
    };
    row("lblIECIP", "IEC 61162-450 IP address", "cmbIECIP", 26, lblIECIP, cmbIECIP);
    row("lblBackupIECIP", "Backup IEC 61162-450 IP", "cmbBackupIECIP", 66, lblBackupIECIP, cmbBackupIECIP);
    row("lblKORVANIP", "KORVAN IP address", "cmbKORVANIP", 106, lblKORVANIP, cmbKORVANIP);

    auto button = [&](const char* name, const char* text, int x) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(x, 232, 101, 34);
        return b;
    };
    ButtonLock = button("ButtonLock", "Lock", 8);
    ButtonLock->setEnabled(false);
    ButtonSave = button("ButtonSave", "Save", 122);
    ButtonSave->setEnabled(false);
    ButtonClose = button("ButtonClose", "Close", 236);
    ButtonClose->setDefault(true);
    // Connected last: the handlers run ValidateInputs, which touches nearly every control, and
    // those pointers are unset until the code above has run.
    BindEvents();
}

void TNetConfigWin::BindEvents() {
    connect(EditSFI, &QLineEdit::textChanged, this, [this] { EditSFIChange(); });
    connect(cmbIECIP, &QComboBox::editTextChanged, this, [this] { cmbIECIPChange(); });
    connect(cmbBackupIECIP, &QComboBox::editTextChanged, this, [this] { cmbBackupIECIPChange(); });
    connect(cmbKORVANIP, &QComboBox::editTextChanged, this, [this] { cmbKORVANIPChange(); });
    connect(ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(); });
    connect(ButtonLock, &QPushButton::clicked, this, [this] { ButtonLockClick(); });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
}

// The members double as defaults: the host fills them first, then each key found in the file
// replaces its member. An invalid identifier does not stop the read; SfiText keeps its value, the
// addresses are still taken and the host still receives them, but the result is false. An
// exception skips the hand-over to the host and leaves the members assigned so far as they are.
bool TNetConfigWin::ReadNetworkConfig() {
    try {
        host_.CopyFromSenderSettings(*this);
        win::IniFile ini(NetworkIniPath());
        const std::string sfi = ini.ReadString(kSection, "system_function_id", "");
        const bool valid = IsFileSfiValid(sfi);
        if (valid) {
            SfiText = sfi;
        } else {
            ErrorText = "Error NCF-613: Invalid system_function_id in network config, please reconfigure";
            Locked = false;
        }
        IecIp = ini.ReadString(kSection, "iec_ip", IecIp);
        // Has to follow the read of iec_ip, since the host is handed the dialog and may look at
        // IecIp. The default is an argument, so the host is asked even when the key is present.
        BackupIecIp = ini.ReadString(kSection, "backup_iec_ip", host_.BackupIecIpDefault(*this));
        KorvanIp = ini.ReadString(kSection, "korvan_ip", KorvanIp);
        // With an invalid identifier the key is not even read, so "locked=1" cannot undo the
        // unlocking above and keep the operator from entering a valid one.
        if (valid) Locked = ini.ReadBool(kSection, "locked", Locked);
        host_.CopyToSenderSettings(*this);
        return valid;
    } catch (const std::exception& e) {
        ErrorText = "Error NCF-611: " + win::ExceptionClassName(e);
        return false;
    }
}

bool TNetConfigWin::WriteNetworkConfig() {
    try {
        win::IniFile ini(NetworkIniPath());
        win::IniFile::BatchScope batch(ini);
        ini.WriteString(kSection, "system_function_id", SfiText);
        ini.WriteString(kSection, "iec_ip", IecIp);
        ini.WriteString(kSection, "backup_iec_ip", BackupIecIp);
        ini.WriteString(kSection, "korvan_ip", KorvanIp);
        ini.WriteString(kSection, "locked", Locked ? "1" : "0");
        // A failed commit returns its own error text, while an exception gives only its class
        // name; both end in false with the same prefix.
        const win::WriteResult written = batch.Commit();
        if (!written) {
            ErrorText = "Error QVE-610: " + written.error;
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        ErrorText = "Error QVE-610: " + win::ExceptionClassName(e);
        return false;
    }
}

void TNetConfigWin::SetLabelFault(QLabel* label, bool fault) {
    QPalette p = label->palette();
    // The normal colour comes from the dialog's palette, because the label's own may still hold
    // the maroon of an earlier fault.
    p.setColor(QPalette::WindowText, fault ? kMaroon : palette().color(QPalette::WindowText));
    label->setPalette(p);
}

void TNetConfigWin::ValidateInputs() {
    InputsValid = true;
    const std::string sfi = EditSFI->text().toStdString();
    const bool sfiValid = IsDialogSfiValid(sfi);
    lblErrorSFI->setVisible(!sfiValid);
    if (!sfiValid) InputsValid = false;

    const std::string iec = Text(cmbIECIP), backup = Text(cmbBackupIECIP), korvan = Text(cmbKORVANIP);
    // The IEC and backup addresses may be left empty; the third one may not.
    bool iecFault = !iec.empty() && !IsValidIPv4(iec);
    bool backupFault = !backup.empty() && !IsValidIPv4(backup);
    bool korvanFault = !IsValidIPv4(korvan);
    if (iec == korvan && korvan != "0.0.0.0") iecFault = korvanFault = true;
    if (!backup.empty()) {
        if (backup == korvan) backupFault = korvanFault = true;
        if (iec == backup) iecFault = backupFault = true;
    }
    if (iecFault || backupFault || korvanFault) InputsValid = false;
    SetLabelFault(lblIECIP, iecFault);
    SetLabelFault(lblBackupIECIP, backupFault);
    SetLabelFault(lblKORVANIP, korvanFault);

    ButtonSave->setEnabled(Modified && InputsValid && !Locked);
    // Lock does not ask for Modified, since locking saves by itself. Identifiers ending in 9999
    // can be saved but not locked: "EC9999" leaves Save available and Lock off.
    ButtonLock->setEnabled(InputsValid && !Locked && sfi.size() >= 6 && sfi.substr(2, 4) != "9999");
}

void TNetConfigWin::FormShow() {
    // The result is not needed here: after a failed read the controls are filled from whatever the
    // members hold.
    ReadNetworkConfig();
    EditSFI->setText(QString::fromStdString(SfiText));
    const std::vector<std::string> addresses = host_.LocalAddressList();
    for (QComboBox* box : {cmbIECIP, cmbBackupIECIP, cmbKORVANIP}) {
        // Adding the first item to an empty box also puts it into the edit field, so the stored
        // addresses are set only after the lists are filled.
        box->clear();
        for (const std::string& a : addresses) box->addItem(QString::fromStdString(a));
    }
    cmbIECIP->setEditText(QString::fromStdString(IecIp));
    cmbBackupIECIP->setEditText(QString::fromStdString(BackupIecIp));
    cmbKORVANIP->setEditText(QString::fromStdString(KorvanIp));
    if (Locked) {
        ButtonLock->setText("Locked");
        for (QWidget* w : std::initializer_list<QWidget*>{EditSFI, cmbIECIP, cmbBackupIECIP, cmbKORVANIP, gbSFI,
                                                          gbNetworks, lblIECIP, lblBackupIECIP, lblKORVANIP})
            w->setEnabled(false);
    }
    // Filling the controls above fired the change handlers, which set Modified. It is cleared only
    // now, and the validation after it then turns Save off.
    Modified = false;
    ValidateInputs();
}

// In each of these handlers Modified is set first, because ValidateInputs reads it to decide on
// Save.
void TNetConfigWin::EditSFIChange() { Modified = true; ValidateInputs(); }
void TNetConfigWin::cmbIECIPChange() { Modified = true; ValidateInputs(); }
void TNetConfigWin::cmbBackupIECIPChange() { Modified = true; ValidateInputs(); }
void TNetConfigWin::cmbKORVANIPChange() { Modified = true; ValidateInputs(); }

void TNetConfigWin::ButtonSaveClick() { SaveInputs(); }

// Does not check the inputs itself; it relies on the buttons being enabled only for valid ones.
bool TNetConfigWin::SaveInputs() {
    SfiText = EditSFI->text().toStdString();
    IecIp = Text(cmbIECIP);
    BackupIecIp = Text(cmbBackupIECIP);
    KorvanIp = Text(cmbKORVANIP);
    const bool written = WriteNetworkConfig();
    // The host is told before FormShow, whose read can replace ErrorText and the members that the
    // host may want to look at.
    if (written)
        host_.ApplyToSenderSettings(*this);
    else
        host_.ReportSaveError(*this);
    // Runs after a failed write as well, so the controls then show the members as reread, which
    // may differ from what was typed.
    FormShow();
    return written;
}

void TNetConfigWin::ButtonLockClick() {
    using namespace vcl;
    if (ShowMessageBox("WARNING: Locking in the network config will prevent further changes to these settings! Proceed?",
                       kCaption, MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    if (ShowMessageBox("Locking config from changes. Are you sure?", kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Set before saving, because the write takes the locked key from this member. Both questions
    // come earlier, so an answer other than Yes leaves everything untouched.
    Locked = true;
    // A lock that could not be written is reported as the failed save, not as a lock.
    if (SaveInputs()) host_.ReportLocked(*this);
}

void TNetConfigWin::ButtonCloseClick() {
    using namespace vcl;
    // Asks only about changes that could be saved; invalid inputs are dropped without a question.
    if (!Locked && InputsValid && Modified &&
        ShowMessageBox("You have unsaved network config changes. Close without saving?", kCaption, MB_YESNO) != IDYES)
        return;
    // Only hidden: the object lives on, and the next show reads the file again, which discards
    // unsaved edits.
    hide();
}

void TNetConfigWin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; refreshing then would throw away what the operator has typed.
    if (!event->spontaneous()) FormShow();
}

// QDialog also routes the title bar's close button through reject, so that way out asks the same
// question, and answering No keeps the dialog open.
void TNetConfigWin::reject() { ButtonCloseClick(); }

}  // namespace korvan::netconfig
