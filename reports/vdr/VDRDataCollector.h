#pragma once
// The charts-in-use message to the screen sender ("Sorna Screen Sender", class "TMainWin"):
// the sender's window is looked up at construction and then once a minute; each send builds the
// message from the legend's cells at that moment and hands it to the collector's sender thread,
// which sends it synchronously while the chart display goes on. Main thread only.

#include <chrono>
#include <string>
#include <vector>

#include "platform/win/Bus.h"
#include "reports/vdr/ChartsInUseSender.h"
#include "reports/vdr/VDRDataCollectorNeeds.h"

namespace korvan::reports {

inline constexpr const char* kScreenSenderClass = "TMainWin";
inline constexpr const char* kScreenSenderTitle = "Sorna Screen Sender";
// A screen sender that takes longer than this over one message lets the send fail, so that a
// hung sender holds no more than one message and the newest reaches it once it answers again.
inline constexpr std::chrono::milliseconds kChartsInUseSendTimeout{1000};

class VDRDataCollector {
public:
    explicit VDRDataCollector(const ProgramForVdrData& program);
    VDRDataCollector(const VDRDataCollector&) = delete;
    VDRDataCollector& operator=(const VDRDataCollector&) = delete;

    // Keeps the screen sender's window, 0 when none runs.
    void FindSenderWindow();
    // Builds the message and hands it to the sender thread; nothing without a known sender, a
    // legend or a main window. A failed send is traced and forgotten: the next trigger builds it
    // again.
    void SendChartsInUse();

    win::HWND SenderWindow() const { return sender_; }
    // The last message built (header, text and NUL), empty before the first.
    const std::string& LastMessage() const { return message_; }
    // What the sender thread did with the messages handed to it.
    ChartsInUseSender::Counts Sends() const { return sends_.Totals(); }

private:
    const ProgramForVdrData& program_;
    win::HWND sender_ = 0;
    std::vector<ChartInUse> charts_;
    std::string message_;
    ChartsInUseSender sends_{kChartsInUseSendTimeout};
};

}  // namespace korvan::reports
