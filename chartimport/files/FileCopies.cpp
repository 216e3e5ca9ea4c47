#include "chartimport/files/FileCopies.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace korvan::chartimport {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // The close of a written file reports late write errors.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Whether copy_file_range cannot copy between these two files at all (another file system,
// an old kernel, a file system without it), so that sendfile is to be used.
bool CopyRangeUnsupported(int error)
{
    return error == EXDEV || error == ENOSYS || error == EOPNOTSUPP || error == EINVAL || error == ETXTBSY;
}

// The bytes copied by every thread, and the threads still copying, for the calling thread to
// report.
class CopiedCount {
public:
    void add(std::uintmax_t bytes)
    {
        {
            const std::lock_guard lock(lock_);
            bytes_ += bytes;
        }
        changed_.notify_one();
    }

    void helperEnded()
    {
        {
            const std::lock_guard lock(lock_);
            ++ended_;
        }
        changed_.notify_one();
    }

    // Reports each new count until `helpers` have ended. The first exception of `progress` is
    // kept (so that the helpers are waited for), stops the copies not begun and is given back.
    std::exception_ptr reportUntilEnded(size_t helpers, const CopiedBytes& progress, std::atomic<bool>& stop)
    {
        std::exception_ptr thrown;
        std::unique_lock lock(lock_);
        for (;;) {
            changed_.wait(lock, [&] { return ended_ == helpers || bytes_ != shown_; });
            const bool ended = ended_ == helpers;
            const bool grew = bytes_ != shown_;
            shown_ = bytes_;
            if (grew && !thrown) {
                lock.unlock();
                try {
                    progress(shown_);
                } catch (...) {
                    thrown = std::current_exception();
                    stop = true;
                }
                lock.lock();
            }
            if (ended) return thrown;
        }
    }

    // Tells the count when it was not told yet (what this thread copied itself).
    void reportLast(const CopiedBytes& progress)
    {
        std::unique_lock lock(lock_);
        if (bytes_ == shown_) return;
        shown_ = bytes_;
        lock.unlock();
        progress(shown_);
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::uintmax_t bytes_ = 0;
    std::uintmax_t shown_ = 0;  // touched by the reporting thread only
    size_t ended_ = 0;
};

// Empty on success, else the reason.
std::string CopyOne(const FileCopy& copy, CopiedCount& count)
{
    const Descriptor in(::open(copy.from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (in.get() < 0) return std::strerror(errno);
    struct stat source{};
    if (::fstat(in.get(), &source) != 0) return std::strerror(errno);
    if (!S_ISREG(source.st_mode)) return "not a regular file";
    Descriptor out(::open(copy.to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (out.get() < 0) return std::strerror(errno);
    ::posix_fadvise(in.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    off_t copied = 0;
    bool useSendfile = false;
    while (copied < source.st_size) {
        const size_t left = size_t(std::min<std::uintmax_t>(std::uintmax_t(source.st_size - copied), kCopyStepBytes));
        const ssize_t n = useSendfile ? ::sendfile(out.get(), in.get(), nullptr, left)
                                      : ::copy_file_range(in.get(), nullptr, out.get(), nullptr, left, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && !useSendfile && copied == 0 && CopyRangeUnsupported(errno)) {
            useSendfile = true;
            continue;
        }
        if (n < 0) return std::strerror(errno);
        if (n == 0) return "the file ended early";  // shortened while it was copied
        copied += n;
        count.add(std::uintmax_t(n));
    }
    if (::fchmod(out.get(), source.st_mode & 07777) != 0) return std::strerror(errno);
    if (::close(out.release()) != 0) return std::strerror(errno);
    return {};
}

}  // namespace

std::string CopyFiles(const std::vector<FileCopy>& copies, const CopiedBytes& progress)
{
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex failureLock;
    std::string failure;
    CopiedCount count;
    const auto work = [&] {
        for (size_t i; !failed.load() && (i = next.fetch_add(1)) < copies.size();) {
            std::string reason;
            try {
                reason = CopyOne(copies[i], count);
            } catch (const std::exception& e) {
                reason = e.what();
            }
            if (reason.empty()) continue;
            const std::lock_guard lock(failureLock);
            if (!failed.exchange(true)) failure = "cannot copy " + copies[i].from.string() + ": " + reason;
        }
    };
    // With progress to tell, this thread tells it while the helpers copy; else it copies too.
    const size_t wanted = std::min<size_t>(kParallelFileCopies, copies.size());
    const size_t helpers = progress ? wanted : wanted - (copies.empty() ? 0 : 1);
    std::exception_ptr thrown;
    {
        std::vector<std::jthread> threads;
        threads.reserve(helpers);
        try {
            for (size_t i = 0; i < helpers; ++i) threads.emplace_back([&] {
                work();
                count.helperEnded();
            });
        } catch (const std::system_error&) {
            // No thread to be had: the ones started, and this one, copy everything.
        }
        if (progress) thrown = count.reportUntilEnded(threads.size(), progress, failed);
        if (!thrown) work();
    }
    if (thrown) std::rethrow_exception(thrown);
    if (progress && failure.empty()) count.reportLast(progress);
    return failure;
}

}  // namespace korvan::chartimport
