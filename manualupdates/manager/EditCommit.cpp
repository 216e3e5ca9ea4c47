// The edits of one object: opened for its attributes or its geometry, saved through the
// database's manual-update layer with the respondent of the Modified By dialog, or cancelled.
#include "manualupdates/manager/ManualUpdateManager.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include "manualupdates/forms/Unitmu.h"
#include "manualupdates/forms/Unitmumodifiedby.h"
#include "manualupdates/manager/ObjectEditState.h"
#include "manualupdates/manager/UpdateObjectReads.h"
#include "manualupdates/model/MetricsError.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/Dictionary.h"

namespace korvan::manualupdates {

namespace {

using Op = ce::UpdateOperation;

// The refusal of an edit by the object's state; null when it may be edited.
const char* EditRefusal(EditState state)
{
    if (state == EditState::Forbidden || state == EditState::HiddenUpdate) return "Editing of Object is forbidden";
    if (state == EditState::Deleted) return "Object is deleted";
    return nullptr;
}

// An update object stands for the object it updates.
ce::GeoId ObjectKeyOf(const ce::ChartObject& object)
{
    // Missing flags count as 0, so such an object keeps its own id. An update object whose
    // concerned key cannot be read falls back to its own id too, so the caller gets a key either
    // way.
    if ((ReadUpdateFlags(object).value_or(0) & ce::kUpdateObject) == 0) return object.id();
    return ReadConcernedKey(object).value_or(object.id());
}

}  // namespace

void ManualUpdateManager::OnModifyAttributes()
{
    if (!charts_.Ready() || form_ == nullptr) return;
    if (!BeginModifyAttributes(CurrentObjectKey())) return;
    ClearHighlights();
    form_->ShowPage(static_cast<int>(MUPage::Attributes));
}

void ManualUpdateManager::OnModifyMetrics()
{
    if (!charts_.Ready() || form_ == nullptr) return;
    if (!BeginModifyMetrics(CurrentObjectKey(), &form_->Vertices)) return;
    form_->BtnMUMetricsSave->setText("Save");
    ClearHighlights();
    // ObjectKind is set during BeginModifyMetrics, where LoadGeometryVertices takes it from the
    // object's primitive, so this test cannot move above that call. A point keeps its single
    // vertex; a line or an area gets one more entry at the end before the list is shown.
    if (form_->ObjectKind != EditedObjectKind::Point) form_->Vertices.push_back(ce::GeoPoint{});
    form_->ShowPage(static_cast<int>(MUPage::Metrics));
    form_->RefreshMetrics();
}

void ManualUpdateManager::OnAttributesSave()
{
    if (!charts_.Ready() || form_ == nullptr) return;
    ce::GeoId key{};
    // A true result says the edit is over, not that it was stored: after a failed update
    // FinishCommit gets the null key.
    if (SaveEdit(form_->Vertices, &key)) FinishCommit(key);
}

void ManualUpdateManager::OnMetricsSave()
{
    if (!charts_.Ready() || form_ == nullptr) return;
    // A new object passes through two pages: this save stores nothing and only moves on, and
    // OnAttributesSave then commits the same Vertices with editMode_ still Add.
    if (editMode_ == static_cast<int32_t>(Op::Add)) {
        form_->ShowPage(static_cast<int>(MUPage::Attributes));  // the attributes come next
        return;
    }
    ce::GeoId key{};
    if (SaveEdit(form_->Vertices, &key)) FinishCommit(key);
}

// Loads the object into edited_ and fills the attribute page from its catalogue entry. Nothing is
// applied to the database here; SaveEdit does that later from edited_. editMode_ is set last, so
// an attempt that fails leaves the former mode.
bool ManualUpdateManager::BeginModifyAttributes(const ce::GeoId& key)
{
    if (form_ == nullptr) return false;
    if (IsNullKey(&key)) {
        ShowMessage(kNoSelection);
        return false;
    }
    try {
        const std::shared_ptr<ce::IManualUpdate> layer = GetManualUpdate(DatabaseName());
        const std::shared_ptr<ce::Database> database = layer ? layer->database() : nullptr;
        const std::shared_ptr<ce::ChartObject> object = database ? FindEngineObject(*layer, *database, key) : nullptr;
        RenewDictionary();
        if (!object || !dictionary_) return false;
        ClearEditedObject();
        if (win::FAILED(LoadFeatureTree(edited_, *object))) return false;
        // Set after loading, so that the commit addresses the object being updated and not the
        // update object that was picked. The state check below still takes the picked object
        // itself.
        edited_.identifier = ObjectKeyOf(*object);
        if (const char* refusal = EditRefusal(GetObjectEditState(*layer, *object, *catalogue_, dictionary_.get()))) {
            ShowMessage(refusal);
            return false;
        }
        std::string entry;
        catalogue_->ChooseEntry(&entry, edited_, *dictionary_);
        if (entry.empty()) {
            ShowMessage("Couldn't edit this object");
            return false;
        }
        // An object with parts is shown as a tree, one without as a flat list. Updates are off
        // while the tree is built so that Qt does not repaint it for each added item.
        if (!edited_.children.Empty()) {
            form_->ShowComplexPanel(true);
            form_->TreeComplexAttributes->setUpdatesEnabled(false);
            BuildComplexTree(entry);
            form_->TreeComplexAttributes->setUpdatesEnabled(true);
        } else {
            form_->ShowComplexPanel(false);
            FillAttributeList(entry, {}, &edited_);
        }
        editMode_ = static_cast<int32_t>(Op::ModifyAttributes);
        return true;
    } catch (const std::exception&) {
        ShowMessage("Couldn't modify the object");
        return false;
    }
}

bool ManualUpdateManager::BeginModifyMetrics(const ce::GeoId& key, std::vector<ce::GeoPoint>* vertices)
{
    if (vertices == nullptr) {
        ShowMessage("Could not find geo info for the object.");
        return false;
    }
    if (IsNullKey(&key)) {
        ShowMessage(kNoSelection);
        return false;
    }
    const std::shared_ptr<ce::IManualUpdate> layer = GetManualUpdate(DatabaseName());
    const std::shared_ptr<ce::Database> database = layer ? layer->database() : nullptr;
    const std::shared_ptr<ce::ChartObject> object = database ? FindEngineObject(*layer, *database, key) : nullptr;
    RenewDictionary();
    if (!object || !dictionary_) return false;
    // Checked before ClearEditedObject, so a refused object leaves edited_ and the caller's
    // vertices untouched.
    if (const char* refusal = EditRefusal(GetObjectEditState(*layer, *object, *catalogue_, dictionary_.get()))) {
        ShowMessage(refusal);
        return false;
    }
    ClearEditedObject();
    // Geometry bytes that cannot be read are no geometry to edit: said, as for an object the
    // catalogue does not know.
    bool loaded = false;
    try {
        loaded = !win::FAILED(LoadFeatureTree(edited_, *object));
    } catch (const MetricsError&) {
        loaded = false;
    }
    edited_.identifier = ObjectKeyOf(*object);
    std::string entry;
    // After a failed load the entry stays empty, so unreadable geometry and an object without an
    // entry end in the same branch, which clears whatever was loaded.
    if (loaded) catalogue_->ChooseEntry(&entry, edited_, *dictionary_);
    if (entry.empty()) {
        ClearEditedObject();
        ShowMessage("Couldn't edit the object");
        return false;
    }
    vertices->clear();
    if (!LoadGeometryVertices(*object, *vertices)) {
        ClearEditedObject();
        ShowMessage("Couldn't edit the object");
        return false;
    }
    editMode_ = static_cast<int32_t>(Op::ModifyGeometry);
    return true;
}

bool ManualUpdateManager::SaveEdit(std::vector<ce::GeoPoint>& vertices, ce::GeoId* newKey)
{
    // Has to come before the commit, since CommitUpdate builds the arrays it sends from edited_
    // and would miss a value stored later.
    if (form_ != nullptr && form_->CurrentPage() == MUPage::Attributes) StoreAttributeValue();
    return CommitUpdate(static_cast<Op>(editMode_), &vertices, newKey);
}

// Drops the list's pointers and selection before the feature and its children, so that the list
// state does not outlive what it was filled from. editMode_, targetDataSetKey_ and the form's
// vertices stay as they are; CancelEdit resets the last two.
void ManualUpdateManager::ClearEditedObject()
{
    ReleaseComplexEntries();
    listedFeature_ = nullptr;
    listAttributeEntry_ = nullptr;
    selectedAttribute_ = -1;
    attributeCodes_.clear();
    edited_.Clear();
    edited_.children.Clear();
}

void ManualUpdateManager::CancelEdit()
{
    targetDataSetKey_ = {};
    ClearEditedObject();
    if (form_ != nullptr) form_->Vertices.clear();
}

// False keeps the edit open: the geometry was refused, the dialog was missing or dismissed, or the
// database was busy. True means the edit is over and edited_ is cleared, even where applying,
// relating or finishing failed. The caller recognises success by newKey, which stays null after
// such a failure.
bool ManualUpdateManager::CommitUpdate(Op operation, std::vector<ce::GeoPoint>* vertices, ce::GeoId* newKey)
{
    const bool edits = operation == Op::Add || operation == Op::Delete || operation == Op::ModifyAttributes || operation == Op::ModifyGeometry;
    // The geometry first: too few vertices keep the edit open without asking for the respondent.
    std::vector<uint8_t> geometry;
    uint32_t kind = 0;
    if (operation == Op::Add || operation == Op::ModifyGeometry) {
        if (!BuildGeometry(vertices, &geometry, &kind)) return false;
    }
    if (edits) {
        TFormMUModifiedBy* dialog = FormMUModifiedBy();
        if (dialog == nullptr) return false;
        const std::optional<ModifiedBy> who = dialog->AskModifiedBy(form_ != nullptr ? form_->PageAreaRect() : QRect(), form_);
        if (!who) return false;
        // Written only once the dialog is accepted, so a dismissed dialog leaves the attributes as
        // they were. Empty update information is replaced by a fixed text, so the attribute is not
        // stored empty.
        SetAttribute(edited_.attributes, ce::kAttrUpdateInformation, win::Variant(who->updateInfo.empty() ? std::string("<none>") : who->updateInfo));
        SetAttribute(edited_.attributes, ce::kAttrUpdateUserCode, win::Variant(who->respondentName));
    }
    if (newKey != nullptr) *newKey = {};
    const auto discard = [&] {
        ClearEditedObject();
        return true;
    };
    const std::shared_ptr<ce::IManualUpdate> layer = GetManualUpdate(DatabaseName());
    if (!layer) return discard();
    ce::GeoId dataSetKey{};
    const ce::GeoId* dataSet = nullptr;
    if (operation == Op::Add) {
        if (!newMarinerObject_) dataSet = &targetDataSetKey_;
    } else {
        targetDataSetKey_ = DataSetKeyOf(edited_.identifier);
        dataSetKey = targetDataSetKey_;
        dataSet = &dataSetKey;
    }
    ce::AttributeArrays attributes;
    StoreAttributeArrays(edited_, &attributes);
    // An attribute edit has not been through BuildGeometry, so the geometry loaded with the object
    // is serialised again and sent along. A delete goes with empty geometry and kind 0.
    if (operation == Op::ModifyAttributes) {
        edited_.SaveMetricsToArray(&geometry);
        kind = static_cast<uint32_t>(edited_.metrics.Type());
    }
    ce::GeoId applied{};
    if (win::FAILED(layer->apply(dataSet, edited_.identifier, operation, edited_.classCode, &attributes, kind, geometry, &applied))) {
        ShowMessage("Couldn't update the object");
        return discard();
    }
    // finish needs a data set key in every case. A new mariner object has a null dataSet, so its
    // key is derived from the object just applied; a null target key is handled the same way.
    const ce::GeoId finishKey = dataSet != nullptr && !IsNullKey(dataSet) ? *dataSet : DataSetKeyOf(applied);
    // The parts go with the object, on its geometry: a part added in this edit is added, the
    // others take the object's operation; each is related to the object as its slave.
    for (const CGeoFeature* part = edited_.children.First(); part != nullptr; part = part->next) {
        const Op partOperation = operation == Op::Add || IsNullKey(&part->identifier) ? Op::Add : operation;
        ce::AttributeArrays partAttributes;
        StoreAttributeArrays(*part, &partAttributes);
        ce::GeoId partKey{};
        if (win::FAILED(layer->apply(&finishKey, part->identifier, partOperation, part->classCode, &partAttributes, kind, geometry, &partKey))) {
            ShowMessage("Couldn't update the object");
            layer->finish(finishKey);  // what was applied before stays applied
            return discard();
        }
        if (win::FAILED(layer->relate(finishKey, applied, partKey))) {
            ShowMessage("Couldn't add relation to the updated object");
            layer->finish(finishKey);
            return discard();
        }
    }
    // A database kept busy by an import takes nothing: the edit stays open to be saved again.
    if (const win::HRESULT written = layer->finish(finishKey); win::FAILED(written)) {
        // edited_ is kept and newKey is still null here, so the next save runs the whole commit
        // again, dialog included.
        if (written == win::E_ACCESSDENIED) {
            ShowMessage(kDatabaseBusy);
            return false;
        }
        ShowMessage("Couldn't update the object");
        return discard();
    }
    discard();
    if (newKey != nullptr) *newKey = applied;
    if (form_ != nullptr) form_->RefreshObjectInspector();
    return true;
}

}  // namespace korvan::manualupdates
