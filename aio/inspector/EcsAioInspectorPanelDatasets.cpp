// The overlay's data sets: the AIO Status report (every data set with its edition, update and
// dates, or why it cannot be listed) and the notice search (the first notice whose name holds a
// text and that names a chart cell).

#include <QPlainTextEdit>
#include <QString>
#include <QToolButton>

#include <cinttypes>
#include <cstdio>
#include <exception>

#include "aio/NavtorAIOManager.h"
#include "aio/NavtorAIOWorkspaceProvider.h"
#include "aio/inspector/EcsAioInspectorPanel.h"
#include "aio/inspector/NavtorAIOInspectorUnit.h"
#include "outside/chartengine/geo/Units.h"

namespace navtor {

using namespace sdk;

namespace {

// The steps of opening the data set enumeration, and where it stopped.
enum class Opened { Done, NoManager, NoProvider, NoWorkspace, NoFactory, NoUtility, NoParameters, NoParameter };

// The outcome of OpenDatasetEnumeration, shared by the report and the search. `datasets` is to be
// used only when it is set, also at Done, where `code` may hold a failure or the enumeration may
// be absent.
struct DatasetEnumeration {
    Opened stop = Opened::NoManager;
    SDKResult code = SDK_OK;     // the provider's code at NoProvider, the enumeration's at Done
    std::string exception;       // a workspace request that threw
    bool threw = false;
    SDKRefPtr<gdb::IEnumDataset> datasets;  // none: no AIO data sets
};

// Before each step `stop` is set to the value naming that step's failure, so every early return
// already carries the right reason. A step added here needs its own value set ahead of it and a
// case in ShowDatasets.
DatasetEnumeration OpenDatasetEnumeration()
{
    DatasetEnumeration e;
    NavtorAIOManagerSP manager;
    NavtorAIOManager::GetInstance(manager);
    if (!manager) return e;
    e.stop = Opened::NoProvider;
    NavtorAIOWorkspaceProviderSP provider;
    // The code is kept for the report's line. A null provider with a successful code counts as a
    // failure too.
    e.code = manager->GetWorkspaceProvider(provider);
    if (SDKFailed(e.code) || !provider) return e;
    e.stop = Opened::NoWorkspace;
    SDKRefPtr<gdb::IWorkspace> workspace;
    // An exception from this request is carried back as text, so that ShowDatasets can print it
    // instead of being left by it.
    try {
        if (SDKFailed(provider->GetWorkspace(workspace)) || !workspace) return e;
    } catch (const std::exception& x) {
        e.threw = true;
        e.exception = x.what();
        return e;
    }
    e.stop = Opened::NoFactory;
    SDKRefPtr<gdb::IWorkspaceFactory> factory;
    if (SDKFailed(workspace->GetWorkspaceFactory(factory.put())) || !factory) return e;
    e.stop = Opened::NoUtility;
    SDKRefPtr<gdb::IWorkspaceFactoryUtil> utility;
    if (SDKFailed(QueryAs(factory.get(), utility)) || !utility) return e;
    e.stop = Opened::NoParameters;
    SDKRefPtr<gdb::IQueryParameters> parameters;
    if (SDKFailed(utility->CreateQueryParameters(parameters.put())) || !parameters) return e;
    e.stop = Opened::NoParameter;
    // Limits the enumeration to the overlay layer. Without the filter set the function stops
    // rather than list data sets of other layers.
    if (SDKFailed(parameters->SetParameter(gdb::kQueryLayer, SDKAnyInitInteger(SDKAny::kInt64, gdb::kOverlayLayer)))) return e;
    e.stop = Opened::Done;
    e.code = workspace->EnumDatasets(nullptr, parameters.get(), e.datasets.put());
    // Nothing found is not an error: with the code turned to success and no enumeration, the
    // report says that the database is empty without a failure line before it.
    if (e.code == SDK_E_NOT_FOUND) e.code = SDK_OK;
    return e;
}

// A data set property converted to `type`; the codes of the report's readers.
SDKResult GetDatasetValue(const gdb::IFeatureDatasetSP& dataset, int32_t property, uint16_t type, int64_t& out)
{
    // `out` is written only at the very end, so on any failure the caller's value stays as it was.
    if (!dataset) return SDK_E_ARGUMENT;
    SDKAny value;
    if (const SDKResult read = dataset->GetProperty(property, &value); SDKFailed(read)) return read;
    // Checked before the conversion, so a property of another type, such as a string of digits, is
    // refused and not converted.
    if (!SDKAnyIsInteger(value.type) && !SDKAnyIsReal(value.type) && value.type != SDKAny::kTime) return SDK_E_CANNOT_PERFORM;
    if (SDKFailed(SDKAnyChangeType(value, type))) return SDK_E_CANNOT_PERFORM;
    out = value.number;
    return SDK_OK;
}

SDKResult GetDatasetInt32(const gdb::IFeatureDatasetSP& dataset, int32_t property, int32_t& out)
{
    int64_t value = 0;
    const SDKResult result = GetDatasetValue(dataset, property, SDKAny::kInt32, value);
    // The value has already been converted to 32 bits by GetDatasetValue, so this cast loses
    // nothing.
    if (!SDKFailed(result)) out = int32_t(value);
    return result;
}

SDKResult GetDatasetUInt16(const gdb::IFeatureDatasetSP& dataset, int32_t property, uint16_t& out)
{
    int64_t value = 0;
    const SDKResult result = GetDatasetValue(dataset, property, SDKAny::kUInt16, value);
    if (!SDKFailed(result)) out = uint16_t(value);
    return result;
}

// The toolkit time value of the property.
SDKResult GetDatasetTime(const gdb::IFeatureDatasetSP& dataset, int32_t property, int64_t& out)
{
    return GetDatasetValue(dataset, property, SDKAny::kTime, out);
}

std::string Format(const char* format, const std::string& label, int64_t value)
{
    char buffer[128];
    // snprintf cuts a text longer than the buffer and still ends it with a zero. The format must
    // take a string and then an int, in that order.
    std::snprintf(buffer, sizeof buffer, format, label.c_str(), int(value));
    return buffer;
}

std::string NumberItem(const gdb::IFeatureDatasetSP& dataset, int32_t property, const char* label)
{
    uint16_t value = 0;
    // An unreadable number does not cost the data set its line: the item reads "Edition: ?" where
    // it would otherwise read "Edition: 3".
    if (SDKFailed(GetDatasetUInt16(dataset, property, value))) return std::string(label) + ": ?";
    return Format("%s: %d", label, value);
}

std::string DateItem(const gdb::IFeatureDatasetSP& dataset, int32_t property, const char* label)
{
    int64_t value = 0;
    SDKTimeStruct t;
    // The time is split into its parts only once it has been read. Any result of the split other
    // than SDK_OK gives the question mark, not just a failure code.
    if (SDKFailed(GetDatasetTime(dataset, property, value)) || SDKTimeToSDKTimeStruct(value, &t) != SDK_OK)
        return std::string(label) + ": ?";
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%s: %d.%d.%d", label, int(t.day), int(t.month), int(int16_t(t.year)));
    return buffer;
}

}  // namespace

GeoPointDeg GeoRectCentre(const GeoRectDeg& rect)
{
    GeoPointDeg centre;
    // Equal longitudes are a rectangle without width, and the longitude is returned unchanged,
    // without the wrapping below.
    if (rect.minLon == rect.maxLon) {
        centre.lon = rect.minLon;
    } else {
        // Across 180 the east side is moved up a full turn: 170 to -170 becomes 170 to 190, with
        // the centre at 180. For 350 to 10 the centre comes to 360, which the loop brings back to
        // 0.
        const double maxLon = rect.minLon > rect.maxLon ? rect.maxLon + 360 : rect.maxLon;
        centre.lon = rect.minLon + (maxLon - rect.minLon) / 2;
        while (centre.lon >= 360) centre.lon -= 360;
    }
    centre.lat = rect.minLat == rect.maxLat ? rect.minLat : (rect.minLat + rect.maxLat) / 2;
    return centre;
}

void cEcsAioInspectorPanel::AddMemoLine(const std::string& line)
{
    // Each byte becomes one character, read as Latin-1. Without a window or its memo the line is
    // dropped.
    if (mOwner && mOwner->MemoDatasets) mOwner->MemoDatasets->appendPlainText(QString::fromLatin1(line.data(), int(line.size())));
}

void cEcsAioInspectorPanel::ShowDatasets()
{
    if (!mOwner || !mOwner->MemoDatasets) return;
    mOwner->MemoDatasets->clear();
    // Each stop before Done ends the report with its own line, except a workspace that was refused
    // without an exception: the memo then stays empty.
    const DatasetEnumeration e = OpenDatasetEnumeration();
    switch (e.stop) {
    case Opened::NoManager: return AddMemoLine("AIO is disabled");
    case Opened::NoProvider: {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "Failed to obtain AIO workspace provider from AIO manager (%#08x)", unsigned(e.code));
        return AddMemoLine(buffer);
    }
    case Opened::NoWorkspace:
        if (e.threw) AddMemoLine(e.exception.empty() ? "Unhandled exception occurred" : e.exception);
        return;
    case Opened::NoFactory: return AddMemoLine("Failed to obtain factory from workspace");
    case Opened::NoUtility: return AddMemoLine("Failed to obtain Util interface from workspace factory");
    case Opened::NoParameters: return AddMemoLine("Failed to create new query parameters");
    case Opened::NoParameter: return AddMemoLine("Failed to set new parameter to dataset parameters filter");
    case Opened::Done: break;
    }
    // Does not return: a failed enumeration without data sets prints this line and then the one
    // saying that the database is empty.
    if (SDKFailed(e.code)) AddMemoLine("Failed to obtain AIO datasets enumerator");
    if (!e.datasets) return AddMemoLine("AIO chart database is empty");
    e.datasets->Reset();
    AddMemoLine("The AIO chart database contains the following cells:");
    AddMemoLine("");
    for (;;) {
        gdb::IDatasetSP dataset;
        const SDKResult next = e.datasets->Next(dataset.put());
        if (SDKFailed(next)) return AddMemoLine("Failed to obtain next AIO dataset from enumerator");
        // Success without a data set is the regular end of the enumeration; a failure code is
        // reported above and ends the list as well.
        if (!dataset) return;
        gdb::IFeatureDatasetSP features;
        // Ends the whole report, not just this entry, whereas a problem inside AddDatasetLine
        // costs only that data set's line.
        if (SDKFailed(QueryAs(dataset.get(), features)) || !features) return AddMemoLine("AIO dataset is not a feature dataset");
        AddDatasetLine(features);
    }
}

void cEcsAioInspectorPanel::AddDatasetLine(const gdb::IFeatureDatasetSP& dataset)
{
    try {
        if (!dataset) return AddMemoLine("Empty dataset pointer");
        SDKString wide;
        if (SDKFailed(dataset->GetName(&wide))) return AddMemoLine("Failed to get dataset name.");
        const std::string name = SDKStringToNarrow(wide);
        SDKRefPtr<gdb::IWorkspace> workspace;
        if (SDKFailed(dataset->GetWorkspace(workspace.put())) || !workspace) return AddMemoLine("Failed to get the workspace.");
        int32_t standard = 0;
        // The standard chooses the class catalog. That catalog, the factory, its utility and the
        // producer codes do not appear in the printed line; they are opened as conditions for it,
        // and the first that fails is named in its place.
        if (SDKFailed(GetDatasetInt32(dataset, gdb::kDatasetProductStandard, standard)))
            return AddMemoLine("Failed to get dataset prsp.");
        SDKRefPtr<gdb::IClassCatalog> catalog;
        if (SDKFailed(workspace->GetClassCatalog(standard, catalog.put())) || !catalog)
            return AddMemoLine("Failed to get a feature catalog.");
        SDKRefPtr<gdb::IWorkspaceFactory> factory;
        if (SDKFailed(workspace->GetWorkspaceFactory(factory.put())) || !factory) return AddMemoLine("Failed to get the workspace factory.");
        SDKRefPtr<gdb::IWorkspaceFactoryUtil> utility;
        if (SDKFailed(QueryAs(factory.get(), utility)) || !utility) return AddMemoLine("Failed to get the workspace factory utils.");
        SDKRefPtr<gdb::ICatalog> producers;
        if (SDKFailed(utility->OpenCatalog(gdb::kCatalogProducerCodes, producers.put())) || !producers)
            return AddMemoLine("Failed to open data producer codes catalog.");
        AddMemoLine(name + " (" + NumberItem(dataset, gdb::kDatasetEdition, "Edition") + ", " +
                    NumberItem(dataset, gdb::kDatasetUpdate, "Update") + ", " + DateItem(dataset, gdb::kDatasetIssueDate, "Issued") +
                    ", " + DateItem(dataset, gdb::kDatasetUpdateDate, "Updated") + ")");
    } catch (const std::exception&) {
        // Caught here, so that the loop in ShowDatasets goes on with the next data set.
        AddMemoLine("Unhandled exception occurred");
    }
}

bool cEcsAioInspectorPanel::FindNotice(const std::string& text, bool temporary, bool preliminary, bool epPreliminary, double& lon,
                                       double& lat, std::vector<std::string>& cells)
{
    // Emptied first, so a search that finds nothing leaves no cells of an earlier one. `lon` and
    // `lat` are written late and only for a notice with cells; all three count only when the
    // result is true.
    cells.clear();
    try {
        const DatasetEnumeration e = OpenDatasetEnumeration();
        if (e.stop != Opened::Done || SDKFailed(e.code) || !e.datasets) return false;
        // Names are UTF-16, so the text is converted once and compared unit by unit, with case
        // mattering. An empty text is found in every name.
        const std::u16string wanted = QString::fromUtf8(text.data(), qsizetype(text.size())).toStdU16String();
        e.datasets->Reset();
        for (;;) {
            gdb::IDatasetSP dataset;
            // The end of the data sets and a failure to get the next one both mean that nothing
            // was found.
            if (SDKFailed(e.datasets->Next(dataset.put())) || !dataset) return false;
            gdb::IFeatureDatasetSP features;
            if (SDKFailed(QueryAs(dataset.get(), features)) || !features) return false;
            gdb::IEnumFeatureSP each;
            const SDKResult listed = features->EnumFeatures(nullptr, 0, 0, each.put());
            // A data set without features is passed over; the search goes on in the next one.
            if ((SDKFailed(listed) && listed != SDK_E_NOT_FOUND) || !each) continue;
            each->Reset();
            for (;;) {
                gdb::IFeatureSP feature;
                const SDKResult next = each->Next(feature.put());
                // Leaves this data set only; the outer loop takes the next.
                if (SDKFailed(next) || !feature) break;
                int32_t code = 0;
                if (SDKFailed(feature->GetClassCode(&code))) continue;
                // Both preliminary kinds share one class code, so either wish lets the class
                // through and the name markers below separate them.
                if (!((code == kSearchTemporary && temporary) || (code == kSearchPreliminary && (preliminary || epPreliminary)))) continue;
                gdb::IAttributeCollectionSP attributes;
                gdb::IAttributeSP nameAttribute;
                SDKAny name;
                if (SDKFailed(feature->GetAttributes(attributes.put())) || !attributes ||
                    SDKFailed(attributes->GetAttribute(int32_t(aio_info::kObjectName), nameAttribute.put())) || !nameAttribute ||
                    SDKFailed(nameAttribute->GetValue(&name)) || name.type != SDKAny::kString || !name.text)
                    continue;
                const std::u16string& n = *name.text;
                if (n.find(wanted) == std::u16string::npos) continue;
                // With only `epPreliminary` wished, a name holding "(P)" is dropped here and one
                // holding "(EP)" stays, as "(EP)" does not contain "(P)". A name with neither
                // marker passes both tests.
                if (!preliminary && n.find(u"(P)") != std::u16string::npos) continue;
                if (!epPreliminary && n.find(u"(EP)") != std::u16string::npos) continue;
                gdb::IAttributeCollectionSP again;
                if (SDKFailed(feature->GetAttributes(again.put())) || !again) return false;
                gdb::IAttributeSP cellAttribute;
                // A notice without the attribute is skipped, but one whose cell list cannot be
                // read as a string ends the search below.
                if (SDKFailed(again->GetAttribute(int32_t(aio_info::kEncAffected), cellAttribute.put())) || !cellAttribute) {
                    cells.clear();
                    continue;
                }
                SDKAny list;
                if (SDKFailed(cellAttribute->GetValue(&list)) || list.type != SDKAny::kString || !list.text) return false;
                std::u16string rest = *list.text;
                // Cuts at each space, comma or semicolon and drops the empty pieces: "A1, B2"
                // gives "A1", then an empty piece between comma and space, then "B2".
                while (!rest.empty()) {
                    const size_t cut = rest.find_first_of(u" ,;");
                    const std::u16string token = cut == std::u16string::npos ? rest : rest.substr(0, cut);
                    rest = cut == std::u16string::npos ? std::u16string() : rest.substr(cut + 1);
                    if (!token.empty()) cells.push_back(SDKStringToNarrow(token));
                }
                // A list made of separators alone names no cell, and the search goes on to the
                // next notice.
                if (cells.empty()) continue;
                geometry::IEnvelopeSP envelope;
                int32_t west = 0, south = 0, east = 0, north = 0;
                if (SDKFailed(feature->GetEnvelope(envelope.put())) || !envelope ||
                    SDKFailed(envelope->GetCoordinates(geometry::kCoordinatesGeoInt, &west, &south, &east, &north)))
                    return false;
                // The full circle is spread over 2^32 units, so a signed 32-bit coordinate runs
                // from -180 up to just below 180 degrees: 1073741824 units are 90 degrees.
                constexpr double kDegreesPerUnit = 360.0 / 4294967296.0;
                // West above east, as for a notice across 180, is handled by GeoRectCentre.
                const GeoPointDeg centre =
                    GeoRectCentre({west * kDegreesPerUnit, south * kDegreesPerUnit, east * kDegreesPerUnit, north * kDegreesPerUnit});
                lon = centre.lon;
                lat = centre.lat;
                gdb::ObjectID id;
                // The id is what marks the notice as the picked one in the window, so a notice
                // without one is not reported as found.
                if (SDKFailed(feature->GetObjectID(&id)) || id == gdb::kNullObjectID) return false;
                // Without a window the search still succeeds, and just returns the position and
                // the cells.
                if (mOwner) {
                    mOwner->ShowFeatures(ce::GeoPoint{ce::geo::deg2nrm(lon), ce::geo::deg2nrm(lat)}, {feature}, id);
                    // The button is put down before its handler is called, so the handler runs
                    // with the details switched on, after the found notice has been handed to the
                    // window.
                    mOwner->SetDown(mOwner->ButtonDetails, true);
                    mOwner->ButtonDetailsClick(mOwner->ButtonDetails);
                }
                return true;
            }
        }
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace navtor
