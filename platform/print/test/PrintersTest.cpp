/*
 * Drives the default printer through Platform.ini in a temporary program folder, where Device
 * names a PDF file or none. The file must be written before PrinterInstalled or OpenDefaultPrinter
 * is called. Printed output is checked by reading the PDF back once the printer is gone.
 */
#include "platform/print/Printers.h"

#include <gtest/gtest.h>

#include "platform/print/test/TestForm.h"
#include "tests/PdfFacts.h"
#include "tests/TestSupport.h"

namespace korvan::print::test {
namespace {

using korvan::test::TempProgramFolder;

TEST(PrintersTest, APdfFileStandsInForThePrinter)
{
    TempProgramFolder home;
    home.write("Platform.ini", "[Printer]\nDevice=printed.pdf\n");
    ASSERT_TRUE(PrinterInstalled());
    {
        // The inner block destroys the printer, and with it finishes the PDF, before the file is
        // read.
        const std::unique_ptr<QPrinter> printer = OpenDefaultPrinter("Chart report");
        ASSERT_TRUE(printer);
        EXPECT_EQ(printer->docName(), "Chart report");
        EXPECT_EQ(printer->copyCount(), 1);
        EXPECT_EQ(printer->duplex(), QPrinter::DuplexNone);
        TestForm form(101);
        ASSERT_TRUE(form.Print(*printer));
    }  // the job ends with the printer
    const korvan::test::PdfFacts facts = korvan::test::ReadPdfFacts(home / "printed.pdf");
    EXPECT_EQ(facts.pages, 3);
    ASSERT_FALSE(facts.pageSizes.empty());
    EXPECT_EQ(facts.pageSizes.front(), "595 x 842") << "A4";
    EXPECT_NE(facts.text.find("row 100"), std::string::npos);
}

TEST(PrintersTest, PrintingLaysTheReportOutOnItsOwn)
{
    TempProgramFolder home;
    home.write("Platform.ini", "[Printer]\nDevice=printed.pdf\n");
    TestForm form(100);
    form.Prepare();
    // Prepare has already counted one layout, so the difference isolates the one that Print makes.
    const int layouts = form.layouts;
    {
        const std::unique_ptr<QPrinter> printer = OpenDefaultPrinter("x");
        ASSERT_TRUE(form.Print(*printer));
    }
    EXPECT_EQ(form.layouts, layouts + 1);
    // 100 rows fill exactly two pages, 39 and 61.
    EXPECT_EQ(form.PageCount(), 2) << "the prepared pages stay";
}

TEST(PrintersTest, NoneLeavesTheMachineWithoutAPrinter)
{
    TempProgramFolder home;
    home.write("Platform.ini", "[Printer]\nDevice=none\n");
    EXPECT_FALSE(PrinterInstalled());
    EXPECT_FALSE(OpenDefaultPrinter("x"));
}

}  // namespace
}  // namespace korvan::print::test
