#pragma once
// The route generation manager: the program's one link to the route generation engine. The
// chart manager makes it, hands it the chart database that route generation is to use when that
// database opens, takes it back when the database closes, and destroys it. The route
// generation window, the draught control and the chart overlay use it while it is initialised.
//
// It keeps the routing options in CRoutes.ini [Config] (and the passages switched by the
// officer in [Passages]) and pushes them to the engine, computes the legs between the stops of
// a route, and holds what the chart overlay draws: the preview legs, the restriction lines and
// the selected passage's outline.
//
// Results are HRESULTs; OLE_E_BLANK while the manager is not initialised or has no engine.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "outside/croutes/RouteEngine.h"
#include "platform/win/Com.h"
#include "routeexchange/CRoutesTypes.h"

namespace ce {
class Database;
}

namespace korvan::routeexchange {

using korvan::win::HRESULT;

// The chart engine version from which a compute-path answer counts as failed only when negative
// (before it, any answer but 0) and every port is listed (before it, only ports of flag bit 0).
inline constexpr int32_t kEngineVersionSignedResults = 406;

class CRoutesManager {
public:
    CRoutesManager() = default;
    ~CRoutesManager();
    CRoutesManager(const CRoutesManager&) = delete;
    CRoutesManager& operator=(const CRoutesManager&) = delete;

    // The installation the engine is made from; connected once by the program before the first
    // Init.
    void ConnectEngineInstall(croutes::RouteEngineInstall& install) { engineInstall_ = &install; }
    bool EngineInstallConnected() const { return engineInstall_ != nullptr; }
    // The chart engine's version number as the program detected it (read at each use).
    void ConnectEngineVersion(const int32_t& version) { engineVersion_ = &version; }

    // Makes the engine, gives it the chart database of that name, loads the settings and pushes
    // the options. S_OK without change when initialised already (the name it has is kept);
    // E_POINTER without a database; the creation error (REGDB_E_CLASSNOTREG when no engine is
    // installed), the engine's refusal or an option refused, each leaving it not initialised.
    HRESULT Init(const std::string& baseName, const std::shared_ptr<ce::Database>& database);
    // Lets the engine go and empties the restrictions, the passage outline and the legs.
    void UnInit();

    // The [Config] use_database value of CRoutes.ini in the program folder: the name of the
    // chart database that route generation is to use; empty when absent or unreadable.
    static std::string ReadUseDatabase();
    // CRoutes.ini [Config]: the five switches. A missing key or one that is not a number keeps
    // the switch; 0 clears it, any other number sets it. File errors are logged.
    void LoadSettings();
    void SaveSettings();

    // Sends the options in the engine's order (inshore, 3, rivers, deep water, draught); the
    // first refusal ends it. E_POINTER without an engine.
    HRESULT ApplyOptions();
    // Store the switch, apply the options and read the switch's own option back: true and saved
    // when the engine holds the new value; false otherwise (the field keeps the new value).
    bool SetUseInshore(bool on);
    bool SetUseRivers(bool on);
    bool SetUseDeepwater(bool on);
    // The switch as the engine holds it; nullopt when it does not answer.
    std::optional<bool> EngineSwitch(croutes::EngineOption option) const;
    bool SetUseDeviation(bool on);
    bool SetIgnoreDraft(bool on);
    // Stores the draught (metres) and answers ApplyOptions.
    HRESULT SetDraught(double metres);

    // One path appended to `points`: E_POINTER for a missing argument or from and to the same
    // object, E_INVALIDARG for equal positions, the engine's failure unchanged, E_FAIL when
    // `points` is still empty afterwards.
    HRESULT CalcPath(const ce::GeoPoint* from, const ce::GeoPoint* to, std::vector<TCRoutesWaypoint>* points);
    // The preview: one leg between each two stops of different position (the first from own
    // ship when there is a single port stop); a leg the engine cannot compute is a straight
    // fallback leg.
    HRESULT GenerateLegs(const std::vector<TCRoutesStop>* stops, const ce::GeoPoint* ownShip);
    // The final route as one point list; the first leg that fails ends it with its result.
    HRESULT GenerateRoute(const std::vector<TCRoutesStop>* stops, std::vector<TCRoutesWaypoint>* points,
                          const ce::GeoPoint* ownShip);

    // Ports, passages and restrictions (the engine's tables).
    HRESULT GetPorts(std::vector<TCRoutesPort>* ports, const std::string& country, const std::string& name);
    HRESULT GetCountries(std::vector<std::string>& countries);
    HRESULT GetPortDetails(const std::string& name, TCRoutesPortDetails* details);
    HRESULT GetPassages(std::vector<TCRoutesPassage>* passages);
    HRESULT SetPassageEnabled(int32_t index, bool enabled);
    HRESULT GetPassageOutline(int32_t index, std::vector<ce::GeoPoint>* outline);
    HRESULT SelectPassage(int32_t index);
    HRESULT AddRestriction(const ce::GeoPoint* a, const ce::GeoPoint* b);
    // `element` must be one of Restrictions().
    bool DeleteRestriction(const TCRoutesRestriction& element);
    HRESULT ClearRestrictions();

    // The name of the attached chart database; empty while not initialised.
    const std::string& DatabaseName() const { return DatabaseName_; }
    bool Initialized() const { return Initialized_; }
    bool HasEngine() const { return Engine_ != nullptr; }
    bool UseInshore() const { return UseInshore_; }
    bool UseRivers() const { return UseRivers_; }
    bool UseDeepwater() const { return UseDeepwater_; }
    bool UseDeviation() const { return UseDeviation_; }
    bool IgnoreDraft() const { return IgnoreDraft_; }
    double Draught() const { return Draught_; }
    const std::vector<TCRoutesRestriction>& Restrictions() const { return Restrictions_; }
    bool ShowPassageOutline() const { return ShowPassageOutline_; }
    const std::vector<ce::GeoPoint>& PassageOutline() const { return PassageOutline_; }
    const std::vector<TCRoutesLeg>& Legs() const { return Legs_; }
    // What the route generation window empties when it hides or closes its options page.
    void ClearPassageOutline();
    void ClearLegs() { Legs_.clear(); }

private:
    bool Ready() const { return Initialized_ && Engine_ != nullptr; }
    int32_t EngineVersion() const { return engineVersion_ ? *engineVersion_ : kEngineVersionSignedResults; }
    // Stores a switch, applies the options and checks the engine's read-back of `option`.
    bool SetSwitch(bool& field, bool on, croutes::EngineOption option);
    // One leg of the preview from `from` to `to`, a fallback leg when it cannot be computed.
    void BuildLeg(const ce::GeoPoint& from, const ce::GeoPoint& to);
    // The stop-list rules shared by GenerateLegs and GenerateRoute.
    HRESULT CheckStops(const std::vector<TCRoutesStop>* stops, const ce::GeoPoint* ownShip) const;

    std::string DatabaseName_;
    bool Initialized_ = false;
    bool UseInshore_ = true;
    bool UseRivers_ = false;
    bool UseDeepwater_ = false;
    bool UseDeviation_ = false;
    bool IgnoreDraft_ = false;
    double Draught_ = 0.0;
    std::vector<TCRoutesRestriction> Restrictions_;
    bool ShowPassageOutline_ = false;
    std::vector<ce::GeoPoint> PassageOutline_;
    std::vector<TCRoutesLeg> Legs_;
    std::unique_ptr<croutes::RouteEngine> Engine_;
    croutes::RouteEngineInstall* engineInstall_ = nullptr;
    const int32_t* engineVersion_ = nullptr;
};

}  // namespace korvan::routeexchange
