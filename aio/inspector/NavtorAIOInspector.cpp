// The inspector window: its controls, their events, the three layouts and the handlers that
// reach the chart (the option boxes, the notice search, "Query Chart").

#include "aio/inspector/NavtorAIOInspectorUnit.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <exception>

#include "chartview/MapView.h"
#include "core/frame/FrameDecorator.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/picview/PicrepView.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/PlaceControl.h"
#include "platform/vcl/SpeedButtonGroup.h"
#include "platform/vcl/StringGrid.h"

namespace navtor {

using korvan::vcl::Place;

namespace {

// The list side beside the details keeps its whole button row in view (the four buttons from x 2,
// 86 apart, 85 wide) and gives the names that width: a side only one name column wide would cut
// "Options" and "AIO Status" off and the names short.
constexpr int kButtonRowWidth = 2 + 3 * 86 + 85 + 2;
// The button row comes to 2 + 258 + 85 + 2 = 347, so the list side is 347 wide and the 177 does
// not decide.
constexpr int kLeftDetailsWidth = std::max(177, kButtonRowWidth), kOptionsWidth = 106;
// Heights of the options box. The first serves until FormResize picks one of the others. The zoom
// block takes the lowest 64 pixels: at 273 it starts at 209, below the search field that ends at
// 201; at 210 it starts at 146 and lies over the search.
constexpr int kOptionsHeightStart = 208, kOptionsHeightDown = 210, kOptionsHeightTall = 273, kOptionsHeightZoomOnly = 68;
constexpr int kTallFormHeight = 308;
// Column 0 holds the name, 1 the description, 2 and 3 the "X" marks for texts and pictures, and 4
// takes the width left over.
constexpr int kGridColumns = 5, kGridRowHeight = 26;
constexpr int kQueryDistancePx = 10;
constexpr int kEnterKey = 13;

// Checkable, so that a button can stay down; BuildForm takes this back for "Query Chart", which
// only starts an action.
QToolButton* SpeedButton(QWidget* parent, const char* name, const char* caption, int x)
{
    auto* b = Place(new QToolButton(parent), name, x, 2, 85, 25);
    b->setText(caption);
    b->setCheckable(true);
    return b;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption, int x, int y, int width)
{
    auto* c = Place(new QCheckBox(caption, parent), name, x, y, width, 17);
    c->setChecked(true);
    return c;
}

QLabel* Label(QWidget* parent, const char* name, const char* caption, int x, int y, int width, Qt::Alignment align = Qt::AlignHCenter)
{
    auto* l = Place(new QLabel(caption, parent), name, x, y, width, 20);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QFrame* Bevel(QWidget* parent, const char* name, int x, int y, int width)
{
    auto* f = Place(new QFrame(parent), name, x, y, width, 2);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

}  // namespace

// BuildForm runs before the steps that use its controls, and mPanel is made before BindEvents
// because handlers such as TabControlChange call it without a null check. The closing
// ButtonDetailsClick lays the window out for the buttons' first state.
TNavtorAIOInspector::TNavtorAIOInspector(MainWindowForAioInspector& window, QWidget* parent) : QWidget(parent), window_(window)
{
    setObjectName("NavtorAIOInspector");
    setWindowTitle(kAioInspectorCaption);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    // Qt leaves this window out when it decides whether the last window has closed, so an open
    // inspector does not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(korvan::vcl::FormFont("Haettenschweiler", 20));
    resize(kAioInspectorWidth, kAioInspectorHeight);
    BuildForm();
    mQueryPosition = {0, 0};
    mFrame = korvan::core::FrameDecorator::Install(this, korvan::core::FormBorderStyle::Sizeable,
                                                   korvan::core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    mPanel = std::make_unique<cEcsAioInspectorPanel>(this);
    mGridKeyDown = false;
    resize(width(), kAioInspectorHeight);
    PanelOptionsBottom->setFixedHeight(kOptionsHeightStart);
    // Double buffering is Qt's own for every widget; the attribute list and memo paint their
    // whole area.
    for (QWidget* opaque : {static_cast<QWidget*>(AttributeListView), static_cast<QWidget*>(TextMemo)})
        opaque->setAttribute(Qt::WA_OpaquePaintEvent, true);
    mTabIndex = 1;
    BindEvents();
    ResetGrid();
    ButtonDetailsClick(ButtonDetails);
}

// The panel goes with the window, and with it the temporary picture files.
TNavtorAIOInspector::~TNavtorAIOInspector() = default;

// Creates and places the controls; their events are joined later, in BindEvents. Three panels
// stand side by side: the list, the details, which take the spare width when shown, and the
// options strip at a fixed 106 pixels. The controls have Qt parents, which delete them.
void TNavtorAIOInspector::BuildForm()
{
    auto* form = new QHBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(0);

    PanelLeft = new korvan::vcl::Panel(this);
    PanelLeft->setObjectName("PanelLeft");
    PanelLeft->SetBevelOuter(korvan::vcl::Bevel::None);
    auto* left = new QVBoxLayout(PanelLeft);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    MemoDatasets = new QPlainTextEdit(PanelLeft);
    MemoDatasets->setObjectName("MemoDatasets");
    MemoDatasets->setReadOnly(true);
    MemoDatasets->setFixedHeight(89);
    MemoDatasets->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoDatasets->hide();
    FeatureGrid = new korvan::vcl::StringGrid(PanelLeft);
    FeatureGrid->setObjectName("FeatureGrid");
    FeatureGrid->SetColCount(kGridColumns);
    FeatureGrid->SetFixedRows(1);
    FeatureGrid->SetFixedCols(0);
    FeatureGrid->SetDefaultRowHeight(kGridRowHeight);
    FeatureGrid->SetRowSelect(true);
    FeatureGrid->SetScrollBars(korvan::vcl::GridScrollBars::Vertical);
    // Leaves the painting of the cells to FeatureGridDrawCell, which BindEvents sets as
    // OnDrawCell.
    FeatureGrid->DefaultDrawing = false;
    PanelLeftBottom = new korvan::vcl::Panel(PanelLeft);
    PanelLeftBottom->setObjectName("PanelLeftBottom");
    PanelLeftBottom->SetBevelOuter(korvan::vcl::Bevel::Lowered);
    PanelLeftBottom->setFixedHeight(29);
    ButtonDetails = SpeedButton(PanelLeftBottom, "ButtonDetails", "Details", 2);
    ButtonChart = SpeedButton(PanelLeftBottom, "ButtonChart", "Query Chart", 88);
    ButtonChart->setCheckable(false);
    ButtonOptions = SpeedButton(PanelLeftBottom, "ButtonOptions", "Options", 174);
    ButtonDatasets = SpeedButton(PanelLeftBottom, "ButtonDatasets", "AIO Status", 260);
    left->addWidget(MemoDatasets);
    left->addWidget(FeatureGrid, 1);
    left->addWidget(PanelLeftBottom);
    buttons_ = new korvan::vcl::SpeedButtonGroup(this);
    // Details and AIO Status share group 2, while Options has group 1 to itself and can be down
    // beside either. Group 2 must allow all buttons up, because ButtonDetailsClick has a layout of
    // its own for that state.
    buttons_->AddButton(ButtonDetails, 2);
    buttons_->AddButton(ButtonChart, 0);
    buttons_->AddButton(ButtonOptions, 1);
    buttons_->AddButton(ButtonDatasets, 2);
    buttons_->SetAllowAllUp(1, true);
    buttons_->SetAllowAllUp(2, true);

    PanelRight = new korvan::vcl::Panel(this);
    PanelRight->setObjectName("PanelRight");
    PanelRight->SetBevelOuter(korvan::vcl::Bevel::None);
    auto* right = new QVBoxLayout(PanelRight);
    right->setContentsMargins(2, 2, 2, 2);
    right->setSpacing(0);
    TabControl = new QTabBar(PanelRight);
    TabControl->setObjectName("TabControl");
    TabControl->setExpanding(false);
    TabControl->setDrawBase(true);
    PageControl = new QStackedWidget(PanelRight);
    PageControl->setObjectName("PageControl");
    right->addWidget(TabControl);
    right->addWidget(PageControl, 1);

    AttrTab = new QWidget(PageControl);
    AttrTab->setObjectName("AttrTab");
    auto* attr = new QVBoxLayout(AttrTab);
    attr->setContentsMargins(0, 0, 0, 0);
    auto* panelAttributes = new korvan::vcl::Panel(AttrTab);
    panelAttributes->setObjectName("PanelAttributes");
    panelAttributes->SetBevelOuter(korvan::vcl::Bevel::Lowered);
    auto* attrInside = new QVBoxLayout(panelAttributes);
    attrInside->setContentsMargins(1, 1, 1, 1);
    AttributeListView = new QTableWidget(panelAttributes);
    AttributeListView->setObjectName("AttributeListView");
    AttributeListView->setColumnCount(2);
    AttributeListView->horizontalHeader()->hide();
    AttributeListView->verticalHeader()->hide();
    AttributeListView->setFrameShape(QFrame::NoFrame);
    AttributeListView->setShowGrid(true);
    AttributeListView->setWordWrap(true);
    AttributeListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AttributeListView->setSelectionMode(QAbstractItemView::NoSelection);
    AttributeListView->setFocusPolicy(Qt::NoFocus);
    AttributeListView->setColumnWidth(0, 175);
    AttributeListView->setColumnWidth(1, 325);
    // Without this bar a column that is too wide would be cut off, so FormResize fits both columns
    // into the width.
    AttributeListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    attrInside->addWidget(AttributeListView);
    attr->addWidget(panelAttributes);
    PageControl->addWidget(AttrTab);

    TextTab = new QWidget(PageControl);
    TextTab->setObjectName("TextTab");
    auto* text = new QVBoxLayout(TextTab);
    text->setContentsMargins(0, 0, 0, 0);
    TextMemo = new QPlainTextEdit(TextTab);
    TextMemo->setObjectName("TextMemo");
    TextMemo->setReadOnly(true);
    TextMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->addWidget(TextMemo);
    PageControl->addWidget(TextTab);

    PictureTab = new QWidget(PageControl);
    PictureTab->setObjectName("PictureTab");
    auto* picture = new QVBoxLayout(PictureTab);
    picture->setContentsMargins(0, 0, 0, 0);
    PictureNote = new QLabel(PictureTab);
    PictureNote->setObjectName("PictureNote");
    PictureNote->setWordWrap(true);
    PictureNote->hide();
    mXPICREPView = new ce::picview::TXPICREPView(PictureTab);
    mXPICREPView->setObjectName("mXPICREPView");
    picture->addWidget(PictureNote);
    picture->addWidget(mXPICREPView, 1);
    PageControl->addWidget(PictureTab);

    PanelOptions = new korvan::vcl::Panel(this);
    PanelOptions->setObjectName("PanelOptions");
    PanelOptions->SetBevelOuter(korvan::vcl::Bevel::None);
    PanelOptions->setFixedWidth(kOptionsWidth);
    PanelOptions->hide();
    auto* options = new QVBoxLayout(PanelOptions);
    options->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes the options box to the bottom of its strip.
    options->addStretch(1);
    PanelOptionsBottom = new korvan::vcl::Panel(PanelOptions);
    PanelOptionsBottom->setObjectName("PanelOptionsBottom");
    PanelOptionsBottom->SetBevelOuter(korvan::vcl::Bevel::Lowered);
    options->addWidget(PanelOptionsBottom);
    // FormResize shows and hides the direct children of this box with the Options button, all but
    // PanelZoom. A control added here follows that without further code.
    QWidget* o = PanelOptionsBottom;
    Label(o, "LabelOptions", "AIO Options", 8, 2, 90);
    Label(o, "LabelT", "T", 6, 27, 20);
    Label(o, "LabelP", "P", 30, 27, 20);
    Label(o, "LabelEP", "EP", 51, 27, 24);
    Label(o, "LabelNI", "N.I.", 78, 27, 26, Qt::AlignLeft);
    CheckBoxT = CheckBox(o, "CheckBoxT", "", 8, 49, 17);
    CheckBoxP = CheckBox(o, "CheckBoxP", "", 32, 49, 17);
    CheckBoxEP = CheckBox(o, "CheckBoxEP", "", 56, 49, 17);
    CheckBoxNI = CheckBox(o, "CheckBoxNI", "", 80, 49, 17);
    Bevel(o, "BevelOptions1", 0, 73, kOptionsWidth);
    CheckBoxText = CheckBox(o, "CheckBoxText", "Texts", 8, 81, 90);
    CheckBoxArea = CheckBox(o, "CheckBoxArea", "Areas", 8, 101, 90);
    CheckBoxFill = CheckBox(o, "CheckBoxFill", "Area fill", 8, 121, 90);
    Bevel(o, "BevelOptions2", 0, 145, kOptionsWidth);
    Label(o, "LabelFind", "Find notice", 8, 148, 90);
    EditFind = Place(new QLineEdit(o), "EditFind", 6, 171, 91, 30);
    // In no layout: FormResize gives it its place. Whether it is hidden also tells
    // ButtonOptionsClick and FormResize if a picture is showing, so it has to start hidden.
    PanelZoom = new korvan::vcl::Panel(o);
    PanelZoom->setObjectName("PanelZoom");
    PanelZoom->SetBevelOuter(korvan::vcl::Bevel::None);
    PanelZoom->hide();
    QFont classic("MS Sans Serif");
    classic.setPixelSize(13);
    BevelZoom = Bevel(PanelZoom, "BevelZoom", 6, 1, 94);
    Label(PanelZoom, "LabelZoom", "Image Zoom", 8, 4, 90);
    ButtonZoomOut = Place(new QPushButton("-", PanelZoom), "ButtonZoomOut", 8, 32, 25, 25);
    ButtonZoomOut->setFont(classic);
    LabelZoomPercent = Label(PanelZoom, "LabelZoomPercent", "100%", 32, 33, 40);
    ButtonZoomIn = Place(new QPushButton("+", PanelZoom), "ButtonZoomIn", 72, 32, 25, 25);
    ButtonZoomIn->setFont(classic);

    form->addWidget(PanelLeft);
    form->addWidget(PanelRight, 1);
    form->addWidget(PanelOptions);
}

void TNavtorAIOInspector::BindEvents()
{
    connect(ButtonOptions, &QToolButton::clicked, this, [this] { ButtonOptionsClick(); });
    connect(ButtonDetails, &QToolButton::clicked, this, [this] { ButtonDetailsClick(ButtonDetails); });
    connect(ButtonDatasets, &QToolButton::clicked, this, [this] { ButtonDetailsClick(ButtonDatasets); });
    connect(ButtonChart, &QToolButton::clicked, this, [this] { ButtonChartClick(); });
    // This signal also comes when code changes the current tab, which is why the tabs are rebuilt
    // under a QSignalBlocker.
    connect(TabControl, &QTabBar::currentChanged, this, [this] { TabControlChange(); });
    FeatureGrid->OnSelectCell = [this](int col, int row, bool& canSelect) {
        canSelect = true;
        FeatureGridSelectCell(col, row);
    };
    FeatureGrid->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, korvan::vcl::GridDrawState state) {
        FeatureGridDrawCell(canvas, col, row, rect, state);
    };
    connect(FeatureGrid, &korvan::vcl::StringGrid::MouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        if (button == Qt::LeftButton) FeatureGridClick(QPoint(x, y));
    });
    connect(FeatureGrid, &QTableWidget::cellDoubleClicked, this, [this] { FeatureGridDblClick(); });
    FeatureGrid->installEventFilter(this);
    // clicked comes from the user and not from setChecked, so OnVisCheckClick can tick boxes
    // itself without being called again.
    for (QCheckBox* box : {CheckBoxT, CheckBoxP, CheckBoxEP, CheckBoxNI, CheckBoxText, CheckBoxArea, CheckBoxFill})
        connect(box, &QCheckBox::clicked, this, [this, box] { OnVisCheckClick(box); });
    connect(EditFind, &QLineEdit::returnPressed, this, [this] { EditFindKeyDown(kEnterKey); });
    connect(ButtonZoomIn, &QPushButton::clicked, this, [this] { ButtonZoomInClick(); });
    connect(ButtonZoomOut, &QPushButton::clicked, this, [this] { ButtonZoomOutClick(); });
}

// Notes in mGridKeyDown whether a key is held in the grid; FeatureGridClick does nothing during
// that time. The event is passed on, so the grid still handles its own keys.
bool TNavtorAIOInspector::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FeatureGrid && event->type() == QEvent::KeyPress) FeatureGridKeyDown();
    if (watched == FeatureGrid && event->type() == QEvent::KeyRelease) FeatureGridKeyUp();
    return QWidget::eventFilter(watched, event);
}

void TNavtorAIOInspector::FeatureGridKeyDown() { mGridKeyDown = true; }

void TNavtorAIOInspector::FeatureGridKeyUp() { mGridKeyDown = false; }

// Paints background and text of one cell. Row 0 is the heading and keeps its fixed colour even
// with the focus. The current row is marked across all its columns, since the test compares rows
// only. Columns 2 and 3 centre their marks; the others start 4 pixels in.
void TNavtorAIOInspector::FeatureGridDrawCell(QPainter& canvas, int col, int row, const QRect& rect, korvan::vcl::GridDrawState state)
{
    canvas.setFont(FeatureGrid->font());
    const bool selected = (row == FeatureGrid->Row() && row > 0) || state.focused;
    const QColor background = row == 0 ? FeatureGrid->FixedCellColor() : selected ? palette().color(QPalette::Highlight) : FeatureGrid->CellColor();
    canvas.fillRect(rect, background);
    canvas.setPen(row > 0 && selected ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
    const QString text = FeatureGrid->Cells(col, row);
    if (col == 2 || col == 3)
        canvas.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
    else
        canvas.drawText(rect.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

bool TNavtorAIOInspector::Down(const QToolButton* button) const { return buttons_->Down(button); }

void TNavtorAIOInspector::SetDown(QToolButton* button, bool down) { buttons_->SetDown(button, down); }

void TNavtorAIOInspector::ResetGrid() { ResetFeatureGrid(*FeatureGrid); }

// Ends in one of three ways. With a picked feature, meaning an ID that is not zero in both halves,
// Details goes down and the grid's current row is loaded. With nothing below the heading, memo and
// tabs are emptied and the layout stays. Otherwise the first row is loaded with Details up, and
// the list gets the whole width.
void TNavtorAIOInspector::ShowFeatures(const ce::GeoPoint& position, const std::vector<sdk::gdb::IFeatureSP>& features,
                                       const sdk::gdb::ObjectID& picked)
{
    mPanel->LoadFeatures(features, picked);
    // Kept even when the list is empty, because "Query Chart" asks the chart about this place.
    mQueryPosition = position;
    if (picked.first != 0 || picked.second != 0) {
        SetDown(ButtonDetails, true);
        FeatureGridSelectCell(0, FeatureGrid->Row());
    } else if (FeatureGrid->RowCount() < 2) {
        TextMemo->clear();
        const QSignalBlocker quiet(TabControl);
        while (TabControl->count() > 0) TabControl->removeTab(TabControl->count() - 1);
        return;
    } else {
        // setCurrentCell takes the row first and FeatureGridSelectCell the column first; both
        // calls mean row 1, the first below the heading.
        FeatureGrid->setCurrentCell(1, 0);
        SetDown(ButtonDetails, false);
        FeatureGridSelectCell(0, 1);
    }
    ButtonDetailsClick(ButtonDetails);
}

// Runs when the window hides and when a notice search fails. It leaves mQueryPosition alone, and
// ButtonChartClick relies on that.
void TNavtorAIOInspector::ClearFeatures()
{
    // An empty window keeps no picture files of the pick it showed.
    if (mPanel) mPanel->ReleasePictures();
    AttributeListView->clearContents();
    AttributeListView->setRowCount(0);
    ResetGrid();
    TextMemo->clear();
    // Removing tabs changes the current one; with signals on, TabControlChange would run for tabs
    // that are about to go.
    const QSignalBlocker quiet(TabControl);
    while (TabControl->count() > 0) TabControl->removeTab(TabControl->count() - 1);
}

void TNavtorAIOInspector::RefreshPicture()
{
    if (mPanel) mPanel->RefreshPicture();
}

// Chooses the layout from the buttons' state: Details down gives the list at 347 pixels with the
// tabs beside it, AIO Status down gives the status memo alone, and neither gives the list alone.
// The sender counts only for the memo, which is filled anew when AIO Status itself was pressed
// down.
void TNavtorAIOInspector::ButtonDetailsClick(QObject* sender)
{
    if (sender == ButtonDatasets && Down(ButtonDatasets)) {
        // Painting is held back so that the memo does not redraw while it is being filled.
        MemoDatasets->setUpdatesEnabled(false);
        mPanel->ShowDatasets();
        MemoDatasets->setUpdatesEnabled(true);
    }
    if (Down(ButtonDetails)) {
        PanelRight->show();
        PageControl->show();
        PanelLeft->setFixedWidth(kLeftDetailsWidth);
        FeatureGrid->SetColWidths(0, NameColumnWidth());
    } else if (Down(ButtonDatasets)) {
        PageControl->hide();
        PanelRight->hide();
        // setFixedWidth sets the lower and the upper limit, so both have to be opened before the
        // list side can grow again. The memo's height below needs the same.
        PanelLeft->setMinimumWidth(0);
        PanelLeft->setMaximumWidth(QWIDGETSIZE_MAX);
        FeatureGrid->hide();
        MemoDatasets->setMinimumHeight(0);
        MemoDatasets->setMaximumHeight(QWIDGETSIZE_MAX);
        MemoDatasets->show();
        // The memo gets a stretch so that it fills the side; the end of this method sets it back
        // to 0 for the list layouts.
        static_cast<QVBoxLayout*>(PanelLeft->layout())->setStretchFactor(MemoDatasets, 1);
        TabControlChange();
        return;
    } else {
        PageControl->hide();
        PanelRight->hide();
        PanelLeft->setMinimumWidth(0);
        PanelLeft->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // Both list layouts come through here. These lines undo the status layout and change nothing
    // if it was not in use.
    FeatureGrid->show();
    MemoDatasets->hide();
    static_cast<QVBoxLayout*>(PanelLeft->layout())->setStretchFactor(MemoDatasets, 0);
    MemoDatasets->setFixedHeight(89);
    TabControlChange();
}

// Brings the page, the zoom block and the panel in line with the current tab, going by the tab's
// data and not its position. It ends with ButtonOptionsClick because showing or hiding the zoom
// block can open or close the options strip.
void TNavtorAIOInspector::TabControlChange()
{
    const int index = TabControl->currentIndex();
    // An empty tab bar reports -1. Page, zoom block and mTabIndex then stay as they are.
    if (index < 0) {
        ButtonOptionsClick();
        return;
    }
    mTabIndex = index;
    const int k = TabControl->tabData(index).toInt();
    PageControl->setCurrentWidget(k < 0 ? AttrTab : k < 1000 ? TextTab : PictureTab);
    // isVisibleTo asks whether the pages would show if the window did, so the answer also holds
    // while the window itself is still hidden.
    PanelZoom->setVisible(k >= 1000 && PageControl->isVisibleTo(this));
    mPanel->ShowSelectedTab();
    ButtonOptionsClick();
}

void TNavtorAIOInspector::ButtonOptionsClick()
{
    // A picture keeps the strip open with Options up, since the zoom block lives in it. isHidden
    // is needed here: inside a hidden strip isVisible is false even for a zoom block that was set
    // to show, and the strip would not open for it.
    PanelOptions->setVisible(Down(ButtonOptions) || !PanelZoom->isHidden());
    FormResize();
}

void TNavtorAIOInspector::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

// With a frame of 1 and a scroll bar of 16 pixels this is 347 - 2 - 16 = 329. The bar's room is
// set aside whether or not it shows.
int TNavtorAIOInspector::NameColumnWidth() const
{
    return kLeftDetailsWidth - 2 * FeatureGrid->frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// Works out the sizes that hang on the window, the buttons and the zoom block together. It
// therefore runs after a resize and at the end of ButtonOptionsClick, through which layout and tab
// changes also pass.
void TNavtorAIOInspector::FormResize()
{
    const bool options = Down(ButtonOptions);
    const int bottom = options ? (height() >= kTallFormHeight && !PanelZoom->isHidden() ? kOptionsHeightTall : kOptionsHeightDown)
                               : kOptionsHeightZoomOnly;
    PanelOptionsBottom->setFixedHeight(bottom);
    for (QWidget* child : PanelOptionsBottom->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != PanelZoom) child->setVisible(options);
    PanelZoom->setGeometry(0, bottom - 64, kOptionsWidth, 64);
    // Needed at height 210, where the block lies over the search field and has to stay on top.
    PanelZoom->raise();
    // With Options up nothing stands above the zoom block, so its dividing line goes as well.
    BevelZoom->setVisible(options);

    if (Down(ButtonDetails)) {
        // The names take the list side, less its frame and the scroll bar.
        FeatureGrid->SetColWidths(0, NameColumnWidth());
    } else if (FeatureGrid->ColCount() >= kGridColumns) {
        // The description asks for 325 pixels, or for its longest text plus 10 if that is more.
        int description = 325;
        if (FeatureGrid->RowCount() > 1) {
            const QFontMetrics metrics(FeatureGrid->font());
            for (int row = 1; row < FeatureGrid->RowCount(); ++row)
                description = std::max(description, metrics.horizontalAdvance(FeatureGrid->Cells(1, row)) + 10);
        }
        int margin = 7;
        // RowCount includes the heading, so one is taken off. Room for the scroll bar is left only
        // when some rows are out of view.
        if (FeatureGrid->VisibleRowCount() < FeatureGrid->RowCount() - 1) margin += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        FeatureGrid->SetColWidths(0, 100);
        FeatureGrid->SetColWidths(2, 45);
        FeatureGrid->SetColWidths(3, 45);
        // 190 is columns 0, 2 and 3: 100 + 45 + 45. A grid 600 wide without a scroll bar leaves
        // 600 - 190 - 7 = 403. A description of 325 then gets all it asks for and column 4 the
        // other 78; one of 450 is cut to 403 and column 4 gets 0. In a very narrow grid rest is
        // negative, and the max stops the width at 0.
        const int rest = FeatureGrid->width() - 190 - margin;
        FeatureGrid->SetColWidths(1, std::max(0, std::min(rest, description)));
        FeatureGrid->SetColWidths(4, rest < description ? 0 : rest - description);
    }
    if (AttributeListView->columnCount() >= 2) {
        const int w = AttributeListView->width();
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // With a scroll bar of 16 pixels, a list 300 wide gets columns of 134 and 150, and one 520
        // wide gets 175 and 329. In both cases columns and bar together fill the list.
        if (w <= 350) {
            AttributeListView->setColumnWidth(0, w / 2 - bar);
            AttributeListView->setColumnWidth(1, w / 2);
        } else {
            AttributeListView->setColumnWidth(0, 175);
            AttributeListView->setColumnWidth(1, w - bar - 175);
        }
        // The values wrap differently at the new widths, so the row heights are worked out again.
        AttributeListView->resizeRowsToContents();
    }
}

void TNavtorAIOInspector::OnVisCheckClick(QCheckBox* sender)
{
    korvan::chartview::MapView* view = window_.MainView();
    if (!view || !sender) return;
    if (sender == CheckBoxArea) {
        // Area fill takes over the state of Areas and can be clicked only while Areas is ticked.
        CheckBoxFill->setChecked(CheckBoxArea->isChecked());
        CheckBoxFill->setEnabled(CheckBoxArea->isChecked());
    }
    // One of the four kinds has to stay ticked, and by the next line one of Areas and Texts: a
    // click that would clear the last one is undone. With T alone ticked, a click on T leaves it
    // ticked.
    if (!CheckBoxT->isChecked() && !CheckBoxP->isChecked() && !CheckBoxEP->isChecked() && !CheckBoxNI->isChecked()) sender->setChecked(true);
    if (!CheckBoxArea->isChecked() && !CheckBoxText->isChecked()) sender->setChecked(true);
    view->SetAioLayerVisibility({CheckBoxT->isChecked(), CheckBoxP->isChecked(), CheckBoxEP->isChecked(), CheckBoxNI->isChecked(),
                                 CheckBoxArea->isChecked(), CheckBoxFill->isChecked(), CheckBoxText->isChecked()});
    window_.SetDisplayRefreshCountdown(2);
}

// FindNotice gives the notice's position in degrees and its cells, and FindAioFeatures turns these
// into a scale. If the first fails or the second answers 0, the window is emptied and the chart's
// scale and centre are not set.
void TNavtorAIOInspector::EditFindKeyDown(int key)
{
    korvan::chartview::MapView* view = window_.MainView();
    if (key != kEnterKey || !view) return;
    const QString text = EditFind->text();
    if (text.isEmpty()) return;
    double lon = 0, lat = 0;
    std::vector<std::string> cells;
    if (!mPanel->FindNotice(text.toStdString(), CheckBoxT->isChecked(), CheckBoxP->isChecked(), CheckBoxEP->isChecked(), lon, lat, cells))
        return ClearFeatures();
    const ce::GeoPoint centre{ce::geo::deg2nrm(lon), ce::geo::deg2nrm(lat)};
    const uint32_t scale = view->FindAioFeatures(centre, cells);
    if (scale < 1) return ClearFeatures();
    // Scale and centre are changed within one update, so that they take effect together and not
    // one after the other.
    view->BeginUpdate();
    view->SetScale(scale, 0);
    view->SetCenter(centre);
    view->EndUpdate();
}

void TNavtorAIOInspector::ButtonChartClick()
{
    try {
        // Hiding comes first and, through FormHide, empties the window and takes the mark off the
        // chart. mQueryPosition is not cleared by that and still holds the place to ask about.
        hide();
        window_.SetChartQueryPosition(mQueryPosition);
        korvan::chartview::MapView* view = window_.MainView();
        if (!view) return;
        std::vector<korvan::chartview::goGUID> objects;
        // A failed query goes on with an empty list, dropping whatever was gathered before it
        // failed.
        if (!view->GetObjectsAt(mQueryPosition, kQueryDistancePx, objects)) objects.clear();
        window_.ShowChartObjects(objects, mQueryPosition);
    } catch (const std::exception&) {
        // the query is left; the chart stays as it was
    }
}

void TNavtorAIOInspector::FeatureGridSelectCell(int, int row) { mPanel->SelectFeatureRow(row); }

void TNavtorAIOInspector::FeatureGridDblClick()
{
    // The buttons report only clicks, so after SetDown the layout is changed by the direct call
    // that follows.
    SetDown(ButtonDetails, !Down(ButtonDetails));
    ButtonDetailsClick(ButtonDetails);
}

// Opens the first text or picture when its "X" in the grid is pressed. A press outside the cells
// ends at MouseToCell, before Cells could be asked for column -1. Fewer than two tabs means there
// is at most the attributes tab and nothing to open.
void TNavtorAIOInspector::FeatureGridClick(QPoint at)
{
    if (mGridKeyDown) return;
    int col = -1, row = -1;
    if (!FeatureGrid->MouseToCell(at, col, row) || TabControl->count() < 2 || FeatureGrid->Cells(col, row) != "X") return;
    // The tab data given out by BuildDetailTabs: 1000 is the first picture, 0 the first text.
    const int wanted = col == 3 ? 1000 : 0;
    for (int i = 0; i < TabControl->count(); ++i)
        if (TabControl->tabData(i).toInt() == wanted) {
            SetDown(ButtonDetails, true);
            TabControl->setCurrentIndex(i);
            // Still needed after setCurrentIndex: a tab that was already current sends no signal,
            // and the details may have been closed until now.
            ButtonDetailsClick(ButtonDetails);
            return;
        }
}

void TNavtorAIOInspector::ButtonZoomInClick()
{
    mPanel->ZoomIn();
    // Shows what the view reports after the step and not the number asked for, so the label stays
    // right if the view did not take it.
    LabelZoomPercent->setText(QString("%1%").arg(mPanel->GetZoom()));
}

void TNavtorAIOInspector::ButtonZoomOutClick()
{
    mPanel->ZoomOut();
    LabelZoomPercent->setText(QString("%1%").arg(mPanel->GetZoom()));
}

void TNavtorAIOInspector::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TNavtorAIOInspector::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    FormHide();
}

void TNavtorAIOInspector::FormShow()
{
    // The frame counts: its bottom edge is the main window's.
    move(x(), window_.MainWindowHeight() - frameGeometry().height());
    window_.LayoutPanels();
}

// Leaves nothing of the pick behind: contents, picture files and the mark on the chart go before
// the main window lays out its panels again.
void TNavtorAIOInspector::FormHide()
{
    ClearFeatures();
    if (korvan::chartview::MapView* view = window_.MainView()) view->ClearAioHighlight();
    window_.LayoutPanels();
}

}  // namespace navtor
