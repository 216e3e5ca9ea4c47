// The controls of the Manual Update form: the history panel and the six pages, as designed.
#include "manualupdates/forms/Unitmu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace korvan::manualupdates {

namespace {

// The editors placed by hand in the value row must fit in this height: they start at y 2 and are
// 26 high, so they end at 28.
constexpr int kValueRowHeight = 30;

// Returns the control with its own type, so that creating, naming and storing it in a typed member
// is one expression. The object name is what findChild and the #name selectors of a style sheet
// match, so renaming a control can break code that looks it up by text.
template <class Control>
Control* Named(Control* control, const char* name)
{
    control->setObjectName(name);
    return control;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption)
{
    auto* button = Named(new QPushButton(caption, parent), name);
    // Qt makes push buttons inside a QDialog auto-default, and Enter may then press one of them.
    // Switched off, Enter typed into a field does not trigger a button by accident.
    button->setAutoDefault(false);
    return button;
}

// A plain one-column tree for choosing: no header, no editing in place, and one item picked at a
// time, so a selection handler has a single current item to deal with.
QTreeWidget* ReadOnlyTree(QWidget* parent, const char* name)
{
    auto* tree = Named(new QTreeWidget(parent), name);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    return tree;
}

// A page of the stack, and the column its rows stand in.
QVBoxLayout* AddPage(QStackedWidget* pages, QWidget*& page, const char* name)
{
    // The caller's member is set through the reference before the function returns, so the caller
    // can use it at once as the parent of the page's controls.
    page = Named(new QWidget(pages), name);
    // addWidget appends, so the order in which the pages are built fixes their indexes in the
    // stack. ShowPage takes such numbers, which means that the building order must agree with
    // MUPage.
    pages->addWidget(page);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(2, 0, 2, 0);
    return column;
}

// A top row: caption at the left, the buttons at the right.
QHBoxLayout* TopRow(QLabel* caption, std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    // The caption's stretch of 1 takes the spare width and so pushes the buttons to the right
    // edge. They stand in the order of the list. The row has no parent yet; the layout the caller
    // adds it to takes ownership.
    row->addWidget(caption, 1);
    for (QWidget* button : buttons) row->addWidget(button);
    return row;
}

}  // namespace

// The panel is a child of the form and not of the page stack, so changing the page does not hide
// it. It is switched off instead while another page than the initial one is shown.
void TFormMU::BuildHistoryPanel()
{
    PanelMUHistory = Named(new QWidget(this), "PanelMUHistory");
    // It fills what the pages leave of the chart panel's width.
    PanelMUHistory->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(PanelMUHistory);
    column->setContentsMargins(0, 0, 0, 0);
    ComboMUDatabase = Named(new QComboBox(PanelMUHistory), "ComboMUDatabase");
    column->addWidget(ComboMUDatabase);
    TreeUpdateHistory = ReadOnlyTree(PanelMUHistory, "TreeUpdateHistory");
    TreeUpdateHistory->setAutoScroll(true);
    // With the only stretch in the column, the tree takes the height that the database box and the
    // button row leave.
    column->addWidget(TreeUpdateHistory, 1);
    auto* buttons = new QHBoxLayout;
    BtnMUHighlight = Button(PanelMUHistory, "BtnMUHighlight", "Highlight");
    BtnMUReject = Button(PanelMUHistory, "BtnMUReject", "Reject");
    buttons->addWidget(BtnMUHighlight);
    buttons->addWidget(BtnMUReject);
    column->addLayout(buttons);
}

void TFormMU::BuildInitialPage()
{
    auto* column = AddPage(PagesMURight, TabMUInitial, "TabMUInitial");
    auto* buttons = new QHBoxLayout;
    BtnMUAddNew = Button(TabMUInitial, "BtnMUAddNew", "Add New");
    BtnMUAttributesEdit = Button(TabMUInitial, "BtnMUAttributesEdit", "Modify Attributes");
    BtnMUMetricsEdit = Button(TabMUInitial, "BtnMUMetricsEdit", "Modify Metrics");
    BtnMUDeleteObject = Button(TabMUInitial, "BtnMUDeleteObject", "Delete Object");
    BtnMUShowHideObject = Button(TabMUInitial, "BtnMUShowHideObject", "Hide");
    // The order of this list is the order of the buttons from left to right.
    for (QPushButton* button : {BtnMUAddNew, BtnMUAttributesEdit, BtnMUMetricsEdit, BtnMUDeleteObject, BtnMUShowHideObject})
        buttons->addWidget(button);
    column->addLayout(buttons);
    MemoMUHistory = Named(new QPlainTextEdit(TabMUInitial), "MemoMUHistory");
    MemoMUHistory->setReadOnly(true);
    // A scroll bar that is always there keeps the text width constant, so lines do not wrap anew
    // when the text grows past the visible height.
    MemoMUHistory->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(MemoMUHistory, 1);
}

// Two panels stand side by side: the complex attribute tree at the left, hidden at first, and the
// attribute list with its value row at the right. All value editors are created here once and
// partly share the same place; SetValueEditor later shows those that suit the chosen kind, so
// building must not assume which one is in use.
void TFormMU::BuildAttributesPage()
{
    auto* column = AddPage(PagesMURight, TabMUAttributes, "TabMUAttributes");
    LblMUAttrCaption = Named(new QLabel("Modify Attributes", TabMUAttributes), "LblMUAttrCaption");
    BtnMUAttrSave = Button(TabMUAttributes, "BtnMUAttrSave", "Save");
    BtnMUAttrCancel = Button(TabMUAttributes, "BtnMUAttrCancel", "Cancel");
    column->addLayout(TopRow(LblMUAttrCaption, {BtnMUAttrSave, BtnMUAttrCancel}));

    auto* body = new QHBoxLayout;
    PanelMUAttrComplex = Named(new QWidget(TabMUAttributes), "PanelMUAttrComplex");
    // The width is fixed because the value row is placed by hand and has to be narrowed by this
    // same constant when the panel is shown.
    PanelMUAttrComplex->setFixedWidth(kMUComplexPanelWidth);
    auto* complex = new QVBoxLayout(PanelMUAttrComplex);
    complex->setContentsMargins(0, 0, 0, 0);
    LblMUAttrComplexCaption = Named(new QLabel("Modify Attributes", PanelMUAttrComplex), "LblMUAttrComplexCaption");
    TreeComplexAttributes = ReadOnlyTree(PanelMUAttrComplex, "TreeComplexAttributes");
    ComboMUAttrComplex = Named(new QComboBox(PanelMUAttrComplex), "ComboMUAttrComplex");
    auto* complexButtons = new QHBoxLayout;
    BtnMUAttrComplexAdd = Button(PanelMUAttrComplex, "BtnMUAttrComplexAdd", "Add");
    BtnMUAttrComplexDel = Button(PanelMUAttrComplex, "BtnMUAttrComplexDel", "Delete");
    complexButtons->addWidget(ComboMUAttrComplex, 1);
    complexButtons->addWidget(BtnMUAttrComplexAdd);
    complexButtons->addWidget(BtnMUAttrComplexDel);
    complex->addWidget(LblMUAttrComplexCaption);
    complex->addWidget(TreeComplexAttributes, 1);
    complex->addLayout(complexButtons);
    // A layout gives a hidden widget no room, so the attribute panel has the full width until
    // ShowComplexPanel(true) brings this one in.
    PanelMUAttrComplex->hide();
    body->addWidget(PanelMUAttrComplex);

    PanelMUAttributes = Named(new QWidget(TabMUAttributes), "PanelMUAttributes");
    auto* attributes = new QVBoxLayout(PanelMUAttributes);
    attributes->setContentsMargins(0, 0, 0, 0);
    ListMUAttributes = Named(new QListWidget(PanelMUAttributes), "ListMUAttributes");
    attributes->addWidget(ListMUAttributes, 1);
    // The value row: its editors stand where the value editor kind puts them.
    auto* values = new QWidget(PanelMUAttributes);
    // The row has no layout, and without one Qt has no size hint to reserve room by. The fixed
    // height keeps the stretching list above from squeezing the row away.
    values->setFixedHeight(kValueRowHeight);
    LabelMUAttrValues = Named(new QLabel("Value", values), "LabelMUAttrValues");
    LabelMUAttrValues->setGeometry(0, 4, 44, 22);
    EditMUAttrValue = Named(new QLineEdit(values), "EditMUAttrValue");
    // The text field and the choice box share this place, just right of the label, which ends at
    // 44. Their widths are left open here because they depend on the page width and the editor
    // kind.
    EditMUAttrValue->move(46, 2);
    ComboMUAttrValue = Named(new QComboBox(values), "ComboMUAttrValue");
    ComboMUAttrValue->move(46, 2);
    ComboMUAttrValue->hide();
    BtnMUAttrValueEdit = Button(values, "BtnMUAttrValueEdit", "Edit");
    // The x of 0 holds only until the List kind moves the button to the right end of the row, 76
    // from its edge; with a width of 72 that leaves 4 pixels.
    BtnMUAttrValueEdit->setGeometry(0, 2, 72, 26);
    BtnMUAttrValueEdit->hide();
    DateMUAttrValue = Named(new QDateEdit(values), "DateMUAttrValue");
    // The leading blank belongs to the format: 5 March 2024 shows as " 05.03.2024".
    DateMUAttrValue->setDisplayFormat(" dd.MM.yyyy");
    DateMUAttrValue->setCalendarPopup(true);
    DateMUAttrValue->setGeometry(68, 2, 118, 26);
    DateMUAttrValueCheck = Named(new QCheckBox(values), "DateMUAttrValueCheck");
    // The date controls follow each other without overlap: this box from 46 to 66, the date from
    // 68 to 186, "Ignore day" from 196 to 316 and "Ignore month" from 320 to 450.
    DateMUAttrValueCheck->setGeometry(46, 4, 20, 22);
    // toggled fires for clicks and for setChecked alike, but only on a change. Setting the box to
    // the state it already has leaves the date field as it is.
    connect(DateMUAttrValueCheck, &QCheckBox::toggled, DateMUAttrValue, &QWidget::setEnabled);
    CheckMUAttrDayWild = Named(new QCheckBox("Ignore day", values), "CheckMUAttrDayWild");
    CheckMUAttrDayWild->setGeometry(196, 4, 120, 22);
    CheckMUAttrMonthWild = Named(new QCheckBox("Ignore month", values), "CheckMUAttrMonthWild");
    CheckMUAttrMonthWild->setGeometry(320, 4, 130, 22);
    EditMUAttrValue->setFixedHeight(26);
    ComboMUAttrValue->setFixedHeight(26);
    attributes->addWidget(values);
    body->addWidget(PanelMUAttributes, 1);
    column->addLayout(body, 1);
}

void TFormMU::BuildMetricsPage()
{
    auto* column = AddPage(PagesMURight, TabMUMetrics, "TabMUMetrics");
    LabelMUMetrics = Named(new QLabel("Modify Metrics", TabMUMetrics), "LabelMUMetrics");
    BtnMUMetricsSave = Button(TabMUMetrics, "BtnMUMetricsSave", "Save");
    BtnMUMetricsCancel = Button(TabMUMetrics, "BtnMUMetricsCancel", "Cancel");
    column->addLayout(TopRow(LabelMUMetrics, {BtnMUMetricsSave, BtnMUMetricsCancel}));
    GridMUMetrics = Named(new QTableWidget(TabMUMetrics), "GridMUMetrics");
    // Column 0 marks the row, 1 is the latitude and 2 the longitude. The edit masks and EditCol go
    // by these numbers, so the columns cannot be swapped here alone.
    GridMUMetrics->setColumnCount(3);
    GridMUMetrics->setHorizontalHeaderLabels({"", "Latitude", "Longitude"});
    GridMUMetrics->verticalHeader()->hide();
    GridMUMetrics->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(GridMUMetrics, 1);
}

void TFormMU::BuildAddPage()
{
    auto* column = AddPage(PagesMURight, TabMUAdd, "TabMUAdd");
    LabelMUAddCaption = Named(new QLabel("Add New Object", TabMUAdd), "LabelMUAddCaption");
    RadioMUAddPoint = Named(new QRadioButton("Point", TabMUAdd), "RadioMUAddPoint");
    RadioMUAddLine = Named(new QRadioButton("Line", TabMUAdd), "RadioMUAddLine");
    RadioMUAddArea = Named(new QRadioButton("Area", TabMUAdd), "RadioMUAddArea");
    // Disabled buttons ignore the operator, but the program can still check them, so they serve as
    // a display. As children of the same page they exclude each other by Qt's rule for radio
    // buttons, without a button group.
    for (QRadioButton* radio : {RadioMUAddPoint, RadioMUAddLine, RadioMUAddArea}) radio->setEnabled(false);
    BtnMUAddOk = Button(TabMUAdd, "BtnMUAddOk", "Continue");
    BtnMUAddCancel = Button(TabMUAdd, "BtnMUAddCancel", "Cancel");
    column->addLayout(TopRow(LabelMUAddCaption, {RadioMUAddPoint, RadioMUAddLine, RadioMUAddArea, BtnMUAddOk, BtnMUAddCancel}));
    TreeObjectTypes = ReadOnlyTree(TabMUAdd, "TreeObjectTypes");
    column->addWidget(TreeObjectTypes, 1);
    auto* bottom = new QHBoxLayout;
    CheckMUAddFromNotice = Named(new QCheckBox("From Notice to Mariners", TabMUAdd), "CheckMUAddFromNotice");
    LabelMUAddFind = Named(new QLabel("Search:", TabMUAdd), "LabelMUAddFind");
    EditMUAddFind = Named(new QLineEdit(TabMUAdd), "EditMUAddFind");
    BtnMUAddFind = Button(TabMUAdd, "BtnMUAddFind", "Find");
    bottom->addWidget(CheckMUAddFromNotice);
    // The gap and the search field both have a stretch of 1, so they share the spare width evenly.
    bottom->addStretch(1);
    bottom->addWidget(LabelMUAddFind);
    bottom->addWidget(EditMUAddFind, 1);
    bottom->addWidget(BtnMUAddFind);
    column->addLayout(bottom);
}

void TFormMU::BuildFromMarinerPage()
{
    auto* column = AddPage(PagesMURight, TabMUFromMariner, "TabMUFromMariner");
    LabelMUMarinerCaption = Named(new QLabel("Add new Object from Notice to Mariners", TabMUFromMariner), "LabelMUMarinerCaption");
    BtnMUMarinerOk = Button(TabMUFromMariner, "BtnMUMarinerOk", "Continue");
    BtnMUMarinerCancel = Button(TabMUFromMariner, "BtnMUMarinerCancel", "Cancel");
    column->addLayout(TopRow(LabelMUMarinerCaption, {BtnMUMarinerOk, BtnMUMarinerCancel}));
    auto* form = new QFormLayout;
    ComboMUMarinerDatabase = Named(new QComboBox(TabMUFromMariner), "ComboMUMarinerDatabase");
    EditMUMarinerNotice = Named(new QLineEdit(TabMUFromMariner), "EditMUMarinerNotice");
    ComboMUMarinerAgency = Named(new QComboBox(TabMUFromMariner), "ComboMUMarinerAgency");
    EditMUMarinerAgency = Named(new QLineEdit(TabMUFromMariner), "EditMUMarinerAgency");
    // Read-only stops typing, not setText, so the program can still fill the field.
    EditMUMarinerAgency->setReadOnly(true);
    BtnMUMarinerShow = Button(TabMUFromMariner, "BtnMUMarinerShow", "Show");
    ComboMUMarinerSource = Named(new QComboBox(TabMUFromMariner), "ComboMUMarinerSource");
    auto* agency = new QHBoxLayout;
    // The stretches divide the spare width 1 to 2: of 300 pixels the box gets about 100 and the
    // read-only field about 200, while the button keeps its own size.
    agency->addWidget(ComboMUMarinerAgency, 1);
    agency->addWidget(EditMUMarinerAgency, 2);
    agency->addWidget(BtnMUMarinerShow);
    // The captions the language file names.
    form->addRow(Named(new QLabel("Database", TabMUFromMariner), "LabelMUMarinerDatabase"), ComboMUMarinerDatabase);
    form->addRow(Named(new QLabel("Notice", TabMUFromMariner), "LabelMUMarinerNotice"), EditMUMarinerNotice);
    form->addRow(Named(new QLabel("Source Producing Agency", TabMUFromMariner), "LabelMUMarinerSource"), agency);
    form->addRow("Source Identification code", ComboMUMarinerSource);
    column->addLayout(form);
    // Takes the height left over, so the rows stay together at the top of the page.
    column->addStretch(1);
}

void TFormMU::BuildMultiAttributePage()
{
    auto* column = AddPage(PagesMURight, TabMUMultiAttr, "TabMUMultiAttr");
    LblMultiAttrCaption = Named(new QLabel("Edit Attribute", TabMUMultiAttr), "LblMultiAttrCaption");
    BtnMultiAttrOk = Button(TabMUMultiAttr, "BtnMultiAttrOk", "Ok");
    BtnMultiAttrCancel = Button(TabMUMultiAttr, "BtnMultiAttrCancel", "Cancel");
    column->addLayout(TopRow(LblMultiAttrCaption, {BtnMultiAttrOk, BtnMultiAttrCancel}));
    auto* lists = new QHBoxLayout;
    auto* available = new QVBoxLayout;
    available->addWidget(Named(new QLabel("Available", TabMUMultiAttr), "LblMultiAttrAvailable"));
    ListMultiAttrAvailable = Named(new QListWidget(TabMUMultiAttr), "ListMultiAttrAvailable");
    available->addWidget(ListMultiAttrAvailable, 1);
    auto* selected = new QVBoxLayout;
    selected->addWidget(Named(new QLabel("Selected", TabMUMultiAttr), "LblMultiAttrSelected"));
    ListMultiAttrSelected = Named(new QListWidget(TabMUMultiAttr), "ListMultiAttrSelected");
    // Several chosen values can be marked at once with Ctrl or Shift. The list of available values
    // keeps the default of QListWidget, one at a time.
    ListMultiAttrSelected->setSelectionMode(QAbstractItemView::ExtendedSelection);
    selected->addWidget(ListMultiAttrSelected, 1);
    // The arrows between the lists.
    auto* arrows = new QVBoxLayout;
    // The arrows point across the page: right towards "Selected", left back towards "Available".
    // Swapping the two lists in the row below would make them point the wrong way.
    BtnMultiAttrAdd = Button(TabMUMultiAttr, "BtnMultiAttrAdd", "\u2192");
    BtnMultiAttrRemove = Button(TabMUMultiAttr, "BtnMultiAttrRemove", "\u2190");
    arrows->addStretch(1);
    arrows->addWidget(BtnMultiAttrAdd);
    arrows->addWidget(BtnMultiAttrRemove);
    arrows->addStretch(1);
    // Both lists grow equally; the arrow column has no stretch and keeps the width of its buttons.
    lists->addLayout(available, 1);
    lists->addLayout(arrows);
    lists->addLayout(selected, 1);
    column->addLayout(lists, 1);
}

}  // namespace korvan::manualupdates
