/*
 * Presents the cells and objects of the chart store as the toolkit's data sets, features and
 * attributes. The three functions at the end are the way in: each asks StoreContent for the cells,
 * which opens the store on first use, and wraps what it finds. A data set is known by its index in
 * the sorted cells, a feature by that index and its row in the store. References run upwards, from
 * feature to data set to workspace, so an object handed out keeps what it reads from alive.
 */
#include "outside/charttoolkit/gdb/StoreFeatures.h"

#include <QString>

#include <algorithm>

#include "outside/chartengine/store/DataSet.h"
#include "outside/charttoolkit/gdb/ItemList.h"
#include "outside/charttoolkit/gdb/StoreGeometry.h"

namespace sdk::gdb {

namespace {

// The length is in UTF-16 units, not bytes or characters: a character beyond U+FFFF counts as two.
SDKString Utf16(const std::string& utf8)
{
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return SDKString(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
}

// 100 ns since 1601 to milliseconds since 1970; none for no date.
std::optional<SDKTime> TimeOfFileTime(uint64_t fileTime)
{
    // The start of 1970 in 100 ns steps since 1601. A file time of 116444736010000000 is 10000000
    // steps later, which divided by 10000 gives 1000 ms. Smaller values, zero among them, count as
    // no date, which also keeps the unsigned subtraction from wrapping.
    constexpr uint64_t k1970 = 116444736000000000ull;
    if (fileTime < k1970) return std::nullopt;
    return static_cast<SDKTime>((fileTime - k1970) / 10000);
}

// A store value as the toolkit's: texts and lists as strings, numbers as they are.
SDKAny AnyOf(const korvan::win::Variant& value)
{
    if (const auto* text = value.Get<std::string>()) return SDKAnyInitString(Utf16(*text));
    if (const auto* number = value.Get<int32_t>()) return SDKAnyInitInteger(SDKAny::kInt32, *number);
    if (const auto* real = value.Get<double>()) return SDKAnyInitReal(SDKAny::kDouble, *real);
    if (const auto* flag = value.Get<bool>()) return SDKAnyInitBool(*flag);
    if (const auto* list = value.Get<std::vector<int32_t>>()) {
        std::string text;
        // The text is empty just before the first item, so {3, 1, 4} becomes "3,1,4". An empty
        // list gives an empty string, not a null value.
        for (int32_t item : *list) text += (text.empty() ? "" : ",") + std::to_string(item);
        return SDKAnyInitString(SDKStringCreateA(text));
    }
    // OLE dates count days from 30 December 1899, and 25569 of them lead to 1 January 1970. A
    // value of 25570.5 is thus 1.5 days, or 129600000 ms; earlier dates come out negative.
    if (const auto* date = value.Get<korvan::win::OleDate>())
        return SDKAnyInitTime(static_cast<SDKTime>((date->days - 25569.0) * 86400000.0));
    // A variant that holds none of the types above becomes a null value rather than an error.
    SDKAny none;
    none.type = SDKAny::kNull;
    return none;
}

// One code with its value, converted when the attribute was made; GetValue hands out a duplicate,
// so the caller's value is separate from the one kept here.
class Attribute final : public ComponentImpl<IAttribute> {
public:
    Attribute(int32_t code, SDKAny value) : code_(code), value_(std::move(value)) {}
    SDKResult GetCode(int32_t* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = code_;
        return SDK_OK;
    }
    SDKResult GetValue(SDKAny* out) override { return SDKAnyDuplicate(value_, out); }

private:
    int32_t code_;
    SDKAny value_;
};

// The attributes of one object. The codes are listed once, at construction, while a value is read
// from the object and converted at each request. codes_ is initialised through object_ and has to
// stay declared after it.
class Attributes final : public ComponentImpl<IAttributeCollection> {
public:
    explicit Attributes(std::shared_ptr<ce::ChartObject> object) : object_(std::move(object)), codes_(object_->attributeCodes()) {}
    SDKResult GetAttribute(int32_t code, IAttribute** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        // Codes the object does not list are refused here, before the object is asked for a value.
        if (std::find(codes_.begin(), codes_.end(), code) == codes_.end()) return SDK_E_NOT_FOUND;
        return Make(code, out);
    }
    SDKResult GetCount(uint32_t* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = static_cast<uint32_t>(codes_.size());
        return SDK_OK;
    }
    SDKResult GetAttributeAt(uint32_t index, IAttribute** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        if (index >= codes_.size()) return SDK_E_ARGUMENT;
        return Make(codes_[index], out);
    }

private:
    SDKResult Make(int32_t code, IAttribute** out)
    {
        korvan::win::Variant value;
        if (object_->attribute(code, value) != korvan::win::S_OK) return SDK_E_NOT_FOUND;
        return HandOut<IAttribute>(new Attribute(code, AnyOf(value)), out);
    }
    std::shared_ptr<ce::ChartObject> object_;
    std::vector<int32_t> codes_;
};

// One object of the store with its identity in the workspace. Attributes, geometry and envelope
// are derived from the object at each call, so two calls give two separate components.
class Feature final : public ComponentImpl<IFeature> {
public:
    Feature(SDKRefPtr<IFeatureDataset> dataset, std::shared_ptr<ce::ChartObject> object, ObjectID id)
        : dataset_(std::move(dataset)), object_(std::move(object)), id_(id)
    {
    }
    SDKResult GetClassCode(int32_t* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = object_->classCode();
        return SDK_OK;
    }
    SDKResult GetObjectID(ObjectID* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = id_;
        return SDK_OK;
    }
    SDKResult GetAttributes(IAttributeCollection** out) override { return HandOut<IAttributeCollection>(new Attributes(object_), out); }
    SDKResult GetGeometry(geometry::IGeometry** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        ce::ObjectGeometry geometry;
        // The geometry is decoded from the metrics of the object's record; when that fails the
        // feature counts as having none.
        if (!ce::readGeometry(object_->record().metrics, geometry)) return SDK_E_NOT_FOUND;
        return MakeObjectGeometry(geometry, out);
    }
    SDKResult GetEnvelope(geometry::IEnvelope** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        ce::GeoRect bounds{};
        if (object_->bounds(bounds) != korvan::win::S_OK) return SDK_E_NOT_FOUND;
        return MakeEnvelope(bounds, out);
    }
    SDKResult GetFeatureDataset(IFeatureDataset** out) override
    {
        if (!out) return SDK_E_POINTER;
        // The caller gets a reference of its own and has to release it; dataset_ keeps the
        // feature's.
        dataset_->AddRef();
        *out = dataset_.get();
        return SDK_OK;
    }

private:
    SDKRefPtr<IFeatureDataset> dataset_;
    std::shared_ptr<ce::ChartObject> object_;
    ObjectID id_;
};

// One cell of the store. index_ is used unchecked by cell(), so whoever constructs a Dataset must
// have tested it against the number of cells, as MakeDataset does.
class Dataset final : public ComponentImpl<IFeatureDataset> {
public:
    Dataset(IWorkspace* workspace, std::shared_ptr<StoreContent> content, const StoreCells& cells, uint32_t index)
        : workspace_(workspace), content_(std::move(content)), cells_(cells), index_(index)
    {
    }
    const ce::DataSetRecord& cell() const { return cells_.cells[index_]; }
    SDKResult GetName(SDKString* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = SDKStringCreateA(cell().cellName);
        return SDK_OK;
    }
    SDKResult GetWorkspace(IWorkspace** out) override
    {
        if (!out) return SDK_E_POINTER;
        workspace_->AddRef();
        *out = workspace_.get();
        return SDK_OK;
    }
    SDKResult GetProperty(int32_t index, SDKAny* out) override
    {
        if (!out) return SDK_E_POINTER;
        const ce::DatasetInfoRecord& info = cell().info;
        switch (index) {
        case kDatasetEdition: *out = SDKAnyInitInteger(SDKAny::kUInt16, info.edition); return SDK_OK;
        case kDatasetUpdate: *out = SDKAnyInitInteger(SDKAny::kUInt16, info.updateNumber); return SDK_OK;
        case kDatasetUpdateDate:
        case kDatasetIssueDate: {
            // Both dates share this path, and one the cell lacks is reported as not found instead
            // of as 1970.
            const auto time = TimeOfFileTime(index == kDatasetIssueDate ? info.issueDate : info.updateDate);
            if (!time) return SDK_E_NOT_FOUND;
            *out = SDKAnyInitTime(*time);
            return SDK_OK;
        }
        case kDatasetProductStandard: *out = SDKAnyInitInteger(SDKAny::kInt32, 1); return SDK_OK;
        default: return SDK_E_NOT_FOUND;
        }
    }
    SDKResult GetDatasetID(uint32_t* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = index_;
        return SDK_OK;
    }
    SDKResult GetEnvelope(geometry::IEnvelope** out) override { return MakeEnvelope(cell().info.bounds, out); }
    SDKResult GetGeometry(geometry::IGeometry** out) override { return MakeCoverageGeometry(cell().coverage, cell().info.bounds, out); }
    // Features come from two steps: the store's index gives the places within the area, then the
    // objects at those rows are loaded and sorted out by cell. The area is applied through its
    // cover, with no finer test against the filter's shape here. No match gives SDK_E_NOT_FOUND,
    // not an empty enumeration.
    SDKResult EnumFeatures(geometry::IGeometry* filter, int32_t reserved1, int32_t reserved2, IEnumFeature** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        if (reserved1 != 0 || reserved2 != 0) return SDK_E_ARGUMENT;
        // In the order west, south, east, north: without a filter, longitudes span all of int32_t
        // and latitudes half of it, -1073741824 to 1073741823.
        ce::GeoRect area{INT32_MIN, INT32_MIN / 2, INT32_MAX, INT32_MAX / 2};
        // A filter must be a geometry made by this toolkit and have at least one point, or
        // GeometryBounds refuses it.
        if (filter && !GeometryBounds(filter, area)) return SDK_E_ARGUMENT;
        std::vector<ce::Database::ObjectPlace> places;
        if (korvan::win::FAILED(cells_.store->placesIn(ce::geo::GeoCover(area), places))) return SDK_E_DATABASE;
        std::vector<int64_t> rows;
        for (const auto& place : places) rows.push_back(place.row);
        std::vector<SDKRefPtr<IFeature>> features;
        const auto visit = [&](int64_t row, std::shared_ptr<ce::ChartObject> object) {
            // The places cover the whole store, where cells may overlap, so objects of other cells
            // are dropped here.
            if (object->record().dataSet != cell().id) return;
            // Each feature holds a reference to this data set, and the pair of index and row is
            // what FindFeature takes to find it again.
            features.emplace_back(new Feature(SDKRefPtr<IFeatureDataset>(this), std::move(object), {index_, static_cast<uint32_t>(row)}));
        };
        if (korvan::win::FAILED(cells_.store->objectsAtRows(rows, visit))) return SDK_E_DATABASE;
        if (features.empty()) return SDK_E_NOT_FOUND;
        return HandOut<IEnumFeature>(new ItemList<IEnumFeature, IFeature>(std::move(features)), out);
    }

private:
    SDKRefPtr<IWorkspace> workspace_;
    // cells_ refers into this object, so letting go of it earlier would leave the reference
    // dangling.
    std::shared_ptr<StoreContent> content_;  // keeps cells_
    const StoreCells& cells_;
    uint32_t index_;
};

}  // namespace

SDKResult MakeDataset(IWorkspace* workspace, std::shared_ptr<StoreContent> content, uint32_t index, IFeatureDataset** out)
{
    if (!out) return SDK_E_POINTER;
    *out = nullptr;
    const StoreCells* cells = nullptr;
    // A first call opens and reads the store here; its failure goes to the caller unchanged.
    if (const SDKResult read = content->Cells(cells); SDKFailed(read)) return read;
    // Indexes run from 0 to the number of cells less one; with 3 cells, 3 is already not found.
    if (index >= cells->cells.size()) return SDK_E_NOT_FOUND;
    return HandOut<IFeatureDataset>(new Dataset(workspace, std::move(content), *cells, index), out);
}

SDKResult MakeDatasetList(IWorkspace* workspace, std::shared_ptr<StoreContent> content, std::vector<uint32_t> cells,
                          IEnumDataset** out)
{
    if (!out) return SDK_E_POINTER;
    *out = nullptr;
    std::vector<SDKRefPtr<IDataset>> sets;
    for (uint32_t index : cells) {
        SDKRefPtr<IFeatureDataset> set;
        // One cell that fails ends the whole call, and the data sets made so far are released. An
        // empty list of cells gives an empty enumeration, without opening the store.
        if (const SDKResult made = MakeDataset(workspace, content, index, set.put()); SDKFailed(made)) return made;
        sets.emplace_back(set.get());
    }
    return HandOut<IEnumDataset>(new ItemList<IEnumDataset, IDataset>(std::move(sets)), out);
}

// id.first is the data set's index and id.second the row in the store. Making the data set first
// also proves the index, which is used unchecked further down.
SDKResult FindFeature(IWorkspace* workspace, std::shared_ptr<StoreContent> content, ObjectID id, IFeature** out)
{
    if (!out) return SDK_E_POINTER;
    *out = nullptr;
    SDKRefPtr<IFeatureDataset> set;
    if (const SDKResult made = MakeDataset(workspace, content, id.first, set.put()); SDKFailed(made)) return made;
    const StoreCells* cells = nullptr;
    // The result needs no test: MakeDataset has just succeeded on the same content, and Cells()
    // repeats its kept answer.
    content->Cells(cells);
    std::shared_ptr<ce::ChartObject> object;
    // Rows are numbered across the store, so a row may exist and yet belong to another cell. Such
    // an identity is refused, because the feature would otherwise name the wrong data set.
    if (cells->store->objectAtRow(id.second, object) != korvan::win::S_OK || !object ||
        object->record().dataSet != cells->cells[id.first].id)
        return SDK_E_NOT_FOUND;
    return HandOut<IFeature>(new Feature(set, std::move(object), id), out);
}

}  // namespace sdk::gdb
