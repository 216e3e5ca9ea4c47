/*
 * Builds a frameless dialog that shows the error text of an import and returns one of three
 * answers. On the dialog's own thread the question runs directly; from another thread it is handed
 * over and the caller blocks until the answer is there. Whether Continue and Skip are enabled is
 * kept in an atomic flag, from which the buttons are set on the dialog's thread. Show and hide
 * events measure how long the operator was kept waiting.
 */
#include "chartloading/dialogs/TFormCCErrorReport.h"

#include <chrono>

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include "chartimport/S63Manager.h"
#include "core/frame/FrameDecorator.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/ModalRunner.h"
#include "platform/win/Com.h"

namespace korvan::chartloading {

namespace {

TFormCCErrorReport* theErrorReport = nullptr;

double NowOle() { return win::OleDateFromTime(std::chrono::system_clock::now()); }

// The button closes the dialog with `answer` as its modal result, which AskHere turns back into
// the enum. Without auto-default, a focused button does not take over Enter, which stays with the
// default button, Skip.
QPushButton* AnswerButton(const char* name, const char* caption, int answer, QDialog* dialog)
{
    auto* button = new QPushButton(QString::fromUtf8(caption));
    button->setObjectName(QString::fromUtf8(name));
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog, answer] { dialog->done(answer); });
    return button;
}

}  // namespace

TFormCCErrorReport* FormCCErrorReport() { return theErrorReport; }

TFormCCErrorReport::TFormCCErrorReport(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("FormCCErrorReport");
    setWindowTitle("Error Report");
    setFont(vcl::FormFont("Haettenschweiler", 20));
    resize(928, 255);

    PanelCCErrorTop = new QFrame(this);
    PanelCCErrorTop->setObjectName("PanelCCErrorTop");
    PanelCCErrorTop->setFixedHeight(33);
    LblCCErrorCaption = new QLabel("S63/S57 Import Errors Report");
    LblCCErrorCaption->setObjectName("LblCCErrorCaption");
    CheckBoxIgnoreErrors = new QCheckBox("Ignore S-57 Errors / Warnings");
    CheckBoxIgnoreErrors->setObjectName("CheckBoxIgnoreErrors");
    BtnCCErrorContinue = AnswerButton("BtnCCErrorContinue", "Continue", chartimport::kReportContinue, this);
    BtnCCErrorSkip = AnswerButton("BtnCCErrorSkip", "Skip", chartimport::kReportSkip, this);
    BtnCCErrorStop = AnswerButton("BtnCCErrorStop", "Stop", chartimport::kReportStop, this);
    BtnCCErrorSkip->setDefault(true);
    auto* top = new QHBoxLayout(PanelCCErrorTop);
    top->setContentsMargins(6, 2, 4, 2);
    top->addWidget(LblCCErrorCaption);
    top->addSpacing(24);
    top->addWidget(CheckBoxIgnoreErrors);
    top->addStretch(1);
    for (QPushButton* button : {BtnCCErrorContinue, BtnCCErrorSkip, BtnCCErrorStop}) {
        button->setMinimumWidth(90);
        top->addWidget(button);
    }

    MemoCCError = new QPlainTextEdit(this);
    MemoCCError->setObjectName("MemoCCError");
    MemoCCError->setReadOnly(true);
    // The memo takes no focus, so key presses stay with the buttons and the check box.
    MemoCCError->setFocusPolicy(Qt::NoFocus);
    MemoCCError->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoCCError->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelCCErrorTop);
    layout->addWidget(MemoCCError, 1);

    core::FrameDecorator::Install(this, core::FormBorderStyle::None, core::FormBorderIcons{false, false, false});
    theErrorReport = this;
}

TFormCCErrorReport::~TFormCCErrorReport()
{
    // Cleared only if it still points here; a dialog made later may have replaced it.
    if (theErrorReport == this) theErrorReport = nullptr;
}

void TFormCCErrorReport::EnableContinueAndSkip(bool enabled)
{
    // Stored before the buttons are touched. The queued call reads the flag when it runs, not when
    // it was posted, so after a quick false and true both calls apply true.
    continueAndSkip_ = enabled;
    if (QThread::currentThread() == thread()) ApplyContinueAndSkip();
    else QMetaObject::invokeMethod(this, [this] { ApplyContinueAndSkip(); }, Qt::QueuedConnection);
}

void TFormCCErrorReport::ApplyContinueAndSkip()
{
    const bool enabled = continueAndSkip_;
    BtnCCErrorContinue->setEnabled(enabled);
    BtnCCErrorSkip->setEnabled(enabled);
}

chartimport::ErrorReportAnswer TFormCCErrorReport::AskAboutReport(const std::string& report)
{
    if (QThread::currentThread() == thread()) return AskHere(report);
    // Stop stands if the call cannot be delivered. Capturing by reference works because this
    // thread waits in the blocking call; made on the dialog's own thread, such a call would
    // deadlock, hence the test above.
    chartimport::ErrorReportAnswer answer = chartimport::kReportStop;
    QMetaObject::invokeMethod(this, [&] { answer = AskHere(report); }, Qt::BlockingQueuedConnection);
    return answer;
}

chartimport::ErrorReportAnswer TFormCCErrorReport::AskHere(const std::string& report)
{
    // A change queued by another thread may not have run yet, so the flag is applied before the
    // dialog shows.
    ApplyContinueAndSkip();
    MemoCCError->setPlainText(QString::fromStdString(report));
    const int result = vcl::RunModal(*this);
    switch (result) {
        case chartimport::kReportContinue:
        case chartimport::kReportSkip:
        case chartimport::kReportStop: return chartimport::ErrorReportAnswer(result);
        // Closed without an answer: what Esc gives.
        default: return BtnCCErrorSkip->isEnabled() ? chartimport::kReportSkip : chartimport::kReportStop;
    }
}

void TFormCCErrorReport::PlaceOver(const QRect& screenArea)
{
    // An area without width leaves the dialog as wide as it was; the height is kept in either
    // case.
    setGeometry(screenArea.left(), screenArea.top(), screenArea.width() > 0 ? screenArea.width() : width(), height());
}

void TFormCCErrorReport::reject()
{
    // The base class would close with 0, which is none of the three answers.
    if (BtnCCErrorSkip->isEnabled()) done(chartimport::kReportSkip);
}

void TFormCCErrorReport::showEvent(QShowEvent* event)
{
    ShownAt = NowOle();
    QDialog::showEvent(event);
}

void TFormCCErrorReport::hideEvent(QHideEvent* event)
{
    // OLE dates count days, so a wait of 36 seconds adds about 0.0004. The test for a positive
    // `ShownAt` keeps a hide without an earlier showing from adding the whole time since day zero.
    if (chartimport::S63Manager* manager = chartimport::TheS63Manager; manager != nullptr && ShownAt > 0)
        manager->operatorWaitDays += NowOle() - ShownAt;
    QDialog::hideEvent(event);
}

}  // namespace korvan::chartloading
