// The route transfer window's pages: the Received and Sent grids, the counters of the Status
// page, the Log page and the log's daily shortening, and the buttons and boxes of the pages.
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include <filesystem>
#include <system_error>

#include "iec450/Nmeadefines.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/ExceptionClass.h"
#include "routeexchange/rtz450/RouteTransferLog.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"

namespace korvan::routeexchange {
namespace {

constexpr int kNameWidth = 300;
constexpr int kVersionWidth = 160;
constexpr int kActiveWidth = 100;
constexpr int32_t kLogCheckSeconds = 30;
// Much longer than the configured minute, so that the check after a shortening falls well behind
// it; with 30 the same minute could be tested again. Like kLogCheckSeconds it is counted in calls
// of LogTruncationCheck.
constexpr int32_t kSecondsAfterTruncation = 3600;

bool FileExists(const std::string& name) {
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

// The header row and the blank row of an empty list hold -1 in the table, so they read as no
// entry, just like a row outside it.
int32_t RowObject(const vcl::StringGrid& grid, const std::vector<int32_t>& rowObjects) {
    const int row = grid.Row();
    return row >= 0 && row < static_cast<int>(rowObjects.size()) ? rowObjects[static_cast<size_t>(row)] : -1;
}

}  // namespace

// Rewrites the whole grid from the list while keeping the selection. Entry i stands in row i + 1,
// and rows.objects and rows.files are indexed by grid row, so both need one element per row,
// header included. The file names stored here identify the selected route at the next call, when
// its row may have changed.
void TRTZTransferDlg::FillRouteGrid(vcl::StringGrid& grid, const RouteList& list, GridRows& rows) {
    for (int c = 0; c < 4; ++c) grid.SetCells(c, 0, kRouteGridHeader[static_cast<size_t>(c)]);
    grid.SetColWidths(0, kNameWidth);
    grid.SetColWidths(1, kVersionWidth);
    grid.SetColWidths(2, kActiveWidth);
    // The last column takes the width that is left, but at least 100: a viewport of 900 gives 340,
    // one of 600 would leave 40 and gets 100.
    grid.SetColWidths(3, std::max(kActiveWidth, grid.viewport()->width() - kNameWidth - kVersionWidth - kActiveWidth));
    const int rowCount = std::max<int>(static_cast<int>(list.size()) + 1, 2);
    const int oldRows = grid.RowCount();
    const int selected = grid.Row();
    // Must be read before rows.files is overwritten below; afterwards nothing tells which route
    // the old row showed.
    const std::string selectedFile =
        selected >= 0 && selected < static_cast<int>(rows.files.size()) ? rows.files[static_cast<size_t>(selected)] : "";
    rows.objects.assign(static_cast<size_t>(rowCount), -1);
    rows.files.assign(static_cast<size_t>(rowCount), "");
    if (list.empty()) {
        grid.SetRowCount(2);
        grid.SetRow(1);
        for (int c = 0; c < 4; ++c) grid.SetCells(c, 1, "");
        return;
    }
    // The selected route stays selected: new routes come in at the top (and, in a full list, the
    // oldest leaves at the bottom).
    int follow = -1;
    for (size_t i = 0; i < list.size() && !selectedFile.empty(); ++i)
        if (list[i].FileName == selectedFile) follow = static_cast<int>(i) + 1;
    // The selected row lies beyond the new last row, so the selection moves up first and the rows
    // are removed after it. With row 5 selected and 3 entries left, row 3 is selected and the grid
    // then shrinks to 4 rows.
    if (static_cast<int>(list.size()) < selected) {
        grid.SetRow(static_cast<int>(list.size()));
        grid.SetRowCount(rowCount);
    } else {
        // Here the rows come first, so that the row to select exists: with entry 1 selected in row
        // 2 of three entries, a new route at the top makes it entry 2 in row 3 of a grid of 5
        // rows.
        grid.SetRowCount(rowCount);
        // Without a matching file name the selection moves down by the number of added rows: from
        // 3 rows to 4, row 1 becomes row 2.
        if (follow > 0) grid.SetRow(follow);
        else if (rowCount > oldRows && selected >= 1) grid.SetRow(std::min(rowCount - 1, selected + rowCount - oldRows));
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const RouteGridRow row = RouteGridRowOf(list[i], static_cast<int>(i));
        for (int c = 0; c < 4; ++c)
            grid.SetCells(c, static_cast<int>(i) + 1, QString::fromStdString(row.cells[static_cast<size_t>(c)]));
        rows.objects[i + 1] = row.rowObject;
        rows.files[i + 1] = list[i].FileName;
    }
}

int32_t TRTZTransferDlg::SelectedRecvIndex() const { return RowObject(*sgRecv, recvRows_.objects); }
int32_t TRTZTransferDlg::SelectedSentIndex() const { return RowObject(*sgSent, sentRows_.objects); }

void TRTZTransferDlg::RefreshActiveTab() {
    // Nothing is redrawn while the window is hidden, so this can be called after a list change
    // without asking whether it shows.
    if (!isVisible()) return;
    QWidget* page = PageControlMain->currentWidget();
    if (page == TabSheetRecv) TabSheetRecvShow();
    else if (page == TabSheetSend) TabSheetSendShow();
    else if (page == TabSheetStatus) TabSheetStatusShow();
    else if (page == TabSheetLog) TabSheetLogShow();
}

void TRTZTransferDlg::RefreshRecvTab() {
    FillRouteGrid(*sgRecv, ReceivedRoutes, recvRows_);
    ButtonRecvClear->setEnabled(!ReceivedRoutes.empty());
    sgRecvClick();
}

void TRTZTransferDlg::RefreshSentTab() {
    FillRouteGrid(*sgSent, SentRoutes, sentRows_);
    ButtonSendClear->setEnabled(!SentRoutes.empty());
    // Run by hand because the refill may have moved the selection or changed its entry without a
    // click, and the Resend button depends on both.
    sgSentClick();
}

// The UDP loss, checksum and header counts are sums over the sentence receiver and the file
// receiver, so 2 and 3 show as 5. Image block errors come from the file receiver alone, the tag
// and sentence counts from the sentence receiver alone.
void TRTZTransferDlg::RefreshStatusCounts() {
    try {
        iec450::ErrorCounters s;
        FileReceiverCounts own;
        if (g_rtz_receiver) {
            g_rtz_receiver->SentenceReceiver().CopyStatistics(s);
            own = g_rtz_receiver->Counts();
        }
        auto show = [](QLabel* label, uint64_t value) { label->setText(QString::number(value)); };
        show(lbUdpLost, s.udp_overflow + static_cast<uint64_t>(own.droppedDatagrams));
        show(lbUdpChecksumErrors, s.udp_checksum + static_cast<uint64_t>(own.checksumErrors));
        show(lbUdpHeaderErrors, s.udp_header + static_cast<uint64_t>(own.headerErrors));
        show(lbUdpImageBlockErrors, static_cast<uint64_t>(own.imageBlockErrors));
        show(lbTagChecksumErrors, s.tag_checksum);
        show(lbTagSyntaxErrors, s.tag_syntax);
        show(lbTagFramingErrors, s.tag_framing);
        show(lbTagBlockFormattingErrors, s.tag_formatting);
        show(lbTagContentErrors, s.tag_content);
        show(lbNmeaChecksumErrors, s.nmea_checksum);
        show(lbNmeaSyntaxErrors, s.nmea_syntax);
        show(lbLinesDropped, s.output_overflow);
    } catch (const std::exception& e) {
        MemoLog->appendPlainText(QString::fromStdString("Error QVE-510: " + win::ExceptionClassName(e)));
    }
}

void TRTZTransferDlg::RefreshLogTab() {
    MemoLog->clear();
    try {
        std::vector<std::string> lines;
        std::string error;
        std::error_code ec;
        // Tested first because ReadRouteTransferLog reports a missing file as an error, whereas
        // here it just means that nothing was logged.
        if (!std::filesystem::exists(LogFileName, ec)) {
            MemoLog->appendPlainText("No logged events");
            return;
        }
        // A log that is there but cannot be read is no empty log.
        if (!ReadRouteTransferLog(LogFileName, lines, error)) {
            MemoLog->appendPlainText(QString::fromStdString("Error QVE-508: " + error));
            return;
        }
        if (lines.empty()) {
            MemoLog->appendPlainText("No logged events");
            return;
        }
        QStringList text;
        for (const std::string& line : lines) text << QString::fromStdString(line);
        MemoLog->setPlainText(text.join('\n'));
        // Scrolls to the end, where the newest lines stand because the log is appended to.
        MemoLog->verticalScrollBar()->setValue(MemoLog->verticalScrollBar()->maximum());
    } catch (const std::exception& e) {
        MemoLog->appendPlainText(QString::fromStdString("Error QVE-508: " + win::ExceptionClassName(e)));
    }
}

void TRTZTransferDlg::LogTruncationCheck() {
    // A negative countdown switches the check off. From 30, 29 calls return here and the 30th goes
    // on; a countdown set to 0 would drop to -1 and stay off.
    if (LogCheckCountdown < 0 || --LogCheckCountdown != 0) return;
    // Restarted before the tests below, so that a missing sender or another time of day leads to a
    // new try 30 calls later.
    LogCheckCountdown = kLogCheckSeconds;
    if (!g_rtz_sender || !g_rtz_sender->IsLogTruncTime()) return;
    TruncateLog();
    // The long wait follows whatever TruncateLog returned, so a failed shortening is not repeated
    // at the next short interval.
    LogCheckCountdown = kSecondsAfterTruncation;
}

bool TRTZTransferDlg::TruncateLog() {
    if (!g_rtz_sender) {
        SetSendStatus("Error MCE-502", true);
        return false;
    }
    try {
        int kept = -1;
        std::string error;
        if (!TruncateRouteTransferLog(LogFileName, g_rtz_sender->GetMaxLogLines(), kept, error)) {
            SetSendStatus(error, true);
            return false;
        }
        // A log left as it was keeps -1 and passes without a message; a limit of 1000 gives "Log
        // file shortened to 500 lines".
        if (kept >= 0) SetSendStatus("Log file shortened to " + std::to_string(kept) + " lines", true);
        return true;
    } catch (const std::exception& e) {
        SetSendStatus("Error MCE-501: " + win::ExceptionText(e), true);
        return false;
    }
}

void TRTZTransferDlg::sgSentClick() {
    const int32_t index = SelectedSentIndex();
    ButtonReSend->setEnabled(index >= 0 && index < static_cast<int32_t>(SentRoutes.size()) &&
                             FileExists(SentRoutes[static_cast<size_t>(index)].FileName));
}

void TRTZTransferDlg::ButtonReSendClick() {
    const int32_t index = SelectedSentIndex();
    // The file can vanish between the enabling of the button and the click, so index and file are
    // tested again.
    if (index < 0 || index >= static_cast<int32_t>(SentRoutes.size()) ||
        !FileExists(SentRoutes[static_cast<size_t>(index)].FileName))
        return;
    // Copied before the erase, after which the index would name another entry or none. The plain
    // erase leaves the file on disk, unlike ClearList, because the queued copy still names it.
    RouteTransferRoute entry = SendAgain(SentRoutes[static_cast<size_t>(index)], 0);
    SentRoutes.erase(SentRoutes.begin() + index);
    SendQueue.push_back(std::move(entry));
    RefreshActiveTab();
}

void TRTZTransferDlg::ButtonSendClearClick() {
    ClearList(SentRoutes);
    RefreshSentTab();
}

void TRTZTransferDlg::ButtonRecvClearClick() {
    ClearList(ReceivedRoutes);
    RefreshRecvTab();
}

void TRTZTransferDlg::ButtonResetClick() {
    if (!g_rtz_receiver) return;
    // Both sources are cleared because RefreshStatusCounts adds them up; clearing one would leave
    // the other's share on the page.
    g_rtz_receiver->SentenceReceiver().ClearStatistics();
    g_rtz_receiver->ClearCounts();
    RefreshStatusCounts();
}

void TRTZTransferDlg::cbSendRTZPClick() { SendRtzp = cbSendRTZP->isChecked(); }
void TRTZTransferDlg::cbSkipAutoRRTClick() { SuppressAutoRrt = cbSkipAutoRRT->isChecked(); }
void TRTZTransferDlg::cbSkipHBTClick() { SuppressHbt = cbSkipHBT->isChecked(); }

}  // namespace korvan::routeexchange
