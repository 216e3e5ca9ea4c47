// The route generation manager's operations on the engine's port, passage and restriction
// tables, and the [Passages] section of CRoutes.ini.
#include <cmath>
#include <exception>
#include <string>

#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/croutes/EngineData.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "routeexchange/CRoutesManager.h"

namespace korvan::routeexchange {

using namespace korvan::win;
using croutes::RouteTable;

namespace {

// CRoutesManager.cpp has its own copy of this name. Change both together, or the switches and the
// passage settings end up in different files.
constexpr char kSettingsFile[] = "CRoutes.ini";
// The keys are passage positions in name order; the values are 1 for enabled and 0 for closed.
constexpr char kPassagesSection[] = "Passages";

Variant Field(int32_t number) { return Variant(number); }

// A value that is not text reads as an empty string with S_OK, whereas the number readers answer
// DISP_E_TYPEMISMATCH for a value they cannot convert. When the field cannot be read, `out` stays
// as it was.
HRESULT ReadText(RouteTable& t, int32_t field, std::string& out)
{
    Variant v;
    const HRESULT hr = t.ReadField(Field(field), v);
    if (hr < 0) return hr;
    const auto* text = v.Get<std::string>();
    out = text ? *text : std::string();
    return S_OK;
}

HRESULT ReadNumber(RouteTable& t, int32_t field, double& out)
{
    Variant v;
    const HRESULT hr = t.ReadField(Field(field), v);
    if (hr < 0) return hr;
    out = 0.0;
    return v.ToDouble(out) < 0 ? DISP_E_TYPEMISMATCH : S_OK;
}

HRESULT ReadWhole(RouteTable& t, int32_t field, int32_t& out)
{
    Variant v;
    const HRESULT hr = t.ReadField(Field(field), v);
    if (hr < 0) return hr;
    out = 0;
    return v.ToInt32(out) < 0 ? DISP_E_TYPEMISMATCH : S_OK;
}

// The end of a walk: S_OK when the move answered "no further record".
HRESULT WalkEnd(HRESULT move) { return move == S_FALSE ? S_OK : E_FAIL; }

}  // namespace

// Narrows the table by filters, then walks it in name order. No record after filtering gives
// E_FAIL, but S_OK can still come with an empty list when the walk skips each record. An error on
// the way leaves the ports read so far in `ports`.
HRESULT CRoutesManager::GetPorts(std::vector<TCRoutesPort>* ports, const std::string& country, const std::string& name)
{
    using namespace croutes;
    if (!Ready()) return OLE_E_BLANK;
    if (!ports) return E_POINTER;
    ports->clear();
    std::unique_ptr<RouteTable> table;
    HRESULT hr = Engine_->OpenPorts(table);
    if (hr < 0) return hr;
    if (!name.empty() && (hr = table->Filter(Field(kPortName), Variant(name))) < 0) return hr;
    if (!country.empty() && (hr = table->Filter(Field(kPortCountry), Variant(country))) < 0) return hr;
    int32_t count = 0;
    if ((hr = table->RecordCount(count)) < 0) return hr;
    if (count == 0) return E_FAIL;
    if ((hr = table->Sort(kPortName, 1)) < 0) return hr;
    HRESULT move = table->Move(kMoveFirst);
    for (; move == S_OK; move = table->Move(kMoveNext)) {
        if (!country.empty()) {
            std::string have;
            if ((hr = ReadText(*table, kPortCountry, have)) < 0) return hr;
            // The filter's idea of a match is not relied on for the country: only an exactly equal
            // text gets in. The name has no such second check.
            if (have != country) continue;
        }
        int32_t flags = 0;
        if ((hr = ReadWhole(*table, kPortFlags, flags)) < 0) return hr;
        if ((flags & 1) == 0 && EngineVersion() < kEngineVersionSignedResults) continue;
        TCRoutesPort port;
        double lat = 0, lon = 0;
        if ((hr = ReadText(*table, kPortName, port.Name)) < 0) return hr;
        if ((hr = ReadNumber(*table, kPortLatitude, lat)) < 0) return hr;
        if ((hr = ReadNumber(*table, kPortLongitude, lon)) < 0) return hr;
        port.Position = {ce::geo::deg2nrm(lon), ce::geo::deg2nrm(lat)};
        ports->push_back(std::move(port));
    }
    return WalkEnd(move);
}

// Appends to `countries` without clearing it, so a caller who wants only this table's countries
// must pass an empty list.
HRESULT CRoutesManager::GetCountries(std::vector<std::string>& countries)
{
    using namespace croutes;
    if (!Ready()) return OLE_E_BLANK;
    std::unique_ptr<RouteTable> table;
    HRESULT hr = Engine_->OpenPorts(table);
    if (hr < 0) return hr;
    if ((hr = table->Sort(kPortCountry, 1)) < 0) return hr;
    HRESULT move = table->Move(kMoveFirst);
    int32_t count = 0;
    if ((hr = table->RecordCount(count)) < 0) return hr;
    if (count == 0) return E_FAIL;
    std::string last;
    for (; move == S_OK; move = table->Move(kMoveNext)) {
        std::string country;
        if ((hr = ReadText(*table, kPortCountry, country)) < 0) return hr;
        // Comparing with the record before is enough because the table is sorted by country: A, A,
        // B gives A, B. `last` starts empty, so records without a country add no entry when they
        // come first.
        if (country != last) countries.push_back(country);
        last = country;
    }
    return WalkEnd(move);
}

HRESULT CRoutesManager::GetPortDetails(const std::string& name, TCRoutesPortDetails* d)
{
    using namespace croutes;
    if (!Ready()) return OLE_E_BLANK;
    if (!d) return E_POINTER;
    if (name.empty()) return E_INVALIDARG;
    std::unique_ptr<RouteTable> table;
    HRESULT hr = Engine_->OpenPorts(table);
    if (hr < 0) return hr;
    if ((hr = table->Sort(kPortName, 1)) < 0) return hr;
    // Any answer but S_OK ends the call here and is passed on unchanged, a positive one too, with
    // `d` still untouched. A failure further down leaves `d` partly filled.
    if ((hr = table->Find(-1, Field(kPortName), Variant(name))) != S_OK) return hr;
    d->Name = name;
    double lat = 0, lon = 0;
    int32_t flags = 0;
    if ((hr = ReadText(*table, kPortCountry, d->Country)) < 0) return hr;
    if ((hr = ReadNumber(*table, kPortLatitude, lat)) < 0) return hr;
    if ((hr = ReadNumber(*table, kPortLongitude, lon)) < 0) return hr;
    d->Position = {ce::geo::deg2nrm(lon), ce::geo::deg2nrm(lat)};
    if ((hr = ReadNumber(*table, kPortMaxDepth, d->MaxDepth)) < 0) return hr;
    if ((hr = ReadWhole(*table, kPortSize, d->Size)) < 0) return hr;
    if ((hr = ReadText(*table, kPortWeb, d->Web)) < 0) return hr;
    if ((hr = ReadText(*table, kPortEmail, d->Email)) < 0) return hr;
    if ((hr = ReadWhole(*table, kPortFlags, flags)) < 0) return hr;
    // Each mark is one bit of the same number: flags 18 is 16 + 2, which turns on
    // PilotageCompulsory and FixedCranes. Bit 0 is the one GetPorts tests.
    d->FixedCranes = flags & (1 << 1);
    d->MobileCranes = flags & (1 << 2);
    d->FloatingCranes = flags & (1 << 3);
    d->PilotageCompulsory = flags & (1 << 4);
    d->AssistTugs = flags & (1 << 5);
    d->OilTerminal = flags & (1 << 6);
    return S_OK;
}

HRESULT CRoutesManager::GetPassages(std::vector<TCRoutesPassage>* passages)
{
    using namespace croutes;
    if (!Ready()) return OLE_E_BLANK;
    if (!passages) return E_POINTER;
    passages->clear();
    try {
        std::unique_ptr<RouteTable> table;
        HRESULT hr = Engine_->OpenPassages(table);
        if (hr < 0) return hr;
        // SetPassageEnabled and GetPassageOutline move by position in this same name order, and
        // the settings file uses the position as its key. With a different sort in one of them, an
        // index would mean another passage.
        if ((hr = table->Sort(kPassageName, 1)) < 0) return hr;
        HRESULT move = table->Move(kMoveFirst);
        int32_t count = 0;
        if ((hr = table->RecordCount(count)) < 0) return hr;
        if (count == 0) return E_FAIL;
        const IniFile ini(ProgramPath(kSettingsFile));
        for (; move == S_OK; move = table->Move(kMoveNext)) {
            TCRoutesPassage p;
            if ((hr = table->CurrentPosition(p.Index)) < 0) return hr;
            if ((hr = ReadText(*table, kPassageName, p.Name)) < 0) return hr;
            Variant closed;
            if ((hr = table->ReadField(Field(kPassageClosed), closed)) < 0) return hr;
            int32_t closedValue = 0;
            closed.ToInt32(closedValue);
            p.Enabled = closedValue == 0;
            const int setting = ini.ReadInteger(kPassagesSection, std::to_string(p.Index), -1);
            // The officer's stored setting wins over the engine's. No key (-1), or a number other
            // than 0 and 1, changes nothing. An open passage with setting 0 gets 1 written and
            // Enabled false; a closed one with setting 1 gets 0 written and Enabled true.
            if ((p.Enabled && setting == 0) || (!p.Enabled && setting == 1)) {
                // Keep the type of value the engine holds.
                const Variant value = closed.Is<double>() ? Variant(setting == 0 ? 1.0 : 0.0) : Variant(int32_t(setting == 0 ? 1 : 0));
                if ((hr = table->WriteField(Field(kPassageClosed), value)) < 0) return hr;
                if ((hr = table->SaveChanges()) < 0) return hr;
                p.Enabled = setting == 1;
            }
            passages->push_back(std::move(p));
        }
        return WalkEnd(move);
    } catch (const std::exception& e) {
        LogError("CRoutesManager::GetPassages", e.what());
        return E_FAIL;
    }
}

HRESULT CRoutesManager::SetPassageEnabled(int32_t index, bool enabled)
{
    using namespace croutes;
    if (!Ready()) return OLE_E_BLANK;
    std::unique_ptr<RouteTable> table;
    HRESULT hr = Engine_->OpenPassages(table);
    if (hr < 0) return hr;
    int32_t count = 0;
    if ((hr = table->Sort(kPassageName, 1)) < 0 || (hr = table->RecordCount(count)) < 0) return hr;
    if (count == 0 || index < 0 || index >= count) return E_FAIL;
    if (table->Move(index) != S_OK) return E_FAIL;
    int32_t closed = 0;
    if ((hr = ReadWhole(*table, kPassageClosed, closed)) < 0) return hr;
    if ((closed == 0) == enabled) return S_OK;
    if ((hr = table->WriteField(Field(kPassageClosed), Variant(int32_t(enabled ? 0 : 1)))) < 0) return hr;
    if ((hr = table->SaveChanges()) < 0) return hr;
    // Read back before the settings file is written, so that only a state the engine really holds
    // is stored for GetPassages to apply later.
    if ((hr = ReadWhole(*table, kPassageClosed, closed)) < 0) return hr;
    if ((closed == 0) != enabled) return E_FAIL;
    try {
        IniFile(ProgramPath(kSettingsFile)).WriteString(kPassagesSection, std::to_string(index), enabled ? "1" : "0");
    } catch (const std::exception& e) {
        // A failed file write is only logged. The engine has already switched the passage, so the
        // answer stays S_OK although the setting was not stored.
        LogError("CRoutesManager::SetPassageEnabled", e.what());
    }
    return S_OK;
}

HRESULT CRoutesManager::GetPassageOutline(int32_t index, std::vector<ce::GeoPoint>* outline)
{
    using namespace croutes;
    if (!Ready()) return OLE_E_BLANK;
    if (index < 0 || !outline) return E_INVALIDARG;
    std::unique_ptr<RouteTable> table;
    if (Engine_->OpenPassages(table) < 0) return E_FAIL;
    int32_t count = 0;
    if (table->Sort(kPassageName, 1) < 0 || table->RecordCount(count) < 0) return E_FAIL;
    if (count == 0 || index >= count) return E_INVALIDARG;
    Variant v;
    if (table->Move(index) != S_OK || table->ReadField(Field(kPassageOutline), v) < 0) return E_FAIL;
    const auto* pairs = v.Get<std::vector<int32_t>>();
    // The numbers are longitude and latitude in turn, taken over without conversion: six numbers
    // give three points. An odd count is refused because the loop reads two at a time. The points
    // are appended, so SelectPassage empties its list first.
    if (!pairs || pairs->size() % 2 != 0) return E_FAIL;
    for (std::size_t i = 0; i < pairs->size(); i += 2) outline->push_back({(*pairs)[i], (*pairs)[i + 1]});
    return S_OK;
}

HRESULT CRoutesManager::SelectPassage(int32_t index)
{
    if (!Ready()) return OLE_E_BLANK;
    if (index < 0) return E_INVALIDARG;
    // A negative index has returned above and leaves the present outline alone. From here on the
    // old outline is gone, and a failure also switches the outline's display off.
    PassageOutline_.clear();
    if (GetPassageOutline(index, &PassageOutline_) >= 0) {
        ShowPassageOutline_ = true;
        return S_OK;
    }
    ShowPassageOutline_ = false;
    return E_FAIL;
}

HRESULT CRoutesManager::AddRestriction(const ce::GeoPoint* a, const ce::GeoPoint* b)
{
    using namespace croutes;
    if (!Ready()) return OLE_E_BLANK;
    if (!a || !b || *a == *b) return E_INVALIDARG;
    try {
        std::unique_ptr<RouteTable> table;
        if (Engine_->OpenRestrictions(table) < 0) return E_FAIL;
        TCRoutesRestriction r;
        r.Start = *a;
        r.End = *b;
        double distanceNm = 0, courseRad = 0;
        ce::geo::RL_InvPosComputation(*a, *b, &distanceNm, &courseRad);
        const double courseDeg = ce::geo::rad2deg(courseRad);
        // Goes kRestrictionHalfWidthNm from one end of the line at a right angle to its course.
        // For a line due east, course 90, the right corners lie towards 180 (south) and the left
        // ones towards 0 (north).
        auto corner = [&](const ce::GeoPoint& from, double turnDeg, ce::GeoPoint& out) {
            ce::geo::RL_DirPosComputation(from, out, ce::geo::deg2rad(courseDeg + turnDeg), kRestrictionHalfWidthNm);
        };
        corner(*a, 90, r.StartRight);
        corner(*a, -90, r.StartLeft);
        corner(*b, -90, r.EndLeft);
        corner(*b, 90, r.EndRight);
        int32_t count = 0;
        if (table->RecordCount(count) < 0 || table->AddRecord() < 0) return E_FAIL;
        std::vector<int32_t> ring;
        // The order goes round the rectangle, right then left at the start, left then right at the
        // end, so that its sides do not cross. The first corner is repeated to close the ring:
        // five points, ten numbers.
        for (const ce::GeoPoint& p : {r.StartRight, r.StartLeft, r.EndLeft, r.EndRight, r.StartRight}) {
            ring.push_back(p.lon);
            ring.push_back(p.lat);
        }
        if (table->WriteField(Field(kRestrictionName), Variant(std::to_string(Restrictions_.size() + 1))) < 0 ||
            table->WriteField(Field(kRestrictionKind), Variant(int32_t(1))) < 0 ||
            table->WriteField(Field(kRestrictionOutline), Variant(std::move(ring))) < 0 || table->SaveChanges() < 0)
            return E_FAIL;
        // Added only after the table has been saved, because DeleteRestriction takes entry i of
        // this list to be record i of the table.
        Restrictions_.push_back(r);
        return S_OK;
    } catch (const std::exception& e) {
        LogError("CRoutesManager::AddRestriction", e.what());
        return E_FAIL;
    }
}

bool CRoutesManager::DeleteRestriction(const TCRoutesRestriction& element)
{
    if (!Ready()) return false;
    try {
        std::unique_ptr<RouteTable> table;
        int32_t count = 0;
        if (Engine_->OpenRestrictions(table) < 0 || table->RecordCount(count) < 0) return false;
        if (count == 0) return true;
        // The position comes from the element's address, so an equal copy will not do. A reference
        // to the third entry gives 2, and the same number then selects the table record.
        const auto position = &element - Restrictions_.data();
        if (position < 0 || std::size_t(position) >= Restrictions_.size() || position >= count) return false;
        if (table->Move(int32_t(position)) != S_OK || table->DeleteCurrent() < 0 || table->SaveChanges() < 0) return false;
        // Erased only after the table has saved the deletion. The reference `element` is invalid
        // from here on, so the caller must not use it again.
        Restrictions_.erase(Restrictions_.begin() + position);
        return true;
    } catch (const std::exception& e) {
        LogError("CRoutesManager::DeleteRestriction", e.what());
        return false;
    }
}

HRESULT CRoutesManager::ClearRestrictions()
{
    if (!Ready()) return OLE_E_BLANK;
    try {
        std::unique_ptr<RouteTable> table;
        int32_t count = 0;
        if (Engine_->OpenRestrictions(table) < 0 || table->RecordCount(count) < 0) return E_FAIL;
        // The table's own count, read again after each saved delete, ends the loop. The list is
        // tested separately because it may hold fewer entries, and pop_back on an empty vector is
        // undefined.
        while (count > 0) {
            if (table->DeleteCurrent() < 0 || table->SaveChanges() < 0) return E_FAIL;
            if (!Restrictions_.empty()) Restrictions_.pop_back();
            if (table->RecordCount(count) < 0) return E_FAIL;
        }
        return S_OK;
    } catch (const std::exception& e) {
        LogError("CRoutesManager::ClearRestrictions", e.what());
        return E_FAIL;
    }
}

}  // namespace korvan::routeexchange
