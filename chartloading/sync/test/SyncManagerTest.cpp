// The link driven by the stand-in service over the bus: a window of the test plays the main
// window and passes the service's messages to the manager, as the program does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chartloading/sync/SyncManager.h"
#include "platform/win/Bus.h"
#include "tools/fake-sync-service/FakeSyncProcess.h"

namespace korvan::chartloading::sync {
namespace {

// Outside the 1 to 8 of SyncEvent, so it can't be mistaken for an event of the manager.
constexpr int32_t kFlushMarker = 99;  // an event code of the test's own
// The line the service reports for a received message: its number, wParam and lParam.
const std::string kKeepAlive = "got 1324 0 0";

// The order of the members matters: the manager, the event list and the hello count are built
// before the window whose callback uses them, and destroyed after it.
struct SyncManagerTest : ::testing::Test {
    SyncManager manager;
    std::vector<int32_t> events;
    int hellos = 0;
    win::BusWindow main{"TForm1", "Brisline KORVAN", [this](const win::WindowMessage& m) { return Receive(m); }};
    fakesync::FakeSyncProcess service;

    // A hello carries its window in lParam, while the other messages carry their value in wParam.
    // The manager's own events come back through this same window and are recorded by their code.
    win::LRESULT Receive(const win::WindowMessage& m)
    {
        switch (m.msg) {
        case win::WM_SYNC_HELLO:
            ++hellos;
            manager.OnHello(uint32_t(m.lParam));
            break;
        case win::WM_SYNC_LOADER_LOCK: manager.OnLoaderLock(m.wParam); break;
        case win::WM_SYNC_SERVICE_LOCK: manager.OnServiceLock(m.wParam); break;
        case win::WM_SYNC_SERVICE_MAY_LOCK: manager.OnServiceMayLock(m.wParam); break;
        case win::WM_SYNC_EVENT: events.push_back(int32_t(m.wParam)); break;
        default: break;
        }
        return 0;
    }

    void Connect(const QStringList& arguments = {})
    {
        // Set before the service starts: without a notify window the Connected event would be
        // dropped and the wait below could not succeed.
        manager.SetNotifyWindow(main.Handle());
        ASSERT_TRUE(service.Start(arguments));
        ASSERT_TRUE(service.WaitUntil([&] { return events == std::vector<int32_t>{int32_t(SyncEvent::Connected)}; }));
        // Leaves each test with only the events that follow the connection.
        events.clear();
    }

    // Everything the service posted before, and every event posted on it, has arrived: the
    // service's messages come in the order it posted them, and the manager's events in the
    // order it posted them here.
    void Flush()
    {
        // Taken before the command, so that the hello it brings is sure to raise the count above
        // it.
        const int before = hellos;
        service.Command("hello");
        ASSERT_TRUE(service.WaitUntil([&] { return hellos > before; }));
        // Queued behind whatever the manager has posted to this window, so once the marker is last
        // in the list the earlier events are in it too.
        win::PostMessage(main.Handle(), win::WM_SYNC_EVENT, kFlushMarker, 0);
        ASSERT_TRUE(service.WaitUntil([&] { return !events.empty() && events.back() == kFlushMarker; }));
        events.pop_back();
    }

    // The manager's messages to the service have arrived: the marker comes after them.
    void FlushToService()
    {
        win::PostMessage(manager.ServiceWindow(), win::WM_SYNC_LOADER_IDLE, 7, 0);
        ASSERT_TRUE(service.WaitForLine("got 1326 7 0"));
    }
};

TEST_F(SyncManagerTest, BeforeAnyHelloNothingIsPostedAndTheServiceMayLock)
{
    std::vector<std::string> posted;
    SyncManager alone([&](win::HWND, uint32_t message, win::WPARAM, win::LPARAM) { posted.push_back(std::to_string(message)); });
    // With a notify window set, an empty list shows that no event was raised, not that one was
    // dropped for want of a receiver.
    alone.SetNotifyWindow(main.Handle());
    alone.Tick();
    alone.RequestLoaderLock(true);
    alone.SetLoaderIdle(false);
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(alone.IsConnected());
    EXPECT_TRUE(alone.ServiceMayLock());
    EXPECT_FALSE(alone.IsLoaderLocked());
    EXPECT_FALSE(alone.IsServiceLocked());
    // A hello naming no window connects nothing.
    alone.OnHello(0);
    EXPECT_FALSE(alone.IsConnected());
    EXPECT_TRUE(posted.empty());
}

TEST_F(SyncManagerTest, NineteenKeepAlivesThenTheTwentiethSilentTickDisconnects)
{
    Connect();
    // Kept because the manager forgets the window on disconnecting, and the test still has to post
    // to it afterwards.
    const win::HWND serviceWindow = manager.ServiceWindow();
    EXPECT_NE(serviceWindow, 0u);
    // Comes before the flush, so that the hello the flush asks for is the last one and no answer
    // to a keep-alive reloads the count during the ticks below.
    service.Command("silent");
    Flush();  // the last hello loaded 20
    // Takes the count from 20 to 1, one short of the disconnection.
    for (int tick = 1; tick <= 19; ++tick) manager.Tick();
    ASSERT_TRUE(service.WaitUntil([&] { return service.Count(kKeepAlive) == 19; }));
    EXPECT_TRUE(manager.IsConnected());
    EXPECT_TRUE(events.empty());

    manager.Tick();
    EXPECT_FALSE(manager.IsConnected());
    // Posted straight to the saved window, since the manager no longer posts there. It arrives
    // behind any keep-alive the last tick might have sent, which makes the count below final.
    win::PostMessage(serviceWindow, win::WM_SYNC_LOADER_IDLE, 7, 0);
    ASSERT_TRUE(service.WaitForLine("got 1326 7 0"));
    EXPECT_EQ(service.Count(kKeepAlive), 19u);  // the 20th tick posted none
    ASSERT_TRUE(service.WaitUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<int32_t>{int32_t(SyncEvent::Disconnected)});

    // Requests while disconnected are dropped; a later tick does nothing.
    manager.RequestLoaderLock(true);
    manager.Tick();
    // A different value from the marker above, so that the earlier line can't satisfy this wait.
    win::PostMessage(serviceWindow, win::WM_SYNC_LOADER_IDLE, 8, 0);
    ASSERT_TRUE(service.WaitForLine("got 1326 8 0"));
    EXPECT_EQ(service.Count("got 1325 1 0"), 0u);
    EXPECT_EQ(service.Count(kKeepAlive), 19u);
}

TEST_F(SyncManagerTest, AServiceThatAnswersEveryKeepAliveStaysConnected)
{
    Connect();
    // More than twice the reload value: if the hellos did not reload the count, the link would end
    // at tick 20.
    for (int tick = 1; tick <= 45; ++tick) {
        const int before = hellos;
        manager.Tick();
        // Waiting in each round makes the next tick start from 20 again; the last tick goes to 19
        // and its hello back to 20, the value checked below.
        ASSERT_TRUE(service.WaitUntil([&] { return hellos > before; })) << "tick " << tick;
    }
    EXPECT_TRUE(manager.IsConnected());
    EXPECT_EQ(manager.KeepAliveCount(), SyncManager::kKeepAliveReload);
    EXPECT_TRUE(events.empty());
}

TEST_F(SyncManagerTest, EachStateChangeIsPostedOnceAndRepeatsPostNothing)
{
    // The test itself requests no lock, so each change below comes from a command to the service.
    Connect({"--grant", "hold"});
    using E = SyncEvent;
    // The events are those of this command alone; the three flags are the state after it.
    struct Step {
        const char* command;
        std::vector<E> events;
        bool loaderLocked, serviceLocked, mayLock;
    };
    // The steps share one link and build on each other, so their order matters. The second grant
    // expects no event because the first left the flag true; the release expects none because
    // wParam 2 had already cleared it.
    const Step steps[] = {
        {"grant", {E::LoaderLockGranted}, true, false, true},
        {"grant", {}, true, false, true},  // an unasked second grant
        {"post 1328 2 0", {E::LoaderLockReleased}, false, false, true},  // anything but 1 releases
        {"release", {}, false, false, true},
        {"service-lock 1", {E::ServiceLocked}, false, true, true},
        {"service-lock 1", {}, false, true, true},
        {"service-lock 0", {E::ServiceFreed}, false, false, true},
        {"may-lock 1", {}, false, false, true},  // true from the start
        {"may-lock 0", {E::ServiceMayNotLock}, false, false, false},
        {"may-lock 1", {E::ServiceMayLock}, false, false, true},
        {"post 1327 0 12345", {}, false, false, true},  // a hello from another window while connected
    };
    const win::HWND serviceWindow = manager.ServiceWindow();
    for (const Step& step : steps) {
        service.Command(step.command);
        // Needed most where no event is expected: an empty list proves something only once the
        // marker has come through. The hello it asks for adds no event, as the link is already
        // connected.
        Flush();
        std::vector<int32_t> expected;
        for (E e : step.events) expected.push_back(int32_t(e));
        EXPECT_EQ(events, expected) << step.command;
        EXPECT_EQ(manager.IsLoaderLocked(), step.loaderLocked) << step.command;
        EXPECT_EQ(manager.IsServiceLocked(), step.serviceLocked) << step.command;
        EXPECT_EQ(manager.ServiceMayLock(), step.mayLock) << step.command;
        events.clear();
    }
    // The hello naming 12345 reloaded the count but did not replace the registered window.
    EXPECT_EQ(manager.ServiceWindow(), serviceWindow);
}

TEST_F(SyncManagerTest, LockRequestsAndIdleReachTheServiceAndTheGrantComesBack)
{
    Connect({"--grant", "grant", "--delay-ms", "50"});
    manager.SetLoaderIdle(false);
    manager.RequestLoaderLock(true);
    ASSERT_TRUE(service.WaitForLine("got 1326 0 0"));
    ASSERT_TRUE(service.WaitForLine("got 1325 1 0"));
    // Waits for the event rather than the flag, which SetFlag changes before it posts.
    ASSERT_TRUE(service.WaitUntil([&] { return events == std::vector<int32_t>{int32_t(SyncEvent::LoaderLockGranted)}; }));
    EXPECT_TRUE(manager.IsLoaderLocked());
    events.clear();
    manager.RequestLoaderLock(false);
    manager.SetLoaderIdle(true);
    ASSERT_TRUE(service.WaitForLine("got 1325 0 0"));
    ASSERT_TRUE(service.WaitForLine("got 1326 1 0"));
    ASSERT_TRUE(service.WaitUntil([&] { return events == std::vector<int32_t>{int32_t(SyncEvent::LoaderLockReleased)}; }));
}

TEST_F(SyncManagerTest, AServiceThatVanishesWithTheLockKeepsTheLastStateUntilItSaysOtherwise)
{
    Connect({"--grant", "grant"});
    manager.RequestLoaderLock(true);
    // Waits for the flag only, so the grant's event may still be on its way when the test goes on.
    ASSERT_TRUE(service.WaitUntil([&] { return manager.IsLoaderLocked(); }));
    service.Stop();  // gone without a word
    // The count is at most 20, so this many ticks reach 0 from wherever it stands; a tick after
    // that returns at once.
    for (int tick = 1; tick <= SyncManager::kKeepAliveReload; ++tick) manager.Tick();
    EXPECT_FALSE(manager.IsConnected());
    // Tick clears the window and leaves the flags alone.
    EXPECT_TRUE(manager.IsLoaderLocked());
    // Looks at the last event only, because the grant's event may stand before it.
    ASSERT_TRUE(service.WaitUntil([&] { return !events.empty() && events.back() == int32_t(SyncEvent::Disconnected); }));

    // A new service's hello connects again.
    fakesync::FakeSyncProcess next;
    events.clear();
    ASSERT_TRUE(next.Start());
    // OnHello accepts the new window because the disconnection set the registered one to 0.
    ASSERT_TRUE(next.WaitUntil([&] { return manager.IsConnected(); }));
    EXPECT_NE(manager.ServiceWindow(), 0u);
}

}  // namespace
}  // namespace korvan::chartloading::sync
