// The chosen notice's pictures: each written once to a temporary file of the toolkit's (in the
// user's own temporary folder, under a name of the toolkit's making), handed to the picture view
// by its path, shaded by the chart's colour scheme, zoomed in steps of ten percent.

#include <QLabel>

#include <exception>
#include <optional>

#include "aio/inspector/EcsAioInspectorPanel.h"
#include "aio/inspector/NavtorAIOInspectorUnit.h"
#include "outside/chartengine/picview/PicrepView.h"

namespace navtor {

using namespace sdk;
using korvan::win::Variant;

namespace {

// Holds the pictures of the picked notice in mTifEntries and puts the one at mCurrentTif into the
// picture view. CollectPictureEntries picks the blobs, LoadPictureEntries turns them into entries,
// and ShowCurrentPicture writes an entry's temporary file the first time it is shown and gives the
// view its path. The list is emptied only after ClearPictureView, so the view lets go of a file
// before its entry is dropped. The zoom methods keep no value of their own but ask the view each
// time.
constexpr int32_t kZoomStep = 10;

// The shading of a colour scheme; none for another value or without a chart manager.
std::optional<uint32_t> ShadingOf(std::optional<int32_t> scheme)
{
    if (!scheme) return std::nullopt;
    // Scheme 0 gives a real 0 and not none, so the caller still sets it and an earlier 75 or 90
    // does not stay on.
    switch (*scheme) {
    case 0: return 0;
    case 1:
    case 3: return 75;
    case 2:
    case 4: return 90;
    default: return std::nullopt;
    }
}

}  // namespace

void cEcsAioInspectorPanel::CollectPictureEntries(const aio_info::Feature& feature)
{
    const std::vector<uint32_t> refs =
        feature.attributes.empty() ? std::vector<uint32_t>{} : GetAttachmentRefs(feature, aio_info::kPictureFiles);
    if (refs.empty()) {
        ClearPictureView();
        mTifEntries.clear();
        mCurrentTif = 0;
        return;
    }
    std::vector<aio_info::AttributeBlob> blobs;
    // A reference past the end of mBlobs is passed over, so the entries, and with them the picture
    // tabs, are numbered without gaps.
    for (const uint32_t r : refs)
        if (r < mBlobs.size()) blobs.push_back(mBlobs[r]);
    LoadPictureEntries(blobs);
}

void cEcsAioInspectorPanel::LoadPictureEntries(const std::vector<aio_info::AttributeBlob>& blobs)
{
    ClearPictureView();
    mTifEntries.clear();
    for (const aio_info::AttributeBlob& blob : blobs) {
        // A picture file that was not read keeps its tab, which says why.
        if (blob.kind == aio_info::kBlobPicture || (blob.kind == aio_info::kBlobNotRead && !blob.note.empty()))
            mTifEntries.push_back({blob.kind == aio_info::kBlobPicture ? blob.content : std::vector<uint8_t>{}, {}, {}, blob.fileName,
                                   blob.note});
    }
    mCurrentTif = 0;
    ShowCurrentPicture();
}

SDKResult cEcsAioInspectorPanel::ShowCurrentPicture()
{
    const SDKResult failed = SDK_E_INTERNAL;
    try {
        ClearPictureView();
        if (!mPicrepView) return failed;
        if (mCurrentTif >= mTifEntries.size()) {
            ShowPictureNote("");
            return SDK_OK;
        }
        TifEntry& entry = mTifEntries[mCurrentTif];
        // CollectAttachmentFiles gives the picture kind only to a file with at least one byte, so
        // an empty entry is one that was not read. Its reason is shown instead, and that counts as
        // success.
        if (entry.content.empty()) {
            ShowPictureNote(entry.note);
            return SDK_OK;
        }
        // An entry with a path has its file already, so going back to its tab writes nothing.
        if (entry.tempPath.empty()) {
            SDKRefPtr<base::ISDKResource> resource;
            if (SDKFailed(base::SDKGetResource(u"file-system-temporary", u"entity", u"aio_tif", 0, 0, resource.put())) || !resource)
                return failed;
            SDKRefPtr<base::ISDKStream> stream;
            if (SDKFailed(resource->OpenStream(base::kStreamWrite, 0, stream.put())) || !stream) return failed;
            uint32_t written = 0;
            // A short write counts as a failure too, so the view is not handed half a picture.
            if (SDKFailed(stream->Write(entry.content.data(), uint32_t(entry.content.size()), &written)) || written != entry.content.size())
                return failed;
            stream.reset();  // the file is complete before the view reads it
            SDKRefPtr<base::ISDKResourceInfo> info;
            if (SDKFailed(resource->GetResourceInfo(info.put())) || !info) return failed;
            SDKString path;
            if (SDKFailed(info->GetPath(&path)) || path.empty()) return failed;
            // Set only after every step has worked: a failure before this leaves the path empty,
            // and the next showing starts again with a new file. The entry holds on to the
            // resource for as long as it uses the path.
            entry.resource = resource;
            entry.tempPath = path;
        }
        if (korvan::win::FAILED(mPicrepView->set_Property(ce::picview::PRV_IMAGEFILE, Variant(SDKStringToNarrow(entry.tempPath))))) {
            ShowPictureNote("The picture " + SDKStringToNarrow(entry.fileName) + " cannot be shown: " +
                            mPicrepView->StateText().toStdString());
            return failed;
        }
        ShowPictureNote("");
        // Without a shading value the view keeps the shading it has.
        if (const std::optional<uint32_t> shading = ShadingOf(mOwner ? mOwner->Window().ColourScheme() : std::nullopt))
            mPicrepView->SetPalIdxShading(0, *shading);
        return SDK_OK;
    } catch (const std::exception&) {
        return failed;
    }
}

void cEcsAioInspectorPanel::ClearPictureView()
{
    if (mPicrepView) mPicrepView->set_Property(ce::picview::PRV_IMAGEFILE, Variant());
}

void cEcsAioInspectorPanel::ReleasePictures()
{
    ClearPictureView();
    mTifEntries.clear();
    mCurrentTif = 0;
}

void cEcsAioInspectorPanel::ShowPictureNote(const std::string& note)
{
    if (!mOwner || !mOwner->PictureNote) return;
    mOwner->PictureNote->setText(QString::fromStdString(note));
    mOwner->PictureNote->setVisible(!note.empty());
}

void cEcsAioInspectorPanel::ZoomIn()
{
    if (!mPicrepView) return;
    Variant zoom;
    if (korvan::win::FAILED(mPicrepView->get_Property(ce::picview::PRV_ZOOM, zoom))) return;
    int32_t value = 0;
    if (korvan::win::FAILED(zoom.ToInt32(value))) return;
    // A zoom of 100 becomes 110. The result of the call is not checked, so a caller who wants the
    // zoom in force reads it back with GetZoom.
    mPicrepView->set_Property(ce::picview::PRV_ZOOM, Variant(int32_t(value + kZoomStep)));
}

void cEcsAioInspectorPanel::ZoomOut()
{
    if (!mPicrepView) return;
    Variant zoom;
    if (korvan::win::FAILED(mPicrepView->get_Property(ce::picview::PRV_ZOOM, zoom))) return;
    int32_t value = 0;
    if (korvan::win::FAILED(zoom.ToInt32(value))) return;
    mPicrepView->set_Property(ce::picview::PRV_ZOOM, Variant(int32_t(value - kZoomStep)));
}

// Gives 0 both without a view and when the zoom cannot be read, so 0 means that no zoom is known;
// the window's label would then read "0%".
int32_t cEcsAioInspectorPanel::GetZoom()
{
    if (!mPicrepView) return 0;
    Variant zoom;
    int32_t value = 0;
    if (korvan::win::FAILED(mPicrepView->get_Property(ce::picview::PRV_ZOOM, zoom)) || korvan::win::FAILED(zoom.ToInt32(value))) return 0;
    return value;
}

}  // namespace navtor
