/*
 * Loads, checks, edits and saves the route transfer settings in the RTZ section of Network.ini.
 * FormShow reads the file into the fields and copies them to the controls; each edit goes through
 * ControlChange to ValidateControls, which sets the error labels, the window height and the
 * buttons. The fields take the edited values only in ButtonSaveClick, which writes them and then
 * runs FormShow again. Locking is a save with Locked set. While Loading is true, control signals
 * are ignored.
 */
#include "apps/setup/window/Rtzconfigunit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <fstream>

#include "apps/setup/window/FormControls.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/ExceptionClass.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"

namespace korvan::setup {

namespace {

constexpr const char* kSection = "RTZ";
constexpr const char* kErrorCaption = "RTZ configuration error";
// Both ranges include their ends. They also fix the length of the two port lists, where an item's
// index is its port minus the first port.
constexpr int kFirstRtzPort = 60021, kLastRtzPort = 60025;
constexpr int kFirstRrtPort = 60001, kLastRrtPort = 60016;
// The index in the report port list: 60001 + 3 = 60004.
constexpr int kNavdItem = 3;  // the report port 60004
// One name for each port from 60001 to 60016, in port order. The constructor indexes this by list
// item, so a wider port range needs more names.
constexpr const char* kReportGroups[] = {"MISC", "TGTD", "SATD", "NAVD", "VDRD", "RCOM", "TIME", "PROP",
                                         "USR1", "USR2", "USR3", "USR4", "USR5", "USR6", "USR7", "USR8"};

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Reads the first six characters without checking the length, so callers must make sure that there
// are at least six. Anything after them is not looked at.
bool SfiForm(const std::string& s)
{
    for (std::size_t i = 0; i < 6; ++i) {
        const char c = s[i];
        if (i < 2 ? (c < 'A' || c > 'Z') : (c < '0' || c > '9')) return false;
    }
    return true;
}

// Blanks around the number are allowed. Empty text, other characters and a number too large for an
// int all give the fallback.
int NumberOr(const QString& text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// Created hidden; ValidateControls decides when it shows.
QLabel* ErrorLabel(const char* text, QWidget* parent, int x, int y)
{
    QLabel* label = Caption(parent, text, x, y);
    label->setStyleSheet("color: #800000");
    label->hide();
    return label;
}

}  // namespace

// The strict test for text typed into the form: two capitals and four digits, nothing more.
bool IsValidSfi(const std::string& sfi) { return sfi.size() == 6 && SfiForm(sfi); }
// The looser test for the value read from the file, which may be longer. "AB12345" passes here but
// fails IsValidSfi, so the form then marks it as wrong.
bool IsTakenSfi(const std::string& sfi) { return sfi.size() >= 6 && SfiForm(sfi); }

std::filesystem::path TRTZConfigWin::NetworkIniPath() { return win::ProgramPath("Network.ini"); }

TRTZConfigWin::TRTZConfigWin(QWidget* parent) : QDialog(parent)
{
    setObjectName("RTZConfigWin");
    setWindowTitle("RTZ Route Transfer configuration");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(380, kRtzHeightPlain);

    cbEnableRTZTransfer = Named(new QCheckBox("Enable RTZ Route Transfer", this), "cbEnableRTZTransfer",
                                QRect(12, 12, 240, 22));
    lblSFI = Caption(this, "Destination SFI", 12, 44);
    EditDestinationSFI = Named(new QLineEdit(this), "EditDestinationSFI", QRect(120, 40, 80, 24));
    lblErrorSFI = ErrorLabel("YYxxxx (YY=AA-ZZ, xxxx=0000-9999)", this, 206, 44);
    // The window is as wide as the SFI's error text needs in the font in use.
    setFixedWidth(std::max(width(), lblErrorSFI->x() + lblErrorSFI->sizeHint().width() + 12));
    sbAdvanced = Named(new QToolButton(this), "sbAdvanced", QRect(12, 76, 90, 26));
    sbAdvanced->setText("Advanced");
    sbAdvanced->setCheckable(true);

    // The rows from here on lie below the three buttons, whose lower edge is at 152. The window
    // height set by SetHeight decides whether they are in view.
    Caption(this, "Protocol", 12, 180);
    cbProtocol = Named(new QComboBox(this), "cbProtocol", QRect(120, 176, 180, 24));
    cbProtocol->addItems({"IEC 61162-450:2011", "IEC 61162-450:2016", "IEC 61162-450:2018"});
    lblRTZPort = Caption(this, "RTZ Port", 12, 214);
    cbRTZPort = Named(new QComboBox(this), "cbRTZPort", QRect(120, 210, 250, 24));
    // The last part of the address runs in step with the port: item 4 is 60025 with 239.192.0.25.
    for (int n = 0; n <= kLastRtzPort - kFirstRtzPort; ++n)
        cbRTZPort->addItem(QString("%1    (IP: 239.192.0.%2)").arg(kFirstRtzPort + n).arg(21 + n));
    lblRRTPort = Caption(this, "RRT Port", 12, 248);
    cbRRTPort = Named(new QComboBox(this), "cbRRTPort", QRect(120, 244, 250, 24));
    for (int n = 0; n <= kLastRrtPort - kFirstRrtPort; ++n)
        cbRRTPort->addItem(QString("%1    (%2, IP: 239.192.0.%3)").arg(kReportGroups[n]).arg(kFirstRrtPort + n).arg(1 + n));
    lblDevice = Caption(this, "Device", 12, 282);
    EditDevice = Named(new QLineEdit(this), "EditDevice", QRect(120, 278, 60, 24));
    lblErrorDevice = ErrorLabel("1 - 255", this, 188, 282);
    lblChannel = Caption(this, "Channel", 12, 316);
    EditChannel = Named(new QLineEdit(this), "EditChannel", QRect(120, 312, 60, 24));
    lblErrorChannel = ErrorLabel("1 - 255", this, 188, 316);

    const auto button = [this](const char* text, const char* name, const QRect& place) {
        auto* b = Named(new QPushButton(text, this), name, place);
        b->setAutoDefault(false);  // Enter closes the window
        return b;
    };
    ButtonLock = button("Lock", "ButtonLock", QRect(12, 124, 80, 28));
    ButtonSave = button("Save", "ButtonSave", QRect(100, 124, 80, 28));
    ButtonClose = button("Close", "ButtonClose", QRect(188, 124, 80, 28));
    ButtonNetworkConfig = button("Configure Network", "ButtonNetworkConfig", QRect(230, 76, 138, 28));

    // Connected only after all controls exist, because filling the lists already sends index
    // changes and ValidateControls uses nearly every control.
    connect(ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(); });
    connect(ButtonLock, &QPushButton::clicked, this, [this] { ButtonLockClick(); });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    connect(sbAdvanced, &QToolButton::clicked, this, [this] { sbAdvancedClick(); });
    connect(ButtonNetworkConfig, &QPushButton::clicked, this, [this] { ButtonNetworkConfigClick(); });
    connect(cbEnableRTZTransfer, &QCheckBox::clicked, this, &TRTZConfigWin::cbEnableRTZTransferClick);
    connect(EditDestinationSFI, &QLineEdit::textChanged, this, &TRTZConfigWin::EditDestinationSFIChange);
    connect(cbRTZPort, &QComboBox::currentIndexChanged, this, &TRTZConfigWin::cbRTZPortChange);
    connect(cbRRTPort, &QComboBox::currentIndexChanged, this, &TRTZConfigWin::cbRRTPortChange);
    connect(EditDevice, &QLineEdit::textChanged, this, &TRTZConfigWin::EditDeviceChange);
    connect(EditChannel, &QLineEdit::textChanged, this, &TRTZConfigWin::EditChannelChange);
    connect(cbProtocol, &QComboBox::currentIndexChanged, this, &TRTZConfigWin::cbProtocolChange);
}

// The present field values serve as defaults, so a key absent from the file leaves its field
// unchanged. False means that ErrorText is set, not that nothing was loaded: after a range error
// the values read are still in the fields, so that the form can show them.
bool TRTZConfigWin::ReadRtzConfig()
{
    ErrorText.clear();
    try {
        const std::filesystem::path file = NetworkIniPath();
        // A file that does not exist is no error and leads to the defaults. Only one that exists
        // but cannot be opened stops the read here.
        if (std::filesystem::exists(file) && !std::ifstream(file, std::ios::binary).is_open()) {
            ErrorText = "Error RTZ-612: Failed to read network config file";
            return false;
        }
        win::IniFile ini(file);
        Locked = ini.ReadBool(kSection, "rtz_locked", Locked);
        TransferEnabled = ini.ReadBool(kSection, "rtz_transfer_enabled", TransferEnabled);
        const std::string sfi = ini.ReadString(kSection, "destination_sfi", DestinationSfi);
        const int protocol = ini.ReadInteger(kSection, "protocol_version", ProtocolVersion);
        const int rtzPort = ini.ReadInteger(kSection, "multicast_port", MulticastPort);
        const int rrtPort = ini.ReadInteger(kSection, "rrt_multicast_port", RrtMulticastPort);
        const int device = ini.ReadInteger(kSection, "image_device", ImageDevice);
        const int channel = ini.ReadInteger(kSection, "image_channel", ImageChannel);
        // A later fault replaces the text of an earlier one, so only the last is reported: with
        // protocol 7 and channel 0 the user sees RTZ-618. The lock is lifted in memory only; the
        // file keeps its entry until the next save.
        const auto fault = [this](const char* text) {
            ErrorText = text;
            Locked = false;  // so that the settings can be corrected
        };
        // While transfer is off any identifier is accepted, even an empty one. A refused
        // identifier is not copied, so the field keeps its previous value.
        if (!TransferEnabled || IsTakenSfi(sfi))
            DestinationSfi = sfi;
        else
            fault("Error RTZ-613: Invalid destination SFI in network config, please reconfigure");
        ProtocolVersion = protocol;
        MulticastPort = rtzPort;
        RrtMulticastPort = rrtPort;
        ImageDevice = device;
        ImageChannel = channel;
        // The ranges matter only while transfer is on. With it off, odd values load without a
        // message, and ValidateControls judges the ports, device and channel again in the form.
        if (TransferEnabled) {
            if (!InRange(protocol, 0, 2)) fault("Error RTZ-619: Invalid Protocol in network config, please reconfigure");
            if (!InRange(rtzPort, kFirstRtzPort, kLastRtzPort))
                fault("Error RTZ-615: Invalid RTZ Port in network config, please reconfigure");
            if (!InRange(rrtPort, kFirstRrtPort, kLastRrtPort))
                fault("Error RTZ-616: Invalid RRT Port in network config, please reconfigure");
            if (!InRange(device, 1, 255))
                fault("Error RTZ-617: Invalid Device value in network config, please reconfigure");
            if (!InRange(channel, 1, 255))
                fault("Error RTZ-618: Invalid Channel value in network config, please reconfigure");
        }
    } catch (const std::exception& e) {
        ErrorText = "Error RTZ-611: " + win::ExceptionClassName(e);
        return false;
    }
    return ErrorText.empty();
}

// Writes all the fields, the lock included, and returns false with ErrorText set on failure. It
// does not check the values; that is left to ValidateControls, which enables the buttons that lead
// here.
bool TRTZConfigWin::WriteRtzConfig()
{
    try {
        win::IniFile ini(NetworkIniPath());
        {
            // The inner block ends the batch before LastWriteResult is asked below, so the order
            // of the two must stay.
            win::IniFile::BatchScope batch(ini);
            ini.WriteBool(kSection, "rtz_transfer_enabled", TransferEnabled);
            ini.WriteInteger(kSection, "protocol_version", ProtocolVersion);
            ini.WriteString(kSection, "destination_sfi", DestinationSfi);
            ini.WriteInteger(kSection, "multicast_port", MulticastPort);
            ini.WriteInteger(kSection, "rrt_multicast_port", RrtMulticastPort);
            ini.WriteInteger(kSection, "image_device", ImageDevice);
            ini.WriteInteger(kSection, "image_channel", ImageChannel);
            ini.WriteBool(kSection, "rtz_locked", Locked);
        }
        if (!ini.LastWriteResult()) {
            ErrorText = "Error RTZ-609: Failed to write network config file";
            return false;
        }
    } catch (const std::exception& e) {
        ErrorText = "Error RTZ-610: " + win::ExceptionClassName(e);
        return false;
    }
    return true;
}

void TRTZConfigWin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Runs on every show and after every save, so the form starts from the file's contents and edits
// not saved are dropped.
void TRTZConfigWin::FormShow()
{
    // Setting texts and list indexes sends the same signals as typing does. Without this flag,
    // filling the form would count as a change and validate half-filled controls.
    Loading = true;
    // A failed read does not stop the form: after the message it is filled with what the fields
    // hold, so that the user can correct it.
    if (!ReadRtzConfig()) {
        vcl::ShowMessageBox(ErrorText, kErrorCaption, vcl::MB_OK | vcl::MB_ICONWARNING | vcl::MB_TASKMODAL);
        ErrorText.clear();
    }
    cbEnableRTZTransfer->setChecked(TransferEnabled);
    EditDestinationSFI->setText(QString::fromStdString(DestinationSfi));
    // A value outside its range selects no item. For the two port lists ValidateControls treats
    // that as invalid until the user picks a port.
    cbProtocol->setCurrentIndex(InRange(ProtocolVersion, 0, 2) ? ProtocolVersion : -1);
    cbRTZPort->setCurrentIndex(InRange(MulticastPort, kFirstRtzPort, kLastRtzPort) ? MulticastPort - kFirstRtzPort : -1);
    cbRRTPort->setCurrentIndex(InRange(RrtMulticastPort, kFirstRrtPort, kLastRrtPort) ? RrtMulticastPort - kFirstRrtPort
                                                                                        : -1);
    EditDevice->setText(QString::number(ImageDevice));
    EditChannel->setText(QString::number(ImageChannel));
    ButtonLock->setText(Locked ? "Locked" : "Lock");
    for (QWidget* w : std::initializer_list<QWidget*>{cbEnableRTZTransfer, EditDestinationSFI, lblSFI, cbRTZPort,
                                                      lblRTZPort, cbRRTPort, lblRRTPort, EditDevice, lblDevice,
                                                      EditChannel, lblChannel})
        w->setEnabled(!Locked);
    // Cleared before the validation below, which therefore leaves Save disabled until the first
    // edit.
    IsChanged = false;
    Loading = false;
    ValidateControls();
}

// Starts from valid and lets each check only take that away, so the order of the checks does not
// change the result. It can open the advanced part but never closes it.
void TRTZConfigWin::ValidateControls()
{
    Valid = true;
    try {
        const std::string sfi = EditDestinationSFI->text().toStdString();
        if (IsValidSfi(sfi)) {
            lblErrorSFI->hide();
        } else if (cbEnableRTZTransfer->isChecked() || !sfi.empty()) {
            Valid = false;
            lblErrorSFI->show();
        } else {
            lblErrorSFI->hide();
        }
        const auto checkNumber = [this](QLineEdit* edit, QLabel* error) {
            // The fallback of -1 lies outside 1 to 255, so text that is not a number fails the
            // same test as 0 or 256.
            if (InRange(NumberOr(edit->text(), -1), 1, 255)) {
                error->hide();
            } else {
                Valid = false;
                error->show();
                // Opens the advanced part so that the error shown there can be seen. Setting the
                // button in code sends no clicked signal, so this does not call ValidateControls
                // again.
                sbAdvanced->setChecked(true);
            }
        };
        checkNumber(EditDevice, lblErrorDevice);
        checkNumber(EditChannel, lblErrorChannel);
        if (cbRTZPort->currentIndex() < 0 || cbRRTPort->currentIndex() < 0) {
            Valid = false;
            sbAdvanced->setChecked(true);
        }
        // Compares the stored fields, not the controls. While any of them differs from these four
        // values, a click to fold the advanced part is undone here: a stored device of 2 keeps it
        // open.
        if (MulticastPort != 60025 || RrtMulticastPort != 60004 || ImageDevice != 1 || ImageChannel != 3)
            sbAdvanced->setChecked(true);
        // Must follow all the checks, since each of them may have changed the button's state.
        SetHeight();
    } catch (const std::exception&) {
        Valid = false;
    }
    // Save needs an edit, Lock does not, so settings already stored can be locked as they are.
    // Lock also needs a six-character identifier, which rules out the empty one that is valid with
    // transfer off.
    ButtonSave->setEnabled(IsChanged && Valid && !Locked);
    ButtonLock->setEnabled(Valid && !Locked && EditDestinationSFI->text().size() == 6);
}

void TRTZConfigWin::SetHeight()
{
    // The height tests leave a window that already matches the button alone, as this runs after
    // each edit.
    if (sbAdvanced->isChecked() && height() < 373)
        setFixedHeight(kRtzHeightAdvanced);
    else if (!sbAdvanced->isChecked() && height() > kRtzHeightPlain)
        setFixedHeight(kRtzHeightPlain);
}

void TRTZConfigWin::cbEnableRTZTransferClick() { ControlChange(); }
void TRTZConfigWin::EditDestinationSFIChange() { ControlChange(); }
void TRTZConfigWin::cbRTZPortChange() { ControlChange(); }
void TRTZConfigWin::cbRRTPortChange() { ControlChange(); }
void TRTZConfigWin::EditDeviceChange() { ControlChange(); }
void TRTZConfigWin::EditChannelChange() { ControlChange(); }
void TRTZConfigWin::cbProtocolChange() { ControlChange(); }

// The common end of the seven change handlers. IsChanged is set before validating because the
// state of Save depends on it, and it stays set even if the user types the old value back.
void TRTZConfigWin::ControlChange()
{
    if (Loading) return;
    IsChanged = true;
    ValidateControls();
}

// The click has already switched the button; validating applies the new height, or opens the part
// again if it has to stay in view.
void TRTZConfigWin::sbAdvancedClick() { ValidateControls(); }

// Copies the controls to the fields, writes them and reloads the form. ButtonLockClick also comes
// through here, so edits not yet saved are stored together with the lock.
void TRTZConfigWin::ButtonSaveClick()
{
    TransferEnabled = cbEnableRTZTransfer->isChecked();
    DestinationSfi = EditDestinationSFI->text().toStdString();
    ProtocolVersion = cbProtocol->currentIndex();
    const int rtzItem = cbRTZPort->currentIndex();
    // Items 0 to 3 give 60021 to 60024; the last item and no selection both give 60025.
    MulticastPort = rtzItem >= 0 && rtzItem <= 3 ? kFirstRtzPort + rtzItem : kLastRtzPort;
    const int rrtItem = cbRRTPort->currentIndex();
    // Item 0 gives 60001 and item 15 gives 60016; no selection falls back to 60004, the same port
    // as item 3.
    RrtMulticastPort = rrtItem >= 0 && rrtItem != kNavdItem ? kFirstRrtPort + rrtItem : 60004;
    ImageDevice = NumberOr(EditDevice->text(), 1);
    ImageChannel = NumberOr(EditChannel->text(), 3);
    // The message has to come before FormShow, because reading the file clears ErrorText.
    if (!WriteRtzConfig())
        vcl::ShowMessageBox(ErrorText, kErrorCaption, vcl::MB_OK | vcl::MB_ICONWARNING | vcl::MB_TASKMODAL);
    FormShow();
}

// Both questions must be answered with Yes, and the second button, No, is the default in each, so
// pressing Enter by habit does not lock. Until then nothing has changed.
void TRTZConfigWin::ButtonLockClick()
{
    constexpr const char* caption = "RTZ configuration";
    if (vcl::ShowMessageBox("WARNING: Locking in the RTZ transfer config will prevent further changes to these settings! Proceed?",
                            caption, vcl::MB_YESNO | vcl::MB_ICONWARNING | vcl::MB_DEFBUTTON2) != vcl::IDYES)
        return;
    if (vcl::ShowMessageBox("Locking RTZ config from changes. Are you sure?", caption,
                            vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_DEFBUTTON2) != vcl::IDYES)
        return;
    Locked = true;
    ButtonSaveClick();
}

void TRTZConfigWin::ButtonCloseClick()
{
    if (Locked && Valid && IsChanged &&
        vcl::ShowMessageBox("You have unsaved network config changes. Close without saving?",
                            "RTZ Route Transfer configuration", vcl::MB_YESNO | vcl::MB_ICONQUESTION) != vcl::IDYES)
        return;
    // The window is only hidden; the next show reads the file again.
    hide();
}

// QDialog calls this for Escape and for the title bar's close button, so they take the same path
// as Close.
void TRTZConfigWin::reject() { ButtonCloseClick(); }

void TRTZConfigWin::keyPressEvent(QKeyEvent* event)
{
    // Handled before QDialog sees the key, so Enter never presses a button such as Save; both the
    // main and the keypad key count.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ButtonCloseClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TRTZConfigWin::ButtonNetworkConfigClick()
{
    // Without a network window connected the click does nothing.
    if (netConfig_ != nullptr) netConfig_->show();
}

}  // namespace korvan::setup
