/*
 * Presents a compiled SENC database as a workspace: its properties, its cells as a catalogue and
 * as data sets, its features and its files. Properties come from a copy of the root catalogue,
 * while calls that need the cells go through one shared StoreContent and pass on its error if the
 * store cannot be read. Queries pick cells by index and hand the indices, with the shared content,
 * to the data set list. The producer code catalogue uses the same entry and catalogue classes but
 * is read from a CSV file of the dictionary.
 */
#include "outside/charttoolkit/gdb/SencWorkspace.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <string>
#include <memory>

#include "outside/chartengine/store/Dictionary.h"
#include "outside/charttoolkit/WorkspaceFactory.h"
#include "outside/charttoolkit/gdb/ItemList.h"
#include "outside/charttoolkit/gdb/StoreFeatures.h"
#include "outside/charttoolkit/gdb/StoreFiles.h"
#include "outside/charttoolkit/gdb/StoreGeometry.h"

namespace sdk::gdb {

namespace {

// Whether two rectangles meet; west above east crosses the 180-degree meridian.
bool Meet(const ce::GeoRect& a, const ce::GeoRect& b)
{
    // Strict comparisons, so rectangles that merely share an edge meet.
    if (a.south > b.north || b.south > a.north) return false;
    // Cuts a rectangle across the meridian into two plain spans of longitude. West 2000000000 and
    // east -2000000000 give 2000000000 to 2147483647 and -2147483648 to -2000000000, so a
    // rectangle from -2100000000 to -2050000000 meets the second.
    const auto spans = [](const ce::GeoRect& r) {
        std::vector<std::pair<int64_t, int64_t>> out;
        if (r.west <= r.east) {
            out.emplace_back(r.west, r.east);
        } else {
            out.emplace_back(r.west, INT32_MAX);
            out.emplace_back(INT32_MIN, r.east);
        }
        return out;
    };
    for (const auto& [aw, ae] : spans(a))
        for (const auto& [bw, be] : spans(b))
            if (aw <= be && bw <= ae) return true;
    return false;
}

}  // namespace

// Needs the root catalogue's content alone, so it also works where the cells cannot be read. On
// SDK_E_NOT_FOUND, for an unknown index or a database without a compile time, `out` is left as it
// was.
SDKResult RootCatalogProperty(const RootCatalogContent& content, int32_t index, SDKAny* out)
{
    if (!out) return SDK_E_POINTER;
    switch (index) {
    case kPropertyName: *out = SDKAnyInitString(SDKStringCreateA(content.name)); return SDK_OK;
    case kPropertyCompiled:
        if (!content.compiled) return SDK_E_NOT_FOUND;
        *out = SDKAnyInitInt64(*content.compiled);
        return SDK_OK;
    case kPropertyNavStick: *out = SDKAnyInitBool(content.navStick); return SDK_OK;
    default: return SDK_E_NOT_FOUND;
    }
}

namespace {

// One row of a catalogue: values by property index, where an index the row lacks is
// SDK_E_NOT_FOUND.
class Entry final : public ComponentImpl<ICatalogEntry> {
public:
    explicit Entry(std::map<int32_t, SDKAny> properties) : properties_(std::move(properties)) {}
    SDKResult GetProperty(int32_t index, SDKAny* out) override
    {
        if (!out) return SDK_E_POINTER;
        const auto found = properties_.find(index);
        if (found == properties_.end()) return SDK_E_NOT_FOUND;
        *out = found->second;
        return SDK_OK;
    }

private:
    std::map<int32_t, SDKAny> properties_;
};

// A catalogue of one kind: 14 a row of name, edition and update number per cell, 0 a row of
// code and name per data producer.
class DatasetCatalog final : public ComponentImpl<ICatalog> {
public:
    DatasetCatalog(std::vector<SDKRefPtr<ICatalogEntry>> entries, int32_t kind = kCatalogDatasets) : entries_(std::move(entries)), kind_(kind)
    {
    }
    SDKResult GetKind(int32_t* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = kind_;
        return SDK_OK;
    }
    SDKResult EnumEntries(int32_t flags, IEnumCatalogEntry** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        if (flags != 1) return SDK_E_ARGUMENT;
        // The list gets its own copy of the vector and its own position, so several enumerations
        // can run side by side and go on after the catalogue is gone. The entries themselves are
        // shared.
        return HandOut<IEnumCatalogEntry>(new ItemList<IEnumCatalogEntry, ICatalogEntry>(entries_), out);
    }

private:
    std::vector<SDKRefPtr<ICatalogEntry>> entries_;
    int32_t kind_;
};

class Workspace final : public ComponentImpl<IWorkspace> {
public:
    // Members are set up in the order of their declaration: catalogue_ copies `content` before
    // content_ moves it away. Declaring content_ first would leave catalogue_ with a moved-from
    // value.
    Workspace(IWorkspaceFactory* factory, std::filesystem::path folder, RootCatalogContent content)
        : factory_(factory), catalogue_(content), content_(std::make_shared<StoreContent>(std::move(folder), std::move(content)))
    {
    }
    SDKResult GetProperty(int32_t index, SDKAny* out) override { return RootCatalogProperty(catalogue_, index, out); }
    SDKResult GetWorkspaceFactory(IWorkspaceFactory** out) override { return HandOut<IWorkspaceFactory>(factory_.get(), out); }
    SDKResult GetCatalog(int32_t kind, ICatalog** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        if (kind != kCatalogDatasets) return SDK_E_NOT_FOUND;
        const StoreCells* cells = nullptr;
        if (const SDKResult read = content_->Cells(cells); SDKFailed(read)) return read;
        std::vector<SDKRefPtr<ICatalogEntry>> entries;
        for (const ce::DataSetRecord& cell : cells->cells)
            entries.emplace_back(new Entry({{kEntryName, SDKAnyInitString(SDKStringCreateA(cell.cellName))},
                                            {kEntryEdition, SDKAnyInitInteger(SDKAny::kInt32, cell.info.edition)},
                                            {kEntryUpdate, SDKAnyInitInteger(SDKAny::kInt32, cell.info.updateNumber)}}));
        return HandOut<ICatalog>(new DatasetCatalog(std::move(entries)), out);
    }
    SDKResult EnumDatasets(geometry::IGeometry* filter, IQueryParameters* parameters, IEnumDataset** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        // Set and used only when there is a filter. A filter whose bounds cannot be found is an
        // error, not a query for everything.
        ce::GeoRect area{};
        if (filter && !GeometryBounds(filter, area)) return SDK_E_ARGUMENT;
        std::optional<int64_t> layer;
        if (parameters) {
            SDKAny value;
            // Parameters without a layer restrict nothing. A layer of another type is converted
            // first, and one that cannot become an integer is refused.
            if (parameters->GetParameter(kQueryLayer, &value) == SDK_OK) {
                if (SDKFailed(SDKAnyChangeType(value, SDKAny::kInt64))) return SDK_E_ARGUMENT;
                layer = value.number;
            }
        }
        const StoreCells* cells = nullptr;
        if (const SDKResult read = content_->Cells(cells); SDKFailed(read)) return read;
        // Indices into cells->cells, which holdsNotices follows position by position.
        std::vector<uint32_t> wanted;
        for (uint32_t i = 0; i < cells->cells.size(); ++i) {
            if (filter && !Meet(cells->cells[i].info.bounds, area)) continue;
            // The overlay layer is the one layer known here; any other number matches no cell and
            // ends as SDK_E_NOT_FOUND.
            if (layer && (*layer != kOverlayLayer || !cells->holdsNotices[i])) continue;
            wanted.push_back(i);
        }
        if (wanted.empty()) return SDK_E_NOT_FOUND;
        return MakeDatasetList(this, content_, std::move(wanted), out);
    }
    SDKResult GetFeature(ObjectID id, IFeature** out) override { return FindFeature(this, content_, id, out); }
    SDKResult GetClassCatalog(int32_t productStandard, IClassCatalog** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        // 1 selects the S-57 catalogue, the one product standard served.
        if (productStandard != 1) return SDK_E_NOT_FOUND;
        return MakeS57ClassCatalog(out);
    }
    SDKResult OpenFileDataset(const SDKString& name, IFileDataset** out) override { return OpenStoreFile(content_->folder(), name, out); }
    SDKResult QueryInterface(const InterfaceId& id, void** out) override
    {
        // Validation is a component of its own, made for the database folder on request; other
        // interfaces are left to the base class.
        if (out && id == MakeInterfaceId(IValidation::kInterfaceName))
            return CreateValidation(content_->folder(), reinterpret_cast<IValidation**>(out));
        return ComponentImpl<IWorkspace>::QueryInterface(id, out);
    }

private:
    SDKRefPtr<IWorkspaceFactory> factory_;
    RootCatalogContent catalogue_;
    std::shared_ptr<StoreContent> content_;
};

}  // namespace

SDKResult MakeProducerCodesCatalog(ICatalog** out)
{
    if (!out) return SDK_E_POINTER;
    *out = nullptr;
    std::ifstream in(ce::Dictionary::defaultFolder() / "s57agencies.csv");
    if (!in) return SDK_E_NOT_FOUND;
    std::vector<SDKRefPtr<ICatalogEntry>> entries;
    std::string line;
    while (std::getline(in, line)) {
        // AgencyID,Token,Code,AgencyName (the name may hold commas)
        if (line.empty() || line[0] == '#') continue;
        // A comma is sought only if the one before was found, because npos + 1 is 0 and would
        // start again at the front. "1,GB,540,Office, North" has its commas at 1, 4 and 8, so the
        // code is "540" and the name is all from 9 on, comma included.
        const size_t a = line.find(','), b = a == std::string::npos ? a : line.find(',', a + 1),
                     c = b == std::string::npos ? b : line.find(',', b + 1);
        if (c == std::string::npos) continue;
        int32_t code = 0;
        try {
            // A column heading or an empty field makes stoi throw, as does a number too large for
            // int; the row is then skipped and reading goes on.
            code = std::stoi(line.substr(b + 1, c - b - 1));
        } catch (const std::exception&) {
            continue;
        }
        std::string name = line.substr(c + 1);
        // getline leaves the carriage return of a file with Windows line ends, which would become
        // part of the name.
        if (!name.empty() && name.back() == '\r') name.pop_back();
        // Property 0 is the code and 1 the name, unlike the entries of the data set catalogue.
        entries.emplace_back(new Entry({{0, SDKAnyInitInteger(SDKAny::kInt32, code)}, {1, SDKAnyInitString(SDKStringCreateA(name))}}));
    }
    return HandOut<ICatalog>(new DatasetCatalog(std::move(entries), kCatalogProducerCodes), out);
}

SDKResult MakeSencWorkspace(IWorkspaceFactory* factory, const std::filesystem::path& folder, RootCatalogContent content,
                            IWorkspace** out)
{
    return HandOut<IWorkspace>(new Workspace(factory, folder, std::move(content)), out);
}

}  // namespace sdk::gdb
