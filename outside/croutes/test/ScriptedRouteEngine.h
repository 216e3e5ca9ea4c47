#pragma once
// A route engine for the tests of its callers: it answers what the test sets, keeps the
// options it was sent in order, and holds its tables in memory like the engine does.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "outside/croutes/EngineTable.h"
#include "outside/croutes/RouteEngine.h"

namespace korvan::croutes::test {

struct EngineScript {
    HRESULT attachResult = korvan::win::S_OK;
    bool attachThrows = false;
    // The answer of ComputePath (ends in degrees: lat, lon, lat, lon).
    std::function<HRESULT(double, double, double, double, std::optional<std::vector<uint8_t>>&)> path =
        [](double, double, double, double, std::optional<std::vector<uint8_t>>&) { return korvan::win::E_FAIL; };
    // Options refused by SetOption, and read back as this value when set (else as set).
    std::vector<int32_t> refused;
    std::optional<int32_t> readBack;
    bool readFails = false;  // GetOption answers E_FAIL
    std::vector<std::pair<int32_t, Variant>> sent;  // every SetOption, in order
    TableRecords ports{9, {}}, passages{3, {}}, restrictions{3, {}};
    int alive = 0;
    int portOpens = 0;  // the port table opened
    std::shared_ptr<ce::Database> attached;
};

class ScriptedRouteEngine final : public RouteEngine {
public:
    explicit ScriptedRouteEngine(EngineScript& s) : s_(s) { ++s_.alive; }
    ~ScriptedRouteEngine() override { --s_.alive; }
    HRESULT AttachDatabase(const std::shared_ptr<ce::Database>& database) override
    {
        if (s_.attachThrows) throw std::runtime_error("engine fault");
        s_.attached = database;
        return s_.attachResult;
    }
    HRESULT ComputePath(double a, double b, double c, double d, std::optional<std::vector<uint8_t>>& out) override
    {
        return s_.path(a, b, c, d, out);
    }
    HRESULT GetOption(int32_t option, Variant& out) override
    {
        if (s_.readFails) return korvan::win::E_FAIL;
        for (auto it = s_.sent.rbegin(); it != s_.sent.rend(); ++it)
            if (it->first == option) {
                out = s_.readBack && option != 0 ? Variant(*s_.readBack) : it->second;
                return korvan::win::S_OK;
            }
        return korvan::win::E_FAIL;
    }
    HRESULT SetOption(int32_t option, const Variant& value) override
    {
        for (int32_t r : s_.refused)
            if (r == option) return korvan::win::E_INVALIDARG;
        s_.sent.emplace_back(option, value);
        return korvan::win::S_OK;
    }
    HRESULT OpenPassages(std::unique_ptr<RouteTable>& out) override { return Open(s_.passages, out); }
    HRESULT OpenPorts(std::unique_ptr<RouteTable>& out) override
    {
        ++s_.portOpens;
        return Open(s_.ports, out);
    }
    HRESULT OpenRestrictions(std::unique_ptr<RouteTable>& out) override { return Open(s_.restrictions, out); }

private:
    static HRESULT Open(TableRecords& records, std::unique_ptr<RouteTable>& out)
    {
        out = std::make_unique<EngineTable>(records, true, nullptr);
        return korvan::win::S_OK;
    }
    EngineScript& s_;
};

struct ScriptedEngineInstall : RouteEngineInstall {
    EngineScript script;
    HRESULT CreateEngine(std::unique_ptr<RouteEngine>& out) override
    {
        out = std::make_unique<ScriptedRouteEngine>(script);
        return korvan::win::S_OK;
    }
};

}  // namespace korvan::croutes::test
