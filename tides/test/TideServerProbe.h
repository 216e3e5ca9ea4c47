#pragma once
// Test support of the tide manager: the server of a fixture station file behind a journal that
// records every call, can answer a call in the test's own words, can hold the predictions of
// the worker at a gate, and can refuse server objects; and a main window that counts the
// worker's messages.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "outside/tideserver/LocalTideServerInstall.h"
#include "tides/TidesNeeds.h"

namespace korvan::tides::test {

using korvan::win::HRESULT;

struct ServerJournal {
    std::mutex mutex;
    std::vector<std::string> calls;  // "GetPredictions <list> <start> <end> <interval>", ...
    // An answer of the test's own for a call ("FindStationsInArea", "GetStationDetails", ...);
    // none passes the call on to the fixture server.
    std::function<std::optional<std::string>(const std::string& operation)> answer;
    int serversAllowed = 1000;  // creations after this many fail
    int serversMade = 0;
    // While closed, GetPredictions waits; `waiting` counts the calls held.
    bool gateOpen = true;
    int waiting = 0;
    std::condition_variable gate;

    void Record(std::string call);
    std::vector<std::string> Calls();
    std::vector<std::string> CallsOf(const std::string& operation);
    void Close();
    void Open();
    // Waits until `count` prediction calls are held at the closed gate.
    bool WaitUntilHeld(int count);
};

class ProbeInstall final : public tideserver::TideServerInstall {
public:
    ProbeInstall(std::string stationFile, ServerJournal& journal) : real_(std::move(stationFile)), journal_(journal) {}
    HRESULT CreateServer(std::unique_ptr<tideserver::TideServer>& out) override;

private:
    tideserver::LocalTideServerInstall real_;
    ServerJournal& journal_;
};

class CountingWindow final : public MainWindowForTides {
public:
    void PostTideMapDataReady() override;
    // Waits until `count` messages have come.
    bool WaitForPosts(int count);
    int Posts();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int posts_ = 0;
};

}  // namespace korvan::tides::test
