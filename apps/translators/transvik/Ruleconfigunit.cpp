/*
 * Shows the sentences seen at the input beside the forwarding rules and edits the rules in place.
 * The edits work on the manager's own list, so the next parsed line already follows them, while
 * SAVE passes them to the configuration. Grid row 1 stands for list index 0 in both grids, as row
 * 0 is the heading. Each edit follows the same order: read the selection, change the list, set
 * `RulesChanged`, rebuild the grid, then select rows again. `EditIndex` tells the shared add and
 * edit page whether it replaces a rule or inserts one.
 */
#include "apps/translators/transvik/Ruleconfigunit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <tuple>

#include "apps/translators/common/ConfigFormunit.h"
#include "apps/translators/transvik/RuleFiles.h"
#include "iec450/TransmissionGroups.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "sentences/validation/SentenceTables.h"

namespace korvan::transvik {

namespace {
constexpr int kRuleColumns = 6;
constexpr int kRulesPaneWidth = 275;
constexpr int kMainPageHeight = 71;
constexpr int kAddPageHeight = 207;
constexpr const char* kRuleFileFilter = "Network rule file (*.nrl)|*.nrl";

// Accepts two capital letters followed by four digits, such as "EI9999", after blanks at the ends
// are trimmed. Lower-case letters are refused, not converted.
bool IsSfiText(const QString& text) {
    const std::string t = text.trimmed().toStdString();
    if (t.size() != 6) return false;
    for (size_t i = 0; i < 6; ++i)
        if (i < 2 ? (t[i] < 'A' || t[i] > 'Z') : (t[i] < '0' || t[i] > '9')) return false;
    return true;
}

// The first entry of a list carrying `value`, else 0.
int EntryOf(const QComboBox* list, int value) {
    // Entry 0 of the criteria lists is the blank one, so a value that the list does not offer
    // appears as no choice.
    const int at = list->findData(value);
    return at < 0 ? 0 : at;
}

// Outputs are stored from 0 and shown from 1: the list 0, 2 becomes "1,3".
std::string OutputsText(const std::vector<int>& outputs) {
    std::string text;
    for (int o : outputs) text += (text.empty() ? "" : ",") + std::to_string(o + 1);
    return text;
}

// What the scan columns sort by.
struct ScanKeys {
    std::string source, formatter;
    // `unsent` is 0 for forwarded entries so that they sort ahead of the others. `firstOutput` is
    // the lowest output because the list is kept ascending.
    int port, talker, unsent, firstOutput;
    explicit ScanKeys(const nmea_message_out& e)
        : source(e.message.tag.source), formatter(e.message.info.formatter), port(e.message.port),
          talker(e.message.info.talkerCode), unsent(e.outputs.empty() ? 1 : 0),
          firstOutput(e.outputs.empty() ? 0 : e.outputs.front()) {}
};

// The order of two scan entries by a sort column 1-4 (texts byte by byte, numbers by value):
// "Source" source, group, talker, sentence; "Tlk" talker, group, source, sentence; "Stc"
// sentence, group, source, talker; "Out" forwarded ones first, then the lowest output, group,
// source, talker, sentence.
bool ScanBefore(int column, const nmea_message_out& first, const nmea_message_out& second) {
    const ScanKeys a(first), b(second);
    switch (column) {
    case 1: return std::tie(a.source, a.port, a.talker, a.formatter) < std::tie(b.source, b.port, b.talker, b.formatter);
    case 2: return std::tie(a.talker, a.port, a.source, a.formatter) < std::tie(b.talker, b.port, b.source, b.formatter);
    case 3: return std::tie(a.formatter, a.port, a.source, a.talker) < std::tie(b.formatter, b.port, b.source, b.talker);
    default:
        return std::tie(a.unsent, a.firstOutput, a.port, a.source, a.talker, a.formatter) <
               std::tie(b.unsent, b.firstOutput, b.port, b.source, b.talker, b.formatter);
    }
}
}  // namespace

TRuleConfigWin::TRuleConfigWin(nmea_manager& manager, config_manager& config, TMainWin& mainWin, QWidget* parent)
    : QWidget(parent, Qt::Window), Manager(manager), Config(config), MainWin(mainWin) {
    setObjectName("RuleConfigWin");
    setWindowTitle("Transvik Rules");
    QFont f("Haettenschweiler");
    f.setPixelSize(20);
    setFont(f);
    // The ten colours are indexed by sentence data class, 0 to 9; entry 0 is the plain background
    // and also serves for classes out of range.
    ScanColours = {palette().color(QPalette::Base), QColor(255, 225, 225), QColor(255, 240, 225),
                   QColor(255, 255, 225), QColor(255, 225, 255), QColor(225, 255, 225),
                   QColor(225, 255, 255), QColor(240, 240, 240), QColor(225, 240, 255), QColor(240, 225, 255)};
    // The form is built before the signals are connected: the connections need the widgets, and
    // filling them during construction then calls no handler.
    BuildForm();
    BindEvents();
    translators::SetSizeableWindowFrame(this, QSize(979, 681));
}

// Creates the widgets without a parent; they become children of the window when their layouts are
// installed, which also settles who deletes them.
void TRuleConfigWin::BuildForm() {
    QFont mono("Courier New");
    mono.setPixelSize(13);
    auto grid = [&](const char* name) {
        auto* g = new vcl::StringGrid;
        g->setObjectName(name);
        g->setFont(mono);
        g->SetColCount(kRuleColumns);
        // Two rows are the least the grids show: the fixed heading and one row, blank while there
        // is no data.
        g->SetRowCount(2);
        g->SetFixedRows(1);
        g->SetDefaultRowHeight(18);
        g->SetRowSelect(true);
        g->SetScrollBars(vcl::GridScrollBars::Vertical);
        return g;
    };
    sgScan = grid("sgScan");
    sgScan->setSelectionMode(QAbstractItemView::SingleSelection);
    sgRules = grid("sgRules");
    // Rules are moved, deleted and exported as one block, so the selection must not have gaps.
    // SelectedRows relies on this when it reads the first range only.
    sgRules->setSelectionMode(QAbstractItemView::ContiguousSelection);

    auto* left = new QVBoxLayout;
    auto* clientTop = new QLabel("Available Input");
    clientTop->setObjectName("PanelClientTop");
    left->addWidget(clientTop);
    left->addWidget(sgScan, 1);

    auto button = [](const char* name, const char* text) {
        auto* b = new QPushButton(text);
        b->setObjectName(name);
        return b;
    };
    ButtonAddRule = button("ButtonAddRule", "Add..");
    ButtonDelRule = button("ButtonDelRule", "Delete");
    ButtonEditRule = button("ButtonEditRule", "Edit..");
    ButtonRuleUp = button("ButtonRuleUp", "\u25B2");
    ButtonRuleDown = button("ButtonRuleDown", "\u25BC");
    ButtonRuleImport = button("ButtonRuleImport", "Import..");
    ButtonRuleExport = button("ButtonRuleExport", "Export..");
    ButtonSaveRules = button("ButtonSaveRules", "SAVE");
    TabSheetRulesMain = new QWidget;
    QFont small = font();
    small.setPixelSize(16);
    TabSheetRulesMain->setFont(small);
    auto* mainPage = new QGridLayout(TabSheetRulesMain);
    mainPage->setContentsMargins(0, 0, 0, 0);
    mainPage->addWidget(ButtonAddRule, 0, 0);
    mainPage->addWidget(ButtonDelRule, 0, 1);
    mainPage->addWidget(ButtonEditRule, 0, 2);
    mainPage->addWidget(ButtonRuleUp, 0, 3);
    mainPage->addWidget(ButtonRuleImport, 1, 0);
    mainPage->addWidget(ButtonRuleExport, 1, 1);
    mainPage->addWidget(ButtonSaveRules, 1, 2);
    mainPage->addWidget(ButtonRuleDown, 1, 3);

    TabSheetAddRule = new QWidget;
    auto* addPage = new QGridLayout(TabSheetAddRule);
    addPage->setContentsMargins(0, 0, 0, 0);
    addPage->addWidget(new QLabel("Select criteria and IP for the new rule"), 0, 0, 1, 2);
    auto check = [](const char* name, const char* text) {
        auto* c = new QCheckBox(text);
        c->setObjectName(name);
        return c;
    };
    auto list = [](const char* name, int lines) {
        auto* c = new QComboBox;
        c->setObjectName(name);
        c->setMaxVisibleItems(lines);
        return c;
    };
    chkRuleGrp = check("chkRuleGrp", "Grp");
    chkRuleTlk = check("chkRuleTlk", "Tlk");
    chkRuleStc = check("chkRuleStc", "Stc");
    chkRuleSrc = check("chkRuleSrc", "Src");
    chkRuleDst = check("chkRuleDst", "Dst");
    cbRuleGrp = list("cbRuleGrp", 9);
    cbRuleTlk = list("cbRuleTlk", 20);
    cbRuleStc = list("cbRuleStc", 20);
    cbRulePort = list("cbRulePort", 8);
    EditRuleSrc = new QLineEdit;
    EditRuleSrc->setObjectName("EditRuleSrc");
    EditRuleDst = new QLineEdit;
    EditRuleDst->setObjectName("EditRuleDst");
    const std::pair<QWidget*, QWidget*> rows[] = {{chkRuleGrp, cbRuleGrp}, {chkRuleTlk, cbRuleTlk}, {chkRuleStc, cbRuleStc},
                                                  {chkRuleSrc, EditRuleSrc}, {chkRuleDst, EditRuleDst},
                                                  {new QLabel("Out"), cbRulePort}};
    // Row 0 holds the heading text. After the six fields `r` has reached 7, the row for the two
    // buttons.
    int r = 1;
    for (auto [label, field] : rows) {
        addPage->addWidget(label, r, 0);
        addPage->addWidget(field, r, 1);
        ++r;
    }
    ButtonRuleSave = button("ButtonRuleSave", "Add Rule");
    ButtonRuleSave->setDefault(true);
    ButtonRuleCancel = button("ButtonRuleCancel", "Cancel");
    auto* addButtons = new QHBoxLayout;
    addButtons->addWidget(ButtonRuleSave);
    addButtons->addWidget(ButtonRuleCancel);
    addPage->addLayout(addButtons, r, 0, 1, 2);

    PageControlRules = new QStackedWidget;
    PageControlRules->setObjectName("PageControlRules");
    PageControlRules->addWidget(TabSheetRulesMain);
    PageControlRules->addWidget(TabSheetAddRule);
    auto* right = new QVBoxLayout;
    auto* rulesTop = new QLabel("Forwarding Rules");
    rulesTop->setObjectName("PanelRulesTop");
    right->addWidget(rulesTop);
    right->addWidget(sgRules, 1);
    right->addWidget(PageControlRules);
    auto* rightPane = new QWidget;
    // With the rules pane at a fixed width, a wider window gives all its extra room to the scan
    // grid.
    rightPane->setFixedWidth(kRulesPaneWidth);
    rightPane->setLayout(right);

    auto* panes = new QHBoxLayout;
    panes->addLayout(left, 1);
    panes->addWidget(rightPane);
    PanelBottom = new QLabel(" Status:");
    PanelBottom->setObjectName("PanelBottom");
    PanelBottom->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addWidget(PanelBottom);
    // Comes last because it touches the rules grid and the page stack, which must exist by then.
    ShowMainPage();
}

void TRuleConfigWin::BindEvents() {
    connect(ButtonAddRule, &QPushButton::clicked, this, [this] { ButtonAddRuleClick(); });
    connect(ButtonEditRule, &QPushButton::clicked, this, [this] { ButtonEditRuleClick(); });
    connect(ButtonDelRule, &QPushButton::clicked, this, [this] { ButtonDelRuleClick(); });
    connect(ButtonRuleUp, &QPushButton::clicked, this, [this] { ButtonRuleUpClick(); });
    connect(ButtonRuleDown, &QPushButton::clicked, this, [this] { ButtonRuleDownClick(); });
    connect(ButtonRuleImport, &QPushButton::clicked, this, [this] { ButtonRuleImportClick(); });
    connect(ButtonRuleExport, &QPushButton::clicked, this, [this] { ButtonRuleExportClick(); });
    connect(ButtonSaveRules, &QPushButton::clicked, this, [this] { ButtonSaveRulesClick(); });
    connect(ButtonRuleSave, &QPushButton::clicked, this, [this] { ButtonRuleSaveClick(); });
    connect(ButtonRuleCancel, &QPushButton::clicked, this, [this] { ButtonRuleCancelClick(); });
    // `clicked` comes from the user only, whereas the list and text signals below also fire when
    // code fills the fields. ValidateRuleFields therefore runs repeatedly while the page is being
    // prepared.
    for (QCheckBox* c : {chkRuleGrp, chkRuleTlk, chkRuleStc, chkRuleSrc, chkRuleDst})
        connect(c, &QCheckBox::clicked, this, &TRuleConfigWin::RuleValueChange);
    for (QComboBox* c : {cbRuleGrp, cbRuleTlk, cbRuleStc, cbRulePort})
        connect(c, &QComboBox::currentIndexChanged, this, &TRuleConfigWin::RuleValueChange);
    for (QLineEdit* e : {EditRuleSrc, EditRuleDst}) connect(e, &QLineEdit::textChanged, this, &TRuleConfigWin::RuleValueChange);
    // A click or a key in the rules grid: its selection changed.
    connect(sgRules, &QTableWidget::itemSelectionChanged, this, &TRuleConfigWin::sgRulesMouseUp);
    connect(sgScan, &vcl::StringGrid::MouseDown, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        sgScanMouseDown(x, y);
    });
    sgScan->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state) {
        sgScanDrawCell(canvas, col, row, rect, state);
    };
    // Leaves the painting of scan cells to the handler set above.
    sgScan->DefaultDrawing = false;
}

void TRuleConfigWin::sgScanMouseDown(int x, int y) {
    int col = -1;
    int row = -1;
    // Clicks below the heading do not sort.
    if (sgScan->MouseToCell(QPoint(x, y), col, row) && row == 0) SortByColumn(col);
}

void TRuleConfigWin::sgScanDrawCell(QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state) {
    // The bold font follows the text of the "Out" column, so an entry counts as forwarded when at
    // least one output is listed.
    const bool forwarded = row > 0 && !sgScan->Cells(4, row).isEmpty();
    const size_t entry = static_cast<size_t>(row - 1);
    // In row 0 `entry` has wrapped round to a huge value, so the row test must come before it is
    // used. The blank row of an empty list fails the size test and takes class 0.
    const int cls = row > 0 && entry < ScanList.size() ? iec450::SentenceDataClassOf(ScanList[entry].message) : 0;
    // The heading colour wins over the selection, and the selection over the class colour.
    QColor back = state.fixed      ? sgScan->FixedCellColor()
                  : state.selected ? palette().color(QPalette::Highlight)
                                   : ScanColours[static_cast<size_t>(cls < 0 || cls > 9 ? 0 : cls)];
    canvas.fillRect(rect, back);
    QFont font = sgScan->font();
    font.setBold(forwarded);
    canvas.setFont(font);
    canvas.setPen(state.selected && !state.fixed ? palette().color(QPalette::HighlightedText)
                                                 : palette().color(QPalette::Text));
    canvas.drawText(rect.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, sgScan->Cells(col, row));
}

void TRuleConfigWin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TRuleConfigWin::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    FormHide();
}

void TRuleConfigWin::closeEvent(QCloseEvent* event) {
    // Passing false allows the question about unsaved rules. An accepted close hides the window,
    // which in turn runs FormHide.
    if (FormCloseQuery(false))
        event->accept();
    else
        event->ignore();
}

void TRuleConfigWin::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SizeScanColumns();
}

void TRuleConfigWin::MirrorStatus(const std::string& panelText) {
    // Texts that arrive while the window is hidden are not lost to it, because FormShow copies the
    // main window's status text.
    if (isVisible()) PanelBottom->setText(QString::fromStdString(" Status: " + panelText));
}

// Starts a fresh scan and brings both grids and the choice lists in line with the present
// settings. The table is emptied before recording starts, so the list shows only what arrives from
// now on.
void TRuleConfigWin::FormShow() {
    PanelBottom->setText(" Status: " + MainWin.PanelStatus->text());
    Manager.ClearScan();
    Manager.StartScan();
    SizeScanColumns();
    RefreshScanGrid();
    ShowMainPage();
    RefreshRulesGrid();
    SelectRows(1, 1);
    FillRuleChoices();
    RulesChanged = false;
    // The grid refresh above set this button from the old value of `RulesChanged`, so it is
    // switched off again here.
    ButtonSaveRules->setEnabled(false);
    MainWin.UpdateUsedOutputs(true);
}

void TRuleConfigWin::FormHide() {
    // Recording ends, but the collected entries stay in the manager until the next FormShow clears
    // them.
    Manager.StopScan();
    MainWin.ClearReady();
    MainWin.UpdateUsedOutputs(false);
}

// Returns whether the window may close. When `terminating` is set nothing is asked, and unsaved
// edits are neither stored nor taken back here. Otherwise Cancel keeps the window open, Yes goes
// through the SAVE handler, and No loads the configuration again in place of the edits.
bool TRuleConfigWin::FormCloseQuery(bool terminating) {
    if (terminating || !RulesChanged) return true;
    const int answer = vcl::ShowMessageBox("There are unsaved rule changes. Save now?", "Transvik", vcl::MB_YESNOCANCEL);
    if (answer == vcl::IDCANCEL) return false;
    if (answer == vcl::IDYES) {
        ButtonSaveRulesClick();
    } else if (!Config.load_config(true)) {
        const std::string e = Config.get_error();
        if (!e.empty()) MainWin.SetStatus(e, true);
    }
    RulesChanged = false;
    return true;
}

// Ends an add or edit: -1 means that no rule is being edited, and the grid that PrepareEditRule
// disabled can be used again.
void TRuleConfigWin::ShowMainPage() {
    EditIndex = -1;
    sgRules->setEnabled(true);
    PageControlRules->setCurrentWidget(TabSheetRulesMain);
    TabSheetRulesMainShow();
}

// A page stack asks for the height of its tallest page. Fixing the height for each page leaves the
// room to the rules grid while the low button page is shown.
void TRuleConfigWin::TabSheetRulesMainShow() { PageControlRules->setFixedHeight(kMainPageHeight); }
void TRuleConfigWin::TabSheetAddRuleShow() { PageControlRules->setFixedHeight(kAddPageHeight); }

void TRuleConfigWin::SizeScanColumns() {
    const int widths[] = {38, 54, 28, 58, 44};
    int used = 0;
    for (int c = 0; c < 5; ++c) {
        sgScan->SetColWidths(c, widths[c]);
        used += widths[c];
    }
    // The last column takes what the others leave. They use 222, so a viewport of 600 gives it 373
    // after the 5 held back; it never goes below 40.
    sgScan->SetColWidths(5, std::max(40, sgScan->viewport()->width() - used - 5));
}

// Sorts `ScanList` itself, not just the display, so that grid row r always belongs to entry r - 1.
// Drawing and PrepareAddRule find their message that way.
void TRuleConfigWin::RefreshScanGrid() {
    try {
        Manager.CopyScan(ScanList);
        sgScan->SetRowCount(std::max(2, static_cast<int>(ScanList.size()) + 1));
        // Column 0 needs no sort: CopyScan delivers the entries in key order, and the key begins
        // with the port.
        if (ScanSortColumn >= 1 && ScanSortColumn <= 4)
            std::stable_sort(ScanList.begin(), ScanList.end(), [this](const nmea_message_out& a, const nmea_message_out& b) {
                return ScanBefore(ScanSortColumn, a, b);
            });
        // Descending order is the finished list turned round, which works for column 0 as well.
        if (ScanSortDescending) std::reverse(ScanList.begin(), ScanList.end());
        sgScan->SetRowText(0, {"Grp", "Source", "Tlk", "Stc", "Out", "Latest data"});
        // Clears the first data row, since an empty list would otherwise leave an old entry
        // standing there.
        sgScan->SetRowText(1, {});
        for (size_t i = 0; i < ScanList.size(); ++i) {
            const iec450::nmea_message& m = ScanList[i].message;
            sgScan->SetRowText(static_cast<int>(i) + 1,
                               {QString::fromStdString(GroupName(m.port)), m.tag.source, m.info.talker, m.info.formatter,
                                QString::fromStdString(OutputsText(ScanList[i].outputs)), m.sentence});
        }
        sgScan->viewport()->update();
    } catch (const std::exception&) {
        // what was filled stays
    }
}

void TRuleConfigWin::SortByColumn(int column) {
    // The "Latest data" column, number 5, cannot be sorted by.
    if (column < 0 || column > 4) return;
    // A second click on the same heading turns the order round; another heading starts ascending.
    if (column == ScanSortColumn) {
        ScanSortDescending = !ScanSortDescending;
    } else {
        ScanSortColumn = column;
        ScanSortDescending = false;
    }
    RefreshScanGrid();
}

// Gives the selected block as grid rows, so callers subtract 1 to get list indexes. Without a
// selection the current row serves. If there is none either, Qt reports -1 and the limits below
// make it row 1. On return t is at least 1 and b at least t.
void TRuleConfigWin::SelectedRows(int& t, int& b) const {
    t = b = sgRules->currentRow();
    const QList<QTableWidgetSelectionRange> ranges = sgRules->selectedRanges();
    if (!ranges.isEmpty()) {
        t = ranges.front().topRow();
        b = ranges.front().bottomRow();
    }
    t = std::max(t, 1);
    b = std::max(b, t);
}

void TRuleConfigWin::SelectRows(int t, int b) {
    sgRules->clearSelection();
    // NoUpdate moves the current cell without touching the selection, so the range set next is
    // exactly what is selected.
    sgRules->setCurrentCell(t, 0, QItemSelectionModel::NoUpdate);
    sgRules->setRangeSelected(QTableWidgetSelectionRange(t, 0, b, kRuleColumns - 1), true);
}

void TRuleConfigWin::RefreshRulesGrid() {
    int t = 1;
    int b = 1;
    // The selection is read before the row count changes, because removing rows would take
    // selected ones with them.
    SelectedRows(t, b);
    const int count = static_cast<int>(Manager.rules.size());
    sgRules->SetRowCount(std::max(2, count + 1));
    sgRules->SetRowText(0, {"Grp", "Source", "Dest", "Tlk", "Stc", "Out"});
    sgRules->SetRowText(1, {});
    const int widths[] = {38, 54, 54, 28, 38};
    int used = 0;
    for (int c = 0; c < 5; ++c) {
        sgRules->SetColWidths(c, widths[c]);
        used += widths[c];
    }
    sgRules->SetColWidths(5, std::max(20, sgRules->viewport()->width() - used - 5));
    for (int i = 0; i < count; ++i) {
        const nmea_rule& r = Manager.rules[static_cast<size_t>(i)];
        sgRules->SetRowText(i + 1, {QString::fromStdString(GroupName(r.group_port)), r.has_source ? r.source : "",
                                    r.has_destination ? r.destination : "", QString::fromStdString(TalkerName(r.talker)),
                                    QString::fromStdString(SentenceName(r.formatter)), QString::number(r.output + 1)});
    }
    // Puts the old selection back, limited to the rows that are left: rows 4 to 5 become row 3
    // twice when only three rules remain.
    SelectRows(std::min(t, sgRules->RowCount() - 1), std::min(b, sgRules->RowCount() - 1));
    // A locked configuration blocks whatever changes the rules, while export stays available
    // because it only reads them.
    const bool open = !Config.locked;
    ButtonAddRule->setEnabled(open);
    ButtonRuleImport->setEnabled(open);
    ButtonRuleUp->setEnabled(open && count >= 2);
    ButtonRuleDown->setEnabled(open && count >= 2);
    ButtonDelRule->setEnabled(open && count >= 1);
    ButtonSaveRules->setEnabled(open && RulesChanged);
    ButtonRuleExport->setEnabled(count >= 1);
    UpdateEditCommand();
}

void TRuleConfigWin::sgRulesMouseUp() { UpdateEditCommand(); }
void TRuleConfigWin::RuleValueChange() { ValidateRuleFields(); }

void TRuleConfigWin::UpdateEditCommand() {
    int t = 1;
    int b = 1;
    SelectedRows(t, b);
    // Editing works on one rule, so a block of several rows disables it.
    ButtonEditRule->setEnabled(!Config.locked && !Manager.rules.empty() && t == b);
}

// The criteria lists carry their codes as item data, because positions and codes differ. The
// output list has no data: its position is the output index itself, with " 1" at position 0.
void TRuleConfigWin::FillRuleChoices() {
    cbRuleGrp->clear();
    cbRuleGrp->addItem("", kAnyGroup);
    // Only the groups of selected inputs are offered.
    for (int k = 0; k < kInputSlots; ++k)
        if (Config.input_selected[static_cast<size_t>(k)]) {
            const int32_t port = Manager.slot_ports[static_cast<size_t>(k)];
            cbRuleGrp->addItem(QString::fromStdString(" " + GroupName(port)), port);
        }
    cbRuleTlk->clear();
    cbRuleTlk->addItem("", kAnyTalker);
    // The proprietary talker is added by hand, as it lies outside the talker table.
    cbRuleTlk->addItem(" P", sentences::kProprietaryTalkerCode);
    for (int c = 1; c <= static_cast<int>(sentences::kTalkerTable.size()); ++c)
        cbRuleTlk->addItem(QString::fromStdString(" " + TalkerName(c)), c);
    cbRuleStc->clear();
    cbRuleStc->addItem("", kAnySentence);
    for (int c = 1; c <= static_cast<int>(sentences::kFormatterTable.size()); ++c)
        cbRuleStc->addItem(QString::fromStdString(" " + SentenceName(c)), c);
    cbRulePort->clear();
    for (int o = 1; o <= kOutputs; ++o) cbRulePort->addItem(QString(" %1").arg(o));
}

// Resets the page and then suggests values from the current scan row. The boxes stay unticked, so
// the user decides which of the suggested values the rule will test.
void TRuleConfigWin::PrepareAddRule() {
    ButtonRuleSave->setText("Add Rule");
    for (QCheckBox* c : {chkRuleGrp, chkRuleTlk, chkRuleStc, chkRuleSrc, chkRuleDst}) c->setChecked(false);
    // No output is preselected, which keeps "Add Rule" disabled until one is chosen.
    cbRulePort->setCurrentIndex(-1);
    for (QComboBox* c : {cbRuleGrp, cbRuleTlk, cbRuleStc}) c->setCurrentIndex(0);
    EditRuleSrc->clear();
    EditRuleDst->clear();
    EditRuleDst->setEnabled(Config.allow_other_d_tags);
    // Unless other destinations are allowed, the field is fixed to the installation's own
    // identifier.
    if (!Config.allow_other_d_tags) {
        EditRuleDst->setText(QString(" %1").arg(Manager.own_sfi));
        EditRuleDst->setEnabled(false);
    }
    const int row = sgScan->currentRow();
    // The blank row of an empty scan list is refused here too, since its index 0 is not below a
    // size of 0.
    if (row >= 1 && row - 1 < static_cast<int>(ScanList.size())) {
        const iec450::nmea_message& m = ScanList[static_cast<size_t>(row - 1)].message;
        cbRuleGrp->setCurrentIndex(EntryOf(cbRuleGrp, m.port));
        cbRuleTlk->setCurrentIndex(EntryOf(cbRuleTlk, m.info.talkerCode));
        cbRuleStc->setCurrentIndex(EntryOf(cbRuleStc, static_cast<int>(m.info.formatterCode)));
        // The leading blank is for display; IsSfiText and the save handler trim it away.
        if (m.tag.has_source) EditRuleSrc->setText(QString(" %1").arg(m.tag.source));
        if (Config.allow_other_d_tags && m.tag.destination[0] != 0) EditRuleDst->setText(QString(" %1").arg(m.tag.destination));
    } else if (Config.allow_other_d_tags) {
        EditRuleDst->clear();
        EditRuleDst->setEnabled(true);
    }
    ValidateRuleFields();
}

// Starts from the reset page and then overwrites it with the selected rule. If the row has no
// rule, the page stays as PrepareAddRule left it.
void TRuleConfigWin::PrepareEditRule() {
    PrepareAddRule();
    int t = 1;
    int b = 1;
    SelectedRows(t, b);
    if (t < 1 || t > static_cast<int>(Manager.rules.size())) return;
    const nmea_rule& r = Manager.rules[static_cast<size_t>(t - 1)];
    ButtonRuleSave->setText("Update Rule");
    EditIndex = t - 1;
    // The grid is disabled so that the selection stays on the rule being edited.
    sgRules->setEnabled(false);
    cbRuleGrp->setCurrentIndex(EntryOf(cbRuleGrp, r.group_port));
    cbRuleTlk->setCurrentIndex(EntryOf(cbRuleTlk, r.talker));
    cbRuleStc->setCurrentIndex(EntryOf(cbRuleStc, r.formatter));
    // A position above 0 means a real choice, so the box is ticked exactly when the rule's value
    // was found in the list.
    chkRuleGrp->setChecked(cbRuleGrp->currentIndex() > 0);
    chkRuleTlk->setChecked(cbRuleTlk->currentIndex() > 0);
    chkRuleStc->setChecked(cbRuleStc->currentIndex() > 0);
    EditRuleSrc->clear();
    if (r.has_source) {
        chkRuleSrc->setChecked(true);
        EditRuleSrc->setText(QString(" %1").arg(r.source));
    }
    if (r.has_destination) {
        chkRuleDst->setChecked(true);
        if (Config.allow_other_d_tags) {
            EditRuleDst->setEnabled(true);
            EditRuleDst->setText(std::strcmp(r.destination, Manager.own_sfi) != 0 ? QString(" %1").arg(r.destination) : "");
        }
    }
    cbRulePort->setCurrentIndex(r.output);
    // Must stay last: the setters above ran ValidateRuleFields, which may have enabled the button.
    // It then comes on again only after the user changes something.
    ButtonRuleSave->setEnabled(false);
}

// A rule needs an output, at least one ticked criterion and a proper value for each ticked one.
// Values beside unticked boxes are ignored, so leftover suggestions do no harm.
void TRuleConfigWin::ValidateRuleFields() {
    bool ok = cbRulePort->currentIndex() >= 0;
    ok = ok && (!chkRuleGrp->isChecked() || cbRuleGrp->currentIndex() > 0);
    ok = ok && (!chkRuleTlk->isChecked() || cbRuleTlk->currentIndex() > 0);
    ok = ok && (!chkRuleStc->isChecked() || cbRuleStc->currentIndex() > 0);
    ok = ok && (!chkRuleSrc->isChecked() || IsSfiText(EditRuleSrc->text()));
    ok = ok && (!chkRuleDst->isChecked() || IsSfiText(EditRuleDst->text()));
    ok = ok && (chkRuleGrp->isChecked() || chkRuleTlk->isChecked() || chkRuleStc->isChecked() ||
                chkRuleSrc->isChecked() || chkRuleDst->isChecked());
    ButtonRuleSave->setEnabled(ok);
}

void TRuleConfigWin::ButtonAddRuleClick() {
    PrepareAddRule();
    EditIndex = -1;
    sgRules->setEnabled(true);
    PageControlRules->setCurrentWidget(TabSheetAddRule);
    TabSheetAddRuleShow();
}

void TRuleConfigWin::ButtonEditRuleClick() {
    PrepareEditRule();
    PageControlRules->setCurrentWidget(TabSheetAddRule);
    TabSheetAddRuleShow();
}

// Builds a new rule from the ticked criteria; the others keep the defaults of nmea_rule. Depending
// on `EditIndex`, it replaces a rule or goes in behind the selection.
void TRuleConfigWin::ButtonRuleSaveClick() {
    nmea_rule r;
    r.output = cbRulePort->currentIndex();
    if (chkRuleGrp->isChecked()) r.group_port = cbRuleGrp->currentData().toInt();
    if (chkRuleTlk->isChecked()) r.talker = cbRuleTlk->currentData().toInt();
    if (chkRuleStc->isChecked()) r.formatter = cbRuleStc->currentData().toInt();
    if (chkRuleSrc->isChecked()) {
        // The button is enabled only for texts of six characters here. strncpy then adds no end
        // mark, so the one in the fresh rule has to stand.
        std::strncpy(r.source, EditRuleSrc->text().trimmed().toStdString().c_str(), 6);
        r.has_source = true;
    }
    if (chkRuleDst->isChecked()) {
        std::strncpy(r.destination, EditRuleDst->text().trimmed().toStdString().c_str(), 6);
        r.has_destination = true;
    }
    int t = 1;
    int b = 1;
    SelectedRows(t, b);
    const int count = static_cast<int>(Manager.rules.size());
    int select = 1;
    if (EditIndex >= 0 && EditIndex < count) {
        Manager.rules[static_cast<size_t>(EditIndex)] = r;
        select = EditIndex + 1;
    } else if (count > 0) {
        // Row b counted from 1 equals the list index just behind it. With rows 2 to 3 selected out
        // of five rules, the new one goes to index 3 and is selected as row 4.
        const int at = std::min(b, count);
        Manager.rules.insert(Manager.rules.begin() + at, r);
        select = at + 1;
    } else {
        Manager.rules.push_back(r);
    }
    // Set before the refresh, which reads it to enable SAVE.
    RulesChanged = true;
    RefreshRulesGrid();
    SelectRows(select, select);
    ShowMainPage();
}

void TRuleConfigWin::ButtonRuleCancelClick() { ShowMainPage(); }

void TRuleConfigWin::ButtonRuleUpClick() {
    int t = 1;
    int b = 1;
    SelectedRows(t, b);
    if (t <= 1) return;
    // The block goes in front of the rule above it. Rows 3 to 4 are indexes 2 and 3, so the call
    // is MoveRules(2, 2, 1), and the block ends up in rows 2 to 3.
    Manager.MoveRules(t - 1, b - t + 1, t - 2);
    RulesChanged = true;
    RefreshRulesGrid();
    SelectRows(t - 1, b - 1);
}

void TRuleConfigWin::ButtonRuleDownClick() {
    int t = 1;
    int b = 1;
    SelectedRows(t, b);
    // Stops when the block touches the last row, which also covers the single blank row of an
    // empty list.
    if (b >= sgRules->RowCount() - 1) return;
    // The target is counted before the block is taken out, so it lies one past the rule below.
    // Rows 2 to 3 give MoveRules(1, 2, 4), and the block ends up in rows 3 to 4.
    Manager.MoveRules(t - 1, b - t + 1, b + 1);
    RulesChanged = true;
    RefreshRulesGrid();
    SelectRows(t + 1, b + 1);
}

void TRuleConfigWin::ButtonDelRuleClick() {
    int t = 1;
    int b = 1;
    SelectedRows(t, b);
    Manager.DeleteRules(t - 1, b - t + 1);
    RulesChanged = true;
    // The row above the deleted block is selected next, or row 1 when the block began at the top.
    const int keep = std::max(1, t - 1);
    RefreshRulesGrid();
    SelectRows(keep, keep);
}

void TRuleConfigWin::ButtonSaveRulesClick() {
    if (Config.save_config(true)) {
        MainWin.SetStatus("Rules saved", false);
    } else {
        const std::string e = Config.get_error();
        // When the configuration gives no error text, a fixed message keeps the failure visible.
        MainWin.SetStatus(e.empty() ? "Error QVE-NRL-103" : e, true);
    }
    // Cleared before the refresh so that SAVE is disabled again.
    RulesChanged = false;
    RefreshRulesGrid();
}

void TRuleConfigWin::ButtonRuleExportClick() {
    int t = 1;
    int b = 1;
    // Export covers the selected rows, not the whole list; without a selection it takes the
    // current row.
    SelectedRows(t, b);
    vcl::FileDialogRequest SaveDialog1;
    SaveDialog1.title = "Export rules to .nrl file";
    SaveDialog1.filter = kRuleFileFilter;
    SaveDialog1.defaultExt = "nrl";
    SaveDialog1.overwritePrompt = true;
    const std::optional<std::string> file = vcl::FileDialogService().Save(SaveDialog1);
    // A cancelled dialog leaves the status line as it was.
    if (!file) return;
    const RuleFileResult r = ExportRules(*file, Manager, t - 1, b - 1);
    MainWin.SetStatus(r.statusText, r.failed);
}

void TRuleConfigWin::ButtonRuleImportClick() {
    vcl::FileDialogRequest OpenDialog1;
    OpenDialog1.title = "Import rules from .nrl file";
    OpenDialog1.filter = kRuleFileFilter;
    OpenDialog1.defaultExt = "nrl";
    OpenDialog1.fileMustExist = true;
    const std::optional<std::string> file = vcl::FileDialogService().Open(OpenDialog1);
    if (!file) return;
    const RuleFileResult r = ImportRules(*file, Manager);
    MainWin.SetStatus(r.statusText, r.failed);
    // An import that added nothing leaves the flag alone, so earlier unsaved edits still count.
    // Imported rules stand at the end of the list, behind those already there.
    if (r.accepted > 0) RulesChanged = true;
    RefreshRulesGrid();
}

}  // namespace korvan::transvik
