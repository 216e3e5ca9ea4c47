/*
 * Checks three lookups that need no open socket: errno values and Qt socket errors turned into
 * Winsock numbers, and socket states turned into names. Each test feeds fixed inputs and compares
 * the result, including inputs that have no counterpart of their own. The tests share no state and
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/net/SocketState.h"
#include "platform/net/WinsockErrors.h"

namespace korvan::net {
namespace {

TEST(WinsockErrors, ErrnoValuesMapToTheirWinsockNumbers) {
    struct Case {
        int err;
        int winsock;
    };
    // The expected numbers are written out, so a wrong constant in the header cannot hide itself;
    // only the fallback row uses one. ECONNRESET and EPIPE share 10054, so the mapping cannot be
    // reversed.
    const Case cases[] = {
        {0, 0},
        {ECONNREFUSED, 10061},
        {ETIMEDOUT, 10060},
        {EHOSTUNREACH, 10065},
        {ENETUNREACH, 10051},
        {EADDRINUSE, 10048},
        {EADDRNOTAVAIL, 10049},
        {ECONNRESET, 10054},
        {EPIPE, 10054},
        {ECONNABORTED, 10053},
        {EWOULDBLOCK, 10035},
        {EMFILE, 10024},
        {ENOBUFS, 10055},
        {EACCES, 10013},
        {ENOTCONN, 10057},
        {ENOENT, WSASYSCALLFAILURE},  // not a socket error
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WinsockErrorFromErrno(c.err), c.winsock) << "errno " << c.err;
    }
}

TEST(WinsockErrors, QtSocketErrorsMapToTheirWinsockNumbers) {
    using E = QAbstractSocket::SocketError;
    struct Case {
        E error;
        int winsock;
    };
    // A refused connection gives 10061 here and from ECONNREFUSED above, so callers see one number
    // whichever way the error arrived. The proxy error must take the fallback, not 10061.
    const Case cases[] = {
        {E::ConnectionRefusedError, 10061},
        {E::RemoteHostClosedError, 10054},
        {E::HostNotFoundError, 11001},
        {E::SocketAccessError, 10013},
        {E::SocketResourceError, 10055},
        {E::SocketTimeoutError, 10060},
        {E::AddressInUseError, 10048},
        {E::SocketAddressNotAvailableError, 10049},
        {E::NetworkError, 10050},
        {E::UnknownSocketError, WSASYSCALLFAILURE},
        {E::ProxyConnectionRefusedError, WSASYSCALLFAILURE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WinsockErrorFromSocketError(c.error), c.winsock) << "Qt error " << int(c.error);
    }
}

TEST(SocketState, NamesFollowTheStateNumbers) {
    EXPECT_EQ(SocketStateName(SocketState::wsInvalidState), "wsInvalidState");
    EXPECT_EQ(SocketStateName(SocketState::wsConnected), "wsConnected");
    EXPECT_EQ(SocketStateName(SocketState::wsListening), "wsListening");
    EXPECT_EQ(SocketStateName(SocketState::wsClosed), "wsClosed");
    // Numbers are cast so that the order of the enum is checked too; 9 and -1 must give the
    // invalid name.
    EXPECT_EQ(SocketStateName(static_cast<SocketState>(4)), "wsSocsConnected");
    EXPECT_EQ(SocketStateName(static_cast<SocketState>(9)), "wsInvalidState");
    EXPECT_EQ(SocketStateName(static_cast<SocketState>(-1)), "wsInvalidState");
}

}  // namespace
}  // namespace korvan::net
