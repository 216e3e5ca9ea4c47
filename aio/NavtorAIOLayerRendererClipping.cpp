// The area renderer's cut of a notice to the ENC cells it names (ENCAFF) that the picture
// shows, and to the picture itself.

#include <QRegion>

#include <cstring>
#include <exception>

#include "aio/AioDrawScopes.h"
#include "aio/AioPicture.h"
#include "aio/NavtorAIOLayerRenderer.h"

namespace navtor {

using namespace sdk;

namespace {

// The union (mode 0) or the intersection (mode 1) of two paths.
SDKResult Combined(const geometry::GeometryPathSP& a, const geometry::GeometryPathSP& b, int32_t mode, geometry::GeometryPathSP& out)
{
    SDKRefPtr<geometry::I2DGeometryPathTransform> transform;
    if (SDKFailed(QueryAs(a.get(), transform)) || !transform) return SDK_E_INTERNAL;  // "Failed to obtain path transform interface"
    geometry::GeometryPathSP result;
    if (SDKFailed(transform->Combine(b.get(), kIdentityMatrix, mode, result.put())) || !result)
        return SDK_E_INTERNAL;  // "Failed to combine two of geometry paths"
    out = result;
    return SDK_OK;
}

}  // namespace

SDKResult NavtorAIOLayerRenderer::FindAffectedEncDatasets(const gdb::IFeatureSP& feature, bool& hasText, std::set<std::u16string>& affected)
{
    try {
        affected.clear();
        hasText = false;
        if (!feature) return SDK_E_POINTER;  // "Passed instance of AIO feature is NULL"
        gdb::IAttributeCollectionSP attributes;
        if (SDKFailed(feature->GetAttributes(attributes.put())) || !attributes)
            return SDK_E_INTERNAL;  // "Failed to obtain attributes from feature"
        gdb::IAttributeSP attribute;
        attributes->GetAttribute(kAttributeEncAffected, attribute.put());
        if (!attribute) return SDK_OK;
        SDKAny value;
        if (SDKFailed(attribute->GetValue(&value))) return SDK_E_INTERNAL;  // "Failed to obtain attribute value"
        if (value.type != SDKAny::kString) return SDK_E_INTERNAL;    // "Invalid attribute value for ENCAFF attribute"
        std::u16string_view text = value.text ? std::u16string_view(*value.text) : std::u16string_view();
        hasText = !text.empty();
        while (!text.empty()) {
            const size_t p = text.find_first_of(u" ,;");
            const std::u16string_view token = text.substr(0, p);
            text = p == std::u16string_view::npos ? std::u16string_view() : text.substr(p + 1);
            if (token.size() == 8 && mVisibleAvcsDatasets.count(std::u16string(token))) affected.insert(std::u16string(token));
        }
        return SDK_OK;
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOLayerRenderer::GetEncDatasetBoundsPath(const std::u16string& name, const GeoCanvas* canvas,
                                                          const geometry::GeometryPathFactorySP& factory, geometry::GeometryPathSP& out)
{
    try {
        out.reset();
        if (name.empty()) return SDK_E_ARGUMENT;  // "Passed AVCS dataset name is empty"
        if (!canvas || !canvas->context.dc || !factory) return SDK_E_POINTER;
        const auto entry = mVisibleAvcsDatasets.find(name);
        if (entry == mVisibleAvcsDatasets.end()) return SDK_E_INTERNAL;  // "Failed to find requested visible AVCS dataset entry"
        AVCSDatasetInfo& info = entry->second;
        if (info.boundsPath) {
            out = info.boundsPath;
            return SDK_OK;
        }
        if (!info.geoInfo || !info.databaseId) return SDK_E_INTERNAL;  // "The GeoInfo instance for AVCS dataset entry is NULL"
        SDKRefPtr<geometry::I2DGeometryPathFactoryWin> fromRegions;
        if (SDKFailed(QueryAs(factory.get(), fromRegions)) || !fromRegions)
            return SDK_E_INTERNAL;  // "Failed to obtain Win factory interface from geometry path factory"
        QRegion region;
        if (info.geoInfo->region(*info.databaseId, info.datasetGuid, region) < 0)
            return SDK_E_INTERNAL;  // "Failed to obtain dataset bounds from GeoInfo"
        if (region.rectCount() == 0) return SDK_OK;  // no rectangles: no path, nothing kept
        // The region's rectangles from the picture's pixels into the painter's.
        const QPoint origin = PictureOrigin(*canvas->context.dc).toPoint();
        std::vector<int32_t> block(sizeof(geometry::RegionDataHeader) / sizeof(int32_t) + 4 * size_t(region.rectCount()));
        geometry::RegionDataHeader header;
        header.count = uint32_t(region.rectCount());
        header.regionSize = header.count * 16;
        const QRect bounds = region.boundingRect();
        header.left = bounds.left();
        header.top = bounds.top();
        header.right = bounds.right() + 1;
        header.bottom = bounds.bottom() + 1;
        std::memcpy(block.data(), &header, sizeof header);
        int32_t* r = block.data() + sizeof header / sizeof(int32_t);
        for (const QRect& rect : region) {
            const QRect logical = rect.translated(-origin);
            *r++ = logical.left();
            *r++ = logical.top();
            *r++ = logical.right() + 1;
            *r++ = logical.bottom() + 1;
        }
        if (SDKFailed(fromRegions->CreatePathFromRegionData(block.data(), uint32_t(block.size() * sizeof(int32_t)), info.boundsPath.put())) ||
            !info.boundsPath)
            return SDK_E_INTERNAL;  // "Failed to create new geometry path from region data"
        out = info.boundsPath;
        return SDK_OK;
    } catch (const std::exception&) {
        out.reset();
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOLayerRenderer::GetClipRectanglePath(const ClipRect& clip, const geometry::GeometryPathFactorySP& factory,
                                                       geometry::GeometryPathSP& out)
{
    try {
        out = mClipRectPath;
        if (mClipRectPath) return SDK_OK;  // one rectangle a pass
        if (!factory) return SDK_E_POINTER;
        if (SDKFailed(factory->CreatePath(mClipRectPath.put())) || !mClipRectPath) return SDK_E_INTERNAL;
        {
            const BeginFinishGeometryPathEdit edit(mClipRectPath);
            if (!edit.editor()) return SDK_E_INTERNAL;  // "Failed to start geometry path editing"
            const float l = float(clip.left), t = float(clip.top), r = float(clip.right), b = float(clip.bottom);
            const PointF2D rest[] = {{r, b}, {r, t}, {l, t}};
            if (SDKFailed(edit.editor()->BeginFigure({l, b})) || SDKFailed(edit.editor()->AddLines(rest, 3)) ||
                SDKFailed(edit.editor()->EndFigure(true)))
                return SDK_E_INTERNAL;
        }
        out = mClipRectPath;
        return SDK_OK;
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOLayerRenderer::GetFeatureClipPath(const std::set<std::u16string>& affected, const GeoCanvas* canvas, const ClipRect& clip,
                                                     const geometry::GeometryPathFactorySP& factory, geometry::GeometryPathSP& out)
{
    try {
        out.reset();
        if (!canvas || !canvas->context.dc || !factory) return SDK_E_POINTER;
        for (const std::u16string& name : affected) {
            geometry::GeometryPathSP bounds;
            if (SDKFailed(GetEncDatasetBoundsPath(name, canvas, factory, bounds))) return SDK_E_INTERNAL;
            if (!bounds) continue;
            if (!out) {
                out = bounds;
            } else if (SDKFailed(Combined(out, bounds, geometry::kCombineUnion, out))) {
                return SDK_E_INTERNAL;
            }
        }
        geometry::GeometryPathSP rectangle;
        if (SDKFailed(GetClipRectanglePath(clip, factory, rectangle)) || !rectangle)
            return SDK_E_INTERNAL;  // "Failed to obtain clipping rectangle geometry path"
        if (!out) {
            out = rectangle;
            return SDK_OK;
        }
        return Combined(out, rectangle, geometry::kCombineIntersection, out);
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;
    }
}

}  // namespace navtor
