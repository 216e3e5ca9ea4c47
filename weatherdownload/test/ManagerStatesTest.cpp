// Each operation of the weather window in each state of the manager, for the three engine
// generations.

#include <gtest/gtest.h>

#include <functional>

#include "weatherdownload/test/ManagerTestSupport.h"

namespace korvan::weatherdownload::test {
namespace {

using win::E_FAIL;
using win::E_UNEXPECTED;

// A failure trace prints these as integers counted from 0, so "state 3" is DataPending. A new
// enumerator placed in the middle shifts the numbers after it.
enum class State { NotReady, Idle, SubscriptionPending, DataPending, Complete, Failed };
// Printed as an integer as well: "operation 5" is Cancel. Continue and ContinueWithFile both call
// ContinueRequest, without and with a file.
enum class Op { SetConfig, RequestSubscription, RequestData, Continue, ContinueWithFile, Cancel, Timer };

// The hexadecimal number in the text is the returned code: 0x15 is the 21 of the NotReady rows, as
// 0xaa below is the 170 of a refused request.
const char* kNotReady = "The device is not ready (HR=0x000015)";
const char* kBusy = "The requested resource is in use (HR=0x0000aa)";
const char* kNoneInControl = "No request is pending in the download control. (HR=0x8000ffff)";
// Must stay the same text that the test puts into LastError before the operation; it then shows
// that the operation left the message alone.
const char* kUnchanged = "before";

// What one operation returns and leaves behind: the result, LastError and the two pending flags.
struct Row {
    State state;
    Op op;
    HRESULT result;
    const char* lastError;
    // Compared with RequestPending and SubRequestPending. A pending subscription request sets
    // both, a data request only the first.
    bool requestPending, subscriptionPending;
};

// After a completed or failed poll the flags stay set until the weather window clears them;
// the control has finished with the request by then.
const Row kRows[] = {
    {State::NotReady, Op::SetConfig, 21, kNotReady, false, false},
    {State::NotReady, Op::RequestSubscription, 21, kNotReady, false, false},
    {State::NotReady, Op::RequestData, 21, kNotReady, false, false},
    {State::NotReady, Op::Continue, 21, kNotReady, false, false},
    {State::NotReady, Op::ContinueWithFile, 21, kNotReady, false, false},
    {State::NotReady, Op::Cancel, 21, kNotReady, false, false},
    {State::NotReady, Op::Timer, 21, kNotReady, false, false},

    {State::Idle, Op::SetConfig, 0, kUnchanged, false, false},
    {State::Idle, Op::RequestSubscription, 0, kUnchanged, true, true},
    {State::Idle, Op::RequestData, 0, kUnchanged, true, false},
    {State::Idle, Op::Continue, 1, kUnchanged, false, false},
    {State::Idle, Op::ContinueWithFile, 1, kUnchanged, false, false},
    {State::Idle, Op::Cancel, 1, kUnchanged, false, false},
    {State::Idle, Op::Timer, 0, kUnchanged, false, false},

    {State::SubscriptionPending, Op::SetConfig, 0, kUnchanged, true, true},
    {State::SubscriptionPending, Op::RequestSubscription, 170, kBusy, true, true},
    {State::SubscriptionPending, Op::RequestData, 170, kBusy, true, true},
    {State::SubscriptionPending, Op::Continue, 0, kUnchanged, true, true},
    {State::SubscriptionPending, Op::ContinueWithFile, 0, kUnchanged, false, false},
    {State::SubscriptionPending, Op::Cancel, 0, kUnchanged, false, false},
    {State::SubscriptionPending, Op::Timer, 1, kUnchanged, true, true},

    {State::DataPending, Op::SetConfig, 0, kUnchanged, true, false},
    {State::DataPending, Op::RequestSubscription, 170, kBusy, true, false},
    {State::DataPending, Op::RequestData, 170, kBusy, true, false},
    {State::DataPending, Op::Continue, 0, kUnchanged, true, false},
    {State::DataPending, Op::ContinueWithFile, 0, kUnchanged, false, false},
    {State::DataPending, Op::Cancel, 0, kUnchanged, false, false},
    {State::DataPending, Op::Timer, 1, kUnchanged, true, false},

    {State::Complete, Op::SetConfig, 0, kUnchanged, true, false},
    {State::Complete, Op::RequestSubscription, 170, kBusy, true, false},
    {State::Complete, Op::RequestData, 170, kBusy, true, false},
    {State::Complete, Op::Continue, E_UNEXPECTED, kNoneInControl, true, false},
    {State::Complete, Op::ContinueWithFile, E_UNEXPECTED, kNoneInControl, true, false},
    {State::Complete, Op::Cancel, 0, kUnchanged, false, false},
    {State::Complete, Op::Timer, E_UNEXPECTED, kNoneInControl, true, false},

    {State::Failed, Op::SetConfig, 0, kUnchanged, true, false},
    {State::Failed, Op::RequestSubscription, 170, kBusy, true, false},
    {State::Failed, Op::RequestData, 170, kBusy, true, false},
    {State::Failed, Op::Continue, E_UNEXPECTED, kNoneInControl, true, false},
    {State::Failed, Op::ContinueWithFile, E_UNEXPECTED, kNoneInControl, true, false},
    {State::Failed, Op::Cancel, 0, kUnchanged, false, false},
    {State::Failed, Op::Timer, E_UNEXPECTED, kNoneInControl, true, false},
};

// Brings the program into `state`; the reply file an import in that state would take.
fs::path Enter(Program& p, State state)
{
    // Platform.ini has to be written before Init, which then returns REGDB_E_CLASSNOTREG although
    // the constructor of Program registered the engine.
    if (state == State::NotReady) {
        p.home.write("Platform.ini", "[Outside]\ndcam=off\n");
        EXPECT_EQ(p.manager->Init(), win::REGDB_E_CLASSNOTREG);
        EXPECT_FALSE(p.manager->Initialised);
        return p.home.write("any.zip", "x");
    }
    p.Start();
    if (state == State::Idle) return p.home.write("any.zip", "x");
    if (state == State::SubscriptionPending) {
        EXPECT_EQ(p.manager->RequestSubscription(), 0) << p.manager->LastError;
        // Reply answers the newest file in the Requests folder, so it can only be made once the
        // request has been sent.
        return p.Reply();
    }
    // DataPending, Complete and Failed all start from the same data request and part only at the
    // reply.
    EXPECT_EQ(p.manager->RequestData(Program::WindRequest()), 0) << p.manager->LastError;
    if (state == State::DataPending) return p.Reply();
    const fs::path reply = p.Reply(state == State::Complete ? wxcentre::CentreMode::Normal : wxcentre::CentreMode::Error);
    // The reply goes straight to the control and not through ContinueRequest, so it is the poll
    // below that meets the outcome while the manager's flags are still set.
    EXPECT_EQ(p.manager->Control->ImportResponseFile(dcam::ToBStr(reply.string())), 0);
    // Starts as true, so the false expected below must have been written by the poll.
    bool pollAgain = true;
    // One call may be two polls: if the first leaves work to the bookkeeping queue, the helper
    // drains the queue and polls again.
    const HRESULT polled = PollThroughTheBookkeeping(*p.manager, pollAgain);
    EXPECT_FALSE(pollAgain);
    if (state == State::Complete) {
        EXPECT_EQ(polled, 0) << p.manager->LastError;
        EXPECT_EQ(p.manager->LatestDownloads.size(), 1u);
    } else {
        EXPECT_EQ(polled, E_FAIL);
        EXPECT_EQ(p.manager->LastError, "The requested area lies outside the subscription.") << "the data centre's reason";
        // A reply that reports an error still counts as taken.
        EXPECT_TRUE(p.manager->ResponseTaken);
    }
    return p.home.write("any.zip", "x");
}

// Only ContinueWithFile uses `reply`; the other operations ignore it.
HRESULT Perform(Program& p, Op op, const fs::path& reply)
{
    // Needed as an argument for the timer call; the table has no column for it.
    bool pollAgain = true;
    switch (op) {
    case Op::SetConfig: return p.manager->SetConfig();
    case Op::RequestSubscription: return p.manager->RequestSubscription();
    case Op::RequestData: return p.manager->RequestData(Program::WindRequest());
    case Op::Continue: return p.manager->ContinueRequest();
    // With a file the pending request is finished, so the rows expect both flags to be false
    // afterwards; without one it stays pending.
    case Op::ContinueWithFile: return p.manager->ContinueRequest(reply.string());
    case Op::Cancel: return p.manager->CancelRequest();
    case Op::Timer: return p.manager->TimerMethod(pollAgain);
    }
    // Reached only by a value outside Op. No row expects E_FAIL, so such a value would fail the
    // test.
    return E_FAIL;
}

// The parameter is the engine version passed to Program.
class ManagerStates : public ::testing::TestWithParam<int32_t> {};

// Six states times seven operations make 42 rows for each engine. Every row gets its own Program
// and temporary folder, so one operation's effects can't reach the next row.
TEST_P(ManagerStates, EveryOperationInEveryState)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(::testing::Message() << "engine " << GetParam() << ", state " << int(row.state) << ", operation " << int(row.op));
        Program p(GetParam());
        const fs::path reply = Enter(p, row.state);
        // The ASSERTs in Start leave only Start, and Enter carries on after a failed EXPECT, so
        // the test has to look for failures itself. Returning here also skips the remaining rows
        // for this engine.
        if (HasFatalFailure() || HasNonfatalFailure()) return;
        p.manager->LastError = "before";
        // A copy taken before the operation, so that the id can be compared after a refusal.
        const WeatherRequest sent = p.manager->DataRequest;
        EXPECT_EQ(Perform(p, row.op, reply), row.result);
        EXPECT_EQ(p.manager->LastError, row.lastError);
        EXPECT_EQ(p.manager->RequestPending, row.requestPending);
        EXPECT_EQ(p.manager->SubRequestPending, row.subscriptionPending);
        // 170 is the busy result: a second request came while one was pending, and the first must
        // keep its id.
        if (row.result == 170) {
            EXPECT_EQ(p.manager->DataRequest.Id, sent.Id);  // a refused request changes nothing
        }
    }
}

// 402 and 450 lie below version 500, where the request format changes from grib to cm93v3, and 510
// lies above it.
INSTANTIATE_TEST_SUITE_P(Engines, ManagerStates, ::testing::Values(402, 450, 510));

}  // namespace
}  // namespace korvan::weatherdownload::test
