#pragma once
// The controller of manual chart updates: takes every event of the Manual Update form, keeps
// the update history of the chosen database, decides the page shown and the buttons enabled,
// and works on the chart databases through their manual-update layer. Main thread only.
//
// Built: the object catalogue loaded at each show, the database list, the history tree with
// its details and buttons, "Highlight", "Reject", "Delete Object" and "Hide"/"Show", new objects
// from the object type tree, "Modify Attributes" and "Modify Metrics", each committed with the
// respondent of the Modified By dialog; complex objects (a structure with its parts, such as
// a beacon with its light) edited as a tree of the object and its parts, committed together;
// and new objects from a notice to mariners, added to the chart the notice amends.

#include <memory>
#include <string>
#include <vector>

#include "manualupdates/catalogue/HtmlParser.h"
#include "manualupdates/forms/ManualUpdateFormNeeds.h"
#include "manualupdates/manager/HistoryItem.h"
#include "manualupdates/manager/ManagerNeeds.h"
#include "manualupdates/model/FeatureEntry.h"
#include "outside/chartengine/store/ManualUpdate.h"

namespace ce {
class ChartObject;
class Dictionary;
}  // namespace ce

namespace korvan::manualupdates {

class TFormMU;

// One node of the complex object tree: the complex class's catalogue name, the part type's
// catalogue name (empty for the object itself) and the feature the node stands for (not owned).
struct complectObject {
    std::string className;
    std::string partName;
    CFeatureEntry* feature = nullptr;
};

// The catalogue file, in the program folder or below the chart engine's folder.
inline constexpr const char* kCatalogueFile = "ManUpdate.htm";
inline constexpr const char* kEngineCatalogueFile = "SYSTEM\\HTML\\ManUpdate.htm";
// Said when the chart database could not take the update because another program (a chart
// import) kept it busy beyond the store's wait: nothing of the update was written.
inline constexpr const char* kDatabaseBusy =
    "The chart database is busy with a chart import: the update was not written. Please save it again when the import has ended.";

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
    void OnAddNew() override;
    void OnModifyAttributes() override;
    void OnModifyMetrics() override;
    void OnDeleteObject() override;
    void OnShowHideObject() override;
    void OnAttributesSave() override;
    void OnAttributesCancel() override { CancelAndReturn(); }
    void OnAttributeSelect() override { ShowAttributeValue(); }
    void OnAttributeValueChange() override {}
    void OnAttributeValueSelect() override {}
    void OnAttributeValueEdit() override;
    void OnComplexAttributeChange() override;
    void OnComplexAttributeSelect() override {}
    void OnComplexAttributeAdd() override;
    void OnComplexAttributeDelete() override;
    void OnMultiAvailableSelect(bool doubleClick) override;
    void OnMultiSelectedSelect(bool doubleClick) override;
    void OnMultiAdd() override;
    void OnMultiRemove() override;
    void OnMultiOk() override;
    void OnMultiCancel() override;
    void OnMetricsSave() override;
    void OnMetricsCancel() override { CancelAndReturn(); }
    void OnAddContinue() override;
    void OnAddCancel() override { ReturnToInitialPage(); }
    void OnAddFind() override;
    void OnObjectTypeChange() override;
    void OnMarinerContinue() override;
    void OnMarinerCancel() override { CancelAndReturn(); }
    void OnMarinerDatabaseSelect() override;
    void OnMarinerAgencySelect() override;
    void OnMarinerShow() override;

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

    // Loads the object catalogue: the program folder's, else the chart engine's; "Error:
    // Couldn't read " and the path tried last when neither loads.
    bool LoadCatalogue();
    const cHtmlParser& Catalogue() const { return *catalogue_; }

    // New objects: the object type tree from the catalogue (true: the Add page may show), the
    // type chosen in it, the search, and the new object prepared for its geometry.
    bool PrepareAddPage();
    void FillObjectTypeTree(QTreeWidgetItem* parent, const std::vector<std::unique_ptr<TMUTreeItem>>& items);
    void SelectObjectType(QTreeWidgetItem* node);
    QTreeWidgetItem* FindObjectType(const std::string& lowerText, QTreeWidgetItem* selected) const;
    bool BeginNewObject(std::vector<ce::GeoPoint>& vertices);

    // New objects from a notice to mariners, on the FromMariner page: the open databases, the
    // agency table of the chosen one (each source producing agency of its data sets with the
    // charts it produced), the agency and chart lists, the chart shown in the main view, and
    // the new object started in the chosen chart.
    bool PrepareNoticePage();
    void FillNoticeDatabases();
    bool BuildAgencyTable();
    void FillAgencyList();
    void SelectAgency();
    void SelectAgencyByAbbreviation(const std::string& abbreviation);
    bool FillChartList(uint32_t agency);
    void ReloadNoticeDatabase();
    bool FindChartKey(uint32_t agency, const std::string& chart, ce::GeoId* key);
    bool ShowChart(const ce::GeoId& key);
    void ShowNoticeChart();
    void ContinueFromNotice();
    // Columns "U,Agency;T,Abbr;T,Name;Tb,ds"; a chart table "G,guids;T,name".
    cTable& AgencyTable() { return agencies_; }

    // Attribute editing on the Attributes and MultiAttribute pages.
    bool FillAttributeList(const std::string& className, const std::string& partName, CFeatureEntry* feature);
    void ShowAttributeValue();
    void StoreAttributeValue();
    CAttributeEntry* AttributeAt(int index) const;
    CAttributeEntry* AttributeAtOrCreate(int index);
    std::string ListValueText(const std::string& acronym, const CAttributeEntry& entry) const;
    void OpenListEditor();
    void MoveToSelected(int index);
    void StoreListValue();

    // Complex objects: the tree of the object and its parts (image 2 the object, 3 a part), the
    // attributes of the node selected, a part of the type chosen added (several lights, else one
    // part of a type), the selected part deleted after the question.
    void BuildComplexTree(const std::string& className);
    void ShowComplexSelection();
    void AddComplexPart();
    void DeleteComplexPart();
    // The tree emptied and its nodes' entries freed.
    void ReleaseComplexEntries();
    const std::vector<std::unique_ptr<complectObject>>& ComplexEntries() const { return complexEntries_; }
    // Key, class, attributes and geometry of the object, and its parts (the objects it holds as
    // slaves) as child features, theirs in turn; an object met twice is loaded once. Throws
    // MetricsError for malformed geometry.
    HRESULT LoadFeatureTree(CGeoFeature& feature, const ce::ChartObject& object);

    // The edits: opened on an existing object (true: the page may show), saved or cancelled.
    bool BeginModifyAttributes(const ce::GeoId& key);
    bool BeginModifyMetrics(const ce::GeoId& key, std::vector<ce::GeoPoint>* vertices);
    bool SaveEdit(std::vector<ce::GeoPoint>& vertices, ce::GeoId* newKey);
    void CancelEdit();
    // True when the edit is finished (committed, or given up after an engine refusal); false
    // when it stays open (the respondent not given, the geometry refused).
    bool CommitUpdate(ce::UpdateOperation operation, std::vector<ce::GeoPoint>* vertices, ce::GeoId* newKey);

    // The geometry of the vertices for the layer (kind 1 point, 2 line, 3 area); false, with
    // the message shown, when there are too few.
    bool BuildGeometry(std::vector<ce::GeoPoint>* vertices, std::vector<uint8_t>* geometry, uint32_t* kind);
    // The vertices of an object's geometry (an area's first face, its closing point dropped).
    bool LoadGeometryVertices(const ce::ChartObject& object, std::vector<ce::GeoPoint>& vertices);

    int32_t EditMode() const { return editMode_; }
    const CGeoFeature& EditedObject() const { return edited_; }
    const std::vector<int32_t>& AttributeCodes() const { return attributeCodes_; }
    const std::string& ChosenTypeName() const { return chosenTypeName_; }
    int32_t ChosenClassCode() const { return chosenClassCode_; }

    // Inspector key when set, else the history update key.
    ce::GeoId CurrentObjectKey() const;
    bool HideMode() const { return hideMode_; }
    const ce::GeoId& SelectedHistoryKey() const { return selectedHistoryKey_; }
    const ce::GeoId& HistoryUpdateKey() const { return historyUpdateKey_; }
    const HistoryList& HistoryEntries() const { return history_; }

private:
    // The operations of delete, hide and show: the object's state checked, the question asked,
    // the update applied and committed with the respondent; true with `newKey` set.
    // The update operations on an object (its parts with it); true when the change is finished
    // (committed or refused by the engine), `newKey` the node to select then.
    bool DeleteObject(const ce::GeoId& key, ce::GeoId* newKey);
    bool HideObject(const ce::GeoId& key, ce::GeoId* newKey);
    bool ShowObject(const ce::GeoId& key, ce::GeoId* newKey);
    bool ChangeObject(const ce::GeoId& key, ce::UpdateOperation operation, ce::GeoId* newKey);
    // The selected history update rejected, or every update of the selected data set; true when
    // rejected (a refusal or failure is said).
    bool RejectUpdate(const ce::GeoId& key);
    void FinishChange(const ce::GeoId& key);
    void FinishCommit(const ce::GeoId& key);
    void ClearHighlights();
    // The edited object and its parts emptied, with every reference into them.
    void ClearEditedObject();
    // The attributes of a feature as the layer takes them (dates as their texts).
    void StoreAttributeArrays(const CFeatureEntry& feature, ce::AttributeArrays* out) const;
    void ReturnToInitialPage();
    void CancelAndReturn();
    // The dictionary of the database in the list, kept for the edit.
    void RenewDictionary();
    std::shared_ptr<ce::IManualUpdate> GetManualUpdate(const std::string& databaseName) const;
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

    std::unique_ptr<cHtmlParser> catalogue_;
    std::shared_ptr<const ce::Dictionary> dictionary_;
    // The edit in progress.
    CGeoFeature edited_;
    bool newMarinerObject_ = false;
    ce::GeoId targetDataSetKey_{};
    int32_t editMode_ = 0;
    // The attributes listed.
    std::string listedClassName_;
    std::string listedPartName_;
    CFeatureEntry* listedFeature_ = nullptr;
    int selectedAttribute_ = -1;
    std::vector<int32_t> attributeCodes_;
    CAttributeEntry* listAttributeEntry_ = nullptr;
    std::string listAttributeAcronym_;
    // The complex object tree.
    std::string complexClassName_;
    std::vector<std::unique_ptr<complectObject>> complexEntries_;
    // The new object.
    std::string chosenTypeName_;
    int32_t chosenGeometryType_ = 0;
    int32_t chosenClassCode_ = 0;
    bool fromNotice_ = false;
    // The notice page.
    std::string noticeText_;
    std::string agencyText_;
    std::string chartText_;
    ce::GeoId chartKey_{};
    cTable agencies_;
};

}  // namespace korvan::manualupdates
