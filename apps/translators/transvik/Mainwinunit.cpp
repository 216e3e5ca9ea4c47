#include "apps/translators/transvik/Mainwinunit.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <cstdio>
#include <cstring>

#include "platform/win/ExceptionClass.h"
#include "apps/translators/common/RetryDelay.h"
#include "iec450/TransmissionGroups.h"
#include "platform/win/BusMessages.h"
#include "platform/win/Trace.h"

namespace korvan::transvik {

namespace {
constexpr int kSwitchSeconds = 60;
constexpr int kTrimSeconds = 86400;
constexpr int kLoggingSeconds = 60;
constexpr char kExitQuestion[] =
    "WARNING: Closing the Transvik will cause the ECDIS to stop receiving data from network sources!\n\n"
    "Are you sure you want to close Transvik?";

std::string Format(const char* format, int value) {
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
}  // namespace

TMainWin::TMainWin(config_manager& config, nmea_manager& manager, QWidget* parent)
    : TTranslatorMainWin("Transvik", kTransvikVersion, config.FileName().parent_path() / "Transvik.log", kExitQuestion,
                         parent),
      Config(config),
      Manager(manager),
      Servers(kOutputs, "Transvik", *this) {
    BindEvents();
    Config.observer = this;
    StartCaptureThread([this](uint32_t msg) { Dispatch(msg); },
                       [this](const iec450::CaptureReport& r) { OnCaptureReport(r); });
}

TMainWin::~TMainWin() {
    Timer1Sec->stop();
    Timer100ms->stop();
    EndCaptureThread();
    Servers.CloseOutputs();
    if (Config.observer == this) Config.observer = nullptr;
}

void TMainWin::BindEvents() {
    AddMenuCommand("MenuShowLog", "&Show Log...", [this] { MenuShowLogClick(); });
    AddMenuCommand("MenuDataMonitor", "&Data Monitor...", [this] { MenuDataMonitorClick(); });
    AddMenuCommand("MenuConfigure", "&Configure...", [this] { MenuConfigureClick(); });
    AddMenuCommand("MenuNetConfig", "Configure networks...", [this] { MenuNetConfigClick(); });
    AddMenuCommand("MenuRules", "&Rules...", [this] { MenuRulesClick(); });
    AddMenuCommand("MenuExit", "&Exit", [this] { MenuExitClick(); });
    connect(Timer1Sec, &QTimer::timeout, this, [this] { Timer1SecTimer(); });
    connect(Timer100ms, &QTimer::timeout, this, [this] { Timer100msTimer(); });
}

void TMainWin::MenuShowLogClick() { Windows->ShowLogView(); }
void TMainWin::MenuDataMonitorClick() { Windows->ShowDataMonitor(); }

// The configuration window and the network settings dialog are never open together.
void TMainWin::MenuConfigureClick() {
    if (!Windows->ConfigurationVisible() && !Windows->NetworkConfigurationVisible()) Windows->ShowConfiguration();
}

void TMainWin::MenuNetConfigClick() {
    if (!Windows->NetworkConfigurationVisible() && !Windows->ConfigurationVisible()) Windows->ShowNetworkConfiguration();
}

void TMainWin::MenuRulesClick() { Windows->ShowRules(); }

bool TMainWin::TrimLogFile() { return TTranslatorMainWin::TrimLogFile(Config.max_log_lines); }

std::string TMainWin::InputAddress() const {
    return usingBackup && !Config.backup_input_ip.empty() ? Config.backup_input_ip : Config.input_ip;
}

int TMainWin::SwitchDelay(int base) const { return Config.backup_input_ip.empty() ? -1 : base; }

bool TMainWin::SettingsStage() {
    try {
        ready = false;
        SetStatus("Loading config...", false);
        if (!std::filesystem::exists(Config.FileName()) && !Config.save_config(false)) {
            const std::string e = Config.get_error();
            SetStatus(e.empty() ? "Error QVE-604" : e, true);
        }
        if (Config.load_config(false)) {
            SetStatus("Config loaded", false);
        } else {
            const std::string e = Config.get_error();
            SetStatus(e.empty() ? "Error QVE-603" : e, true);
        }
        std::memcpy(Manager.own_sfi, Config.system_function_id.c_str(), 6);
        Manager.own_sfi[6] = 0;
        Manager.allow_missing_g_tags = Config.allow_missing_g_tags;
        Manager.allow_other_d_tags = Config.allow_other_d_tags;
        for (int k = 0; k < kInputSlots; ++k)
            Manager.slot_ports[static_cast<size_t>(k)] =
                Config.input_selected[static_cast<size_t>(k)] ? Config.input_port[static_cast<size_t>(k)] : 0;
        Manager.output_ports = Config.output_port;
        settingsLoaded = true;
        return true;
    } catch (const std::exception& e) {
        SetStatus("Error QVE-802: " + win::ExceptionClassName(e), true);
        return false;
    }
}

void TMainWin::Timer1SecTimer() {
    if (!startStageDone) {
        ready = false;
        SetStatus("Sorna Translator starting...", true);
        startStageDone = true;
        TrimLogFile();
    }
    if (!settingsLoaded && !SettingsStage()) return;
    if (!CaptureLibraryLoaded) {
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
    bool allUp = Servers.OpenDueOutputs(
        [this](int i) { return Config.output_used[static_cast<size_t>(i)]; }, Config.output_ip,
        [this](int i) { return Config.output_port[static_cast<size_t>(i)]; },
        [this] {
            SetStatus("Opening outputs", false);
            ready = false;
        });
    if (!allUp) return;
    if (!inputOpen) {
        allUp = false;
        if (inputCountdown < 0) {
            inputCountdown = translators::RetryDelaySeconds(inputAttempts);
            switchCountdown = SwitchDelay(inputCountdown + kSwitchSeconds);
        }
        if (inputCountdown >= 0) --inputCountdown;
        if (inputCountdown == 0) {
            SetStatus("Opening input", false);
            ready = false;
            OpenInput(iec450::CaptureLive, "", -1);
        }
    }
    if ((!active || !ready) && switchCountdown >= 0 && --switchCountdown == 0) {
        allUp = false;
        ready = false;
        CaptureThread->RequestStop();
        usingBackup = !usingBackup;
        SetStatus("QVE-RECV-110: No data, switching input to " + InputAddress(), true);
        OpenInput(iec450::CaptureLive, "", -1);
    }
    if (!allUp) return;
    if (!ready) {
        SetStatus("Ready", false);
        ready = true;
    } else if (dataSeen) {
        if (!active) SetStatus("Active", false);
        active = true;
        dataSeen = false;
    } else if (idle && active) {
        SetStatus("Idle", false);
        active = false;
    }
    for (int i = 0; i < kOutputs; ++i) {
        if (Config.output_used[static_cast<size_t>(i)] && !Config.output_hi_speed[static_cast<size_t>(i)] &&
            Manager.HasQueuedData(i))
            Servers.SendOutput(i, Manager, MonitorOpen ? Windows->OutputView() : nullptr);
    }
    Windows->RefreshEverySecond();
    if (loggingCountdown >= 0) {
        --loggingCountdown;
        if (loggingCountdown > 0) {
            SetStatus(Format("Logging input to file (%d seconds left)", loggingCountdown), false);
        } else if (loggingCountdown == 0) {
            Windows->MonitorLoggingEnded();
            OpenInput(iec450::CaptureLive, "", -1);
        }
    }
}

void TMainWin::Timer100msTimer() {
    if (!ready) return;
    for (int i = 0; i < kOutputs; ++i) {
        if (Config.output_used[static_cast<size_t>(i)] && Config.output_hi_speed[static_cast<size_t>(i)] &&
            Manager.HasQueuedData(i))
            Servers.SendOutput(i, Manager, MonitorOpen ? Windows->OutputView() : nullptr);
    }
    if (MonitorOpen) Windows->MonitorEvery100ms();
}

bool TMainWin::OpenInput(int32_t mode, const std::string& fileName, int slot) {
    bool result = false;
    try {
        if (!CaptureThread) {
            SetStatus("Error QVE-102: Receive thread not running", true);
        } else {
            std::string filter = "ip and udp and ( ";
            int n = 0;
            bool abandoned = false;
            for (int k = 0; k < kInputSlots && !abandoned; ++k) {
                if (!Config.input_selected[static_cast<size_t>(k)] || (slot != -1 && slot != k)) continue;
                if (n++ > 0) filter += "or ";
                const int32_t port = Config.input_port[static_cast<size_t>(k)];
                if (port < iec450::kFirstGroupPort || port > iec450::kLastGroupPort) {
                    SetStatus(Format("Error QVE-103: Illegal input port number %d", port), true);
                    abandoned = true;
                    break;
                }
                const std::string address = GroupAddress(port);
                if (address.empty()) {
                    SetStatus(Format("Error QVE-104: Could not find multicast IP for port %d", port), true);
                    abandoned = true;
                    break;
                }
                filter += "( dst port " + std::to_string(port) + " and dst host " + address + " ) ";
            }
            filter += ")";
            if (abandoned) {
                inputAttempts = 30;
                inputCountdown = 86400;
            } else if (n == 0) {
                SetStatus("Error QVE-105: No input ports are selected", true);
            } else {
                idle = true;
                CaptureThread->StartCapture(InputAddress(), filter, mode, fileName);
                result = true;
            }
        }
    } catch (const std::exception& e) {
        SetStatus("Error QVE-100: " + win::ExceptionClassName(e), true);
    }
    if (!result) {
        ++inputAttempts;
        if (!Config.backup_input_ip.empty()) usingBackup = !usingBackup;
    }
    return result;
}

void TMainWin::Restart() {
    try {
        StopInput();
        Servers.CloseOutputs();
        Servers.ResetCounts();
        inputCountdown = 2;
        inputAttempts = 0;
        settingsLoaded = false;
    } catch (const std::exception& e) {
        SetStatus("Error QVE-605: " + win::ExceptionClassName(e), true);
    }
}

void TMainWin::UpdateUsedOutputs(bool all) {
    try {
        std::array<bool, kOutputs> named{};
        for (const nmea_rule& r : Manager.rules)
            if (r.output >= 0 && r.output < kOutputs) named[static_cast<size_t>(r.output)] = true;
        for (int i = 0; i < kOutputs; ++i) {
            const bool used = all || named[static_cast<size_t>(i)];
            Config.output_used[static_cast<size_t>(i)] = used;
            if (!used && Servers.IsOpen(i)) Servers.CloseOutput(i);
        }
    } catch (const std::exception& e) {
        SetStatus("Error QVE-608: " + win::ExceptionClassName(e), true);
    }
}

void TMainWin::Dispatch(uint32_t msg) {
    const bool backup = !Config.backup_input_ip.empty();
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
        if (!idle) {
            idle = true;
            switchCountdown = backup ? kSwitchSeconds : -1;
        }
        break;
    case win::WM_450_INPUT_CONNECTED:
        inputOpen = true;
        idle = true;
        switchCountdown = backup ? kSwitchSeconds : -1;
        inputAttempts = 0;
        SetStatus("Input connected", false);
        break;
    case win::WM_450_INPUT_DISCONNECTED:
        inputOpen = ready = active = false;
        idle = true;
        inputCountdown = -1;
        loggingCountdown = -1;
        switchCountdown = backup ? kSwitchSeconds : -1;
        SetStatus("Input disconnected", false);
        break;
    case win::WM_450_LOGGING_STARTED:
        SetStatus("Logging input to file", false);
        loggingCountdown = kLoggingSeconds;
        break;
    default: break;
    }
}

void TMainWin::ProcessCapturedFrames() {
    if (!CaptureThread) return;
    iec450::CapturedFrame frame;
    uint32_t lost = 0;
    try {
        while (CaptureThread->TakeFrame(&frame, lost)) {
            const int slot = Manager.SlotOfPort(frame.Port);
            if (slot < 0) continue;
            char* payload = reinterpret_cast<char*>(frame.Data) + frame.PayloadOffset;
            payload[frame.PayloadLength] = 0;
            const int length = static_cast<int>(frame.PayloadLength);
            if (MonitorOpen) Windows->MonitorInput(slot, payload, length);
            Manager.ProcessDatagram(slot, frame.Port, payload, length, lost,
                                    frame.ChecksumAbsent || frame.ChecksumWrong);
        }
    } catch (const std::exception& e) {
        win::LogError("TMainWin::ProcessCapturedFrames", win::ExceptionClassName(e) + ": " + e.what());
    }
}

void TMainWin::OnCaptureReport(const iec450::CaptureReport& report) {
    if (!report.ErrorText.empty()) SetStatus(report.ErrorText, report.ErrorToLog);
    if (report.ErrorIsFailure) {
        ++inputAttempts;
        loggingCountdown = -1;
        if (!Config.backup_input_ip.empty()) usingBackup = !usingBackup;
    }
}

}  // namespace korvan::transvik
