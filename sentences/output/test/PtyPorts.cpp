/*
 * Puts pseudo-terminals behind entries of the process-wide port table: the program opens the slave
 * side by name as a serial port, and the test reads and writes the master side. One poll loop does
 * the reading, first until a condition holds and then until the line falls quiet. The splitter
 * turns the received text into sentences and verifies their checksums on the way.
 */
#include "sentences/output/test/PtyPorts.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/serial/SerialPort.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/ports/PortTable.h"

namespace korvan::sentences::test {

PtyPorts::PtyPorts(std::vector<int> portIndexes) {
    for (int index : portIndexes) {
        int master = -1, slave = -1;
        char name[256] = {};
        // Raw mode stops the terminal from echoing and from translating CR or LF, so bytes arrive
        // exactly as written.
        termios raw{};
        ::cfmakeraw(&raw);
        if (::openpty(&master, &slave, name, &raw, nullptr) != 0) {
            ADD_FAILURE() << "openpty failed";
            continue;
        }
        auto port = serial::SerialPort::Open(name, 38400);
        if (!port) ADD_FAILURE() << "cannot open " << name;
        PortTable[index].handle = std::move(port);
        PortTable[index].lock = std::make_unique<PortLock>();
        PortTable[index].polled = true;
        PortTable[index].baudRate = 38400;
        // The slave descriptor stays open beside the program's own handle; with no slave open at
        // all, the master would report a hang-up.
        ptys_.push_back({index, master, slave});
    }
}

PtyPorts::~PtyPorts() {
    // Takes away the handle and lock that a writer uses, so output threads must have stopped by
    // now.
    for (const Pty& p : ptys_) {
        PortTable[p.index].handle.reset();
        PortTable[p.index].lock.reset();
        PortTable[p.index].polled = false;
        ::close(p.master);
        ::close(p.slave);
    }
}

int PtyPorts::MasterOf(int portIndex) const {
    for (const Pty& p : ptys_)
        if (p.index == portIndex) return p.master;
    // poll skips a negative descriptor, so reading an unknown port times out with an empty text,
    // while Send fails its assertion.
    return -1;
}

std::string PtyPorts::Read(int portIndex, std::chrono::milliseconds wait, std::chrono::milliseconds quiet) {
    return ReadUntil(portIndex, [](const std::string& text) { return !text.empty(); }, wait, quiet);
}

std::string PtyPorts::ReadUntil(int portIndex, const std::function<bool(const std::string&)>& enough,
                                std::chrono::milliseconds wait, std::chrono::milliseconds quiet) {
    const int fd = MasterOf(portIndex);
    std::string text;
    const auto until = std::chrono::steady_clock::now() + wait;
    bool taking = false;  // enough has come: the bytes that keep coming are taken
    for (;;) {
        // Once set, this stays set: from then on a gap of `quiet` ends the loop and the overall
        // deadline no longer counts.
        taking = taking || enough(text);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd pfd{fd, POLLIN, 0};
        // The cast drops fractions, so one is added: 0.4 ms left becomes 1 and not a busy loop of
        // zero waits. Past the deadline the value is held at 0, because a negative timeout would
        // wait forever.
        const int ready = ::poll(&pfd, 1, taking ? int(quiet.count()) : int(std::max<int64_t>(left.count() + 1, 0)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || !(pfd.revents & POLLIN)) return text;  // quiet, the time up, or the line gone
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return text;
        text.append(buffer, std::size_t(n));
    }
}

std::function<bool(const std::string&)> AtLeastBytes(std::size_t count) {
    return [count](const std::string& text) { return text.size() >= count; };
}

void PtyPorts::Send(int portIndex, const std::string& bytes) {
    const int fd = MasterOf(portIndex);
    // A short write fails too. The assertion leaves this function but does not end the calling
    // test.
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
}

std::vector<std::string> SplitSentences(const std::string& text) {
    std::vector<std::string> sentences;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "unterminated: " << text.substr(at);
            break;
        }
        const std::string sentence = text.substr(at, end + 2 - at);
        const std::size_t star = sentence.rfind('*');
        EXPECT_NE(star, std::string::npos) << sentence;
        if (star != std::string::npos) {
            EXPECT_EQ(WithNmeaChecksum(sentence.substr(0, star)), sentence) << "checksum of " << sentence;
        }
        // Drops the checksum and CR LF. With no star found, the length is npos and the whole
        // sentence is kept, the failure having been recorded above.
        sentences.push_back(sentence.substr(0, star));
        at = end + 2;
    }
    return sentences;
}

}  // namespace korvan::sentences::test
