// Srnemf2pdf, the report pages' PDF converter (see PdfConversion.h).

#include "apps/repolin/srnemf2pdf/PdfConversion.h"
#include "platform/print/WindowlessRun.h"
#include "platform/win/ProgramUsage.h"

namespace {

// Repeats the exit code and error file name the conversion uses, so a change there belongs here
// too.
constexpr const char* kUsage =
    "Usage: Srnemf2pdf <first page file> <page count> <destination PDF>\n"
    "The report pages' PDF converter: writes the PDF, one page for each page file numbered on from\n"
    "the first one. Exit code 0 after a success, 1 after a failure (its reason in\n"
    "srnemf2pdf_error.txt in the destination's folder).\n";

}  // namespace

int main(int argc, char** argv)
{
    // Help is answered before the conversion starts, so asking for it does not remove an earlier
    // error file.
    if (korvan::win::HelpAsked(argc, argv)) return korvan::win::PrintUsage(kUsage);
    // RunPdfConversion receives the arguments without the program's name.
    return korvan::print::RunWithoutWindows(argc, argv, "Srnemf2pdf", korvan::repolin::kConversionFailed,
                                            korvan::repolin::RunPdfConversion);
}
