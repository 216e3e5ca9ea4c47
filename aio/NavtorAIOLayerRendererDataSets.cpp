// The area renderer's list of the installed AIO data sets (names, editions, updates) for the
// chart view's data-set table.

#include <cmath>
#include <exception>

#include "aio/NavtorAIOLayerRenderer.h"

namespace navtor {

using namespace sdk;

// Turns the dataset catalogue of the AIO workspace into the chart view's table of editions and
// updates by data set name. ReadDataSets walks from the manager through the workspace provider to
// the catalogue, then reads three properties of an entry through the two free functions here.
// These convert the toolkit's variant values and leave the output untouched when they refuse one,
// so a caller sets its own starting value.
SDKResult GetCatalogEntryText(const gdb::ICatalogEntrySP& entry, int32_t property, std::string& out)
{
    if (!entry) return SDK_E_ARGUMENT;
    SDKAny value;
    if (const SDKResult read = entry->GetProperty(property, &value); read != SDK_OK) return read;
    if (value.type == SDKAny::kNull) {
        out.clear();
    } else if (value.type == SDKAny::kString) {
        out = value.text ? SDKStringToNarrow(*value.text) : std::string();
    } else {
        return SDK_E_CANNOT_PERFORM;
    }
    return SDK_OK;
}

// The stored type decides how the number widens: a byte of 255 gives 255 as kUInt8 but -1 as
// kInt8. An empty value counts as 0 and succeeds, so a caller cannot tell it from a stored 0.
SDKResult GetCatalogEntryInt32(const gdb::ICatalogEntrySP& entry, int32_t property, int32_t& out)
{
    if (!entry) return SDK_E_ARGUMENT;
    SDKAny value;
    if (const SDKResult read = entry->GetProperty(property, &value); read != SDK_OK) return read;
    switch (value.type) {
    case SDKAny::kNull:
        out = 0;
        return SDK_OK;
    case SDKAny::kUInt8:
        out = int32_t(uint8_t(value.number));
        return SDK_OK;
    case SDKAny::kUInt16:
        out = int32_t(uint16_t(value.number));
        return SDK_OK;
    case SDKAny::kUInt32:
    case SDKAny::kUInt64:
    case SDKAny::kInt32:
    case SDKAny::kInt64:
    case SDKAny::kTime:
        // Wider numbers keep their low 32 bits without a range check: 4294967297 becomes 1.
        out = int32_t(value.number);
        return SDK_OK;
    case SDKAny::kInt8:
    case SDKAny::kBool:
        out = int32_t(int8_t(value.number));
        return SDK_OK;
    case SDKAny::kInt16:
        out = int32_t(int16_t(value.number));
        return SDK_OK;
    case SDKAny::kFloat:
    case SDKAny::kDouble:
        // Must come before the cast, since converting NaN, an infinity or a number beyond int32_t
        // is undefined behaviour. The bound is 2^31 on both sides, so -2147483648.0 is refused
        // too; -2.7 passes and gives -2.
        if (!std::isfinite(value.real) || std::fabs(value.real) >= 2147483648.0) return SDK_E_CANNOT_PERFORM;
        out = int32_t(std::trunc(value.real));
        return SDK_OK;
    default:
        return SDK_E_CANNOT_PERFORM;
    }
}

SDKResult NavtorAIOLayerRenderer::ReadDataSets(korvan::chartview::AioDataSetTable* table)
{
    try {
        if (!table) return SDK_E_POINTER;
        // Cleared before anything can fail, so a failed call does not leave the previous list
        // behind.
        table->clear();
        if (!mManager) return SDK_E_NOT_INITIALISED;  // "Instance of AIO manager is NULL"
        NavtorAIOWorkspaceProviderSP provider;
        if (SDKFailed(mManager->GetWorkspaceProvider(provider)) || !provider)
            return SDK_E_INTERNAL;  // "Failed to obtain AIO workspace provider from AIO manager"
        SDKRefPtr<gdb::IWorkspace> workspace;
        if (SDKFailed(provider->GetWorkspace(workspace))) return SDK_E_INTERNAL;  // "Failed to obtain AIO workspace from AIO workspace provider"
        if (!workspace) return SDK_OK;  // no AIO database installed
        gdb::ICatalogSP catalog;
        if (SDKFailed(workspace->GetCatalog(gdb::kCatalogDatasets, catalog.put())) || !catalog)
            return SDK_E_INTERNAL;  // "Failed to obtain dataset catalog from AIO workspace"
        gdb::IEnumCatalogEntrySP entries;
        if (SDKFailed(catalog->EnumEntries(1, entries.put())) || !entries)
            return SDK_E_INTERNAL;  // "Failed to obtain catalog entry enum from dataset catalog"
        for (;;) {
            gdb::ICatalogEntrySP entry;
            // Any answer but SDK_OK ends the walk, and the call still succeeds with the entries
            // read so far.
            if (entries->Next(entry.put()) != SDK_OK || !entry) break;
            std::string name;
            int32_t edition = 0, update = 0;
            // An entry with an unreadable property is left out whole, and the walk goes on with
            // the next.
            if (SDKFailed(GetCatalogEntryText(entry, gdb::kEntryName, name)) || SDKFailed(GetCatalogEntryInt32(entry, gdb::kEntryEdition, edition)) ||
                SDKFailed(GetCatalogEntryInt32(entry, gdb::kEntryUpdate, update)))
                continue;
            (*table)[name] = korvan::chartview::AioDataSet{edition, update};
        }
        return SDK_OK;
    } catch (const std::exception&) {
        // Entries added before the exception stay in the table.
        return SDK_E_INTERNAL;
    }
}

}  // namespace navtor
