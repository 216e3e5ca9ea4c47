// The FTP server through which the second (or third) station hands over its transfer file: one
// account from the settings, files stored only in the Data folder, the transfer file imported
// when its client disconnects, and the acknowledgement link opened back to the second station
// while routes are replicated.

#include <QString>

#include <cstring>

#include "alerts/AlarmManager.h"
#include "core/AlertType.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/startup/StartupBoxes.h"
#include "mainwindow/form/SidePagesChoices.h"
#include "mainwindow/form/SidePagesRadioGroup.h"
#include "platform/net/FtpServer.h"
#include "mainwindow/ftp/TransferAccount.h"
#include "mainwindow/ftp/UserDataForTransfer.h"
#include "mainwindow/loop/MainLoopState.h"
#include "platform/net/SocketState.h"
#include "platform/net/WSocketTcp.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Paths.h"
#include "platform/win/PlatformIni.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {
constexpr const char* kWhere = "TForm1::FtpServer1";
constexpr const char* kTransferFileName = "TransferData.zip";
constexpr const char* kReceivedPrefix = "Received";
constexpr int32_t kBackupLinkKey = 1539;
constexpr int kAckLinkIdleSeconds = 60;

// Equal texts, compared in a time that does not depend on where they first differ.
bool SameSecret(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
}  // namespace

std::string TForm1::StationAddress(int slot)
{
    const char* field = core::SettingsBlock.tcp_adr[slot];
    return std::string(field, strnlen(field, sizeof core::SettingsBlock.tcp_adr[0]));
}

int32_t TForm1::DataTransferFunction() const
{
    return form::DataFunctionOf(rgDataData->ItemIndex(), int(rgDataData->Items().size()));
}

void TForm1::CreateFtpServer()
{
    FtpServer1 = std::make_unique<net::FtpServer>();
    FtpServer1->Port = win::LoadPlatformSettings().ftpPort;
    FtpServer1->OnAuthenticate = [](const std::string& user, const std::string& password) {
        // The one transfer account; without it nobody logs in.
        const std::optional<TransferAccount> account = ReadTransferAccount(win::ProgramFolder());
        return account && user == account->user && SameSecret(password, account->password);
    };
    FtpServer1->OnStorePath = [this](const net::FtpSession& session, const std::string& name) {
        return FtpServerStorePath(session, name);
    };
    FtpServer1->OnStoreClosed = [this](const net::FtpSession& session, const std::filesystem::path& file, bool stored) {
        FtpServerStoreClosed(session, file, stored);
    };
    FtpServer1->OnClientDisconnect = [this](const net::FtpSession& session) { FtpServer1ClientDisconnect(session); };
    // Every change of the acknowledgement link starts its idle time afresh.
    const auto linkChanged = [this](net::WSocketTcp&, int) { WSocket6IdleCountdown = kAckLinkIdleSeconds; };
    WSocket6->OnSessionConnected = linkChanged;
    WSocket6->OnSessionClosed = linkChanged;
}

void TForm1::StartFtpServer()
{
    FtpServer1->Addr = FurunoNetOwnIp;
    if (const std::string error = FtpServer1->Start(); !error.empty()) {
        win::LogError(kWhere, "port " + std::to_string(FtpServer1->Port) + ": " + error);
        if (ServiceMode)
            ShowWhenStarted([text = "The station data transfer's FTP server on port " + std::to_string(FtpServer1->Port) +
                                    " did not start: " + error] {
                vcl::ShowMessageBox(text, "FTP server", vcl::MB_ICONWARNING | vcl::MB_TOPMOST);
            });
    }
}

std::optional<std::filesystem::path> TForm1::FtpServerStorePath(const net::FtpSession&, const std::string& name)
{
    if (!net::FtpServer::IsBareFileName(name)) return std::nullopt;
    const std::filesystem::path data = win::ProgramFolder() / "Data";
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    if (name != kTransferFileName) return data / (kReceivedPrefix + name);

    // The acknowledgement link is open by the time the whole file is imported.
    const std::filesystem::path file = data / kTransferFileName;
    if (ReplicationActive && WSocket6->State() == net::SocketState::wsClosed) {
        WSocket6->Addr = StationAddress(kSecondStationSlot);
        WSocket6->LocalAddr = FurunoNetOwnIp;
        try {
            WSocket6->Connect();
            WSocket6IdleCountdown = kAckLinkIdleSeconds;  // connecting: a link that never answers closes too
        } catch (const std::exception& e) {
            win::LogError(kWhere, std::string("acknowledgement link: ") + e.what());
        }
    }
    return file;
}

void TForm1::FtpServerStoreClosed(const net::FtpSession& session, const std::filesystem::path& file, bool stored)
{
    if (alerts::AlarmManager* manager = alerts::TheAlarmManager)
        manager->RectifyAlert(kBackupLinkKey, tagALARM_TYPES::AT_LOST_BACKUP_LINK);
    if (file.filename() != kTransferFileName) return;
    // Only a whole file is imported; an upload cut off, aborted or refused leaves what the
    // Data folder held before it unread.
    if (!stored) {
        win::LogError(kWhere, "the transfer file from " + session.peerAddr + " did not arrive whole: not imported");
        if (TransferFileSession == session.id) TransferFileSession = 0;
        return;
    }
    TransferFileSession = session.id;
    UserDataFilePath = file;
}

void TForm1::FtpServer1ClientDisconnect(const net::FtpSession& session)
{
    if (TransferFileSession == 0 || TransferFileSession != session.id) return;
    const std::string second = StationAddress(kSecondStationSlot);
    ReceivedFromForeignStation = core::IniGlobals.unit_3 || session.peerAddr != second;
    TransferFileSession = 0;
    // The file this client stored: a data operation of the operator meanwhile may have taken
    // the user-data path for its own file.
    UserDataExchange->ImportTransferFile(win::ProgramFolder() / "Data" / kTransferFileName, ReceivedFromForeignStation);
    loop::RequestFullRedraw();
}

}  // namespace korvan::mainwindow
