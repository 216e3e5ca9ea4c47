/*
 * Hands the form's control events to the manager held in manager_, several of them through
 * Disabled, which keeps the form disabled while the manager works and enables it again afterwards.
 * The history selection and highlight handlers also ask window_ to repaint the overlay, after the
 * manager has finished. Some state is kept here: cancelling the metrics clears SelectedVertex, and
 * the two "Ignore" boxes clear each other with no manager involved. The search field's key handler
 * reports operator activity and tells its caller whether it used the key.
 */
#include "manualupdates/forms/Unitmu.h"

#include <QCheckBox>

// The form's event handlers: each event goes on to the manager; without one it does nothing.

namespace korvan::manualupdates {

void TFormMU::ComboMUDatabaseSelect()
{
    // Disabled runs the lambda before it returns, so capturing this is enough. While the manager
    // works the form takes no second click that could start another action in the middle of this
    // one.
    if (manager_ != nullptr) Disabled([this] { manager_->OnDatabaseSelect(); });
}

void TFormMU::BtnMURejectClick()
{
    if (manager_ != nullptr) Disabled([this] { manager_->OnReject(); });
}

void TFormMU::BtnMUAddNewClick()
{
    if (manager_ != nullptr) manager_->OnAddNew();
}

void TFormMU::BtnMUAttributesEditClick()
{
    if (manager_ != nullptr) manager_->OnModifyAttributes();
}

void TFormMU::BtnMUMetricsEditClick()
{
    if (manager_ != nullptr) manager_->OnModifyMetrics();
}

void TFormMU::BtnMUDeleteObjectClick()
{
    if (manager_ != nullptr) Disabled([this] { manager_->OnDeleteObject(); });
}

void TFormMU::BtnMUShowHideObjectClick()
{
    if (manager_ != nullptr) Disabled([this] { manager_->OnShowHideObject(); });
}

void TFormMU::BtnMUAttrSaveClick()
{
    if (manager_ != nullptr) manager_->OnAttributesSave();
}

void TFormMU::BtnMUAttrCancelClick()
{
    if (manager_ != nullptr) manager_->OnAttributesCancel();
}

void TFormMU::ListMUAttributesClick()
{
    if (manager_ != nullptr) manager_->OnAttributeSelect();
}

void TFormMU::EditMUAttrValueChange()
{
    if (manager_ != nullptr) manager_->OnAttributeValueChange();
}

void TFormMU::ComboMUAttrValueSelect()
{
    if (manager_ != nullptr) manager_->OnAttributeValueSelect();
}

void TFormMU::BtnMUAttrValueEditClick()
{
    if (manager_ != nullptr) manager_->OnAttributeValueEdit();
}

void TFormMU::TreeComplexAttributesChange()
{
    if (manager_ != nullptr) manager_->OnComplexAttributeChange();
}

void TFormMU::ComboMUAttrComplexSelect()
{
    if (manager_ != nullptr) manager_->OnComplexAttributeSelect();
}

void TFormMU::BtnMUAttrComplexAddClick()
{
    if (manager_ != nullptr) manager_->OnComplexAttributeAdd();
}

void TFormMU::BtnMUAttrComplexDelClick()
{
    if (manager_ != nullptr) manager_->OnComplexAttributeDelete();
}

void TFormMU::BtnMultiAttrAddClick()
{
    if (manager_ != nullptr) manager_->OnMultiAdd();
}

void TFormMU::BtnMultiAttrRemoveClick()
{
    if (manager_ != nullptr) manager_->OnMultiRemove();
}

void TFormMU::BtnMultiAttrOkClick()
{
    if (manager_ != nullptr) manager_->OnMultiOk();
}

void TFormMU::BtnMultiAttrCancelClick()
{
    if (manager_ != nullptr) manager_->OnMultiCancel();
}

void TFormMU::BtnMUAddOkClick()
{
    if (manager_ != nullptr) manager_->OnAddContinue();
}

void TFormMU::BtnMUAddCancelClick()
{
    if (manager_ != nullptr) manager_->OnAddCancel();
}

void TFormMU::BtnMUAddFindClick()
{
    if (manager_ != nullptr) manager_->OnAddFind();
}

void TFormMU::TreeObjectTypesChange()
{
    if (manager_ != nullptr) manager_->OnObjectTypeChange();
}

void TFormMU::BtnMUMarinerOkClick()
{
    if (manager_ != nullptr) manager_->OnMarinerContinue();
}

void TFormMU::BtnMUMarinerCancelClick()
{
    if (manager_ != nullptr) manager_->OnMarinerCancel();
}

void TFormMU::ComboMUMarinerDatabaseSelect()
{
    if (manager_ != nullptr) manager_->OnMarinerDatabaseSelect();
}

void TFormMU::ComboMUMarinerAgencySelect()
{
    if (manager_ != nullptr) manager_->OnMarinerAgencySelect();
}

void TFormMU::BtnMUMarinerShowClick()
{
    if (manager_ != nullptr) manager_->OnMarinerShow();
}

void TFormMU::TreeUpdateHistoryChange()
{
    if (manager_ == nullptr) return;
    // The manager takes the new selection first and the repaint is requested after it, so that the
    // overlay is drawn from the result. The early return covers both steps: without a manager no
    // repaint is requested either.
    Disabled([this] { manager_->OnHistoryChange(); });
    window_.RequestOverlayRepaint();
}

void TFormMU::BtnMUHighlightClick()
{
    if (manager_ == nullptr) return;
    manager_->OnHighlight();
    window_.RequestOverlayRepaint();
}

void TFormMU::ListMultiAttrAvailableClick()
{
    // The flag tells a single click (false) from a double click (true). A double click starts with
    // a single one, so the manager must expect a false call before the true call for the same
    // entry.
    if (manager_ != nullptr) manager_->OnMultiAvailableSelect(false);
}

void TFormMU::ListMultiAttrAvailableDblClick()
{
    if (manager_ != nullptr) manager_->OnMultiAvailableSelect(true);
}

void TFormMU::ListMultiAttrSelectedClick()
{
    if (manager_ != nullptr) manager_->OnMultiSelectedSelect(false);
}

void TFormMU::ListMultiAttrSelectedDblClick()
{
    if (manager_ != nullptr) manager_->OnMultiSelectedSelect(true);
}

void TFormMU::BtnMUMetricsCancelClick()
{
    if (manager_ == nullptr) return;
    // Cleared before the manager runs, so that its cancel handling already finds no vertex picked
    // (-1).
    SelectedVertex = -1;
    manager_->OnMetricsCancel();
}

// "Ignore day" and "Ignore month" exclude each other.
void TFormMU::CheckMUAttrDayWildClick(bool checked)
{
    // Acts on checking only, so both boxes may be off together. Clearing the other box cannot
    // bounce back, because its handler does nothing for false.
    if (checked) CheckMUAttrMonthWild->setChecked(false);
}

void TFormMU::CheckMUAttrMonthWildClick(bool checked)
{
    if (checked) CheckMUAttrDayWild->setChecked(false);
}

bool TFormMU::EditMUAddFindKeyDown(int key)
{
    if (manager_ == nullptr) return false;
    // Stands before the key test so that letters count as activity too: typing "buoy" and Enter
    // registers five times but searches once.
    window_.RegisterOperatorActivity();
    // Key_Return is the main Enter key, Key_Enter the one on the keypad. False tells the caller
    // that the key was not used here.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    manager_->OnAddFind();
    return true;
}

}  // namespace korvan::manualupdates
