// The charts-in-use text from the main program as a text transfer, with the placeholder when
// the text is old or the main program is gone, and the test whether the main program runs.
#include <cstdio>

#include "apps/scrindel/MulticastManager.h"
#include "platform/win/Bus.h"

namespace korvan::scrindel {
namespace {

constexpr const char* kPlaceholder = "identifier=VDRI\r\nidentifier.version=1.0\r\n";

}  // namespace

void MulticastManager::SetChartsInUse(const std::string& text, DateTime time, bool active) {
    charts_text = text;
    charts_time = time;
    charts_active = active;
    charts_pending = true;
}

bool MulticastManager::IsMainProgramRunning() const {
    return win::FindWindow("TApplication", "KORVAN") != 0 || win::FindWindow("TApplication", "Brisline ECS") != 0;
}

void MulticastManager::CheckMainProgramGone() {
    if (charts_pending) return;
    const bool running = IsMainProgramRunning();
    if (main_program_seen && !running) charts_pending = true;
    main_program_seen = running;
}

bool MulticastManager::BuildChartsTransfer() { return BuildCharts(false); }
bool MulticastManager::BuildChartsTransfer2018() { return BuildCharts(true); }

bool MulticastManager::BuildCharts(bool edition2018) {
    win::CriticalSectionLock hold(lock);
    try {
        next_index = -1;
        queue.clear();
        std::string active = "unknown";
        DateTime time = 0;
        DateTime age = 1.0;
        const DateTime now = UtcNow();
        if (IsMainProgramRunning()) {
            try {
                if (HasChartsText()) {
                    age = now - charts_time;
                    active = age > charts_fresh_age || !charts_active ? "no" : "yes";
                    time = age > charts_stale_age ? now : charts_time;
                }
            } catch (const std::exception&) {
            }
        } else {
            active = "standby";
            time = now;
        }
        const std::string text = "VDRI/1.0\r\nTime: " + FormatRfcDate(time) +
                                 "\r\nTime-ms: " + std::to_string(MillisecondsOf(time)) + "\r\n" +
                                 SourceAndLocationLines() + "Active: " + active + "\r\n";
        const std::string& content = active == "standby" || age > charts_stale_age ? std::string(kPlaceholder)
                                                                                     : charts_text;
        charts_pending = false;
        try {
            iec450::FileDescriptor d;
            d.contentType = "text/plain";
            d.fileLength = static_cast<std::uint32_t>(content.size());
            d.device = static_cast<std::uint8_t>(image_device);
            d.channel = static_cast<std::uint8_t>(image_channel);
            d.port = static_cast<std::uint16_t>(multicast_port);
            d.text = text;
            const std::uint32_t n = iec450::DatagramCount(edition2018, d, content.size(), true);
            datagram_count = static_cast<int>(n);
            all_sent = false;
            if (edition2018) max_retransmissions = n / 10 >= 3 ? static_cast<int>(n / 10) : 3;
            iec450::QueueTransfer(queue, NewHeader(edition2018, n), protocol_2016_or_later ? 1 : 0, d, content, true);
        } catch (const std::exception& e) {
            last_error = "Error MCE-A09: " + ExceptionText(e);
            return false;
        }
        if (queue.empty() && last_error.empty()) {
            last_error = "Error MCE-A08";
            return false;
        }
        StartQueuedTransfer(edition2018);
        return true;
    } catch (const std::exception& e) {
        last_error = "Error MCE-A01: " + ExceptionText(e);
        return false;
    }
}

}  // namespace korvan::scrindel
