/*
 * Stands in for connect, sendto, sendmsg and sendmmsg, and refuses with EPERM what is aimed past
 * loopback from a socket in the home network namespace. Each replacement asks Allowed first and
 * then hands the call to the real function. Refusals go to stderr and to a log; the log's path and
 * the home namespace travel to started programs in the environment, so that they report into the
 * same file. TakeNetworkRefusals hands out what is new in the log, and refusals its owner never
 * took make that program exit with 1.
 */
#include "tests/netguard/NetGuard.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/if_packet.h>
#include <linux/sockios.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kHomeNamespaceVariable = "KORVAN_NET_GUARD_NS";
constexpr const char* kLogVariable = "KORVAN_NET_GUARD_LOG";

using ConnectCall = int (*)(int, const sockaddr*, socklen_t);
using SendToCall = ssize_t (*)(int, const void*, size_t, int, const sockaddr*, socklen_t);
using SendMsgCall = ssize_t (*)(int, const msghdr*, int);
using SendMmsgCall = int (*)(int, mmsghdr*, unsigned int, int);

// The guard's state, set by its constructor before main (and before any thread).
struct Guard {
    ino_t homeNamespace = 0;  // the network namespace the first guarded program started in
    // Empty when there is no log; refusals then go to stderr only.
    char logPath[512] = {};
    pid_t logOwner = 0;       // the program that made the log and removes it at its end
    // Read and moved on under takeLock, so that two threads do not hand out the same refusals
    // twice.
    off_t taken = 0;          // how much of the log TakeNetworkRefusals has handed out
    pthread_mutex_t takeLock = PTHREAD_MUTEX_INITIALIZER;
};
// Its initial values are constants, in place before any code runs, so they cannot overwrite what
// StartGuard stores.
Guard guard;

template <class Call>
Call Real(const char* name)
{
    // RTLD_NEXT searches the libraries after this one; a plain lookup could find the replacement
    // itself and recurse without end.
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

// The inode number of a namespace file identifies the namespace: equal numbers mean the same one.
// 0 when the path cannot be looked at.
ino_t NamespaceOf(const char* path)
{
    struct stat s{};
    return ::stat(path, &s) == 0 ? s.st_ino : 0;
}

// The network namespace of a socket; that of the calling thread where the system will not say
// (asking needs CAP_NET_ADMIN), since a socket is made in its thread's namespace.
ino_t NamespaceOfSocket(int fd)
{
    // Returns a new descriptor for the namespace the socket was made in, which must be closed. The
    // socket stays in that namespace even when its thread moves to another.
    const int ns = ::ioctl(fd, SIOCGSKNS);
    if (ns >= 0) {
        struct stat s{};
        const bool known = ::fstat(ns, &s) == 0;
        ::close(ns);
        if (known) return s.st_ino;
    }
    // The thread's own entry, because unshare moves only the calling thread.
    return NamespaceOf("/proc/thread-self/ns/net");
}

// True means that the address gives no reason to refuse, which includes addresses too short for
// their family.
bool IsLoopback(const sockaddr* address, socklen_t length, int fd)
{
    if (address == nullptr || length == 0) return true;  // a connected socket: its connect was looked at
    switch (address->sa_family) {
    case AF_INET: {
        if (length < socklen_t(sizeof(sockaddr_in))) return true;  // the system refuses it
        const std::uint32_t a = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
        return (a >> 24) == 127 || a == INADDR_ANY;
    }
    case AF_INET6: {
        if (length < socklen_t(sizeof(sockaddr_in6))) return true;
        const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        if (IN6_IS_ADDR_LOOPBACK(&a) || IN6_IS_ADDR_UNSPECIFIED(&a)) return true;
        if (IN6_IS_ADDR_V4MAPPED(&a)) return a.s6_addr[12] == 127 || (a.s6_addr32[3] == 0);
        return false;
    }
    case AF_PACKET: {
        if (length < socklen_t(sizeof(sockaddr_ll))) return true;
        const int index = reinterpret_cast<const sockaddr_ll*>(address)->sll_ifindex;
        ifreq request{};
        request.ifr_ifindex = index;
        // Turns the index into the name that the flags request needs. An interface that cannot be
        // looked up counts as not loopback.
        if (::ioctl(fd, SIOCGIFNAME, &request) != 0) return false;
        if (::ioctl(fd, SIOCGIFFLAGS, &request) != 0) return false;
        return (request.ifr_flags & IFF_LOOPBACK) != 0;
    }
    default:
        return true;  // Unix-domain, netlink and the like stay on the machine
    }
}

// The address must be non-null and long enough for its family. Allowed sees to that: IsLoopback
// returns true for null and short ones, so they are never reported. It also lets other families
// pass, which leaves packet sockets for the last branch.
void Describe(const sockaddr* address, char* text, std::size_t size)
{
    char host[INET6_ADDRSTRLEN] = "?";
    if (address->sa_family == AF_INET) {
        const auto* a = reinterpret_cast<const sockaddr_in*>(address);
        ::inet_ntop(AF_INET, &a->sin_addr, host, sizeof host);
        std::snprintf(text, size, "%s:%u", host, unsigned(ntohs(a->sin_port)));
    } else if (address->sa_family == AF_INET6) {
        const auto* a = reinterpret_cast<const sockaddr_in6*>(address);
        ::inet_ntop(AF_INET6, &a->sin6_addr, host, sizeof host);
        std::snprintf(text, size, "[%s]:%u", host, unsigned(ntohs(a->sin6_port)));
    } else {
        std::snprintf(text, size, "interface %d (packet socket)",
                      reinterpret_cast<const sockaddr_ll*>(address)->sll_ifindex);
    }
}

void Report(const char* call, const sockaddr* address)
{
    char where[128];
    Describe(address, where, sizeof where);
    char line[512];
    const int n = std::snprintf(line, sizeof line,
                                "%s[%d]: %s %s refused: not a loopback address, and the socket is not in a "
                                "network namespace of the test's own\n",
                                program_invocation_short_name, int(::getpid()), call, where);
    if (n <= 0) return;
    // snprintf returns the length the full line would have had: for 600 only the 511 characters in
    // the buffer are written.
    const std::size_t length = std::min<std::size_t>(std::size_t(n), sizeof line - 1);
    (void)!::write(STDERR_FILENO, line, length);
    if (guard.logPath[0] == '\0') return;
    // O_APPEND puts each line at the end even when several programs write at once. Without
    // O_CREAT, a program that outlives the log's owner does not make the removed file anew.
    const int log = ::open(guard.logPath, O_WRONLY | O_APPEND | O_CLOEXEC);
    if (log < 0) return;
    (void)!::write(log, line, length);
    ::close(log);
}

// A socket bound to the loopback interface (SO_BINDTODEVICE) sends nowhere else, broadcasts
// included.
bool BoundToLoopback(int fd)
{
    ifreq request{};
    socklen_t length = IFNAMSIZ;
    // The option writes the device name straight into the request, ready for the flags call below.
    // An empty name means that the socket is bound to no device.
    if (::getsockopt(fd, SOL_SOCKET, SO_BINDTODEVICE, request.ifr_name, &length) != 0 || request.ifr_name[0] == '\0')
        return false;
    return ::ioctl(fd, SIOCGIFFLAGS, &request) == 0 && (request.ifr_flags & IFF_LOOPBACK) != 0;
}

// An IPv4 multicast whose interface (IP_MULTICAST_IF) is a loopback address.
bool MulticastOnLoopback(int fd, const sockaddr* address, socklen_t length)
{
    if (address == nullptr || address->sa_family != AF_INET || length < socklen_t(sizeof(sockaddr_in))) return false;
    if (!IN_MULTICAST(ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr))) return false;
    in_addr interface{};
    socklen_t size = sizeof interface;
    return ::getsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &interface, &size) == 0 &&
           (ntohl(interface.s_addr) >> 24) == 127;
}

// True when the call may go ahead; else the refusal is reported and errno set.
bool Allowed(const char* call, int fd, const sockaddr* address, socklen_t length)
{
    // The checks make system calls that can change errno; a call that goes ahead must not show the
    // caller any of that.
    const int saved = errno;
    // Evaluated from left to right up to the first that holds, so ordinary loopback traffic never
    // reaches the namespace lookup.
    const bool allowed = IsLoopback(address, length, fd) || BoundToLoopback(fd) ||
                         MulticastOnLoopback(fd, address, length) || NamespaceOfSocket(fd) != guard.homeNamespace;
    if (!allowed) Report(call, address);
    errno = allowed ? saved : EPERM;
    return allowed;
}

// Reads from offset `from` to the end and moves it on: with 300 bytes in the log and `from` at 120
// it returns 180 bytes and leaves 300. The callers hold takeLock.
std::string ReadLogFrom(off_t& from)
{
    std::string text;
    if (guard.logPath[0] == '\0') return text;
    const int log = ::open(guard.logPath, O_RDONLY | O_CLOEXEC);
    if (log < 0) return text;
    char piece[4096];
    for (;;) {
        const ssize_t n = ::pread(log, piece, sizeof piece, from);
        if (n <= 0) break;
        text.append(piece, std::size_t(n));
        from += n;
    }
    ::close(log);
    return text;
}

// A program that never took its refusals fails at its end with them.
void AtExit()
{
    // A forked child inherits this handler but has another process id, so it leaves the log to its
    // owner.
    if (::getpid() != guard.logOwner) return;
    pthread_mutex_lock(&guard.takeLock);
    const std::string left = ReadLogFrom(guard.taken);
    pthread_mutex_unlock(&guard.takeLock);
    ::unlink(guard.logPath);
    if (left.empty()) return;
    // The run ends below with _exit because this handler already runs inside exit, which must not
    // be called a second time.
    const char* what = "network guard: the sends above were refused; this run fails\n";
    (void)!::write(STDERR_FILENO, what, std::strlen(what));
    ::_exit(1);
}

void PrependToVariable(const char* name, const char* value, char separator)
{
    const char* old = std::getenv(name);
    // A value already in the list is not added again, so the variable does not grow with each
    // program started by another.
    if (old != nullptr && std::strstr(old, value) != nullptr) return;
    std::string joined = value;
    if (old != nullptr && *old != '\0') joined += separator + std::string(old);
    ::setenv(name, joined.c_str(), 1);
}

// Runs when the code is loaded. The first guarded program finds neither variable and sets them;
// programs started from it inherit both and take over the same home namespace and log.
__attribute__((constructor)) void StartGuard()
{
    if (const char* home = std::getenv(kHomeNamespaceVariable)) {
        // Not the program's own namespace: one started in a fresh namespace differs from this
        // number and may send freely there.
        guard.homeNamespace = ino_t(std::strtoull(home, nullptr, 10));
    } else {
        guard.homeNamespace = NamespaceOf("/proc/self/ns/net");
        ::setenv(kHomeNamespaceVariable, std::to_string(guard.homeNamespace).c_str(), 1);
    }
    if (const char* log = std::getenv(kLogVariable)) {
        std::snprintf(guard.logPath, sizeof guard.logPath, "%s", log);
    } else {
        const char* tmp = std::getenv("TMPDIR");
        std::snprintf(guard.logPath, sizeof guard.logPath, "%s/korvan-netguard-XXXXXX",
                      tmp != nullptr && *tmp != '\0' ? tmp : "/tmp");
        // mkstemp creates the file and replaces the X's in logPath with its real name, so the path
        // is exported only afterwards.
        const int fd = ::mkstemp(guard.logPath);
        if (fd < 0) {
            guard.logPath[0] = '\0';
        } else {
            ::close(fd);
            guard.logOwner = ::getpid();
            ::setenv(kLogVariable, guard.logPath, 1);
            std::atexit(AtExit);
        }
    }
    struct stat s{};
    // A program that joins an existing log begins at its present end and does not answer for
    // earlier refusals.
    if (guard.logPath[0] != '\0' && ::stat(guard.logPath, &s) == 0) guard.taken = s.st_size;

    // The programs this one starts run under the guard too. A sanitized program checks that its
    // runtime comes first among the libraries loaded with it; the guard comes before it.
    Dl_info self{};
    // dladdr tells which file this code was loaded from. Only an absolute path is passed on, since
    // a relative one would depend on the working folder of the program started.
    if (::dladdr(reinterpret_cast<void*>(&StartGuard), &self) != 0 && self.dli_fname != nullptr &&
        self.dli_fname[0] == '/')
        PrependToVariable("LD_PRELOAD", self.dli_fname, ':');
    PrependToVariable("ASAN_OPTIONS", "verify_asan_link_order=0", ':');
}

}  // namespace

void korvan::test::GuardInThisNetworkNamespace()
{
    // The variable changes along with the state, so that programs started later guard the same
    // namespace.
    guard.homeNamespace = NamespaceOf("/proc/self/ns/net");
    ::setenv(kHomeNamespaceVariable, std::to_string(guard.homeNamespace).c_str(), 1);
}

std::string korvan::test::TakeNetworkRefusals()
{
    pthread_mutex_lock(&guard.takeLock);
    std::string text = ReadLogFrom(guard.taken);
    pthread_mutex_unlock(&guard.takeLock);
    return text;
}

extern "C" {

int connect(int fd, const sockaddr* address, socklen_t length)
{
    // Looked up once, at the first call; the language makes this initialization safe between
    // threads.
    static const ConnectCall real = Real<ConnectCall>("connect");
    if (!Allowed("connect", fd, address, length)) return -1;
    return real(fd, address, length);
}

ssize_t sendto(int fd, const void* data, size_t size, int flags, const sockaddr* address, socklen_t length)
{
    static const SendToCall real = Real<SendToCall>("sendto");
    if (!Allowed("sendto", fd, address, length)) return -1;
    return real(fd, data, size, flags, address, length);
}

ssize_t sendmsg(int fd, const msghdr* message, int flags)
{
    static const SendMsgCall real = Real<SendMsgCall>("sendmsg");
    // A null message goes on to the real call, which deals with it.
    if (message != nullptr &&
        !Allowed("sendmsg", fd, static_cast<const sockaddr*>(message->msg_name), message->msg_namelen))
        return -1;
    return real(fd, message, flags);
}

int sendmmsg(int fd, mmsghdr* messages, unsigned int count, int flags)
{
    static const SendMmsgCall real = Real<SendMmsgCall>("sendmmsg");
    // The whole batch is checked before anything is sent: if the third of three messages is
    // refused, the first two do not go out either.
    for (unsigned int i = 0; messages != nullptr && i < count; ++i) {
        const msghdr& m = messages[i].msg_hdr;
        if (!Allowed("sendmmsg", fd, static_cast<const sockaddr*>(m.msg_name), m.msg_namelen)) return -1;
    }
    return real(fd, messages, count, flags);
}

}  // extern "C"
