// The pages of the IEC 61162-450 handler window: status counters and rates, the log file, the
// sentences seen, the rejected lines, and the tools.
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidgetItem>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <iterator>
#include <typeinfo>

#include "iec450/Manage450MainNeeds.h"
#include "iec450/Manage450Win.h"
#include "iec450/TransmissionGroups.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/ExceptionClass.h"

namespace korvan::iec450 {

namespace {

// The indices follow the order in which BuildForm adds the pages. A page moved there needs the
// same change here and in the equal list of the window's main source.
constexpr int kStatusPage = 0, kLogPage = 1, kScanPage = 2, kRejectedPage = 3, kToolsPage = 4;
constexpr int kMaxMemoLines = 2048;


void ScrollToEnd(QPlainTextEdit* memo) { memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum()); }

int Compare(const char* a, const char* b) { return std::strcmp(a, b); }  // unsigned byte order
// Compares instead of subtracting, since the difference of two int32_t values can overflow.
int Compare(int32_t a, int32_t b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

void TManage450Win::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TManage450Win::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    FormHide();
}

// The handler of the page signal starts no page while the window is hidden, so the current page is
// started from here each time the window is shown.
void TManage450Win::FormShow() {
    // At the main window's lower left corner (the Setup program's window stays where it was put).
    if (const MainWindowForManage450* main = ConnectedManage450Needs().window; main != nullptr && !ServesSetup()) {
        const QRect rect = main->MainWindowRect();
        // The height with the frame, not the client height, makes the lower edges meet: a main
        // window at top 100 with height 800 and a frame of 290 give a top of 610.
        move(rect.left(), rect.top() + rect.height() - frameGeometry().height());
    }
    activePage_ = PageControlMain->currentIndex();
    PageShown(activePage_);
}

// Counterpart of FormShow: hiding the window is no page change, so the pages with running work are
// stopped from here.
void TManage450Win::FormHide() {
    const int page = PageControlMain->currentIndex();
    if (page == kScanPage || page == kRejectedPage || page == kToolsPage) PageHidden(page);
}

void TManage450Win::PageShown(int index) {
    switch (index) {
    case kStatusPage: TabSheetStatusShow(); break;
    case kLogPage: TabSheetLogShow(); break;
    case kScanPage: TabSheetScanShow(); break;
    case kRejectedPage: TabSheetRejectedShow(); break;
    case kToolsPage: TabSheetToolsShow(); break;
    default: break;
    }
}

void TManage450Win::PageHidden(int index) {
    switch (index) {
    case kScanPage: TabSheetScanHide(); break;
    case kRejectedPage: TabSheetRejectedHide(); break;
    case kToolsPage: TabSheetToolsHide(); break;
    default: break;
    }
}

// --- status ---------------------------------------------------------------------------------

void TManage450Win::TabSheetStatusShow() {
    ResetRates();
    UpdateStatistics(false);
    if (!PcapLoaded) LogLine("WinPCap is required, please install.", false);
}

void TManage450Win::ResetRates() {
    LastForwardedCount = 0;
    LastIgnoredCount = 0;
    HasRateBaseline = false;
    lbProcessed->clear();
    lbIgnored->clear();
    ForwardedRateSamples.clear();
    IgnoredRateSamples.clear();
}

// With rates true this is the one-second tick that takes a rate sample. With false only the
// counters are refreshed, so opening the page or resetting puts no extra sample into the average.
void TManage450Win::UpdateStatistics(bool rates) {
    try {
        ErrorCounters s;
        Receiver.CopyStatistics(s);
        auto rate = [](uint32_t now, uint32_t last, std::deque<double>& samples, QLabel* label) {
            // A counter below its last value has been cleared meanwhile. The unsigned difference
            // would wrap to a huge rate, so the sample is left out.
            if (now < last) return;
            samples.push_back(static_cast<double>(now - last));
            // Ten samples at one a second make the 10 s average. Totals of 1000, 1040 and 1100
            // give the samples 40 and 60 and show 50.
            if (samples.size() > 10) samples.pop_front();
            const double mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
            label->setText(QString::asprintf("%.0f", mean));
        };
        // The first tick after ResetRates only stores the totals. Without that baseline the whole
        // count so far, or all that came while the page was hidden, would show as one second's
        // rate.
        if (rates && HasRateBaseline) {
            rate(s.ignored, LastIgnoredCount, IgnoredRateSamples, lbIgnored);
            rate(s.forwarded, LastForwardedCount, ForwardedRateSamples, lbProcessed);
        }
        if (rates) {
            LastIgnoredCount = s.ignored;
            LastForwardedCount = s.forwarded;
            HasRateBaseline = true;
        }
        const std::pair<QLabel*, uint32_t> counts[] = {
            {lbUdpDroppedPackets, s.udp_overflow}, {lbUdpChecksumErrors, s.udp_checksum},
            {lbUdpHeaderErrors, s.udp_header},     {lbTagChecksumErrors, s.tag_checksum},
            {lbTagSyntaxErrors, s.tag_syntax},     {lbTagFramingErrors, s.tag_framing},
            {lbTagBlockFormattingErrors, s.tag_formatting}, {lbTagContentErrors, s.tag_content},
            {lbNmeaChecksumErrors, s.nmea_checksum}, {lbNmeaSyntaxErrors, s.nmea_syntax},
            {lbOutDroppedErrors, s.output_overflow}};
        for (const auto& [label, value] : counts) label->setText(QString::number(value));
    } catch (const std::exception& e) {
        MemoLog->appendPlainText(QString::fromStdString("Error QVE-510: " + win::ExceptionClassName(e)));
    }
}

void TManage450Win::ButtonResetClick() {
    ResetRates();
    Receiver.ClearStatistics();
    UpdateStatistics(false);
}

// --- log --------------------------------------------------------------------------------------

void TManage450Win::TabSheetLogShow() {
    try {
        MemoLog->clear();
        std::string content;
        std::error_code ec;
        if (std::filesystem::exists(LogFileName, ec)) {
            // A log that is there but cannot be read is no empty log.
            std::ifstream in(LogFileName, std::ios::binary);
            if (!std::filesystem::is_regular_file(LogFileName, ec) || !in) {
                MemoLog->appendPlainText(QString::fromStdString("Error QVE-508: cannot read " + LogFileName.string()));
                return;
            }
            content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // Carriage returns and line ends at the end go first, so a log of nothing but line ends
        // counts as empty and the view ends on the last entry.
        content.erase(std::remove(content.begin(), content.end(), '\r'), content.end());
        while (!content.empty() && content.back() == '\n') content.pop_back();
        if (content.empty()) {
            MemoLog->appendPlainText("No logged events");
        } else {
            MemoLog->setPlainText(QString::fromStdString(content));
            ScrollToEnd(MemoLog);
        }
    } catch (const std::exception& e) {
        MemoLog->appendPlainText(QString::fromStdString("Error QVE-508: " + win::ExceptionClassName(e)));
    }
}

// --- available data ---------------------------------------------------------------------------

void TManage450Win::TabSheetScanShow() {
    Receiver.ClearScanTable();
    Receiver.StartScan();
    SetScanColumnWidths();
    FillScanGrid();
    // Setup's input listens to all groups already.
    if (!ServesSetup()) RestartInput();
}

// RestartInput stops the capture and leaves the reopening to the one-second timer, so the filter
// that OpenInput builds there is made after the scan was stopped.
void TManage450Win::TabSheetScanHide() {
    Receiver.StopScan();
    if (!ServesSetup()) RestartInput();
}

void TManage450Win::TabSheetScanResize() { SetScanColumnWidths(); }

// Installed on the scan page by BindEvents. The event is only watched: the base class result is
// returned, so the page still handles its own resize.
bool TManage450Win::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TabSheetScan && event->type() == QEvent::Resize) TabSheetScanResize();
    return QWidget::eventFilter(watched, event);
}

void TManage450Win::SetScanColumnWidths() {
    const int widths[] = {38, 54, 28, 58};
    int used = 0;
    for (int c = 0; c < 4; ++c) {
        sgScan->SetColWidths(c, widths[c]);
        used += widths[c];
    }
    // The last column takes what is left: the four fixed ones use 178, so a viewport of 900 gives
    // 900 - 178 - 5 = 717, and a narrow one still gets 20.
    sgScan->SetColWidths(4, std::max(20, sgScan->viewport()->width() - used - 5));
}

// Rebuilds the grid from a fresh copy of the receiver's table, each second while the page is shown
// and after a press on a heading. ScanRows must stay in display order, because sgScanMouseDown
// looks up the pressed row in it.
void TManage450Win::FillScanGrid() {
    Receiver.CopyScanTable(ScanRows);
    const int n = static_cast<int>(ScanRows.size());
    // The heading needs a data row below it, so an empty table still has two rows, and row 1
    // carries the waiting text.
    sgScan->SetRowCount(n == 0 ? 2 : n + 1);
    auto less = [this](const nmea_message& a, const nmea_message& b) {
        int c = 0;
        switch (ScanSortColumn) {
        case 1:
            // Each sort column falls back on the other keys, so the rows of one source come
            // ordered by port, talker code and formatter.
            if ((c = Compare(a.tag.source, b.tag.source)) == 0 && (c = Compare(a.port, b.port)) == 0 &&
                (c = Compare(a.info.talkerCode, b.info.talkerCode)) == 0)
                c = Compare(a.info.formatter, b.info.formatter);
            break;
        case 2:
            if ((c = Compare(a.info.talkerCode, b.info.talkerCode)) == 0 && (c = Compare(a.port, b.port)) == 0 &&
                (c = Compare(a.tag.source, b.tag.source)) == 0)
                c = Compare(a.info.formatter, b.info.formatter);
            break;
        case 3:
            if ((c = Compare(a.info.formatter, b.info.formatter)) == 0 && (c = Compare(a.port, b.port)) == 0 &&
                (c = Compare(a.tag.source, b.tag.source)) == 0)
                c = Compare(a.info.talkerCode, b.info.talkerCode);
            break;
        default: break;
        }
        return c < 0;
    };
    // Column 0 keeps the order that CopyScanTable delivered; only the reversal below applies to
    // it.
    if (ScanSortColumn != 0) std::stable_sort(ScanRows.begin(), ScanRows.end(), less);
    if (ScanSortDescending) std::reverse(ScanRows.begin(), ScanRows.end());
    const char* headings[] = {"Grp", "Source", "Tlk", "Stc", "Latest data"};
    for (int c = 0; c < 5; ++c) {
        sgScan->SetCells(c, 0, headings[c]);
        sgScan->SetCells(c, 1, "");
    }
    // The data class is kept on the row's first cell, where sgScanDrawCell reads it for the colour
    // of the whole row.
    auto setClass = [this](int row, int dataClass) {
        if (QTableWidgetItem* item = sgScan->item(row, 0)) item->setData(Qt::UserRole, dataClass);
    };
    // Row 1 may still hold the class of an earlier fill, which would colour the waiting text.
    setClass(1, 0);
    if (n == 0) {
        sgScan->SetCells(4, 1, !PcapLoaded ? "WinPCap is required, please install."
                               : !InputReady ? "Reconfiguring receiver, please wait..."
                                             : "Waiting for network activity...");
    }
    for (int i = 0; i < n; ++i) {
        const nmea_message& m = ScanRows[static_cast<size_t>(i)];
        sgScan->SetCells(0, i + 1, QString::fromStdString(GroupNameOfPort(m.port)));
        sgScan->SetCells(1, i + 1, m.tag.source);
        sgScan->SetCells(2, i + 1, m.info.talker);
        sgScan->SetCells(3, i + 1, m.info.formatter);
        sgScan->SetCells(4, i + 1, m.sentence);
        setClass(i + 1, SentenceDataClassOf(m));
    }
    sgScan->viewport()->update();
}

void TManage450Win::sgScanMouseDown(Qt::MouseButton, int x, int y) {
    int col = -1;
    int row = -1;
    if (!sgScan->MouseToCell(QPoint(x, y), col, row)) return;
    if (row > 0 && setup_ != nullptr) {
        // A second press on the same row hands the entry to the Setup main window.
        const bool again = row == lastPressedScanRow_;
        lastPressedScanRow_ = row;
        // Row 0 is the heading, so row r shows ScanRows[r - 1]. The bound matters for the empty
        // table, whose row 1 has no entry.
        if (again && row - 1 < static_cast<int>(ScanRows.size())) {
            const nmea_message& m = ScanRows[static_cast<size_t>(row - 1)];
            setup_->TakeScanRow(m.port, m.tag.source, m.info.formatter);
        }
        return;
    }
    if (row != 0 || col < 0 || col > 3) return;
    if (col == ScanSortColumn) {
        ScanSortDescending = !ScanSortDescending;
    } else {
        ScanSortColumn = col;
        ScanSortDescending = false;
    }
    FillScanGrid();
}

// --- rejected data ----------------------------------------------------------------------------

void TManage450Win::TabSheetRejectedShow() {
    RejectedPaused = false;
    ApplyRejectedPause();
    MemoOutput->clear();
    RejectedTabActive = true;
}

void TManage450Win::TabSheetRejectedHide() {
    RejectedTabActive = false;
    RejectedPaused = true;
    ApplyRejectedPause();
    MemoOutput->clear();
}

// Turns RejectedPaused into action: menu mark, receiver capture and 100 ms timer change together,
// so no lines are collected while the timer that fetches them stands still. Callers set
// RejectedPaused first.
void TManage450Win::ApplyRejectedPause() {
    // setChecked does not emit triggered, so RejectedPauseClick is not entered again from here.
    RejectedPause->setChecked(RejectedPaused);
    if (RejectedPaused) {
        Receiver.StopRejectedCapture();
        Timer100ms->stop();
    } else {
        Receiver.StartRejectedCapture();
        Timer100ms->start();
        // A display that has filled up would make the next flush pause at once, so resuming starts
        // it empty.
        if (MemoOutput->blockCount() > kMaxMemoLines) MemoOutput->clear();
    }
}

void TManage450Win::QueueRejectedText(const std::string& text) { PendingRejectedLines.push_back(text); }

// Moves the queued lines to the display. The queue is emptied even when the display is full: lines
// beyond the limit are discarded, and the display then pauses itself.
void TManage450Win::FlushRejectedLines() {
    if (PendingRejectedLines.empty()) return;
    MemoOutput->setUpdatesEnabled(false);
    // A text document has one block even when empty, so blockCount alone would give 1 where 0 is
    // meant.
    auto lineCount = [this] { return MemoOutput->document()->isEmpty() ? 0 : MemoOutput->blockCount(); };
    while (!PendingRejectedLines.empty()) {
        std::string text = std::move(PendingRejectedLines.front());
        PendingRejectedLines.pop_front();
        for (char& c : text) {
            const unsigned char u = static_cast<unsigned char>(c);
            if ((u < 0x20 || u > 0x7F) && c != '\r' && c != '\n') c = '.';
        }
        // appendPlainText starts a new paragraph itself, so a line end kept here would add a blank
        // line.
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
        if (lineCount() <= kMaxMemoLines) MemoOutput->appendPlainText(QString::fromLatin1(text.data(), static_cast<int>(text.size())));
    }
    if (lineCount() > kMaxMemoLines) {
        RejectedPaused = true;
        ApplyRejectedPause();
    }
    ScrollToEnd(MemoOutput);
    MemoOutput->setUpdatesEnabled(true);
}

void TManage450Win::RejectedPauseClick() {
    RejectedPaused = !RejectedPaused;
    ApplyRejectedPause();
}

void TManage450Win::RejectedClearClick() { MemoOutput->clear(); }

void TManage450Win::RejectedSaveClick() {
    try {
        if (MemoOutput->document()->isEmpty()) return;
        // Pausing before the dialog keeps the timer from adding lines while it is open. The page
        // stays paused afterwards, also when the dialog is cancelled.
        if (!RejectedPaused) {
            RejectedPaused = true;
            ApplyRejectedPause();
        }
        vcl::FileDialogRequest request;
        request.title = "Save rejected data to file";
        request.filter = "Text file (*.txt)|*.txt";
        request.overwritePrompt = true;
        std::optional<std::string> name = vcl::FileDialogService().Save(request);
        if (!name) return;
        std::filesystem::path path = *name;
        if (!path.has_extension()) path += ".txt";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const QStringList lines = MemoOutput->toPlainText().split('\n');
        for (const QString& line : lines) out << line.toLatin1().toStdString() << "\r\n";
    } catch (const std::exception&) {
        // a failed save leaves the display as it is
    }
}

// --- tools ------------------------------------------------------------------------------------

void TManage450Win::TabSheetToolsShow() { PanelStatusTools->SetCaption(PanelStatus->Caption()); }

void TManage450Win::TabSheetToolsHide() {}

void TManage450Win::ButtonConfigureNetClick() {
    if (setup_) setup_->ShowNetworkSettings();
}

void TManage450Win::sbFileLogClick() {
    // The button has already toggled when the click arrives, so unchecked here means that the user
    // ended the logging, and the input is opened again without a file.
    if (!sbFileLog->isChecked()) {
        OpenInput(CaptureLive, "");
        return;
    }
    vcl::FileDialogRequest request;
    request.title = "Log network activity to file";
    request.filter = "PCAP file (*.pcap)|*.pcap";
    request.overwritePrompt = true;
    std::optional<std::string> name = vcl::FileDialogService().Save(request);
    if (!name) {
        // Cancelling takes the toggle back. setChecked emits no click, so the running input stays
        // untouched.
        sbFileLog->setChecked(false);
        return;
    }
    OpenInput(CaptureLiveToFile, CaptureFileName(*name));
}

// Adds .pcap unless the name ends in it in any letter case: "net.cap" becomes "net.cap.pcap",
// "NET.PCAP" stays. A name under five characters cannot hold that ending and gets it in every
// case.
std::string CaptureFileName(std::string file) {
    std::string tail = file.size() >= 5 ? file.substr(file.size() - 5) : std::string();
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (file.size() <= 4 || tail != ".pcap") file += ".pcap";
    return file;
}

}  // namespace korvan::iec450
