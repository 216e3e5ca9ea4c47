#pragma once
// The printer that the programs print on: the system's default printer (or, when the system
// names none as its default, the first installed one). Platform.ini [Printer] Device chooses
// otherwise: "none" leaves the machine without a printer, and a file name makes that PDF file
// the one installed printer, written through Qt's PDF output (for a machine without a print
// system, and for the tests).

#include <QPrinter>
#include <QString>

#include <memory>

namespace korvan::print {

// True when a printer is installed.
bool PrinterInstalled();

// A printer ready for one print job named `documentName`, at its own high resolution; none when
// no printer is installed.
std::unique_ptr<QPrinter> OpenDefaultPrinter(const QString& documentName);

}  // namespace korvan::print
