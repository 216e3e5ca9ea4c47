#include "apps/translators/common/TranslatorMainunit.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/win/ExceptionClass.h"
#include "apps/translators/common/LogFile.h"
#include "iec450/PcapBinding.h"
#include "platform/vcl/CentreOnScreen.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Bus.h"

namespace korvan::translators {

TTranslatorMainWin::TTranslatorMainWin(const std::string& program, const std::string& version,
                                       std::filesystem::path logFile, std::string closeQuestion, QWidget* parent)
    : QWidget(parent), Program(program), LogFileName(std::move(logFile)), CloseQuestion(std::move(closeQuestion)) {
    setObjectName("MainWin");
    setWindowTitle(QString::fromStdString(program));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    QFont f("Haettenschweiler");
    f.setPixelSize(20);
    setFont(f);
    setFixedSize(479, 77);
    vcl::CentreOnScreen(*this);  // where it stands when the operator restores it
    LabelStatus = new QLabel("Status:", this);
    PanelStatus = new QLabel(" Starting up...", this);
    PanelStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LabelVersion = new QLabel(QString::fromStdString(version), this);
    ButtonHide = new QPushButton("&Hide", this);
    ButtonHide->setDefault(true);
    LabelStatus->setObjectName("LabelStatus");
    PanelStatus->setObjectName("PanelStatus");
    LabelVersion->setObjectName("LabelVersion");
    ButtonHide->setObjectName("ButtonHide");
    auto* top = new QHBoxLayout;
    top->addWidget(LabelStatus);
    top->addWidget(PanelStatus, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LabelVersion);
    bottom->addStretch(1);
    bottom->addWidget(ButtonHide);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addLayout(top);
    layout->addLayout(bottom);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });
    connect(ButtonHide, &QPushButton::clicked, this, [this] { ButtonHideClick(); });
    Timer1Sec = new QTimer(this);
    Timer1Sec->setInterval(1000);
    Timer100ms = new QTimer(this);
    Timer100ms->setInterval(100);
    Timer100ms->setTimerType(Qt::PreciseTimer);
}

TTranslatorMainWin::~TTranslatorMainWin() { EndCaptureThread(); }

void TTranslatorMainWin::StartCaptureThread(std::function<void(uint32_t)> dispatch,
                                            std::function<void(const iec450::CaptureReport&)> report) {
    CaptureLibraryLoaded = iec450::LoadPcapLibrary();
    BusWindow = std::make_unique<win::BusWindow>(
        "TMainWin", Program,
        [dispatch = std::move(dispatch)](const win::WindowMessage& m) -> win::LRESULT {
            dispatch(m.msg);
            return 0;
        },
        false);
    CaptureThread = std::make_unique<iec450::TPCapReceiveThread>(BusWindow->Handle(), 0, std::move(report));
}

void TTranslatorMainWin::EndCaptureThread() {
    CaptureThread.reset();
    BusWindow.reset();
    if (CaptureLibraryLoaded) iec450::UnloadPcapLibrary();
    CaptureLibraryLoaded = false;
}

void TTranslatorMainWin::StopInput() {
    try {
        if (!CaptureThread) {
            SetStatus("Error QVE-107: Receive thread not running", true);
            return;
        }
        CaptureThread->RequestStop();
    } catch (const std::exception& e) {
        SetStatus("Error QVE-106: " + win::ExceptionClassName(e), true);
    }
}

void TTranslatorMainWin::AddMenuCommand(const char* name, const char* text, std::function<void()> handler) {
    QAction* a = PopupMenu1->addAction(text);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, std::move(handler));
}

void TTranslatorMainWin::SetStatus(const std::string& text, bool log) {
    try {
        const std::string panel = " " + text;
        PanelStatus->setText(QString::fromStdString(panel));
        if (Mirror != nullptr) Mirror->MirrorStatus(panel);
        PanelStatus->repaint();
        if (!log) return;
        AppendLogLine(LogFileName, text);
        if (Mirror != nullptr) Mirror->LogAppended();
    } catch (const std::exception& e) {
        PanelStatus->setText(QString::fromStdString(" Error QVE-500: " + win::ExceptionClassName(e)));
    }
}

bool TTranslatorMainWin::TrimLogFile(int maxLines) {
    try {
        return translators::TrimLogFile(LogFileName, maxLines, *this);
    } catch (const std::exception& e) {
        SetStatus("Error QVE-501: " + win::ExceptionClassName(e), true);
        return false;
    }
}

void TTranslatorMainWin::ButtonHideClick() { showMinimized(); }

void TTranslatorMainWin::MenuExitClick() {
    if (vcl::ShowMessageBox(CloseQuestion, Program + " WARNING", vcl::MB_YESNO) != vcl::IDYES) {
        closingByOperator = false;
        return;
    }
    closingByOperator = true;
    SetStatus(Program + " closed by operator", true);
    close();
}

bool TTranslatorMainWin::FormCloseQuery() {
    if (sessionEnding || closingByOperator) return true;
    return vcl::ShowMessageBox(CloseQuestion, Program + " WARNING", vcl::MB_YESNO) == vcl::IDYES;
}

void TTranslatorMainWin::EndSession() {
    sessionEnding = true;
    close();
}

void TTranslatorMainWin::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    SetStatus(Program + " shutting down", true);
    FormClose();
    event->accept();
}

}  // namespace korvan::translators
