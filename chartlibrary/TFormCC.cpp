#include "chartlibrary/TFormCC.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <string>

#include "chartlibrary/ChartCatalog.h"
#include "chartlibrary/ChartLibraryNeeds.h"
#include "chartlibrary/DatasetList.h"
#include "core/frame/FrameDecorator.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Trace.h"
#include "platform/vcl/CloseOnEscape.h"

namespace korvan::chartlibrary {

namespace {

constexpr int kClientWidth = 1307;
constexpr int kClientHeight = 259;
constexpr int kMinimumHeight = 290;
constexpr int kLeftWidth = 369;
constexpr int kBoundariesWidth = 320;
constexpr int kScaleFontPixels = 15;  // the scale ranges beside the level boxes
constexpr int kScaleGap = 4;
constexpr int kEnterKey = Qt::Key_Return;
constexpr int kScrollLockKey = Qt::Key_ScrollLock;
constexpr char kCaption[] = "Chart Library";
constexpr char kQuestionCaption[] = "KORVAN";
// The level boxes by their bit of the level mask.
constexpr QCheckBox* TFormCC::* kLevelBoxMembers[kLevelCount] = {
    &TFormCC::CheckCCBOverview,
    &TFormCC::CheckCCBWorld,
    &TFormCC::CheckCCBGeneral,
    &TFormCC::CheckCCBCoastal,
    &TFormCC::CheckCCBCoastAppr,
    &TFormCC::CheckCCBApproach,
    &TFormCC::CheckCCBHarbor,
    &TFormCC::CheckCCBPlan,
};
constexpr const char* kLevelBoxNames[kLevelCount] = {"CheckCCBOverview", "CheckCCBWorld", "CheckCCBGeneral", "CheckCCBCoastal", "CheckCCBCoastAppr", "CheckCCBApproach", "CheckCCBHarbor", "CheckCCBPlan"};

// Runs a handler; a failure is traced and leaves the window as it was.
template <class Handler>
void Guarded(const char* where, Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        win::LogError(where, e.what());
    }
}

}  // namespace

TFormCC::TFormCC(ProgramForChartLibrary& program, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      program_(program)
{
    setObjectName("FormCC");
    setWindowTitle(kCaption);
    setFont(vcl::FormFont("Haettenschweiler", 20));
    resize(kClientWidth, kClientHeight);
    setMinimumHeight(kMinimumHeight);
    BuildControls();
    ChartCatalogInstance = std::make_unique<ChartCatalog>(*this, program_);
    EnableListControls(false);
    vcl::CloseOnEscape(*this);
    // A dialog frame with the system menu only; the designed client area lies inside it.
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    const QMargins frame = contentsMargins();
    resize(kClientWidth + frame.left() + frame.right(), kClientHeight + frame.top() + frame.bottom());
}

TFormCC::~TFormCC() { ChartCatalogInstance.reset(); }

std::array<QCheckBox*, kLevelCount> TFormCC::LevelBoxes() const
{
    std::array<QCheckBox*, kLevelCount> boxes{};
    for (int bit = 0; bit < kLevelCount; ++bit) boxes[bit] = this->*kLevelBoxMembers[bit];
    return boxes;
}

void TFormCC::BuildControls()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);

    PanelCCLeft = new QWidget(this);
    PanelCCLeft->setObjectName("PanelCCLeft");
    PanelCCLeft->setFixedWidth(kLeftWidth);
    auto* left = new QVBoxLayout(PanelCCLeft);
    left->setContentsMargins(0, 0, 0, 0);
    ComboCCDatabase = new QComboBox(PanelCCLeft);
    ComboCCDatabase->setObjectName("ComboCCDatabase");
    ComboCCDatabase->setEnabled(false);
    left->addWidget(ComboCCDatabase);

    TreeOrLoading = new QStackedWidget(PanelCCLeft);
    VirtualTreeDatasets = new QTreeView(TreeOrLoading);
    VirtualTreeDatasets->setObjectName("VirtualTreeDatasets");
    DatasetTree = new QStandardItemModel(VirtualTreeDatasets);
    VirtualTreeDatasets->setModel(DatasetTree);
    VirtualTreeDatasets->setHeaderHidden(true);
    VirtualTreeDatasets->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    VirtualTreeDatasets->setSelectionBehavior(QAbstractItemView::SelectRows);
    VirtualTreeDatasets->setSelectionMode(QAbstractItemView::SingleSelection);
    VirtualTreeDatasets->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VirtualTreeDatasets->setUniformRowHeights(true);
    VirtualTreeDatasets->setExpandsOnDoubleClick(true);
    VirtualTreeDatasets->setMouseTracking(true);
    VirtualTreeDatasets->viewport()->installEventFilter(this);
    TreeOrLoading->addWidget(VirtualTreeDatasets);
    auto* loading = new QWidget(TreeOrLoading);
    auto* loadingColumn = new QVBoxLayout(loading);
    LblCCInit = new QLabel("Loading list of charts", loading);
    LblCCInit->setAlignment(Qt::AlignCenter);
    ProgressCCInit = new QProgressBar(loading);
    ProgressCCInit->setTextVisible(false);
    loadingColumn->addStretch();
    loadingColumn->addWidget(LblCCInit);
    loadingColumn->addWidget(ProgressCCInit);
    loadingColumn->addStretch();
    TreeOrLoading->addWidget(loading);
    left->addWidget(TreeOrLoading, 1);

    auto* findRow = new QHBoxLayout;
    LblCCFind = new QLabel("Find", PanelCCLeft);
    EditCCFind = new QLineEdit(PanelCCLeft);
    EditCCFind->setObjectName("EditCCFind");
    EditCCFind->installEventFilter(this);
    findRow->addWidget(LblCCFind);
    findRow->addWidget(EditCCFind, 1);
    left->addLayout(findRow);
    auto* buttons = new QHBoxLayout;
    BtnCCLoadCharts = new QPushButton("Load Charts", PanelCCLeft);
    BtnCCLoadCharts->setObjectName("BtnCCLoadCharts");
    BtnCCRemoveDataset = new QPushButton("Remove Dataset", PanelCCLeft);
    BtnCCRemoveDataset->setObjectName("BtnCCRemoveDataset");
    buttons->addWidget(BtnCCLoadCharts);
    buttons->addWidget(BtnCCRemoveDataset);
    left->addLayout(buttons);
    row->addWidget(PanelCCLeft);

    MemoCCDatasetInfo = new QPlainTextEdit(this);
    MemoCCDatasetInfo->setObjectName("MemoCCDatasetInfo");
    MemoCCDatasetInfo->setReadOnly(true);
    MemoCCDatasetInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    row->addWidget(MemoCCDatasetInfo, 1);

    GroupCCBoundaries = new QGroupBox("Chart Boundaries", this);
    GroupCCBoundaries->setObjectName("GroupCCBoundaries");
    GroupCCBoundaries->setFixedWidth(kBoundariesWidth);
    GroupCCBoundaries->installEventFilter(this);
    auto* grid = new QGridLayout(GroupCCBoundaries);
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(kScaleGap);
    grid->setContentsMargins(kScaleGap, 0, kScaleGap, kScaleGap);
    QFont scaleFont = font();
    scaleFont.setPixelSize(kScaleFontPixels);
    for (int bit = 0; bit < kLevelCount; ++bit) {
        QCheckBox* box = this->*kLevelBoxMembers[bit] = new QCheckBox(kLevelCaptions[bit], GroupCCBoundaries);
        box->setObjectName(kLevelBoxNames[bit]);
        grid->addWidget(box, bit, 0);
        auto* scale = new QLabel(kLevelScales[bit], GroupCCBoundaries);
        scale->setFont(scaleFont);
        grid->addWidget(scale, bit, 1);
        connect(box, &QCheckBox::clicked, this, [this] { CheckCCBClick(); });
    }
    BtnCCBMarkAll = new QPushButton("Mark All", GroupCCBoundaries);
    BtnCCBClearAll = new QPushButton("Clear All", GroupCCBoundaries);
    grid->addWidget(BtnCCBMarkAll, kLevelCount, 0);
    grid->addWidget(BtnCCBClearAll, kLevelCount, 1);
    row->addWidget(GroupCCBoundaries);

    connect(ComboCCDatabase, &QComboBox::activated, this, [this] { Guarded("TFormCC::ComboCCDatabaseSelect", [this] { ChartCatalogInstance->StartLoad(); }); });
    const auto changed = [this] {
        Guarded("TFormCC::VirtualTreeDatasetsChange", [this] {
            if (ChartCatalogInstance && !ChartCatalogInstance->Busy()) ChartCatalogInstance->OnSelectionChange();
        });
    };
    connect(VirtualTreeDatasets->selectionModel(), &QItemSelectionModel::selectionChanged, this, changed);
    connect(VirtualTreeDatasets, &QTreeView::doubleClicked, this, [this] { VirtualTreeDatasetsDblClick(); });
    connect(VirtualTreeDatasets->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TFormCC::VirtualTreeDatasetsScroll);
    connect(BtnCCBMarkAll, &QPushButton::clicked, this, [this] { BtnCCBMarkAllClick(); });
    connect(BtnCCBClearAll, &QPushButton::clicked, this, [this] { BtnCCBClearAllClick(); });
    connect(BtnCCRemoveDataset, &QPushButton::clicked, this, [this] { BtnCCRemoveDatasetClick(); });
    connect(BtnCCLoadCharts, &QPushButton::clicked, this, [this] { BtnCCLoadChartsClick(); });
}

void TFormCC::EnableListControls(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{LblCCFind, EditCCFind, PanelCCLeft, VirtualTreeDatasets, ComboCCDatabase})
        w->setEnabled(on);
    BtnCCLoadCharts->setEnabled(on && ChartCatalogInstance);
    BtnCCRemoveDataset->setEnabled(on && ChartCatalogInstance && ChartCatalogInstance->RemoveAllowed());
}

void TFormCC::ShowLoading(bool loading)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ComboCCDatabase, LblCCFind, EditCCFind, BtnCCLoadCharts,
                                                      BtnCCRemoveDataset, BtnCCBMarkAll, BtnCCBClearAll})
        w->setEnabled(!loading);
    for (QCheckBox* box : LevelBoxes()) box->setEnabled(!loading);
    if (!loading) BtnCCRemoveDataset->setEnabled(ChartCatalogInstance->RemoveAllowed());
    TreeOrLoading->setCurrentIndex(loading ? 1 : 0);
    if (loading) LblCCInit->repaint();
}

uint32_t TFormCC::LevelMask() const
{
    uint32_t mask = 0;
    for (int bit = 0; bit < kLevelCount; ++bit)
        if (LevelBoxes()[bit]->isChecked()) mask |= 1u << bit;
    return mask;
}

void TFormCC::FormShow()
{
    const QRect place = program_.ChartPanelPlace();
    setGeometry(place.left(), place.bottom() + 1 - height(), place.width(), height());
    EditCCFind->clear();
    JustShown = true;
    EnableListControls(true);
    if (!program_.ImporterImporting()) ChartCatalogInstance->StartLoad();
}

void TFormCC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Guarded("TFormCC::FormShow", [this] { FormShow(); });
}

void TFormCC::closeEvent(QCloseEvent* event)
{
    if (program_.ImporterImporting()) {
        event->ignore();
        return;
    }
    if (!program_.ProgramTerminating()) BtnCCBClearAllClick();
    event->accept();
}

bool TFormCC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GroupCCBoundaries && event->type() == QEvent::Paint) JustShown = false;
    if (watched == VirtualTreeDatasets->viewport() && event->type() == QEvent::MouseButtonRelease)
        VirtualTreeDatasetsMouseUp(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (watched == EditCCFind && event->type() == QEvent::KeyRelease)
        EditCCFindKeyUp(static_cast<QKeyEvent*>(event)->key());
    return QWidget::eventFilter(watched, event);
}

void TFormCC::VirtualTreeDatasetsScroll(int horizontalOffset)
{
    if (horizontalOffset != 0) VirtualTreeDatasets->horizontalScrollBar()->setValue(0);
}

void TFormCC::VirtualTreeDatasetsMouseUp(QPoint at)
{
    LastMouseX = at.x();
    LastMouseY = at.y();
}

void TFormCC::CheckCCBClick()
{
    if (JustShown || BulkCheck || !ChartCatalogInstance || ChartCatalogInstance->Busy()) return;
    Guarded("TFormCC::CheckCCBClick", [this] { ChartCatalogInstance->ApplyLevelFilter(); });
}

void TFormCC::BtnCCBMarkAllClick()
{
    BulkCheck = true;
    for (QCheckBox* box : LevelBoxes()) box->setChecked(true);
    BulkCheck = false;
    CheckCCBClick();
}

void TFormCC::BtnCCBClearAllClick()
{
    BulkCheck = true;
    for (QCheckBox* box : LevelBoxes()) box->setChecked(false);
    BulkCheck = false;
    CheckCCBClick();
}

void TFormCC::VirtualTreeDatasetsDblClick()
{
    if (LastMouseX == -1 || LastMouseY == -1 || !ChartCatalogInstance || ChartCatalogInstance->Busy()) return;
    Guarded("TFormCC::VirtualTreeDatasetsDblClick", [this] {
        program_.ReleaseAutoButtons();
        const QModelIndex at = VirtualTreeDatasets->indexAt(QPoint(LastMouseX, LastMouseY));
        if (at.isValid()) ChartCatalogInstance->ShowDatasetOnChart(DatasetTree->itemFromIndex(at));
    });
}

void TFormCC::EditCCFindKeyUp(int key)
{
    Guarded("TFormCC::EditCCFindKeyUp", [this, key] {
        if (program_.ExternalVideoShown() && key != kScrollLockKey) {
            program_.RestoreMonitorInput();
            return;
        }
        if (key == kEnterKey || key == Qt::Key_Enter) {
            ChartCatalogInstance->ShowDatasetOnChart(DatasetTree->itemFromIndex(VirtualTreeDatasets->currentIndex()));
            return;
        }
        if (!EditCCFind->text().isEmpty()) ChartCatalogInstance->FindDataset(EditCCFind->text().toStdString());
    });
}

void TFormCC::BtnCCRemoveDatasetClick()
{
    Guarded("TFormCC::BtnCCRemoveDatasetClick", [this] {
        const std::string database = ComboCCDatabase->currentText().toStdString();
        const QModelIndex current = VirtualTreeDatasets->currentIndex();
        if (!current.isValid() || !VirtualTreeDatasets->selectionModel()->isSelected(current)) return;
        const QStandardItem* node = DatasetTree->itemFromIndex(current);
        if (node == nullptr || node->hasChildren()) return;
        const QByteArray bytes = node->data(kNodeKeyRole).toByteArray();
        ce::GeoId key;
        if (bytes.size() != int(key.bytes.size())) return;
        std::copy(bytes.begin(), bytes.end(), key.bytes.begin());
        const std::string cell = CellNameOfKey(key);
        std::string question = kRemoveQuestion;
        question.replace(question.find("%s"), 2, cell);
        if (vcl::ShowMessageBox(question, kQuestionCaption, vcl::MB_YESNO | vcl::MB_ICONWARNING) != vcl::IDYES) return;
        program_.DeleteCellFromDatabase(database, cell);
    });
}

void TFormCC::BtnCCLoadChartsClick()
{
    Guarded("TFormCC::BtnCCLoadChartsClick", [this] { program_.OpenChartLoadingWindow(); });
}

}  // namespace korvan::chartlibrary
