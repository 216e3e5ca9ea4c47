#include "apps/translators/common/Datamonitorunit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <fstream>

#include "apps/translators/common/ConfigFormunit.h"
#include "platform/vcl/FileDialogs.h"

namespace korvan::translators {

namespace {
constexpr int kCaptureMode = 0;
constexpr int kCaptureToFileMode = 1;

// Control bytes (other than CR and LF) and bytes of 128 and above shown as '.'.
std::string Printable(std::string text) {
    for (char& c : text) {
        const auto s = static_cast<signed char>(c);
        if ((s < 32 && c != '\r' && c != '\n')) c = '.';
    }
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    return text;
}
}  // namespace

TDataMonitorWin::TDataMonitorWin(const std::string& caption, DataMonitorHost& host, InputMonitorHost* inputs,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window), Host(host), Inputs(inputs) {
    setObjectName("DataMonitorWin");
    setWindowTitle(QString::fromStdString(caption));
    QFont f("Haettenschweiler");
    f.setPixelSize(20);
    setFont(f);
    MemoOutput = new QPlainTextEdit;
    MemoOutput->setObjectName("MemoOutput");
    MemoOutput->setReadOnly(true);
    MemoOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono("Courier New");
    mono.setPixelSize(13);
    MemoOutput->setFont(mono);
    MemoOutput->setMaximumBlockCount(0);
    PanelBottom = new QLabel(" Status:");
    PanelBottom->setObjectName("PanelBottom");
    PanelBottom->setFixedHeight(25);
    PanelBottom->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    BuildTop(caption);
    layout->addWidget(MemoOutput, 1);
    layout->addWidget(PanelBottom);
    SetSizeableWindowFrame(this, QSize(979, 610));
}

void TDataMonitorWin::BuildTop(const std::string&) {
    auto* top = new QHBoxLayout;
    if (Inputs != nullptr) {
        rbOutput = new QRadioButton("Output port");
        cbOutputPort = new QComboBox;
        rbInput = new QRadioButton("Input group");
        cbInputPort = new QComboBox;
        rbRejected = new QRadioButton("Rejected input");
        rbOutput->setObjectName("rbOutput");
        cbOutputPort->setObjectName("cbOutputPort");
        rbInput->setObjectName("rbInput");
        cbInputPort->setObjectName("cbInputPort");
        rbRejected->setObjectName("rbRejected");
        rbOutput->setChecked(true);
        for (QComboBox* c : {cbOutputPort, cbInputPort}) c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        for (QWidget* w : std::initializer_list<QWidget*>{rbOutput, cbOutputPort, rbInput, cbInputPort, rbRejected})
            top->addWidget(w);
        connect(rbOutput, &QRadioButton::clicked, this, [this] { rbOutputClick(); });
        connect(rbRejected, &QRadioButton::clicked, this, [this] { rbRejectedClick(); });
        connect(rbInput, &QRadioButton::clicked, this, [this] { rbInputClick(); });
        connect(cbOutputPort, &QComboBox::activated, this, [this] { cbOutputPortChange(); });
        connect(cbInputPort, &QComboBox::activated, this, [this] { cbInputPortChange(); });
    } else {
        top->addWidget(new QLabel("Data available at IP: "));
        lbSourceIP = new QLabel("???.???.???.???");
        lbSourceIP->setObjectName("lbSourceIP");
        top->addWidget(lbSourceIP);
        top->addWidget(new QLabel("Port: "));
        lbSourcePort = new QLabel("12001");
        lbSourcePort->setObjectName("lbSourcePort");
        top->addWidget(lbSourcePort);
    }
    top->addStretch(1);
    ButtonClear = new QPushButton("Clear");
    sbFileLog = new QPushButton("Save to file");
    sbPause = new QPushButton("Pause");
    ButtonClear->setObjectName("ButtonClear");
    sbFileLog->setObjectName("sbFileLog");
    sbPause->setObjectName("sbPause");
    sbPause->setCheckable(true);
    for (QPushButton* b : {ButtonClear, sbFileLog, sbPause}) top->addWidget(b);
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(sbPause, &QPushButton::clicked, this, [this] { sbPauseClick(); });
    connect(sbFileLog, &QPushButton::clicked, this, [this] { sbFileLogClick(); });
    static_cast<QVBoxLayout*>(layout())->addLayout(top);
}

int TDataMonitorWin::ViewLines() const { return MemoOutput->document()->lineCount(); }

void TDataMonitorWin::AddText(const std::string& text) { pendingEntries.push_back(text); }

void TDataMonitorWin::AddData(const char* bytes, int length) {
    if (bytes != nullptr && length > 0) pendingEntries.emplace_back(bytes, static_cast<size_t>(length));
}

void TDataMonitorWin::OutputBlock(int output, const char* block) {
    if (showOutput && (selectedOutput == -1 || selectedOutput == output)) AddText(block);
}

void TDataMonitorWin::MirrorStatus(const std::string& panelText) {
    if (isVisible()) PanelBottom->setText(QString::fromStdString(" Status: " + panelText));
}

void TDataMonitorWin::ShowPending() {
    if (pendingEntries.empty()) return;
    MemoOutput->setUpdatesEnabled(false);
    while (!pendingEntries.empty()) {
        std::string entry = std::move(pendingEntries.front());
        pendingEntries.pop_front();
        if (ViewLines() <= kMonitorLines && !entry.empty())
            MemoOutput->appendPlainText(QString::fromLatin1(Printable(std::move(entry)).c_str()).replace("\r\n", "\n"));
    }
    if (ViewLines() > kMonitorLines) {
        sbPause->setChecked(true);
        UpdateState();
    }
    MemoOutput->verticalScrollBar()->setValue(MemoOutput->verticalScrollBar()->maximum());
    MemoOutput->setUpdatesEnabled(true);
}

void TDataMonitorWin::UpdateState() {
    paused = sbPause->isChecked();
    if (Inputs == nullptr) {
        showOutput = !paused;
        if (!paused && ViewLines() > kMonitorLines) MemoOutput->clear();
        return;
    }
    if (paused) {
        showInput = showOutput = showRejected = false;
        Inputs->StopRejectedLog();
        return;
    }
    showInput = rbInput->isChecked();
    showOutput = rbOutput->isChecked();
    showRejected = rbRejected->isChecked();
    if (showRejected)
        Inputs->StartRejectedLog();
    else
        Inputs->StopRejectedLog();
    if (ViewLines() > kMonitorLines) MemoOutput->clear();
}

void TDataMonitorWin::FillList(QComboBox* list, const char* all, const std::vector<std::pair<int, std::string>>& rows,
                               int& selected) {
    const int remembered = list->currentIndex();
    list->clear();
    list->addItem(all, -1);
    for (const auto& [value, text] : rows) list->addItem(QString::fromStdString(text), value);
    if (remembered < 0 || remembered >= list->count())
        list->setCurrentIndex(list->count() > 1 ? 1 : 0);
    else
        list->setCurrentIndex(remembered);
    selected = list->currentIndex() > 0 ? list->currentData().toInt() : -1;
}

void TDataMonitorWin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TDataMonitorWin::FormShow() {
    PanelBottom->setText(QString::fromStdString(" Status: " + Host.StatusText()));
    const std::string address = Host.OutputAddress();
    const std::vector<std::pair<int, int>> outputs = Host.UsedOutputs();
    if (Inputs != nullptr) {
        std::vector<std::pair<int, std::string>> rows;
        for (auto [index, port] : outputs) rows.emplace_back(index, " " + address + " (" + std::to_string(port) + ")");
        FillList(cbOutputPort, " ALL PORTS", rows, selectedOutput);
        std::vector<std::pair<int, std::string>> groups;
        for (const auto& [slot, name] : Inputs->MonitoredGroups()) groups.emplace_back(slot, " " + name);
        FillList(cbInputPort, " ALL GROUPS", groups, selectedGroup);
    } else {
        lbSourceIP->setText(QString::fromStdString(address));
        lbSourcePort->setText(outputs.empty() ? QString() : QString::number(outputs.front().second));
    }
    UpdateState();
    MemoOutput->clear();
    Host.SetMonitorOpen(true);
}

void TDataMonitorWin::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    Host.SetMonitorOpen(false);
    if (Inputs != nullptr) LeaveFileLog();
    paused = true;
    showInput = showOutput = showRejected = false;
    if (Inputs != nullptr) Inputs->StopRejectedLog();
    MemoOutput->clear();
}

void TDataMonitorWin::LeaveFileLog() {
    if (!sbFileLog->isChecked()) return;
    sbFileLog->setChecked(false);
    Inputs->OpenInput(kCaptureMode, "", -1);
}

void TDataMonitorWin::ReleaseFileLog() { sbFileLog->setChecked(false); }

void TDataMonitorWin::sbPauseClick() {
    UpdateState();
    if (!paused && ViewLines() > kMonitorLines) MemoOutput->clear();
}

void TDataMonitorWin::ButtonClearClick() { MemoOutput->clear(); }

void TDataMonitorWin::rbRejectedClick() { rbOutputClick(); }

void TDataMonitorWin::rbOutputClick() {
    LeaveFileLog();
    sbPause->setChecked(false);
    UpdateState();
    sbFileLog->setText("Save to file");
    sbFileLog->setCheckable(false);
    MemoOutput->clear();
}

void TDataMonitorWin::rbInputClick() {
    sbPause->setChecked(false);
    UpdateState();
    sbFileLog->setText("Log to file");
    sbFileLog->setCheckable(true);
    MemoOutput->clear();
}

void TDataMonitorWin::cbOutputPortChange() {
    if (!rbOutput->isChecked()) {
        rbOutput->setChecked(true);
        for (QComboBox* c : {cbOutputPort, cbInputPort}) c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        rbOutputClick();
    }
    selectedOutput = cbOutputPort->currentIndex() >= 1 ? cbOutputPort->currentData().toInt() : -1;
    sbPause->setChecked(false);
    UpdateState();
    MemoOutput->clear();
}

void TDataMonitorWin::cbInputPortChange() {
    if (rbInput->isChecked()) LeaveFileLog();
    if (!rbInput->isChecked()) {
        rbInput->setChecked(true);
        rbInputClick();
    }
    selectedGroup = cbInputPort->currentIndex() >= 1 ? cbInputPort->currentData().toInt() : -1;
    sbPause->setChecked(false);
    UpdateState();
    MemoOutput->clear();
}

void TDataMonitorWin::sbFileLogClick() {
    const bool inputChosen = Inputs != nullptr && rbInput->isChecked();
    if (!inputChosen) {
        if (MemoOutput->document()->isEmpty()) return;
        if (!sbPause->isChecked()) {
            sbPause->setChecked(true);
            UpdateState();
        }
        vcl::FileDialogRequest SaveDialog1;
        SaveDialog1.title = "Save monitor output to file";
        SaveDialog1.filter = "Text file (*.txt)|*.txt";
        SaveDialog1.overwritePrompt = true;
        const std::optional<std::string> file = vcl::FileDialogService().Save(SaveDialog1);
        if (!file) return;
        std::ofstream out(*file, std::ios::binary);
        std::string text = MemoOutput->toPlainText().toStdString();
        for (char c : text) out << (c == '\n' ? std::string("\r\n") : std::string(1, c));
        out << "\r\n";
        return;
    }
    if (!sbFileLog->isChecked()) {
        Inputs->OpenInput(kCaptureMode, "", -1);
        return;
    }
    vcl::FileDialogRequest SaveDialog1;
    SaveDialog1.title = "Log raw input data to file";
    SaveDialog1.filter = "PCAP file (*.pcap)|*.pcap";
    SaveDialog1.overwritePrompt = true;
    std::optional<std::string> file = vcl::FileDialogService().Save(SaveDialog1);
    if (!file) {
        sbFileLog->setChecked(false);
        return;
    }
    std::string name = *file;
    std::string tail = name.size() > 4 ? name.substr(name.size() - std::min<size_t>(5, name.size())) : std::string();
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!(name.size() > 4 && tail == ".pcap")) name += ".pcap";
    Inputs->OpenInput(kCaptureToFileMode, name, selectedGroup);
}

}  // namespace korvan::translators
