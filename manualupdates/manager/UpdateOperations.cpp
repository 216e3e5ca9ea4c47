// The operations on one object or update: the inspector's pick, reject, delete, hide and show,
// each written through the database's manual-update layer.
#include "manualupdates/manager/ManualUpdateManager.h"

#include <cstring>

#include <QComboBox>
#include <QPushButton>

#include "manualupdates/forms/Unitmu.h"
#include "manualupdates/forms/Unitmumodifiedby.h"
#include "manualupdates/manager/ObjectEditState.h"
#include "manualupdates/manager/UpdateObjectReads.h"
#include "outside/chartengine/store/Records.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/Dictionary.h"

namespace korvan::manualupdates {

namespace {

// An object whose update flags can't be read counts as 0, so the bit tests below take it as no
// update object, not hidden and not deleted.
uint32_t FlagsOf(const ce::ChartObject& object) { return ReadUpdateFlags(object).value_or(0); }

}  // namespace

// Makes the inspector's object the current pick and sets the form's buttons and caption by its
// edit state. The state is worked out by GetObjectEditState, as ChangeObject does again before it
// writes.
void ManualUpdateManager::ObjectInspectorSelect(const std::string& databaseName, const ce::GeoId& key)
{
    // Stored before any return below, so a pick without a form is still remembered and a null key
    // replaces the earlier pick.
    inspectorKey_ = key;
    inspectorDatabase_ = databaseName;
    if (QComboBox* box = controls_.ComboMUDatabase; box != nullptr && box->count() > 1) {
        const int at = box->findText(QString::fromStdString(databaseName));
        if (at >= 0) {
            // Without the blocker, setCurrentIndex would signal a change and run whatever is
            // connected to the box, as if the user had chosen another database. A name not in the
            // box leaves its current line.
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(at);
        }
    }
    if (form_ == nullptr || IsNullKey(&key)) return;
    if (controls_.BtnMUHighlight) controls_.BtnMUHighlight->setEnabled(false);
    if (controls_.BtnMUReject) controls_.BtnMUReject->setEnabled(false);
    const std::shared_ptr<ce::IManualUpdate> layer = GetManualUpdate(databaseName);
    const std::shared_ptr<ce::Database> database = layer ? layer->database() : nullptr;
    const std::shared_ptr<ce::ChartObject> object = database ? FindEngineObject(*layer, *database, key) : nullptr;
    // Forbidden is the starting state, so a missing layer, database or object ends with
    // SetObjectButtons(false) and an empty class name in the caption.
    EditState state = EditState::Forbidden;
    std::string className;
    if (object) {
        state = GetObjectEditState(*layer, *object, *catalogue_, database->dictionary().get());
        const std::shared_ptr<const ce::Dictionary> dictionary = database->dictionary();
        // A class unknown to the dictionary is shown by its number: code 17 without an entry gives
        // "Chart '17' object selected".
        const ce::ObjectClassInfo* info = dictionary ? dictionary->objectClass(object->classCode()) : nullptr;
        className = info != nullptr ? info->name : std::to_string(object->classCode());
    }
    SetObjectButtons(state == EditState::Editable);
    SetHideMode(true);
    form_->setWindowTitle(QString::fromStdString(form_->BaseCaption + " - Chart '" + className + "' object selected"));
}

void ManualUpdateManager::OnReject()
{
    if (!charts_.Ready()) return;
    RejectUpdate(selectedHistoryKey_);
    // The list is read again and the views redrawn whatever RejectUpdate returned, also after a
    // No.
    OnDatabaseSelect();
    charts_.RedrawAllViews();
    if (form_ != nullptr) form_->RefreshObjectInspector();
}

// The kind of key chooses the scope: a data set's key rejects all its updates, another key just
// that one update within its data set. A No, or a database without a layer, returns false without
// a message; a rejection the layer refuses is reported.
bool ManualUpdateManager::RejectUpdate(const ce::GeoId& key)
{
    if (IsNullKey(&key)) {
        ShowMessage(kNoSelection);
        return false;
    }
    const std::shared_ptr<ce::IManualUpdate> layer = GetManualUpdate(DatabaseName());
    if (!layer) return false;
    if (!IsDataSetKey(key)) {
        if (!AskYesNo("Reject update ?")) return false;
        // One update counts as rejected on S_OK alone, so another success code such as S_FALSE
        // ends in the message below. The data set branch accepts every success code.
        if (layer->reject(ce::RejectMode::OneUpdate, DataSetKeyOf(key), &key) == win::S_OK) return true;
    } else {
        if (!AskYesNo("Reject all updates from the DataSet?")) return false;
        if (!win::FAILED(layer->reject(ce::RejectMode::AllOfDataSet, key, nullptr))) return true;
    }
    ShowMessage("Couldn't reject update.");
    return false;
}

void ManualUpdateManager::OnDeleteObject()
{
    if (!charts_.Ready()) return;
    ce::GeoId newKey{};
    // DeleteObject also returns true when the layer failed; newKey is then null, and FinishChange
    // still runs.
    if (DeleteObject(CurrentObjectKey(), &newKey)) FinishChange(newKey);
}

void ManualUpdateManager::OnShowHideObject()
{
    if (!charts_.Ready()) return;
    ce::GeoId newKey{};
    const ce::GeoId key = CurrentObjectKey();
    if (hideMode_ ? HideObject(key, &newKey) : ShowObject(key, &newKey)) FinishChange(newKey);
}

bool ManualUpdateManager::DeleteObject(const ce::GeoId& key, ce::GeoId* newKey)
{
    return ChangeObject(key, ce::UpdateOperation::Delete, newKey);
}

bool ManualUpdateManager::HideObject(const ce::GeoId& key, ce::GeoId* newKey)
{
    return ChangeObject(key, ce::UpdateOperation::Hide, newKey);
}

bool ManualUpdateManager::ShowObject(const ce::GeoId& key, ce::GeoId* newKey)
{
    return ChangeObject(key, ce::UpdateOperation::Show, newKey);
}

// Shared path of delete, hide and show: check the state, find the target, apply to it, then to its
// parts, then finish. False means that the layer's apply was never called (no pick, a No, a
// refusal, a cancelled dialog). True means it was, even if it failed with a message, so the caller
// must refresh. newKey must not be null, as it is written without a check.
bool ManualUpdateManager::ChangeObject(const ce::GeoId& key, ce::UpdateOperation operation, ce::GeoId* newKey)
{
    using Op = ce::UpdateOperation;
    if (IsNullKey(&key)) {
        ShowMessage(kNoSelection);
        return false;
    }
    // Asked before the object is looked up, so a Yes can still be followed by a refusal.
    if (operation == Op::Delete && !AskYesNo("Do you really want to Delete of object?")) return false;
    const std::shared_ptr<ce::IManualUpdate> layer = GetManualUpdate(DatabaseName());
    const std::shared_ptr<ce::Database> database = layer ? layer->database() : nullptr;
    const std::shared_ptr<ce::ChartObject> object = database ? FindEngineObject(*layer, *database, key) : nullptr;
    if (!object) return false;
    const EditState state = GetObjectEditState(*layer, *object, *catalogue_, database->dictionary().get());
    // Read apart from the state because Show accepts either sign: a HiddenUpdate state or an
    // object removed from display.
    const bool removed = IsRemovedFromDisplay(*object);
    const char* refusal = nullptr;
    switch (operation) {
    case Op::Delete:
        if (state == EditState::Forbidden || state == EditState::HiddenUpdate) refusal = "Deletion of Object is forbidden";
        else if (state == EditState::Deleted) refusal = "Object is deleted";
        break;
    case Op::Hide:
        if (state == EditState::Forbidden) refusal = "Operations on object is forbidden";
        else if (state == EditState::HiddenUpdate) refusal = "Update is already hidden";
        break;
    case Op::Show:
        if (state == EditState::Forbidden) refusal = "Operations on object is forbidden";
        else if (state != EditState::HiddenUpdate && !removed) refusal = "Update is not hidden";
        break;
    default: return false;
    }
    if (refusal != nullptr) {
        ShowMessage(refusal);
        return false;
    }
    // An update object stands for the object it updates.
    ce::GeoId target = key;
    // If the pick is update U of object A, the target becomes A, while the state and class code
    // still come from U. An unreadable concerned key leaves U as the target.
    if ((FlagsOf(*object) & ce::kUpdateObject) != 0) target = ReadConcernedKey(*object).value_or(key);
    const ce::GeoId dataSetKey = DataSetKeyOf(target);
    *newKey = {};
    ce::AttributeArrays attributes;
    if (operation == Op::Delete) {
        // The respondent and the update information go with the update.
        TFormMUModifiedBy* dialog = FormMUModifiedBy();
        if (dialog == nullptr) return false;
        const std::optional<ModifiedBy> who = dialog->AskModifiedBy(form_ != nullptr ? form_->PageAreaRect() : QRect(), form_);
        if (!who) return false;
        // Codes and values are parallel lists: index 0 is the information, index 1 the respondent.
        // Keep both in the same order.
        attributes.codes = {ce::kAttrUpdateInformation, ce::kAttrUpdateUserCode};
        attributes.values = {win::Variant(who->updateInfo.empty() ? std::string("<none>") : who->updateInfo),
                             win::Variant(who->respondentName)};
    }
    ce::GeoId applied{};
    const bool withAttributes = operation == Op::Delete;
    // Hide and show pass class code 0 and no attributes. On failure the parts are not tried and
    // newKey stays null.
    if (win::FAILED(layer->apply(&dataSetKey, target, operation, withAttributes ? object->classCode() : 0,
                                 withAttributes ? &attributes : nullptr, 0, {}, &applied))) {
        ShowMessage("Couldn't update the object");
        return true;
    }
    // The parts of a complex object go the same way; a part already so (hidden, shown or
    // deleted on its own) is passed over. Nothing is related.
    std::shared_ptr<ce::ChartObject> whole;
    std::vector<ce::ObjectRelation> parts;
    // Looked up by target, since the object found earlier may be the update rather than the
    // updated object. If it isn't found, there are no parts and finish still runs.
    if (database->findObject(target, whole) == win::S_OK && whole) whole->related(parts);
    for (const ce::ObjectRelation& r : parts) {
        std::shared_ptr<ce::ChartObject> part;
        // Just the slaves follow: hiding a beacon hides its light, but the light lists its beacon
        // as master, so hiding the light leaves the beacon. The parts of a part are not visited.
        if (r.indicator != ce::kRelationSlave || database->findObject(r.object, part) != win::S_OK || !part) continue;
        const uint32_t flags = FlagsOf(*part);
        const bool removedPart = (flags & ce::kUpdateRemovedFromDisplay) != 0;
        if ((operation == Op::Hide && removedPart) || (operation == Op::Show && !removedPart) ||
            (operation == Op::Delete && (flags & ce::kUpdateWasDeleted) != 0))
            continue;
        // No key is asked for here: newKey reports the update of the main object, not those of its
        // parts.
        if (win::FAILED(layer->apply(&dataSetKey, r.object, operation, withAttributes ? part->classCode() : 0,
                                     withAttributes ? &attributes : nullptr, 0, {}, nullptr))) {
            ShowMessage("Couldn't update the object");
            layer->finish(dataSetKey);  // what was applied before stays applied
            return true;
        }
    }
    // One finish closes the main object's change and those of its parts together, so it has to
    // come after the loop.
    if (const win::HRESULT written = layer->finish(dataSetKey); win::FAILED(written)) {
        ShowMessage(written == win::E_ACCESSDENIED ? kDatabaseBusy : "Couldn't update the object");
        return true;
    }
    // Hiding and showing keep the selected update's node; an object picked in the inspector
    // (not the history's update) gets its own node selected instead.
    *newKey = operation == Op::Delete ? applied : key == historyUpdateKey_ ? historyUpdateKey_ : ce::GeoId{};
    if (form_ != nullptr) form_->RefreshObjectInspector();
    return true;
}

}  // namespace korvan::manualupdates
