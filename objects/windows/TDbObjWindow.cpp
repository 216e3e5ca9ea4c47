/*
 * Lists the stored tracks, lines or routes, or the routes of a route library, and hands the chosen
 * one to the main window. ShowObjectList sets the kind, FormShow resets the controls,
 * CollectEntries gathers the routes, and FillObjectList builds the rows and has UpdateListSize fit
 * the window to them. ObjectListKind carries the plain kind until the list is filled and the kind
 * plus 100 after that, so code that needs the kind alone takes it modulo 100. FillObjectList does
 * nothing unless refillPending was set first. Select or Retour loads the chosen row, OK confirms
 * it and hides the window, and hiding ends in FormHide, which clears the kind.
 */
#include "objects/windows/TDbObjWindow.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMargins>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "core/frame/FrameDecorator.h"
#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "objects/exchange/RtzExchange.h"
#include "objects/windows/CaptionStretch.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/PlaceControl.h"
#include "platform/win/Paths.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"
#include "routefiles/dialogs/Dlgrecenttag.h"
#include "routefiles/library/MultiRouteLibrary.h"
#include "routefiles/tags/TextTagManager.h"
#include "routefiles/tags/TextTags.h"

namespace korvan::objects {

namespace {

// Every row of the list kListRowHeight pixels high.
class RowHeightDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kListRowHeight};
    }
};

// Pixels of the client area, without the frame. The five buttons just fit its width: they start at
// 340 in steps of 63, so the last one begins at 592 and ends at 653 of 660.
constexpr int kClientWidth = 660;
constexpr int kTabHeight = 29;
constexpr int kButtonWidth = 61;
constexpr int kButtonHeight = 30;
constexpr int kListWidth = 656;
constexpr int kName2Max = core::kRouteNameWidth - 1;  // 39 characters and the NUL
// These two lengths mirror the formats of ObjectRowCaption: the name field of 30 characters and
// the id field of up to 9 digits after the '#'. A change of either format needs the same change
// here, since btnSelectClick cuts the row apart by them.
constexpr int kSelectedNameLength = 30;
constexpr int kIdTextLength = 9;
// The route record's states the window sets: idle, and selected (loaded, ready to be activated).
constexpr int32_t kRouteIdle = 0;
constexpr int32_t kRouteSelected = 1;
constexpr const char* kImportFilter = "Sorna LST file (*.lst)|*.lst|RTZ file (*.rtz; *.rtzp)|*.rtz;*.rtzp";

bool EndsWithNoCase(const std::string& text, std::string_view ending)
{
    // Without this test the unsigned subtraction below would wrap for a text shorter than the
    // ending, and substr would throw.
    if (text.size() < ending.size()) return false;
    return QString::fromStdString(text.substr(text.size() - ending.size()))
               .compare(QString::fromLatin1(ending.data(), int(ending.size())), Qt::CaseInsensitive) == 0;
}

std::string Trimmed(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

void SetFixed(char (&field)[core::kRouteNameWidth], const std::string& text)
{
    // Clearing the whole field first leaves no rest of a longer earlier name and supplies the
    // closing NUL: at most 39 bytes are copied, so the 40th stays zero.
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.data(), std::min<size_t>(text.size(), kName2Max));
}

// A list row of a track or line: "%-30s%7.1f NM #%7d", or without a name "#%9d" and the length.
std::string ObjectRowCaption(const IdRecord& h)
{
    // The stored text may fill its field without a closing NUL, so strnlen bounds the read. It is
    // turned from code page 1252 into UTF-8, which the Qt strings are built from.
    const std::string name = win::Cp1252ToUtf8(std::string(h.text, strnlen(h.text, sizeof h.text)));
    char row[96];
    // The stored length counts tenths of a nautical mile: 123 is shown as 12.3 NM. Both forms put
    // the id behind a '#', where btnSelectClick looks for it.
    if (!name.empty())
        std::snprintf(row, sizeof row, "%-30s%7.1f NM #%7d", name.c_str(), h.length * 0.1, h.id);
    else
        std::snprintf(row, sizeof row, "#%9d                    %7.1f NM", h.id, h.length * 0.1);
    return row;
}

}  // namespace

// The recent-tag window's tags go into the list's search text. The object information window
// (TQueryDlg) opens a recent-tag window of its own, which gives it its tags: this one serves the
// list alone.
class TDbObjWindow::RecentTagTargets final : public routefiles::TagTargetsForRecentTags {
public:
    explicit RecentTagTargets(TDbObjWindow& list) : list_(list) {}
    bool ObjectListVisible() const override { return list_.isVisible(); }
    void AddSearchTag(const std::string& tag) override { list_.AddSearchTag(tag); }
    void RemoveSearchTag(const std::string& tag) override { list_.RemoveSearchTag(tag); }
    // The fixed answers and empty methods from here on cut off the part of the interface that
    // serves the object information window, so tags reach only the search text.
    bool ObjectInfoVisible() const override { return false; }
    bool ObjectInfoRoutePanelShown() const override { return false; }
    void AddRouteTag(const std::string&) override {}
    void RemoveRouteTag(const std::string&) override {}
    void ReleaseRecentButton() override {}

private:
    TDbObjWindow& list_;
};

// Defined here, after RecentTagTargets, because the smart pointer that owns it can delete only a
// complete type. The recent-tag dialog is also a Qt child of this window; the members go before
// the QDialog base does, so the dialog is deleted once and has left the child list by then.
TDbObjWindow::~TDbObjWindow() = default;

// Places the controls at fixed coordinates inside PanelMain and leaves the list empty until
// FormShow. The main window is held by reference and is called even while this window hides, so it
// must outlive it.
TDbObjWindow::TDbObjWindow(TDbObj& store, MainWindowForObjectList& mainWindow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      store_(store), main_(mainWindow)
{
    setObjectName("DbObj");
    setWindowTitle("Select by name/id");
    resize(kClientWidth, 174);

    TabControlMain = vcl::Place(new QTabBar(this), "TabControlMain", 0, 0, kClientWidth, kTabHeight);
    TabControlMain->hide();
    PanelMain = vcl::Place(new QWidget(this), "PanelMain", 0, 0, kClientWidth, 174);

    sbBigList = vcl::Place(new QToolButton(PanelMain), "sbBigList", 4, 7, 30, 30);
    sbBigList->setCheckable(true);
    sbBigList->setArrowType(Qt::DownArrow);
    rbSort = vcl::Place(new QRadioButton("Sort", PanelMain), "rbSort", 40, 4, 70, 18);
    rbSearch = vcl::Place(new QRadioButton("Search", PanelMain), "rbSearch", 40, 23, 70, 18);
    rbSort->setChecked(true);
    cmbSort = vcl::Place(new QComboBox(PanelMain), "cmbSort", 112, 9, 104, 26);
    // The entry's index is used unchanged as sortMode and compared with the kSort constants, as
    // the index of cmbSearch is with kSearchTag. The order of the entries is therefore part of the
    // logic, while their texts may be translated.
    cmbSort->addItems({" name/id", " from", " to", " passing", " age"});
    cmbSearch = vcl::Place(new QComboBox(PanelMain), "cmbSearch", 112, 9, 104, 26);
    cmbSearch->addItems({" name", " from", " to", " owner", " tag"});
    cmbSearch->hide();
    edTxt = vcl::Place(new QLineEdit(PanelMain), "edTxt", 220, 9, 112, 26);
    edTxt->hide();
    txTxt = vcl::Place(new QLabel(PanelMain), "txTxt", 222, 13, 110, 20);

    const char* captions[] = {"Select", "Retour", "Import", "Export", "OK"};
    QPushButton** buttons[] = {&btnSelect, &btnRetour, &btnImport, &btnExport, &btnOK};
    const char* names[] = {"btnSelect", "btnRetour", "btnImport", "btnExport", "btnOK"};
    // Auto-default is switched off because a QDialog otherwise lets Enter press one of its push
    // buttons; Enter in the list is handled by lbListObjKeyDown instead.
    for (int i = 0; i < 5; ++i) {
        *buttons[i] = vcl::Place(new QPushButton(captions[i], PanelMain), names[i], 340 + i * (kButtonWidth + 2), 7,
                                 kButtonWidth, kButtonHeight);
        (*buttons[i])->setCursor(Qt::PointingHandCursor);
        (*buttons[i])->setAutoDefault(false);
    }

    pnTags = vcl::Place(new QWidget(PanelMain), "pnTags", 0, 45, 657, 66);
    lbTags = vcl::Place(new QLabel("Recent", pnTags), "lbTags", 6, 8, 54, 18);
    lbTags2 = vcl::Place(new QLabel("Tags", pnTags), "lbTags2", 6, 28, 54, 18);
    // The boxes fill three columns from top to bottom: k = 4 is the middle box of the second
    // column, at x 64 + 200 = 264 and y 4 + 20 = 24.
    for (int k = 0; k < 9; ++k) {
        const std::string name = "cbTag" + std::to_string(k + 1);
        cbTag[k] = vcl::Place(new QCheckBox(QString("tag%1").arg(k + 1), pnTags), name.c_str(), 64 + (k / 3) * 200,
                              4 + (k % 3) * 20, 196, 18);
        // The box's place in the recent tag list, read back by cbTagClick. The caption would not
        // do for that, as it is rewritten whenever the recent tags change.
        cbTag[k]->setProperty("helpContext", k);
    }
    pnTags->hide();

    lbListObj = vcl::Place(new QTreeWidget(PanelMain), "lbListObj", 2, 45, kListWidth, 123);
    lbListObj->setHeaderHidden(true);
    lbListObj->setRootIsDecorated(false);
    lbListObj->setSelectionBehavior(QAbstractItemView::SelectRows);
    lbListObj->setSelectionMode(QAbstractItemView::SingleSelection);
    lbListObj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Uniform heights let the tree measure one row for the rest, which holds because the delegate
    // set below gives the rows one fixed height. The view does not own its delegate, so the list
    // is made its parent.
    lbListObj->setUniformRowHeights(true);
    // Rows of the height the list is sized by; a style sheet would keep the list's day colours
    // when the scheme changes.
    lbListObj->setItemDelegate(new RowHeightDelegate(lbListObj));
    // A fixed-width font, because ObjectRowCaption lines up lengths and ids with blanks; in a
    // proportional font they would not stand under each other.
    QFont mono = lbListObj->font();
    mono.setFamily("DejaVu Sans Mono");
    lbListObj->setFont(mono);

    BindEvents();
    UpdateSearchControls();
    // With the program's own frame its border and caption go around the client area.
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = false, .minimize = false, .maximize = false});
    // The margins are read only after Install, so that room taken for a frame is counted. Adding
    // them keeps the client area at 660 by 174; FormShow and UpdateListSize take them into account
    // in the same way.
    const QMargins frame = contentsMargins();
    resize(kClientWidth + frame.left() + frame.right(), 174 + frame.top() + frame.bottom());
}

// The clicked and activated signals come only from the operator, so FormShow may set the radio
// buttons and choice lists without starting a refill. The signals currentChanged, textChanged and
// itemSelectionChanged also follow changes made by code; the methods here either block them or
// count on them, as AddSearchTag does with the search text.
void TDbObjWindow::BindEvents()
{
    connect(TabControlMain, &QTabBar::currentChanged, this, [this] { TabControlMainChange(); });
    connect(rbSort, &QRadioButton::clicked, this, [this] { rbSortClick(); });
    connect(rbSearch, &QRadioButton::clicked, this, [this] { rbSearchClick(); });
    connect(cmbSort, &QComboBox::activated, this, [this] { cmbSortSelect(); });
    connect(cmbSearch, &QComboBox::activated, this, [this] { cmbSearchSelect(); });
    connect(edTxt, &QLineEdit::textChanged, this, [this] { edTxtChange(); });
    connect(sbBigList, &QToolButton::clicked, this, [this] { sbBigListClick(); });
    for (QCheckBox* box : cbTag) connect(box, &QCheckBox::clicked, this, [this, box] { cbTagClick(box); });
    connect(lbListObj, &QTreeWidget::itemSelectionChanged, this, [this] { lbListObjSelectItem(); });
    connect(btnSelect, &QPushButton::clicked, this, [this] { btnSelectClick(); });
    connect(btnRetour, &QPushButton::clicked, this, [this] { btnRetourClick(); });
    connect(btnImport, &QPushButton::clicked, this, [this] { btnImportClick(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    lbListObj->installEventFilter(this);
    edTxt->installEventFilter(this);
    // A QLabel has no click signal, so eventFilter turns a mouse release on either label into
    // lbTagsClick.
    lbTags->installEventFilter(this);
    lbTags2->installEventFilter(this);
    PanelMain->installEventFilter(this);
}

void TDbObjWindow::FitSortChoices()
{
    constexpr int kBuiltWidth = 70, kGap = 2, kEditGap = 4;
    // Places are worked out from rbSort and not shifted by a difference, so repeated calls give
    // the same result. With the built width of 70 the lists stand at 40 + 70 + 2 = 112 and the
    // edit at 112 + 104 + 4 = 220, as constructed; a caption needing 76 moves them to 118 and 226.
    const int width = std::max({kBuiltWidth, CaptionWidth(*rbSort), CaptionWidth(*rbSearch)});
    for (QRadioButton* choice : {rbSort, rbSearch}) choice->resize(width, choice->height());
    for (QComboBox* list : {cmbSort, cmbSearch}) list->move(rbSort->x() + width + kGap, list->y());
    edTxt->move(cmbSort->x() + cmbSort->width() + kEditGap, edTxt->y());
}

void TDbObjWindow::ShowObjectList(int listKind)
{
    // The kind must be set before the window shows, since FormShow reads it. A hidden window gets
    // to FormShow through showEvent; a visible one receives no show event from show(), so FormShow
    // is called directly.
    ObjectListKind = listKind;
    if (isVisible()) FormShow();
    else show();
}

void TDbObjWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FitSortChoices();  // captions a language changed while hidden
    FormShow();
}

void TDbObjWindow::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    FormHide();
}

// ---- show, fill, size

void TDbObjWindow::FormShow()
{
    // Emptying and refilling the list would otherwise run lbListObjSelectItem, which enables
    // buttons and highlights a route nobody chose. FillObjectList sets a blocker of its own
    // because it is also called without FormShow.
    const QSignalBlocker quiet(lbListObj);
    lbListObj->clear();
    btnSelect->setEnabled(false);
    btnRetour->setEnabled(false);
    btnExport->setEnabled(false);
    // Forgets the row handled last. Without this, choosing the same row in a new list of equal
    // length would be dropped by lbListObjSelectItem as a repeat.
    lastSelIndex = -1;
    main_.LayoutPanels();

    routefiles::MultiRouteLibrary* library = main_.OfferedRouteLibrary();
    // The kind may be plain or already marked as filled: 2 and 102 both give 2 here.
    const bool routes = ObjectListKind % kListedOffset == kListRoutes;
    if (!library || !routes) listIsLibrary = false;
    // The tool bar number for route tools and kListRoutes are both 2, and the comparison rests on
    // that. Import is offered only with the route tools up, no edit in progress and the stored
    // routes listed.
    btnImport->setEnabled(main_.ObjectToolBar() == kListRoutes && main_.EditToolState() == 0 && !listIsLibrary);
    // Tracks and lines are put in order by ListObjectsOfKind whatever the sort choice says, so the
    // choices go back to their first entries, which also keeps the tag search of a route list from
    // carrying over.
    if (!listIsLibrary && !routes) {
        rbSort->setChecked(true);
        cmbSort->setCurrentIndex(0);
        cmbSearch->setCurrentIndex(0);
    }
    if (cmbSort->currentIndex() < 0) cmbSort->setCurrentIndex(0);
    if (cmbSearch->currentIndex() < 0) cmbSearch->setCurrentIndex(routes ? kSearchTag : 0);

    {
        // Adding, removing or switching tabs emits currentChanged, which would lead through
        // TabControlMainChange back into FormShow before this run is done.
        const QSignalBlocker tabsQuiet(TabControlMain);
        if (library && routes) {
            if (TabControlMain->count() < 2) {
                while (TabControlMain->count()) TabControlMain->removeTab(0);
                TabControlMain->addTab("KORVAN");
                TabControlMain->addTab("Route Library");
            }
            TabControlMain->setCurrentIndex(listIsLibrary ? 1 : 0);
        } else {
            listIsLibrary = false;
            while (TabControlMain->count()) TabControlMain->removeTab(0);
        }
    }
    const bool tabs = TabControlMain->count() > 0;
    TabControlMain->setVisible(tabs);
    const QMargins frame = contentsMargins();
    PanelMain->move(frame.left(), frame.top() + (tabs ? kTabHeight : 0));
    btnExport->setText(listIsLibrary ? "Options" : QString::fromStdString(exportCaption_));

    UpdateSearchControls();
    // The order matters: FillObjectList returns at once without the flag, and for routes it shows
    // only what CollectEntries has put into routeList.
    refillPending = true;
    CollectEntries();
    FillObjectList();
}

void TDbObjWindow::CollectEntries()
{
    // Stays empty for tracks and lines, which ListObjectsOfKind reads from the store itself, and
    // for a library that is no longer offered. A row then matches no entry, and btnSelectClick
    // works from its caption.
    routeList.clear();
    const int kind = ObjectListKind % kListedOffset;
    if (kind == kListRoutes) {
        if (listIsLibrary) {
            if (routefiles::MultiRouteLibrary* library = main_.OfferedRouteLibrary())
                library->GetRouteList(routeList, main_.ChartCentre());
        } else {
            routeList = CollectStoredRoutes(store_, main_.ChartCentre());
        }
        ObjectListKind = kListRoutes + kListedOffset;
    }
}

void TDbObjWindow::ListObjectsOfKind(int16_t kind)
{
    rec::RecordEngine& engine = store_.Engine();
    IdRecord h;
    std::vector<std::string> rows;
    // Starts at the first record of the kind with id 0 or above and walks on in index order. The
    // records of one kind lie together there, so the first record of another kind ends the loop,
    // as does a status other than kNoError.
    for (rec::Status s = engine.ReadAtLeast(KindIdIndex, StoreKey::KindId(engine, kind, 0), rec::Bytes(h));
         s == rec::kNoError && h.kind == kind; s = engine.ReadNext(KindIdIndex, rec::Bytes(h)))
        rows.push_back(ObjectRowCaption(h));
    // The list's own text order: letters without regard to case, a lower-case letter before
    // its capital only where the rows differ in nothing else.
    std::sort(rows.begin(), rows.end(), [](const std::string& a, const std::string& b) {
        // The swapped comparison qb < qa puts a lower-case letter first, because 'a' (97) has a
        // higher code than 'A' (65). Equal rows give false in both directions, as std::sort
        // requires.
        const QString qa = QString::fromStdString(a), qb = QString::fromStdString(b);
        const int folded = qa.compare(qb, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : qb < qa;
    });
    lbListObj->setColumnCount(1);
    for (const std::string& row : rows) new QTreeWidgetItem(lbListObj, {QString::fromStdString(row)});
    // The store's kind number becomes the list kind here, so the comparisons with kListTracks and
    // kListLines in btnSelectClick depend on the two numberings agreeing.
    ObjectListKind = kind + kListedOffset;
}

RouteSearch TDbObjWindow::CurrentSearch() const
{
    return {rbSearch->isChecked(), cmbSearch->currentIndex(), edTxt->text().toStdString()};
}

bool TDbObjWindow::TagSearch() const { return rbSearch->isChecked() && cmbSearch->currentIndex() == kSearchTag; }

void TDbObjWindow::FillObjectList()
{
    // Cleared before the work starts, so one request gives one fill, even if the fill is called
    // again from within or ends in an exception.
    if (!refillPending) return;
    refillPending = false;
    try {
        const QSignalBlocker quiet(lbListObj);
        lbListObj->clear();
        const int kind = ObjectListKind % kListedOffset;
        if (kind == kListTracks || kind == kListLines) {
            ListObjectsOfKind(static_cast<int16_t>(kind == kListTracks ? kKindTrack : kKindLine));
        } else {
            SortRouteList(routeList, sortMode);
            const RouteSearch search = CurrentSearch();
            const int columns = RouteListColumns(search);
            if (columns != columns_) {
                columns_ = columns;
                lbListObj->setColumnCount(columns);
                if (columns == 4) {
                    const int widths[] = {240, 80, 60, 90};
                    for (int c = 0; c < 4; ++c) lbListObj->setColumnWidth(c, widths[c]);
                } else {
                    lbListObj->setColumnWidth(0, 260);
                    lbListObj->setColumnWidth(1, 250);
                }
            }
            routefiles::TextTagManager& recent = routefiles::TheTextTagManager();
            // With no recent tags remembered, the list is seeded from the tags of the collected
            // routes, and saved only if that yielded some. Once there are recent tags, a refill
            // leaves them alone.
            if (recent.RecentTags.empty() && !routeList.empty()) {
                for (const Rselect_typ& e : routeList)
                    for (const std::string& tag : routefiles::TextTags(e.tagsText).Tags) recent.AddRecentTag(tag);
                if (!recent.RecentTags.empty()) recent.SaveRecentTags();
            }
            for (const RouteListRow& row : RouteListRows(routeList, search)) {
                QStringList cells{QString::fromStdString(row.caption)};
                for (const std::string& s : row.subItems) cells << QString::fromStdString(s);
                auto* item = new QTreeWidgetItem(lbListObj, cells);
                if (columns == 4)
                    for (int c = 1; c < 4; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            }
        }
        // The main window's route pick is not run again here while a route is in the editor:
        // after a refill nothing is marked to take, and running it would forget the typed route
        // password and, from the sort and search choices, ask again to stop route monitoring.
        btnSelect->setEnabled(false);
        btnRetour->setEnabled(false);
        btnExport->setEnabled(false);
        if (ObjectListKind == kListRoutes + kListedOffset) UpdateTagControls();
    } catch (const std::exception& e) {
        win::Trace("TDbObj::FillObjectList", e.what());
    }
    // Outside the try block, so the window is also fitted to a list whose filling broke off.
    UpdateListSize();
}

void TDbObjWindow::ResortList()
{
    // A running search is left alone, as are a hidden window and an empty list. Otherwise the
    // routes are collected anew, which takes in the present chart centre.
    if (!isVisible() || !rbSort->isChecked() || lbListObj->topLevelItemCount() == 0) return;
    CollectEntries();
    refillPending = true;
    FillObjectList();
}

void TDbObjWindow::UpdateSearchControls()
{
    const bool search = rbSearch->isChecked();
    cmbSort->setVisible(!search);
    cmbSearch->setVisible(search);
    edTxt->setVisible(search);
    txTxt->setVisible(!search);
    const int index = cmbSort->currentIndex();
    // The first entry, sorting by name, needs no note; kSortAge shows the text for the
    // modification time, the other entries the one for the map centre. SetSortCaptions only stores
    // these texts, so new ones appear at the next call of this method.
    txTxt->setText(index <= 0 ? QString() : QString::fromStdString(index == kSortAge ? modifiedText_ : mapCenterText_));
}

void TDbObjWindow::SetSortCaptions(std::string modified, std::string mapCenter)
{
    modifiedText_ = std::move(modified);
    mapCenterText_ = std::move(mapCenter);
}

void TDbObjWindow::UpdateListSize()
{
    const bool tabs = TabControlMain->count() > 0;
    // The computed window height includes the tab bar but not the frame. With tabs, a height of
    // 203 leaves 203 - 29 = 174 for the panel, and the margins are added for the window itself.
    // The fixed size keeps the operator from resizing it.
    const ObjectListSize size = ComputeListSize(lbListObj->topLevelItemCount(), sbBigList->isChecked(),
                                                TagSearch() && !routefiles::TheTextTagManager().RecentTags.empty(),
                                                tabs);
    pnTags->setVisible(size.tagPanel);
    lbListObj->setGeometry(2, size.listTop, kListWidth, size.listHeight);
    PanelMain->resize(kClientWidth, size.windowHeight - (tabs ? kTabHeight : 0));
    const QMargins frame = contentsMargins();
    setFixedSize(kClientWidth + frame.left() + frame.right(), size.windowHeight + frame.top() + frame.bottom());
}

// ---- tags

void TDbObjWindow::UpdateTagControls()
{
    const std::vector<std::string>& recent = routefiles::TheTextTagManager().RecentTags;
    const routefiles::TextTags search(edTxt->text().toStdString());
    // Box k stands for recent tag k: with four recent tags, boxes 0 to 3 are shown and the rest
    // hidden. The check marks are derived from the search text, which is the one place where the
    // chosen tags are kept.
    for (size_t k = 0; k < cbTag.size(); ++k) {
        const QSignalBlocker quiet(cbTag[k]);
        cbTag[k]->setVisible(recent.size() > k);
        if (recent.size() <= k) continue;
        cbTag[k]->setText(QString::fromStdString(recent[k]));
        cbTag[k]->setChecked(std::find(search.Tags.begin(), search.Tags.end(), recent[k]) != search.Tags.end());
    }
}

void TDbObjWindow::AddSearchTag(const std::string& tag)
{
    routefiles::TextTags tags(edTxt->text().toStdString());
    tags.AddTag(tag);
    // Changing the text refills the list through edTxtChange. A tag already in the text may leave
    // it unchanged, and then no signal comes, so the boxes are updated below in any case.
    edTxt->setText(QString::fromStdString(tags.Text));
    UpdateTagControls();
}

void TDbObjWindow::RemoveSearchTag(const std::string& tag)
{
    routefiles::TextTags tags(edTxt->text().toStdString());
    tags.RemoveTag(tag);
    edTxt->setText(QString::fromStdString(tags.Text));
    UpdateTagControls();
}

void TDbObjWindow::cbTagClick(QCheckBox* sender)
{
    if (!sender) return;
    const std::vector<std::string>& recent = routefiles::TheTextTagManager().RecentTags;
    const size_t index = static_cast<size_t>(sender->property("helpContext").toInt());
    // The recent tags may have become fewer since the box was labelled, so the index is checked
    // before it is used.
    if (index >= recent.size()) return;
    routefiles::TextTags tags(edTxt->text().toStdString());
    if (sender->isChecked()) tags.AddTag(recent[index]);
    else tags.RemoveTag(recent[index]);
    edTxt->setText(QString::fromStdString(tags.Text));
}

void TDbObjWindow::lbTagsClick()
{
    routefiles::TextTagManager& recent = routefiles::TheTextTagManager();
    // Up to nine recent tags already have their boxes in the panel, so the separate window opens
    // only from the tenth on.
    if (recent.RecentTags.size() <= cbTag.size()) return;
    if (!recentTags_) {
        // Made at the first use and kept for later ones. The targets come first because the dialog
        // receives a plain pointer to them.
        recentTargets_ = std::make_unique<RecentTagTargets>(*this);
        recentTags_ = std::make_unique<routefiles::TRecentTagDlg>(recent, recentTargets_.get(), this);
    }
    recentTags_->move(x() + width(), y());
    recentTags_->show();
    recentTags_->CheckTags(edTxt->text().toStdString());
}

void TDbObjWindow::RememberSearchTags()
{
    if (edTxt->text().isEmpty() || !TagSearch()) return;
    routefiles::TheTextTagManager().AddRecentTags(edTxt->text().toStdString());
}

// ---- handlers

void TDbObjWindow::TabControlMainChange()
{
    // Tab 0 holds the stored routes and tab 1 the library, in the order FormShow adds them.
    listIsLibrary = TabControlMain->currentIndex() == 1;
    ObjectListKind = kListRoutes;
    FormShow();
}

void TDbObjWindow::rbSortClick()
{
    UpdateSearchControls();
    refillPending = true;
    FillObjectList();
}

void TDbObjWindow::rbSearchClick()
{
    UpdateSearchControls();
    // Clearing a typed text refills the list through edTxtChange; a box that was already empty
    // sends no signal.
    edTxt->clear();
    edTxt->setFocus();
}

void TDbObjWindow::cmbSortSelect()
{
    UpdateSearchControls();
    sortMode = cmbSort->currentIndex();
    refillPending = true;
    FillObjectList();
    lbListObj->setFocus();
}

void TDbObjWindow::cmbSearchSelect()
{
    rbSearchClick();
    sortMode = kSortName;
    // The refill is asked for explicitly because the search field also decides the columns, and an
    // empty search box would not start one by being cleared.
    refillPending = true;
    FillObjectList();
    edTxt->clear();
    edTxt->setFocus();
}

void TDbObjWindow::edTxtChange()
{
    // Each override must be matched by a restore, or the wait cursor stays. FillObjectList traces
    // standard exceptions raised while filling instead of passing them on, so the restore below is
    // still reached.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    refillPending = true;
    FillObjectList();
    QApplication::restoreOverrideCursor();
}

void TDbObjWindow::sbBigListClick() { UpdateListSize(); }

int TDbObjWindow::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = lbListObj->selectedItems();
    return selected.isEmpty() ? -1 : lbListObj->indexOfTopLevelItem(selected.front());
}

void TDbObjWindow::SelectRow(int row)
{
    // A row outside the list gives a null item and nothing happens. IsShortCut counts on this with
    // an empty list, where Up asks for row 0 and Down for row -1.
    if (QTreeWidgetItem* item = lbListObj->topLevelItem(row)) {
        lbListObj->setCurrentItem(item);
        item->setSelected(true);
    }
}

void TDbObjWindow::lbListObjSelectItem()
{
    const int row = SelectedRow();
    if (row < 0) return;
    lbListObj->scrollToItem(lbListObj->topLevelItem(row));
    const int count = lbListObj->topLevelItemCount();
    // The same row reported again in a list of the same length is dropped, so buttons and
    // highlight are not set twice.
    if (row == lastSelIndex && count == lastSelCount) return;
    lastSelIndex = row;
    lastSelCount = count;
    const bool routes = ObjectListKind == kListRoutes + kListedOffset;
    btnSelect->setEnabled(true);
    // Retour needs a stored route: it is off for tracks, lines and library routes, and while a
    // route is being deleted. Import goes off with the first choice and comes back only through
    // FormShow.
    btnRetour->setEnabled(main_.EditToolState() != 2 && routes && !listIsLibrary);
    btnExport->setEnabled(false);
    btnImport->setEnabled(false);
    if (!routes) return;
    // A row leads back to its route by listIndex and not by its position in routeList.
    for (const Rselect_typ& e : routeList)
        if (e.listIndex == row) main_.SetHighlightedRoute(e.routeId, listIsLibrary ? e.libraryKey : std::string());
}

bool TDbObjWindow::IsShortCut(int key, bool fromApplication)
{
    // The digits 1 and 3 and Home count only while the keypad is enabled. No key is claimed while
    // the search box has the focus, so digits and cursor keys still reach the text.
    const bool own = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Right ||
                     (keypadEnabled && (key == Qt::Key_1 || key == Qt::Key_3 || key == Qt::Key_Home));
    if (!own || edTxt->hasFocus()) return false;
    // With fromApplication set, the method only tells whether the key belongs to this window and
    // does not act on it.
    if (fromApplication) return true;
    lbListObj->setFocus();
    const int row = SelectedRow(), last = lbListObj->topLevelItemCount() - 1;
    if (key == Qt::Key_Up || key == Qt::Key_1) {
        SelectRow(std::max(0, row - 1));
    } else if (key == Qt::Key_Down || key == Qt::Key_3) {
        // With no row chosen, SelectedRow gives -1, so Down takes row 0; at the end of the list
        // the last row stays chosen.
        SelectRow(std::min(last, row + 1));
    } else {
        btnSelectClick();
        btnOKClick();
    }
    return true;
}

bool TDbObjWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Qt posts this event to a visible parent without a layout when a child's size hint changes,
    // as it does with a new caption. The event is not consumed; showEvent covers captions changed
    // while the window was hidden.
    if (watched == PanelMain && event->type() == QEvent::LayoutRequest) FitSortChoices();
    if ((watched == lbTags || watched == lbTags2) && event->type() == QEvent::MouseButtonRelease) {
        lbTagsClick();
        return true;
    }
    if (watched == lbListObj && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // lbListObjKeyDown comes first because it reports operator activity for keys it does not
        // use as well. Keys that neither call takes go on to the list itself.
        if (lbListObjKeyDown(key)) return true;
        if (IsShortCut(key)) return true;
    }
    // Typing a search text is operator activity too, and a key that switches the monitor back
    // types nothing.
    if (watched == edTxt && event->type() == QEvent::KeyPress)
        return main_.OperatorKeyPressed(static_cast<QKeyEvent*>(event)->key());
    return QDialog::eventFilter(watched, event);
}

bool TDbObjWindow::lbListObjKeyDown(int key)
{
    if (main_.OperatorKeyPressed(key)) return true;
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    btnOKClick();
    return true;
}

void TDbObjWindow::SetExportCaption(const std::string& caption)
{
    exportCaption_ = caption;
    if (!listIsLibrary) btnExport->setText(QString::fromStdString(exportCaption_));
}

void TDbObjWindow::btnRetourClick() { btnSelectClick(true); }

void TDbObjWindow::btnSelectClick(bool retour)
{
    const int row = SelectedRow();
    if (row < 0) return;
    main_.SetHighlightedRoute(0, {});
    core::R_typ& route = *core::ActiveRoute;
    const Rselect_typ* entry = nullptr;
    for (const Rselect_typ& e : routeList)
        if (e.listIndex == row) entry = &e;

    if (listIsLibrary) {
        main_.ReleaseRouteToolButtons();
        // A route without alternatives is taken as one with them: the library's selection
        // answers only whether alternatives were found.
        if (!entry || main_.OfferedRouteLibrary() == nullptr || !main_.TakeLibraryRoute(entry->libraryKey))
            win::Trace("TDbObj::btnSelectClick", "the chosen route is not in the route library");
        else
            main_.SetRouteForward(true);
    } else {
        const std::string caption = lbListObj->topLevelItem(row)->text(0).toStdString();
        const std::string name = Trimmed(caption.substr(0, kSelectedNameLength));
        const size_t hash = caption.find('#');
        // For a named object with id 42 the field after '#' is five blanks and "42", for an
        // unnamed one seven blanks and "42"; atoi skips the blanks. A row without '#' leaves the
        // text empty.
        const std::string idText = hash == std::string::npos ? std::string() : caption.substr(hash + 1, kIdTextLength);
        const int kind = ObjectListKind % kListedOffset;
        if (kind == kListRoutes) {
            RouteLoadOptions options = main_.RouteLoadChoices();
            options.forward = !retour;
            // A route that already has waypoints is joined with the chosen one, whose name goes
            // into name2 before the load. A 30-character name with " (Retour)" makes 39
            // characters, just what SetFixed keeps; a longer caption is cut.
            options.joinOnLoad = route.count > 0;
            options.greatCircleSplit = true;  // a route just chosen here has its long great-circle legs cut
            options.retourCaption = btnRetour->text().toStdString();
            if (options.joinOnLoad) {
                std::string second = name;
                if (retour) second += " (" + options.retourCaption + ")";
                SetFixed(route.name2, second);
            }
            main_.ReleaseRouteToolButtons();
            RouteLoadOutcome outcome;
            if (!entry || entry->routeId == 0 || !store_.LoadStoredRoute(entry->routeId, route, options, outcome)) {
                win::Trace("TDbObj::btnSelectClick", "the chosen route is not in the store");
            } else {
                main_.SetRouteForward(options.forward);
                // Only an idle route is raised to selected; a route in another state keeps it.
                if (route.state == kRouteIdle)
                    route.state = kRouteSelected;  // shown and ready to be activated, as a route picked on the chart
            }
        } else if (Trimmed(idText).empty()) {
            // A row without an id names no object, so the edit tool just goes back to idle.
            main_.SetEditToolState(0);
        } else if (kind == kListTracks) {
            main_.ShowTrack(std::atoi(idText.c_str()));
        } else if (kind == kListLines) {
            main_.SetSelectedLine(std::atoi(idText.c_str()));
        }
    }
    main_.SetObjectToolBar(0);
    refillPending = false;
    // Export needs a route with a store id and no deletion in progress. For the library the button
    // means Options, which also requires that the library has alternatives to offer.
    btnExport->setEnabled(route.routeId != 0 && main_.EditToolState() != 2 &&
                          (!listIsLibrary || (main_.OfferedRouteLibrary() && main_.OfferedRouteLibrary()->HasAlternatives())));
    main_.RouteTaken();
    btnSelect->setEnabled(false);
    btnRetour->setEnabled(false);
    PointerToTheButtons();
}

void TDbObjWindow::btnOKClick()
{
    // Confirmed before hiding, because hide() runs FormHide, which releases the route tool buttons
    // and clears the list kind.
    main_.ConfirmRoute();
    hide();
}

void TDbObjWindow::btnImportClick()
{
    vcl::FileDialogRequest request;
    request.filter = kImportFilter;
    request.initialDir = (win::ProgramFolder() / "Data").string();
    request.fileMustExist = true;
    const std::optional<std::string> chosen = vcl::FileDialogService().Open(request);
    // A cancelled dialog or a file that does not exist ends the import here, with the route and
    // the pointer left alone.
    if (!chosen || !std::filesystem::exists(*chosen)) return;
    // Only a route stored now is taken: a failed import leaves the route in the editor as it was.
    bool imported = false;
    // The ending alone decides the reader, in capitals or small letters. The .rtzp form needs its
    // own test because it does not end in .rtz, and a file with another ending imports nothing.
    if (EndsWithNoCase(*chosen, ".lst")) {
        imported = main_.ImportLstRoute(*chosen);
    } else if (EndsWithNoCase(*chosen, ".rtz") || EndsWithNoCase(*chosen, ".rtzp")) {
        imported = ImportRtzFile(*chosen);
    }
    if (imported && core::ActiveRoute->routeId != 0) AfterImport();
    PointerToTheButtons();
}

// The pointer where a choice leaves it: right of the OK button, at the height of the buttons.
void TDbObjWindow::PointerToTheButtons()
{
    // With the controls as built, this is x 592 + 50 = 642 and y 7 + 35 = 42 inside the window:
    // within the width of OK and 5 pixels below its lower edge. A tab bar or frame shifts the
    // point along with PanelMain.
    QCursor::setPos(mapToGlobal(QPoint(PanelMain->x() + btnOK->x() + 50, PanelMain->y() + btnSelect->y() + 35)));
}

bool TDbObjWindow::ImportRtzFile(const std::filesystem::path& file)
{
    core::R_typ& route = *core::ActiveRoute;
    // A failed import returns before the load; a successful one leaves in the route record the id
    // that the load below reads by.
    if (!ImportRtz(store_, route, file, {main_.Now(), main_.RouteReplicationActive()})) return false;
    // The imported route is read back from the store, as a drawn stored route is.
    RouteLoadOutcome outcome;
    return store_.LoadStoredRoute(route.routeId, route, main_.RouteLoadChoices(), outcome);
}

// The imported route is taken as a route chosen with Select and OK: shown, ready to be
// activated, and the pick ends (the next Select opens the list again).
void TDbObjWindow::AfterImport()
{
    core::R_typ& route = *core::ActiveRoute;
    if (route.state == kRouteIdle) route.state = kRouteSelected;
    main_.SetRouteForward(true);  // read back in its stored order
    main_.ReleaseRouteToolButtons();
    main_.SetHighlightedRoute(0, {});
    main_.SetObjectToolBar(0);
    refillPending = false;
    main_.RouteTaken();
    // Hidden before the confirmation, unlike in btnOKClick, so FormHide has already released the
    // tool buttons and cleared the list kind when ConfirmRoute runs.
    hide();
    main_.ConfirmRoute();
    main_.UpdateDataCopyOptions();
}

void TDbObjWindow::btnExportClick()
{
    if (listIsLibrary) main_.ShowRouteOptions();
    else main_.ExportActiveRoute();
}

void TDbObjWindow::FormHide()
{
    RememberSearchTags();
    main_.ReleaseRouteToolButtons();
    main_.SetHighlightedRoute(0, {});
    // The kind is gone once the window is hidden, so the next opening has to go through
    // ShowObjectList. It is cleared before LayoutPanels, which thus runs with no list named.
    ObjectListKind = kListNothing;
    main_.LayoutPanels();
    if (recentTags_ && recentTags_->isVisible()) recentTags_->hide();
}

}  // namespace korvan::objects
