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
    Vertices.assign(1, ce::GeoPoint{});

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);
    BuildHistoryPanel();
    row->addWidget(PanelMUHistory, 1);
    PagesMURight = new QStackedWidget(this);
    PagesMURight->setObjectName("PagesMURight");
    PagesMURight->setFixedWidth(kMUPagesWidth);
    BuildInitialPage();
    BuildAttributesPage();
    BuildMetricsPage();
    BuildAddPage();
    BuildFromMarinerPage();
    BuildMultiAttributePage();
    row->addWidget(PagesMURight);
    ConnectEvents();
    ConnectMetricsGrid();
    SetValueEditor(ValueEditorKind::List);
    core::FrameDecorator::Install(this, core::FormBorderStyle::ToolWindow, core::FormBorderIcons{true, false, false});
    vcl::CloseOnEscape(*this);
}

TFormMU::~TFormMU() { Vertices.clear(); }

template <class Handler>
void TFormMU::Disabled(Handler handler)
{
    setEnabled(false);
    handler();
    setEnabled(true);
}

void TFormMU::ConnectEvents()
{
    // Each event goes on to the manager; without one it does nothing.
    auto to = [this](void (ManualUpdateEvents::*handler)()) {
        return [this, handler] {
            if (manager_ != nullptr) (manager_->*handler)();
        };
    };
    auto disabledTo = [this](void (ManualUpdateEvents::*handler)()) {
        return [this, handler] {
            if (manager_ != nullptr) Disabled([&] { (manager_->*handler)(); });
        };
    };
    connect(ComboMUDatabase, &QComboBox::activated, this, disabledTo(&ManualUpdateEvents::OnDatabaseSelect));
    connect(TreeUpdateHistory, &QTreeWidget::currentItemChanged, this, [this] {
        if (manager_ == nullptr) return;
        Disabled([&] { manager_->OnHistoryChange(); });
        window_.RequestOverlayRepaint();
    });
    connect(BtnMUHighlight, &QPushButton::clicked, this, [this] {
        if (manager_ == nullptr) return;
        manager_->OnHighlight();
        window_.RequestOverlayRepaint();
    });
    connect(BtnMUReject, &QPushButton::clicked, this, disabledTo(&ManualUpdateEvents::OnReject));
    connect(BtnMUAddNew, &QPushButton::clicked, this, to(&ManualUpdateEvents::OnAddNew));
    connect(BtnMUAttributesEdit, &QPushButton::clicked, this, to(&ManualUpdateEvents::OnModifyAttributes));
    connect(BtnMUMetricsEdit, &QPushButton::clicked, this, to(&ManualUpdateEvents::OnModifyMetrics));
    connect(BtnMUDeleteObject, &QPushButton::clicked, this, disabledTo(&ManualUpdateEvents::OnDeleteObject));
    connect(BtnMUShowHideObject, &QPushButton::clicked, this, disabledTo(&ManualUpdateEvents::OnShowHideObject));
    connect(BtnMUAttrSave, &QPushButton::clicked, this, to(&ManualUpdateEvents::OnAttributesSave));
    connect(BtnMUAttrCancel, &QPushButton::clicked, this, to(&ManualUpdateEvents::OnAttributesCancel));
    connect(ListMUAttributes, &QListWidget::clicked, this, to(&ManualUpdateEvents::OnAttributeSelect));
    connect(EditMUAttrValue, &QLineEdit::textChanged, this, to(&ManualUpdateEvents::OnAttributeValueChange));
    connect(ComboMUAttrValue, &QComboBox::activated, this, to(&ManualUpdateEvents::OnAttributeValueSelect));
    connect(BtnMUAttrValueEdit, &QPushButton::clicked, this, to(&ManualUpdateEvents::OnAttributeValueEdit));
    connect(TreeComplexAttributes, &QTreeWidget::currentItemChanged, this, to(&ManualUpdateEvents::OnComplexAttributeChange));
    connect(ComboMUAttrComplex, &QComboBox::activated, this, to(&ManualUpdateEvents::OnComplexAttributeSelect));
    connect(BtnMUAttrComplexAdd, &QPushButton::clicked, this, to(&ManualUpdateEvents::OnComplexAttributeAdd));
    connect(BtnMUAttrComplexDel, &QPushButton::clicked, this, to(&ManualUpdateEvents::OnComplexAttributeDelete));
    for (auto [list, handler] : {std::pair{ListMultiAttrAvailable, &ManualUpdateEvents::OnMultiAvailableSelect},
                                 std::pair{ListMultiAttrSelected, &ManualUpdateEvents::OnMultiSelectedSelect}}) {
        connect(list, &QListWidget::clicked, this, [this, handler] {
            if (manager_ != nullptr) (manager_->*handler)(false);
        });
        connect(list, &QListWidget::doubleClicked, this, [this, handler] {
            if (manager_ != nullptr) (manager_->*handler)(true);
        });
    }
    connect(BtnMultiAttrAdd, &QPushButton::clicked, this, to(&ManualUpdateEvents::OnMultiAdd));
    connect(BtnMultiAttrRemove, &QPushButton::clicked, this, to(&ManualUpdateEvents::OnMultiRemove));
    connect(BtnMultiAttrOk, &QPushButton::clicked, this, to(&ManualUpdateEvents::OnMultiOk));
    connect(BtnMultiAttrCancel, &QPushButton::clicked, this, to(&ManualUpdateEvents::OnMultiCancel));
    connect(BtnMUMetricsSave, &QPushButton::clicked, this, [this] { MetricsSave(); });
    connect(BtnMUMetricsCancel, &QPushButton::clicked, this, [this] {
        if (manager_ == nullptr) return;
        SelectedVertex = -1;
        manager_->OnMetricsCancel();
    });
    connect(BtnMUAddOk, &QPushButton::clicked, this, to(&ManualUpdateEvents::OnAddContinue));
    connect(BtnMUAddCancel, &QPushButton::clicked, this, to(&ManualUpdateEvents::OnAddCancel));
    connect(BtnMUAddFind, &QPushButton::clicked, this, to(&ManualUpdateEvents::OnAddFind));
    EditMUAddFind->installEventFilter(this);
    connect(TreeObjectTypes, &QTreeWidget::currentItemChanged, this, to(&ManualUpdateEvents::OnObjectTypeChange));
    connect(BtnMUMarinerOk, &QPushButton::clicked, this, to(&ManualUpdateEvents::OnMarinerContinue));
    connect(BtnMUMarinerCancel, &QPushButton::clicked, this, to(&ManualUpdateEvents::OnMarinerCancel));
    connect(ComboMUMarinerDatabase, &QComboBox::activated, this, to(&ManualUpdateEvents::OnMarinerDatabaseSelect));
    connect(ComboMUMarinerAgency, &QComboBox::activated, this, to(&ManualUpdateEvents::OnMarinerAgencySelect));
    connect(BtnMUMarinerShow, &QPushButton::clicked, this, to(&ManualUpdateEvents::OnMarinerShow));
    // "Ignore day" and "Ignore month" exclude each other.
    connect(CheckMUAttrDayWild, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked) CheckMUAttrMonthWild->setChecked(false);
    });
    connect(CheckMUAttrMonthWild, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked) CheckMUAttrDayWild->setChecked(false);
    });
}

bool TFormMU::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GridMUMetrics && event->type() == QEvent::KeyPress) {
        MetricsGridKey(static_cast<QKeyEvent*>(event)->key());
        return false;  // the grid's own handling of the key follows
    }
    if (watched == EditMUAddFind && event->type() == QEvent::KeyPress && manager_ != nullptr) {
        window_.RegisterOperatorActivity();
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            manager_->OnAddFind();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFormMU::ShowPage(int page)
{
    if (page < static_cast<int>(MUPage::Initial) || page > static_cast<int>(MUPage::MultiAttribute)) return;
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
    if (on && manager_ != nullptr && !manager_->HasInspectorSelection()) manager_->OnHistoryChange();
}

bool TFormMU::HistoryEnabled() const { return PanelMUHistory->isEnabledTo(this); }

void TFormMU::SetValueEditor(ValueEditorKind kind)
{
    valueEditor_ = kind;
    const int w = AttributePanelWidth();
    const bool date = kind == ValueEditorKind::Date || kind == ValueEditorKind::PeriodicDate;
    const bool edit = kind == ValueEditorKind::Text || kind == ValueEditorKind::Number || kind == ValueEditorKind::List;
    EditMUAttrValue->setVisible(edit);
    EditMUAttrValue->setEnabled(kind == ValueEditorKind::Text || kind == ValueEditorKind::Number);
    EditMUAttrValue->setFixedWidth(std::max(0, kind == ValueEditorKind::List ? w - 130 : w - 48));
    BtnMUAttrValueEdit->setVisible(kind == ValueEditorKind::List);
    BtnMUAttrValueEdit->move(w - 76, BtnMUAttrValueEdit->y());
    ComboMUAttrValue->setVisible(kind == ValueEditorKind::Choice);
    ComboMUAttrValue->setFixedWidth(std::max(0, w - 48));
    DateMUAttrValue->setVisible(date);
    DateMUAttrValueCheck->setVisible(date);
    if (date) {
        DateMUAttrValue->setDate(QDate::currentDate());
        DateMUAttrValueCheck->setChecked(false);
        DateMUAttrValue->setEnabled(false);
    }
    const bool wild = kind == ValueEditorKind::PeriodicDate;
    for (QCheckBox* box : {CheckMUAttrDayWild, CheckMUAttrMonthWild}) {
        box->setVisible(wild);
        if (date) box->setChecked(false);
    }
    NumericValue = kind == ValueEditorKind::Number;
}

int TFormMU::AttributePanelWidth() const
{
    constexpr int kPageMargins = 4;
    constexpr int kSpacing = 6;
    const int besideComplex = !PanelMUAttrComplex->isHidden() ? kMUComplexPanelWidth + kSpacing : 0;
    return kMUPagesWidth - kPageMargins - besideComplex;
}

void TFormMU::ShowComplexPanel(bool on)
{
    PanelMUAttrComplex->setVisible(on);
    LblMUAttrCaption->setVisible(!on);
    SetValueEditor(valueEditor_);
}

void TFormMU::RefreshObjectInspector()
{
    try {
        window_.RefreshObjectInspector();
    } catch (const std::exception& e) {
        win::Trace("TFormMU::RefreshObjectInspector", e.what());
    }
}

QRect TFormMU::PageAreaRect() const { return QRect(PagesMURight->mapToGlobal(QPoint(0, 0)), PagesMURight->size()); }

void TFormMU::FormShow()
{
    if (manager_ == nullptr) return;
    window_.EnableDataSetList(false);
    setEnabled(false);
    DockAtTheBottom();
    ShowPage(static_cast<int>(MUPage::Initial));
    manager_->AttachControls({ComboMUDatabase, TreeUpdateHistory, MemoMUHistory, BtnMUHighlight, BtnMUReject, ListMUAttributes,
                              EditMUAttrValue, ComboMUAttrValue, TreeComplexAttributes, ComboMUAttrComplex, BtnMUAttrComplexDel,
                              ListMultiAttrAvailable, ListMultiAttrSelected, TreeObjectTypes, RadioMUAddPoint, RadioMUAddLine,
                              RadioMUAddArea, BtnMUAddOk, EditMUAddFind});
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
    const int top = main.top() + main.height() - frame.height();
    setGeometry(chart.left() + client.left() - frame.left(), top + client.top() - frame.top(), chart.width() - frameWidth, client.height());
    if (window_.InspectorVisible()) window_.MoveInspectorTop(top - window_.InspectorHeight());
}

void TFormMU::FormHide() { window_.EnableDataSetList(true); }

// A form whose height settles after it was shown (its layout, the window frame) docks again, so
// that it keeps standing on the bottom edge and the inspector keeps standing on it.
void TFormMU::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isVisible() && event->oldSize().height() != event->size().height()) DockAtTheBottom();
}

void TFormMU::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TFormMU::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    FormHide();
}

}  // namespace korvan::manualupdates
