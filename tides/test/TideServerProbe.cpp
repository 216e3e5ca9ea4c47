/*
 * Wraps a real tide server so that a test can watch and steer the calls made to it. The install
 * hands out wrappers that share one journal; each call is written there, and those returning text
 * may be answered by the test's own function before the wrapped server is asked. Predictions first
 * pass a gate, which lets a test hold another thread at a known point. The journal's mutex guards
 * its calls, counters and gate and is not recursive, so no method may record while holding it. The
 * journal must outlive the install and its servers, which keep references to it.
 */
#include "tides/test/TideServerProbe.h"

#include <cstdio>

namespace korvan::tides::test {

using namespace korvan::win;

namespace {

// Upper limit of the waits below. A wait ends as soon as its condition holds; only a condition
// that never comes costs the full 20 seconds, and then the wait returns false instead of hanging
// the test.
constexpr auto kPatience = std::chrono::seconds(20);

// Six fixed decimals give a double one spelling in the journal: 1.5 becomes "1.500000". A longer
// result would be cut to the buffer, still terminated.
std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

class ProbeServer final : public tideserver::TideServer {
public:
    ProbeServer(std::unique_ptr<tideserver::TideServer> inner, ServerJournal& journal)
        : inner_(std::move(inner)), journal_(journal)
    {
    }

    HRESULT FindStations(std::string_view text, int32_t kind, int32_t reserved, std::string& out) override
    {
        return Call("FindStations " + std::string(text) + " " + std::to_string(kind), out,
                    [&] { return inner_->FindStations(text, kind, reserved, out); });
    }
    HRESULT FindStationsInArea(double n, double s, double e, double w, int32_t kind, int32_t reserved,
                               std::string& out) override
    {
        return Call("FindStationsInArea " + Number(n) + " " + Number(s) + " " + Number(e) + " " + Number(w) + " " +
                        std::to_string(kind),
                    out, [&] { return inner_->FindStationsInArea(n, s, e, w, kind, reserved, out); });
    }
    HRESULT GetStationDetails(std::string_view list, std::string& out) override
    {
        return Call("GetStationDetails " + std::string(list), out, [&] { return inner_->GetStationDetails(list, out); });
    }
    HRESULT GetPredictions(std::string_view list, double start, double end, int32_t interval, std::string& out) override
    {
        {
            // The gate comes before the recording, so a held call is counted in waiting but does
            // not show in the journal until the gate opens. With the gate open the wait returns
            // without releasing the lock, so no other thread sees the count raised.
            std::unique_lock lock(journal_.mutex);
            ++journal_.waiting;
            // Wakes WaitUntilHeld, which sleeps on the same condition variable as the held calls.
            journal_.gate.notify_all();
            journal_.gate.wait(lock, [&] { return journal_.gateOpen; });
            --journal_.waiting;
        }
        // The block above has released the mutex by now; Call locks it again and would otherwise
        // deadlock.
        return Call("GetPredictions " + std::string(list) + " " + Number(start) + " " + Number(end) + " " +
                        std::to_string(interval),
                    out, [&] { return inner_->GetPredictions(list, start, end, interval, out); });
    }
    HRESULT GetAppInfo1(std::string& t) override { return Call("GetAppInfo1", t, [&] { return inner_->GetAppInfo1(t); }); }
    HRESULT GetAppInfo2(std::string& t) override { return Call("GetAppInfo2", t, [&] { return inner_->GetAppInfo2(t); }); }
    HRESULT GetAppInfo3(std::string& t) override { return Call("GetAppInfo3", t, [&] { return inner_->GetAppInfo3(t); }); }
    HRESULT GetAppInfo4(std::string& t) override { return Call("GetAppInfo4", t, [&] { return inner_->GetAppInfo4(t); }); }
    HRESULT GetAppInfoDate(double& date) override
    {
        journal_.Record("GetAppInfoDate");
        return inner_->GetAppInfoDate(date);
    }
    HRESULT DaysToFullMoon(int16_t& days) override
    {
        journal_.Record("DaysToFullMoon");
        return inner_->DaysToFullMoon(days);
    }
    HRESULT SetPredictionTime(double date) override
    {
        journal_.Record("SetPredictionTime " + Number(date));
        return inner_->SetPredictionTime(date);
    }
    HRESULT SetStartMode(int32_t mode) override
    {
        journal_.Record("SetStartMode " + std::to_string(mode));
        return inner_->SetStartMode(mode);
    }

private:
    // Records the call, then tries the test's answer, then forwards. An answered call returns S_OK
    // and never reaches the wrapped server.
    template <typename Forward>
    HRESULT Call(std::string call, std::string& out, Forward forward)
    {
        // Taken before the text is moved away. "GetPredictions <list> ..." gives "GetPredictions";
        // a call without arguments has no space, and substr then keeps the whole text.
        const std::string operation = call.substr(0, call.find(' '));
        journal_.Record(std::move(call));
        std::function<std::optional<std::string>(const std::string&)> answer;
        {
            // The function is copied under the lock and run after it, so an answer may itself use
            // the journal.
            const std::lock_guard lock(journal_.mutex);
            answer = journal_.answer;
        }
        if (answer)
            if (std::optional<std::string> text = answer(operation)) {
                out = *text;
                return S_OK;
            }
        return forward();
    }

    std::unique_ptr<tideserver::TideServer> inner_;
    ServerJournal& journal_;
};

}  // namespace

void ServerJournal::Record(std::string call)
{
    const std::lock_guard lock(mutex);
    calls.push_back(std::move(call));
}

std::vector<std::string> ServerJournal::Calls()
{
    const std::lock_guard lock(mutex);
    return calls;
}

// Matches by prefix: "FindStations" also finds the calls of FindStationsInArea, while
// "FindStations " with a space at its end finds just its own.
std::vector<std::string> ServerJournal::CallsOf(const std::string& operation)
{
    std::vector<std::string> found;
    for (const std::string& call : Calls())
        if (call.rfind(operation, 0) == 0) found.push_back(call);
    return found;
}

void ServerJournal::Close()
{
    const std::lock_guard lock(mutex);
    gateOpen = false;
}

void ServerJournal::Open()
{
    {
        const std::lock_guard lock(mutex);
        gateOpen = true;
    }
    // Wakes all sleepers, since several prediction calls may be held at once.
    gate.notify_all();
}

bool ServerJournal::WaitUntilHeld(int count)
{
    std::unique_lock lock(mutex);
    // False means that the time ran out before enough calls were held together.
    return gate.wait_for(lock, kPatience, [&] { return waiting >= count; });
}

HRESULT ProbeInstall::CreateServer(std::unique_ptr<tideserver::TideServer>& out)
{
    // Cleared first, so that a refused or failed creation leaves the caller with null.
    out.reset();
    {
        const std::lock_guard lock(journal_.mutex);
        // With serversAllowed at 1 the first request goes through and the second fails. A refused
        // request is not counted, but one let through is, even if the real install then fails.
        if (journal_.serversMade >= journal_.serversAllowed) return E_FAIL;
        ++journal_.serversMade;
    }
    std::unique_ptr<tideserver::TideServer> inner;
    const HRESULT result = real_.CreateServer(inner);
    if (FAILED(result)) return result;
    out = std::make_unique<ProbeServer>(std::move(inner), journal_);
    return S_OK;
}

void CountingWindow::PostTideMapDataReady()
{
    {
        const std::lock_guard lock(mutex_);
        ++posts_;
    }
    changed_.notify_all();
}

// The count is the total since the window was made and is never reset: after two messages, waiting
// for the next one means asking for 3.
bool CountingWindow::WaitForPosts(int count)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kPatience, [&] { return posts_ >= count; });
}

int CountingWindow::Posts()
{
    const std::lock_guard lock(mutex_);
    return posts_;
}

}  // namespace korvan::tides::test
