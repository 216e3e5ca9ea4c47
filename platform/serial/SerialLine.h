#pragma once
// One serial line as the sentence layer uses it: a full-duplex byte pipe whose reads only take
// what is already waiting and whose writes give up after a time-out, plus the two contact
// outputs (break and DTR) and the line-error counts. The termios port and the fake port of the
// tests both implement it.
//
// Reads and writes may run on two threads at once (one reader, one writer); the contact calls
// and Purge belong to the thread that owns the port table.

#include <chrono>
#include <cstdint>

namespace korvan::serial {

// Line errors counted since the previous TakeLineErrors.
struct LineErrors {
    uint32_t frame = 0;
    uint32_t overrun = 0;
    uint32_t parity = 0;
    uint32_t breaks = 0;
    bool Any() const { return frame || overrun || parity || breaks; }
};

class SerialLine {
public:
    virtual ~SerialLine() = default;

    // Bytes waiting in the input queue; 0 when none, -1 when the line failed (its device is
    // gone: a USB adapter pulled, a pseudo-terminal's far end closed).
    virtual int BytesWaiting() = 0;
    // Reads at most `maxBytes` of the waiting bytes without waiting; the count read, 0 when
    // nothing waits, -1 on an error.
    virtual int Read(char* buffer, int maxBytes) = 0;
    // Writes `length` bytes, waiting at most `timeout` for the line to take them. Returns the
    // count written: less than `length` when the time-out ran out or the line failed.
    virtual int Write(const char* data, int length, std::chrono::milliseconds timeout) = 0;
    // Drops every byte still waiting in both directions.
    virtual void Purge() = 0;
    // Holds (on) or releases the break state of the transmit line; false when not supported.
    virtual bool SetBreak(bool on) = 0;
    // Raises (on) or drops DTR; false when not supported.
    virtual bool SetDtr(bool on) = 0;
    // The line errors since the previous call (all zero where the driver does not count them).
    virtual LineErrors TakeLineErrors() = 0;
};

}  // namespace korvan::serial
