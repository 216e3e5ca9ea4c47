// The two UDP sockets to the voyage data recorder: opening them on the primary or the backup
// adapter, and closing them for a reload of the settings.
#include <arpa/inet.h>

#include "apps/scrindel/TMainWin.h"
#include "platform/net/WSocketUdp.h"

namespace korvan::scrindel {

void TMainWin::CloseSendingSocket() {
    WSocket1->Close();
    OutputConnected = false;
}

bool TMainWin::OpenNetworkConnections() {
    const std::string attempt = std::to_string(ConnectAttempts + 1);
    auto fail = [this](const std::string& text) {
        if (!text.empty()) SetStatus(text, true);
        ++ConnectAttempts;
        return false;
    };
    try {
        if (!g_multicast) return fail("Error MCE-100 (attempt " + attempt + ")");
        g_multicast->AbortTransfer();
        SetStatus("Connecting...", false);
        WSocket1->Close();
        WSocketIn->Close();
        OutputConnected = false;
        InputOpen = false;
        int port = 0;
        if (!g_multicast->GetMulticastPort(port)) return fail("Error MCE-101 (attempt " + attempt + ")");
        std::string group;
        if (!g_multicast->GetMulticastGroup(group)) return fail("Error MCE-102 (attempt " + attempt + ")");
        int localPort = 0;
        if (!g_multicast->PickLocalPort(localPort)) return fail("Error MCE-109 (attempt " + attempt + ")");
        std::string local = g_multicast->GetLocalIp();
        if (UseBackupAddress && !g_multicast->GetBackupLocalIp().empty()) local = g_multicast->GetBackupLocalIp();

        try {
            net::UdpSenderOptions out;
            out.localAddr = local;
            out.localPort = static_cast<std::uint16_t>(localPort);
            out.destAddr = group;
            out.destPort = static_cast<std::uint16_t>(port);
            out.multicast = true;
            out.multicastTtl = 1;
            WSocket1->Connect(out);
        } catch (const std::exception& e) {
            SetStatus("Error MCE-103 (attempt " + attempt + "): " + ExceptionText(e), true);
            CloseSendingSocket();
            UseBackupAddress = !UseBackupAddress;
            return fail("");
        }
        if (!g_multicast->PickLocalPort(localPort)) return fail("Error MCE-111 (attempt " + attempt + ")");
        try {
            net::UdpListenerOptions in;
            in.localAddr = local;
            in.port = static_cast<std::uint16_t>(port);
            in.group = group;
            in_addr own{};
            ::inet_pton(AF_INET, local.c_str(), &own);
            OwnAddress = own.s_addr;
            WSocketIn->Listen(in);
        } catch (const std::exception& e) {
            SetStatus("Error MCE-110 (attempt " + attempt + "): " + ExceptionText(e), true);
            WSocketIn->Close();
            InputOpen = false;
            UseBackupAddress = !UseBackupAddress;
            return fail("");
        }
        if (OutputConnected && InputOpen) {
            ConnectAttempts = 0;
            return true;
        }
        return fail("Error MCE-111 (attempt " + attempt + ") Failed to open network connections");
    } catch (const std::exception& e) {
        return fail("Error MCE-104 (attempt " + attempt + "): " + ExceptionText(e));
    }
}

void TMainWin::ReloadConfig() {
    ConfigLoaded = false;
    try {
        if (OutputConnected) WSocket1->Close();
        WSocketIn->Close();
        UseBackupAddress = false;
    } catch (const std::exception& e) {
        SetStatus("Error MCE-605: " + ExceptionText(e), true);
    }
}

}  // namespace korvan::scrindel
