/*
 * Shows the library's alternatives as a list of check boxes and passes each change of a box on to
 * the route library. AltList holds the alternatives as last fetched, and a list line carries its
 * AltList index, so lines and entries need not have the same numbers. A mouse click arrives
 * through itemChanged and a key through IsShortCut; both end in CheckListBoxAltsClickCheck, which
 * asks the library for the change, has the route recalculated and rebuilds the list. While
 * filling_ is set, changes made by the code itself are not taken for clicks. A selection that has
 * moved to another line waits in PendingIndex until ApplyPendingSelection.
 */
#include "routefiles/dialogs/Dlgmrloptions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "core/frame/FrameDecorator.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Trace.h"
#include "routefiles/dialogs/RoutePreview.h"
#include "routefiles/library/MultiRouteLibrary.h"

namespace korvan::routefiles {

namespace {

constexpr int kClientWidth = 233;
constexpr int kClientHeight = 312;
constexpr int kTopHeight = 33;
constexpr int kBottomHeight = 31;
constexpr int kMinRows = 3;
constexpr int kMaxRows = 20;

// Draws each line through the window's own item handler, with its check box.
class AltsDelegate : public QStyledItemDelegate {
public:
    // The window is parent and owner of the delegate, so dlg_ stays valid as long as the delegate
    // exists.
    AltsDelegate(TMrlOptionsDlg* dlg) : QStyledItemDelegate(dlg), dlg_(dlg) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem box = option;
        initStyleOption(&box, index);
        // With the text emptied, the style draws the background, highlight and check box only;
        // CheckListBoxAltsDrawItem then writes the name, so it isn't drawn twice.
        box.text.clear();
        // The line the keys are on is the selected line, also when its alternative is not
        // available (the view selects only enabled lines): it keeps the highlight of the others.
        if (index.row() == dlg_->CheckListBoxAlts->currentRow() && !(box.state & QStyle::State_Selected)) {
            box.state |= QStyle::State_Selected;
            // A disabled line is painted from the Disabled colours. Its highlight brush is
            // therefore replaced by the one an enabled line would get, active or inactive as the
            // window is.
            const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
            box.palette.setBrush(QPalette::Disabled, QPalette::Highlight, option.palette.brush(group, QPalette::Highlight));
        }
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &box, painter, widget);
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &box, widget);
        dlg_->CheckListBoxAltsDrawItem(*painter, index.row(), textRect, box.state & QStyle::State_Selected);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The fixed height has to agree with the one FillAlternatives multiplies by the line
        // count, or the window would not fit its lines.
        return {QStyledItemDelegate::sizeHint(option, index).width(), TMrlOptionsDlg::kItemHeight};
    }

private:
    TMrlOptionsDlg* dlg_;
};

vcl::Panel* MakePanel(QWidget* parent, const char* name, int height)
{
    auto* panel = new vcl::Panel(parent);
    panel->setObjectName(name);
    panel->setFixedHeight(height);
    return panel;
}

}  // namespace

TMrlOptionsDlg::TMrlOptionsDlg(MainWindowForRouteLibraryDialogs* window, QWidget* parent)
    : LibraryListWindow(window, "MrlOptionsDlg", "Route Options", parent)
{

    PanelTop = MakePanel(this, "PanelTop", kTopHeight);
    LabelOptions = new QLabel("Select alternative route segments", PanelTop);
    LabelOptions->setObjectName("LabelOptions");
    LabelOptions->move(8, 6);
    LabelOptions->adjustSize();
    CheckListBoxAlts = new QListWidget(this);
    CheckListBoxAlts->setObjectName("CheckListBoxAlts");
    CheckListBoxAlts->setUniformItemSizes(true);
    CheckListBoxAlts->setItemDelegate(new AltsDelegate(this));
    PanelBottom = MakePanel(this, "PanelBottom", kBottomHeight);
    btnOK = new QPushButton("OK", PanelBottom);
    btnOK->setObjectName("btnOK");
    btnOK->setGeometry(80, 3, 75, 25);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelTop);
    layout->addWidget(CheckListBoxAlts);
    layout->addWidget(PanelBottom);
    BindEvents();
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    // The starting list height is what the two panels leave of the client height: 312 - 33 - 31 =
    // 248. The first successful fill replaces it.
    SetListHeight(kClientHeight - kTopHeight - kBottomHeight);
}

void TMrlOptionsDlg::BindEvents()
{
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(CheckListBoxAlts, &QListWidget::currentRowChanged, this, [this] { CheckListBoxAltsClick(); });
    // itemChanged also fires for check states set by code, hence the test of filling_. The changed
    // line is made current first because CheckListBoxAltsClickCheck works on the current line, and
    // a click on a check box need not have come from there.
    connect(CheckListBoxAlts, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (filling_) return;
        CheckListBoxAlts->setCurrentItem(item);
        CheckListBoxAltsClickCheck();
    });
    PreviewKeysOf(CheckListBoxAlts);
    PreviewKeysOf(btnOK);
}

void TMrlOptionsDlg::SetListHeight(int listHeight)
{
    LibraryListWindow::SetListHeight(CheckListBoxAlts, listHeight, kClientWidth, kTopHeight + kBottomHeight);
}

int TMrlOptionsDlg::EntryOf(int line) const
{
    // The index is checked against AltList at each call, so a result other than -1 can be used as
    // a subscript directly, and it also means that the line has an item.
    const QListWidgetItem* item = line >= 0 ? CheckListBoxAlts->item(line) : nullptr;
    if (!item) return -1;
    const int entry = item->data(Qt::UserRole).toInt();
    return entry >= 0 && entry < static_cast<int>(AltList.size()) ? entry : -1;
}

void TMrlOptionsDlg::FillAlternatives()
{
    if (!window_) return;
    MultiRouteLibrary& library = window_->RouteLibrary();
    // Without a loaded route of at least two points the old lines, AltList and a waiting selection
    // stay as they are.
    if (!library.Current.Loaded || library.Current.Route.count < 2) return;
    const int selectedLine = CheckListBoxAlts->currentRow();
    const int selectedEntry = EntryOf(selectedLine);
    // The path is copied before GetRouteList refills AltList, since the old index may mean another
    // alternative afterwards. The path, not the name or line, identifies the alternative in the
    // new list.
    const std::string selectedPath = selectedEntry >= 0 ? AltList[static_cast<size_t>(selectedEntry)].Path : "";
    PendingSelect = false;
    PendingIndex = -1;
    library.GetRouteList(AltList);

    filling_ = true;
    CheckListBoxAlts->setUpdatesEnabled(false);
    CheckListBoxAlts->clear();
    try {
        for (size_t i = 0; i < AltList.size(); ++i) {
            const AltRouteFile& entry = AltList[i];
            if (library.HideInvalidOptions && !entry.Available) continue;
            auto* item = new QListWidgetItem(QString::fromStdString(entry.Name));
            item->setData(Qt::UserRole, static_cast<int>(i));
            Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
            // An alternative that is not available is still listed when not hidden, but without
            // the enabled flag the user can't toggle it with the mouse, and IsShortCut tests the
            // same flag.
            if (entry.Available) flags |= Qt::ItemIsEnabled;
            item->setFlags(flags);
            item->setCheckState(entry.Selected ? Qt::Checked : Qt::Unchecked);
            CheckListBoxAlts->addItem(item);
        }
    } catch (const std::exception& e) {
        // An exception ends the filling but not the method: the lines added so far remain usable,
        // and updates, filling_ and the height are still put right below.
        win::Trace("TMrlOptionsDlg::FillAlternatives", e.what());
    }
    CheckListBoxAlts->setUpdatesEnabled(true);

    bool followed = false;
    if (selectedEntry >= 0) {
        for (int line = 0; line < CheckListBoxAlts->count(); ++line) {
            const int entry = EntryOf(line);
            if (entry < 0 || AltList[static_cast<size_t>(entry)].Path != selectedPath) continue;
            followed = true;
            // A moved alternative is only noted here, and the current row is left for
            // ApplyPendingSelection to set. On an unchanged line the row is set at once, because
            // clear() has dropped it.
            if (line != selectedLine) {
                PendingSelect = true;
                PendingIndex = line;
            } else {
                CheckListBoxAlts->setCurrentRow(line);
            }
            break;
        }
    }
    // When the alternative is gone from the list, the same line number is kept if the list is
    // still long enough.
    if (!followed && selectedLine >= 0 && selectedLine < CheckListBoxAlts->count())
        CheckListBoxAlts->setCurrentRow(selectedLine);
    filling_ = false;
    SetListHeight(std::clamp(CheckListBoxAlts->count(), kMinRows, kMaxRows) * kItemHeight + 8);
}

void TMrlOptionsDlg::ApplyPendingSelection()
{
    PendingSelect = false;
    // The list may have become shorter since the index was noted, so it is checked again. The
    // request is used up whether or not the line exists.
    if (PendingIndex >= 0 && PendingIndex < CheckListBoxAlts->count()) CheckListBoxAlts->setCurrentRow(PendingIndex);
    PendingIndex = -1;
}

void TMrlOptionsDlg::CheckListBoxAltsDrawItem(QPainter& canvas, int index, const QRect& rect, bool selected)
{
    const QListWidgetItem* item = CheckListBoxAlts->item(index);
    if (!item) return;
    QColor colour = palette().color(QPalette::WindowText);
    // Selection goes before availability: an unavailable line under the cursor gets the
    // highlighted text colour, as its background is highlighted too.
    if (selected) colour = palette().color(QPalette::HighlightedText);
    else if (!(item->flags() & Qt::ItemIsEnabled)) colour = QColor(0xC0, 0xC0, 0xC0);  // silver
    canvas.save();
    canvas.setClipRect(rect);
    canvas.setPen(colour);
    canvas.setFont(font());
    canvas.drawText(rect, Qt::AlignLeft | Qt::AlignTop, item->text());
    canvas.restore();
}

void TMrlOptionsDlg::CheckListBoxAltsClick() {}

void TMrlOptionsDlg::CheckListBoxAltsClickCheck()
{
    if (!window_ || !window_->ObjectListExists()) return;
    const int line = CheckListBoxAlts->currentRow();
    const int entry = EntryOf(line);
    if (entry < 0) return;
    QListWidgetItem* item = CheckListBoxAlts->item(line);
    // The box already shows the wanted state when this runs, for a click as well as for a key, so
    // the state is read here and not toggled.
    const bool on = item->checkState() == Qt::Checked;
    if (window_->RouteLibrary().SelectAlternative(AltList[static_cast<size_t>(entry)].Path, on)) {
        window_->RecalculateRoute();
    } else {
        // The library refused, so the box goes back to its former state. Without filling_ this
        // would come back through itemChanged as a request for the opposite.
        filling_ = true;
        item->setCheckState(on ? Qt::Unchecked : Qt::Checked);
        filling_ = false;
    }
    // The refill deletes the list's items and rewrites AltList, so neither item nor entry may be
    // used after this call. It runs after a refusal too, which brings the boxes in line with the
    // library.
    FillAlternatives();
}

void TMrlOptionsDlg::DrawPreview(QPainter& canvas)
{
    if (!window_) return;
    const int line = CheckListBoxAlts->currentRow();
    if (EntryOf(line) < 0) return;
    const QListWidgetItem* item = CheckListBoxAlts->item(line);
    // A checked alternative is already part of the route and needs no preview.
    if (item->checkState() == Qt::Checked) return;
    // Lines are matched to their alternative by name: with two of one name, the first.
    const std::string name = item->text().toStdString();
    const auto entry = std::find_if(AltList.begin(), AltList.end(), [&](const AltRouteFile& a) { return a.Name == name; });
    if (entry == AltList.end()) return;
    const core::R_typ* route = nullptr;
    // A line needs two points, so a shorter route draws nothing. Otherwise the whole alternative
    // is drawn, from point 0 to count - 1.
    if (!window_->RouteLibrary().GetRoute(entry->Path, &route) || !route || route->count < 2) return;
    DrawRoutePreview(canvas, *window_, *route, 0, route->count - 1);
}

void TMrlOptionsDlg::btnOKClick() { close(); }

void TMrlOptionsDlg::FormShow() { FillAlternatives(); }

void TMrlOptionsDlg::FormHide()
{
    if (!window_) return;
    if (window_->RouteButtonDown()) window_->ReleaseRouteButton();
    // Route editing goes on after hiding as long as the object list is visible.
    if (!window_->ObjectListVisible()) window_->EndRouteEditing();
}

bool TMrlOptionsDlg::IsShortCut(QKeyEvent& key, bool fromApplication)
{
    switch (TakeKey(key, fromApplication, CheckListBoxAlts, true)) {
    case KeyStep::NotTaken: return false;
    case KeyStep::Done:
        if (!fromApplication) CheckListBoxAltsClick();
        break;
    case KeyStep::Choose: {
        const int line = CheckListBoxAlts->currentRow();
        QListWidgetItem* item = line >= 0 ? CheckListBoxAlts->item(line) : nullptr;
        if (item && (item->flags() & Qt::ItemIsEnabled)) {
            // The box is toggled silently and the handler called once by hand. If itemChanged were
            // let through, the handler would run twice, the second time on a rebuilt list.
            filling_ = true;
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            filling_ = false;
            CheckListBoxAltsClickCheck();
        }
        break;
    }
    case KeyStep::Seven:
        // The key counts as taken even when KeypadRadarF2 is off and no command runs.
        if (window_ && window_->RouteLibrary().KeypadRadarF2) RunLibraryCommandOf(FunctionKey::F2);
        break;
    }
    return true;
}

void TMrlOptionsDlg::FormKeyDown(QKeyEvent& key) { PassKeyDown(key); }

void TMrlOptionsDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The list is refilled at each show, so changes made to the library while the window was
    // hidden appear.
    FormShow();
}

void TMrlOptionsDlg::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    FormHide();
}

}  // namespace korvan::routefiles
