/*
 * Translates errno values and Qt socket errors into Winsock numbers by searching one shared table
 * from the top. The first matching row wins in both directions, so row order matters if a cause is
 * ever listed twice. Whatever has no row becomes WSASYSCALLFAILURE, so a failure is not reported
 * as 0.
 */
#include "platform/net/WinsockErrors.h"

#include <cerrno>

namespace korvan::net {

namespace {

using QtError = QAbstractSocket::SocketError;
// Marks a row that only maps an errno value (or only a Qt error).
constexpr int kNoErrno = -1;
// This is a real Qt value used as a filler, so it cannot also be looked up as a cause.
constexpr QtError kNoQtError = QtError::UnknownSocketError;

// Each row can serve both lookups; a filler in one column takes it out of that one. EPERM has a
// row of its own, for example, so it gives WSAEACCES just as EACCES does.
struct ErrorRow {
    int winsock;
    int posixErrno;
    QtError qtError;
};

// One row per cause; several causes may share a number.
constexpr ErrorRow kErrorTable[] = {
    {WSAEINTR, EINTR, kNoQtError},
    {WSAEBADF, EBADF, kNoQtError},
    {WSAEACCES, EACCES, QtError::SocketAccessError},
    {WSAEACCES, EPERM, kNoQtError},
    {WSAEFAULT, EFAULT, kNoQtError},
    {WSAEINVAL, EINVAL, QtError::OperationError},
    {WSAEMFILE, EMFILE, kNoQtError},
    {WSAEMFILE, ENFILE, kNoQtError},
    {WSAEWOULDBLOCK, EWOULDBLOCK, QtError::TemporaryError},
    {WSAEINPROGRESS, EINPROGRESS, QtError::UnfinishedSocketOperationError},
    {WSAEALREADY, EALREADY, kNoQtError},
    {WSAENOTSOCK, ENOTSOCK, kNoQtError},
    {WSAEDESTADDRREQ, EDESTADDRREQ, kNoQtError},
    {WSAEMSGSIZE, EMSGSIZE, QtError::DatagramTooLargeError},
    {WSAEPROTOTYPE, EPROTOTYPE, kNoQtError},
    {WSAENOPROTOOPT, ENOPROTOOPT, kNoQtError},
    {WSAEPROTONOSUPPORT, EPROTONOSUPPORT, kNoQtError},
    {WSAESOCKTNOSUPPORT, ESOCKTNOSUPPORT, kNoQtError},
    {WSAEOPNOTSUPP, EOPNOTSUPP, QtError::UnsupportedSocketOperationError},
    {WSAEPFNOSUPPORT, EPFNOSUPPORT, kNoQtError},
    {WSAEAFNOSUPPORT, EAFNOSUPPORT, kNoQtError},
    {WSAEADDRINUSE, EADDRINUSE, QtError::AddressInUseError},
    {WSAEADDRNOTAVAIL, EADDRNOTAVAIL, QtError::SocketAddressNotAvailableError},
    {WSAENETDOWN, ENETDOWN, QtError::NetworkError},
    {WSAENETUNREACH, ENETUNREACH, kNoQtError},
    {WSAENETRESET, ENETRESET, kNoQtError},
    {WSAECONNABORTED, ECONNABORTED, kNoQtError},
    {WSAECONNRESET, ECONNRESET, QtError::RemoteHostClosedError},
    {WSAECONNRESET, EPIPE, kNoQtError},
    {WSAENOBUFS, ENOBUFS, QtError::SocketResourceError},
    {WSAENOBUFS, ENOMEM, kNoQtError},
    {WSAEISCONN, EISCONN, kNoQtError},
    {WSAENOTCONN, ENOTCONN, kNoQtError},
    {WSAESHUTDOWN, ESHUTDOWN, kNoQtError},
    {WSAETIMEDOUT, ETIMEDOUT, QtError::SocketTimeoutError},
    {WSAECONNREFUSED, ECONNREFUSED, QtError::ConnectionRefusedError},
    {WSAELOOP, ELOOP, kNoQtError},
    {WSAENAMETOOLONG, ENAMETOOLONG, kNoQtError},
    {WSAEHOSTDOWN, EHOSTDOWN, kNoQtError},
    {WSAEHOSTUNREACH, EHOSTUNREACH, kNoQtError},
    {WSAHOST_NOT_FOUND, kNoErrno, QtError::HostNotFoundError},
};

}  // namespace

int WinsockErrorFromErrno(int err) {
    // 0 means no error and has no row; without this test it would come out as a failure.
    if (err == 0) return 0;
    for (const ErrorRow& row : kErrorTable) {
        if (row.posixErrno == err) return row.winsock;
    }
    return WSASYSCALLFAILURE;
}

int WinsockErrorFromSocketError(QAbstractSocket::SocketError error) {
    // Needed before the search: the filler stands in many rows, and the first of them would turn
    // an unknown error into WSAEINTR.
    if (error == kNoQtError) return WSASYSCALLFAILURE;
    for (const ErrorRow& row : kErrorTable) {
        // ConnectionRefusedError, for example, gives WSAECONNREFUSED, the same number that
        // ECONNREFUSED gives in the errno lookup.
        if (row.qtError == error) return row.winsock;
    }
    return WSASYSCALLFAILURE;
}

}  // namespace korvan::net
