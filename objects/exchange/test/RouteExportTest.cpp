// The object list's route export: the save dialog it offers, the question for a name without a
// route format's extension, and the route written as CSV, LST, RTZ or RTZ package (read back).

#include <gtest/gtest.h>

#include <QString>

#include <cstring>
#include <filesystem>
#include <vector>

#include "objects/exchange/RouteExport.h"
#include "objects/routes/RoutePrintout.h"
#include "objects/routes/test/RouteFixture.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "routefiles/RtzManager.h"
#include "tests/TestSupport.h"

namespace korvan::objects::test {
namespace {

struct FakeSources final : ActiveRouteFileSources {
    StoredRoute ActiveStoredRoute() override { return stored; }
    std::string RouteSavedText() const override { return savedText; }
    bool WriteActiveRouteLst(const std::filesystem::path& file) override
    {
        lstFiles.push_back(file);
        return lstWritten;
    }
    bool SaveRouteReportPdf(const std::filesystem::path& file, std::string& error) override
    {
        pdfFiles.push_back(file);
        error = pdfError;
        return pdfHandedOver;
    }
    StoredRoute stored;
    std::vector<std::filesystem::path> lstFiles;
    bool lstWritten = true;
    std::string savedText = kRouteSavedText;  // the language's text before the file
    std::vector<std::filesystem::path> pdfFiles;
    bool pdfHandedOver = false;
    std::string pdfError = "Failed to prepare route data.";
};

class RouteExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::Connect(&window);
        std::filesystem::create_directories(home.path() / "Data");
        MakeRoute(route, {{59.9, 10.7}, {59.8, 10.6}, {59.6, -0.55}}, 0, 120, 4711);
        std::strcpy(route.name, "12:30 Oslo");
        RecomputeRoute(route);
    }
    void TearDown() override { core::Connect(static_cast<core::MainWindowForCore*>(nullptr)); }

    // One export with the dialog answering `answer` (nothing: cancelled), left on filter line
    // `filterLine` (0: the line it was opened on).
    void Export(std::optional<std::string> answer, int filterLine = 0)
    {
        dialogs.Answer(std::move(answer), filterLine);
        ExportRouteToChosenFile(route, lastType, sources);
    }
    // One export of `file` with the dialog left on the filter line of its extension.
    void ExportInItsFormat(const std::filesystem::path& file)
    {
        const std::string extension = QString::fromStdString(file.extension().string()).toLower().toStdString();
        const char* const lines[] = {".lst", ".csv", ".pdf", ".rtz", ".rtzp"};
        int line = 0;
        for (int i = 0; i < 5; ++i)
            if (extension == lines[i]) line = i + 1;
        Export(file.string(), line);
    }
    std::filesystem::path File(const char* name) const { return home.path() / "Data" / name; }

    korvan::test::TempProgramFolder home;
    core::test::NeutralMainWindow window;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    vcl::RecordingFileDialogs dialogs;
    vcl::ScopedService<vcl::FileDialogs> useDialogs{dialogs};
    FakeSources sources;
    core::R_typ route;
    int lastType = kRouteFileLst;
};

// The last format used picks the dialog's filter line and the proposed name's extension; before
// any format was used the name goes without one.
TEST_F(RouteExportTest, TheDialogOffersTheLastFormatInTheDataFolder)
{
    const struct {
        int lastType;
        int filterIndex;
        const char* fileName;
    } cases[] = {
        {0, 1, "12#30 Oslo"},           {kRouteFileLst, 1, "12#30 Oslo.lst"},
        {kRouteFileCsv, 2, "12#30 Oslo.csv"}, {kRouteFileText, 2, "12#30 Oslo.csv"},
        {kRouteFilePdf, 3, "12#30 Oslo.pdf"}, {kRouteFileRtz, 4, "12#30 Oslo.rtz"},
        {kRouteFileRtzPackage, 5, "12#30 Oslo.rtzp"}, {9, 1, "12#30 Oslo"},
    };
    for (const auto& c : cases) {
        lastType = c.lastType;
        Export(std::nullopt);
        const vcl::FileDialogRequest& request = dialogs.Calls().back().request;
        EXPECT_EQ(request.filterIndex, c.filterIndex) << c.lastType;
        EXPECT_EQ(request.fileName, c.fileName) << c.lastType;
        EXPECT_EQ(lastType, c.lastType) << "a cancelled dialog changes nothing";
    }
    const vcl::FileDialogRequest& request = dialogs.Calls().back().request;
    EXPECT_EQ(request.filter, "Sorna LST file (*.lst)|*.lst|Excel CSV file (*.csv)|*.csv|PDF file (*.pdf)|*.pdf|"
                              "RTZ file (*.rtz)|*.rtz|RTZP file (*.rtzp)|*.rtzp");
    EXPECT_EQ(request.initialDir, (home.path() / "Data").string());
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_TRUE(std::filesystem::is_empty(home.path() / "Data"));

    // Only a ":" in the third place is changed; a route without a name proposes nothing.
    lastType = kRouteFileLst;
    std::strcpy(route.name, "Oslo: Kiel");
    Export(std::nullopt);
    EXPECT_EQ(dialogs.Calls().back().request.fileName, "Oslo: Kiel.lst");
    route.name[0] = 0;
    Export(std::nullopt);
    EXPECT_EQ(dialogs.Calls().back().request.fileName, "");
}

// A name without an export format's extension is offered the proposed one. Declined, the file
// is still written in the proposed format under the typed name, never left empty.
TEST_F(RouteExportTest, ANameWithoutExtensionIsOfferedTheProposedOne)
{
    lastType = kRouteFileCsv;
    boxes.Answer(vcl::IDYES);
    Export(File("oslo").string());
    ASSERT_GE(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Change route filename?");
    EXPECT_EQ(boxes.Calls()[0].text, "You have specified filename 'oslo', but have selected the filetype 'Excel CSV "
                                     "file (*.csv)'.\n\nDo you want the filename changed to 'oslo.csv instead?");
    EXPECT_EQ(boxes.Calls()[1].caption, "Saved");
    EXPECT_EQ(boxes.Calls()[1].text, "The route has been saved as " + File("oslo.csv").string());
    EXPECT_EQ(korvan::test::readFile(File("oslo.csv")).substr(0, 6), "WP;Lat");

    boxes.Clear();
    boxes.Answer(vcl::IDNO);
    Export(File("oslo.txt").string());
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_TRUE(boxes.Calls()[0].text.ends_with("'oslo.csv instead?"));
    EXPECT_EQ(boxes.Calls()[1].caption, "Saved");
    EXPECT_EQ(korvan::test::readFile(File("oslo.txt")), korvan::test::readFile(File("oslo.csv")));
    EXPECT_EQ(lastType, kRouteFileCsv);

    // A name in the format of the filter line chosen asks nothing. The box says it in the
    // language in use.
    boxes.Clear();
    sources.savedText = "Ruten er lagret som";
    Export(File("oslo.LST").string(), 1);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Saved");
    EXPECT_EQ(boxes.Calls()[0].text, "Ruten er lagret som " + File("oslo.LST").string());
    sources.savedText = kRouteSavedText;
    ASSERT_EQ(sources.lstFiles.size(), 1u);
    EXPECT_EQ(sources.lstFiles[0], File("oslo.LST"));
    EXPECT_EQ(lastType, kRouteFileLst);
}

// A name of another route format than the filter line chosen is offered the filter's extension;
// kept, the route is written in the format its name says.
TEST_F(RouteExportTest, ANameOfAnotherFormatThanTheFilterIsOfferedTheFiltersExtension)
{
    lastType = kRouteFileLst;
    boxes.Answer(vcl::IDNO);
    Export(File("oslo.lst").string(), 3);
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Change route filename?");
    EXPECT_EQ(boxes.Calls()[0].text, "You have specified filename 'oslo.lst', but have selected the filetype 'PDF "
                                     "file (*.pdf)'.\n\nDo you want the filename changed to 'oslo.pdf instead?");
    EXPECT_EQ(boxes.Calls()[1].caption, "Saved");
    ASSERT_EQ(sources.lstFiles.size(), 1u);
    EXPECT_EQ(sources.lstFiles[0], File("oslo.lst"));
    EXPECT_TRUE(sources.pdfFiles.empty());
    EXPECT_EQ(lastType, kRouteFileLst);

    boxes.Clear();
    boxes.Answer(vcl::IDYES);
    Export(File("oslo.lst").string(), 2);
    ASSERT_GE(boxes.Calls().size(), 2u);
    EXPECT_TRUE(boxes.Calls()[0].text.ends_with("'oslo.csv instead?"));
    EXPECT_EQ(korvan::test::readFile(File("oslo.csv")).substr(0, 6), "WP;Lat");
    EXPECT_EQ(sources.lstFiles.size(), 1u);
    EXPECT_EQ(lastType, kRouteFileCsv);
}

// What cannot be written is said under "Save failed".
TEST_F(RouteExportTest, FailuresAreReported)
{
    const struct {
        const char* file;
        const char* reason;
        int lastTypeAfter;
    } cases[] = {
        {"missing/route.csv", nullptr, kRouteFileCsv},
        {"route.lst", "the route file was not written", kRouteFileLst},
    };
    sources.lstWritten = false;
    for (const auto& c : cases) {
        boxes.Clear();
        lastType = kRouteFileLst;
        ExportInItsFormat(File(c.file));
        ASSERT_EQ(boxes.Calls().size(), 1u) << c.file;
        EXPECT_EQ(boxes.Calls()[0].caption, "Save failed") << c.file;
        EXPECT_EQ(boxes.Calls()[0].text.rfind("File save failed\nReason:", 0), 0u) << boxes.Calls()[0].text;
        if (c.reason != nullptr) { EXPECT_EQ(boxes.Calls()[0].text, std::string("File save failed\nReason:") + c.reason); }
        EXPECT_EQ(lastType, c.lastTypeAfter) << c.file;
        EXPECT_FALSE(std::filesystem::exists(File(c.file))) << c.file;
    }
}

// A PDF is the report viewer's: handed over without a message, or its refusal told under
// "Save failed"; nothing is written here either way. PDF is proposed at the next export.
TEST_F(RouteExportTest, PdfGoesToTheReportViewer)
{
    for (const bool handedOver : {true, false}) {
        boxes.Clear();
        sources.pdfFiles.clear();
        sources.pdfHandedOver = handedOver;
        lastType = kRouteFileLst;
        ExportInItsFormat(File("route.pdf"));
        EXPECT_EQ(lastType, kRouteFilePdf);
        ASSERT_EQ(sources.pdfFiles.size(), 1u);
        EXPECT_EQ(sources.pdfFiles[0], File("route.pdf"));
        if (handedOver) {
            EXPECT_TRUE(boxes.Calls().empty());
        } else {
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].caption, "Save failed");
            EXPECT_EQ(boxes.Calls()[0].text, sources.pdfError);
        }
    }
}

// RTZ and RTZ package read back by the route file services: names, positions and leg values.
TEST_F(RouteExportTest, RtzFilesReadBackAsTheRoute)
{
    route.waypoints[1].legSpeed = 85;
    route.waypoints[1].remarks = "Pilot boards";
    for (const char* name : {"oslo.rtz", "oslo.RTZP"}) {
        boxes.Clear();
        ExportInItsFormat(File(name));
        ASSERT_EQ(boxes.Calls().size(), 1u) << name;
        EXPECT_EQ(boxes.Calls()[0].caption, "Saved") << boxes.Calls()[0].text;
        routefiles::RTZManager& rtz = routefiles::TheRTZManager();
        rtz.ClearRTZ();
        ASSERT_TRUE(rtz.LoadRTZ(File(name))) << rtz.LastError;
        core::R_typ back;
        ASSERT_TRUE(rtz.RTZtoRTYP(&back)) << rtz.LastError;
        rtz.ClearRTZ();
        EXPECT_STREQ(back.name, "12:30 Oslo");
        ASSERT_EQ(back.count, 3);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(ce::geo::nrm2deg(back.waypoints[i].lat), ce::geo::nrm2deg(route.waypoints[i].lat), 2.0 / 600000);
            EXPECT_NEAR(ce::geo::nrm2deg(back.waypoints[i].lon), ce::geo::nrm2deg(route.waypoints[i].lon), 2.0 / 600000);
        }
        EXPECT_EQ(back.waypoints[1].legSpeed, 85);
        EXPECT_EQ(back.waypoints[1].remarks, "Pilot boards");
    }
    EXPECT_EQ(lastType, kRouteFileRtzPackage);

    // One waypoint: no file and nothing said.
    boxes.Clear();
    route.count = 1;
    ExportInItsFormat(File("one.rtz"));
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_FALSE(std::filesystem::exists(File("one.rtz")));
}

}  // namespace
}  // namespace korvan::objects::test
