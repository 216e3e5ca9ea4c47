// Repolin started as the chart program starts it: as a program of its own with the command
// verb, on a program folder of the test's (KORVAN_HOME), answering by exit code and error file.

#include <QSvgRenderer>

#include <gtest/gtest.h>

#include "outside/chartreport/FixtureChartReport.h"
#include "outside/chartreport/test/DemoCharts.h"
#include "platform/win/Process.h"
#include "tests/PdfFacts.h"
#include "tests/TestSupport.h"
#include "tests/UsageRun.h"

namespace korvan::repolin {
namespace {

namespace fs = std::filesystem;
using korvan::test::TempProgramFolder;

// Seven lines: the third names the database, the sixth and seventh are the chart and scale words.
// The two empty lines between have to stay, since the reader goes by position.
constexpr const char* kConfig = "Ocean Star\r\nMMSI 211234560\r\nNOAA\r\n\r\n\r\nall\r\ncoverage\r\n";
// Down Chesapeake Bay from Annapolis; two lines of latitude|longitude in chart engine units.
constexpr const char* kRoute = "Chesapeake Bay\r\nAnnapolis\r\nPoint Lookout\r\n1,00\r\n463675575|-911547268|\r\n460451218|-912038911|\r\n";
// A small answer with one dataset, for the cases that must get past the component and fail only
// later.
constexpr const char* kAnswer =
    "<ChartReport><ReportDate formatted=\"20 May 2013\">2013-05-20</ReportDate><Database><DatabaseName>NOAA</DatabaseName>"
    "<DatabaseIssue>1</DatabaseIssue><DatabaseDate formatted=\"x\">2013-05-01</DatabaseDate><DatabaseImported>1</DatabaseImported>"
    "<ProductsTxtSpecified>NO</ProductsTxtSpecified><Dataset><Name>US4MD81M</Name><SENC><Edition>31</Edition>"
    "<EditionDate formatted=\"\">2025-07-22</EditionDate><Update>3</Update><UpdateDate formatted=\"\">2025-09-23</UpdateDate>"
    "</SENC></Dataset></Database></ChartReport>";

// Each test arranges files below `home`, runs the built program there as a child process and then
// looks at the exit code, the error file and the output files. Nothing is shared in memory with
// the program, so everything a case wants to change has to be on disk before Run.
class RepolinTest : public testing::Test {
protected:
    // Only the options are written here. There is no route file, and the tests that want one add
    // it themselves.
    void SetUp() override
    {
        fs::create_directories(home / "Temp");
        home.write("Temp/Charts/config.chd", kConfig);
    }
    // The fixture component answering `answer`.
    void Answer(const std::string& answer)
    {
        // Writes Platform.ini anew, so a case that needs other sections as well must write its own
        // version after calling this.
        home.write("Platform.ini", "[Outside]\nchartreport=answer.xml\n");
        home.write("answer.xml", answer);
    }
    // Runs the program (the one built, or a copy in a folder of its own) to its end.
    int Run(const std::vector<std::string>& arguments, const fs::path& program = REPOLIN_PROGRAM)
    {
        std::string error;
        auto process = win::Process::Start(program, arguments, {.workingFolder = home.path()}, &error);
        EXPECT_TRUE(process) << error;
        // -100 is a value no test expects, so a program that did not start cannot pass for one
        // that failed with -1.
        if (!process) return -100;
        // A hanging program fails the test after two minutes.
        EXPECT_TRUE(process->Wait(std::chrono::seconds(120)));
        return process->ExitCode();
    }
    std::string ErrorText() const { return korvan::test::readFile(home / "Repolin_error.txt"); }
    // A folder with the program and a converter that runs `script` (or none).
    fs::path ProgramsWithConverter(const std::string& script)
    {
        // The program takes the converter from its own folder, so a copy beside a script runs the
        // script instead of the real converter. An empty `script` leaves the converter out.
        // copy_file refuses an existing target, so a caller that comes here twice must remove
        // "programs" in between.
        const fs::path programs = home / "programs";
        fs::create_directories(programs);
        fs::copy_file(REPOLIN_PROGRAM, programs / "Repolin");
        if (!script.empty()) {
            home.write("programs/Srnemf2pdf", "#!/bin/sh\n" + script + "\n");
            // The script is started as a program and needs the execute permission, which a newly
            // written text file lacks.
            fs::permissions(programs / "Srnemf2pdf", fs::perms::owner_all);
        }
        return programs / "Repolin";
    }

    TempProgramFolder home;
};

TEST_F(RepolinTest, EachFailureHasItsTextAndExitCode)
{
    const fs::path charts = home / "Temp/Charts";
    // `arrange` changes a good starting state in one respect, and `error` is the text expected
    // after "Repolin: ". The route case ends after its fourth line, before any point, and is
    // reported with code -4. The printer case calls Answer first and then replaces Platform.ini,
    // so that both sections are in it.
    const struct {
        std::function<void()> arrange;
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {[&] { fs::remove_all(home / "Temp"); }, {"screen"}, "Directory '" + (home / "Temp").string() + "' missing."},
        {[&] { fs::remove_all(charts); }, {"screen"}, "Could not find chart report config file."},
        {[&] { home.write("Temp/Charts/config.chd", "a\r\nb\r\nNOAA\r\n\r\n\r\nsome\r\ncoverage\r\n"); }, {"screen"},
         "Could not load chart report config file."},
        {[&] { home.write("Temp/Charts/route.chd", "R\r\nA\r\nB\r\n1,00\r\n"); }, {"screen"},
         "Could not load chart report route file (error code -4)."},
        {[&] { home.write("Platform.ini", "[Outside]\nchartreport=off\n"); }, {"screen"}, "Failed to initialize IChartReport (hr=0x80040154)"},
        {[&] { Answer(""); }, {"print"}, "Chart report component returned empty data."},
        {[&] { Answer("<ChartReport><Database>"); }, {"print"},
         "Failed to process chart report xml output.\nReason: Chart report xml error: 'String expected: <ReportDate\n"},
        {[&] { Answer(kAnswer); }, {"show"}, "Unrecognized command."},
        {[&] { Answer(kAnswer); }, {"screen", "0", "0", "grey"}, "Invalid bg_col_header specified."},
        {[&] { Answer(kAnswer); }, {"PDF"}, "No pdf filename specified."},
        {[&] { Answer(kAnswer + std::string("\n")); home.write("Platform.ini", "[Outside]\nchartreport=answer.xml\n[Printer]\nDevice=none\n"); },
         {"Print"}, "No printer is installed."},
    };
    // The folder and Platform.ini are made new for each case, and `arrange` comes last because it
    // may delete or overwrite them. Repolin_error.txt is not removed: the expected texts all
    // differ, so a run that wrote no reason would be caught by the older one.
    for (const auto& c : cases) {
        fs::remove_all(home / "Temp");
        fs::remove(home / "Platform.ini");
        fs::create_directories(charts);
        home.write("Temp/Charts/config.chd", kConfig);
        c.arrange();
        EXPECT_EQ(Run(c.arguments), -1) << c.error;
        const std::string text = ErrorText();
        // 9 is the length of "Repolin: ". Comparing the beginning suits every case, including the
        // xml error, whose text goes on after the expected part.
        EXPECT_EQ(text.substr(0, 9 + c.error.size()), "Repolin: " + c.error);
        // rfind from position 0 can match only at the beginning, so this asks whether the text
        // starts with the words.
        if (c.error.rfind("Failed to process", 0) != 0) {
            EXPECT_EQ(text, "Repolin: " + c.error) << "exactly one reason";
        }
    }
    EXPECT_TRUE(fs::is_directory(charts)) << "a missing Temp/Charts folder was made";
    // The unknown verb is told only after the component was asked.
    Answer(kAnswer);
    EXPECT_EQ(Run({"show"}), -1);
    // NOAA comes from the third line of the options file that the last pass of the loop wrote.
    EXPECT_NE(korvan::test::readFile(chartreport::FixtureChartReport::CallsFile(home / "answer.xml")).find("GenerateReport NOAA\n"),
              std::string::npos);
}

TEST_F(RepolinTest, WithoutArgumentsNothingIsDone)
{
    // A run without arguments must leave even the older error file alone, whereas a successful
    // verb removes it.
    home.write("Repolin_error.txt", "Repolin: an older reason");
    EXPECT_EQ(Run({}), -1);
    EXPECT_EQ(ErrorText(), "Repolin: an older reason");
}

// The verbs on the demo's chart database, through the store's component.
class RepolinOnTheDemoCharts : public RepolinTest {
protected:
    // The base goes first, as it makes the Temp folder and the options file. The older error file
    // is planted so that the tests of successful runs can see it removed.
    void SetUp() override
    {
        RepolinTest::SetUp();
        chartreport::test::InstallDemoCharts(home.path());
        home.write("Temp/Charts/route.chd", kRoute);
        home.write("Repolin_error.txt", "Repolin: an older reason");
    }
};

TEST_F(RepolinOnTheDemoCharts, ScreenPagesForTheViewer)
{
    // The report fills one page, so an older second page would survive unless the folder were
    // emptied first. The count of one below depends on that.
    home.write("Temp/Charts/Screen/page0002.emf", "an older page");
    // The verb is taken in any case. The three numbers are colours in decimal, 16777215 being hex
    // FFFFFF; the third is the header background, the one refused as bg_col_header when it is not
    // a number.
    ASSERT_EQ(Run({"SCREEN", "16777215", "0", "8421504"}), 0) << ErrorText();
    EXPECT_FALSE(fs::exists(home / "Repolin_error.txt")) << "removed after the success";
    std::vector<fs::path> pages;
    for (const auto& entry : fs::directory_iterator(home / "Temp/Charts/Screen")) pages.push_back(entry.path());
    // ASSERT rather than EXPECT, because pages[0] is read next.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].filename(), "page0001.emf");
    // Despite the .emf name the page holds SVG, which is why it can be searched as text below.
    EXPECT_TRUE(QSvgRenderer(QString::fromStdString(pages[0].string())).isValid());
    const std::string page = korvan::test::readFile(pages[0]);
    // The angle brackets tie each text to a whole element, so ">3<" is not satisfied by the
    // edition 31. The route title is made of the second and third line of the route file, not its
    // first, and its quotes are escaped as the SVG requires.
    for (const char* text : {">Chart Update Status Report<", ">US4MD81M<", ">Ocean Star<", ">Database: NOAA<",
                             ">Filtered for Route Plan &quot;Annapolis - Point Lookout&quot;<", ">31<", ">3<", ">23 Sep 2025<"})
        EXPECT_NE(page.find(text), std::string::npos) << text;
    EXPECT_NE(page.find("fill=\"#000000\""), std::string::npos) << "black bands";
}

TEST_F(RepolinOnTheDemoCharts, APdfFile)
{
    // The older content is no PDF, so the page count below can only come from a file that was
    // replaced.
    const fs::path pdf = home.write("out/report.pdf", "an older pdf");
    ASSERT_EQ(Run({"pdf", pdf.string()}), 0) << ErrorText();
    const korvan::test::PdfFacts facts = korvan::test::ReadPdfFacts(pdf);
    EXPECT_EQ(facts.pages, 1);
    EXPECT_NE(facts.text.find("US4MD81M"), std::string::npos) << facts.text;
    EXPECT_NE(facts.text.find("Chart Update Status Report"), std::string::npos);
    EXPECT_FALSE(fs::exists(home / "pdf_gen")) << "the page files are removed";
    // The converter writes to this name first, and the result takes the final name only after
    // success.
    EXPECT_FALSE(fs::exists(home / "out/report.pdf.tmp"));
    EXPECT_FALSE(fs::exists(home / "Repolin_error.txt"));
}

TEST_F(RepolinOnTheDemoCharts, PrintedPages)
{
    // A device name ending in .pdf prints into a file of that name in the program folder, which
    // lets the test read the printed pages.
    home.write("Platform.ini", "[Printer]\nDevice=printed.pdf\n");
    ASSERT_EQ(Run({"print"}), 0) << ErrorText();
    const korvan::test::PdfFacts facts = korvan::test::ReadPdfFacts(home / "printed.pdf");
    EXPECT_EQ(facts.pages, 1);
    EXPECT_NE(facts.text.find("US4MD81M"), std::string::npos);
}

TEST_F(RepolinOnTheDemoCharts, AConverterThatFailsLeavesTheOlderPdf)
{
    const fs::path pdf = home.write("out/report.pdf", "an older pdf");
    const std::string reason = "Repolin: Save to PDF failed. Reason: ";
    // In the scripts $3 is the destination, so its dirname is the folder where the error file is
    // expected. A reason in that file counts even with exit code 0, and only its first line is
    // told: "disk full", not "more". An empty error file with exit code 1 gives "unknown error",
    // while code 3 without a file is told by its number. Exit code 0 alone is not enough when no
    // PDF was written.
    const struct {
        std::string script;
        std::string error;
    } cases[] = {
        {"printf 'disk full\\r\\nmore\\r\\n' > \"$(dirname \"$3\")/srnemf2pdf_error.txt\"; exit 0", "PDF generator failed.\nReason: disk full"},
        {"printf '' > \"$(dirname \"$3\")/srnemf2pdf_error.txt\"; exit 1", "PDF generator failed with unknown error."},
        {"kill -SEGV $$", "PDF generator ended by signal 11."},
        {"exit 3", "PDF generator failed with exit code 3."},
        {"exit 0", "PDF generator wrote no pdf file."},
        {"", "srnemf2pdf.exe is missing."},
    };
    for (const auto& c : cases) {
        // Clears the copy of the case before, which would otherwise make copy_file throw, and also
        // the script, so that the last case really has no converter.
        fs::remove_all(home / "programs");
        const fs::path program = ProgramsWithConverter(c.script);
        EXPECT_EQ(Run({"pdf", pdf.string()}, program), -1) << c.error;
        EXPECT_EQ(ErrorText(), reason + c.error);
        // The older PDF is checked after every case, as a failure must not touch it, and the two
        // files of the attempt must be gone.
        EXPECT_EQ(korvan::test::readFile(pdf), "an older pdf");
        EXPECT_FALSE(fs::exists(home / "out/srnemf2pdf_error.txt"));
        EXPECT_FALSE(fs::exists(home / "out/report.pdf.tmp"));
    }
    EXPECT_TRUE(fs::exists(home / "pdf_gen/temp0001.emf")) << "the page files of a failed conversion stay";
}

TEST_F(RepolinOnTheDemoCharts, TheConverterIsGivenTheFirstPageTheCountAndTheDestination)
{
    const fs::path pdf = home / "out/report.pdf";
    fs::create_directories(home / "out");
    // The script notes its arguments one per line and then copies the first page to the
    // destination, because exit code 0 without a file would count as a failure.
    const fs::path program = ProgramsWithConverter("printf '%s\\n' \"$@\" > \"" + (home / "arguments").string() + "\"; cp \"$1\" \"$3\"");
    ASSERT_EQ(Run({"pdf", pdf.string()}, program), 0) << ErrorText();
    // The destination handed over is the name with ".tmp" added; that the PDF exists afterwards
    // under its own name shows that it was renamed.
    EXPECT_EQ(korvan::test::readFile(home / "arguments"), (home / "pdf_gen/temp0001.emf").string() + "\n1\n" + pdf.string() + ".tmp\n");
    EXPECT_TRUE(fs::exists(pdf));
}

// "--help" prints the usage and ends, without a window and without an error file.
TEST(ProgramUsage, RepolinAndItsConverterPrintTheirUsageAndEnd)
{
    korvan::test::ExpectUsageAndEnd(REPOLIN_PROGRAM, "Repolin");
    korvan::test::ExpectUsageAndEnd(SRNEMF2PDF_PROGRAM, "Srnemf2pdf");
}

}  // namespace
}  // namespace korvan::repolin
