/*
 * Opens a pseudo-terminal pair, publishes the slave's name as a link, and exchanges text through
 * the master end. Send passes bytes straight on, while Receive collects them in pending_ until a
 * line is complete, so it has to be called regularly.
 */
#include "tools/sensorsim/PtyPort.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace korvan::sensorsim {

PtyPort::PtyPort(std::filesystem::path link) : link_(std::move(link))
{
    termios raw{};
    // Raw mode stops the terminal from echoing the simulator's own sentences back or altering line
    // ends.
    cfmakeraw(&raw);
    cfsetspeed(&raw, B38400);
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0)
        throw std::runtime_error(std::string("cannot open a pseudo-terminal: ") + std::strerror(errno));
    device_ = name;
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    std::error_code ec;
    // A failure here needs no check: if the old link is still there, creating the new one fails
    // and reports it.
    std::filesystem::remove(link_, ec);
    std::filesystem::create_symlink(device_, link_, ec);
    if (ec) throw std::runtime_error("cannot link " + link_.string() + " to " + device_ + ": " + ec.message());
}

PtyPort::~PtyPort()
{
    std::error_code ec;
    // Removes the link only while it still points to this device, as another run may have replaced
    // it since.
    if (std::filesystem::is_symlink(link_, ec) && std::filesystem::read_symlink(link_, ec) == device_)
        std::filesystem::remove(link_, ec);
    ::close(master_);
    ::close(slave_);
}

void PtyPort::Send(std::string_view sentence)
{
    // With the buffer full the write fails (or ends short); the reader's checksum check then
    // drops the cut sentence, as it would after a line fault.
    if (::write(master_, sentence.data(), sentence.size()) < 0 && errno != EAGAIN)
        throw std::runtime_error(std::string("cannot write to ") + device_ + ": " + std::strerror(errno));
}

void PtyPort::Receive(const std::function<void(std::string_view)>& line)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        // The master does not block, so an empty line ends the loop with an error instead of
        // waiting.
        if (n <= 0) break;
        pending_.append(buffer, size_t(n));
    }
    size_t start = 0;
    for (size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string_view l(pending_.data() + start, end - start);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        // The view points into pending_, so it is valid only during the call, and the callback
        // must not call Receive on this port.
        if (!l.empty()) line(l);
    }
    // Keeps the unfinished rest for the next call: of "$A\r\n$B" the line "$A" is delivered and
    // "$B" stays.
    pending_.erase(0, start);
    if (pending_.size() > 65536) pending_.clear();  // no line end in sight: not sentences
}

}  // namespace korvan::sensorsim
