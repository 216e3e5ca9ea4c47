/*
 * Opens a terminal device for one user at a time, sets it to raw mode and moves bytes without
 * blocking in read or write. Open acquires the descriptor, the lock, the exclusive mode and the
 * settings in that order and gives back what it holds when a step fails; after that the SerialPort
 * object owns them. Write is the only call that waits, in poll and up to its deadline. Line errors
 * are differences between the driver's running counts and the last ones seen.
 */
#include "platform/serial/SerialPort.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/win/PlatformIni.h"

namespace korvan::serial {

namespace {

struct RateEntry {
    int rate;
    speed_t speed;
};
// POSIX does not promise that a speed_t constant equals its rate, so the two are paired here. A
// rate not listed is refused by Open.
constexpr RateEntry kRates[] = {{4800, B4800}, {9600, B9600}, {19200, B19200}, {38400, B38400}};

bool SpeedOf(int rate, speed_t& speed) {
    for (const RateEntry& e : kRates) {
        if (e.rate == rate) {
            speed = e.speed;
            return true;
        }
    }
    return false;
}

std::string Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return text;
}

bool ReadCounts(int fd, LineErrors& counts) {
    serial_icounter_struct ic{};
    if (::ioctl(fd, TIOCGICOUNT, &ic) != 0) return false;
    counts.frame = static_cast<uint32_t>(ic.frame);
    // Bytes lost in the hardware and bytes lost in the driver's buffer are reported as one overrun
    // count.
    counts.overrun = static_cast<uint32_t>(ic.overrun + ic.buf_overrun);
    counts.parity = static_cast<uint32_t>(ic.parity);
    counts.breaks = static_cast<uint32_t>(ic.brk);
    return true;
}

}  // namespace

std::unique_ptr<SerialPort> SerialPort::Open(const std::string& device, int baudRate,
                                             std::string* error) {
    speed_t speed{};
    if (!SpeedOf(baudRate, speed)) {
        Fail(error, "unsupported rate " + std::to_string(baudRate));
        return nullptr;
    }
    if (device.empty()) {
        Fail(error, "no device");
        return nullptr;
    }
    // O_NOCTTY keeps the device from becoming the process's controlling terminal, O_NONBLOCK keeps
    // open from waiting for a carrier, and O_CLOEXEC keeps programs started later from inheriting
    // the descriptor and the lock with it.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, device + ": " + std::strerror(errno));
        return nullptr;
    }
    bool exclusive = false;
    auto closeWith = [&](const std::string& what) {
        // The message is built first, because the calls below may overwrite errno.
        Fail(error, device + ": " + what + ": " + std::strerror(errno));
        if (exclusive) ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        return nullptr;
    };
    // Not shared: a second opener of the same device is refused. The advisory lock refuses every
    // opener of ours; the exclusive mode refuses other openers too, except those with
    // CAP_SYS_ADMIN in the machine's first user namespace (root outside containers).
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return closeWith("in use");
    // ENOTTY is let through, as the device may not know this request; one that is no terminal at
    // all is turned away by tcgetattr next.
    if (::ioctl(fd, TIOCEXCL) == 0) {
        exclusive = true;
    } else if (errno != ENOTTY) {
        return closeWith("exclusive");
    }

    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) return closeWith("not a terminal");
    ::cfmakeraw(&tio);
    // CSIZE is a field of several bits and has to be cleared before CS8 is put in.
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    // CLOCAL ignores the modem status lines, so a missing carrier does not hang up the line; CREAD
    // turns the receiver on.
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With both at zero a read returns at once with what is there, or with 0.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) return closeWith("line settings");

    // The constructor is private, which rules out make_unique. From here the destructor closes the
    // descriptor, so closeWith must not be used any more.
    std::unique_ptr<SerialPort> port(new SerialPort(fd, device, baudRate));
    port->exclusive_ = exclusive;
    // This first reading is the baseline, so errors from before the opening are not reported.
    // Where the driver keeps no counts, it turns counting off.
    port->countsErrors_ = ReadCounts(fd, port->lastCounts_);
    return port;
}

std::unique_ptr<SerialPort> SerialPort::OpenCom(int comNumber, int baudRate, std::string* error) {
    const std::string device = win::LoadPlatformSettings().SerialDevice(comNumber);
    if (device.empty()) {
        Fail(error, "COM" + std::to_string(comNumber) + " has no device");
        return nullptr;
    }
    return Open(device, baudRate, error);
}

SerialPort::SerialPort(int fd, std::string device, int baudRate)
    : fd_(fd), device_(std::move(device)), baudRate_(baudRate) {}

// The flush discards output not yet sent as well as unread input, so bytes written just before the
// port goes may not reach the far end.
SerialPort::~SerialPort() {
    ::tcflush(fd_, TCIOFLUSH);
    // The exclusive mode belongs to the line, not to this descriptor: it outlives the close
    // while anyone else still holds the device open, and would refuse the next opener.
    if (exclusive_) ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
}

int SerialPort::BytesWaiting() {
    int count = 0;
    if (::ioctl(fd_, FIONREAD, &count) != 0) return errno == EINTR ? 0 : -1;  // a hung-up line answers EIO
    return count > 0 ? count : 0;
}

int SerialPort::Read(char* buffer, int maxBytes) {
    if (maxBytes <= 0) return 0;
    const ssize_t n = ::read(fd_, buffer, static_cast<size_t>(maxBytes));
    // 0 can mean an empty queue or a hung-up line; BytesWaiting tells them apart.
    if (n >= 0) return static_cast<int>(n);
    return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
}

int SerialPort::Write(const char* data, int length, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    int written = 0;
    // One write is tried even with a zero time-out. If 10 of 16 bytes go out and the line then
    // stays full, poll waits out the rest of the time, one more write is tried, and 10 is
    // returned.
    while (written < length) {
        const ssize_t n = ::write(fd_, data + written, static_cast<size_t>(length - written));
        if (n > 0) {
            written += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd_, POLLOUT, 0};
        // After an interrupted poll revents is still 0, so the loop tries again with the time that
        // remains.
        if (::poll(&p, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
        if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) break;
    }
    return written;
}

void SerialPort::Purge() { ::tcflush(fd_, TCIOFLUSH); }

bool SerialPort::SetBreak(bool on) { return ::ioctl(fd_, on ? TIOCSBRK : TIOCCBRK) == 0; }

bool SerialPort::SetDtr(bool on) {
    int bits = TIOCM_DTR;
    // These requests change only the bits passed in, so RTS keeps its state.
    return ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits) == 0;
}

LineErrors SerialPort::TakeLineErrors() {
    if (!countsErrors_) return {};
    LineErrors now{};
    // A failed reading leaves the baseline alone, so its errors appear in the next call that
    // succeeds.
    if (!ReadCounts(fd_, now)) return {};
    // Unsigned subtraction stays right when a count wraps: from 4294967295 to 2 gives 3.
    LineErrors delta{now.frame - lastCounts_.frame, now.overrun - lastCounts_.overrun,
                     now.parity - lastCounts_.parity, now.breaks - lastCounts_.breaks};
    lastCounts_ = now;
    return delta;
}

}  // namespace korvan::serial
