#include "apps/translators/verdalix/Mainwinunit.h"

#include <QTimer>

#include <arpa/inet.h>

#include <cstring>

#include "platform/win/ExceptionClass.h"
#include "apps/translators/common/RetryDelay.h"
#include "platform/win/BusMessages.h"
#include "platform/win/Trace.h"

namespace korvan::verdalix {

namespace {
constexpr int kTrimSeconds = 86400;
constexpr int kFeedQuietSeconds = 10;
constexpr int kFeedReopenSeconds = 2;
constexpr int kFeedFailureSeconds = 10;
constexpr char kExitQuestion[] =
    "WARNING: Closing the Verdalix will cause the Conning to stop receiving data from VDR junction box!\n\n"
    "Are you sure you want to close Verdalix?";
constexpr int kUdpHeader = 8;
constexpr int kMinIpHeader = 20;
constexpr int kMaxIpHeader = 60;

// The IPv4 source address and UDP destination port of a captured frame, found by walking back
// from its payload to the IPv4 header whose length fits.
bool SourceOf(const iec450::CapturedFrame& f, uint32_t& source) {
    const int udp = f.PayloadOffset - kUdpHeader;
    for (int ihl = kMinIpHeader; ihl <= kMaxIpHeader; ihl += 4) {
        const int ip = udp - ihl;
        if (ip < 0) break;
        if ((f.Data[ip] >> 4) == 4 && (f.Data[ip] & 0x0F) * 4 == ihl && f.Data[ip + 9] == 17) {
            std::memcpy(&source, f.Data + ip + 12, 4);
            return true;
        }
    }
    return false;
}
}  // namespace

std::optional<int> JunctionBoxOf(const iec450::CapturedFrame& frame, const config_manager& config) {
    uint32_t source = 0;
    if (!SourceOf(frame, source)) return std::nullopt;
    for (int j = 0; j < 2; ++j) {
        in_addr configured{};
        if (::inet_pton(AF_INET, config.input_src_ip[static_cast<size_t>(j)].c_str(), &configured) != 1) continue;
        if (configured.s_addr == source && frame.Port == config.input_port[static_cast<size_t>(j)]) return j;
    }
    return std::nullopt;
}

std::string JunctionBoxFilter(const config_manager& config, int box) {
    std::string filter = "ip and udp and ( ";
    bool first = true;
    for (int j = 0; j < 2; ++j) {
        if (box != -1 && box != j) continue;
        if (!first) filter += "or ";
        first = false;
        const size_t i = static_cast<size_t>(j);
        filter += "( dst port " + std::to_string(config.input_port[i]) + " and src host " + config.input_src_ip[i] +
                  " and dst host " + config.input_dest_ip[i] + " ) ";
    }
    return filter + ")";
}

TMainWin::TMainWin(config_manager& config, nmea_manager& manager, QWidget* parent)
    : TTranslatorMainWin("Verdalix", kVerdalixVersion, config.FileName().parent_path() / "Verdalix.log", kExitQuestion,
                         parent),
      Config(config),
      Manager(manager),
      Servers(kOutputs, "Transvik", *this) {
    Timer1Hr = new QTimer(this);
    Timer1Hr->setInterval(3600 * 1000);
    BindEvents();
    StartCaptureThread([this](uint32_t msg) { Dispatch(msg); },
                       [this](const iec450::CaptureReport& r) { OnCaptureReport(r); });
}

TMainWin::~TMainWin() {
    Timer1Sec->stop();
    Timer100ms->stop();
    Timer1Hr->stop();
    EndCaptureThread();
    Servers.CloseOutputs();
    WSocket1.Close();
}

void TMainWin::MenuShowLogClick() { Windows->ShowLogView(); }
void TMainWin::MenuDataMonitorClick() { Windows->ShowDataMonitor(); }
void TMainWin::MenuConfigClick() { Windows->ShowConfiguration(); }

void TMainWin::BindEvents() {
    AddMenuCommand("MenuShowLog", "&Show Log...", [this] { MenuShowLogClick(); });
    AddMenuCommand("MenuDataMonitor", "&Data Monitor...", [this] { MenuDataMonitorClick(); });
    AddMenuCommand("MenuConfig", "Configure...", [this] { MenuConfigClick(); });
    AddMenuCommand("MenuExit", "&Exit", [this] { MenuExitClick(); });
    connect(Timer1Sec, &QTimer::timeout, this, [this] { Timer1SecTimer(); });
    connect(Timer100ms, &QTimer::timeout, this, [this] { Timer100msTimer(); });
    connect(Timer1Hr, &QTimer::timeout, this, [this] { Timer1HrTimer(); });
    WSocket1.OnData = [this](std::string text) { FeedData(std::move(text)); };
    WSocket1.OnFailure = [this](const std::string& why) {
        win::LogError("Verdalix feed", why);
        ReopenFeed(kFeedFailureSeconds);
    };
}

bool TMainWin::TrimLogFile() { return TTranslatorMainWin::TrimLogFile(Config.max_log_lines); }

void TMainWin::Timer1SecTimer() {
    if (!started) {
        ready = false;
        SetStatus("Sorna Translator starting...", true);
        started = true;
        TrimLogFile();
    }
    if (!settingsLoaded) {
        try {
            ready = false;
            SetStatus("Loading config...", false);
            if (!std::filesystem::exists(Config.FileName()) && !Config.save_config()) {
                const std::string e = Config.get_error();
                SetStatus(e.empty() ? "Error QVE-604" : e, true);
            }
            if (Config.load_config()) {
                SetStatus("Config loaded", false);
            } else {
                const std::string e = Config.get_error();
                SetStatus(e.empty() ? "Error QVE-603" : e, true);
            }
            Manager.input_ports = Config.input_port;
            Manager.output_ports = Config.output_port;
            settingsLoaded = true;
            feedCountdown = kFeedReopenSeconds;
        } catch (const std::exception& e) {
            SetStatus("Error QVE-802: " + win::ExceptionClassName(e), true);
            return;
        }
    }
    if (!CaptureLibraryLoaded && !Config.use_vdr_distro) {
        SetStatus("WinPCap is required, please install.", false);
        return;
    }
    if (Config.input_ip.empty() || Config.output_ip.empty()) {
        SetStatus("Please configure network settings", false);
        return;
    }
    if (trimCountdown >= 0 && --trimCountdown == 0) {
        TrimLogFile();
        trimCountdown = kTrimSeconds;
    }
    const bool allUp = Servers.OpenDueOutputs(
        [](int) { return true; }, Config.output_ip, [this](int i) { return Config.output_port[static_cast<size_t>(i)]; },
        [this] {
            SetStatus("Opening outputs", false);
            ready = false;
        });
    if (!allUp) return;
    bool inputUp = false;
    if (Config.use_vdr_distro) {
        if (feedCountdown > 0 && --feedCountdown == 0) {
            ready = false;
            SetStatus("Opening VDR distribution input", false);
            OpenDistributionInput();
        }
        inputUp = WSocket1.Connected();
    } else {
        inputUp = inputConnected;
        if (!inputConnected && translators::CountdownTick(inputCountdown, inputAttempts)) {
            SetStatus("Opening input", false);
            ready = false;
            OpenInput(iec450::CaptureLive, "", -1);
        }
    }
    if (!inputUp) return;
    if (feedDataCountdown >= 0 && --feedDataCountdown == 0) {
        idle = true;
        dataSeen = false;
    }
    if (!ready) {
        SetStatus("Ready", false);
        ready = true;
        activeShown = false;
    } else if (dataSeen) {
        if (!activeShown) SetStatus("Active", false);
        activeShown = true;
        dataSeen = false;
    } else if (idle && activeShown) {
        SetStatus("Idle", false);
        activeShown = false;
    }
}

void TMainWin::Timer100msTimer() {
    if (!ready) return;
    for (int i = 0; i < kOutputs; ++i)
        if (Manager.HasQueuedData(i)) Servers.SendOutput(i, Manager, MonitorOpen ? Windows->OutputView() : nullptr);
    if (MonitorOpen) Windows->MonitorEvery100ms();
}

void TMainWin::Timer1HrTimer() {
    if (Config.use_vdr_distro) ReopenFeed(kFeedReopenSeconds);
}

void TMainWin::ReopenFeed(int countdown) {
    idle = true;
    dataSeen = false;
    WSocket1.Close();
    feedCountdown = countdown;
}

void TMainWin::OpenDistributionInput() {
    if (!Config.use_vdr_distro || Config.vdr_distro_port <= 0) return;
    idle = true;
    dataSeen = false;
    if (WSocket1.Closed()) WSocket1.Open(Config.input_ip, Config.vdr_distro_ip, Config.vdr_distro_port);
}

void TMainWin::FeedData(std::string text) {
    const size_t start = text.find_first_of("$!");
    if (start == std::string::npos) return;
    std::string piece = text.substr(start);
    Manager.ProcessText(piece.data());
    feedDataCountdown = kFeedQuietSeconds;
    if (idle) {
        idle = false;
        dataSeen = true;
    }
}

bool TMainWin::OpenInput(int32_t mode, const std::string& fileName, int box) {
    bool result = false;
    try {
        if (!CaptureThread) {
            SetStatus("Error QVE-102: Receive thread not running", true);
        } else {
            idle = true;
            CaptureThread->StartCapture(Config.input_ip, JunctionBoxFilter(Config, box), mode, fileName);
            result = true;
        }
    } catch (const std::exception& e) {
        SetStatus("Error QVE-100: " + win::ExceptionClassName(e), true);
    }
    if (!result) ++inputAttempts;
    return result;
}

void TMainWin::Restart() {
    try {
        settingsLoaded = false;
        StopInput();
        Servers.CloseOutputs();
        WSocket1.Close();
        idle = true;
        dataSeen = false;
        feedCountdown = kFeedReopenSeconds;
        Servers.ResetCounts();
        inputCountdown = 2;
        inputAttempts = 0;
    } catch (const std::exception& e) {
        SetStatus("Error QVE-605: " + win::ExceptionClassName(e), true);
    }
}

void TMainWin::Dispatch(uint32_t msg) {
    switch (msg) {
    case win::WM_450_FRAMES_RECEIVED:
        if (idle) {
            idle = false;
            dataSeen = true;
        }
        ProcessCapturedFrames();
        break;
    case win::WM_450_INPUT_IDLE:
        ProcessCapturedFrames();
        idle = true;
        break;
    case win::WM_450_INPUT_CONNECTED:
        inputConnected = true;
        idle = true;
        inputAttempts = 0;
        SetStatus("Input connected", false);
        break;
    case win::WM_450_INPUT_DISCONNECTED:
        inputConnected = ready = activeShown = false;
        idle = true;
        inputCountdown = -1;
        SetStatus("Input disconnected", false);
        break;
    case win::WM_450_LOGGING_STARTED: SetStatus("Logging input to file", false); break;
    default: break;
    }
}

void TMainWin::ProcessCapturedFrames() {
    if (!CaptureThread) return;
    iec450::CapturedFrame frame;
    uint32_t lost = 0;
    try {
        while (CaptureThread->TakeFrame(&frame, lost)) {
            const std::optional<int> box = JunctionBoxOf(frame, Config);
            if (!box) continue;
            char* payload = reinterpret_cast<char*>(frame.Data) + frame.PayloadOffset;
            payload[frame.PayloadLength] = 0;
            Manager.ProcessDatagram(*box, *box, payload, static_cast<int>(frame.PayloadLength), static_cast<int>(lost),
                                    frame.ChecksumWrong);
        }
    } catch (const std::exception& e) {
        win::LogError("TMainWin::ProcessCapturedFrames", win::ExceptionClassName(e) + ": " + e.what());
    }
}

void TMainWin::OnCaptureReport(const iec450::CaptureReport& report) {
    if (!report.ErrorText.empty()) SetStatus(report.ErrorText, report.ErrorToLog);
    if (report.ErrorIsFailure) ++inputAttempts;
}

}  // namespace korvan::verdalix
