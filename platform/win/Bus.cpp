/*
 * Carries window messages between programs over Unix sockets and runs the handlers on the Qt main
 * thread. The public functions at the end go through one BusCore, which holds this program's
 * windows, the socket server and the cached connections for posting. An I/O thread accepts peers
 * and reads frames; posts are queued to the main loop one by one, while sent messages go through a
 * queue that the main thread also serves while it waits for a reply itself. Registering the first
 * window starts the server, so an application object must exist by then.
 */
#include "platform/win/Bus.h"

#include "platform/win/BusDirectory.h"
#include "platform/win/BusWire.h"
#include "platform/win/RuntimeFolder.h"
#include "platform/win/Trace.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <deque>
#include <exception>
#include <future>
#include <map>
#include <mutex>
#include <stdexcept>
#include <stop_token>
#include <thread>

namespace korvan::win {
namespace {

using namespace std::chrono_literals;
using bus::FrameHeader;
using bus::FrameKind;
using bus::FrameReader;

// Limits each attempt to write a post, during which other posts to the same program wait.
constexpr auto kPostWriteTimeout = 2s;
// Replies are written on the main thread, so this bounds how long a peer that does not read can
// hold it up.
constexpr auto kReplyWriteTimeout = 2s;

// The size check comes first because std::equal takes its length from `a` alone and would read
// past a shorter `b`. The casts are needed since tolower is undefined for negative char values.
bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Undoes the packing of a handle: process 4242 with window number 1 has handle 4242 * 256 + 1 =
// 1085953, and shifting right by 8 gives 4242 again.
pid_t OwnerPid(HWND hwnd) { return static_cast<pid_t>(hwnd >> 8); }

// False as well when no application object exists, so callers then take the path of a worker
// thread.
bool OnMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

// Runs `fn` on the main thread, after what is already queued there. False without a main loop.
template <typename Fn>
bool QueueToMain(Fn fn) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return false;
    return QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

FrameHeader MakeHeader(FrameKind kind, HWND target, std::uint32_t msg, WPARAM w, LPARAM l) {
    FrameHeader h;
    h.magic = bus::kMagic;
    h.version = bus::kVersion;
    h.kind = static_cast<std::uint16_t>(kind);
    h.target = target;
    h.msg = msg;
    h.wParam = w;
    h.lParam = l;
    return h;
}

// An accepted connection of a peer program.
struct Connection {
    Connection(int f, pid_t pid) : fd(f), peerPid(pid) {}
    ~Connection() { ::close(fd); }
    int fd;
    pid_t peerPid;
    FrameReader reader;
    std::mutex writeMutex;  // replies are written from the main thread
};

// A sent message waiting for the main thread.
struct IncomingSend {
    WindowMessage message;
    std::optional<CopyData> copy;
    std::function<void(SendResult)> reply;
};

// A cached connection for posting to one program.
struct PostConnection {
    std::mutex mutex;
    int fd = -1;
    ~PostConnection() {
        if (fd >= 0) ::close(fd);
    }
};

struct LocalWindow {
    std::string className;
    std::string title;
    bool visible = true;
    MessageHandler handler;
};

class BusCore {
public:
    static BusCore& Instance() {
        static BusCore core;
        return core;
    }

    // Does nothing if the application's end has already shut the server down.
    ~BusCore() { Shutdown(); }

    // Returns a copy, so callers do their file access without holding `mutex_`. Throws when the
    // runtime folder cannot be had; the public functions turn that into a logged failure.
    BusDirectory Directory() {
        std::lock_guard lock(mutex_);
        if (!directory_) directory_.emplace(RuntimeFolder());
        return *directory_;
    }

    HWND Register(const std::string& className, const std::string& title, bool visible, MessageHandler handler) {
        StartServer();
        std::lock_guard lock(mutex_);
        for (int tries = 0; tries < 255; ++tries) {
            // Cycles through 1..255 and never gives 0: 0 becomes 1, 254 becomes 255, and 255
            // becomes 1. Going on from the last number, instead of taking the lowest free one,
            // delays the reuse of a closed window's handle.
            nextNumber_ = nextNumber_ % 255 + 1;
            const HWND hwnd = (static_cast<HWND>(::getpid()) << 8) | nextNumber_;
            if (windows_.count(hwnd) != 0) continue;
            windows_[hwnd] = LocalWindow{className, title, visible, std::move(handler)};
            // A window other programs cannot find is of no use, so a failed entry undoes the
            // registration and the caller gets 0.
            if (!directory_->Write(EntryOf(hwnd, windows_[hwnd]))) {
                windows_.erase(hwnd);
                return 0;
            }
            return hwnd;
        }
        LogError("BusWindow", "no free window number in this program");
        return 0;
    }

    void Unregister(HWND hwnd) {
        std::lock_guard lock(mutex_);
        if (windows_.erase(hwnd) != 0 && directory_) directory_->Remove(hwnd);
    }

    void Update(HWND hwnd, const std::string& title, bool visible) {
        std::lock_guard lock(mutex_);
        const auto it = windows_.find(hwnd);
        if (it == windows_.end()) return;
        it->second.title = title;
        it->second.visible = visible;
        directory_->Write(EntryOf(hwnd, it->second));
    }

    // Counts from the next delivery on; a handler already running goes on as the copy taken by
    // Deliver.
    void SetHandler(HWND hwnd, MessageHandler handler) {
        std::lock_guard lock(mutex_);
        const auto it = windows_.find(hwnd);
        if (it != windows_.end()) it->second.handler = std::move(handler);
    }

    bool IsLocal(HWND hwnd) {
        std::lock_guard lock(mutex_);
        return windows_.count(hwnd) != 0;
    }

    // Returns true once the message is queued or written, not when it is handled. The window may
    // be gone by then, in which case Deliver drops the message.
    bool Post(HWND hwnd, std::uint32_t msg, WPARAM w, LPARAM l) {
        if (OwnerPid(hwnd) == ::getpid()) {
            if (!IsLocal(hwnd)) return false;
            WindowMessage m{hwnd, msg, w, l, nullptr, ::getpid()};
            return QueueToMain([this, m] { Deliver(m); });
        }
        // The entry is looked up first, so a post to a vanished window fails without a connection
        // attempt.
        const BusDirectory dir = Directory();
        if (!dir.Find(hwnd)) return false;
        const std::shared_ptr<PostConnection> conn = PostConnectionTo(OwnerPid(hwnd));
        const FrameHeader header = MakeHeader(FrameKind::Post, hwnd, msg, w, l);
        std::lock_guard lock(conn->mutex);
        // A cached connection may be dead because the peer has ended since the last post. The
        // first failed write closes it and the second round connects anew; a failed connect ends
        // the call at once.
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::string error;
            if (conn->fd < 0) conn->fd = bus::ConnectTo(dir.SocketPath(OwnerPid(hwnd)), error);
            if (conn->fd < 0) {
                Trace("PostMessage", error);
                return false;
            }
            if (bus::WriteFrame(conn->fd, header, {}, std::chrono::steady_clock::now() + kPostWriteTimeout)) {
                return true;
            }
            ::close(conn->fd);  // the program went away or stopped reading: try a fresh connection once
            conn->fd = -1;
        }
        LogError("PostMessage", "message " + std::to_string(msg) + " to window " + std::to_string(hwnd) + " not delivered");
        return false;
    }

    // Uses a connection of its own for each message, unlike Post, so a sent message may overtake
    // posts made earlier by the same thread.
    SendResult Send(HWND hwnd, std::uint32_t msg, WPARAM w, LPARAM l, const CopyData* copy,
                    std::chrono::milliseconds timeout) {
        if (OwnerPid(hwnd) == ::getpid()) return SendLocal(hwnd, msg, w, l, copy, timeout);
        const BusDirectory dir = Directory();
        if (!dir.Find(hwnd)) return {};
        std::string error;
        const int fd = bus::ConnectTo(dir.SocketPath(OwnerPid(hwnd)), error);
        if (fd < 0) {
            Trace("SendMessage", error);
            return {};
        }
        // One deadline covers both the write and the wait for the reply, so a slow write leaves
        // less time for the answer.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        FrameHeader header = MakeHeader(FrameKind::Send, hwnd, msg, w, l);
        std::string_view payload;
        if (copy != nullptr) {
            header.flags = bus::kFlagCopyData;
            header.dwData = copy->dwData;
            header.payloadLength = static_cast<std::uint32_t>(copy->bytes.size());
            payload = copy->bytes;
        }
        SendResult result;
        if (bus::WriteFrame(fd, header, payload, deadline)) {
            result = AwaitReply(fd, deadline);
        }
        ::close(fd);
        // No reply does not mean that the handler did not run: after a timeout the other program
        // may still process the message, and its reply then finds a closed socket. A caller that
        // repeats the send may have it handled twice.
        if (!result.delivered) Trace("SendMessage", "message " + std::to_string(msg) + " to window " + std::to_string(hwnd) + " had no reply");
        return result;
    }

    // Runs the sent messages that wait for the main thread.
    void DrainSends() {
        std::uint64_t counter = 0;
        // The counter is cleared before the queue is emptied. The other way round, an item added
        // in between would lose its wake-up and a waiting AwaitReply would not see it.
        [[maybe_unused]] const ssize_t n = ::read(sendReadyFd_, &counter, sizeof counter);
        for (;;) {
            IncomingSend item;
            {
                std::lock_guard lock(sendMutex_);
                if (sendQueue_.empty()) return;
                // The item leaves the queue and the lock is released before its handler runs. The
                // handler may itself send and wait, which enters this method again and serves the
                // following items.
                item = std::move(sendQueue_.front());
                sendQueue_.pop_front();
            }
            if (item.copy) item.message.copyData = &*item.copy;
            item.reply(Deliver(item.message));
        }
    }

    // Must not run on the I/O thread, which it joins. The flag is cleared under the lock, so a
    // second call returns at once.
    void Shutdown() {
        std::jthread thread;
        {
            std::lock_guard lock(mutex_);
            if (!serverStarted_) return;
            serverStarted_ = false;
            thread = std::move(ioThread_);
        }
        // The stop request must precede the wake-up: the loop could otherwise consume the wake-up,
        // find no stop and go back into a poll without time limit.
        thread.request_stop();
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
        thread.join();
        // The listening socket is closed only after the join, since the I/O thread uses it without
        // a lock. Removing the socket file and the window entries then takes this program off the
        // bus.
        std::lock_guard lock(mutex_);
        ::close(listenFd_);
        listenFd_ = -1;
        std::error_code ec;
        std::filesystem::remove(directory_->SocketPath(::getpid()), ec);
        for (const auto& [hwnd, window] : windows_) directory_->Remove(hwnd);
    }

private:
    BusCore() {
        sendReadyFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        // A pid can be used again by a later process; together with the start time it names one
        // particular process. 0 stands for a start time that could not be read.
        startTime_ = ProcessStartTime(::getpid()).value_or(0);
    }

    static void ShutdownAtExit() { Instance().Shutdown(); }

    BusEntry EntryOf(HWND hwnd, const LocalWindow& w) const {
        return BusEntry{hwnd, ::getpid(), startTime_, w.className, w.title, w.visible};
    }

    // Called before each registration and does its work only while no server is running.
    // Directory() comes before the lock because it takes `mutex_` itself, which is not recursive.
    void StartServer() {
        BusDirectory dir = Directory();  // throws when there is no private folder
        std::lock_guard lock(mutex_);
        if (serverStarted_) return;
        if (QCoreApplication::instance() == nullptr) {
            throw std::runtime_error("windows need a running application object");
        }
        // An ended program may have had the same pid. What it left must go before listening, as
        // bind fails on a socket path that already exists.
        dir.RemoveLeftoversOf(::getpid());
        std::string error;
        listenFd_ = bus::ListenAt(dir.SocketPath(::getpid()), error);
        if (listenFd_ < 0) throw std::runtime_error(error);
        serverStarted_ = true;
        ioThread_ = std::jthread([this](std::stop_token stop) { IoLoop(stop); });
        // Ties the shutdown to the end of the application object, while Qt is still there, and not
        // to the later destruction of statics. The flag avoids adding the routine again when the
        // server is restarted.
        if (!postRoutineAdded_) {
            qAddPostRoutine(&BusCore::ShutdownAtExit);
            postRoutineAdded_ = true;
        }
    }

    // Only the map lookup is done under `mutex_`. The caller locks the connection afterwards, so a
    // program that stops reading delays posts to itself but not the rest of the bus.
    std::shared_ptr<PostConnection> PostConnectionTo(pid_t pid) {
        std::lock_guard lock(mutex_);
        std::shared_ptr<PostConnection>& conn = postConnections_[pid];
        if (!conn) conn = std::make_shared<PostConnection>();
        return conn;
    }

    // The handler is copied under the lock and called without it, so it may register, change or
    // destroy windows, its own included, without a deadlock. An unknown window gives "not
    // delivered"; a missing handler or one that throws counts as delivered with result 0, and the
    // exception does not reach the event loop.
    SendResult Deliver(const WindowMessage& m) {
        MessageHandler handler;
        {
            std::lock_guard lock(mutex_);
            const auto it = windows_.find(m.hwnd);
            if (it == windows_.end()) return {};
            handler = it->second.handler;
        }
        if (!handler) return {true, 0};
        try {
            return {true, handler(m)};
        } catch (const std::exception& e) {
            LogError("BusWindow", "message " + std::to_string(m.msg) + ": " + e.what());
        } catch (...) {
            LogError("BusWindow", "message " + std::to_string(m.msg) + ": unknown exception");
        }
        return {true, 0};
    }

    SendResult SendLocal(HWND hwnd, std::uint32_t msg, WPARAM w, LPARAM l, const CopyData* copy,
                         std::chrono::milliseconds timeout) {
        WindowMessage m{hwnd, msg, w, l, copy, ::getpid()};
        // The handler runs directly here, as queueing and waiting on the main thread would block
        // the very thread that has to serve the queue. The timeout has no effect in this case.
        if (OnMainThread()) return Deliver(m);
        // The promise is shared with the reply function, because after a timeout this call returns
        // while the item may still be queued; the late reply then sets a value nobody reads.
        auto promise = std::make_shared<std::promise<SendResult>>();
        std::future<SendResult> future = promise->get_future();
        IncomingSend item{m, copy ? std::optional<CopyData>(*copy) : std::nullopt,
                          [promise](SendResult r) { promise->set_value(r); }};
        // The pointer refers to the caller's block, which may be gone after a timeout. DrainSends
        // points it at the item's own copy.
        item.message.copyData = nullptr;
        if (!QueueSend(std::move(item))) return {};
        if (future.wait_for(timeout) != std::future_status::ready) return {};
        return future.get();
    }

    bool QueueSend(IncomingSend item) {
        {
            std::lock_guard lock(sendMutex_);
            sendQueue_.push_back(std::move(item));
        }
        // Two wake-ups are needed: the event descriptor reaches a main thread that is polling in
        // AwaitReply, the queued call one that is in its event loop. Whichever comes second finds
        // the queue empty and returns.
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(sendReadyFd_, &one, sizeof one);
        return QueueToMain([this] { DrainSends(); });
    }

    // Waits for the reply frame; on the main thread, sent messages for this program's windows
    // are served meanwhile.
    SendResult AwaitReply(int fd, bus::Deadline deadline) {
        // Only the main thread may run handlers, so a worker polls just its own socket and leaves
        // the event descriptor alone.
        const bool serve = OnMainThread();
        FrameReader reader;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return {};
            pollfd fds[2] = {{fd, POLLIN, 0}, {sendReadyFd_, POLLIN, 0}};
            // Waits at most 60 seconds per round, which keeps the value within poll's int; a
            // longer timeout goes on in the next round. With 90 s left it polls for 60 s and then
            // for the remaining 30 s.
            const int rc = ::poll(fds, serve ? 2 : 1, static_cast<int>(std::min<std::int64_t>(left.count(), 60'000)));
            if (rc < 0 && errno != EINTR) return {};
            // Served before the reply is looked at. The handlers run inside this wait and use up
            // its time, so a slow one can make the send time out.
            if (serve && (fds[1].revents & POLLIN) != 0) DrainSends();
            if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            switch (reader.ReadFrom(fd)) {
            case FrameReader::Status::Incomplete:
                continue;
            case FrameReader::Status::Complete:
                if (reader.header().kind != static_cast<std::uint16_t>(FrameKind::Reply)) return {};
                // The flag tells whether the window still existed over there, and lParam carries
                // the handler's result.
                return {(reader.header().flags & bus::kFlagDelivered) != 0, reader.header().lParam};
            default:
                return {};
            }
        }
    }

    void IoLoop(std::stop_token stop) {
        std::vector<std::shared_ptr<Connection>> conns;
        while (!stop.stop_requested()) {
            // The list is rebuilt each round: slot 0 is the listening socket, slot 1 the wake-up,
            // and connection i is in slot i + 2. `conns` must therefore stay unchanged until the
            // results are read, which is why new peers are accepted last.
            std::vector<pollfd> fds{{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
            for (const auto& c : conns) fds.push_back({c->fd, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR) continue;
                LogError("Bus", std::string("poll: ") + std::strerror(errno));
                return;
            }
            if ((fds[1].revents & POLLIN) != 0) {
                std::uint64_t counter = 0;
                [[maybe_unused]] const ssize_t n = ::read(wakeFd_, &counter, sizeof counter);
            }
            std::vector<std::shared_ptr<Connection>> keep;
            for (std::size_t i = 0; i < conns.size(); ++i) {
                const short revents = fds[i + 2].revents;
                if (revents == 0 || ReadFrames(conns[i])) keep.push_back(conns[i]);
            }
            // Connections not kept lose the loop's reference here; their sockets close now or when
            // the last pending reply is done.
            conns = std::move(keep);
            if ((fds[0].revents & POLLIN) != 0) Accept(conns);  // polled from the next round on
        }
    }

    // Takes all waiting connections in one go and returns when accept4 has no more.
    void Accept(std::vector<std::shared_ptr<Connection>>& conns) {
        for (;;) {
            const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    LogError("Bus", std::string("cannot accept a connection: ") + std::strerror(errno));
                    std::this_thread::sleep_for(100ms);  // the pending connection would wake poll at once
                }
                return;
            }
            uid_t uid = 0;
            pid_t pid = 0;
            // A peer whose credentials cannot be read is refused like one of another user. The pid
            // obtained here is what handlers see as senderPid; the sender cannot choose it in a
            // frame.
            if (!bus::PeerCredentials(fd, uid, pid) || uid != ::getuid()) {
                LogError("Bus", "refused a connection from user " + std::to_string(uid) + " (process " +
                                    std::to_string(pid) + "): not this program's user");
                ::close(fd);
                continue;
            }
            conns.push_back(std::make_shared<Connection>(fd, pid));
        }
    }

    // Reads and hands on every whole frame of the connection; false when it is to be closed.
    bool ReadFrames(const std::shared_ptr<Connection>& conn) {
        for (;;) {
            switch (conn->reader.ReadFrom(conn->fd)) {
            case FrameReader::Status::Incomplete:
                return true;
            case FrameReader::Status::Closed:
                return false;
            case FrameReader::Status::Invalid:
                LogError("Bus", "dropped a connection of process " + std::to_string(conn->peerPid) + ": malformed frame");
                return false;
            case FrameReader::Status::Complete:
                break;
            }
            HandleFrame(conn);
            conn->reader.Next();
        }
    }

    void HandleFrame(const std::shared_ptr<Connection>& conn) {
        const FrameHeader& h = conn->reader.header();
        // The header values are copied, because the caller calls Next() on the reader right after
        // this method while the message still waits for the main thread.
        WindowMessage m{h.target, h.msg, h.wParam, h.lParam, nullptr, conn->peerPid};
        if (h.kind == static_cast<std::uint16_t>(FrameKind::Post)) {
            QueueToMain([this, m] { Deliver(m); });
            return;
        }
        if (h.kind != static_cast<std::uint16_t>(FrameKind::Send)) return;
        IncomingSend item{m, std::nullopt, nullptr};
        if ((h.flags & bus::kFlagCopyData) != 0) {
            item.message.lParam = 0;
            // The block is moved out of the reader, not copied; it must be taken before Next().
            item.copy = CopyData{h.dwData, std::move(conn->reader.payload())};
        }
        // Runs on the main thread after the handler. Holding `conn` keeps the socket open even if
        // the I/O loop has dropped the connection meanwhile; the lock keeps replies on one
        // connection apart.
        item.reply = [conn, target = h.target](SendResult r) {
            FrameHeader reply = MakeHeader(FrameKind::Reply, target, 0, 0, r.result);
            reply.flags = r.delivered ? bus::kFlagDelivered : 0;
            std::lock_guard lock(conn->writeMutex);
            bus::WriteFrame(conn->fd, reply, {}, std::chrono::steady_clock::now() + kReplyWriteTimeout);
        };
        QueueSend(std::move(item));
    }

    // Guards the directory, the windows, the post connections, the number counter and the two
    // flags. It is not held while a handler runs or a frame is written.
    std::mutex mutex_;
    std::optional<BusDirectory> directory_;
    std::map<HWND, LocalWindow> windows_;
    std::map<pid_t, std::shared_ptr<PostConnection>> postConnections_;
    std::uint32_t nextNumber_ = 0;
    std::uint64_t startTime_ = 0;
    bool serverStarted_ = false;
    bool postRoutineAdded_ = false;
    int listenFd_ = -1;
    int wakeFd_ = -1;
    std::jthread ioThread_;

    // Separate from `mutex_`, so the I/O thread can queue sent messages without waiting for
    // directory writes made under that lock.
    std::mutex sendMutex_;
    std::deque<IncomingSend> sendQueue_;
    int sendReadyFd_ = -1;
};

WindowInfo InfoOf(const BusEntry& e) { return WindowInfo{e.hwnd, e.pid, e.className, e.title, e.visible}; }

}  // namespace

BusWindow::BusWindow(std::string className, std::string title, MessageHandler handler, bool visible)
    : className_(std::move(className)), title_(std::move(title)), visible_(visible) {
    // Construction does not fail outwardly: on an error the handle stays 0, and the setters and
    // the destructor then leave the bus alone.
    try {
        hwnd_ = BusCore::Instance().Register(className_, title_, visible_, std::move(handler));
    } catch (const std::exception& e) {
        LogError("BusWindow", "window \"" + title_ + "\" not registered: " + e.what());
    }
}

BusWindow::~BusWindow() {
    if (hwnd_ != 0) BusCore::Instance().Unregister(hwnd_);
}

void BusWindow::SetTitle(std::string title) {
    title_ = std::move(title);
    Publish();
}

void BusWindow::SetVisible(bool visible) {
    visible_ = visible;
    Publish();
}

void BusWindow::SetHandler(MessageHandler handler) {
    if (hwnd_ != 0) BusCore::Instance().SetHandler(hwnd_, std::move(handler));
}

// Title and visibility are written together, so each change renews the whole entry that other
// programs read.
void BusWindow::Publish() {
    if (hwnd_ != 0) BusCore::Instance().Update(hwnd_, title_, visible_);
}

std::vector<WindowInfo> EnumWindows() {
    std::vector<WindowInfo> list;
    try {
        for (const BusEntry& e : BusCore::Instance().Directory().List()) list.push_back(InfoOf(e));
    } catch (const std::exception& e) {
        LogError("EnumWindows", e.what());
    }
    return list;
}

// Reads the entries afresh on each call. The window found may close before the caller uses its
// handle, so a later post or send can still fail.
HWND FindWindow(std::optional<std::string_view> className, std::optional<std::string_view> title) {
    for (const WindowInfo& w : EnumWindows()) {
        if ((!className || EqualNoCase(*className, w.className)) && (!title || EqualNoCase(*title, w.title))) {
            return w.hwnd;
        }
    }
    return 0;
}

std::optional<WindowInfo> GetWindowInfo(HWND hwnd) {
    if (hwnd == 0) return std::nullopt;
    try {
        if (const auto e = BusCore::Instance().Directory().Find(hwnd)) return InfoOf(*e);
    } catch (const std::exception& e) {
        LogError("GetWindowInfo", e.what());
    }
    return std::nullopt;
}

bool IsWindow(HWND hwnd) { return GetWindowInfo(hwnd).has_value(); }

bool PostMessage(HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd == 0) return false;
    try {
        return BusCore::Instance().Post(hwnd, msg, wParam, lParam);
    } catch (const std::exception& e) {
        LogError("PostMessage", e.what());
        return false;
    }
}

SendResult SendMessage(HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam,
                       std::chrono::milliseconds timeout) {
    if (hwnd == 0) return {};
    try {
        return BusCore::Instance().Send(hwnd, msg, wParam, lParam, nullptr, timeout);
    } catch (const std::exception& e) {
        LogError("SendMessage", e.what());
        return {};
    }
}

SendResult SendCopyData(HWND hwnd, HWND sender, std::uint64_t dwData, std::string_view bytes,
                        std::chrono::milliseconds timeout) {
    if (hwnd == 0) return {};
    // Checked before the block is copied, and for windows of this program too, so the limit does
    // not depend on where the target lives.
    if (bytes.size() > bus::kMaxPayload) {
        LogError("SendCopyData", "block of " + std::to_string(bytes.size()) + " bytes is too large");
        return {};
    }
    try {
        const CopyData copy{dwData, std::string(bytes)};
        return BusCore::Instance().Send(hwnd, WM_COPYDATA, sender, 0, &copy, timeout);
    } catch (const std::exception& e) {
        LogError("SendCopyData", e.what());
        return {};
    }
}

}  // namespace korvan::win
