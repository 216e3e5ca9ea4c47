#include "navtools/dbexport/TdlgDBexport.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMetaObject>
#include <QVBoxLayout>

#include <cstdio>
#include <future>
#include <memory>
#include <string>

#include "core/frame/FrameDecorator.h"
#include "navtools/dbexport/DBexportThread.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/MessageBoxes.h"

namespace korvan::navtools {

namespace {

constexpr int kClientWidth = 254, kClientHeight = 57;
constexpr int kFontPixels = 20;  // "Haettenschweiler", 15 points at 96 dpi
constexpr int kSmallestFontPixels = 9;
constexpr int kMargin = 4;
constexpr const char* kCaption = "KORVAN";

}  // namespace

std::string ExportFailureText(win::HRESULT result)
{
    char text[64];
    std::snprintf(text, sizeof text, "Database Status Export failed! (HR=0x%x)", unsigned(result));
    return text;
}

TdlgDBexport::TdlgDBexport(ProgramForDbExport& program, QWidget* parent) : QDialog(parent), program_(program)
{
    setObjectName("dlgDBexport");
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(vcl::FormFont("Haettenschweiler", kFontPixels));
    Label1 = new QLabel("Export of Database Status in Progress", this);
    Label1->setObjectName("Label1");
    Label2 = new QLabel("Please Wait...", this);
    Label2->setObjectName("Label2");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(0);
    // The form's font is a condensed one: where another stands in for it, the first line is
    // set smaller until it fits the window's width.
    QFont font = this->font();
    while (font.pixelSize() > kSmallestFontPixels &&
           QFontMetrics(font).horizontalAdvance(Label1->text()) > kClientWidth - 2 * kMargin)
        font.setPixelSize(font.pixelSize() - 1);
    setFont(font);
    layout->addWidget(Label1, 0, Qt::AlignHCenter);
    layout->addWidget(Label2, 0, Qt::AlignHCenter);
    // A dialog frame without caption buttons: the window goes when the export ends.
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = false, .minimize = false, .maximize = false});
    const QMargins frame = contentsMargins();
    setFixedSize(kClientWidth + frame.left() + frame.right(), kClientHeight + frame.top() + frame.bottom());
}

TdlgDBexport::~TdlgDBexport()
{
    // A failure box not shown yet goes with its posted call, which lets a worker waiting for the
    // operator end; then the worker is joined while the window is whole.
    QCoreApplication::removePostedEvents(this);
    worker_.reset();
}

void TdlgDBexport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TdlgDBexport::reject() {}

void TdlgDBexport::FormShow() { move(0, program_.MainWindowHeight() - frameGeometry().height()); }

void TdlgDBexport::StartExport()
{
    if (isVisible() || worker_) return;  // an export is running
    show();
    worker_ = std::make_unique<DBexportThread>(program_.StatusFile(), [this](std::optional<win::HRESULT> result) {
        if (result && win::FAILED(*result)) {
            // The export is not over while the operator reads its failure: the worker waits for
            // the box, which the main thread shows, to be closed (or dropped with the window).
            auto closed = std::make_shared<std::promise<void>>();
            std::future<void> read = closed->get_future();
            const std::string text = ExportFailureText(*result);
            QMetaObject::invokeMethod(
                this,
                [closed, text] {
                    vcl::ShowMessageBox(text, kCaption, vcl::MB_OK | vcl::MB_ICONERROR | vcl::MB_TOPMOST);
                    closed->set_value();
                },
                Qt::QueuedConnection);
            closed.reset();
            read.wait();
        }
        QMetaObject::invokeMethod(this, [this] { ExportFinished(); }, Qt::QueuedConnection);
    });
}

void TdlgDBexport::ExportFinished()
{
    worker_.reset();  // its last act is done: this joins at once
    hide();
}

}  // namespace korvan::navtools
