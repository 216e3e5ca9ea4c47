#pragma once
// The data side of the overlay's inspector window: the notices picked on the chart turned into
// plain records, the one whose details are shown, and the text and picture files of the pick.
// It fills the window's feature grid, attribute list, text memo, detail tabs, picture view and
// status memo, reading everything through the toolkit workspace of the portrayal manager's
// workspace provider.
//
// Main thread only. Toolkit failures are silent: a feature or attribute that cannot be read is
// left out, a file that cannot be read is listed with a note of why.

#include <cstdint>
#include <string>
#include <vector>
#include <map>

#include "aio/inspector/AioInfo.h"
#include "outside/charttoolkit/SdkResources.h"
#include "outside/charttoolkit/Workspace.h"

namespace ce::picview {
class TXPICREPView;
}
namespace korvan::vcl {
class StringGrid;
}
class QPlainTextEdit;
class QTableWidget;

namespace navtor {

class TNavtorAIOInspector;

// Files above this size are not read.
inline constexpr uint64_t kAttachmentLimitBytes = 16u * 1024u * 1024u;
// The notice classes searched and the "(P)" and "(EP)" name markers.
inline constexpr int32_t kSearchTemporary = 21385, kSearchPreliminary = 21386;

struct GeoRectDeg {
    double minLon = 0, minLat = 0, maxLon = 0, maxLat = 0;
};
struct GeoPointDeg {
    double lon = 0, lat = 0;
};
// The centre of a rectangle in degrees; a minimum longitude above the maximum crosses 180.
GeoPointDeg GeoRectCentre(const GeoRectDeg& rect);

// The blob indices of a feature's attribute 120, 158 or 304; empty for any other code.
std::vector<uint32_t> GetAttachmentRefs(const aio_info::Feature& feature, uint32_t code);

// The grid emptied: the titles in the header row, one empty row, row 1 current.
void ResetFeatureGrid(korvan::vcl::StringGrid& grid);

// The feature ordering: by name when both have one, else by class code (not transitive for a
// mix; SortFeatures ends for any list).
bool FeatureLess(const aio_info::Feature& a, const aio_info::Feature& b);
void SortFeatures(std::vector<aio_info::Feature>& features);

class cEcsAioInspectorPanel {
public:
    struct TXTEntry {
        std::vector<uint8_t> content;
        std::u16string fileName;
        std::string note;
    };
    struct TifEntry {
        std::vector<uint8_t> content;
        sdk::SDKRefPtr<sdk::base::ISDKResource> resource;  // keeps the temporary file
        std::u16string tempPath;
        std::u16string fileName;
        std::string note;
    };

    // The window must have made its controls; null: a panel without a window (tests).
    explicit cEcsAioInspectorPanel(TNavtorAIOInspector* owner);
    virtual ~cEcsAioInspectorPanel();
    cEcsAioInspectorPanel(const cEcsAioInspectorPanel&) = delete;
    cEcsAioInspectorPanel& operator=(const cEcsAioInspectorPanel&) = delete;

    void Reset();
    // ---- Feature list ----
    bool LoadFeatures(const std::vector<sdk::gdb::IFeatureSP>& features, const sdk::gdb::ObjectID& picked);
    void AddFeature(const sdk::gdb::IFeatureSP& feature);
    void AddAttribute(const sdk::gdb::IAttributeSP& attribute, const sdk::SDKRefPtr<sdk::gdb::IClassCatalog>& catalog,
                      const sdk::SDKRefPtr<sdk::gdb::IWorkspace>& workspace, aio_info::Feature& feature);
    bool SelectFeatureRow(int row);
    void ShowSelectedTab();
    // ---- Values and files ----
    bool FormatAttributeValue(const sdk::gdb::IAttributeSP& attribute, const sdk::SDKRefPtr<sdk::gdb::IClass>& attributeClass,
                              aio_info::Attribute& record);
    bool CollectAttachmentFiles(const sdk::SDKRefPtr<sdk::gdb::IWorkspace>& workspace, aio_info::Attribute& record);
    // ---- Details ----
    void ShowFeatureDetails(const aio_info::Feature& feature);
    void FillAttributeList(const std::vector<aio_info::Attribute>& attributes);
    void CollectTextEntries(const aio_info::Feature& feature);
    void AppendNationalTextEntries(const aio_info::Feature& feature);
    void ShowCurrentText();
    void BuildDetailTabs();
    void HighlightOnChart(const sdk::gdb::ObjectID& id);
    void ClearChartHighlight();
    // ---- Pictures ----
    void CollectPictureEntries(const aio_info::Feature& feature);
    void LoadPictureEntries(const std::vector<aio_info::AttributeBlob>& blobs);
    sdk::SDKResult ShowCurrentPicture();
    sdk::SDKResult RefreshPicture() { return ShowCurrentPicture(); }
    void ClearPictureView();
    // The view cleared and the picture entries let go, and with them their temporary files.
    void ReleasePictures();
    void ZoomIn();
    void ZoomOut();
    int32_t GetZoom();
    // ---- AIO Status and the notice search ----
    void ShowDatasets();
    void AddDatasetLine(const sdk::gdb::IFeatureDatasetSP& dataset);
    // `text` is UTF-8: a notice name with any character can be found.
    bool FindNotice(const std::string& text, bool temporary, bool preliminary, bool epPreliminary, double& lon, double& lat,
                    std::vector<std::string>& cells);

    // Read by the window and by tests.
    const std::vector<aio_info::Feature>& Features() const { return mFeatures; }
    const aio_info::Feature& CurrentFeature() const { return mCurrentFeature; }
    const std::vector<aio_info::AttributeBlob>& Blobs() const { return mBlobs; }
    const std::vector<TXTEntry>& TxtEntries() const { return mTxtEntries; }
    const std::vector<TifEntry>& TifEntries() const { return mTifEntries; }
    size_t CurrentTif() const { return mCurrentTif; }

private:
    void AddMemoLine(const std::string& line);
    void ShowPictureNote(const std::string& note);

    TNavtorAIOInspector* mOwner;
    korvan::vcl::StringGrid* mFeatureGrid;
    QTableWidget* mAttributeListView;
    QPlainTextEdit* mTextMemo;
    std::vector<aio_info::Feature> mFeatures;
    aio_info::Feature mCurrentFeature;
    std::vector<aio_info::AttributeBlob> mBlobs;
    std::map<std::u16string, uint32_t> mBlobIndexByFile;
    std::vector<TXTEntry> mTxtEntries;
    size_t mCurrentTxt = 0;  // mTxtEntries.size(): none
    std::vector<TifEntry> mTifEntries;
    size_t mCurrentTif = 0;  // mTifEntries.size(): none
    ce::picview::TXPICREPView* mPicrepView;
};

}  // namespace navtor
