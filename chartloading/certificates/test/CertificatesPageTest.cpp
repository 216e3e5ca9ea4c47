/*
 * Drives the certificates page through its buttons on a temporary program folder, then compares
 * the list, the message boxes and the files left in the store. Most tests share a fixture that
 * starts with a trusted IHO certificate and a page already shown. A test queues the operator's
 * answer first, clicks, and then reads what was recorded, because the recorders reply from what
 * was queued beforehand. The remaining tests cover a page without a manager, the docking
 * arithmetic of SetWindowSize, and pictures taken under the day and night colours.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "chartimport/S63Manager.h"
#include "chartimport/files/FileCrc32.h"
#include "chartloading/certificates/CertificatePageNeeds.h"
#include "chartloading/certificates/CertificatesPage.h"
#include "chartloading/certificates/WindowPlacement.h"
#include "core/colours/ColourScheme.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "tests/NightColours.h"
#include "tests/TestSupport.h"
#include "tools/s63gen/ExchangeSet.h"
#include "tools/s63gen/S63Files.h"

namespace korvan::chartloading {
namespace {

namespace fs = std::filesystem;

// Gives a file's checksum in the text form that the store's .LOADED and .TRUSTED files hold, so
// the tests can write those markers and compare them. A failed calculation is reported with the
// file's name but does not end the test.
std::string CrcText(const fs::path& file)
{
    uint32_t crc = 0;
    EXPECT_EQ(chartimport::CalcFileCrc32(crc, file), 0) << file;
    return chartimport::FormatCrc32(crc);
}

// Keeps each size the page asks for, in order, so a test sees both the values and how often the
// page asked.
struct RecordingWindow : WindowForCertificatePage {
    std::vector<std::pair<int, int>> sizes;
    void SetWindowSize(int width, int height) override { sizes.emplace_back(width, height); }
};

// A program folder whose store holds the trusted IHO certificate, a page on its manager, and
// the operator's file choices and message boxes recorded.
struct CertificatesPageTest : ::testing::Test {
    test::TempProgramFolder home;
    std::unique_ptr<chartimport::S63Manager> manager;
    RecordingWindow window;
    // Declared after the manager and the window, so it is destroyed before both; the page holds
    // plain pointers to them.
    std::unique_ptr<CertificatesPage> page;
    vcl::RecordingMessageBoxes boxes;
    // Declared after the recorder it is given, so it goes first when the fixture is torn down. The
    // file dialogs below follow the same order.
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    vcl::RecordingFileDialogs files;
    vcl::ScopedService<vcl::FileDialogs> useFiles{files};
    fs::path store;
    // Initialised from `home`, which therefore has to be declared earlier.
    s63gen::TestAuthority authority = s63gen::WriteTestAuthority(home / "authority");

    const s63gen::TestAuthority& Authority() const { return authority; }

    void SetUp() override
    {
        store = home / "S63SYS" / "CERT";
        fs::create_directories(store);
        fs::copy_file(Authority().administratorCertificate, store / "IHO.CRT");
        // Both markers carry the checksum of the certificate just copied, so the copy has to come
        // first. With them matching, the list shows plain "IHO", without "(errors)" or "(not yet
        // trusted)".
        for (const char* marker : {"IHO.LOADED", "IHO.TRUSTED"}) home.write("S63SYS/CERT/" + std::string(marker), CrcText(store / "IHO.CRT"));
        s63gen::WriteKeyTextFile(store / "IHO.TXT", Authority().administrator);
        manager = std::make_unique<chartimport::S63Manager>(home.path());
        // The certificate must be in the manager before the page is shown, because showing the
        // page reads the list.
        ASSERT_EQ(manager->LoadCertificate("IHO"), 0);
        page = std::make_unique<CertificatesPage>(manager.get(), &window);
        page->show();
    }

    QStringList Items() const
    {
        QStringList out;
        for (int i = 0; i < page->ListBoxCerts->count(); ++i) out << page->ListBoxCerts->item(i)->text();
        return out;
    }

    // Clears the earlier boxes so that Texts afterwards returns those of this load alone, and
    // queues the file before the click that opens the dialog.
    void Load(const fs::path& file)
    {
        boxes.Clear();
        files.Answer(file.string());
        page->ButtonCertAdd->click();
    }

    // Checks the caption and the system-modal flag of each recorded box on the way, so a test that
    // compares texts covers these as well.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const auto& call : boxes.Calls()) {
            EXPECT_EQ(call.caption, "KORVAN Chart Loading");
            EXPECT_TRUE(call.flags & vcl::MB_SYSTEMMODAL);
            out.push_back(call.text);
        }
        return out;
    }

    // A data server certificate "abc.crt" in a folder of its own.
    fs::path DataServerCertificate(const std::string& leaf)
    {
        // Each `leaf` gives the certificate its own folder, so a test decides which key files lie
        // beside it. Use a leaf once per test: copy_file throws when the target already exists.
        const fs::path file = home / leaf / "abc.crt";
        fs::create_directories(file.parent_path());
        fs::copy_file(Authority().dataServerCertificate, file);
        return file;
    }
};

TEST_F(CertificatesPageTest, LoadsTrustsAndReloadsACertificateWithItsKeyFile)
{
    // Exactly one entry: showing the page asks for its size once.
    EXPECT_EQ(window.sizes, (std::vector<std::pair<int, int>>{{1015, 399}}));
    EXPECT_EQ(Items(), QStringList{"IHO"});
    EXPECT_FALSE(page->ButtonCertDel->isEnabled()) << "IHO is never deleted";
    EXPECT_EQ(page->LabelCertMatch->text(), "MATCHES");

    const fs::path crt = DataServerCertificate("media");
    // The key file shares the certificate's base name apart from case and has the extension .PUB;
    // the store receives it as ABC.TXT.
    s63gen::WriteKeyTextFile(crt.parent_path() / "ABC.PUB", Authority().dataServer);
    Load(crt);
    // The order matters here: the authentication warning comes first, and the load still goes on
    // to succeed.
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "SSE 26-This ENC is not authenticated by the IHO acting as the Scheme Administrator.",
                           "The certificate 'ABC' has been loaded successfully!\nPress 'Trust Selected' to mark the "
                           "certificate as trusted\nto complete the certificate installation."}));
    EXPECT_EQ(files.Calls().at(0).request.title, "Select Certificate to load");
    EXPECT_EQ(test::readFile(store / "ABC.CRT"), test::readFile(crt));
    EXPECT_EQ(test::readFile(store / "ABC.TXT"), test::readFile(crt.parent_path() / "ABC.PUB"));
    EXPECT_EQ(test::readFile(store / "ABC.LOADED"), CrcText(crt));
    EXPECT_EQ(Items(), (QStringList{"IHO", "ABC (not yet trusted)"}));
    EXPECT_EQ(page->ListBoxCerts->currentItem()->text(), "ABC (not yet trusted)") << "the first with a problem";
    EXPECT_TRUE(page->ButtonCertTrust->isEnabled());
    EXPECT_TRUE(page->LabelCertHelp->isVisibleTo(page.get()));
    EXPECT_EQ(page->LabelCertMatch->text(), "MATCHES");

    boxes.Clear();
    page->ButtonCertTrust->click();
    // The trust marker holds the same checksum as .LOADED, which ties the trust to the contents of
    // this certificate and not just to its name.
    EXPECT_EQ(test::readFile(store / "ABC.TRUSTED"), CrcText(crt));
    EXPECT_EQ(Items(), (QStringList{"IHO", "ABC"}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Certificate 'ABC' has successfully been marked as trusted.\nIt will "
                                                 "now be used in S-63 chart loading."}));
    // Index 1, as IHO was loaded first. The manager's own entry has to change along with the
    // marker file and the list text.
    EXPECT_TRUE(manager->certificates.at(1).Trusted);

    // Loading it again asks before replacing it and takes its trust away.
    Load(crt);
    // The question is the second box of this load. No answer is queued for it, yet the replacement
    // goes ahead, as the missing .TRUSTED below shows.
    EXPECT_EQ(Texts().at(1),
              "The certificate will replace the currently installed 'ABC' certificate.\nPress 'Ok' to continue, or "
              "'Cancel' to abort.");
    EXPECT_FALSE(fs::exists(store / "ABC.TRUSTED"));
    EXPECT_EQ(Items(), (QStringList{"IHO", "ABC (not yet trusted)"}));
}

TEST_F(CertificatesPageTest, FindsTheKeyFileByItsContentsOrGoesWithoutOne)
{
    const fs::path crt = DataServerCertificate("other-name");
    // A decoy with a different key. Neither text file is named after "abc", so only the contents
    // can lead to "server key.txt".
    s63gen::WriteKeyTextFile(crt.parent_path() / "unrelated.txt", s63gen::GenerateDsaKeyPair());
    s63gen::WriteKeyTextFile(crt.parent_path() / "server key.txt", Authority().dataServer);
    Load(crt);
    EXPECT_EQ(test::readFile(store / "ABC.TXT"), test::readFile(crt.parent_path() / "server key.txt"));
    EXPECT_EQ(page->LabelCertMatch->text(), "MATCHES");

    // Removes the key text of the first load; otherwise the check after the second load could not
    // tell a leftover from a newly installed file.
    fs::remove(store / "ABC.TXT");
    const fs::path bare = DataServerCertificate("no-key");
    Load(bare);
    EXPECT_FALSE(fs::exists(store / "ABC.TXT"));
    EXPECT_EQ(page->MemoCertTXT->toPlainText(), "<<ABC.TXT has not been installed>>");
    // With no key text there is nothing to compare, so the label is hidden instead of showing
    // "DIFFERENT!".
    EXPECT_FALSE(page->LabelCertMatch->isVisibleTo(page.get()));
}

TEST_F(CertificatesPageTest, AKeyFileOfAnotherKeyShowsDifferentInTheBadColours)
{
    const fs::path crt = DataServerCertificate("media");
    Load(crt);
    // q differs: the key text of another key.
    s63gen::WriteKeyTextFile(store / "ABC.TXT", s63gen::GenerateDsaKeyPair());
    // The key text was changed behind the page's back, and a refresh is enough to show it; the
    // marker changed further down is first read again by the manager.
    page->RefreshCertificateList();
    EXPECT_EQ(page->LabelCertMatch->text(), "DIFFERENT!");
    EXPECT_FALSE(page->MemoCertCRT->property("stateGood").toBool());
    EXPECT_FALSE(page->MemoCertTXT->property("stateGood").toBool());
    // Compared with the page's own base colour instead of a fixed value, so the check does not
    // depend on the exact shade.
    EXPECT_NE(page->MemoCertCRT->palette().color(QPalette::Base), page->palette().color(QPalette::Base));

    // A .LOADED checksum of another file: " (errors)", selected first.
    home.write("S63SYS/CERT/ABC.LOADED", "0BADC0DE");
    // Has to precede the refresh, which builds the item text from the manager's entry.
    manager->LoadCertificate("ABC");
    page->RefreshCertificateList();
    EXPECT_EQ(page->ListBoxCerts->currentItem()->text(), "ABC (errors)");
    // A certificate with errors cannot be trusted, unlike one that is merely "(not yet trusted)".
    EXPECT_FALSE(page->ButtonCertTrust->isEnabled());
}

TEST_F(CertificatesPageTest, RefusesWhatIsNoCertificateOrComesFromTheStore)
{
    const fs::path notDer = home.write("media/fake.crt", "-----BEGIN CERTIFICATE-----\nnot DER\n");
    Load(notDer);
    ASSERT_EQ(Texts().size(), 1u);
    // A result of 0 from rfind with start 0 means "begins with". The detail after the bracket is
    // left open.
    EXPECT_EQ(Texts()[0].rfind("The file is not a valid S-63 certificate (", 0), 0u) << Texts()[0];
    // A refused file must leave neither a certificate nor a marker behind.
    EXPECT_FALSE(fs::exists(store / "FAKE.CRT"));
    EXPECT_FALSE(fs::exists(store / "FAKE.LOADED"));

    Load(store / "IHO.CRT");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"You cannot install certificates from this directory."}));
    // The same folder reached by a detour through "..", so comparing the path texts alone would
    // not be enough to refuse it.
    Load(store / ".." / "CERT" / "IHO.CRT");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"You cannot install certificates from this directory."}));

    Load(home / "media" / "gone.crt");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"The specified certificate file does not exist."}));

    // Cancelled: nothing at all.
    boxes.Clear();
    // No file is queued for the dialog, which counts as the operator cancelling it.
    page->ButtonCertAdd->click();
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(CertificatesPageTest, DeletesAllButTheSchemeAdministrator)
{
    // Calls the slot directly: the button is disabled for IHO, and Qt ignores click() on a
    // disabled button.
    page->ButtonCertDelClick();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Error: IHO certificate cannot be deleted, only replaced!"}));

    Load(DataServerCertificate("media"));
    page->ButtonCertTrust->click();
    // ABC is in row 1, after IHO. Once trusted it has no problem that would get it selected, so
    // the test selects it itself.
    page->ListBoxCerts->setCurrentRow(1);
    ASSERT_TRUE(page->ButtonCertDel->isEnabled());

    boxes.Clear();
    // First the refusal: answering No must leave the certificate in place, ready for the second
    // round with Yes.
    boxes.Answer(vcl::IDNO);
    page->ButtonCertDel->click();
    EXPECT_TRUE(fs::exists(store / "ABC.CRT"));

    boxes.Clear();
    boxes.Answer(vcl::IDYES);
    page->ButtonCertDel->click();
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "WARNING: This will permanently delete the certificate 'ABC'!\nDo you wish to continue?",
                           "The certificate 'ABC' has successfully been deleted."}));
    for (const char* file : {"ABC.CRT", "ABC.TXT", "ABC.TRUSTED", "ABC.LOADED"}) EXPECT_FALSE(fs::exists(store / file)) << file;
    EXPECT_EQ(Items(), QStringList{"IHO"});
    // The manager's list shrinks with the files, leaving IHO as its single entry.
    EXPECT_EQ(manager->certificates.size(), 1u);
}

TEST(CertificatesPage, WithoutTheImportManagerShowsNothing)
{
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> use(boxes);
    CertificatesPage page(nullptr, nullptr);
    page.show();
    EXPECT_EQ(page.ListBoxCerts->count(), 0);
    EXPECT_FALSE(page.PanelCertR->isVisible());
    // The actions stay reachable without a manager and answer with a message box instead of using
    // the null pointer.
    page.ButtonCertAdd->click();
    page.ButtonCertDelClick();
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[0].text, "An unspecified error occurred while preparing to load certificate");
    EXPECT_EQ(boxes.Calls()[1].text, "An unspecified error occurred while deleting the certificate");

    // The manager made later by the chart loading set-up.
    test::TempProgramFolder home;
    chartimport::S63Manager manager(home.path());
    // An entry with nothing but a name, which the page lists as "(errors)".
    manager.certificates.push_back({});
    manager.certificates.back().Name = "IHO";
    page.SetImportManager(&manager);
    EXPECT_EQ(page.ListBoxCerts->count(), 1);
    EXPECT_EQ(page.ListBoxCerts->item(0)->text(), "IHO (errors)");
}

TEST(WindowPlacement, DocksAtTheBottomOfTheChartArea)
{
    QWidget window;
    SetWindowSize(window, 1015, 399, ChartAreaOfMainWindow{120, 1000});
    // The top edge is the main window's height less the page's: 1000 - 399 = 601.
    EXPECT_EQ(window.geometry(), QRect(120, 601, 1015, 399));
    EXPECT_EQ(window.minimumHeight(), 399);
    SetWindowSize(window, 800, 300, std::nullopt);
    EXPECT_EQ(window.size(), QSize(800, 300));
    // Without a chart area only the size changes; the window stays where the first call put it.
    EXPECT_EQ(window.pos(), QPoint(120, 601));
}

// Pictures of the page by day and by night, for a look at it.
TEST_F(CertificatesPageTest, GrabbedByDayAndNight)
{
    Load(DataServerCertificate("media"));
    page->resize(1015, 399);
    // Names the folder for the pictures; when the variable is not set they go below the current
    // directory.
    const char* binary = std::getenv("KORVAN_TEST_BINARY_DIR");
    const fs::path folder = fs::path(binary ? binary : ".") / "grabs";
    fs::create_directories(folder);
    for (auto [scheme, suffix] : {std::pair{core::kSchemeDay, "day"}, std::pair{core::kSchemeNight, "night"}}) {
        core::ApplyColourScheme(scheme, core::kPresS52,
                                scheme == core::kSchemeNight ? test::NightChartColours() : core::SourceColours{});
        // Lets pending events, such as palette changes and repaints, be handled before the picture
        // is taken.
        QCoreApplication::processEvents();
        const QImage image = page->grab().toImage();
        ASSERT_FALSE(image.isNull());
        // A point inside the certificate's text box, converted to page coordinates because the
        // picture covers the whole page.
        const QPoint memo = page->MemoCertCRT->mapTo(page.get(), QPoint(40, 60));
        const int lightness = QColor(image.pixel(memo)).lightness();
        // Lightness runs from 0 to 255. Below 80 counts as dark and above 120 as light, and the
        // gap between keeps a middling grey from passing as either.
        if (scheme == core::kSchemeNight) EXPECT_LT(lightness, 80);
        else EXPECT_GT(lightness, 120);
        image.save(QString::fromStdString((folder / (std::string("CertificatesPage-") + suffix + ".png")).string()));
    }
    // The scheme is not tied to this page, so day is put back for the tests that follow.
    core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, {});
}

}  // namespace
}  // namespace korvan::chartloading
