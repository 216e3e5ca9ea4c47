#pragma once
// The route generation engine: an outside component that computes sea routes over one chart
// database and keeps three tables (ports, passages, restrictions). The program asks its
// installation for an engine and goes on without route generation when none is installed.
//
// Every call answers an HRESULT; a negative one is a refusal or a failure.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/win/Com.h"

namespace ce {
class Database;
}

namespace korvan::croutes {

using korvan::win::HRESULT;
using korvan::win::Variant;

// The engine's options (SetOption, GetOption).
enum class EngineOption : int32_t {
    Draught = 0,    // double, metres 0..kMaxDraughtM; 0 routes without the draught
    Inshore = 1,    // int 1/0: inshore legs allowed
    Reserved = 3,   // int, always 0
    Rivers = 4,     // int 1/0: river legs allowed
    Deepwater = 5,  // int 1/0: deep water preferred
};
inline constexpr double kMaxDraughtM = 50.0;

// Record positions of RouteTable::Move.
inline constexpr int32_t kMoveFirst = -1;
inline constexpr int32_t kMoveNext = -2;

// One of the engine's tables: records of numbered fields, walked in the current order (the
// order of the last Sort, narrowed by the Filters since it was opened).
class RouteTable {
public:
    virtual ~RouteTable() = default;
    // kMoveFirst, kMoveNext or a position of the current order: S_OK positioned, S_FALSE no
    // such record (the end of a walk).
    virtual HRESULT Move(int32_t position) = 0;
    // The first record of the current order whose field equals the value: S_OK and positioned
    // on it, S_FALSE when there is none.
    virtual HRESULT Find(int32_t start, const Variant& field, const Variant& value) = 0;
    // Keeps in the current order the records whose text field begins with the value, without
    // regard to case.
    virtual HRESULT Filter(const Variant& field, const Variant& value) = 0;
    virtual HRESULT Sort(int32_t field, int32_t ascending) = 0;
    // Hands what was written to the engine.
    virtual HRESULT SaveChanges() = 0;
    // A new record at the end, which becomes the current one.
    virtual HRESULT AddRecord() = 0;
    virtual HRESULT DeleteCurrent() = 0;
    virtual HRESULT ReadField(const Variant& field, Variant& out) = 0;
    virtual HRESULT WriteField(const Variant& field, const Variant& value) = 0;
    virtual HRESULT RecordCount(int32_t& out) = 0;
    virtual HRESULT CurrentPosition(int32_t& out) = 0;
};

class RouteEngine {
public:
    virtual ~RouteEngine() = default;
    // Gives the engine the chart database it routes over; negative: it cannot work on it.
    virtual HRESULT AttachDatabase(const std::shared_ptr<ce::Database>& database) = 0;
    // A path between two positions (degrees): the answer holds its point records
    // (PointRecord.h) one after the other, or nothing.
    virtual HRESULT ComputePath(double startLatDeg, double startLonDeg, double endLatDeg, double endLonDeg,
                                std::optional<std::vector<uint8_t>>& answer) = 0;
    virtual HRESULT GetOption(int32_t option, Variant& out) = 0;
    virtual HRESULT SetOption(int32_t option, const Variant& value) = 0;
    virtual HRESULT OpenPassages(std::unique_ptr<RouteTable>& out) = 0;
    virtual HRESULT OpenPorts(std::unique_ptr<RouteTable>& out) = 0;
    virtual HRESULT OpenRestrictions(std::unique_ptr<RouteTable>& out) = 0;
};

// Where the program's engine comes from.
class RouteEngineInstall {
public:
    virtual ~RouteEngineInstall() = default;
    // S_OK with a new engine; otherwise the creation error, and no engine.
    virtual HRESULT CreateEngine(std::unique_ptr<RouteEngine>& out) = 0;
};

// An installation without an engine (Platform.ini [Outside] croutes=off): creation answers
// REGDB_E_CLASSNOTREG.
class NoRouteEngineInstall final : public RouteEngineInstall {
public:
    HRESULT CreateEngine(std::unique_ptr<RouteEngine>& out) override;
};

}  // namespace korvan::croutes
