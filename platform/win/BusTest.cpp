/*
 * Runs the bus end to end, partly inside the test program and partly against bus_peer, a second
 * program that Peer starts and stops. Recorder owns a window here and stores what its handler
 * gets, while PumpUntil runs the main loop so that handlers can be called. The tests share the
 * runtime folder, and some look at its entry files and sockets directly. The numbers 1500 to 1504
 * are messages agreed between these tests and the peer.
 */
#include "platform/win/Bus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/win/BusDirectory.h"
#include "platform/win/BusWire.h"
#include "platform/win/Process.h"
#include "platform/win/RuntimeFolder.h"

namespace korvan::win {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Runs the main loop until `done` holds or the time is up.
template <typename Pred>
bool PumpUntil(Pred done, std::chrono::milliseconds limit = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the time limit, so one that already holds succeeds without
    // running the loop. It may be called many times; Peer's even assigns inside it.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

struct Received {
    WindowMessage message;
    std::optional<CopyData> copy;
    bool onMainThread = false;
};

// A window of the test program that records what reaches it.
class Recorder {
public:
    explicit Recorder(std::string title, std::string className = "TTestWin")
        : window_(std::move(className), std::move(title), [this](const WindowMessage& m) {
              // The WM_COPYDATA block is copied out of the pointer here, so tests can look at it
              // after the handler has returned.
              received.push_back({m, m.copyData ? std::optional<CopyData>(*m.copyData) : std::nullopt,
                                  QThread::currentThread() == QCoreApplication::instance()->thread()});
              return static_cast<LRESULT>(m.msg) + 1;
          }) {}
    HWND Handle() const { return window_.Handle(); }
    std::vector<Received> received;

private:
    // Declared after `received`, so it is destroyed first and the vector its handler fills
    // outlives the window.
    BusWindow window_;
};

std::string UniqueTitle(const char* what) { return std::string(what) + " " + std::to_string(::getpid()); }

// A running bus_peer with its window found.
struct Peer {
    // hwnd stays 0 when the program does not start or its window does not show within 5 s, so
    // tests assert it before going on.
    explicit Peer(std::string t, std::string c = "TPeer") : title(std::move(t)), className(std::move(c)) {
        process = Process::Start(KORVAN_BUS_PEER, {className, title});
        if (process) PumpUntil([&] { return (hwnd = FindWindow(className, title)) != 0; });
    }
    ~Peer() {
        // A peer still running is killed and waited for. This also covers a test that left early
        // at a failed ASSERT, since the destructor runs then too.
        if (process && !process->HasEnded()) {
            process->Kill();
            process->Wait(5s, 10ms);
        }
    }
    std::string title;
    std::string className;
    std::optional<Process> process;
    HWND hwnd = 0;
};

int RunPeerToEnd(const std::vector<std::string>& args) {
    auto p = Process::Start(KORVAN_BUS_PEER, args);
    // -1000 lies outside the 0..255 range of exit codes, so it cannot be taken for a real one.
    if (!p || !p->Wait(10s, 10ms)) return -1000;
    return p->ExitCode();
}

// Repeats the format of BusDirectory::EntryPath, which is private; the two must change together.
fs::path EntryFile(HWND hwnd) {
    char name[16];
    std::snprintf(name, sizeof name, "wnd-%08x", hwnd);
    return RuntimeFolder() / name;
}

TEST(Bus, PeerIsFoundAndAnswersPostsAndSends) {
    Recorder me(UniqueTitle("Recorder"));
    ASSERT_NE(me.Handle(), 0u);
    Peer peer(UniqueTitle("Peer"));
    ASSERT_NE(peer.hwnd, 0u);

    const auto info = GetWindowInfo(peer.hwnd);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->pid, peer.process->Id());
    EXPECT_EQ(peer.hwnd >> 8, static_cast<HWND>(peer.process->Id()));
    EXPECT_EQ(info->className, "TPeer");
    EXPECT_TRUE(IsWindow(peer.hwnd));
    EXPECT_EQ(FindWindow(std::nullopt, peer.title), peer.hwnd);
    EXPECT_EQ(FindWindow("tpeer", std::nullopt) != 0, true);

    const SendResult sent = SendMessage(peer.hwnd, 1500, 20, 2);
    EXPECT_TRUE(sent.delivered);
    EXPECT_EQ(sent.result, 42);

    constexpr int kPosts = 200;
    // lParam tells the peer where to answer. Each answer brings i back in wParam, so an order lost
    // in either direction would show.
    for (int i = 0; i < kPosts; ++i) ASSERT_TRUE(PostMessage(peer.hwnd, 1502, i, me.Handle()));
    ASSERT_TRUE(PumpUntil([&] { return me.received.size() >= kPosts; }));
    for (int i = 0; i < kPosts; ++i) {
        const WindowMessage& m = me.received[i].message;
        EXPECT_EQ(m.msg, 1503u);
        EXPECT_EQ(m.wParam, static_cast<WPARAM>(i));  // in the order posted
        EXPECT_EQ(m.lParam, peer.hwnd);
        EXPECT_EQ(m.senderPid, peer.process->Id());
        EXPECT_TRUE(me.received[i].onMainThread);
    }
}

TEST(Bus, CopyDataRoundTripsWhileBothSidesSend) {
    Recorder me(UniqueTitle("CopyRecorder"));
    Peer peer(UniqueTitle("CopyPeer"));
    ASSERT_NE(peer.hwnd, 0u);

    // One MiB with byte i set to i * 7 modulo 256: 0, 7, 14 and, at i = 37, 259 - 256 = 3. A zero
    // byte recurs every 256 places, so handling that stops at a zero would show.
    std::string big(1 << 20, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    for (const std::string& payload : {std::string(R"({"format":"External app communication"})"), big}) {
        me.received.clear();
        // The peer sends back to us from inside its handler: we must serve that while we wait.
        const SendResult r = SendCopyData(peer.hwnd, me.Handle(), COPYDATA_ROUTE_LINK, payload);
        ASSERT_TRUE(r.delivered);
        EXPECT_EQ(r.result, static_cast<LRESULT>(payload.size()));
        ASSERT_EQ(me.received.size(), 1u);  // already there when the send returned
        const Received& back = me.received[0];
        EXPECT_EQ(back.message.msg, WM_COPYDATA);
        EXPECT_EQ(back.message.wParam, peer.hwnd);
        ASSERT_TRUE(back.copy.has_value());
        // The peer answers under the next identifier, 101, with the bytes reversed, which a mere
        // echo would not match.
        EXPECT_EQ(back.copy->dwData, COPYDATA_ROUTE_LINK + 1);
        EXPECT_EQ(back.copy->bytes, std::string(payload.rbegin(), payload.rend()));
    }
}

TEST(Bus, SendTimesOutOnASlowHandler) {
    Peer peer(UniqueTitle("Slow"));
    ASSERT_NE(peer.hwnd, 0u);
    const auto before = std::chrono::steady_clock::now();
    // The peer's handler is asked for 1500 ms while the caller waits 200 ms. Returning in under
    // 1000 ms shows that the limit ended the wait, not the handler.
    EXPECT_FALSE(SendMessage(peer.hwnd, 1504, 1500, 0, 200ms).delivered);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1000ms);
    const SendResult later = SendMessage(peer.hwnd, 1504, 0, 0);  // the peer carries on
    EXPECT_TRUE(later.delivered);
    EXPECT_EQ(later.result, 7);
}

TEST(Bus, MalformedFrameDropsOnlyThatConnection) {
    Recorder me(UniqueTitle("Robust"));
    std::string error;
    // Raw frames go to this program's own socket, below PostMessage and SendMessage, so that the
    // header fields can be chosen freely.
    const int fd = bus::ConnectTo(BusDirectory(RuntimeFolder()).SocketPath(::getpid()), error);
    ASSERT_GE(fd, 0) << error;
    bus::FrameHeader junk;
    junk.magic = 0x12345678;
    ASSERT_TRUE(bus::WriteFrame(fd, junk, {}, std::chrono::steady_clock::now() + 1s));
    ::close(fd);
    // A frame announcing more than the bound is refused without reading the payload.
    const int fd2 = bus::ConnectTo(BusDirectory(RuntimeFolder()).SocketPath(::getpid()), error);
    ASSERT_GE(fd2, 0) << error;
    bus::FrameHeader huge;
    huge.magic = bus::kMagic;
    huge.version = bus::kVersion;
    huge.kind = static_cast<std::uint16_t>(bus::FrameKind::Send);
    huge.target = me.Handle();
    // The other checked fields are valid and the target exists, so the length alone gives cause
    // for refusal: 16777217, the first value past the bound.
    huge.payloadLength = bus::kMaxPayload + 1;
    ASSERT_TRUE(bus::WriteFrame(fd2, huge, {}, std::chrono::steady_clock::now() + 1s));
    ::close(fd2);

    ASSERT_TRUE(PostMessage(me.Handle(), WM_USER + 1, 5, 6));
    ASSERT_TRUE(PumpUntil([&] { return !me.received.empty(); }));
    // Exactly one message: neither raw frame reached the handler, and the bus still delivers after
    // both.
    EXPECT_EQ(me.received.size(), 1u);
    EXPECT_EQ(me.received[0].message.msg, WM_USER + 1);
}

TEST(Bus, TitleChangeIsSeenAndWmCloseEndsThePeer) {
    Peer peer(UniqueTitle("KORVAN / Brisline ECS Setup"), "TApplication");
    ASSERT_NE(peer.hwnd, 0u);
    ASSERT_TRUE(PostMessage(peer.hwnd, 1501, 0, 0));
    EXPECT_TRUE(PumpUntil([&] { return FindWindow("TApplication", peer.title + " renamed") == peer.hwnd; }));
    EXPECT_EQ(FindWindow("TApplication", peer.title), 0u);

    ASSERT_TRUE(PostMessage(peer.hwnd, WM_CLOSE, 0, 0));
    ASSERT_TRUE(peer.process->Wait(10s, 10ms));
    EXPECT_EQ(peer.process->ExitCode(), 0);
    EXPECT_FALSE(IsWindow(peer.hwnd));
    EXPECT_FALSE(fs::exists(EntryFile(peer.hwnd)));
}

TEST(Bus, EntriesOfAKilledPeerAreCleanedUp) {
    Peer peer(UniqueTitle("Doomed"));
    ASSERT_NE(peer.hwnd, 0u);
    const pid_t pid = peer.process->Id();
    const fs::path socket = RuntimeFolder() / ("proc-" + std::to_string(pid) + ".sock");
    ASSERT_TRUE(fs::exists(socket));
    peer.process->Kill();
    // A killed child stays in /proc with its old start time until it has been waited for, and
    // would still count as running, so the checks below have to come after this.
    ASSERT_TRUE(peer.process->Wait(5s, 10ms));
    ASSERT_TRUE(fs::exists(EntryFile(peer.hwnd)));  // a killed program leaves its entry

    EXPECT_FALSE(PostMessage(peer.hwnd, 1502, 0, 0));
    EXPECT_FALSE(SendMessage(peer.hwnd, 1500, 1, 1, 1s).delivered);
    // The killed peer cannot tidy up after itself. Once the windows have been enumerated, its
    // entry must be gone and, as its pid no longer exists, its socket as well.
    for (const WindowInfo& w : EnumWindows()) EXPECT_NE(w.hwnd, peer.hwnd);
    EXPECT_FALSE(fs::exists(EntryFile(peer.hwnd)));
    EXPECT_FALSE(fs::exists(socket));
}

TEST(Bus, EntryOfAnEarlierProcessWithTheSamePidIsNotTrusted) {
    Recorder me(UniqueTitle("Current"));
    const BusDirectory dir(RuntimeFolder());
    // Built from this program's own pid, so it passes the pid check in ReadEntry: pid 1234 would
    // give 0x0004d2fe.
    const HWND stale = (static_cast<HWND>(::getpid()) << 8) | 0xFE;
    const auto start = ProcessStartTime(::getpid());
    ASSERT_TRUE(start.has_value());
    // One clock tick before the real start. The pid does run, so the start time is what marks the
    // entry as stale.
    ASSERT_TRUE(dir.Write({stale, ::getpid(), *start - 1, "TApplication", "KORVAN", true}));

    EXPECT_EQ(FindWindow("TApplication", "KORVAN"), 0u);
    EXPECT_FALSE(fs::exists(EntryFile(stale)));
    EXPECT_TRUE(fs::exists(dir.SocketPath(::getpid())));  // the running program's socket stays
    EXPECT_TRUE(IsWindow(me.Handle()));
}

TEST(Bus, SecondInstanceFindsTheApplicationWindow) {
    {
        BusWindow app("TApplication", "KORVAN", nullptr, false);
        ASSERT_NE(app.Handle(), 0u);
        EXPECT_EQ(RunPeerToEnd({"--find", "TApplication", "KORVAN"}), 0);
        EXPECT_EQ(RunPeerToEnd({"--find", "TApplication", "KORVAN Setup"}), 3);  // whole titles only
        EXPECT_EQ(FindWindow("tapplication", "korvan"), app.Handle());
        EXPECT_FALSE(GetWindowInfo(app.Handle())->visible);
    }
    // The window went with the inner scope, so the same search now ends with 3, the peer's code
    // for not found.
    EXPECT_EQ(RunPeerToEnd({"--find", "TApplication", "KORVAN"}), 3);
}

TEST(Bus, OwnWindowsFromWorkerThreads) {
    Recorder me(UniqueTitle("Local"));
    // Declared before the thread, so it outlives it. The worker writes it and the test reads it
    // after join, which orders the two.
    SendResult fromWorker;
    std::jthread worker([&] {
        PostMessage(me.Handle(), WM_TIDE_MAPDATA_READY, 0, 0);
        fromWorker = SendMessage(me.Handle(), WM_450_FRAMES_RECEIVED, 1, 2);
    });
    // Pumping must come before join: the worker's SendMessage waits for a handler that runs on
    // this thread.
    ASSERT_TRUE(PumpUntil([&] { return me.received.size() == 2; }));
    worker.join();
    EXPECT_TRUE(fromWorker.delivered);
    EXPECT_EQ(fromWorker.result, WM_450_FRAMES_RECEIVED + 1);
    for (const Received& r : me.received) EXPECT_TRUE(r.onMainThread);
    EXPECT_EQ(me.received[0].message.msg, WM_TIDE_MAPDATA_READY);

    const SendResult direct = SendMessage(me.Handle(), WM_KEYPAD_COMMAND, 0xFFFFFFFF, 0);
    EXPECT_EQ(direct.result, WM_KEYPAD_COMMAND + 1);
    EXPECT_EQ(me.received.back().message.wParam, 0xFFFFFFFFu);
    EXPECT_FALSE(PostMessage(0, 1, 0, 0));
    EXPECT_FALSE(PostMessage(me.Handle() + 100, 1, 0, 0));
}

TEST(Bus, FolderIsPrivateAndOtherUsersAreRefused) {
    Recorder me(UniqueTitle("Guarded"));
    const fs::path folder = RuntimeFolder();
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    const fs::path socket = folder / ("proc-" + std::to_string(::getpid()) + ".sock");
    ASSERT_EQ(::stat(socket.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);

    if (::getuid() != 0) GTEST_SKIP() << "another user's peer needs root to start";
    // Open the way for a moment (the folder, the test's private runtime folder above it, and
    // the socket), so that only the credential check stands between.
    const fs::path parent = folder.parent_path();
    struct stat parentSt {};
    ASSERT_EQ(::stat(parent.c_str(), &parentSt), 0);
    ::chmod(parent.c_str(), (parentSt.st_mode & 0777) | 0011);
    ::chmod(folder.c_str(), 0711);
    ::chmod(socket.c_str(), 0666);
    const int rc = RunPeerToEnd({"--post-as-other-user", socket.string(), std::to_string(me.Handle()), "1725"});
    ::chmod(socket.c_str(), 0600);
    ::chmod(folder.c_str(), 0700);
    ::chmod(parent.c_str(), parentSt.st_mode & 0777);
    // 4: the peer could not become another user (root inside a user namespace maps no one else).
    if (rc == 4) GTEST_SKIP() << "no other user to become here";
    // Checked after the modes are back, so a failure here does not leave the folder open.
    EXPECT_EQ(rc, 0);  // connected and wrote the frame
    // A marker sent after the other user's frame: waiting for it gives that frame time to show up,
    // and a single 1726 shows that it was dropped.
    ASSERT_TRUE(PostMessage(me.Handle(), 1726, 0, 0));
    ASSERT_TRUE(PumpUntil([&] { return !me.received.empty(); }));
    ASSERT_EQ(me.received.size(), 1u);
    EXPECT_EQ(me.received[0].message.msg, 1726u);  // the other user's 1725 never arrived
}

}  // namespace
}  // namespace korvan::win
