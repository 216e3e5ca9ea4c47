/*
 * Picks the printer for a job from the platform settings: none, a PDF file or the system's own.
 * Both public functions load the settings afresh on each call and share SystemPrinter for the last
 * case. Finding a printer and opening it are separate calls, so a caller must still check the
 * returned pointer.
 */
#include "platform/print/Printers.h"

#include <QPrinterInfo>

#include "platform/win/PlatformIni.h"

namespace korvan::print {
namespace {

// Gives a null QPrinterInfo when nothing is installed, which both callers test with isNull.
QPrinterInfo SystemPrinter()
{
    const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
    if (!standard.isNull()) return standard;
    const QList<QPrinterInfo> installed = QPrinterInfo::availablePrinters();
    return installed.isEmpty() ? QPrinterInfo() : installed.front();
}

}  // namespace

bool PrinterInstalled()
{
    switch (win::LoadPlatformSettings().printer) {
    case win::PrinterDevice::None: return false;
    // Counts as installed without a look at the file itself.
    case win::PrinterDevice::File: return true;
    case win::PrinterDevice::System: break;
    }
    return !SystemPrinter().isNull();
}

std::unique_ptr<QPrinter> OpenDefaultPrinter(const QString& documentName)
{
    const win::PlatformSettings settings = win::LoadPlatformSettings();
    std::unique_ptr<QPrinter> printer;
    if (settings.printer == win::PrinterDevice::File) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(settings.printerFile.string()));
    } else if (const QPrinterInfo system = SystemPrinter(); settings.printer == win::PrinterDevice::System && !system.isNull()) {
        printer = std::make_unique<QPrinter>(system, QPrinter::HighResolution);
    } else {
        return nullptr;
    }
    // Set for both kinds of printer, so that a job does not depend on the defaults the printer
    // brings along.
    printer->setDocName(documentName);
    printer->setCopyCount(1);
    printer->setDuplex(QPrinter::DuplexNone);
    printer->setPrintRange(QPrinter::AllPages);
    printer->setPaperSource(QPrinter::Auto);
    return printer;
}

}  // namespace korvan::print
