// New objects: the tree of object types from the object catalogue, the type chosen in it with
// the geometries it allows, the search, and the new object prepared for its geometry.
#include "manualupdates/manager/ManualUpdateManager.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "manualupdates/forms/Unitmu.h"
#include "outside/chartengine/store/Dictionary.h"

namespace korvan::manualupdates {

namespace {

// The data of a type node: its image and the class's attribute table (of the catalogue).
constexpr int kImageRole = Qt::UserRole;
constexpr int kTableRole = Qt::UserRole + 1;
constexpr int kClassImage = TMUTreeItem::kEntry;

int NodeImage(const QTreeWidgetItem* node) { return node->data(0, kImageRole).toInt(); }
// The table pointer is stored as an integer and is borrowed: it stays valid only while the
// catalogue keeps the table. A node without this data gives null.
cTable* NodeTable(const QTreeWidgetItem* node) { return reinterpret_cast<cTable*>(node->data(0, kTableRole).value<quintptr>()); }

std::string CellOf(cRow& row, const char* column)
{
    // A missing column reads as empty text, so callers need not tell it apart from an empty cell.
    const int at = row.ColumnIndex(column);
    return at < 0 ? std::string() : row.GetText(at).Str();
}

bool EqualsNoCase(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

bool ManualUpdateManager::PrepareAddPage()
{
    // Must come first: SelectObjectType looks acronyms up in this dictionary, and it has to belong
    // to the database now chosen. The caller has already checked that the type tree exists.
    RenewDictionary();
    if (!dictionary_) return false;
    std::vector<std::unique_ptr<TMUTreeItem>> items;
    catalogue_->BuildTree(items);
    // An empty result leaves the tree as it was instead of clearing it.
    if (!items.empty() && items.front()) {
        controls_.TreeObjectTypes->clear();
        FillObjectTypeTree(nullptr, items);
    }
    items.clear();
    // The casts give the braced list one element type, which mixed radio and push buttons would
    // not have. The buttons stay off until a type is selected.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(controls_.RadioMUAddPoint), static_cast<QAbstractButton*>(controls_.RadioMUAddLine),
                               static_cast<QAbstractButton*>(controls_.RadioMUAddArea), static_cast<QAbstractButton*>(controls_.BtnMUAddOk)})
        if (b != nullptr) b->setEnabled(false);
    // The former choice is forgotten, so a type picked on an earlier visit cannot carry over into
    // a new object.
    chosenGeometryType_ = 0;
    chosenTypeName_.clear();
    chosenClassCode_ = 0;
    fromNotice_ = false;
    return true;
}

void ManualUpdateManager::FillObjectTypeTree(QTreeWidgetItem* parent, const std::vector<std::unique_ptr<TMUTreeItem>>& items)
{
    for (const std::unique_ptr<TMUTreeItem>& item : items) {
        if (!item) continue;
        const QString name = QString::fromStdString(item->name.Str());
        // Skipping the item skips its children too, so the whole branch is left out, at whatever
        // depth and in whatever letter case it occurs.
        if (EqualsNoCase(name, "Mariner's Objects")) continue;
        // Top-level nodes need the tree itself as parent; deeper ones hang below the node made by
        // the calling level.
        auto* node = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(controls_.TreeObjectTypes);
        node->setText(0, name);
        node->setData(0, kImageRole, item->kind);
        node->setData(0, kTableRole, QVariant::fromValue(reinterpret_cast<quintptr>(item->attributes)));
        if (!item->children.empty()) FillObjectTypeTree(node, item->children);
    }
}

void ManualUpdateManager::OnAddNew()
{
    if (!charts_.Ready() || form_ == nullptr || controls_.TreeObjectTypes == nullptr) return;
    controls_.TreeObjectTypes->setUpdatesEnabled(false);
    const bool prepared = PrepareAddPage();
    controls_.TreeObjectTypes->setUpdatesEnabled(true);
    // Without a dictionary the present page and its highlights are left untouched.
    if (!prepared) return;
    ClearHighlights();
    form_->ShowPage(static_cast<int>(MUPage::Add));
}

void ManualUpdateManager::OnObjectTypeChange()
{
    if (!charts_.Ready() || form_ == nullptr || controls_.TreeObjectTypes == nullptr) return;
    if (QTreeWidgetItem* node = controls_.TreeObjectTypes->currentItem()) SelectObjectType(node);
}

void ManualUpdateManager::SelectObjectType(QTreeWidgetItem* node)
{
    QRadioButton* point = controls_.RadioMUAddPoint;
    QRadioButton* line = controls_.RadioMUAddLine;
    QRadioButton* area = controls_.RadioMUAddArea;
    QPushButton* ok = controls_.BtnMUAddOk;
    if (point == nullptr || line == nullptr || area == nullptr || ok == nullptr) return;
    const auto refuse = [&] {
        chosenTypeName_.clear();
        for (QAbstractButton* b : {static_cast<QAbstractButton*>(point), static_cast<QAbstractButton*>(line),
                                   static_cast<QAbstractButton*>(area), static_cast<QAbstractButton*>(ok)})
            b->setEnabled(false);
    };
    // Starts from everything disabled, so geometries allowed by the type selected before do not
    // stay enabled for this one.
    refuse();
    cTable* table = node != nullptr ? NodeTable(node) : nullptr;
    // Group nodes and entries without an attribute table cannot be chosen; they leave the name
    // empty and the buttons off.
    if (node == nullptr || NodeImage(node) != kClassImage || table == nullptr) return refuse();
    chosenTypeName_ = node->text(0).toStdString();
    cRow row(table);
    if (!row.First()) return;  // a table without rows: nothing to choose
    // The first row's "Value1" cell holds the class acronym; the dictionary turns it into the
    // class code the new object is given.
    const ce::ObjectClassInfo* c = dictionary_ ? dictionary_->objectClassByAcronym(CellOf(row, "Value1")) : nullptr;
    if (c == nullptr) {
        ShowMessage("Couldn't find Acronym in Database Dictionary");
        return refuse();
    }
    chosenClassCode_ = c->code;
    const std::string geometries = CellOf(row, "Value3");
    // Each of the first three letters enables its button and checks it, so the last known letter
    // decides the preselection. "AP" enables area and point and leaves point checked; "PLA"
    // enables all three with area checked. Unknown letters are passed over.
    for (size_t i = 0; i < geometries.size() && i < 3; ++i) {
        QRadioButton* chosen = nullptr;
        switch (geometries[i]) {
        case 'A': case 'a': chosen = area; break;
        case 'L': case 'l': chosen = line; break;
        case 'P': case 'p': chosen = point; break;
        default: break;
        }
        if (chosen == nullptr) continue;
        chosen->setEnabled(true);
        chosen->setChecked(true);  // the radio buttons uncheck the other two
    }
    ok->setEnabled(true);
}

// Finds the next node after the selected one whose name contains the text, wrapping round at the
// end. The text must already be in lower case, as only the node names are lowered here.
QTreeWidgetItem* ManualUpdateManager::FindObjectType(const std::string& lowerText, QTreeWidgetItem* selected) const
{
    QTreeWidget* tree = controls_.TreeObjectTypes;
    if (lowerText.empty() || tree == nullptr || tree->topLevelItemCount() == 0) return nullptr;
    std::vector<QTreeWidgetItem*> nodes;
    // The iterator walks parents before their children, so the flat list has the order seen in the
    // fully opened tree.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) nodes.push_back(*it);
    size_t start = 0;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i] == selected) start = i;
    const QString wanted = QString::fromStdString(lowerText);
    const auto matches = [&](QTreeWidgetItem* node) { return node->text(0).toLower().contains(wanted); };
    // With five nodes and number 3 selected, the order is 3 (skipped), 4, 0, 1, 2. Without a
    // selection it starts at 0.
    for (size_t step = 0; step < nodes.size(); ++step) {
        QTreeWidgetItem* node = nodes[(start + step) % nodes.size()];
        if (node != selected && matches(node)) return node;
    }
    // The selected node is tried last, so it is returned only when no other node matches.
    return selected != nullptr && matches(selected) ? selected : nullptr;
}

void ManualUpdateManager::OnAddFind()
{
    QTreeWidget* tree = controls_.TreeObjectTypes;
    if (!charts_.Ready() || form_ == nullptr || tree == nullptr || tree->topLevelItemCount() == 0 || controls_.EditMUAddFind == nullptr)
        return;
    const std::string text = controls_.EditMUAddFind->text().toLower().toStdString();
    // An empty text finds nothing and ends in the message below.
    if (QTreeWidgetItem* found = FindObjectType(text, tree->currentItem())) {
        // Becoming current makes the found node the next starting point, so repeating the search
        // steps through the matches.
        tree->setCurrentItem(found);
        tree->scrollToItem(found, QAbstractItemView::PositionAtTop);
        tree->setFocus();
        return;
    }
    tree->setFocus();
    ShowMessage("Cannot find the item '" + text + "' you're searching for");
}

void ManualUpdateManager::OnAddContinue()
{
    if (!charts_.Ready() || form_ == nullptr) return;
    if (controls_.RadioMUAddArea != nullptr && controls_.RadioMUAddArea->isChecked()) {
        chosenGeometryType_ = 3;
        form_->ObjectKind = EditedObjectKind::Area;
    } else if (controls_.RadioMUAddLine != nullptr && controls_.RadioMUAddLine->isChecked()) {
        chosenGeometryType_ = 2;
        form_->ObjectKind = EditedObjectKind::Line;
    } else {
        // Point is the fallback, also when the other two buttons are not attached.
        chosenGeometryType_ = 1;
        form_->ObjectKind = EditedObjectKind::Point;
    }
    fromNotice_ = form_->CheckMUAddFromNotice->isChecked();
    if (fromNotice_ && PrepareNoticePage()) {
        form_->ShowPage(static_cast<int>(MUPage::FromMariner));
        return;
    }
    // The form's own vertex list is passed, so the new edit replaces its contents; RefreshMetrics
    // must follow to show them. When the object cannot be started, the page stays as it is.
    if (BeginNewObject(form_->Vertices)) {
        form_->BtnMUMetricsSave->setText("Continue");
        form_->RefreshMetrics();
        form_->ShowPage(static_cast<int>(MUPage::Metrics));
    }
}

bool ManualUpdateManager::BeginNewObject(std::vector<ce::GeoPoint>& vertices)
{
    newMarinerObject_ = true;
    std::string descriptor, source;
    if (fromNotice_) {
        // Added to the chart the notice amends, with the notice as the update's source.
        newMarinerObject_ = false;
        descriptor = noticeText_;
        source = agencyText_ + "\\" + chartText_;
        targetDataSetKey_ = chartKey_;
    } else {
        targetDataSetKey_ = {};
    }
    // Has to precede the class code and geometry type set next, which it would otherwise wipe
    // along with the former object.
    ClearEditedObject();
    edited_.classCode = chosenClassCode_;
    edited_.metrics.SetType(chosenGeometryType_);
    int32_t row = -1;
    // Gives the table holding the chosen type and, through `row`, its position there; the row is
    // then entered to read its nested tables.
    cTable* table = catalogue_->FindByName(chosenTypeName_, &row);
    if (table == nullptr) {
        ShowMessage("Error: Couldn't find the object!");
        return false;
    }
    cRow entry(table);
    if (!entry.Go(row)) return false;
    const int childColumn = entry.ColumnIndex("child");
    const int tableColumn = entry.ColumnIndex("table");
    // A nested "child" table marks a type with parts and takes precedence over "table"; a type
    // with neither is refused.
    const bool complex = childColumn >= 0 && entry.GetTable(childColumn) != nullptr;
    if (complex) {
        if (form_ != nullptr) form_->ShowComplexPanel(true);
        BuildComplexTree(chosenTypeName_);
    } else {
        if (tableColumn < 0 || entry.GetTable(tableColumn) == nullptr) return false;
        if (form_ != nullptr) form_->ShowComplexPanel(false);
        // The empty part name stands for the object itself.
        FillAttributeList(chosenTypeName_, {}, &edited_);
    }
    // Descriptor "N1", agency "GB" and chart "100" give the source text "N1  GB\100".
    if (fromNotice_ && !descriptor.empty())
        SetAttribute(edited_.attributes, ce::kAttrUpdateSource, win::Variant(descriptor + "  " + source));
    // Whatever the list held is replaced by one zero point, the starting vertex of the new
    // geometry.
    vertices.assign(1, ce::GeoPoint{});
    // Set last, so a start that failed above leaves the edit mode unchanged.
    editMode_ = static_cast<int32_t>(ce::UpdateOperation::Add);
    return true;
}

}  // namespace korvan::manualupdates
