// The inspector panel's records and its feature list: the picked toolkit features turned into
// records with the seven attributes the inspector shows, ordered, listed in the grid with the
// picked one selected; a row's notice made current; a detail tab shown.

#include "aio/inspector/EcsAioInspectorPanel.h"

#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <exception>

#include "aio/inspector/NavtorAIOInspectorUnit.h"
#include "outside/chartengine/picview/PicrepView.h"
#include "platform/vcl/StringGrid.h"

namespace navtor {

using namespace sdk;

namespace {

// The order is tied to GridColumnOf: the title at index 3, "Image", heads the column that
// kPictureFiles fills there, so a column moved here must be moved in that switch too.
constexpr std::array<const char*, 5> kGridTitles{"Name", "Description", "Text", "Image", "Source"};
// AddFeature reads in this order, which makes it the order of a record's attributes. kType is not
// asked of the feature: its record is made from the class name.
constexpr std::array<uint32_t, 7> kReadAttributes{aio_info::kObjectName,       aio_info::kType,         aio_info::kInformation,
                                                  aio_info::kSourceIndication, aio_info::kEncAffected, aio_info::kTextFiles,
                                                  aio_info::kPictureFiles};
constexpr int kHeaderRowHeight = 27;

// The grid column an attribute fills; -1 none.
int GridColumnOf(uint32_t code)
{
    // The type and the affected cells have no column: LoadFeatures skips them on -1, and they stay
    // in the record for the details.
    switch (code) {
    case aio_info::kObjectName: return 0;
    case aio_info::kInformation: return 1;
    case aio_info::kTextFiles: return 2;
    case aio_info::kPictureFiles: return 3;
    case aio_info::kSourceIndication: return 4;
    default: return -1;
    }
}

QString GridText(const aio_info::Attribute& a)
{
    // The mark stands for the attribute being there, not for its files having been read:
    // AddAttribute keeps the record whatever CollectAttachmentFiles returns.
    if (a.code == aio_info::kTextFiles || a.code == aio_info::kPictureFiles) return "X";
    return QString::fromStdString(SDKStringToNarrow(a.text));
}

// A merge sort that stays within the list and ends for any ordering, also one that is not
// transitive.
void MergeSort(std::vector<aio_info::Feature>& v, std::vector<aio_info::Feature>& buffer, size_t from, size_t to)
{
    // Ends the recursion at one item, and at none for an empty list, where both bounds are 0.
    if (to - from < 2) return;
    const size_t middle = from + (to - from) / 2;
    MergeSort(v, buffer, from, middle);
    MergeSort(v, buffer, middle, to);
    // Both calls above merged through this same buffer, so it can be emptied for this merge only
    // once they are done.
    buffer.clear();
    // The right half's item goes first only when it is strictly less, so features that compare
    // equal keep the order they were read in.
    size_t a = from, b = middle;
    while (a < middle && b < to) buffer.push_back(std::move(FeatureLess(v[b], v[a]) ? v[b++] : v[a++]));
    while (a < middle) buffer.push_back(std::move(v[a++]));
    while (b < to) buffer.push_back(std::move(v[b++]));
    std::move(buffer.begin(), buffer.end(), v.begin() + std::ptrdiff_t(from));
}

// The file references of the attribute just appended to the feature (pictures, texts, national
// texts) and the place of its name.
void CollectFileReferences(aio_info::Feature& feature)
{
    // The attribute must already be appended: back() of an empty list is undefined, and the name's
    // index below is taken from the size after appending.
    const aio_info::Attribute& record = feature.attributes.back();
    switch (record.code) {
    case aio_info::kPictureFiles: feature.pictureRefs = record.blobRefs; break;
    case aio_info::kTextFiles: feature.textRefs = record.blobRefs; break;
    case aio_info::kNationalTextFiles: feature.nationalTextRefs = record.blobRefs; break;
    case aio_info::kObjectName: feature.nameIndex = int32_t(feature.attributes.size() - 1); break;
    default: break;
    }
}

}  // namespace

void ResetFeatureGrid(korvan::vcl::StringGrid& grid)
{
    for (int col = 0; col < int(kGridTitles.size()); ++col) grid.SetCells(col, 0, kGridTitles[size_t(col)]);
    // The old rows are emptied before the row count falls to 2, so neither texts nor feature
    // indices of the last pick are left in them.
    for (int row = 1; row < grid.RowCount(); ++row)
        for (int col = 0; col < grid.ColCount(); ++col) {
            grid.SetCells(col, row, "");
            // 0 is also the index of a first feature; on the empty row SelectFeatureRow turns it
            // down because the feature list is empty then.
            grid.SetObjects(col, row, 0);
        }
    grid.SetRowCount(2);
    grid.SetRowHeights(0, kHeaderRowHeight);
    grid.setCurrentCell(1, 0);
}

bool FeatureLess(const aio_info::Feature& a, const aio_info::Feature& b)
{
    // An index past the attributes counts as no name. Mixed lists can run in a circle: "A" of
    // class 3 comes before "C" of class 1 by name, "C" before a nameless feature of class 2 by
    // code, and that one before "A" by code.
    if (a.nameIndex != -1 && b.nameIndex != -1 && size_t(a.nameIndex) < a.attributes.size() &&
        size_t(b.nameIndex) < b.attributes.size()) {
        const std::u16string& x = a.attributes[size_t(a.nameIndex)].text;
        const std::u16string& y = b.attributes[size_t(b.nameIndex)].text;
        return x < y;  // code unit by code unit, unsigned; a prefix first
    }
    return a.code < b.code;
}

void SortFeatures(std::vector<aio_info::Feature>& features)
{
    // std::sort needs a strict weak ordering, which FeatureLess does not give for such a mix,
    // hence the merge sort of our own. The buffer is reserved once at full length, which no merge
    // exceeds.
    std::vector<aio_info::Feature> buffer;
    buffer.reserve(features.size());
    MergeSort(features, buffer, 0, features.size());
}

std::vector<uint32_t> GetAttachmentRefs(const aio_info::Feature& feature, uint32_t code)
{
    switch (code) {
    case aio_info::kPictureFiles: return feature.pictureRefs;
    case aio_info::kTextFiles: return feature.textRefs;
    case aio_info::kNationalTextFiles: return feature.nationalTextRefs;
    default: return {};
    }
}

cEcsAioInspectorPanel::cEcsAioInspectorPanel(TNavtorAIOInspector* owner)
    : mOwner(owner),
      mFeatureGrid(owner ? owner->FeatureGrid : nullptr),
      mAttributeListView(owner ? owner->AttributeListView : nullptr),
      mTextMemo(owner ? owner->TextMemo : nullptr),
      mPicrepView(owner ? owner->mXPICREPView : nullptr)
{
}

cEcsAioInspectorPanel::~cEcsAioInspectorPanel()
{
    // The picture entries first: releasing their resources removes their temporary files.
    mTifEntries.clear();
    mTxtEntries.clear();
    mBlobIndexByFile.clear();
    mBlobs.clear();
}

void cEcsAioInspectorPanel::Reset()
{
    ClearChartHighlight();
    // SelectFeatureRow does nothing for the feature already current, so without this the same
    // notice picked again would not have its details built anew.
    mCurrentFeature = aio_info::Feature{};
    mFeatures.clear();
    // The blobRefs of the features are indices into these files, so the features and the files
    // have to go together.
    mBlobs.clear();
    mBlobIndexByFile.clear();
    // The temporary picture files of the last pick go with it.
    ReleasePictures();
    if (mFeatureGrid) ResetFeatureGrid(*mFeatureGrid);
}

bool cEcsAioInspectorPanel::LoadFeatures(const std::vector<gdb::IFeatureSP>& features, const gdb::ObjectID& picked)
{
    if (!mFeatureGrid) return false;
    // Comes before the features are read, since AddFeature appends to mFeatures and the new
    // records' file references must count from an empty list.
    Reset();
    for (const gdb::IFeatureSP& feature : features) AddFeature(feature);
    // Sorted before the grid is filled: the rows keep indices into mFeatures, and a later
    // reordering would make them point at other features.
    SortFeatures(mFeatures);
    int pickedRow = -1;
    if (!mFeatures.empty()) {
        // One row more for the header: feature i stands in row i + 1. An empty list keeps the
        // single blank row that Reset left.
        mFeatureGrid->SetRowCount(int(mFeatures.size()) + 1);
        for (size_t i = 0; i < mFeatures.size(); ++i) {
            const int row = int(i) + 1;
            for (const aio_info::Attribute& a : mFeatures[i].attributes) {
                const int col = GridColumnOf(a.code);
                if (col >= 0 && col < mFeatureGrid->ColCount()) mFeatureGrid->SetCells(col, row, GridText(a));
            }
            mFeatureGrid->SetObjects(0, row, uint32_t(i));
            // Should several features carry the picked id, the last of them in sorted order is
            // selected.
            if (mFeatures[i].objectId == picked) pickedRow = row;
        }
    }
    // Row 1 is taken when the picked feature was left out or the list is empty.
    const int row = pickedRow > 0 && pickedRow < mFeatureGrid->RowCount() ? pickedRow : 1;
    mFeatureGrid->setCurrentCell(row, 0);
    const int visible = std::max(1, mFeatureGrid->VisibleRowCount());
    // Scrolls just far enough to make the row the last visible one: with 5 visible rows, row 7
    // gives top row 3, so rows 3 to 7 show; row 4 gives top row 1.
    mFeatureGrid->SetTopRow(row < visible ? 1 : row - visible + 1);
    return true;
}

void cEcsAioInspectorPanel::AddFeature(const gdb::IFeatureSP& feature)
{
    try {
        if (!feature) return;
        gdb::ObjectID id;
        int32_t classCode = 0;
        // The id and the class code identify the feature for SameFeature and the picked row, so a
        // feature without either is not listed.
        if (SDKFailed(feature->GetObjectID(&id)) || SDKFailed(feature->GetClassCode(&classCode))) return;
        gdb::IFeatureDatasetSP dataset;
        if (SDKFailed(feature->GetFeatureDataset(dataset.put())) || !dataset) return;
        SDKRefPtr<gdb::IWorkspace> workspace;
        if (SDKFailed(dataset->GetWorkspace(workspace.put())) || !workspace) return;
        SDKAny standard;
        // The stored property may have another integer type, so it is converted in place before
        // its number chooses the class catalog.
        if (SDKFailed(dataset->GetProperty(gdb::kDatasetProductStandard, &standard)) || SDKFailed(SDKAnyChangeType(standard, SDKAny::kUInt32)))
            return;
        SDKRefPtr<gdb::IClassCatalog> catalog;
        if (SDKFailed(workspace->GetClassCatalog(int32_t(standard.number), catalog.put())) || !catalog) return;
        std::u16string className;
        SDKRefPtr<gdb::IClass> featureClass;
        // Unlike the steps before, a missing class name does not drop the feature: its code in
        // digits stands in, as class 21385 would be shown as "21385".
        if (!SDKFailed(catalog->GetFeatureClass(classCode, featureClass.put())) && featureClass) {
            SDKString name;
            if (!SDKFailed(featureClass->GetName(&name))) className = name;
        }
        aio_info::Feature record;
        record.code = uint32_t(classCode);
        record.name = className.empty() ? SDKStringCreateA(std::to_string(uint32_t(classCode))) : className;
        record.objectId = id;
        gdb::IAttributeCollectionSP attributes;
        // A feature whose attributes cannot be read is still listed, with an empty row that can be
        // selected.
        if (!SDKFailed(feature->GetAttributes(attributes.put())) && attributes) {
            for (const uint32_t code : kReadAttributes) {
                if (code == aio_info::kType) {
                    aio_info::Attribute type;
                    type.code = aio_info::kType;
                    type.name = u"Type";
                    type.text = record.name;
                    record.attributes.push_back(std::move(type));
                    continue;
                }
                gdb::IAttributeSP attribute;
                if (!SDKFailed(attributes->GetAttribute(int32_t(code), attribute.put())) && attribute)
                    AddAttribute(attribute, catalog, workspace, record);
            }
        }
        mFeatures.push_back(std::move(record));
    } catch (const std::exception&) {
        // the feature is left out; the next one is read
    }
}

void cEcsAioInspectorPanel::AddAttribute(const gdb::IAttributeSP& attribute, const SDKRefPtr<gdb::IClassCatalog>& catalog,
                                         const SDKRefPtr<gdb::IWorkspace>& workspace, aio_info::Feature& feature)
{
    try {
        int32_t code = 0;
        if (!attribute || SDKFailed(attribute->GetCode(&code))) return;
        SDKRefPtr<gdb::IClass> attributeClass;
        std::u16string name;
        // attributeClass may stay null here; the attribute then goes by its code in digits, and
        // FormatAttributeValue is handed the null class.
        if (catalog && !SDKFailed(catalog->GetAttributeClass(code, attributeClass.put())) && attributeClass) {
            SDKString text;
            if (!SDKFailed(attributeClass->GetName(&text))) name = text;
        }
        aio_info::Attribute record;
        record.code = uint32_t(code);
        record.name = name.empty() ? SDKStringCreateA(std::to_string(uint32_t(code))) : name;
        if (!FormatAttributeValue(attribute, attributeClass, record)) return;
        // The files come before the record is appended, because push_back copies it: blobRefs
        // filled in later would reach neither the feature's copy nor CollectFileReferences.
        if (record.code == aio_info::kPictureFiles || record.code == aio_info::kTextFiles || record.code == aio_info::kNationalTextFiles)
            CollectAttachmentFiles(workspace, record);
        feature.attributes.push_back(record);
        CollectFileReferences(feature);
    } catch (const std::exception&) {
        // the attribute is left out
    }
}

bool cEcsAioInspectorPanel::SelectFeatureRow(int row)
{
    // Row 0 holds the titles and is no feature.
    if (!mFeatureGrid || row <= 0 || row >= mFeatureGrid->RowCount()) return false;
    const uint32_t i = mFeatureGrid->Objects(0, row);
    if (i >= mFeatures.size()) return false;
    // Selecting the current notice again succeeds without rebuilding the details, so the shown tab
    // stays as it is.
    if (aio_info::SameFeature(mFeatures[i], mCurrentFeature)) return true;
    mCurrentFeature = mFeatures[i];
    ShowFeatureDetails(mCurrentFeature);
    if (mOwner && mOwner->TabControl) {
        // A reference to the window's own field, so the clamping lasts: a remembered tab 4 with 3
        // tabs becomes 2 for later notices too. With no tabs it becomes -1 and no tab is shown.
        int32_t& remembered = mOwner->mTabIndex;
        const int tabs = mOwner->TabControl->count();
        if (remembered >= tabs) remembered = tabs - 1;
        if (remembered >= 0) {
            // setCurrentIndex signals only when the index changes. With the signal blocked and
            // TabControlChange called by hand, the tab's content is shown exactly once in either
            // case.
            const QSignalBlocker quiet(mOwner->TabControl);
            mOwner->TabControl->setCurrentIndex(remembered);
            mOwner->TabControlChange();
        }
    }
    HighlightOnChart(mCurrentFeature.objectId);
    return true;
}

void cEcsAioInspectorPanel::ShowSelectedTab()
{
    if (!mOwner || !mOwner->TabControl) return;
    const int index = mOwner->TabControl->currentIndex();
    if (index < 0 || index >= mOwner->TabControl->count()) return;
    // The tab's data tells what it shows: below 0 nothing, 0 to 999 a text entry, from 1000 on a
    // picture entry, so 1002 is picture 2. A number beyond its list is ignored.
    const int k = mOwner->TabControl->tabData(index).toInt();
    if (k < 0) return;
    if (k >= 1000) {
        if (size_t(k - 1000) < mTifEntries.size()) {
            mCurrentTif = size_t(k - 1000);
            ShowCurrentPicture();
        }
        return;
    }
    if (size_t(k) < mTxtEntries.size()) {
        mCurrentTxt = size_t(k);
        ShowCurrentText();
    }
}

}  // namespace navtor
