#include "chartlibrary/ChartCatalog.h"

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStringList>
#include <QTreeView>

#include <algorithm>

#include "chartlibrary/ChartLibraryNeeds.h"
#include "chartlibrary/DatasetInformation.h"
#include "chartlibrary/TFormCC.h"
#include "chartsupport/ChartDatabaseNames.h"
#include "chartview/CXChartCatalogue.h"
#include "outside/chartengine/store/Database.h"

namespace korvan::chartlibrary {

namespace {

constexpr int kProductDatabaseProgress = 18000;
constexpr int kEncProgress = 5000;
constexpr int kOtherProgress = 1000;
constexpr int32_t kAnyAgency = -1;

QByteArray KeyBytes(const ce::GeoId& key) { return QByteArray(reinterpret_cast<const char*>(key.bytes.data()), int(key.bytes.size())); }

}  // namespace

ChartCatalog::ChartCatalog(TFormCC& window, ProgramForChartLibrary& program) : window_(window), program_(program) {}

ChartCatalog::~ChartCatalog() { CatalogLoaderThread.StopAndJoin(); }

std::string ChartCatalog::DatabaseName() const { return window_.ComboCCDatabase->currentText().toStdString(); }

void ChartCatalog::StartLoad()
{
    if (busy_ || CatalogLoaderThread.Running() || !program_.ChartManagerReady()) return;
    busy_ = true;
    window_.ShowLoading(true);
    FillDatabaseList();
    window_.MemoCCDatasetInfo->clear();
    ClearOverlay();
    FillDatasetTree();
}

void ChartCatalog::FillDatabaseList()
{
    QComboBox& box = *window_.ComboCCDatabase;
    const QString remembered = box.currentText();
    std::vector<std::string> names = program_.OpenDatabaseNames();
    std::sort(names.begin(), names.end());
    box.clear();
    for (const std::string& name : names) box.addItem(QString::fromStdString(name));
    const int at = box.findText(remembered, Qt::MatchFixedString);
    box.setCurrentIndex(at >= 0 ? at : (box.count() > 0 ? 0 : -1));
}

void ChartCatalog::ClearOverlay()
{
    const std::shared_ptr<chartview::CXChartCatalogue> overlay = program_.BoundaryOverlay();
    if (!overlay) return;
    overlay->SelectByLevelMask(nullptr, 0, kAnyAgency);
    for (QCheckBox* box : window_.LevelBoxes()) box->setChecked(false);
    program_.RedrawMainView();
}

void ChartCatalog::FillDatasetTree()
{
    window_.DatasetTree->clear();
    nodes_.clear();
    list_ = {};
    datasetCount_ = 0;
    const std::string name = DatabaseName();
    const std::shared_ptr<ce::Database> db = program_.OpenDatabase(name);
    window_.ProgressCCInit->setMaximum(chartsupport::IsCMapProductDatabase(name) ? kProductDatabaseProgress
                                       : name == "ENC"                         ? kEncProgress
                                                                               : kOtherProgress);
    window_.ProgressCCInit->setValue(0);
    // The loader's calls reach the window through its event queue: the window outlives the
    // loader (the model joins it first), and an event left queued for a gone window is dropped.
    TFormCC* window = &window_;
    const std::shared_ptr<const ce::Dictionary> dictionary = db ? db->dictionary() : nullptr;
    const bool started = CatalogLoaderThread.Start(
        db, [dictionary](int32_t agency) { return dictionary->agencyName(agency); },
        [window](size_t read) {
            QMetaObject::invokeMethod(window, [window, read] { window->ProgressCCInit->setValue(int(read)); },
                                      Qt::QueuedConnection);
        },
        [this, window](DatasetList list) {
            auto shared = std::make_shared<DatasetList>(std::move(list));
            QMetaObject::invokeMethod(window, [this, shared] { ApplyList(std::move(*shared)); }, Qt::QueuedConnection);
        });
    if (!started) {
        // No database to list: the tree stays hidden until the next load, which the database
        // box can still ask for.
        busy_ = false;
        window_.ComboCCDatabase->setEnabled(window_.ComboCCDatabase->count() > 0);
    }
}

void ChartCatalog::ApplyList(DatasetList list)
{
    list_ = std::move(list);
    datasetCount_ = int32_t(list_.lines.size());
    window_.ProgressCCInit->setMaximum(std::max(1, datasetCount_));
    QTreeView& tree = *window_.VirtualTreeDatasets;
    tree.setUpdatesEnabled(false);
    nodes_.assign(list_.lines.size(), nullptr);
    QStandardItem* root = window_.DatasetTree->invisibleRootItem();
    for (const AgencyGroup& group : list_.groups) {
        auto* groupNode = new QStandardItem(QString::fromStdString(group.text));
        groupNode->setData(-1, kNodeIndexRole);
        groupNode->setEditable(false);
        for (const size_t i : group.members) {
            auto* node = new QStandardItem(QString::fromStdString(list_.lines[i].text));
            node->setData(qlonglong(i), kNodeIndexRole);
            node->setData(KeyBytes(list_.lines[i].key), kNodeKeyRole);
            node->setEditable(false);
            node->setToolTip(node->text());
            groupNode->appendRow(node);
            nodes_[i] = node;
        }
        root->appendRow(groupNode);
    }
    tree.setUpdatesEnabled(true);
    EndLoad();
}

void ChartCatalog::EndLoad()
{
    window_.ProgressCCInit->setValue(0);
    removeAllowed_ = false;
    busy_ = false;
    window_.ShowLoading(false);
    window_.ComboCCDatabase->setFocus();
}

bool ChartCatalog::ApplyLevelFilter()
{
    if (!program_.ChartManagerReady()) return false;
    const std::shared_ptr<ce::Database> db = program_.OpenDatabase(DatabaseName());
    const std::shared_ptr<chartview::CXChartCatalogue> overlay = program_.BoundaryOverlay();
    if (!db || !overlay) return false;
    overlay->SelectByLevelMask(db, int32_t(window_.LevelMask()), kAnyAgency);
    program_.RedrawMainView();
    return true;
}

void ChartCatalog::OnSelectionChange()
{
    if (busy_) return;
    QTreeView& tree = *window_.VirtualTreeDatasets;
    const QModelIndex current = tree.currentIndex();
    if (!current.isValid() || !tree.selectionModel()->isSelected(current)) return;
    const QStandardItem* node = window_.DatasetTree->itemFromIndex(current);
    if (node == nullptr) return;
    if (node->hasChildren() || node->data(kNodeIndexRole).toLongLong() < 0) {
        window_.MemoCCDatasetInfo->clear();
        removeAllowed_ = false;
    } else {
        ShowInfoForLine(node->text().toStdString());
        removeAllowed_ = RemovalAllowed(DatabaseName(), datasetCount_, program_.ImporterExists());
    }
    window_.BtnCCRemoveDataset->setEnabled(removeAllowed_);
}

void ChartCatalog::ShowInfoForLine(const std::string& line) { ShowDatasetInfo(KeyFromLine(line)); }

ce::GeoId ChartCatalog::ListedKey(const ce::GeoId& key) const
{
    const std::string cell = CellNameOfKey(key);
    for (const DatasetLine& line : list_.lines)
        if (CellNameOfKey(line.key) == cell) return line.key;
    return key;
}

void ChartCatalog::ShowDatasetInfo(const ce::GeoId& key)
{
    window_.MemoCCDatasetInfo->clear();
    if (!program_.ChartManagerReady()) return;
    const std::string name = DatabaseName();
    const std::shared_ptr<ce::Database> db = program_.OpenDatabase(name);
    if (!db) return;
    OutdatedList outdated;
    if (program_.ImportManagerExists())
        outdated = [this](const std::string& database, const std::string& cell) { return program_.IsCellOutdated(database, cell); };
    QStringList text;
    for (const std::string& line : DatasetInfoLines(*db, name, ListedKey(key), outdated)) text << QString::fromStdString(line);
    window_.MemoCCDatasetInfo->setPlainText(text.join('\n'));
}

void ChartCatalog::ShowDatasetOnChart(const QStandardItem* node)
{
    if (busy_ || node == nullptr || node->hasChildren()) return;
    const QByteArray bytes = node->data(kNodeKeyRole).toByteArray();
    ce::GeoId key;
    if (bytes.size() != int(key.bytes.size())) return;
    std::copy(bytes.begin(), bytes.end(), key.bytes.begin());
    program_.ShowDatasetOnChart(DatabaseName(), key);
}

void ChartCatalog::FindDataset(const std::string& text)
{
    if (busy_ || text.empty()) return;
    const int64_t i = FindLineByPrefix(list_.lines, text);
    if (i < 0 || size_t(i) >= nodes_.size() || nodes_[size_t(i)] == nullptr) return;
    QTreeView& tree = *window_.VirtualTreeDatasets;
    if (const QModelIndex focused = tree.currentIndex(); focused.isValid() && focused.parent().isValid())
        tree.collapse(focused.parent());
    tree.clearSelection();
    const QModelIndex target = nodes_[size_t(i)]->index();
    tree.expand(target.parent());
    tree.setCurrentIndex(target);
    tree.selectionModel()->select(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tree.scrollTo(target);
}

}  // namespace korvan::chartlibrary
