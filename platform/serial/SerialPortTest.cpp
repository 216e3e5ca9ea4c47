/*
 * Runs SerialPort against pseudo-terminals: the test sends and receives on the master end while
 * the port opens the slave by name. The Pty also keeps its own slave descriptor, through which
 * tests read the line's settings and its exclusive mode, and which keeps the line open after a
 * port closes. Tests that send input wait for it with WaitForBytes, since it may not be readable
 * at once.
 */
#include "platform/serial/SerialPort.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/serial/BaudCodes.h"
#include "tests/TestSupport.h"

namespace korvan::serial {
namespace {

// A pseudo-terminal: the test holds the master end, the port under test opens the slave.
struct Pty {
    // -1 marks an end that is not open; the destructor closes only the others, so a test that
    // closes one itself must set it back.
    int master = -1;
    int slave = -1;
    std::string slaveName;
    Pty() {
        char name[256] = {};
        termios raw{};
        ::cfmakeraw(&raw);
        // The line starts raw, so nothing is echoed or translated before a port has set its own
        // mode. If openpty fails, slaveName stays empty.
        if (::openpty(&master, &slave, name, &raw, nullptr) == 0) slaveName = name;
    }
    ~Pty() {
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
    }
    void Send(const std::string& bytes) const {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    std::string Receive() const {
        std::string out;
        char buf[4096];
        for (int i = 0; i < 50; ++i) {
            const ssize_t n = ::read(master, buf, sizeof buf);
            // Returns the first piece that arrives, which need not be everything that was written.
            if (n > 0) return out.append(buf, static_cast<size_t>(n));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return out;
    }
};

// Polls for about half a second at most and then returns the present count, even if too small, so
// a failing check shows the real number.
int WaitForBytes(SerialLine& port, int atLeast) {
    for (int i = 0; i < 100; ++i) {
        if (port.BytesWaiting() >= atLeast) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return port.BytesWaiting();
}

TEST(BaudCodes, CodesGiveTheirRatesAndAnyOtherGives4800) {
    // 7 and -1 lie outside the rate table; the validity check must turn them to the default code
    // before the table is indexed.
    const struct { int code; int rate; bool valid; } cases[] = {
        {1, 4800, true}, {2, 9600, true}, {3, 38400, true}, {4, 19200, true},
        {0, 4800, false}, {7, 4800, false}, {-1, 4800, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(BaudRateOfCode(c.code), c.rate) << c.code;
        EXPECT_EQ(IsValidBaudCode(c.code), c.valid) << c.code;
    }
}

TEST(SerialPort, ReadsOnlyWhatWaitsAndWritesReachTheFarEnd) {
    Pty pty;
    ASSERT_FALSE(pty.slaveName.empty());
    std::string error;
    auto port = SerialPort::Open(pty.slaveName, 38400, &error);
    ASSERT_TRUE(port) << error;

    char buf[64];
    EXPECT_EQ(port->BytesWaiting(), 0);
    EXPECT_EQ(port->Read(buf, sizeof buf), 0);  // nothing waits: no wait either

    pty.Send("$GPHDT,123.4,T*31\r\n");
    EXPECT_EQ(WaitForBytes(*port, 19), 19);
    // The sentence has 19 bytes: a read of 10 ends after "123" and must leave the other 9 for the
    // next read.
    EXPECT_EQ(port->Read(buf, 10), 10);
    EXPECT_EQ(std::string(buf, 10), "$GPHDT,123");
    EXPECT_EQ(port->Read(buf, sizeof buf), 9);

    const std::string out = "$EIHBT,1,A,1*27\r\n";
    EXPECT_EQ(port->Write(out.data(), static_cast<int>(out.size()), std::chrono::milliseconds(200)),
              static_cast<int>(out.size()));
    EXPECT_EQ(pty.Receive(), out);
}

TEST(SerialPort, LineIsRaw8N1AtTheAskedRate) {
    Pty pty;
    auto port = SerialPort::Open(pty.slaveName, 19200);
    ASSERT_TRUE(port);
    termios tio{};
    // Settings belong to the line, not to a descriptor, so the test's own slave end shows what the
    // port set.
    ASSERT_EQ(::tcgetattr(pty.slave, &tio), 0);
    EXPECT_EQ(::cfgetospeed(&tio), static_cast<speed_t>(B19200));
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(tio.c_lflag & ICANON, 0u);
}

TEST(SerialPort, RefusesWhatCannotBeOpened) {
    Pty pty;
    std::string error;
    // Refused by the rate table before the device is opened, so the name plays no part.
    EXPECT_FALSE(SerialPort::Open(pty.slaveName, 115200, &error));  // not a sentence rate
    EXPECT_FALSE(SerialPort::Open("/nonexistent/tty", 4800, &error));
    EXPECT_NE(error.find("/nonexistent/tty"), std::string::npos);
    auto first = SerialPort::Open(pty.slaveName, 4800);
    ASSERT_TRUE(first);
    // A lock made by flock belongs to one opening of the file, so it conflicts even within the
    // same process. Without CAP_SYS_ADMIN the exclusive mode already makes the open itself fail.
    EXPECT_FALSE(SerialPort::Open(pty.slaveName, 4800, &error)) << "the port is not shared";
    // The test's own slave descriptor keeps the line open, as another holder of the device
    // would: the exclusive mode must go with the port all the same, or the next opener without
    // CAP_SYS_ADMIN (any user, root in a user namespace) is refused.
    int exclusive = -1;
    ASSERT_EQ(::ioctl(pty.slave, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);
    // Destroying the port must clear the exclusive mode before its descriptor is closed.
    first.reset();
    ASSERT_EQ(::ioctl(pty.slave, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    EXPECT_TRUE(SerialPort::Open(pty.slaveName, 4800));
}

TEST(SerialPort, AWriteThatTheLineDoesNotTakeGivesUpAfterItsTimeOut) {
    Pty pty;
    auto port = SerialPort::Open(pty.slaveName, 4800);
    ASSERT_TRUE(port);
    // Nobody reads the master: the pty's buffers fill and the write must return, short.
    const std::string block(1 << 20, 'x');
    const auto start = std::chrono::steady_clock::now();
    const int n = port->Write(block.data(), static_cast<int>(block.size()), std::chrono::milliseconds(100));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(n, static_cast<int>(block.size()));
    // The limit is far above the 100 ms time-out so that a busy machine does not fail the test; it
    // only has to catch a write that hangs.
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST(SerialPort, PurgeDropsWaitingInput) {
    Pty pty;
    auto port = SerialPort::Open(pty.slaveName, 4800);
    ASSERT_TRUE(port);
    pty.Send("junk waiting");
    // Any waiting input will do here, as the purge only needs something to drop.
    ASSERT_GT(WaitForBytes(*port, 12), 0);
    port->Purge();
    EXPECT_EQ(port->BytesWaiting(), 0);
}

TEST(SerialPort, ALineWhoseFarEndClosesReportsItselfGone) {
    Pty pty;
    auto port = SerialPort::Open(pty.slaveName, 4800);
    ASSERT_TRUE(port);
    EXPECT_EQ(port->BytesWaiting(), 0);
    ::close(pty.master);  // the device vanishes: the line is hung up
    // Without this the destructor would close the number again, which by then could belong to
    // another file.
    pty.master = -1;
    EXPECT_EQ(port->BytesWaiting(), -1);
    char buf[16];
    EXPECT_LE(port->Read(buf, sizeof buf), 0);  // end of file or an error, never data
    const std::string out = "$EIHBT,1,A,1*27\r\n";
    // The hung-up line refuses the write with an error, which ends the loop in Write before the
    // sentence is out.
    EXPECT_LT(port->Write(out.data(), static_cast<int>(out.size()), std::chrono::milliseconds(50)),
              static_cast<int>(out.size()));
}

TEST(SerialPort, ComNumberIsMappedByPlatformIni) {
    Pty pty;
    korvan::test::TempProgramFolder folder;
    // OpenCom loads the settings when it is called, so the mapping has to be in place first.
    folder.write("Platform.ini", "[Serial]\nCOM3=" + pty.slaveName + "\n");
    auto port = SerialPort::OpenCom(3, 9600);
    ASSERT_TRUE(port);
    EXPECT_EQ(port->Device(), pty.slaveName);
    EXPECT_EQ(port->TakeLineErrors().Any(), false);  // a pty counts none
}

}  // namespace
}  // namespace korvan::serial
