/*
 * Runs the route generation engine from attachment to release and turns lists of stops into
 * routes. Init creates the engine, attaches the chart database, loads the switches and pushes the
 * options, and marks the manager initialised only at the end; UnInit undoes this and also cleans
 * up after a failed Init. Setters whose option the engine takes send the whole set again through
 * ApplyOptions. GenerateLegs and GenerateRoute share CheckStops and both compute through CalcPath,
 * the first into the held preview legs, the second into the caller's list.
 */
#include "routeexchange/CRoutesManager.h"

#include <exception>
#include <optional>

#include "outside/chartengine/geo/Units.h"
#include "outside/croutes/PointRecord.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::routeexchange {

using namespace korvan::win;

namespace {

constexpr char kSettingsFile[] = "CRoutes.ini";
constexpr char kConfig[] = "Config";

}  // namespace

CRoutesManager::~CRoutesManager()
{
    if (Initialized_) UnInit();
}

HRESULT CRoutesManager::Init(const std::string& baseName, const std::shared_ptr<ce::Database>& database)
{
    // A second call while attached keeps the recorded base, so that closing that base still
    // finds it and detaches the engine.
    if (Initialized_) return S_OK;
    DatabaseName_.clear();
    if (!database) return E_POINTER;
    if (!engineInstall_) {
        LogError("CRoutesManager::Init", "no engine installation is connected");
        return E_UNEXPECTED;
    }
    try {
        HRESULT hr = engineInstall_->CreateEngine(Engine_);
        if (hr >= 0 && !Engine_) hr = E_POINTER;
        if (hr < 0) {
            Trace("CRoutesManager::Init", "no route generation engine: " + std::string(SystemMessageText(hr)));
            UnInit();
            return hr;
        }
        hr = Engine_->AttachDatabase(database);
        if (hr < 0) {
            LogError("CRoutesManager::Init", "the engine cannot work on " + baseName);
            UnInit();
            return hr;
        }
        // The settings must be loaded before the options are pushed, or the engine would start
        // without the stored switches. An unreadable file does not fail Init: LoadSettings logs it
        // and the present values are sent.
        LoadSettings();
        hr = ApplyOptions();
        if (hr < 0) {
            LogError("CRoutesManager::Init", "the engine refused the routing options");
            UnInit();
            return hr;
        }
    } catch (const std::exception& e) {
        LogError("CRoutesManager::Init", e.what());
        UnInit();
        return E_UNEXPECTED;
    }
    // Set last, because Ready() tests this flag: path calls answer OLE_E_BLANK until the engine
    // has taken both database and options. ApplyOptions tests only Engine_ and so already works
    // above.
    Initialized_ = true;
    DatabaseName_ = baseName;
    return S_OK;
}

void CRoutesManager::UnInit()
{
    Engine_.reset();
    Restrictions_.clear();
    PassageOutline_.clear();
    Legs_.clear();
    Initialized_ = false;
    DatabaseName_.clear();
}

std::string CRoutesManager::ReadUseDatabase()
{
    try {
        return IniFile(ProgramPath(kSettingsFile)).ReadString(kConfig, "use_database", "");
    } catch (const std::exception& e) {
        LogError("CRoutesManager::ReadUseDatabase", e.what());
        return {};
    }
}

void CRoutesManager::LoadSettings()
{
    try {
        const IniFile ini(ProgramPath(kSettingsFile));
        // -1 stands for "no value" and leaves the field alone: a missing UseInshore stays at its
        // initial true, 0 makes it false and 5 makes it true.
        auto load = [&](const char* key, bool& field) {
            const int v = ini.ReadInteger(kConfig, key, -1);
            if (v != -1) field = v != 0;
        };
        load("UseInshore", UseInshore_);
        load("UseRivers", UseRivers_);
        load("UseDeepwater", UseDeepwater_);
        load("UseDeviation", UseDeviation_);
        load("IgnoreDraft", IgnoreDraft_);
    } catch (const std::exception& e) {
        LogError("CRoutesManager::LoadSettings", e.what());
    }
}

void CRoutesManager::SaveSettings()
{
    try {
        IniFile ini(ProgramPath(kSettingsFile));
        ini.WriteBool(kConfig, "UseInshore", UseInshore_);
        ini.WriteBool(kConfig, "UseRivers", UseRivers_);
        ini.WriteBool(kConfig, "UseDeepwater", UseDeepwater_);
        ini.WriteBool(kConfig, "UseDeviation", UseDeviation_);
        ini.WriteBool(kConfig, "IgnoreDraft", IgnoreDraft_);
    } catch (const std::exception& e) {
        LogError("CRoutesManager::SaveSettings", e.what());
    }
}

HRESULT CRoutesManager::ApplyOptions()
{
    using croutes::EngineOption;
    if (!Engine_) return E_POINTER;
    // Ignoring the draught means sending 0.0, while Draught_ keeps the real figure: with 7.5
    // stored and IgnoreDraft_ on the engine gets 0.0, and 7.5 again once it is off. The switches
    // go as int32_t, the type EngineSwitch reads back.
    const std::pair<EngineOption, Variant> options[] = {
        {EngineOption::Inshore, int32_t(UseInshore_)},
        {EngineOption::Reserved, int32_t(0)},
        {EngineOption::Rivers, int32_t(UseRivers_)},
        {EngineOption::Deepwater, int32_t(UseDeepwater_)},
        {EngineOption::Draught, IgnoreDraft_ ? 0.0 : Draught_},
    };
    // A refusal does not take back what was sent before it: if Rivers is refused, Inshore and
    // Reserved are already set, while Deepwater and Draught have not been sent.
    for (const auto& [option, value] : options) {
        const HRESULT hr = Engine_->SetOption(int32_t(option), value);
        if (hr < 0) return hr;
    }
    return S_OK;
}

bool CRoutesManager::SetSwitch(bool& field, bool on, croutes::EngineOption option)
{
    if (field == on) return true;
    field = on;
    // The result is left aside because the read-back below decides. A refusal of some later
    // option, such as the draught, therefore does not fail a switch that the engine did take.
    ApplyOptions();
    const std::optional<bool> held = EngineSwitch(option);
    if (!held || *held != on) return false;
    SaveSettings();
    return true;
}

std::optional<bool> CRoutesManager::EngineSwitch(croutes::EngineOption option) const
{
    Variant back;
    if (!Engine_ || Engine_->GetOption(int32_t(option), back) < 0) return std::nullopt;
    const auto* v = back.Get<int32_t>();
    if (!v) return std::nullopt;
    return *v != 0;
}

bool CRoutesManager::SetUseInshore(bool on) { return SetSwitch(UseInshore_, on, croutes::EngineOption::Inshore); }
bool CRoutesManager::SetUseRivers(bool on) { return SetSwitch(UseRivers_, on, croutes::EngineOption::Rivers); }
bool CRoutesManager::SetUseDeepwater(bool on) { return SetSwitch(UseDeepwater_, on, croutes::EngineOption::Deepwater); }

bool CRoutesManager::SetUseDeviation(bool on)
{
    UseDeviation_ = on;
    SaveSettings();
    return true;
}

bool CRoutesManager::SetIgnoreDraft(bool on)
{
    if (IgnoreDraft_ != on) {
        IgnoreDraft_ = on;
        ApplyOptions();
        SaveSettings();
    }
    return true;
}

HRESULT CRoutesManager::SetDraught(double metres)
{
    // Stored even without an engine, when the answer is E_POINTER; the next Init then sends it.
    Draught_ = metres;
    return ApplyOptions();
}

void CRoutesManager::ClearPassageOutline()
{
    PassageOutline_.clear();
    ShowPassageOutline_ = false;
}

HRESULT CRoutesManager::CalcPath(const ce::GeoPoint* from, const ce::GeoPoint* to, std::vector<TCRoutesWaypoint>* points)
{
    if (!Ready()) return OLE_E_BLANK;
    if (!from || !to || !points || from == to) return E_POINTER;
    if (*from == *to) return E_INVALIDARG;
    std::optional<std::vector<uint8_t>> answer;
    const HRESULT hr = Engine_->ComputePath(ce::geo::nrm2deg(from->lat), ce::geo::nrm2deg(from->lon),
                                            ce::geo::nrm2deg(to->lat), ce::geo::nrm2deg(to->lon), answer);
    const bool failed = EngineVersion() >= kEngineVersionSignedResults ? hr < 0 : hr != 0;
    if (failed) return hr;
    if (answer) {
        // The division drops an incomplete record at the end. Fewer than two records make no path,
        // so nothing is appended for them.
        const std::size_t count = answer->size() / croutes::kPointRecordSize;
        if (count >= 2)
            for (std::size_t i = 0; i < count; ++i) {
                const croutes::PointRecord r = croutes::ReadPointRecord(*answer, i);
                // With flags 5 both marks are set; with 1 only the last one is, the same pair that
                // BuildLeg gives its fallback points.
                points->push_back({r.position, r.laneWidthM, (r.flags & 4u) != 0, (r.flags & 1u) != 0});
            }
    }
    return points->empty() ? E_FAIL : S_OK;
}

HRESULT CRoutesManager::CheckStops(const std::vector<TCRoutesStop>* stops, const ce::GeoPoint* ownShip) const
{
    if (!Ready()) return OLE_E_BLANK;
    if (!stops || stops->empty() || !ownShip) return E_INVALIDARG;
    const TCRoutesStop& first = stops->front();
    if (stops->size() == 1) return first.Kind == kStopPort ? S_OK : E_INVALIDARG;
    // One stop away from the first is enough: A, B, A passes, while A, A, A is refused because no
    // leg could come of it.
    for (const TCRoutesStop& s : *stops)
        if (!(s.Position == first.Position)) return S_OK;
    return E_INVALIDARG;
}

void CRoutesManager::BuildLeg(const ce::GeoPoint& from, const ce::GeoPoint& to)
{
    TCRoutesLeg leg;
    const HRESULT hr = CalcPath(&from, &to, &leg.Points);
    if (hr < 0) {
        leg.Points = {{from, 0, false, true}, {to, 0, false, true}};
        leg.Computed = false;
    } else {
        leg.Computed = true;
    }
    Legs_.push_back(std::move(leg));
}

HRESULT CRoutesManager::GenerateLegs(const std::vector<TCRoutesStop>* stops, const ce::GeoPoint* ownShip)
{
    const HRESULT checked = CheckStops(stops, ownShip);
    if (checked < 0) return checked;
    try {
        // Cleared only after the checks, so a refused stop list leaves the earlier preview
        // standing. Own ship exactly on the single port is found after this and leaves the preview
        // empty.
        Legs_.clear();
        if (stops->size() == 1) {
            if (*ownShip == stops->front().Position) return E_FAIL;
            BuildLeg(*ownShip, stops->front().Position);
            return S_OK;
        }
        ce::GeoPoint start = stops->front().Position;
        for (std::size_t i = 1; i < stops->size(); ++i) {
            const ce::GeoPoint& at = (*stops)[i].Position;
            // `start` moves on only when a leg is built, so repeats drop out: A, A, B, C gives A-B
            // and B-C.
            if (at == start) continue;
            BuildLeg(start, at);
            start = at;
        }
        return S_OK;
    } catch (const std::exception& e) {
        LogError("CRoutesManager::GenerateLegs", e.what());
        return E_FAIL;
    }
}

HRESULT CRoutesManager::GenerateRoute(const std::vector<TCRoutesStop>* stops, std::vector<TCRoutesWaypoint>* points,
                                      const ce::GeoPoint* ownShip)
{
    // While the manager is not ready this test is passed over, and CheckStops answers OLE_E_BLANK
    // before `points` is used.
    if (Ready() && !points) return E_INVALIDARG;
    const HRESULT checked = CheckStops(stops, ownShip);
    if (checked < 0) return checked;
    try {
        points->clear();
        if (stops->size() == 1) {
            const ce::GeoPoint to = stops->front().Position;
            if (*ownShip == to) return E_FAIL;
            const ce::GeoPoint from = *ownShip;
            return CalcPath(&from, &to, points) >= 0 ? S_OK : E_FAIL;
        }
        ce::GeoPoint start = stops->front().Position;
        for (std::size_t i = 1; i < stops->size(); ++i) {
            const ce::GeoPoint at = (*stops)[i].Position;
            if (at == start) continue;
            const HRESULT hr = CalcPath(&start, &at, points);
            // The points of the legs before this one stay in `points`, so after a failure the list
            // must not be taken as a route.
            if (hr < 0) return hr;
            start = at;
        }
        return S_OK;
    } catch (const std::exception& e) {
        LogError("CRoutesManager::GenerateRoute", e.what());
        return E_FAIL;
    }
}

}  // namespace korvan::routeexchange
