/*
 * Shows the zones table in a grid and opens one note at a time in a panel over it. Showing the
 * window places it, fills the cells and then lays everything out, in that order, because row
 * heights are measured from the cell texts. A click in the grid is looked up through ZocTable and
 * passed to ShowNote; the next click, in the grid or on the note, closes it. shownNote_ tells a
 * resize which note to lay out anew.
 */
#include "navtools/Dlgzoc.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "core/frame/FrameDecorator.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"

namespace korvan::navtools {

namespace {

constexpr const char* kCaption = "Zones Of Confidence";
constexpr int kDesignWidth = 708, kDesignHeight = 356;
constexpr int kFontPixels = 20;          // "Haettenschweiler", 15 points at 96 dpi
constexpr int kBottomPanelHeight = 36;
constexpr int kCloseButtonHeight = 32;
constexpr int kCloseButtonMargin = 8;    // the button is the window's width less this
constexpr int kCellInset = 2;
constexpr int kRowPadding = 4;
constexpr int kColumnSlack = 6;
// The note panel: its text is measured this much narrower than the grid, and taller by this.
constexpr int kNoteWidthLess = 50, kNoteHeightMore = 10;
// A note opens over the table while it is lower than the grid less this; a taller one covers
// the whole grid with a scroll bar.
constexpr int kNoteRoomLess = 50;
// Over the table it opens this far below the grid's top.
constexpr int kNoteTop = 40;
constexpr int kNoteLeft = 10, kNoteWidthLessForText = 40;
constexpr int kExampleLeft = 210, kExampleWidth = 150;
constexpr int kMemoMargin = 2;
constexpr int kTabStopCharacters = 8;  // the depth and accuracy columns of the examples

}  // namespace

// The font is set before the tab stops are computed from it. The child widgets must exist before
// BindEvents and before any resize event, since both use them directly.
TZocDlg::TZocDlg(ZocDlgWindow* window, QWidget* parent) : QDialog(parent), window_(window)
{
    setObjectName("ZocDlg");
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Closing this window doesn't count as closing the application's last window, so it can't end
    // the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setSizeGripEnabled(false);
    setFont(vcl::FormFont("Haettenschweiler", kFontPixels));

    sgZoc = new vcl::StringGrid(this);
    sgZoc->setObjectName("sgZoc");
    sgZoc->SetColCount(kZocColumns);
    sgZoc->SetRowCount(kZocRows);
    sgZoc->SetFixedRows(1);
    sgZoc->SetFixedCols(1);
    sgZoc->SetGridLines(true);
    sgZoc->SetEditing(false);
    sgZoc->SetRowSelect(true);
    sgZoc->SetScrollBars(vcl::GridScrollBars::Vertical);

    PanelBottom = new vcl::Panel(this);
    PanelBottom->setObjectName("PanelBottom");
    PanelBottom->SetBevelOuter(vcl::Bevel::None);
    ButtonClose = new QPushButton(QStringLiteral("Close"), PanelBottom);
    ButtonClose->setObjectName("ButtonClose");
    ButtonClose->setDefault(true);
    ButtonClose->setAutoDefault(true);

    PanelInfo = new vcl::Panel(this);
    PanelInfo->setObjectName("PanelInfo");
    PanelInfo->SetBevelOuter(vcl::Bevel::Raised);
    MemoInfo = new QPlainTextEdit(PanelInfo);
    MemoInfo->setObjectName("MemoInfo");
    MemoInfo->setReadOnly(true);
    // Clicks and the Tab key don't move the focus here; ShowNote gives it in code when a note has
    // to scroll.
    MemoInfo->setFocusPolicy(Qt::NoFocus);
    MemoInfo->setFrameShape(QFrame::NoFrame);
    MemoInfo->viewport()->setBackgroundRole(QPalette::Button);  // the button face, in every scheme
    MemoInfo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoInfo->document()->setDocumentMargin(kMemoMargin);
    MemoInfo->setTabStopDistance(QFontMetricsF(font()).averageCharWidth() * kTabStopCharacters);
    PanelInfo->hide();

    BindEvents();
    core::FrameDecorator::Install(this, core::FormBorderStyle::Sizeable,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    resize(kDesignWidth, kDesignHeight);
}

// Mouse presses on the text reach the memo's viewport and not the memo itself, so the event filter
// sits on the viewport.
void TZocDlg::BindEvents()
{
    sgZoc->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState) {
        sgZocDrawCell(canvas, col, row, rect);
    };
    connect(sgZoc, &vcl::StringGrid::MouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { sgZocMouseDown({x, y}); });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    MemoInfo->viewport()->installEventFilter(this);
}

void TZocDlg::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TZocDlg::FormShow()
{
    if (window_) {
        const QRect main = window_->MainWindowRect();
        const int toolBar = window_->SideToolBarWidth();
        const int width = main.width() - toolBar - window_->MainPanelWidth() - window_->LegendWidth();
        const QSize frame = frameGeometry().size() - size();
        // resize() takes the size without the frame, so the frame is subtracted: 1060 free pixels
        // with a frame 16 wide give 1044. move() takes the frame's corner and needs the height as
        // it is after the resize.
        resize(std::max(width - frame.width(), 1), height());
        move(main.left() + toolBar, main.top() + main.height() - frameGeometry().height());
    }
    WriteTexts();
    // Called directly because a resize to the same size sends no resize event, and the row heights
    // need the texts just written.
    FormResize();
}

void TZocDlg::WriteTexts()
{
    for (int row = 0; row < kZocRows; ++row)
        for (int col = 0; col < kZocColumns; ++col) sgZoc->SetCells(col, row, QString::fromStdString(ZocCellText(col, row)));
}

void TZocDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TZocDlg::FormResize()
{
    const QRect client = contentsRect();
    sgZoc->setGeometry(client.left(), client.top(), client.width(), client.height() - kBottomPanelHeight);
    // QRect::bottom() is the last pixel row inside the rectangle, hence the + 1: at a client
    // height of 356 the grid takes 0 to 319 and the panel 320 to 355.
    PanelBottom->setGeometry(client.left(), client.bottom() + 1 - kBottomPanelHeight, client.width(), kBottomPanelHeight);
    ButtonClose->setGeometry(kCloseButtonMargin / 2, (kBottomPanelHeight - kCloseButtonHeight) / 2,
                             std::max(width() - kCloseButtonMargin, 1), kCloseButtonHeight);

    for (size_t col = 0; col < kZocNarrowColumnWidths.size(); ++col) sgZoc->SetColWidths(int(col), kZocNarrowColumnWidths[col]);
    const ZocWideColumns wide = ZocWideColumnsFor(width());
    int narrow = 0;
    for (int w : kZocNarrowColumnWidths) narrow += w;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sgZoc);
    // The scroll bar's width is set aside whether it shows or not. For a window and grid of 708
    // pixels and a scroll bar of 17, this is 708 - 185 - 240 - 6 - 17 = 260. A narrow window can
    // make it negative, so the column is held at 1 or more.
    const int rest = sgZoc->width() - wide.fixedWidth - narrow - kColumnSlack - scrollBar;
    const int other = wide.fixedColumn == kColumnSeafloorCoverage ? kColumnTypicalSurvey : kColumnSeafloorCoverage;
    sgZoc->SetColWidths(wide.fixedColumn, wide.fixedWidth);
    sgZoc->SetColWidths(other, std::max(rest, 1));

    // Column widths must be final here, since they decide where the texts wrap. The default height
    // is the minimum: with a default of 24, a text 18 high keeps the row at 24 and one 54 high
    // makes it 58.
    for (int row = 0; row < kZocRows; ++row) {
        int tallest = sgZoc->DefaultRowHeight() - kRowPadding;
        for (int col = 0; col < kZocColumns; ++col)
            tallest = std::max(tallest, WrappedHeight(sgZoc->Cells(col, row), sgZoc->ColWidths(col)));
        sgZoc->SetRowHeights(row, tallest + kRowPadding);
    }
    if (PanelInfo->isVisible()) ShowNote(shownNote_);  // keeps the note over the grid
}

int TZocDlg::WrappedHeight(const QString& text, int width) const
{
    const QFontMetrics metrics(font());
    const int tabStop = metrics.averageCharWidth() * kTabStopCharacters;
    return metrics.boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20), Qt::TextWordWrap | Qt::TextExpandTabs, text, tabStop)
        .height();
}

void TZocDlg::sgZocDrawCell(QPainter& canvas, int col, int row, const QRect& rect)
{
    if (row < sgZoc->FixedRows() || col < sgZoc->FixedCols()) return;  // the grid's own drawing
    canvas.fillRect(rect, palette().color(QPalette::Base));
    canvas.setPen(palette().color(QPalette::Text));
    canvas.setFont(font());
    canvas.drawText(rect.adjusted(kCellInset, kCellInset, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                    sgZoc->Cells(col, row));
}

// With a note open a click only closes it, wherever in the grid it falls; a second click is needed
// to open another.
void TZocDlg::sgZocMouseDown(QPoint at)
{
    if (PanelInfo->isVisible()) {
        HideNote();
        return;
    }
    int col = -1, row = -1;
    if (!sgZoc->MouseToCell(at, col, row)) return;
    const ZocNote note = ZocNoteForCell(col, row);
    if (note != ZocNote::None) ShowNote(note);
}

void TZocDlg::ShowNote(ZocNote note)
{
    shownNote_ = note;
    const QString text = QString::fromStdString(ZocNoteText(note));
    MemoInfo->setPlainText(text);
    const QRect grid = sgZoc->geometry();
    // This height decides between the two forms. In a grid 320 high the limit is 270: a note of
    // 120 opens over the table, one of 270 or more covers the grid.
    const int h = WrappedHeight(text, grid.width() - kNoteWidthLess) + kNoteHeightMore;
    if (h < grid.height() - kNoteRoomLess) {
        const bool example = IsDepthExample(note);
        const int width = example ? kExampleWidth : grid.width() - kNoteWidthLessForText;
        // Never lower than the note needs in the panel's own width, so that no line is cut off.
        const int needed = WrappedHeight(text, width - 2 * kMemoMargin) + kNoteHeightMore;
        // In a 708-pixel grid h was measured at a width of 658. A text note has 664 to fill, but a
        // depth example only 146, where lines may wrap more often and needed can exceed h.
        PanelInfo->setGeometry(grid.left() + (example ? kExampleLeft : kNoteLeft), grid.top() + kNoteTop, width,
                               std::max(h, needed));
        MemoInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        MemoInfo->setGeometry(PanelInfo->rect());
        PanelInfo->show();
        PanelInfo->raise();
        sgZoc->setFocus();
    } else {
        PanelInfo->setGeometry(grid);
        MemoInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        MemoInfo->setGeometry(PanelInfo->rect());
        PanelInfo->show();
        PanelInfo->raise();
        MemoInfo->setFocus();
    }
}

void TZocDlg::HideNote()
{
    PanelInfo->hide();
    shownNote_ = ZocNote::None;
}

void TZocDlg::ButtonCloseClick()
{
    // The first press closes an open note, the next one the window. The base class's reject() is
    // named explicitly because this class's own calls back here and would recurse without end.
    if (PanelInfo->isVisible())
        HideNote();
    else
        QDialog::reject();
}

void TZocDlg::MemoInfoClick() { HideNote(); }

void TZocDlg::reject() { ButtonCloseClick(); }

// QDialog's own handler isn't called, as it goes through the virtual reject(), which would close
// just an open note.
void TZocDlg::closeEvent(QCloseEvent* event)
{
    QDialog::reject();  // the frame's close button closes the window also over a note
    event->accept();
}

bool TZocDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The press is consumed, so it starts no text selection. Other events pass, so the wheel still
    // scrolls a long note.
    if (watched == MemoInfo->viewport() && event->type() == QEvent::MouseButtonPress) {
        MemoInfoClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace korvan::navtools
