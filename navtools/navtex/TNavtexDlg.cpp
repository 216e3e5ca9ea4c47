/*
 * Runs a tool window that lists the messages of core::NavtexRing and lets the operator open, keep,
 * annotate, print and filter them. RefreshList is the hub: it rebuilds the grid from the ring and
 * the stored filters and fills rowIndex_, which ties each grid row to its ring index, so handlers
 * change the ring or the settings first and refresh afterwards. Selecting a row goes through
 * GridSelectCell, which loads the text, ages a new message and refreshes; CurrentRow holds the
 * grid row and SelectedIndex the ring index of that choice. Changes to messages only set Dirty,
 * and FormHide does the saving. Calls to the main window go through window_, which may be null and
 * is tested before use.
 */
#include "navtools/navtex/TNavtexDlg.h"

#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <cstring>

#include "core/frame/FrameDecorator.h"
#include "core/helpers/ShipTime.h"
#include "core/navtex/NavtexStore.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "navtools/navtex/NavtexNeeds.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/GridColumnFit.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"
#include "platform/vcl/WeightedTextColour.h"
#include "platform/win/Trace.h"
#include "sentences/navtex/NavtexSentences.h"

namespace korvan::navtools {

namespace {

constexpr const char* kAreaLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char* kTypeLetters = "ABCDEFGHJKLVWXYZ";
constexpr int kAreaColumns = 3;
constexpr int kTypeColumns = 2;
constexpr int kDesignWidth = 1100;
constexpr int kDesignHeight = 238;
constexpr int kFontPixels = 20;
constexpr int kPanelLeftWidth = 164;
constexpr int kPanelFontPixels = 12;
// Only the first four columns have a set width; LayOut gives the message column what remains.
constexpr int kColumnWidths[kNavtexColumns - 1] = {45, 87, 39, 98};
constexpr const char* kHeaders[kNavtexColumns] = {"Code", "Time", "Freq.", "Type", "Message"};
// The widest texts of the first four columns, for a face wider than the designed one.
constexpr const char* kWidestTexts[kNavtexColumns - 1] = {"WW00", "28/12 23:59", "4209", "K navaid other"};
constexpr int kTextMargin = 6;
constexpr int kMessageColumnSpare = 26;
constexpr int kCellInset = 2;
constexpr int kPaneInset = 29;     // the text pane stands this far in from the right edge
constexpr int kPaneWidth = 420;
constexpr int kPaneButtonWidth = 80;
constexpr int kPaneButtonHeight = 26;
constexpr int kNoteHeight = 30;
constexpr int kMaxKept = core::kNavtexMaxKept;

bool HasPosition(const core::navtexmsgtyp& m) { return m.position.lat != 0 && m.position.lon != 0; }

// Gives a pointer into the ring itself, so writing through it changes the stored message. An index
// outside the ring, including the -1 that stands for "no message", gives null, which lets callers
// pass RowIndex() or SelectedIndex unchecked.
core::navtexmsgtyp* RingRecord(int index)
{
    if (index < 0 || index >= core::kNavtexRingSize) return nullptr;
    return &core::NavtexRing[size_t(index)];
}

}  // namespace

// ---- The filter check lists ---------------------------------------------------------------

NavtexCheckList::NavtexCheckList(const QString& letters, int columns, QWidget* parent)
    : QWidget(parent), letters_(letters.toStdString()), columns_(columns)
{
    for (const QChar letter : letters) {
        auto* box = new QCheckBox(letter, this);
        box->setObjectName(QStringLiteral("item") + letter);
        // The signal is clicked, not toggled, so ClickCheck comes from the operator alone.
        // SetChecked stays silent, which lets FormShow restore the boxes without writing the masks
        // back and lets the all/none buttons set a whole list before one single update.
        connect(box, &QCheckBox::clicked, this, [this] { emit ClickCheck(); });
        items_.push_back(box);
    }
}

bool NavtexCheckList::Checked(int i) const { return items_[size_t(i)]->isChecked(); }
void NavtexCheckList::SetChecked(int i, bool on) { items_[size_t(i)]->setChecked(on); }

int NavtexCheckList::CheckedCount() const
{
    return int(std::count_if(items_.begin(), items_.end(), [](const QCheckBox* b) { return b->isChecked(); }));
}

// Filled column by column, top to bottom.
void NavtexCheckList::resizeEvent(QResizeEvent*)
{
    // Rounds up so that the last, shorter column still has room: 26 letters in 3 columns give (26
    // + 2) / 3 = 9 rows. Item 10 then lands in column 10 / 9 = 1, row 10 % 9 = 1. An empty list
    // gives 0 rows, and the height is then not divided.
    const int rows = (Count() + columns_ - 1) / columns_;
    const int w = width() / columns_, h = rows > 0 ? height() / rows : 0;
    for (int i = 0; i < Count(); ++i) items_[size_t(i)]->setGeometry((i / rows) * w, (i % rows) * h, w, h);
}

// ---- The window ------------------------------------------------------------------------------

TNavtexDlg::TNavtexDlg(MainWindowForNavtex* window, QWidget* parent) : QDialog(parent), window_(window)
{
    setObjectName("NavtexDlg");
    setWindowTitle("Navtex");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Closing this window must not count towards Qt's "last window closed", which would end the
    // program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setBackgroundRole(QPalette::Button);
    setFont(vcl::FormFont("Haettenschweiler", kFontPixels));
    // The array starts as zeros, and 0 is a valid ring index, so without this each row would claim
    // message 0 until the first refresh.
    rowIndex_.fill(-1);

    PanelLeft = new QWidget(this);
    PanelLeft->setObjectName("PanelLeft");
    PanelLeft->setFont(vcl::FormFont("Haettenschweiler", kPanelFontPixels));
    lblArea = new QLabel("Areas", PanelLeft);
    lblArea->setObjectName("lblArea");
    lblType = new QLabel("Types", PanelLeft);
    lblType->setObjectName("lblType");
    cklArea = new NavtexCheckList(kAreaLetters, kAreaColumns, PanelLeft);
    cklArea->setObjectName("cklArea");
    cklType = new NavtexCheckList(kTypeLetters, kTypeColumns, PanelLeft);
    cklType->setObjectName("cklType");
    for (int i = 0; i < cklType->Count(); ++i)
        cklType->Item(i)->setToolTip(QString::fromStdString(NavtexTypeText(cklType->Letter(i))));
    btnAllAreas = new QPushButton("all", PanelLeft);
    btnAllAreas->setObjectName("btnAllAreas");
    btnAllTypes = new QPushButton("all", PanelLeft);
    btnAllTypes->setObjectName("btnAllTypes");
    rbNew = new QRadioButton("New", PanelLeft);
    rbNew->setObjectName("rbNew");
    rbNew->setChecked(true);
    rb66 = new QRadioButton("66 hr.", PanelLeft);
    rb66->setObjectName("rb66");
    rbAll = new QRadioButton("All", PanelLeft);
    rbAll->setObjectName("rbAll");
    btnShowMask = new QToolButton(PanelLeft);
    btnShowMask->setObjectName("btnShowMask");
    btnShowMask->setText("show mask");
    btnShowMask->setCheckable(true);

    Grid = new vcl::StringGrid(this);
    Grid->setObjectName("Grid");
    Grid->SetColCount(kNavtexColumns);
    Grid->SetRowCount(kGridRows);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(0);
    Grid->SetGridLines(true);
    Grid->SetEditing(false);
    Grid->SetRowSelect(true);
    Grid->SetScrollBars(vcl::GridScrollBars::Vertical);
    std::array<QStringList, kNavtexColumns - 1> widest;
    for (int col = 0; col < kNavtexColumns - 1; ++col) widest[size_t(col)] << kHeaders[col] << kWidestTexts[col];
    vcl::FitGridColumns(*Grid, QFontMetrics(font()), kColumnWidths, widest, kTextMargin);

    QFont paneFont("Courier New");
    paneFont.setStyleHint(QFont::TypeWriter);
    paneFont.setPixelSize(16);
    paneFont.setBold(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFont(paneFont);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btnPrint = new QPushButton("Print", this);
    btnPrint->setObjectName("btnPrint");
    btnKeep = new QPushButton("Keep", this);
    btnKeep->setObjectName("btnKeep");
    btnChart = new QPushButton("Chart", this);
    btnChart->setObjectName("btnChart");
    btnNote = new QPushButton("Add Note", this);
    btnNote->setObjectName("btnNote");

    PanelNote = new vcl::Panel(this);
    PanelNote->setObjectName("PanelNote");
    PanelNote->SetCaption("  Note");
    PanelNote->SetAlignment(vcl::TextAlign::Left);
    EditNote = new QLineEdit(PanelNote);
    EditNote->setObjectName("EditNote");
    ButtonAddNote = new QPushButton("Add", PanelNote);
    ButtonAddNote->setObjectName("ButtonAddNote");
    ButtonCancelNote = new QPushButton("Cancel", PanelNote);
    ButtonCancelNote->setObjectName("ButtonCancelNote");

    MemoMask = new QPlainTextEdit(this);
    MemoMask->setObjectName("MemoMask");
    MemoMask->setReadOnly(true);
    MemoMask->hide();
    ShowPane(false);
    PanelNote->hide();

    BindEvents();
    core::FrameDecorator::Install(this, core::FormBorderStyle::Sizeable,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    // Sized last because resizeEvent runs LayOut, which dereferences the child widgets made above.
    resize(kDesignWidth, kDesignHeight);
}

void TNavtexDlg::BindEvents()
{
    Grid->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state) {
        GridDrawCell(canvas, col, row, rect, state.selected);
    };
    Grid->OnSelectCell = [this](int col, int row, bool& canSelect) { GridSelectCell(col, row, canSelect); };
    connect(Grid, &vcl::StringGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { GridMouseDown(button, {x, y}); });
    connect(cklArea, &NavtexCheckList::ClickCheck, this, [this] { cklAreaClickCheck(); });
    connect(cklType, &NavtexCheckList::ClickCheck, this, [this] { cklTypeClickCheck(); });
    connect(btnAllAreas, &QPushButton::clicked, this, [this] { btnAllAreasClick(); });
    connect(btnAllTypes, &QPushButton::clicked, this, [this] { btnAllTypesClick(); });
    connect(rbNew, &QRadioButton::clicked, this, [this] { rbNewClick(); });
    connect(rb66, &QRadioButton::clicked, this, [this] { rb66Click(); });
    connect(rbAll, &QRadioButton::clicked, this, [this] { rbAllClick(); });
    connect(btnShowMask, &QToolButton::clicked, this, [this] { btnShowMaskClick(); });
    connect(btnKeep, &QPushButton::clicked, this, [this] { btnKeepClick(); });
    connect(btnChart, &QPushButton::clicked, this, [this] { btnChartClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnNote, &QPushButton::clicked, this, [this] { btnNoteClick(); });
    connect(EditNote, &QLineEdit::textChanged, this, [this] { EditNoteChange(); });
    EditNote->installEventFilter(this);
    connect(ButtonAddNote, &QPushButton::clicked, this, [this] { ButtonAddNoteClick(); });
    connect(ButtonCancelNote, &QPushButton::clicked, this, [this] { ButtonCancelNoteClick(); });
}

// Takes Return, Enter and Escape away from the note field before QDialog sees them. Otherwise
// Escape would close the whole window and Return could press one of the dialog's buttons, instead
// of cancelling or adding the note.
bool TNavtexDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditNote && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            EditNoteKeyDown(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TNavtexDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayOut();
}

void TNavtexDlg::LayOut()
{
    const QRect client = contentsRect();
    PanelLeft->setGeometry(client.x(), client.y(), kPanelLeftWidth, client.height());
    const int h = client.height();
    const int line = QFontMetrics(PanelLeft->font()).height() + 2;
    lblArea->setGeometry(2, 0, 50, line);
    btnAllAreas->setGeometry(52, 0, 44, line);
    lblType->setGeometry(102, 0, 30, line);
    btnAllTypes->setGeometry(128, 0, 34, line);
    // Leaves two text lines below the check lists, one for the age buttons and one for the mask
    // button. With a height of 238 and a line of 16 the lists end at 202, the age buttons stand at
    // 204 to 220 and the mask button starts at 221.
    const int listBottom = h - 2 * line - 4;
    cklArea->setGeometry(0, line + 2, 100, listBottom - line - 2);
    cklType->setGeometry(102, line + 2, 62, listBottom - line - 2);
    rbNew->setGeometry(2, listBottom + 2, 50, line);
    rb66->setGeometry(52, listBottom + 2, 60, line);
    rbAll->setGeometry(112, listBottom + 2, 50, line);
    btnShowMask->setGeometry(2, listBottom + line + 3, kPanelLeftWidth - 4, line);

    Grid->setGeometry(client.x() + kPanelLeftWidth, client.y(), client.width() - kPanelLeftWidth, client.height());
    int others = 0;
    for (int col = 0; col < kNavtexColumns - 1; ++col) others += Grid->ColWidths(col);
    // The message column takes the rest of the width. For a grid 936 wide and the designed widths
    // (45 + 87 + 39 + 98 = 269) that is 936 - 269 - 26 = 641; in a narrow window it stops
    // shrinking at 40.
    Grid->SetColWidths(kNavtexColumns - 1, std::max(40, Grid->width() - others - kMessageColumnSpare));

    // QRect::right() is the last pixel inside, hence the + 1. A client area 1100 wide from 0 puts
    // the pane at 1100 - 29 - 420 = 651, its buttons at 571 and the note panel at 291, all of them
    // on top of the grid.
    const int paneLeft = client.right() + 1 - kPaneInset - kPaneWidth;
    Memo1->setGeometry(paneLeft, client.y(), kPaneWidth, client.height());
    QPushButton* const buttons[] = {btnPrint, btnKeep, btnChart, btnNote};
    for (int i = 0; i < 4; ++i)
        buttons[i]->setGeometry(paneLeft - kPaneButtonWidth, client.y() + i * kPaneButtonHeight, kPaneButtonWidth,
                                kPaneButtonHeight);
    const int noteWidth = 360;
    PanelNote->setGeometry(paneLeft - noteWidth, client.bottom() + 1 - kNoteHeight, noteWidth, kNoteHeight);
    EditNote->setGeometry(60, 3, noteWidth - 60 - 2 * 64, kNoteHeight - 6);
    ButtonAddNote->setGeometry(noteWidth - 2 * 64, 3, 62, kNoteHeight - 6);
    ButtonCancelNote->setGeometry(noteWidth - 64, 3, 62, kNoteHeight - 6);
    if (MemoMask->isVisible()) MemoMask->setGeometry(client);
}

// Shows or hides the text pane and its four buttons as one unit. They are siblings of the grid and
// overlap it, so they are raised each time they are shown. The note panel is not part of the unit;
// callers hide it themselves.
void TNavtexDlg::ShowPane(bool shown)
{
    for (QWidget* w : {static_cast<QWidget*>(Memo1), static_cast<QWidget*>(btnPrint), static_cast<QWidget*>(btnKeep),
                       static_cast<QWidget*>(btnChart), static_cast<QWidget*>(btnNote)})
        w->setVisible(shown);
    if (shown)
        for (QWidget* w : {static_cast<QWidget*>(Memo1), static_cast<QWidget*>(btnPrint), static_cast<QWidget*>(btnKeep),
                           static_cast<QWidget*>(btnChart), static_cast<QWidget*>(btnNote)})
            w->raise();
}

// Builds the filter from the stored settings each time, not from the check boxes. A handler must
// therefore store its change before it calls RefreshList, or the list is made with the old choice.
NavtexListFilter TNavtexDlg::Filter() const
{
    NavtexListFilter filter;
    filter.areas = core::NavtexMaskFromBits(core::IniGlobals.NavtexAreaMask);
    filter.types = core::NavtexMaskFromBits(core::IniGlobals.NavtexTypeMask);
    filter.age = NavtexAgeOf(core::SettingsBlock.nt_66 != 0, core::SettingsBlock.nt_all != 0);
    return filter;
}

// Row 0 is the heading and stays at -1, because RefreshList writes from row 1 on. Rows outside the
// grid, such as a CurrentRow of -1, also give -1.
int TNavtexDlg::RowIndex(int row) const { return row >= 0 && row < kGridRows ? rowIndex_[size_t(row)] : -1; }

// Compares the code shown in the row as well as the ring index, since a ring slot may have
// received another message after the list was last built. The code is read with strnlen because it
// may fill its array without a closing zero.
int TNavtexDlg::ListedRow(int ringIndex) const
{
    const core::navtexmsgtyp* m = RingRecord(ringIndex);
    if (m == nullptr) return -1;
    const QString code = QString::fromLatin1(m->code, qsizetype(strnlen(m->code, sizeof m->code)));
    for (int row = 1; row < kGridRows; ++row)
        if (rowIndex_[size_t(row)] == ringIndex && Grid->Cells(0, row) == code) return row;
    return -1;
}

bool TNavtexDlg::OpenMessageFromChart(int ringIndex)
{
    if (ListedRow(ringIndex) < 1) return false;
    // Forgetting the old selection keeps GridSelectCell from returning early on the same row or
    // the same message, and a previous row of -1 also rules out its shift to the row below.
    CurrentRow = SelectedIndex = -1;
    if (!isVisible()) show();
    const int row = ListedRow(ringIndex);  // showing lists the messages afresh
    if (row < 1) return false;
    bool canSelect = true;
    // The handler is called directly because FocusCell does not run it when the grid already
    // stands on that row. It must come before ShowPane, as it loads the text and sets the caption
    // of btnKeep that is tested below.
    GridSelectCell(0, row, canSelect);
    Grid->FocusCell(0, row);
    ShowPane(true);
    // The caption of btnKeep doubles as its state: "Keep" means the message is not kept yet and
    // needs a free place under kMaxKept, while "Hide" can be pressed at any count.
    btnKeep->setEnabled(btnKeep->text() != "Keep" || KeptCount < kMaxKept);
    PanelNote->hide();
    return true;
}

void TNavtexDlg::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TNavtexDlg::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Spontaneous hide events come from the window system, for example on minimising. They do not
    // count as closing, so they neither raise the caution nor save.
    if (!event->spontaneous()) FormHide();
}

void TNavtexDlg::FormShow()
{
    const NavtexListFilter filter = Filter();
    for (int i = 0; i < cklArea->Count(); ++i) cklArea->SetChecked(i, filter.areas[size_t(i)] != 0);
    for (int i = 0; i < cklType->Count(); ++i) cklType->SetChecked(i, filter.types[size_t(cklType->Letter(i) - 'A')] != 0);
    rbNew->setChecked(filter.age == NavtexAge::New);
    rb66->setChecked(filter.age == NavtexAge::Last66Hours);
    rbAll->setChecked(filter.age == NavtexAge::All);
    for (int col = 0; col < kNavtexColumns; ++col) Grid->SetCells(col, 0, kHeaders[col]);
    if (window_) {
        const QPoint topLeft = window_->MainWindowTopLeft();
        resize(window_->ChartPanelWidth(), height());
        // Lines up the bottom edges of both windows: with the main window's top at 100, its height
        // at 900 and a frame 270 high here, the top goes to 730. The resize comes first because
        // the frame height is read afterwards.
        move(topLeft.x(), topLeft.y() + window_->MainWindowHeight() - frameGeometry().height());
    }
    LayOut();
    Grid->SetRowCount(kGridRows);
    ShowPane(false);
    PanelNote->hide();
    // Cleared before RefreshList, which passes SelectedIndex on to the listing; a new showing
    // starts with no message selected.
    CurrentRow = LastClickedRow = SelectedIndex = -1;
    if (window_) window_->LayoutPanels();
    RefreshList();
    if (window_) {
        window_->RequestChartRepaint();
        window_->RectifyNavtexCaution();
    }
    Dirty = false;
    btnAllAreas->setText(NavtexAllNoneCaption(cklArea->CheckedCount(), cklArea->Count()));
    btnAllTypes->setText(NavtexAllNoneCaption(cklType->CheckedCount(), cklType->Count()));
    btnShowMask->setChecked(false);
    MemoMask->hide();
    btnShowMask->setEnabled(!sentences::NavtexMaskMap.empty());
}

void TNavtexDlg::FormHide()
{
    if (!window_ || window_->ShuttingDown()) return;
    // With the button still down, the operator has only put the window away, so the caution is
    // raised to point back to it. FormShow rectifies it again.
    if (window_->NavtexButtonDown()) window_->RaiseNavtexCaution();
    window_->LayoutPanels();
    window_->RequestChartRepaint();
    if (Dirty && !core::SaveNavtexFile()) win::Trace("TNavtexDlg::FormHide", "the NAVTEX messages were not saved");
}

void TNavtexDlg::RefreshList()
{
    // Painting is off while the cells are rewritten. The catch below matters for this too: an
    // exception that left the method would skip the line that turns painting on again.
    Grid->setUpdatesEnabled(false);
    try {
        const NavtexList list = ListNavtexMessages(core::NavtexRing, core::NavtexNewestIndex, Filter(), core::NowWithOffset(),
                                                   SelectedIndex, core::SettingsBlock.time_zone);
        int row = 1;
        for (const NavtexListRow& r : list.rows) {
            // Rows 1 to 300 are available. Messages beyond that are left out, which also keeps the
            // writes to rowIndex_ within the array.
            if (row >= kGridRows) break;
            for (int col = 0; col < kNavtexColumns; ++col)
                Grid->SetCells(col, row, QString::fromStdString(r.cells[size_t(col)]));
            rowIndex_[size_t(row)] = r.ringIndex;
            ++row;
        }
        // The Keep limit is tested against this count, so code that changes a kept flag has to
        // refresh before it sets btnKeep's enabled state.
        KeptCount = list.keptCount;
        NewCount = list.newCount;
        setWindowTitle(QString::fromStdString(NavtexCaption(NewCount)));
        // Rows left over from a longer list are emptied and set back to -1; otherwise a click
        // there would still open the message listed before.
        for (; row < kGridRows; ++row) {
            for (int col = 0; col < kNavtexColumns; ++col) Grid->SetCells(col, row, QString());
            rowIndex_[size_t(row)] = -1;
        }
    } catch (const std::exception& e) {
        win::Trace("TNavtexDlg::RefreshList", e.what());
    }
    Grid->setUpdatesEnabled(true);
    Grid->viewport()->update();
    btnShowMask->setEnabled(!sentences::NavtexMaskMap.empty());
    if (MemoMask->isVisible()) FillMaskMemo();
}

void TNavtexDlg::GridSelectCell(int, int row, bool& canSelect)
{
    canSelect = true;
    if (window_) window_->RegisterOperatorActivity();
    if (row == CurrentRow) return;
    const int previousRow = CurrentRow;
    // The message being left is examined here, while SelectedIndex still points to it; further
    // down the index is overwritten.
    const core::navtexmsgtyp* shown = RingRecord(SelectedIndex);
    const bool previousOldUnkept = shown != nullptr && shown->aged != 0 && shown->kept == 0;
    CurrentRow = row;
    // Example in "New": an old, unkept message is open in row 3 and row 5 is clicked. Once row 3
    // drops out, the message of row 6 stands in row 5, so that one is taken. Moving up needs no
    // shift, because rows above the one that leaves stay where they are.
    int index = RowIndex(row);
    // In "New" the old message leaves the list at the next refresh: moving down past it, the
    // message below the clicked row moves up into it.
    if (Filter().age == NavtexAge::New && row > previousRow && previousRow >= 1 && previousOldUnkept &&
        row < kGridRows - 2)
        index = RowIndex(row + 1);
    // An empty row ends here with CurrentRow already moved, while SelectedIndex and the text still
    // belong to the message chosen before.
    if (index == -1 || index == SelectedIndex) return;
    SelectedIndex = index;
    core::navtexmsgtyp& m = core::NavtexRing[size_t(index)];
    Memo1->setPlainText(QString::fromStdString(m.text));
    if (m.kept != 0) {
        btnKeep->setText("Hide");
        btnKeep->setEnabled(true);
    } else {
        btnKeep->setText("Keep");
        btnKeep->setEnabled(KeptCount < kMaxKept);
        // A new message opens the pane and becomes old as soon as it is selected. During a filter
        // change the selection is made by the program, so the message stays new and the pane is
        // left alone. Messages already old or kept load their text but open the pane only on a
        // second click, in GridMouseDown.
        if (m.aged == 0 && !FilterChanging) {
            ShowPane(true);
            PanelNote->hide();
            Dirty = true;
            m.aged = 1;
        }
    }
    // Runs after SelectedIndex and the aged flag are set, because the listing is given both the
    // ring and SelectedIndex.
    RefreshList();
    btnChart->setEnabled(HasPosition(m));
    if (window_) window_->RequestChartRepaint();
}

void TNavtexDlg::GridMouseDown(Qt::MouseButton, QPoint at)
{
    int col = -1, row = -1;
    if (!Grid->MouseToCell(at, col, row) || row < 1) return;
    if (Grid->Cells(0, Grid->Row()).isEmpty()) return;
    // A second click on the same row switches the pane on or off; the first only records the row.
    // The index test stops the switch when a refresh has put a different message into that row
    // since.
    if (row == LastClickedRow && RowIndex(row) == SelectedIndex && SelectedIndex != -1) {
        const bool show = Memo1->isHidden();
        ShowPane(show);
        if (show) btnKeep->setEnabled(btnKeep->text() != "Keep" || KeptCount < kMaxKept);
        PanelNote->hide();
    }
    LastClickedRow = row;
}

void TNavtexDlg::GridDrawCell(QPainter& canvas, int col, int row, const QRect& rect, bool selected)
{
    if (row < 1) return;
    const core::navtexmsgtyp* m = RingRecord(RowIndex(row));
    if (m == nullptr || (m->kept == 0 && m->aged == 0)) return;  // new messages keep the grid's drawing
    // Covers what the grid drew and writes the text again: kept messages in the weighted colour,
    // old unkept ones in the disabled colour. Kept is tested first, so a message that is both
    // counts as kept.
    canvas.fillRect(rect, selected ? palette().color(QPalette::Highlight) : Grid->CellColor());
    canvas.setFont(font());
    canvas.setPen(m->kept != 0 ? vcl::WeightedTextColour(palette(), false)
                               : palette().color(QPalette::Disabled, QPalette::Text));
    canvas.drawText(rect.adjusted(kCellInset, kCellInset, 0, 0), Qt::AlignLeft | Qt::AlignTop, Grid->Cells(col, row));
}

// ---- Keep, chart, notes, print -------------------------------------------------------------

void TNavtexDlg::btnKeepClick()
{
    core::navtexmsgtyp* m = RingRecord(RowIndex(CurrentRow));
    if (m == nullptr) return;
    m->kept = m->kept != 0 ? 0 : 1;
    Dirty = true;
    // Brings KeptCount up to date before the button is enabled below. The record pointer stays
    // usable, since the refresh rebuilds the rows and not the ring.
    RefreshList();
    btnKeep->setText(m->kept != 0 ? "Hide" : "Keep");
    btnKeep->setEnabled(m->kept != 0 || KeptCount < kMaxKept);
    // With the selection forgotten, choosing this row again is not cut short in GridSelectCell as
    // already current.
    SelectedIndex = CurrentRow = -1;
    if (HasPosition(*m) && window_) window_->RequestChartRepaint();
}

void TNavtexDlg::btnChartClick()
{
    const core::navtexmsgtyp* m = RingRecord(RowIndex(CurrentRow));
    if (m == nullptr || !window_ || !HasPosition(*m)) return;
    window_->CentreMainViewAndStopAutoMovement(m->position);
}

void TNavtexDlg::btnNoteClick()
{
    PanelNote->show();
    PanelNote->raise();
    ButtonAddNote->setEnabled(false);
    EditNote->setFocus();
}

void TNavtexDlg::EditNoteChange() { ButtonAddNote->setEnabled(!EditNote->text().isEmpty()); }

void TNavtexDlg::EditNoteKeyDown(int key)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !EditNote->text().isEmpty()) ButtonAddNoteClick();
    else if (key == Qt::Key_Escape) ButtonCancelNoteClick();
}

void TNavtexDlg::ButtonCancelNoteClick() { PanelNote->hide(); }

void TNavtexDlg::ButtonAddNoteClick()
{
    // Uses the message whose text is loaded, not CurrentRow, which may stand on an empty row.
    core::navtexmsgtyp* m = RingRecord(SelectedIndex);
    if (EditNote->text().isEmpty() || m == nullptr) return;
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    const QString stamp = locale.toString(now.date(), QLocale::ShortFormat) + " " +
                          locale.toString(now.time(), QLocale::ShortFormat);
    m->text = WithOperatorNote(m->text, EditNote->text().toStdString(), stamp.toStdString());
    Dirty = true;
    Memo1->setPlainText(QString::fromStdString(m->text));
    Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
    PanelNote->hide();
    // Clearing the field runs EditNoteChange, which disables the Add button.
    EditNote->clear();
    RefreshList();
}

void TNavtexDlg::btnPrintClick()
{
    const QStringList lines = Memo1->toPlainText().split('\n');
    // Text made only of blank lines, or none at all, starts no print job.
    if (std::all_of(lines.begin(), lines.end(), [](const QString& l) { return l.trimmed().isEmpty(); })) return;
    if (window_ && !window_->PrintLines(lines)) win::Trace("TNavtexDlg::btnPrintClick", "the print job failed");
}

// ---- Filters -------------------------------------------------------------------------------

void TNavtexDlg::FiltersChanged(NavtexCheckList& list, QPushButton& allNone, bool areas)
{
    FilterChanging = true;
    core::NavtexMaskFlags flags = core::NavtexMaskFromBits(areas ? core::IniGlobals.NavtexAreaMask : core::IniGlobals.NavtexTypeMask);
    for (int i = 0; i < list.Count(); ++i) flags[size_t(list.Letter(i) - 'A')] = list.Checked(i) ? 1 : 0;
    (areas ? core::IniGlobals.NavtexAreaMask : core::IniGlobals.NavtexTypeMask) = core::NavtexMaskToBits(flags);
    allNone.setText(NavtexAllNoneCaption(list.CheckedCount(), list.Count()));
    RefreshList();
    SelectFirstRow();
    if (window_) window_->RequestChartRepaint();
    // Reset only after SelectFirstRow, whose selection must still see the flag; otherwise changing
    // a filter would mark the first new message as old.
    FilterChanging = false;
}

// Row 2 first when row 1 is current, so that the selection handler runs for row 1.
void TNavtexDlg::SelectFirstRow()
{
    // The step to row 2 moves CurrentRow away from 1, so GridSelectCell does not drop row 1 as the
    // row it already has.
    if (Grid->Row() == 1) Grid->FocusCell(0, 2);
    Grid->FocusCell(0, 1);
    Grid->SetTopRow(1);
}

void TNavtexDlg::cklAreaClickCheck() { FiltersChanged(*cklArea, *btnAllAreas, true); }
void TNavtexDlg::cklTypeClickCheck() { FiltersChanged(*cklType, *btnAllTypes, false); }

void TNavtexDlg::btnAllAreasClick()
{
    // The caption decides the action: "all" ticks every box, any other text clears them. The
    // comparison depends on NavtexAllNoneCaption using exactly this word.
    const bool check = btnAllAreas->text() == "all";
    for (int i = 0; i < cklArea->Count(); ++i) cklArea->SetChecked(i, check);
    cklAreaClickCheck();
}

void TNavtexDlg::btnAllTypesClick()
{
    const bool check = btnAllTypes->text() == "all";
    for (int i = 0; i < cklType->Count(); ++i) cklType->SetChecked(i, check);
    cklTypeClickCheck();
}

// The three choices are stored in two flags: "New" clears both, and the callers never set both
// together. They are written before RefreshList, which reads them through Filter.
void TNavtexDlg::AgeChanged(bool show66Hours, bool showAll)
{
    core::SettingsBlock.nt_66 = show66Hours ? 1 : 0;
    core::SettingsBlock.nt_all = showAll ? 1 : 0;
    RefreshList();
    Grid->FocusCell(0, 1);
    Grid->SetTopRow(1);
    if (window_) window_->RequestChartRepaint();
}

void TNavtexDlg::rbNewClick() { AgeChanged(false, false); }
void TNavtexDlg::rb66Click() { AgeChanged(true, false); }
void TNavtexDlg::rbAllClick() { AgeChanged(false, true); }

// ---- Receiver masks ------------------------------------------------------------------------

void TNavtexDlg::btnShowMaskClick()
{
    // The button is checkable and has already changed state when clicked arrives, so unchecked
    // here means the operator has just switched the masks off.
    if (!btnShowMask->isChecked()) {
        MemoMask->hide();
        return;
    }
    if (sentences::NavtexMaskMap.empty()) {
        MemoMask->hide();
        btnShowMask->setChecked(false);
        return;
    }
    // LayOut resizes the memo only while it is visible, so it gets its place here before it is
    // shown.
    MemoMask->setGeometry(contentsRect());
    MemoMask->show();
    MemoMask->raise();
    FillMaskMemo();
}

// Replaces the whole text from the current mask map. RefreshList calls it too while the memo is
// visible, so masks that arrive meanwhile appear at the next refresh.
void TNavtexDlg::FillMaskMemo()
{
    try {
        QStringList lines;
        for (const std::string& line : NavtexMaskLines(sentences::NavtexMaskMap)) lines << QString::fromStdString(line);
        MemoMask->setPlainText(lines.join('\n'));
    } catch (const std::exception& e) {
        win::Trace("TNavtexDlg::FillMaskMemo", e.what());
    }
}

}  // namespace korvan::navtools
