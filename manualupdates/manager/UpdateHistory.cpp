// The update history of a database: data sets, their updated objects and the updates of each,
// the details of the selected node, and the buttons that follow the selection.
#include "manualupdates/manager/ManualUpdateManager.h"

#include <chrono>

#include <QComboBox>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "chartsupport/DataSetInfo.h"
#include "manualupdates/forms/Unitmu.h"
#include "manualupdates/manager/HistoryDetails.h"
#include "manualupdates/manager/UpdateObjectReads.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/Dictionary.h"
#include "platform/win/Com.h"

namespace korvan::manualupdates {

namespace {

// A role of its own, because Qt::UserRole on the same node holds the pointer to the history entry.
constexpr int kImageRole = Qt::UserRole + 1;
constexpr const char* kRemovedSuffix = " (Removed from display)";
constexpr double kRejectAgeDays = 90.0;

// The words of an update's flags and the image of the last one written.
struct UpdateKind {
    // One flag with its word and image. An update may carry several flags: the words are joined in
    // table order and the last match sets the image, so Added with Moved reads "Added   Moved   "
    // and shows kImageMoved. Deleted stands last, so its image wins over the others, and
    // ShowSelectionDetails relies on that.
    uint32_t flag;
    const char* word;
    int image;
};
constexpr UpdateKind kUpdateKinds[] = {
    {ce::kUpdateAdded, "Added   ", kImageAdded},
    {ce::kUpdateAttributesModified, "Modified   ", kImageModified},
    {ce::kUpdateMoved, "Moved   ", kImageMoved},
    {ce::kUpdateWasDeleted, "Deleted   ", kImageDeleted},
};

int ImageOf(const QTreeWidgetItem* node) { return node != nullptr ? node->data(0, kImageRole).toInt() : -1; }

QTreeWidgetItem* MakeNode(const std::string& text, int image, TMUHistoryItem* entry)
{
    auto* node = new QTreeWidgetItem(QStringList{QString::fromStdString(text)});
    node->setData(0, kImageRole, image);
    // The node keeps a plain pointer and owns nothing; it is valid only as long as the entry lives
    // in history_.
    node->setData(0, Qt::UserRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(entry)));
    return node;
}

// The date and time in the user's formats, the time left out at midnight.
std::string DateText(double oleDate)
{
    const std::optional<win::DateTimeParts> parts = win::DecodeOleDate(oleDate);
    // A date that can't be decoded gives an empty text.
    if (!parts) return {};
    const QDate date(parts->year, parts->month, parts->day);
    const QTime time(parts->hour, parts->minute, parts->second);
    const QLocale locale;
    QString text = locale.toString(date, QLocale::ShortFormat);
    if (time != QTime(0, 0)) text += " " + locale.toString(time, QLocale::ShortFormat);
    return text.toStdString();
}

int GeometryImage(const ce::ChartObject& object)
{
    switch (object.primitive()) {
    case 3: return kImageArea;
    case 2: return kImageLine;
    default: return kImagePoint;
    }
}

}  // namespace

// Fills the tree and history_ side by side: data sets at the top, their objects as children, and
// the updates as children of the objects. Returns 0 when done and 1 when there is no tree, the
// charts are not ready or the layer gives no data sets.
int ManualUpdateManager::BuildHistory(QTreeWidget* tree, const std::string& databaseName)
{
    if (tree == nullptr || !charts_.Ready()) return 1;
    history_.clear();
    {
        const QSignalBlocker quiet(tree);
        tree->clear();
    }
    AddDetailLine(nullptr);
    const std::shared_ptr<ce::IManualUpdate> layer = GetManualUpdate(databaseName);
    std::shared_ptr<ce::DataSetKeyIterator> dataSets;
    if (!layer || layer->updatedDataSets(dataSets) != win::S_OK || !dataSets) return 1;
    const std::shared_ptr<const ce::Dictionary> dictionary = layer->dictionary();
    // Signals stay blocked until the return, so the tree emits nothing while it is filled, nor for
    // the selection made at the end.
    const QSignalBlocker quiet(tree);
    ce::GeoId dataSetKey{};
    while (dataSets->next(dataSetKey) == win::S_OK) {
        std::shared_ptr<ce::UpdateObjectIterator> updates;
        // A data set whose updates can't be read gets no node, and the loop goes on with the next.
        if (layer->updateObjects(dataSetKey, updates) != win::S_OK || !updates) continue;
        auto dataSet = std::make_unique<TMUHistoryItem>();
        dataSet->key = dataSetKey;
        dataSet->node = MakeNode(chartsupport::CellNameText(dataSetKey), kImageDataSet, dataSet.get());
        tree->addTopLevelItem(dataSet->node);
        // Moving the unique_ptr leaves the entry at its address, so the pointer stored in the node
        // and this reference both stay valid as history_ grows.
        TMUHistoryItem& dataSetEntry = *history_.emplace_back(std::move(dataSet));
        std::shared_ptr<ce::ChartObject> update;
        while (updates->next(update) == win::S_OK && update) {
            const std::optional<ce::GeoId> objectKey = ReadConcernedKey(*update);
            const std::optional<uint32_t> flags = ReadUpdateFlags(*update);
            // An update is left out when it names no object, has class code -1 or has unreadable
            // flags.
            if (!objectKey || update->classCode() == -1 || !flags) continue;
            // The object's entry: the last child of the data set with that key.
            TMUHistoryItem* objectEntry = nullptr;
            for (auto it = dataSetEntry.children.rbegin(); it != dataSetEntry.children.rend(); ++it)
                if ((*it)->key == *objectKey) {
                    objectEntry = it->get();
                    break;
                }
            if (objectEntry == nullptr) {
                const ce::ObjectClassInfo* info = dictionary ? dictionary->objectClass(update->classCode()) : nullptr;
                // Without a dictionary entry the class number serves as the name.
                const std::string name = info != nullptr ? info->name : std::to_string(update->classCode());
                auto entry = std::make_unique<TMUHistoryItem>();
                entry->key = *objectKey;
                entry->node = MakeNode(name, GeometryImage(*update), entry.get());
                // Under the node of the object it is a part of, when that is in the tree.
                std::shared_ptr<ce::ChartObject> parent;
                QTreeWidgetItem* parentNode = nullptr;
                // Only entries read so far can be found, so a part read before its whole goes
                // under the data set node. In history_ the entry is a child of the data set either
                // way, so the nesting of the tree and that of history_ can differ; lookups go
                // through history_.
                if (update->parent(parent) == win::S_OK && parent) parentNode = FindHistoryNode(parent->id());
                (parentNode != nullptr ? parentNode : dataSetEntry.node)->addChild(entry->node);
                objectEntry = dataSetEntry.children.emplace_back(std::move(entry)).get();
            }
            auto updateEntry = std::make_unique<TMUHistoryItem>();
            updateEntry->key = update->id();
            updateEntry->flags = *flags;
            win::Variant date;
            update->attribute(ce::kAttrUpdateDate, date);
            const win::OleDate* when = date.Get<win::OleDate>();
            // A date that is absent or of another type becomes kNoUpdateDate, which
            // ShowSelectionDetails tests before working out an age.
            updateEntry->date = when != nullptr ? when->days : kNoUpdateDate;
            std::string text;
            int image = kImageDataSet;
            for (const UpdateKind& kind : kUpdateKinds)
                if ((*flags & kind.flag) != 0) {
                    text += kind.word;
                    image = kind.image;
                }
            if (when != nullptr) text += DateText(when->days);
            win::Variant author;
            update->attribute(ce::kAttrUpdateUserCode, author);
            if (const std::string* name = author.Get<std::string>()) text += "   Updated by : " + *name;
            updateEntry->node = MakeNode(text, image, updateEntry.get());
            objectEntry->node->addChild(updateEntry->node);
            objectEntry->children.push_back(std::move(updateEntry));
            // The last update read decides the object node's suffix.
            QString objectText = objectEntry->node->text(0);
            // The contains test keeps the suffix from being added twice, and a later update
            // without the flag takes it off again. An object hidden and then shown ends with its
            // bare name.
            if ((*flags & ce::kUpdateRemovedFromDisplay) != 0) {
                if (!objectText.contains(kRemovedSuffix)) objectText += kRemovedSuffix;
            } else {
                objectText.remove(kRemovedSuffix);
            }
            objectEntry->node->setText(0, objectText);
        }
    }
    // Null stands for the key selected before, so a rebuild returns to that node if it still
    // exists and to the first data set if not.
    SelectHistoryNode(nullptr);
    return 0;
}

// Searches depth first, an entry before its children, and returns the first match. A null list
// means the whole history; the recursion passes the address of the child list, which is not null
// even when that list is empty, so it can't start over at the top.
QTreeWidgetItem* ManualUpdateManager::FindHistoryNode(const ce::GeoId& key, const HistoryList* list) const
{
    for (const auto& entry : list != nullptr ? *list : history_) {
        if (entry->key == key) return entry->node;
        if (QTreeWidgetItem* found = FindHistoryNode(key, &entry->children)) return found;
    }
    return nullptr;
}

// Returns the list that holds the node, with the position in index, so a caller can reach the
// entry and its siblings. Null means the node is not in the history, and index is then left as it
// was.
const HistoryList* ManualUpdateManager::FindHistoryEntry(const QTreeWidgetItem* node, int* index, const HistoryList* list,
                                                         std::string* parentText) const
{
    const HistoryList& entries = list != nullptr ? *list : history_;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TMUHistoryItem& entry = *entries[i];
        if (entry.node == node) {
            if (index != nullptr) *index = static_cast<int>(i);
            return &entries;
        }
        if (const HistoryList* found = FindHistoryEntry(node, index, &entry.children, parentText)) {
            // The test holds just for the entry whose own children contain the node. For an update
            // the object's level matches and gives its text; the data set's level sees a different
            // list and adds nothing. A top-level node leaves parentText untouched.
            if (parentText != nullptr && parentText->empty() && found == &entry.children && entry.node != nullptr)
                *parentText = entry.node->text(0).toStdString();
            return found;
        }
    }
    return nullptr;
}

void ManualUpdateManager::SelectHistoryNode(const ce::GeoId* key)
{
    QTreeWidget* tree = controls_.TreeUpdateHistory;
    if (tree == nullptr || tree->topLevelItemCount() == 0) return;
    QTreeWidgetItem* node = FindHistoryNode(key != nullptr ? *key : selectedHistoryKey_);
    if (node == nullptr) node = tree->topLevelItem(0);
    if (tree->currentItem() == node) {
        // Selecting it again still tells the form of the selection.
        const QSignalBlocker quiet(tree);
        // Qt reports no change when the current item is set again, so the selection is first
        // dropped silently; the call below then counts as a change.
        tree->setCurrentItem(nullptr);
    }
    tree->setCurrentItem(node);
    tree->scrollToItem(node);
}

// Sets the buttons, the window title and the detail lines for the current node. The node's image
// tells a data set from an object or an update, and the selected key is kept for the next rebuild.
void ManualUpdateManager::ShowSelectionDetails()
{
    AddDetailLine(nullptr);
    QTreeWidget* tree = controls_.TreeUpdateHistory;
    QTreeWidgetItem* node = tree != nullptr && tree->topLevelItemCount() > 0 ? tree->currentItem() : nullptr;
    historyUpdateKey_ = {};
    if (node == nullptr) return;
    const int image = ImageOf(node);
    const bool rejectAllowed = form_ != nullptr && form_->RejectAllowed;
    if (image == kImageDataSet) {
        if (controls_.BtnMUHighlight) controls_.BtnMUHighlight->setEnabled(false);
        if (controls_.BtnMUReject) controls_.BtnMUReject->setEnabled(rejectAllowed);
        if (form_ != nullptr) {
            SetObjectButtons(false);
            SetHideMode(true);
            form_->setWindowTitle(QString::fromStdString(form_->BaseCaption));
        }
        int index = -1;
        const HistoryList* list = FindHistoryEntry(node, &index);
        if (list == nullptr) return;
        selectedHistoryKey_ = (*list)[static_cast<size_t>(index)]->key;
        // This cell is described by one fixed line, and no data set is looked up for it.
        if (chartsupport::CellNameText(selectedHistoryKey_) == "Extrascl") {
            const std::string line = "Scale independent DataSet";
            AddDetailLine(&line);
            return;
        }
        const std::shared_ptr<ce::Database> database = charts_.Database(DatabaseName());
        if (!database) return;
        std::shared_ptr<ce::DataSet> dataSet;
        if (database->dataSet(selectedHistoryKey_, dataSet) != win::S_OK || !dataSet) return;
        for (const std::string& line : DataSetDetailLines(*dataSet)) AddDetailLine(&line);
        return;
    }
    // An object or an update.
    if (controls_.BtnMUHighlight) controls_.BtnMUHighlight->setEnabled(true);
    // Relies on the image numbering: object images lie below kImageAdded, and the images of the
    // update kinds start there. This is a first setting, which the age test further down may
    // change for an object node.
    if (controls_.BtnMUReject) controls_.BtnMUReject->setEnabled(image < kImageAdded && rejectAllowed);
    SetObjectButtons(true);
    int index = -1;
    std::string parentText;
    const HistoryList* list = FindHistoryEntry(node, &index, nullptr, &parentText);
    historyUpdateFlag_ = false;
    // The state comes from the newest entry, the one read last. For an object node that is its
    // last child; for an update node it is the last of its siblings, even if an older one is
    // selected, because the buttons act on the object as it now stands.
    const TMUHistoryItem* latest = nullptr;
    const bool objectNode = image < kImageAdded && list != nullptr;
    if (objectNode) {
        const TMUHistoryItem& entry = *(*list)[static_cast<size_t>(index)];
        if (!entry.children.empty()) {
            historyUpdateFlag_ = true;
            latest = entry.children.back().get();
            historyUpdateKey_ = latest->key;
        }
    } else if (list != nullptr && !list->empty()) {
        latest = list->back().get();
        historyUpdateKey_ = latest->key;
    }
    if (latest != nullptr && form_ != nullptr) {
        const std::string objectText = objectNode ? node->text(0).toStdString() : parentText;
        form_->setWindowTitle(QString::fromStdString(form_->BaseCaption + " - Manual update '" + objectText + "' object selected"));
        // A latest update that deleted the object or can't be edited turns off the editing and
        // delete buttons that SetObjectButtons was asked to enable.
        if (ImageOf(latest->node) == kImageDeleted || (latest->flags & ce::kUpdateNotEditable) != 0) {
            form_->BtnMUAttributesEdit->setEnabled(false);
            form_->BtnMUMetricsEdit->setEnabled(false);
            form_->BtnMUDeleteObject->setEnabled(false);
        }
        // With a fixed display the show/hide button is off; otherwise the mode depends on whether
        // the latest update took the object off the display.
        if ((latest->flags & ce::kUpdateFixedDisplay) != 0) {
            form_->BtnMUShowHideObject->setEnabled(false);
            SetHideMode(true);
        } else {
            SetHideMode((latest->flags & ce::kUpdateRemovedFromDisplay) == 0);
        }
        // Outside service mode an object's updates may be rejected once its latest is old.
        if (objectNode && controls_.BtnMUReject != nullptr) {
            if (rejectAllowed) {
                controls_.BtnMUReject->setEnabled(true);
            } else {
                const double now = win::OleDateFromTime(std::chrono::system_clock::now());
                // An update without a date gets age -1, which is below the limit, so rejecting
                // stays off. One of 100 days turns the button on, one of 30 days turns it off, and
                // exactly 90 is enough.
                const double age = latest->date == kNoUpdateDate ? -1 : now - latest->date;
                controls_.BtnMUReject->setEnabled(age >= kRejectAgeDays);
            }
        }
    }
    if (list == nullptr) return;
    selectedHistoryKey_ = (*list)[static_cast<size_t>(index)]->key;
    const std::shared_ptr<ce::IManualUpdate> layer = GetManualUpdate(DatabaseName());
    // A missing layer leaves the database null too, so the one test below covers both.
    const std::shared_ptr<ce::Database> database = layer ? layer->database() : nullptr;
    if (!database) return;
    // For an object node with updates the flag is set and the attributes come from its latest
    // update. For an update node the flag is false, so its own key is used and the details are
    // those of the update selected.
    const std::shared_ptr<ce::ChartObject> object =
        FindEngineObject(*layer, *database, historyUpdateFlag_ ? historyUpdateKey_ : selectedHistoryKey_);
    if (!object) return;
    for (const std::string& line : AttributeTextLines(FormatAttributes(*object, database->dictionary().get()))) AddDetailLine(&line);
}

}  // namespace korvan::manualupdates
