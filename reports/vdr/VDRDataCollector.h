#pragma once
// The charts-in-use message to the screen sender ("Sorna Screen Sender", class "TMainWin"):
// the sender's window is looked up at construction and then once a minute; each send builds the
// message from the legend's cells at that moment and hands it over synchronously. Main thread
// only.

#include <chrono>
#include <string>
#include <vector>

#include "platform/win/Bus.h"
#include "reports/vdr/VDRDataCollectorNeeds.h"

namespace korvan::reports {

inline constexpr const char* kScreenSenderClass = "TMainWin";
inline constexpr const char* kScreenSenderTitle = "Sorna Screen Sender";
// A screen sender that takes longer than this over one message lets the send fail, so that a
// hung sender never holds the chart display.
inline constexpr std::chrono::milliseconds kChartsInUseSendTimeout{1000};

class VDRDataCollector {
public:
    explicit VDRDataCollector(const ProgramForVdrData& program);
    VDRDataCollector(const VDRDataCollector&) = delete;
    VDRDataCollector& operator=(const VDRDataCollector&) = delete;

    // Keeps the screen sender's window, 0 when none runs.
    void FindSenderWindow();
    // Builds the message and sends it; nothing without a known sender, a legend or a main
    // window. A failed send is traced and forgotten: the next trigger builds it again.
    void SendChartsInUse();

    win::HWND SenderWindow() const { return sender_; }
    // The last message built (header, text and NUL), empty before the first.
    const std::string& LastMessage() const { return message_; }

private:
    const ProgramForVdrData& program_;
    win::HWND sender_ = 0;
    std::vector<ChartInUse> charts_;
    std::string message_;
};

}  // namespace korvan::reports
