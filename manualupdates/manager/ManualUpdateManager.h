#pragma once
// The controller of manual chart updates: takes every event of the Manual Update form, keeps
// the update history of the chosen database, decides the page shown and the buttons enabled,
// and works on the chart databases through their manual-update layer. Main thread only.
//
// Built: the database list, the history tree with its details and buttons, "Highlight",
// "Reject", "Delete Object" and "Hide"/"Show" committed with the respondent of the Modified By
// dialog. The pages for new objects, attributes and geometry are switched but their editing is
// not built: those handlers return to the Initial page.

#include <string>

#include "manualupdates/forms/ManualUpdateFormNeeds.h"
#include "manualupdates/manager/HistoryItem.h"
#include "manualupdates/manager/ManagerNeeds.h"
#include "outside/chartengine/store/ManualUpdate.h"

namespace korvan::manualupdates {

class TFormMU;

// The null key (all zero bytes) stands for no object.
bool IsNullKey(const ce::GeoId* key);
// Registry form of a key, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
std::string KeyText(const ce::GeoId& key);

class ManualUpdateManager final : public ManualUpdateEvents {
public:
    ManualUpdateManager(ChartsForManualUpdates& charts, TFormMU* form);
    ~ManualUpdateManager() override;

    void AttachControls(const ManualUpdateControls& controls) override;
    void OnShow() override;
    bool HasInspectorSelection() const override { return !IsNullKey(&inspectorKey_); }
    void OnDatabaseSelect() override;
    void OnHistoryChange() override;
    void OnHighlight() override;
    void OnReject() override;
    void OnAddNew() override {}
    void OnModifyAttributes() override {}
    void OnModifyMetrics() override {}
    void OnDeleteObject() override;
    void OnShowHideObject() override;
    void OnAttributesSave() override {}
    void OnAttributesCancel() override { ReturnToInitialPage(); }
    void OnAttributeSelect() override {}
    void OnAttributeValueChange() override {}
    void OnAttributeValueSelect() override {}
    void OnAttributeValueEdit() override {}
    void OnComplexAttributeChange() override {}
    void OnComplexAttributeSelect() override {}
    void OnComplexAttributeAdd() override {}
    void OnComplexAttributeDelete() override {}
    void OnMultiAvailableSelect(bool) override {}
    void OnMultiSelectedSelect(bool) override {}
    void OnMultiAdd() override {}
    void OnMultiRemove() override {}
    void OnMultiOk() override {}
    void OnMultiCancel() override {}
    void OnMetricsSave() override {}
    void OnMetricsCancel() override { ReturnToInitialPage(); }
    void OnAddContinue() override {}
    void OnAddCancel() override { ReturnToInitialPage(); }
    void OnAddFind() override {}
    void OnObjectTypeChange() override {}
    void OnMarinerContinue() override {}
    void OnMarinerCancel() override { ReturnToInitialPage(); }
    void OnMarinerDatabaseSelect() override {}
    void OnMarinerAgencySelect() override {}
    void OnMarinerShow() override {}

    // The chart view's pick in the object inspector: the picked key is the object acted on.
    void ObjectInspectorSelect(const std::string& databaseName, const ce::GeoId& key);

    // 0 with the database names sorted into the box, the first selected; 1 without the box or
    // an initialised chart manager.
    int FillDatabaseList(QComboBox* box);
    // Rebuilds the history of the database: 1 when it cannot be read (the history is then
    // empty), else 0 with a node selected.
    int BuildHistory(QTreeWidget* tree, const std::string& databaseName);
    void ShowSelectionDetails();
    // Selects the node of the key (null: the selected history key), else the first node.
    void SelectHistoryNode(const ce::GeoId* key);
    QTreeWidgetItem* FindHistoryNode(const ce::GeoId& key, const HistoryList* list = nullptr) const;
    const HistoryList* FindHistoryEntry(const QTreeWidgetItem* node, int* index, const HistoryList* list = nullptr,
                                        std::string* parentText = nullptr) const;
    // A line appended to the memo; none empties it.
    void AddDetailLine(const std::string* text);

    // The message panel over the page area (the history panel off meanwhile), else a message
    // box captioned "Manual Update".
    void ShowMessage(const std::string& text);
    bool AskYesNo(const std::string& text);

    // Inspector key when set, else the history update key.
    ce::GeoId CurrentObjectKey() const;
    bool HideMode() const { return hideMode_; }
    const ce::GeoId& SelectedHistoryKey() const { return selectedHistoryKey_; }
    const ce::GeoId& HistoryUpdateKey() const { return historyUpdateKey_; }
    const HistoryList& HistoryEntries() const { return history_; }

private:
    // The operations of delete, hide and show: the object's state checked, the question asked,
    // the update applied and committed with the respondent; true with `newKey` set.
    bool ChangeObject(const ce::GeoId& key, ce::UpdateOperation operation, ce::GeoId* newKey);
    void FinishChange(const ce::GeoId& key);
    void ClearHighlights();
    void ReturnToInitialPage();
    std::shared_ptr<ce::IManualUpdate> LayerOf(const std::string& databaseName) const;
    std::string DatabaseName() const;
    void SetObjectButtons(bool enabled);
    void SetHideMode(bool hide);

    ChartsForManualUpdates& charts_;
    TFormMU* form_;
    ManualUpdateControls controls_;
    ce::GeoId inspectorKey_{};
    std::string inspectorDatabase_;
    bool historyUpdateFlag_ = false;
    HistoryList history_;
    ce::GeoId selectedHistoryKey_{};
    ce::GeoId historyUpdateKey_{};
    bool hideMode_ = true;
};

}  // namespace korvan::manualupdates
