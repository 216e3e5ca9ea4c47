#include "apps/translators/common/Logviewunit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <numeric>

#include "platform/win/ExceptionClass.h"
#include "apps/translators/common/ConfigFormunit.h"
#include "apps/translators/common/LogFile.h"

namespace korvan::translators {

namespace {
constexpr size_t kRateSamples = 10;

struct CounterRow {
    const char* caption;
    const char* name;
    const char* hint;
    int slot;  // in iec450::ErrorCounters
};
// The eleven counters, top to bottom.
const CounterRow kCounterRows[] = {
    {"UDP packets dropped (buffer overflow)", "lbUdpDroppedPackets", "UDP packets not processed due to full buffer", 0},
    {"UDP checksum errors", "lbUdpChecksumErrors", "UDP packets with wrong or missing checksum", 2},
    {"UDP header errors", "lbUdpHeaderErrors", "UDP packets without the UdPbC header", 1},
    {"Tag checksum errors", "lbTagChecksumErrors", "Lines with wrong or missing tag block checksums", 3},
    {"Tag syntax errors", "lbTagSyntaxErrors",
     "Issues with tag block length, illegal characters, delimiters, illegal field values", 4},
    {"Tag framing errors", "lbTagFramingErrors", "Incorrect start or termination of TAG block", 5},
    {"Tag block formatting erros", "lbTagBlockFormattingErrors", "Tag blocks not conforming to NMEA 0183", 6},
    {"Tag content errors", "lbTagContentErrors", "Missing mandatory tags, missing g tag for MSM sentences", 7},
    {"NMEA checksum errors", "lbNmeaChecksumErrors", "Lines with wrong or missing NMEA checksums", 9},
    {"NMEA syntax errors", "lbNmeaSyntaxErrors", "Lines with incorrect NMEA sentence format", 8},
    {"Output lines dropped (buffer overflow)", "lbOutDroppedErrors", "Lines not forwarded due to a full output buffer", 10},
};

QString Mean(const std::deque<double>& values) {
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    return QString::asprintf("%.0f", mean);
}

// One rate: the increase since the previous sample, unless the counter went back.
void Sample(uint32_t current, uint32_t previous, std::deque<double>& rates, QLabel* label) {
    if (current < previous) return;
    rates.push_back(static_cast<double>(current - previous));
    if (rates.size() > kRateSamples) rates.pop_front();
    label->setText(Mean(rates));
}
}  // namespace

TLogViewWin::TLogViewWin(const std::string& caption, std::function<std::filesystem::path()> logFileName,
                         LogViewCounts* counts, QWidget* parent)
    : QWidget(parent, Qt::Window), LogFileName(std::move(logFileName)), Counts(counts) {
    setObjectName("LogViewWin");
    setWindowTitle(QString::fromStdString(caption));
    QFont f("Haettenschweiler");
    f.setPixelSize(20);
    setFont(f);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    if (Counts != nullptr) BuildCountsPage();
    TabSheetLog = new QWidget;
    TabSheetLog->setObjectName("TabSheetLog");
    MemoLog = new QPlainTextEdit(TabSheetLog);
    MemoLog->setObjectName("MemoLog");
    MemoLog->setReadOnly(true);
    MemoLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(TabSheetLog))->addWidget(MemoLog);
    PageControl1->addTab(TabSheetLog, "Log file");

    ButtonClose = new QPushButton("&Close", this);
    ButtonClose->setObjectName("ButtonClose");
    ButtonClose->setDefault(true);
    auto* bottom = new QHBoxLayout;
    if (Counts != nullptr) {
        ButtonSelfTests = new QPushButton("&Self Tests...", this);
        ButtonSelfTests->setObjectName("ButtonSelfTests");
        ButtonSelfTests->setVisible(false);
        bottom->addWidget(ButtonSelfTests);
        connect(ButtonSelfTests, &QPushButton::clicked, this, [this] { ButtonSelfTestsClick(); });
    }
    bottom->addStretch(1);
    bottom->addWidget(ButtonClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(bottom);
    connect(ButtonClose, &QPushButton::clicked, this, &QWidget::hide);
    SetFixedWindowFrame(this, QSize(449, 532), ButtonClose, nullptr);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TabSheetLog)
            TabSheetLogShow();
        else
            TabSheetCountsShow();
    });
}

void TLogViewWin::BuildCountsPage() {
    TabSheetCounts = new QWidget;
    TabSheetCounts->setObjectName("TabSheetCounts");
    auto* grid = new QGridLayout(TabSheetCounts);
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(new QLabel("Group"));
    cbPort = new QComboBox;
    cbPort->setObjectName("cbPort");
    cbPort->setMaxVisibleItems(9);
    ButtonReset = new QPushButton("Reset");
    ButtonReset->setObjectName("ButtonReset");
    groupRow->addWidget(cbPort, 1);
    groupRow->addWidget(ButtonReset);
    grid->addLayout(groupRow, 0, 0, 1, 2);
    int row = 1;
    auto addRow = [&](const char* caption, const char* name, const char* hint) {
        auto* c = new QLabel(caption);
        auto* v = new QLabel("0");
        v->setObjectName(name);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setMinimumWidth(40);
        c->setToolTip(hint);
        v->setToolTip(hint);
        grid->addWidget(c, row, 0);
        grid->addWidget(v, row, 1);
        ++row;
        return v;
    };
    lbIgnored = addRow("Ignored  (packets/s)", "lbIgnored", "Ignored packets/s (10 s average)");
    lbProcessed = addRow("Processed  (packets/s)", "lbProcessed", "Packets processed/s (10 s average)");
    grid->setRowMinimumHeight(row++, 16);
    for (const CounterRow& r : kCounterRows) counterLabels.push_back(addRow(r.caption, r.name, r.hint));
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(0, 1);
    grid->setHorizontalSpacing(4);
    PageControl1->addTab(TabSheetCounts, "Counts");
    connect(cbPort, &QComboBox::activated, this, [this] { cbPortChange(); });
    connect(ButtonReset, &QPushButton::clicked, this, [this] { ButtonResetClick(); });
}

void TLogViewWin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TLogViewWin::FormShow() {
    if (Counts == nullptr) {
        TabSheetLogShow();
        return;
    }
    ButtonSelfTests->setVisible(Counts->SelfTestsOffered());
    if (PageControl1->currentWidget() == TabSheetLog)
        TabSheetLogShow();
    else
        TabSheetCountsShow();
}

void TLogViewWin::TabSheetLogShow() {
    logPageShown = true;
    countsPageShown = false;
    MemoLog->clear();
    try {
        const std::filesystem::path file = LogFileName();
        const QString path = QString::fromStdString(file.string());
        std::vector<std::string> lines;
        if (!std::filesystem::exists(file) || !ReadLogLines(file, lines)) {
            MemoLog->appendPlainText(QString("Error QVE-506: Log file '%1' not found").arg(path));
            return;
        }
        if (lines.empty()) {
            MemoLog->appendPlainText(QString("Error QVE-507: Log file '%1' is empty").arg(path));
            return;
        }
        QString text;
        for (const std::string& l : lines) text += QString::fromStdString(l) + '\n';
        text.chop(1);
        MemoLog->setPlainText(text);
        MemoLog->verticalScrollBar()->setValue(MemoLog->verticalScrollBar()->maximum());
    } catch (const std::exception& e) {
        MemoLog->appendPlainText(QString::fromStdString("Error QVE-508: " + win::ExceptionClassName(e)));
    }
}

void TLogViewWin::TabSheetCountsShow() {
    if (Counts == nullptr) return;
    logPageShown = false;
    countsPageShown = true;
    try {
        ResetRates();
        const int chosen = cbPort->currentIndex();
        cbPort->clear();
        cbPort->addItem(" ALL GROUPS", 0);
        for (const auto& [slot, name] : Counts->EnabledGroups())
            cbPort->addItem(QString::fromStdString(" " + name), slot + 1);
        cbPort->setCurrentIndex(chosen >= 0 && chosen < cbPort->count() ? chosen : 0);
        countsGroup = cbPort->currentData().toInt();
        ShowCounts(false);
    } catch (const std::exception& e) {
        MemoLog->appendPlainText(QString::fromStdString("Error QVE-509: " + win::ExceptionClassName(e)));
    }
}

void TLogViewWin::ShowCounts(bool update) {
    if (Counts == nullptr || countsGroup < 0 || countsGroup > 8) return;
    try {
        const iec450::ErrorCounters s = Counts->GetStatistics(countsGroup - 1);
        if (update) {
            if (haveSample) {
                Sample(s.ignored, previousIgnored, ignoredRates, lbIgnored);
                Sample(s.forwarded, previousProcessed, processedRates, lbProcessed);
            }
            previousIgnored = s.ignored;
            previousProcessed = s.forwarded;
            haveSample = true;
        }
        for (size_t i = 0; i < counterLabels.size(); ++i)
            counterLabels[i]->setText(QString::number(s.Slot(kCounterRows[i].slot)));
    } catch (const std::exception& e) {
        MemoLog->appendPlainText(QString::fromStdString("Error QVE-510: " + win::ExceptionClassName(e)));
    }
}

void TLogViewWin::ResetRates() {
    previousIgnored = previousProcessed = 0;
    if (lbProcessed != nullptr) lbProcessed->clear();
    if (lbIgnored != nullptr) lbIgnored->clear();
    haveSample = false;
    ignoredRates.clear();
    processedRates.clear();
}

void TLogViewWin::cbPortChange() {
    countsGroup = cbPort->currentData().toInt();
    ResetRates();
    ShowCounts(false);
}

void TLogViewWin::ButtonSelfTestsClick() { Counts->ShowSelfTests(); }

void TLogViewWin::ButtonResetClick() {
    ResetRates();
    Counts->ResetStatistics(countsGroup - 1);
    ShowCounts(false);
}

void TLogViewWin::LogAppended() {
    if (isVisible() && (Counts == nullptr || logPageShown)) TabSheetLogShow();
}

void TLogViewWin::RefreshEverySecond() {
    if (isVisible() && countsPageShown) ShowCounts(true);
}

}  // namespace korvan::translators
