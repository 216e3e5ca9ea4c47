// A second program on the window-message bus, for the bus's tests.
//
//   bus_peer <class> <title>        registers a window and serves it until WM_CLOSE:
//       1500 sent     -> replies wParam * 2 + lParam
//       1501 posted   -> appends " renamed" to its title
//       1502 posted   -> posts 1503 (wParam, its own handle) to the window in lParam
//       1504 sent     -> replies 7 after wParam milliseconds
//       WM_COPYDATA   -> sends the bytes reversed back to the sender (wParam) with dwData + 1,
//                        then replies with the length
//       WM_CLOSE      -> ends with exit code 0
//   bus_peer --find <class> <title> exit code 0 when such a window exists, 3 when not
//   bus_peer --post <class> <title> <msg> <wParam> <lParam>
//                                   posts the message to that window; exit code 0 when
//                                   posted, 3 when there is no such window, 6 when not taken
//   bus_peer --send-copydata <class> <title> <dwData> <text>
//                                   sends the text as a WM_COPYDATA block and waits for the
//                                   window to handle it; exit code 0 when handled, 3 when there
//                                   is no such window, 6 when not handled
//   bus_peer --post-as-other-user <socket> <hwnd> <msg>
//                                   drops to user "nobody", connects to the socket directly
//                                   and posts; exit code 0 when it could connect

#include "platform/win/Bus.h"
#include "platform/win/BusWire.h"

#include <QCoreApplication>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>

using namespace korvan::win;

namespace {

int PostAsOtherUser(const char* socketPath, HWND hwnd, std::uint32_t msg) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 4;
    // A plain connection: the bus's own ConnectTo would refuse the other user's listener.
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socketPath);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        std::perror("bus_peer");
        return 5;
    }
    bus::FrameHeader h;
    h.magic = bus::kMagic;
    h.version = bus::kVersion;
    h.kind = static_cast<std::uint16_t>(bus::FrameKind::Post);
    h.target = hwnd;
    h.msg = msg;
    // A bus that refuses the connection may close it before the frame is written.
    bus::WriteFrame(fd, h, {}, std::chrono::steady_clock::now() + std::chrono::seconds(2));
    ::close(fd);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::string(argv[1]) == "--find") {
        return FindWindow(argv[2], argv[3]) != 0 ? 0 : 3;
    }
    if (argc == 7 && std::string(argv[1]) == "--post") {
        const HWND target = FindWindow(argv[2], argv[3]);
        if (target == 0) return 3;
        return PostMessage(target, static_cast<std::uint32_t>(std::stoul(argv[4])), std::stoull(argv[5]),
                           std::stoll(argv[6]))
                   ? 0
                   : 6;
    }
    if (argc == 6 && std::string(argv[1]) == "--send-copydata") {
        const HWND target = FindWindow(argv[2], argv[3]);
        if (target == 0) return 3;
        return SendCopyData(target, 0, std::stoull(argv[4]), argv[5]).delivered ? 0 : 6;
    }
    if (argc == 5 && std::string(argv[1]) == "--post-as-other-user") {
        return PostAsOtherUser(argv[2], static_cast<HWND>(std::stoul(argv[3])),
                               static_cast<std::uint32_t>(std::stoul(argv[4])));
    }
    if (argc != 3) return 2;

    BusWindow window(argv[1], argv[2], nullptr);
    if (window.Handle() == 0) return 1;
    window.SetHandler([&window](const WindowMessage& m) -> LRESULT {
        switch (m.msg) {
        case 1500:
            return static_cast<LRESULT>(m.wParam) * 2 + m.lParam;
        case 1501:
            window.SetTitle(window.Title() + " renamed");
            return 0;
        case 1502:
            PostMessage(static_cast<HWND>(m.lParam), 1503, m.wParam, window.Handle());
            return 0;
        case 1504:
            std::this_thread::sleep_for(std::chrono::milliseconds(m.wParam));
            return 7;
        case WM_COPYDATA: {
            if (m.copyData == nullptr) return -1;
            std::string reversed(m.copyData->bytes.rbegin(), m.copyData->bytes.rend());
            SendCopyData(static_cast<HWND>(m.wParam), window.Handle(), m.copyData->dwData + 1, reversed);
            return static_cast<LRESULT>(m.copyData->bytes.size());
        }
        case WM_CLOSE:
            QCoreApplication::quit();
            return 0;
        default:
            return 0;
        }
    });
    return QCoreApplication::exec();
}
