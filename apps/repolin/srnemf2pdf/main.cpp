// Srnemf2pdf, the report pages' PDF converter (see PdfConversion.h).

#include "apps/repolin/srnemf2pdf/PdfConversion.h"
#include "platform/print/WindowlessRun.h"

int main(int argc, char** argv)
{
    return korvan::print::RunWithoutWindows(argc, argv, "Srnemf2pdf", korvan::repolin::kConversionFailed,
                                            korvan::repolin::RunPdfConversion);
}
