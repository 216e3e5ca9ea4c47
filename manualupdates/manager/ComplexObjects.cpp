// Complex objects on the Attributes page: a structure and its parts (a beacon with its light
// and topmark) shown as a tree beside the attribute list, each node's attributes edited there,
// parts added from the catalogue's part types of the class and deleted again.
#include "manualupdates/manager/ManualUpdateManager.h"

#include <set>

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "manualupdates/forms/Unitmu.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/Dictionary.h"
#include "outside/chartengine/store/Records.h"

namespace korvan::manualupdates {

namespace {

// Each tree node carries two data items in column 0: the address of its complectObject, and an
// image number that also tells the object's own node from the nodes of parts.
constexpr int kEntryRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kObjectImage = 2;
constexpr int kPartImage = 3;

// Without a node the result is -1, which matches neither image, so callers need no null test of
// their own.
int NodeImage(const QTreeWidgetItem* node) { return node != nullptr ? node->data(0, kImageRole).toInt() : -1; }

// The address is only borrowed from complexEntries_. A node must therefore not be read after its
// entry has been erased.
complectObject* NodeEntry(const QTreeWidgetItem* node)
{
    return node != nullptr ? reinterpret_cast<complectObject*>(node->data(0, kEntryRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem* NewNode(const std::string& text, int image, complectObject* entry)
{
    auto* node = new QTreeWidgetItem(QStringList{QString::fromStdString(text)});
    node->setData(0, kImageRole, image);
    node->setData(0, kEntryRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(entry)));
    return node;
}

// Loads the object and, recursively, the objects below it into feature.children. The set of ids
// already met ends the recursion when relations lead back to an earlier object. Only a failure to
// load the object itself is returned.
HRESULT LoadTree(CGeoFeature& feature, const ce::ChartObject& object, std::set<ce::GeoId>& met)
{
    met.insert(object.id());
    const HRESULT loaded = feature.LoadFromObject(&object);
    if (win::FAILED(loaded)) return loaded;
    std::vector<ce::ObjectRelation> related;
    // Unreadable relations do not fail the load; the object is then kept without parts.
    if (object.related(related) != win::S_OK) return loaded;
    const std::shared_ptr<ce::Database> database = object.database();
    for (const ce::ObjectRelation& r : related) {
        // The parts are the objects it holds as slaves; its master and peers are not parts.
        if (r.indicator != ce::kRelationSlave || met.contains(r.object) || !database) continue;
        std::shared_ptr<ce::ChartObject> part;
        if (database->findObject(r.object, part) != win::S_OK || !part) continue;
        auto child = std::make_unique<CGeoFeature>();
        // A part that fails to load is dropped, with whatever was loaded below it, and the other
        // parts are still tried.
        if (win::FAILED(LoadTree(*child, *part, met))) continue;
        feature.children.Append(child.release());
    }
    return loaded;
}

}  // namespace

// One set serves the whole recursion, so an object reachable by two paths is loaded once, under
// the first parent that reaches it.
HRESULT ManualUpdateManager::LoadFeatureTree(CGeoFeature& feature, const ce::ChartObject& object)
{
    std::set<ce::GeoId> met;
    return LoadTree(feature, object, met);
}

// The nodes go before the entries, because they hold the entries' addresses. Signals are blocked
// so that no selection change is handled while the tree is half emptied.
void ManualUpdateManager::ReleaseComplexEntries()
{
    if (controls_.TreeComplexAttributes != nullptr) {
        const QSignalBlocker quiet(controls_.TreeComplexAttributes);
        controls_.TreeComplexAttributes->clear();
    }
    complexEntries_.clear();
}

// Shows edited_ as the top node and its direct children as part nodes, then offers the catalogue's
// part types for the class. The old tree is released before the catalogue lookup, so an unknown
// class leaves the tree empty after the message.
void ManualUpdateManager::BuildComplexTree(const std::string& className)
{
    QTreeWidget* tree = controls_.TreeComplexAttributes;
    QComboBox* partTypes = controls_.ComboMUAttrComplex;
    if (tree == nullptr || partTypes == nullptr) return;
    ReleaseComplexEntries();
    RenewDictionary();
    complexClassName_ = className;
    int32_t index = -1;
    cTable* table = catalogue_->FindByName(className, &index);
    cRow row(table);
    if (table == nullptr || !row.Go(index)) {
        ShowMessage("Couldn't find object");
        return;
    }
    const QSignalBlocker quiet(tree);
    // The top entry has an empty part name and points at edited_ itself. Entries are held by
    // unique_ptr, so the addresses stored in the nodes stay valid when the vector grows.
    complexEntries_.push_back(std::make_unique<complectObject>(complectObject{className, {}, &edited_}));
    const QString catalogueName = QString::fromStdString(std::string(row.GetText(row.ColumnIndex("name")).View())).trimmed();
    QTreeWidgetItem* top = NewNode(catalogueName.toStdString(), kObjectImage, complexEntries_.back().get());
    tree->addTopLevelItem(top);
    // A new object gets the catalogue's defaults; an object read from the chart keeps what it
    // has (no default is made up for the values the chart leaves out).
    if (dictionary_ && edited_.attributes.Empty()) catalogue_->AddDefaultAttributes(className, {}, &edited_, dictionary_.get());
    for (CGeoFeature* part = edited_.children.First(); part != nullptr && dictionary_; part = part->next) {
        const ce::ObjectClassInfo* c = dictionary_->objectClass(part->classCode);
        if (c == nullptr) break;
        std::string partName;
        catalogue_->ChooseEntryInGroup(&partName, className, *part, *dictionary_);
        // A part for which the catalogue finds no entry gets no node, but it remains among the
        // children of edited_.
        if (partName.empty()) continue;
        complexEntries_.push_back(std::make_unique<complectObject>(complectObject{className, partName, part}));
        top->addChild(NewNode(c->name, kPartImage, complexEntries_.back().get()));
    }
    if (cTable* parts = row.GetTable(row.ColumnIndex("child"))) {
        partTypes->clear();
        cRow type(parts);
        for (bool on = type.First(); on; on = type.Next())
            partTypes->addItem(QString::fromStdString(std::string(type.GetText(type.ColumnIndex("name")).View())).trimmed());
        if (partTypes->count() > 0) partTypes->setCurrentIndex(0);
    }
    tree->setCurrentItem(top);
    top->setExpanded(true);
    // The tree's signals are still blocked, so setting the current item above listed nothing; this
    // call does it.
    ShowComplexSelection();
}

// Makes the current node's feature the one the attribute list edits. Without a current node it
// does nothing. Delete is enabled for parts only, which matches the test in DeleteComplexPart.
void ManualUpdateManager::ShowComplexSelection()
{
    QTreeWidget* tree = controls_.TreeComplexAttributes;
    QTreeWidgetItem* node = tree != nullptr ? tree->currentItem() : nullptr;
    const complectObject* entry = NodeEntry(node);
    if (entry == nullptr) return;
    if (controls_.BtnMUAttrComplexDel != nullptr) controls_.BtnMUAttrComplexDel->setEnabled(NodeImage(node) == kPartImage);
    // The pending value must be stored while attributeCodes_ and listedFeature_ still describe the
    // previous node; FillAttributeList replaces both.
    StoreAttributeValue();
    FillAttributeList(entry->className, entry->partName, entry->feature);
}

void ManualUpdateManager::AddComplexPart()
{
    QTreeWidget* tree = controls_.TreeComplexAttributes;
    QComboBox* partTypes = controls_.ComboMUAttrComplex;
    QTreeWidgetItem* top = tree != nullptr ? tree->topLevelItem(0) : nullptr;
    if (top == nullptr || partTypes == nullptr || !dictionary_) return;
    const QString chosen = partTypes->currentText().trimmed();
    if (chosen.isEmpty()) return;
    // Several lights may stand on one structure; of any other part type, one.
    if (chosen.compare("light", Qt::CaseInsensitive) != 0)
        for (int i = 0; i < top->childCount(); ++i)
            if (top->child(i)->text(0).trimmed().compare(chosen, Qt::CaseInsensitive) == 0) return;
    auto part = std::make_unique<CGeoFeature>();
    const std::string partName = chosen.toStdString();
    // On failure the part is freed by its unique_ptr, and neither the tree nor edited_ has been
    // changed.
    if (!catalogue_->AddDefaultAttributes(complexClassName_, partName, part.get(), dictionary_.get())) return;
    complexEntries_.push_back(std::make_unique<complectObject>(complectObject{complexClassName_, partName, part.get()}));
    // From here the list of children holds the part. The entry above took the plain address first,
    // because release empties the unique_ptr.
    edited_.children.Append(part.release());
    QTreeWidgetItem* node = NewNode(partName, kPartImage, complexEntries_.back().get());
    top->addChild(node);
    StoreAttributeValue();
    {
        const QSignalBlocker quiet(tree);
        // Blocking the signals avoids a second listing; ShowComplexSelection is called once
        // afterwards.
        tree->setCurrentItem(node);
    }
    ShowComplexSelection();
}

// Removes the current part after asking. The order matters: the part is looked up and the editor
// is detached while the entry exists, then the entry, the node and finally the feature go.
void ManualUpdateManager::DeleteComplexPart()
{
    QTreeWidget* tree = controls_.TreeComplexAttributes;
    QTreeWidgetItem* node = tree != nullptr ? tree->currentItem() : nullptr;
    complectObject* entry = NodeEntry(node);
    if (entry == nullptr || NodeImage(node) != kPartImage) return;
    if (!AskYesNo("Do you really want to delete the " + node->text(0).toStdString() + " ?")) return;
    CGeoFeature* part = nullptr;
    // The part is searched among the direct children, and only a feature found there is unlinked
    // and deleted.
    for (CGeoFeature* p = edited_.children.First(); p != nullptr; p = p->next)
        if (p == entry->feature) part = p;
    // Nothing may point into the part once it is gone.
    if (listedFeature_ == entry->feature) {
        listedFeature_ = nullptr;
        listAttributeEntry_ = nullptr;
        // With no attribute selected, the StoreAttributeValue call inside the closing
        // ShowComplexSelection has nothing to write to.
        selectedAttribute_ = -1;
        attributeCodes_.clear();
    }
    // After this, entry points to freed memory, so the steps below use only part and node.
    std::erase_if(complexEntries_, [&](const std::unique_ptr<complectObject>& e) { return e.get() == entry; });
    {
        const QSignalBlocker quiet(tree);
        // Deleting the item also takes it out of the tree. The top node is then made current, so
        // the object's own attributes are listed next.
        delete node;
        if (tree->topLevelItem(0) != nullptr) tree->setCurrentItem(tree->topLevelItem(0));
    }
    if (part != nullptr) {
        // The part is unlinked before it is deleted, so the list never holds a dead link.
        edited_.children.Remove(part);
        delete part;
    }
    ShowComplexSelection();
}

// Methods that move the selection themselves block the tree's signals and call
// ShowComplexSelection directly, without passing through here.
void ManualUpdateManager::OnComplexAttributeChange()
{
    if (!charts_.Ready() || form_ == nullptr) return;
    ShowComplexSelection();
}

void ManualUpdateManager::OnComplexAttributeAdd()
{
    if (!charts_.Ready() || form_ == nullptr) return;
    AddComplexPart();
}

void ManualUpdateManager::OnComplexAttributeDelete()
{
    if (!charts_.Ready() || form_ == nullptr) return;
    DeleteComplexPart();
}

}  // namespace korvan::manualupdates
