/*
 * Builds the Manual Update window, wires its controls and keeps it docked at the bottom of the
 * main window. Signals go to the form's handlers, while the manager receives the controls each
 * time the form is shown. Page switching also decides whether the history panel can be used, and
 * the value editor is laid out from its kind and from whether the complex panel is shown. Showing
 * the form locks the main window's data set list and hiding it releases the list.
 */
#include "manualupdates/forms/Unitmu.h"

#include <algorithm>
#include <exception>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include "core/frame/FrameDecorator.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/CloseOnEscape.h"
#include "platform/win/Trace.h"

namespace korvan::manualupdates {

TFormMU::TFormMU(MainWindowForManualUpdateForm& window, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      window_(window)
{
    setObjectName("FormMU");
    setWindowTitle(QString::fromStdString(BaseCaption));
    setFont(vcl::FormFont("Haettenschweiler", 20));
    resize(kMUFormWidth, kMUFormHeight);
    // One entry from the start, so that the Metrics grid has a vertex row to fill.
    Vertices.assign(1, ce::GeoPoint{});

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);
    BuildHistoryPanel();
    row->addWidget(PanelMUHistory, 1);
    PagesMURight = new QStackedWidget(this);
    PagesMURight->setObjectName("PagesMURight");
    PagesMURight->setFixedWidth(kMUPagesWidth);
    // The builders run in the order of MUPage, because ShowPage and CurrentPage use the enum value
    // as the index in the stack.
    BuildInitialPage();
    BuildAttributesPage();
    BuildMetricsPage();
    BuildAddPage();
    BuildFromMarinerPage();
    BuildMultiAttributePage();
    row->addWidget(PagesMURight);
    // Needs the builders to have run: the control pointers have no value before them, and both the
    // connections and SetValueEditor use them.
    ConnectEvents();
    ConnectMetricsGrid();
    SetValueEditor(ValueEditorKind::List);
    core::FrameDecorator::Install(this, core::FormBorderStyle::ToolWindow, core::FormBorderIcons{true, false, false});
    vcl::CloseOnEscape(*this);
}

TFormMU::~TFormMU() { Vertices.clear(); }


void TFormMU::ConnectEvents()
{
    // activated comes only from a choice by the user, so filling the list or setting its index in
    // code does not run the handler.
    connect(ComboMUDatabase, &QComboBox::activated, this, &TFormMU::ComboMUDatabaseSelect);
    connect(TreeUpdateHistory, &QTreeWidget::currentItemChanged, this, &TFormMU::TreeUpdateHistoryChange);
    connect(BtnMUHighlight, &QPushButton::clicked, this, &TFormMU::BtnMUHighlightClick);
    connect(BtnMUReject, &QPushButton::clicked, this, &TFormMU::BtnMURejectClick);
    connect(BtnMUAddNew, &QPushButton::clicked, this, &TFormMU::BtnMUAddNewClick);
    connect(BtnMUAttributesEdit, &QPushButton::clicked, this, &TFormMU::BtnMUAttributesEditClick);
    connect(BtnMUMetricsEdit, &QPushButton::clicked, this, &TFormMU::BtnMUMetricsEditClick);
    connect(BtnMUDeleteObject, &QPushButton::clicked, this, &TFormMU::BtnMUDeleteObjectClick);
    connect(BtnMUShowHideObject, &QPushButton::clicked, this, &TFormMU::BtnMUShowHideObjectClick);
    connect(BtnMUAttrSave, &QPushButton::clicked, this, &TFormMU::BtnMUAttrSaveClick);
    connect(BtnMUAttrCancel, &QPushButton::clicked, this, &TFormMU::BtnMUAttrCancelClick);
    connect(ListMUAttributes, &QListWidget::clicked, this, &TFormMU::ListMUAttributesClick);
    // Unlike activated and clicked, textChanged is also emitted when code sets the text.
    connect(EditMUAttrValue, &QLineEdit::textChanged, this, &TFormMU::EditMUAttrValueChange);
    connect(ComboMUAttrValue, &QComboBox::activated, this, &TFormMU::ComboMUAttrValueSelect);
    connect(BtnMUAttrValueEdit, &QPushButton::clicked, this, &TFormMU::BtnMUAttrValueEditClick);
    connect(TreeComplexAttributes, &QTreeWidget::currentItemChanged, this, &TFormMU::TreeComplexAttributesChange);
    connect(ComboMUAttrComplex, &QComboBox::activated, this, &TFormMU::ComboMUAttrComplexSelect);
    connect(BtnMUAttrComplexAdd, &QPushButton::clicked, this, &TFormMU::BtnMUAttrComplexAddClick);
    connect(BtnMUAttrComplexDel, &QPushButton::clicked, this, &TFormMU::BtnMUAttrComplexDelClick);
    connect(ListMultiAttrAvailable, &QListWidget::clicked, this, &TFormMU::ListMultiAttrAvailableClick);
    connect(ListMultiAttrAvailable, &QListWidget::doubleClicked, this, &TFormMU::ListMultiAttrAvailableDblClick);
    connect(ListMultiAttrSelected, &QListWidget::clicked, this, &TFormMU::ListMultiAttrSelectedClick);
    connect(ListMultiAttrSelected, &QListWidget::doubleClicked, this, &TFormMU::ListMultiAttrSelectedDblClick);
    connect(BtnMultiAttrAdd, &QPushButton::clicked, this, &TFormMU::BtnMultiAttrAddClick);
    connect(BtnMultiAttrRemove, &QPushButton::clicked, this, &TFormMU::BtnMultiAttrRemoveClick);
    connect(BtnMultiAttrOk, &QPushButton::clicked, this, &TFormMU::BtnMultiAttrOkClick);
    connect(BtnMultiAttrCancel, &QPushButton::clicked, this, &TFormMU::BtnMultiAttrCancelClick);
    connect(BtnMUMetricsSave, &QPushButton::clicked, this, &TFormMU::BtnMUMetricsSaveClick);
    connect(BtnMUMetricsCancel, &QPushButton::clicked, this, &TFormMU::BtnMUMetricsCancelClick);
    connect(BtnMUAddOk, &QPushButton::clicked, this, &TFormMU::BtnMUAddOkClick);
    connect(BtnMUAddCancel, &QPushButton::clicked, this, &TFormMU::BtnMUAddCancelClick);
    connect(BtnMUAddFind, &QPushButton::clicked, this, &TFormMU::BtnMUAddFindClick);
    EditMUAddFind->installEventFilter(this);
    connect(TreeObjectTypes, &QTreeWidget::currentItemChanged, this, &TFormMU::TreeObjectTypesChange);
    connect(BtnMUMarinerOk, &QPushButton::clicked, this, &TFormMU::BtnMUMarinerOkClick);
    connect(BtnMUMarinerCancel, &QPushButton::clicked, this, &TFormMU::BtnMUMarinerCancelClick);
    connect(ComboMUMarinerDatabase, &QComboBox::activated, this, &TFormMU::ComboMUMarinerDatabaseSelect);
    connect(ComboMUMarinerAgency, &QComboBox::activated, this, &TFormMU::ComboMUMarinerAgencySelect);
    connect(BtnMUMarinerShow, &QPushButton::clicked, this, &TFormMU::BtnMUMarinerShowClick);
    // clicked is not emitted by setChecked, so SetValueEditor can clear both boxes without running
    // these handlers.
    connect(CheckMUAttrDayWild, &QCheckBox::clicked, this, &TFormMU::CheckMUAttrDayWildClick);
    connect(CheckMUAttrMonthWild, &QCheckBox::clicked, this, &TFormMU::CheckMUAttrMonthWildClick);
}

bool TFormMU::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GridMUMetrics && event->type() == QEvent::KeyPress) {
        MetricsGridKey(static_cast<QKeyEvent*>(event)->key());
        return false;  // the grid's own handling of the key follows
    }
    // A key that the find box took stops here; the others go on to the line edit as ordinary
    // typing.
    if (watched == EditMUAddFind && event->type() == QEvent::KeyPress && EditMUAddFindKeyDown(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TFormMU::ShowPage(int page)
{
    if (page < static_cast<int>(MUPage::Initial) || page > static_cast<int>(MUPage::MultiAttribute)) return;
    // Comes before the page turns, so a history refresh started here still sees the old page in
    // CurrentPage. A page such as -1 or 6 has already returned and leaves the history as it was.
    EnableHistory(page == static_cast<int>(MUPage::Initial));
    PagesMURight->setCurrentIndex(page);
}

MUPage TFormMU::CurrentPage() const { return static_cast<MUPage>(PagesMURight->currentIndex()); }

void TFormMU::EnableHistory(bool on)
{
    PanelMUHistory->setEnabled(on);
    TreeUpdateHistory->setEnabled(on);
    BtnMUHighlight->setEnabled(on);
    ComboMUDatabase->setEnabled(on);
    BtnMUReject->setEnabled(on && RejectAllowed);
    // While an inspector pick is held, its details stay; without one the history selection fills
    // them again.
    if (on && manager_ != nullptr && !manager_->HasInspectorSelection()) manager_->OnHistoryChange();
}

// Asks only up to the form: isEnabled would give false while FormShow or Disabled has the whole
// form switched off.
bool TFormMU::HistoryEnabled() const { return PanelMUHistory->isEnabledTo(this); }

// Can be called again with the same kind to fit a new width, but a date kind then loses its
// entered date and ticks.
void TFormMU::SetValueEditor(ValueEditorKind kind)
{
    valueEditor_ = kind;
    const int w = AttributePanelWidth();
    const bool date = kind == ValueEditorKind::Date || kind == ValueEditorKind::PeriodicDate;
    const bool edit = kind == ValueEditorKind::Text || kind == ValueEditorKind::Number || kind == ValueEditorKind::List;
    EditMUAttrValue->setVisible(edit);
    // The List kind shows its value in the same field, but locked: it is changed through the
    // button beside it.
    EditMUAttrValue->setEnabled(kind == ValueEditorKind::Text || kind == ValueEditorKind::Number);
    // With the complex panel hidden w is 840, giving 710 for a list and 792 for text; with it
    // shown w is 534, giving 404 and 486.
    EditMUAttrValue->setFixedWidth(std::max(0, kind == ValueEditorKind::List ? w - 130 : w - 48));
    BtnMUAttrValueEdit->setVisible(kind == ValueEditorKind::List);
    BtnMUAttrValueEdit->move(w - 76, BtnMUAttrValueEdit->y());
    ComboMUAttrValue->setVisible(kind == ValueEditorKind::Choice);
    ComboMUAttrValue->setFixedWidth(std::max(0, w - 48));
    DateMUAttrValue->setVisible(date);
    DateMUAttrValueCheck->setVisible(date);
    if (date) {
        // Today is only a starting point: the box is unticked, so the date counts as having no
        // value yet.
        DateMUAttrValue->setDate(QDate::currentDate());
        DateMUAttrValueCheck->setChecked(false);
        DateMUAttrValue->setEnabled(false);
    }
    const bool wild = kind == ValueEditorKind::PeriodicDate;
    for (QCheckBox* box : {CheckMUAttrDayWild, CheckMUAttrMonthWild}) {
        box->setVisible(wild);
        // Cleared for both date kinds, so a tick made for a periodic date does not carry over to
        // the next attribute.
        if (date) box->setChecked(false);
    }
    NumericValue = kind == ValueEditorKind::Number;
}

int TFormMU::AttributePanelWidth() const
{
    constexpr int kPageMargins = 4;
    constexpr int kSpacing = 6;
    // isHidden tells the panel's own setting; isVisible would be false as long as the form or the
    // page is not on screen, and the width would come out too large.
    const int besideComplex = !PanelMUAttrComplex->isHidden() ? kMUComplexPanelWidth + kSpacing : 0;
    return kMUPagesWidth - kPageMargins - besideComplex;
}

void TFormMU::ShowComplexPanel(bool on)
{
    PanelMUAttrComplex->setVisible(on);
    LblMUAttrCaption->setVisible(!on);
    // Runs after the panel is switched, since the editor widths are worked out from its new state.
    SetValueEditor(valueEditor_);
}

void TFormMU::RefreshObjectInspector()
{
    try {
        window_.RefreshObjectInspector();
    } catch (const std::exception& e) {
        // A failed refresh is traced and goes no further, so the caller carries on.
        win::Trace("TFormMU::RefreshObjectInspector", e.what());
    }
}

QRect TFormMU::PageAreaRect() const { return QRect(PagesMURight->mapToGlobal(QPoint(0, 0)), PagesMURight->size()); }

void TFormMU::FormShow()
{
    // Without a manager nothing is locked or docked; the form just appears.
    if (manager_ == nullptr) return;
    window_.EnableDataSetList(false);
    // Keeps the user out until the manager has the controls and has filled them.
    setEnabled(false);
    DockAtTheBottom();
    ShowPage(static_cast<int>(MUPage::Initial));
    manager_->AttachControls({ComboMUDatabase, TreeUpdateHistory, MemoMUHistory, BtnMUHighlight, BtnMUReject, ListMUAttributes,
                              EditMUAttrValue, ComboMUAttrValue, TreeComplexAttributes, ComboMUAttrComplex, BtnMUAttrComplexDel,
                              ListMultiAttrAvailable, ListMultiAttrSelected, TreeObjectTypes, RadioMUAddPoint, RadioMUAddLine,
                              RadioMUAddArea, BtnMUAddOk, EditMUAddFind});
    // Follows AttachControls, so the manager already holds this form's controls when it starts.
    manager_->OnShow();
    SetValueEditor(ValueEditorKind::List);
    setEnabled(true);
}

// The form's frame stands on the main window's bottom edge over the chart panel, the object
// inspector right above it.
void TFormMU::DockAtTheBottom()
{
    const QRect main = window_.MainWindowRect();
    const QRect chart = window_.ChartPanelRect();
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const int frameWidth = frame.width() - client.width();
    // top() + height() is the edge itself, while QRect::bottom() lies one pixel above it. A main
    // window from 0 with height 1000 and a frame of 276 give 724.
    const int top = main.top() + main.height() - frame.height();
    // setGeometry places the area inside the frame, so the frame's borders are added to the
    // position and taken off the width. With a title bar of 28 the client area starts at 752; its
    // height stays as it is.
    setGeometry(chart.left() + client.left() - frame.left(), top + client.top() - frame.top(), chart.width() - frameWidth, client.height());
    if (window_.InspectorVisible()) window_.MoveInspectorTop(top - window_.InspectorHeight());
}

// Runs on every hide, also when FormShow returned early for want of a manager.
void TFormMU::FormHide() { window_.EnableDataSetList(true); }

// A form whose height settles after it was shown (its layout, the window frame) docks again, so
// that it keeps standing on the bottom edge and the inspector keeps standing on it.
void TFormMU::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Docking keeps the client height, so the resize it causes changes the width at most and does
    // not dock again.
    if (isVisible() && event->oldSize().height() != event->size().height()) DockAtTheBottom();
}

void TFormMU::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Tied to the show event, so each showing docks the form, returns to the Initial page and
    // attaches the controls anew.
    FormShow();
}

void TFormMU::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    FormHide();
}

}  // namespace korvan::manualupdates
