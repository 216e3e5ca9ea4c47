// The target window's own voyage data editor and its meteorological and hydrographic page.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "platform/vcl/FormFont.h"
#include "platform/win/Trace.h"
#include "platform/vcl/KeyBoard.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetLinks.h"
#include "targets/FieldNumbers.h"
#include "targets/FormControls.h"
#include "targets/TArpaDlg.h"
#include "targets/TargetSelection.h"
#include "targets/TargetTexts.h"
#include "targets/TargetWindowNeeds.h"
#include "targets/VoyageSentences.h"

namespace korvan::targets {

using sentences::Arpa_typ;
using sentences::TargetTable;

namespace {

// The entry mask lets four digits through, so 9999 could be typed. The same limit holds in three
// places: edPersonsChange while typing, btnOwnClick when the stored number is shown, and
// btnSetClick before it is stored and sent.
constexpr int kPersonsLimit = 8191;
// The mask accepts up to 99.9, so edDraughtChange has to enforce this bound itself.
constexpr double kDraughtLimitMetres = 25.5;
constexpr int kTextEntryMode = 2;

// Reads the colour scheme on each call, so a mark or a drawn cell takes the red that is current at
// that moment.
QColor AttentionColour() { return core::ToQColor(core::CurrentColours().samples.red); }

// The fields start right of the longest caption ("Destination:"); the lists reach the page's
// right edge so that the longest status and cargo entries show whole.
constexpr int kOwnFieldLeft = 92;
// 281 - 92 - 3 = 186 pixels, so a list ends 3 pixels short of the page's right edge. It follows
// the width as built, not a window widened later for longer captions.
constexpr int kOwnListWidth = TArpaDlg::kClientWidth - kOwnFieldLeft - 3;

// Places one caption and its control on the page and returns the control in its own type, so the
// caller can assign a combo box or a line edit directly to its member. The caller creates the
// control with the page as parent; the caption is created here.
template <class W>
W* OwnRow(QWidget* page, const char* caption, W* control, const char* name, int line, int width) {
    auto* label = new QLabel(caption, page);
    label->setObjectName(QString("lb") + (name + 2));
    label->setGeometry(4, 6 + line * 28, 86, 24);
    control->setObjectName(name);
    control->setGeometry(kOwnFieldLeft, 6 + line * 28, width, 26);
    return control;
}

// The remembered destinations move down by one (the oldest is dropped) and the first becomes the
// destination as typed, cut to the 20 characters its text holds.
void RememberDestination(const std::string& typed) {
    auto& texts = core::SettingsBlock.recent_ais_texts;
    // Runs from the last slot down, so that each text is copied before its slot is overwritten.
    // Running upwards would spread the first text over all slots. Repeats are not merged: a
    // destination sent twice takes two slots.
    for (size_t i = std::size(texts) - 1; i > 0; --i) std::memcpy(texts[i], texts[i - 1], sizeof texts[i]);
    // Clearing the whole slot first removes the tail of a longer earlier text; the copy below
    // leaves the last byte alone, so the text always ends in a zero.
    std::memset(texts[0], 0, sizeof texts[0]);
    std::memcpy(texts[0], typed.data(), std::min(typed.size(), sizeof texts[0] - 1));
}

}  // namespace

// Builds the editor's fields, the on-screen keyboard and the grid of the meteorological page.
// pnOwn and pnMeto must exist, as BuildPages ensures by calling this last, and so must btnOwn,
// whose click is connected here.
void TArpaDlg::BuildOwnDataPage() {
    cmbType = OwnRow(pnOwn, "Type:", new QComboBox(pnOwn), "cmbType", 0, kOwnListWidth);
    // The position in the list is the type index: btnOwnClick selects by the result of
    // ShipTypeIndex, and btnSetClick sends the current index and checks it against the size of
    // kShipTypeBaseCodes. The entries must stay in the order of those codes.
    for (const char* entry : kShipTypeEntries) cmbType->addItem(entry);
    cmbStatus = OwnRow(pnOwn, "Status:", new QComboBox(pnOwn), "cmbStatus", 1, kOwnListWidth);
    for (const char* entry : kNavStatusEntries) cmbStatus->addItem(entry);
    cmbDest = OwnRow(pnOwn, "Destination:", new QComboBox(pnOwn), "cmbDest", 2, kOwnListWidth);
    // Must come before the next line: a combo box that is not editable has no line edit, and
    // lineEdit() would return null.
    cmbDest->setEditable(true);
    cmbDest->lineEdit()->setMaxLength(20);
    edEta = OwnRow(pnOwn, "ETA:", new QLineEdit(pnOwn), "edEta", 3, 110);
    // In a Qt mask "0" is an optional digit, so parts of the ETA may stay blank. btnOwnClick
    // writes the same layout, two blanks between date and time included, and btnSetClick reads it
    // by position; the three must change together.
    edEta->setInputMask("00/00  00:00;_");
    cmbCargo = OwnRow(pnOwn, "Hzd.cargo:", new QComboBox(pnOwn), "cmbCargo", 4, kOwnListWidth);
    for (const char* entry : kCargoEntries) cmbCargo->addItem(entry);
    edDraught = OwnRow(pnOwn, "Draught:", new QLineEdit(pnOwn), "edDraught", 5, 60);
    // "9" demands a digit, unlike the "0" of the ETA mask.
    edDraught->setInputMask("99.9;_");
    edPersons = OwnRow(pnOwn, "Persons", new QLineEdit(pnOwn), "edPersons", 6, 60);
    edPersons->setInputMask("9999;_");
    btnCancel = Place(new QPushButton("Cancel", pnOwn), "btnCancel", 100, 200, 84, 26);
    btnSet = Place(new QPushButton("Set", pnOwn), "btnSet", 190, 200, 84, 26);
    btnSet->setToolTip("Change AIS voyage related data");
    // The keyboard takes 623 - 486 = 137 pixels. The page ends at 254 + 230 = 484, so at the page
    // height the keyboard lies below the visible client area.
    constexpr int kKeyBoardTop = 486, kKeyBoardHeight = kDesignHeight - kKeyBoardTop;
    iKeyBoard1 = Place(new vcl::IKeyBoard(this), "iKeyBoard1", 0, kKeyBoardTop, kClientWidth, kKeyBoardHeight);
    iKeyBoard1->SetLayout(vcl::kLayoutEnglishUk);
    iKeyBoard1->setFont(vcl::FormFont("Arial", 12));  // "Caps" and "Shift" whole on the narrow keys
    connect(iKeyBoard1, &vcl::IKeyBoard::KeyMouseUp, this, [this] { iKeyBoard1MouseUp(iKeyBoard1); });
    // The signal covers the whole application, so focus moving to a widget that is not one of
    // these four fields leaves the typing target as it is. It also comes with null when no widget
    // has the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == nullptr) return;
        // The focus of an editable combo box may rest on the line edit inside it, so its children
        // count as the destination field too.
        if (now == cmbDest || cmbDest->isAncestorOf(now)) cmbDestEnter(cmbDest);
        else if (now == edEta) edEtaEnter(edEta);
        else if (now == edDraught) edDraughtEnter(edDraught);
        else if (now == edPersons) edPersonsEnter(edPersons);
    });

    connect(btnOwn, &QPushButton::clicked, this, [this] { btnOwnClick(btnOwn); });
    connect(btnSet, &QPushButton::clicked, this, [this] { btnSetClick(btnSet); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(btnCancel); });
    // The combo box signals also fire when the program sets an index or a text. FFillingOwnData
    // keeps such changes from being marked as the user's.
    connect(cmbType, &QComboBox::currentIndexChanged, this, [this] { cmbTypeChange(cmbType); });
    connect(cmbStatus, &QComboBox::currentIndexChanged, this, [this] { cmbStatusChange(cmbStatus); });
    connect(cmbDest, &QComboBox::editTextChanged, this, [this] { cmbDestChange(cmbDest); });
    // textEdited, unlike textChanged, does not fire for setText. The corrections in
    // edDraughtChange and edPersonsChange therefore do not call their own handlers again.
    connect(edEta, &QLineEdit::textEdited, this, [this] { edEtaChange(edEta); });
    connect(cmbCargo, &QComboBox::currentIndexChanged, this, [this] { cmbCargoChange(cmbCargo); });
    connect(edDraught, &QLineEdit::textEdited, this, [this] { edDraughtChange(edDraught); });
    connect(edPersons, &QLineEdit::textEdited, this, [this] { edPersonsChange(edPersons); });

    gdAtoN = new vcl::StringGrid(pnMeto);
    gdAtoN->setObjectName("gdAtoN");
    gdAtoN->setFont(vcl::FormFont("Haettenschweiler", 19));
    gdAtoN->setGeometry(4, 4, kClientWidth - 8, kPageHeight - 8);
    gdAtoN->SetColCount(2);
    // Without fixed columns and rows, row 0 is ordinary data; gdAtoNDrawCell relies on the date
    // standing there.
    gdAtoN->SetFixedCols(0);
    gdAtoN->SetFixedRows(0);
    // The two columns take 131 + 124 = 255 of the grid's 273 pixels, which leaves 18 for the frame
    // and the vertical scroll bar. ShowMetPage shifts the border between them but keeps the sum.
    gdAtoN->SetColWidths(0, 131);
    gdAtoN->SetColWidths(1, 124);
    gdAtoN->SetDefaultRowHeight(23);
    gdAtoN->SetScrollBars(vcl::GridScrollBars::Vertical);
    gdAtoN->SetRowCount(1);
    gdAtoN->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state) {
        gdAtoNDrawCell(canvas, col, row, rect, state);
    };
}

void TArpaDlg::SetOwnFieldColour(QWidget* field, bool attention) {
    // A field not marked takes its colours from the window again, so that a later change of
    // the colour scheme reaches its text too (a text colour set here would keep the day's black
    // on the night's dark field).
    if (!attention) {
        field->setPalette(QPalette());
        return;
    }
    // Starts from the field's present palette and changes only the text colours. Both roles are
    // set because a line edit draws with Text, while a combo box may draw its entry with
    // ButtonText.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, AttentionColour());
    palette.setColor(QPalette::ButtonText, AttentionColour());
    field->setPalette(palette);
}

// The common end of the editor's change handlers: the first real change makes "Set" available, and
// each changed field is marked. Does nothing while btnOwnClick fills the fields.
void TArpaDlg::OwnFieldChanged(QWidget* field) {
    if (FFillingOwnData) return;
    btnSet->setEnabled(true);
    SetOwnFieldColour(field, true);
}

void TArpaDlg::cmbTypeChange(QObject* /*Sender*/) {
    // This check is needed besides the one in OwnFieldChanged: without it, filling the type field
    // would go on to reset the cargo list below.
    if (FFillingOwnData) return;
    OwnFieldChanged(cmbType);
    const bool cargo = TypeHasCargoDigit(cmbType->currentIndex());
    // A cargo entry belongs to the type it was chosen for, so a new type starts at the first
    // entry. If another entry was selected, the index change also runs cmbCargoChange and marks
    // the cargo field.
    cmbCargo->setCurrentIndex(0);
    cmbCargo->setEnabled(cargo);
    if (QLabel* label = pnOwn->findChild<QLabel*>("lbCargo")) label->setEnabled(cargo);
}

void TArpaDlg::cmbStatusChange(QObject* /*Sender*/) { OwnFieldChanged(cmbStatus); }
void TArpaDlg::cmbDestChange(QObject* /*Sender*/) { OwnFieldChanged(cmbDest); }
void TArpaDlg::edEtaChange(QObject* /*Sender*/) { OwnFieldChanged(edEta); }
void TArpaDlg::cmbCargoChange(QObject* /*Sender*/) { OwnFieldChanged(cmbCargo); }

void TArpaDlg::cmbDestEnter(QObject* /*Sender*/) { iKeyBoard1->SetTypingTarget(cmbDest); }
void TArpaDlg::edEtaEnter(QObject* /*Sender*/) { iKeyBoard1->SetTypingTarget(edEta); }
void TArpaDlg::edDraughtEnter(QObject* /*Sender*/) { iKeyBoard1->SetTypingTarget(edDraught); }
void TArpaDlg::edPersonsEnter(QObject* /*Sender*/) { iKeyBoard1->SetTypingTarget(edPersons); }

// Runs after a key whichever field is the typing target, but looks at the destination only. A
// caret placed inside the text stays, so text can still be inserted there.
void TArpaDlg::iKeyBoard1MouseUp(QObject* /*Sender*/) {
    QLineEdit* destination = cmbDest->lineEdit();
    if (destination->cursorPosition() != 0) return;
    destination->deselect();
    destination->setCursorPosition(static_cast<int>(destination->text().size()));
}

void TArpaDlg::edDraughtChange(QObject* /*Sender*/) {
    // Typing 30.0 gives 25.5, while 25.5 itself passes because the comparison is strict.
    if (LeadingDecimal(edDraught->text()) > kDraughtLimitMetres) edDraught->setText("25.5");
    OwnFieldChanged(edDraught);
}

void TArpaDlg::edPersonsChange(QObject* /*Sender*/) {
    // 9000 becomes 8191. A blank digit is no obstacle, as only the leading number is read.
    if (LeadingDecimal(edPersons->text()) > kPersonsLimit) edPersons->setText("8191");
    OwnFieldChanged(edPersons);
}

// Opens the editor on the selected slot's record. The window grows to the full height first, then
// all fields are filled under FFillingOwnData, and at the end the marks are cleared and "Set" is
// disabled, so the editor starts as unchanged.
void TArpaDlg::btnOwnClick(QObject* /*Sender*/) {
    if (SelectedTarget < 0 || SelectedTarget >= sentences::kTableSlots) return;
    const Arpa_typ& own = TargetTable[static_cast<size_t>(SelectedTarget)];
    // The full height: the on-screen keyboard below the page types into the destination.
    SetClientHeight(FFullHeight);
    iKeyBoard1->SetTypingTarget(cmbDest);
    FEditingOwnData = true;
    // Stays set until every field is filled. A return added in between would leave it set, and
    // later changes by the user would no longer be marked or enable "Set".
    FFillingOwnData = true;
    BringPageToFront(pnOwn);
    // The number of persons comes from the settings, where btnSetClick keeps it, and not from the
    // target record. The clamp brings a stored value outside 0 to 8191 back into range.
    edPersons->setText(QString::number(std::clamp<int32_t>(core::SettingsBlock.ais_persons, 0, kPersonsLimit)));
    FTypeIndex = ShipTypeIndex(own.Static.ShipType);
    FCargoIndex = CargoIndex(own.Static.ShipType);
    cmbType->setCurrentIndex(FTypeIndex);
    // An index of 10 or more selects no entry. If it stays so, btnSetClick leaves the entry's
    // status index as constructed.
    cmbStatus->setCurrentIndex(FStatusIndex < 10 ? FStatusIndex : -1);
    cmbDest->clear();
    // All ten remembered slots, most recent first (a slot never used is an empty entry).
    for (const std::string& destination : RecentDestinations())
        cmbDest->addItem(QString::fromLatin1(destination.c_str()));
    // Must follow the addItem calls: the first item added to an empty combo box becomes current
    // and puts its text into the edit field. The length is bounded because the record's text may
    // fill its array without a closing zero.
    cmbDest->setEditText(QString::fromLatin1(own.Static.Destination,
                                             static_cast<int>(strnlen(own.Static.Destination, sizeof own.Static.Destination))));
    // A cargo digit without a hazard entry (7 to 9) opens as "---": the class keeps its base code.
    if (FCargoIndex >= kNoCargo) FCargoIndex = 0;
    const bool cargo = TypeHasCargoDigit(FTypeIndex);
    if (!cargo) FCargoIndex = 0;
    cmbCargo->setCurrentIndex(FCargoIndex);
    cmbCargo->setEnabled(cargo);
    if (QLabel* label = pnOwn->findChild<QLabel*>("lbCargo")) label->setEnabled(cargo);
    const int draught = own.Static.Draught == 255 ? 0 : own.Static.Draught;
    // The record counts tenths of a metre: 85 gives 8.5 and is written as "08.5", so each position
    // of the mask is filled.
    edDraught->setText(QString::asprintf("%04.1f", draught * 0.1));  // the mask has no blank
    // The ETA opens as the transponder last reported it, so a "Set" that changes another field
    // sends the ETA back unchanged instead of a blank one that would wipe it.
    edEta->setText(QString::asprintf("%02d/%02d  %02d:%02d", own.Static.EtaDay, own.Static.EtaMonth,
                                     own.Static.EtaHour, own.Static.EtaMinute));
    // Cancel and Set close the page without touching the marks, so those of an earlier session are
    // removed here.
    for (QWidget* field : {static_cast<QWidget*>(cmbType), static_cast<QWidget*>(cmbStatus),
                           static_cast<QWidget*>(cmbDest), static_cast<QWidget*>(edEta),
                           static_cast<QWidget*>(cmbCargo), static_cast<QWidget*>(edDraught),
                           static_cast<QWidget*>(edPersons)})
        SetOwnFieldColour(field, false);
    btnSet->setEnabled(false);
    FFillingOwnData = false;
    TargetWindowMain("TArpaDlg::btnOwnClick").SetKeypadEntryMode(kTextEntryMode);
}

// Sends the password sentence where it applies, closes the editor, then gathers the fields into a
// VoyageEntry and sends it. The order matters on a serial port: the password goes out ahead of the
// voyage data.
void TArpaDlg::btnSetClick(QObject* /*Sender*/) {
    MainWindowForTargetWindow& main = TargetWindowMain("TArpaDlg::btnSetClick");
    const AisPortKind port = main.AisPort();
    // The password sentence goes only to a transponder on a serial port.
    if (port == AisPortKind::Serial) {
        const auto password = PasswordSentence(static_cast<uint32_t>(core::SettingsBlock.mmsi),
                                               core::IniGlobals.ais_password_admin, core::IniGlobals.ais_password);
        // An empty password is taken as none configured and passes silently; only one that is set
        // but yields no sentence is logged. The voyage sentence below is sent in either case.
        if (password) main.SendOnAisPort(*password);
        else if (!core::IniGlobals.ais_password.empty())
            win::LogError("TArpaDlg::btnSetClick",
                          "the AIS password holds characters a sentence field cannot carry: no SPW sentence sent");
    }
    // Only closes the page and lowers the height. It writes to no field of the editor, so the
    // entries can still be read afterwards.
    btnCancelClick(btnSet);
    if (FCargoIndex == kNoCargo) FCargoIndex = 0;
    const int persons = static_cast<int>(LeadingDecimal(edPersons->text()));
    core::SettingsBlock.ais_persons = std::clamp(persons, 0, kPersonsLimit);
    VoyageEntry entry;
    const int type = cmbType->currentIndex();
    if (type >= 0 && type < static_cast<int>(kShipTypeBaseCodes.size())) entry.typeIndex = type;
    // No selection is -1 and is sent as the first entry, 0.
    entry.cargoIndex = std::max(cmbCargo->currentIndex(), 0);
    entry.draughtMetres = LeadingDecimal(edDraught->text());
    entry.persons = core::SettingsBlock.ais_persons;
    const std::string typed = cmbDest->currentText().toLatin1().toStdString();
    entry.destination = typed;
    // Read by character position: the shown text keeps a blank digit in its place (text() drops it).
    entry.etaText = edEta->displayText().toLatin1().toStdString();
    if (cmbStatus->currentIndex() >= 0) entry.statusIndex = cmbStatus->currentIndex();
    // Without a port nothing is sent, yet the persons and the destination are still remembered for
    // the next opening.
    if (port != AisPortKind::None) main.SendOnAisPort(VoyageSentence(entry));
    RememberDestination(typed);
    FEditingOwnData = false;
}

std::vector<std::string> TArpaDlg::RecentDestinations() {
    std::vector<std::string> texts;
    // Each slot gives one text, cut at its first zero or at the slot's size.
    for (const auto& text : core::SettingsBlock.recent_ais_texts) texts.emplace_back(text, strnlen(text, sizeof text));
    return texts;
}

// Also serves btnSetClick as its closing step. The buttons are set by hand because the change of
// page did not come from them, and the page height puts the keyboard out of view again. Typed
// values are not restored here; btnOwnClick refills the fields at the next opening.
void TArpaDlg::btnCancelClick(QObject* /*Sender*/) {
    btnAis->setChecked(true);
    btnMess->setChecked(false);
    FEditingOwnData = false;
    BringPageToFront(pnAis);
    SetClientHeight(FPageHeight);
}

void TArpaDlg::ShowMetPage() {
    if (SelectedTarget < 0 || SelectedTarget >= sentences::kTableSlots) return;
    // The grid is emptied before the record is read. If the read fails, one blank row remains
    // instead of the previous target's report, and gdAtoNDrawCell takes the blank label as "no
    // report".
    gdAtoN->SetRowCount(1);
    gdAtoN->SetCells(0, 0, {});
    gdAtoN->SetCells(1, 0, {});
    const Arpa_typ& t = TargetTable[static_cast<size_t>(SelectedTarget)];
    MetRecord record{};
    if (!sentences::ConnectedTargetLinks().ReadMetHydroBlock(t.Dynamic.Mmsi, record.data())) return;
    // Kept because the age is worked out at drawing time, long after this call; a failed read
    // leaves the former record in place.
    metRecord_ = record;
    const std::vector<MetRow> rows = MetHydroRows(record, core::IniGlobals.ais_met_wind_ms);
    gdAtoN->SetRowCount(static_cast<int>(rows.size()));
    // The labels' column as wide as its longest label in the grid's font, the values' the rest.
    constexpr int kLabelWidth = 131, kBothWidths = 131 + 124, kLeastValueWidth = 80, kCellMargin = 8;
    int labels = kLabelWidth;
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString label = QString::fromStdString(rows[i].label);
        gdAtoN->SetCells(0, static_cast<int>(i), label);
        gdAtoN->SetCells(1, static_cast<int>(i), QString::fromStdString(rows[i].value));
        labels = std::max(labels, gdAtoN->fontMetrics().horizontalAdvance(label) + kCellMargin);
    }
    // The values keep at least 80 pixels. A label 150 wide gives columns of 158 and 97; one 200
    // wide would ask for 208 and is held to 255 - 80 = 175.
    labels = std::min(labels, kBothWidths - kLeastValueWidth);
    gdAtoN->SetColWidths(0, labels);
    gdAtoN->SetColWidths(1, kBothWidths - labels);
}

bool TArpaDlg::MetReportOld() const {
    int day = sentences::OwnShipSensors.utcDay;
    int hour = sentences::OwnShipSensors.utcHour;
    // Day 0 means no sentence has given a date yet. Day and hour are then both taken from the PC
    // clock, in UTC like the report, so the two sources are never mixed.
    if (day == 0) {
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        day = utc.tm_mday;
        hour = utc.tm_hour;
    }
    // The comparison is strict: a report exactly at the limit does not yet count as old. The age
    // is worked out anew on each call, so a page left open can turn old without a new report.
    return MetReportAgeHours(metRecord_, day, hour) > kMetReportOldHours;
}

void TArpaDlg::gdAtoNDrawCell(QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState /*state*/) {
    // Only the date's value, in column 1 of row 0, gets special drawing, and only when a report
    // fills the grid.
    if (col != 1 || row != 0 || gdAtoN->Cells(0, 0).isEmpty()) return;
    if (!MetReportOld()) return;
    canvas.save();
    // Painting the background first covers anything already drawn in the cell, which would
    // otherwise show behind the coloured text. The save and restore around it keep the pen from
    // reaching the cells drawn next.
    canvas.fillRect(rect, gdAtoN->palette().color(QPalette::Base));
    canvas.setPen(AttentionColour());
    canvas.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, gdAtoN->Cells(col, row));
    canvas.restore();
}

}  // namespace korvan::targets
