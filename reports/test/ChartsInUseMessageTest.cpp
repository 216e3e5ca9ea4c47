// The charts-in-use message: its text for lists of cells, its header for activity states and
// clocks, and the collector's sends to a screen sender window on the bus.
#include "reports/vdr/ChartsInUseMessage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/IniValues.h"
#include "reports/vdr/VDRDataCollector.h"

namespace korvan::reports {
namespace {

// Dereferences the parse result unchecked, so the text must be a valid date and time.
double Date(const char* text) { return *win::ParseIniDateTime(text); }

// Every text begins with these two lines, even for an empty list.
const std::string kIdentifier = "identifier=VDRI\r\nidentifier.version=1.0\r\n";

// Covers the rules for a cell's three lines: ".000" is removed wherever it stands in the name,
// edition number 0 leaves the edition empty, and update number 0 is dated with the edition's date
// even when an update date is given.
TEST(ChartsInUseText, NamesEachCellInThreeLines)
{
    // The time of day is there to be dropped: the text shows 20240305 only.
    const double edition = Date("2024-03-05 13:45:00");
    const double update = Date("2025-11-30 00:00:00");
    struct Case {
        const char* what;
        std::vector<ChartInUse> charts;
        std::string lines;
    };
    const Case cases[] = {
        {"no cells", {}, ""},
        {"edition and update",
         {{"XX3Q0712.000", 3, edition, 2, update}},
         "chart.chart1=XX3Q0712\r\nchart.chart1.edition=3/20240305\r\nchart.chart1.update=2/20251130\r\n"},
        {"no edition, no update",
         {{"US4MD81M.000", 0, edition, 0, update}},
         "chart.chart1=US4MD81M\r\nchart.chart1.edition=\r\nchart.chart1.update=0/20240305\r\n"},
        {"names without and with two suffixes, in list order",
         {{"NOAA_RNC", 12, edition, 0, 0}, {"A.000B.000", 1, edition, 1, update}},
         "chart.chart1=NOAA_RNC\r\nchart.chart1.edition=12/20240305\r\nchart.chart1.update=0/20240305\r\n"
         "chart.chart2=AB\r\nchart.chart2.edition=1/20240305\r\nchart.chart2.update=1/20251130\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChartsInUseText(c.charts), kIdentifier + c.lines) << c.what;
}

// After the leading 9 the header holds the active flag, year since 2000, month, day, hour, minute,
// second and hundredths. 2026 is 0x1a, and 999 ms becomes 99 or 0x63.
TEST(ChartsInUseBlock, CarriesTheActiveFlagAndTheUtcTimeInItsHeader)
{
    const UtcDateTime pc{2026, 12, 30, 5, 40, 7};
    const UtcDateTime none{};
    struct Case {
        const char* what;
        UtcDateTime sensor;
        bool active;
        int milliseconds;
        std::string header;
    };
    // The headers contain zero bytes, so each string is built with its length of 9; without it the
    // text would end at the first zero. A sensor day of 0 discards the sensor's time as well as
    // its date, years before 2000 give year byte 0, and the two-digit year 26 gives the same byte
    // as 2026.
    const Case cases[] = {
        {"PC clock, active", none, true, 999, std::string("\x09\x01\x1a\x0c\x1e\x05\x28\x07\x63", 9)},
        {"PC clock, idle", none, false, 5, std::string("\x09\x00\x1a\x0c\x1e\x05\x28\x07\x00", 9)},
        {"sensor date", {2025, 1, 2, 23, 59, 58}, true, 120, std::string("\x09\x01\x19\x01\x02\x17\x3b\x3a\x0c", 9)},
        {"sensor day unknown: PC clock", {2025, 1, 0, 3, 4, 5}, true, 0, std::string("\x09\x01\x1a\x0c\x1e\x05\x28\x07\x00", 9)},
        {"year 2000", {2000, 6, 1, 0, 0, 0}, true, 0, std::string("\x09\x01\x00\x06\x01\x00\x00\x00\x00", 9)},
        {"year before 2000", {1999, 6, 1, 0, 0, 0}, true, 0, std::string("\x09\x01\x00\x06\x01\x00\x00\x00\x00", 9)},
        {"two-digit sensor year", {26, 6, 1, 0, 0, 0}, true, 0, std::string("\x09\x01\x1a\x06\x01\x00\x00\x00\x00", 9)},
    };
    for (const Case& c : cases) {
        const std::string block = ChartsInUseBlock("T", c.active, ChartsInUseTime(c.sensor, pc), c.milliseconds);
        EXPECT_EQ(block, c.header + "T" + std::string(1, '\0')) << c.what;
        // Reading the byte back loses the last digit: 999 returns as 990 and 5 as 0.
        EXPECT_EQ(win::ChartsInUseMilliseconds(static_cast<std::uint8_t>(block[8])), c.milliseconds / 10 * 10) << c.what;
    }
}

// Stands in for the chart program. Its fields are changed after a collector is made, and the next
// send must see the new values.
struct Program final : ProgramForVdrData {
    win::HWND window = 0;
    bool legend = true;
    std::vector<ChartInUse> charts;
    win::HWND MainWindowHandle() const override { return window; }
    bool LegendExists() const override { return legend; }
    void ListChartsInUse(std::vector<ChartInUse>& list) const override { list = charts; }
    bool OperatorActive() const override { return true; }
    // A fixed sensor time makes the header predictable except for its hundredths.
    UtcDateTime SensorUtcDateTime() const override { return {2025, 1, 2, 3, 4, 5}; }
};

// Serves the main loop until `done` holds, at most ten seconds.
bool ServedUntil(const std::function<bool()>& done)
{
    // The steady clock keeps the limit independent of changes to the system time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Asked once more, so a condition met during the last round of events still counts.
    return done();
}

// Sending does not look for the window. The lookup happens when the collector is made and in
// FindSenderWindow, so a sender started in between gets nothing until the next lookup.
TEST(VDRDataCollector, SendsOnlyToTheSenderItLastFound)
{
    Program program;
    win::BusWindow main("TForm1", "Brisline KORVAN", nullptr);
    program.window = main.Handle();
    program.charts = {{"XX3Q0712.000", 3, Date("2024-03-05 00:00:00"), 0, 0}};
    VDRDataCollector collector(program);
    collector.SendChartsInUse();
    EXPECT_TRUE(collector.LastMessage().empty()) << "no sender runs";

    std::vector<std::string> received;
    std::vector<win::WPARAM> senders;
    // Returning 1 tells the sending side that the WM_COPYDATA message was handled.
    win::BusWindow sender(kScreenSenderClass, kScreenSenderTitle, [&](const win::WindowMessage& m) -> win::LRESULT {
        if (m.msg == win::WM_COPYDATA && m.copyData && m.copyData->dwData == win::COPYDATA_CHARTS_IN_USE) {
            received.push_back(m.copyData->bytes);
            senders.push_back(m.wParam);
        }
        return 1;
    });
    collector.SendChartsInUse();
    EXPECT_EQ(collector.Sends().handed, 0u) << "found at the next lookup only";
    collector.FindSenderWindow();
    EXPECT_EQ(collector.SenderWindow(), sender.Handle());
    collector.SendChartsInUse();
    // The message is handled from the main loop, so events must be served before `received` is
    // looked at.
    ASSERT_TRUE(ServedUntil([&] { return collector.Sends().finished == 1; }));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(collector.Sends().delivered, 1u);
    EXPECT_EQ(received[0], collector.LastMessage());
    // By the convention of WM_COPYDATA, wParam carries the handle of the sending window.
    EXPECT_EQ(senders[0], main.Handle());
    // The ninth byte depends on the moment of sending, so it is taken from the message itself. The
    // eight before it are the active flag and the sensor time 2025-01-02 03:04:05.
    EXPECT_EQ(received[0].substr(0, 9), std::string("\x09\x01\x19\x01\x02\x03\x04\x05", 8) + received[0][8]);
    EXPECT_NE(received[0].find("chart.chart1=XX3Q0712\r\n"), std::string::npos);
    EXPECT_EQ(received[0].back(), '\0');

    program.legend = false;  // the legend window not made yet
    collector.SendChartsInUse();
    program.legend = true;
    program.window = 0;  // nor the main window
    collector.SendChartsInUse();
    // Still the one send from before: without the legend or the main window nothing is handed
    // over.
    EXPECT_EQ(collector.Sends().handed, 1u);
}

// The screen sender's window belongs to this program here, so it handles a message only when
// the main loop runs: meanwhile the sends return at once, and of the messages built while one is
// on its way only the newest follows it.
TEST(VDRDataCollector, NeverWaitsForTheScreenSender)
{
    Program program;
    win::BusWindow main("TForm1", "Brisline KORVAN", nullptr);
    program.window = main.Handle();
    std::vector<std::string> received;
    win::BusWindow sender(kScreenSenderClass, kScreenSenderTitle, [&](const win::WindowMessage& m) -> win::LRESULT {
        if (m.copyData != nullptr) received.push_back(m.copyData->bytes);
        return 1;
    });
    // Made after the sender's window, so the collector's first lookup already finds it.
    VDRDataCollector collector(program);
    ASSERT_EQ(collector.SenderWindow(), sender.Handle());
    std::vector<std::string> built;
    // Different cell names keep the four messages distinct, which the order check at the end
    // relies on.
    for (const char* cell : {"AA000001.000", "AA000002.000", "AA000003.000", "AA000004.000"}) {
        program.charts = {{cell, 1, Date("2024-03-05 00:00:00"), 0, 0}};
        collector.SendChartsInUse();
        built.push_back(collector.LastMessage());
    }
    EXPECT_TRUE(received.empty()) << "handled while the main thread was sending";
    // A message handed over ends up either finished or replaced by a newer one, so a sum of 4
    // means none is outstanding. The split between the two depends on timing and is left open.
    ASSERT_TRUE(ServedUntil([&] {
        const ChartsInUseSender::Counts sends = collector.Sends();
        return sends.finished + sends.replaced == 4 && !received.empty();
    }));
    EXPECT_EQ(received.back(), built.back()) << "the newest message reached the screen sender";
    const ChartsInUseSender::Counts sends = collector.Sends();
    EXPECT_EQ(sends.handed, 4u);
    EXPECT_EQ(sends.delivered, sends.finished);
    // Received in the order built, none twice.
    std::size_t next = 0;
    // `next` only moves forward through `built`. If messages 1 and 4 arrive, it goes to 1, passes
    // the replaced 2 and 3 and ends at 4; a repeated or late message finds no match and fails.
    for (const std::string& block : received) {
        while (next < built.size() && built[next] != block) ++next;
        ASSERT_LT(next, built.size()) << "a message out of order or twice";
        ++next;
    }
}

}  // namespace
}  // namespace korvan::reports
