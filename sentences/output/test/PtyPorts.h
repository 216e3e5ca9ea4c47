#pragma once
// Serial ports of the port table backed by pseudo-terminals: the code under test writes to the
// port as to a real line, and the test reads what arrived at the other end.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace korvan::sentences::test {

class PtyPorts {
public:
    // Opens a pseudo-terminal for every port index and puts it in the port table (polled).
    explicit PtyPorts(std::vector<int> portIndexes);
    ~PtyPorts();  // closes the ports of the table and the terminals
    PtyPorts(const PtyPorts&) = delete;
    PtyPorts& operator=(const PtyPorts&) = delete;

    // What arrived on a port: waits up to `wait` for the first byte, then takes everything that
    // keeps coming with gaps shorter than `quiet`.
    std::string Read(int portIndex, std::chrono::milliseconds wait = std::chrono::milliseconds(300),
                     std::chrono::milliseconds quiet = std::chrono::milliseconds(60));
    // What arrived on a port once `enough` holds for it, or when `wait` has passed without that,
    // then everything that keeps coming with gaps shorter than `quiet`: for bytes a thread of the
    // program writes whenever the machine gives it time (an output thread at the lowest priority
    // may wait seconds on a busy machine), so that the test waits as long as that takes and no
    // longer.
    std::string ReadUntil(int portIndex, const std::function<bool(const std::string&)>& enough,
                          std::chrono::milliseconds wait = std::chrono::seconds(60),
                          std::chrono::milliseconds quiet = std::chrono::milliseconds(60));
    // Sends bytes to the program's side of a port (as the device would).
    void Send(int portIndex, const std::string& bytes);

private:
    struct Pty {
        int index;
        int master;
        int slave;
    };
    int MasterOf(int portIndex) const;
    std::vector<Pty> ptys_;
};

// For PtyPorts::ReadUntil: whether `count` bytes or more have arrived.
std::function<bool(const std::string&)> AtLeastBytes(std::size_t count);

// The sentences of a text, each with its "*hh" CR LF, split apart; fails the test when one
// lacks a valid checksum.
std::vector<std::string> SplitSentences(const std::string& text);

}  // namespace korvan::sentences::test
