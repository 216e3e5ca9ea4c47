// Srnemf2pdf, the report pages' PDF converter (see PdfConversion.h).

#include <QGuiApplication>

#include <cstdlib>
#include <exception>

#include "apps/repolin/srnemf2pdf/PdfConversion.h"
#include "platform/print/ReportFonts.h"
#include "platform/win/Trace.h"

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    try {
        QGuiApplication app(argc, argv);
        korvan::print::UseReportFonts();
        return korvan::repolin::RunPdfConversion(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        korvan::win::LogError("Srnemf2pdf", e.what());
        return korvan::repolin::kConversionFailed;
    }
}
