#include "chartloading/certificates/CertificatesPage.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/keys/S63PublicKey.h"
#include "chartloading/certificates/CertificateFiles.h"
#include "chartloading/certificates/CertificatePageNeeds.h"
#include "core/colours/ColourScheme.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"

namespace korvan::chartloading {

namespace fs = std::filesystem;
using chartimport::S63_PublicKey;

namespace {

constexpr const char* kCaption = "KORVAN Chart Loading";
constexpr const char* kIhoName = "IHO";
// Where the operator compares the scheme administrator's key.
constexpr const char* kIhoWebSite = "www.iho.int";
constexpr int kPageWidth = 1015;
constexpr int kPageHeight = 399;

int Say(const std::string& text, uint32_t buttons = vcl::MB_OK)
{
    return vcl::ShowMessageBox(text, kCaption, buttons | vcl::MB_SYSTEMMODAL);
}

std::string Format(const char* pattern, const std::string& a)
{
    std::string out = pattern;
    const auto at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, a);
    return out;
}

std::string Format(const char* pattern, const std::string& a, const std::string& b)
{
    return Format(Format(pattern, a).c_str(), b);
}

// The scheme administrator's codes for the certificate named "IHO".
int32_t SchemeAdministratorVariant(int32_t code)
{
    switch (code) {
        case chartimport::kDataServerCertNotAvailable: return chartimport::kSaCertificateNotAvailable;
        case chartimport::kCertificateFormatIncorrect: return chartimport::kSaKeyFormatIncorrect;
        case chartimport::kDataServerCertInvalid: return chartimport::kSaCertificateInvalid;
        case chartimport::kCertificateExpired: return chartimport::kSaCertificateExpired;
        default: return code;
    }
}

// Good and bad state colours over the scheme's window colour: pale by day, dark at night.
void Colour(QPlainTextEdit* memo, bool good)
{
    const core::DerivedColours& colours = core::CurrentColours();
    const core::ColorRef ground = colours.Sys(core::COLOR_WINDOW);
    const core::ColorRef tint = good ? colours.samples.green : colours.samples.red;
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, core::ToQColor(core::BlendColor(tint, 0.3f, ground)));
    palette.setColor(QPalette::Text, core::ToQColor(colours.Sys(core::COLOR_WINDOWTEXT)));
    memo->setPalette(palette);
    memo->setProperty("stateGood", good);
}

bool HasExtension(const fs::path& file, const char* upperExtension)
{
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return ext == upperExtension;
}

// The files of `folder` with the extension, in directory order.
std::vector<fs::path> FilesWithExtension(const fs::path& folder, const char* upperExtension)
{
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && HasExtension(it->path(), upperExtension)) out.push_back(it->path());
    return out;
}

bool KeyFileMatches(const fs::path& file, const S63_PublicKey& certificate)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    S63_PublicKey key;
    return key.LoadKeyFile(file, 0) == chartimport::kSuccess && chartimport::SameKey(key, certificate);
}

std::string FileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

CertificatesPage::CertificatesPage(chartimport::S63Manager* manager, WindowForCertificatePage* window, QWidget* parent)
    : QWidget(parent), manager_(manager), window_(window)
{
    setObjectName("TabCertificates");
    ListBoxCerts = new QListWidget;
    ListBoxCerts->setObjectName("ListBoxCerts");
    ButtonCertAdd = new QPushButton("Load Certificate");
    ButtonCertAdd->setObjectName("ButtonCertAdd");
    ButtonCertTrust = new QPushButton("Trust Selected");
    ButtonCertTrust->setObjectName("ButtonCertTrust");
    ButtonCertTrust->setEnabled(false);
    ButtonCertDel = new QPushButton("Delete Selected");
    ButtonCertDel->setObjectName("ButtonCertDel");
    ButtonCertDel->setEnabled(false);

    PanelCertR = new QWidget;
    PanelCertR->setObjectName("PanelCertR");
    LabelCertMatch = new QLabel("MATCHES");
    LabelCertMatch->setObjectName("LabelCertMatch");
    LabelCertMatch->setAlignment(Qt::AlignCenter);
    MemoCertCRT = new QPlainTextEdit;
    MemoCertCRT->setObjectName("MemoCertCRT");
    MemoCertTXT = new QPlainTextEdit;
    MemoCertTXT->setObjectName("MemoCertTXT");
    for (QPlainTextEdit* memo : {MemoCertCRT, MemoCertTXT}) {
        memo->setReadOnly(true);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    }
    LabelCertHelp = new QLabel;
    LabelCertHelp->setObjectName("LabelCertHelp");
    LabelCertHelp->setWordWrap(true);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {ButtonCertAdd, ButtonCertTrust, ButtonCertDel}) buttons->addWidget(button);
    buttons->addStretch(1);
    auto* left = new QHBoxLayout;
    left->addWidget(ListBoxCerts, 1);
    left->addLayout(buttons);
    auto* memos = new QHBoxLayout;
    memos->addWidget(MemoCertCRT, 1);
    memos->addWidget(MemoCertTXT, 1);
    auto* right = new QVBoxLayout(PanelCertR);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(LabelCertMatch);
    right->addLayout(memos, 1);
    right->addWidget(LabelCertHelp);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addWidget(PanelCertR, 5);

    connect(ListBoxCerts, &QListWidget::itemClicked, this, &CertificatesPage::ListBoxCertsClick);
    connect(ListBoxCerts, &QListWidget::currentRowChanged, this, &CertificatesPage::ListBoxCertsClick);
    connect(ButtonCertAdd, &QPushButton::clicked, this, [this] { ButtonCertAddClick(); });
    connect(ButtonCertTrust, &QPushButton::clicked, this, [this] { ButtonCertTrustClick(); });
    connect(ButtonCertDel, &QPushButton::clicked, this, [this] { ButtonCertDelClick(); });
    Colour(MemoCertCRT, true);
    Colour(MemoCertTXT, true);
    PanelCertR->hide();
}

CertificatesPage::~CertificatesPage() = default;

void CertificatesPage::SetImportManager(chartimport::S63Manager* manager)
{
    manager_ = manager;
    RefreshCertificateList();
}

void CertificatesPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    TabCertificatesShow();
}

void CertificatesPage::TabCertificatesShow()
{
    if (window_) window_->SetWindowSize(kPageWidth, kPageHeight);
    RefreshCertificateList();
}

void CertificatesPage::ListBoxCertsClick() { ShowSelectedCertificate(); }

void CertificatesPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The memos' state colours follow the colour scheme.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        for (QPlainTextEdit* memo : {MemoCertCRT, MemoCertTXT})
            if (memo) Colour(memo, memo->property("stateGood").toBool());
}

void CertificatesPage::RefreshCertificateList()
{
    try {
        const QSignalBlocker quiet(ListBoxCerts);
        ListBoxCerts->clear();
        int selected = -1;
        if (manager_ != nullptr) {
            const std::vector<S63_PublicKey>& store = manager_->certificates;
            for (size_t i = 0; i < store.size(); ++i) {
                const S63_PublicKey& entry = store[i];
                if (entry.Name.empty()) continue;
                const char* suffix = !entry.Loaded || !entry.Valid ? " (errors)" : !entry.Trusted ? " (not yet trusted)" : "";
                auto* item = new QListWidgetItem(QString::fromStdString(entry.Name + suffix));
                item->setData(Qt::UserRole, int(i));
                ListBoxCerts->addItem(item);
                if (*suffix != '\0' && selected < 0) selected = ListBoxCerts->count() - 1;
            }
        }
        if (selected < 0 && ListBoxCerts->count() > 0) selected = 0;
        ListBoxCerts->setCurrentRow(selected);
    } catch (const std::exception&) {
    }
    ShowSelectedCertificate();
}

int CertificatesPage::SelectedIndex() const
{
    if (manager_ == nullptr || ListBoxCerts->count() == 0 || manager_->certificates.empty()) return -1;
    const QListWidgetItem* item = ListBoxCerts->currentItem();
    if (item == nullptr) return -1;
    const int index = item->data(Qt::UserRole).toInt();
    return index >= 0 && size_t(index) < manager_->certificates.size() ? index : -1;
}

void CertificatesPage::ShowSelectedCertificate()
{
    try {
        const int index = SelectedIndex();
        if (index < 0) {
            PanelCertR->hide();
            ButtonCertTrust->setEnabled(false);
            ButtonCertDel->setEnabled(false);
            return;
        }
        const S63_PublicKey& entry = manager_->certificates[size_t(index)];
        const std::string name = entry.Name;
        const bool iho = name == kIhoName;
        ButtonCertDel->setEnabled(!iho);
        if (entry.Loaded && entry.Valid && !entry.Trusted) {
            ButtonCertTrust->setEnabled(true);
            LabelCertHelp->setText(QString::fromStdString(
                iho ? std::string("  Compare with SA Public key from ") + kIhoWebSite +
                          " to independently confirm IHO certificate authenticity"
                    : std::string("  Contact the certificate supplier to independently confirm certificate authenticity")));
            LabelCertHelp->show();
        } else {
            ButtonCertTrust->setEnabled(false);
            LabelCertHelp->hide();
        }

        const fs::path store = manager_->SystemPath("CERT");
        const auto failure = [&](const fs::path& file, int32_t code) {
            if (iho) code = SchemeAdministratorVariant(code);
            return QString::fromStdString("<<" + file.filename().string() + ": " + chartimport::GetS63ResultText(code) + ">>");
        };

        const fs::path crt = store / (name + ".CRT");
        S63_PublicKey certificate;
        const int32_t crtResult = certificate.LoadCertificate(crt);
        bool crtRead = crtResult >= 0;
        MemoCertCRT->clear();
        if (!crtRead) {
            MemoCertCRT->appendPlainText(failure(crt, crtResult));
            Colour(MemoCertCRT, false);
        } else {
            std::vector<std::string> lines;
            const int32_t textResult = certificate.GetKeyText(lines);
            if (textResult < 0) {
                MemoCertCRT->clear();
                MemoCertCRT->appendPlainText(failure(crt, textResult));
                Colour(MemoCertCRT, false);
                crtRead = false;
            } else {
                for (const std::string& line : lines) MemoCertCRT->appendPlainText(QString::fromStdString(line));
                Colour(MemoCertCRT, true);
            }
        }

        const fs::path txt = store / (name + ".TXT");
        S63_PublicKey keyText;
        const int32_t txtResult = keyText.LoadKeyFile(txt, 0);
        MemoCertTXT->clear();
        std::error_code ec;
        if (txtResult < 0 && fs::exists(txt, ec)) {
            MemoCertTXT->appendPlainText(failure(txt, txtResult));
            Colour(MemoCertTXT, false);
        } else if (txtResult < 0) {
            MemoCertTXT->appendPlainText(QString::fromStdString("<<" + txt.filename().string() + " has not been installed>>"));
            Colour(MemoCertTXT, true);
        } else {
            MemoCertTXT->setPlainText(QString::fromStdString(FileText(txt)));
            Colour(MemoCertTXT, true);
        }

        if (!crtRead || txtResult < 0) {
            LabelCertMatch->hide();
        } else {
            if (chartimport::SameKey(certificate, keyText)) {
                LabelCertMatch->setText("MATCHES");
            } else {
                LabelCertMatch->setText("DIFFERENT!");
                Colour(MemoCertCRT, false);
                Colour(MemoCertTXT, false);
            }
            LabelCertMatch->show();
        }
        PanelCertR->show();
    } catch (const std::exception&) {
    }
}

void CertificatesPage::ButtonCertTrustClick()
{
    try {
        const int index = SelectedIndex();
        if (index < 0) return;
        const std::string name = manager_->certificates[size_t(index)].Name;
        const fs::path store = manager_->SystemPath("CERT");
        int32_t result = WriteChecksumMarker(store / (name + ".CRT"), store / (name + ".TRUSTED"));
        if (result == chartimport::kFilesystemError) return;  // the marker could not be written
        if (result >= 0) {
            result = manager_->LoadCertificate(name);
            if (result >= 0) {
                RefreshCertificateList();
                Say(Format("Certificate '%s' has successfully been marked as trusted.\nIt will now be used in S-63 chart loading.",
                           name));
                return;
            }
        }
        Say(Format("An error occurred while setting certificate trusted:\n\n%s", chartimport::GetS63ResultText(result)));
    } catch (const std::exception& e) {
        Say(Format("An exception occurred while setting certificate trusted:\n\n%s", e.what()));
    }
}

void CertificatesPage::ButtonCertDelClick()
{
    try {
        const int index = SelectedIndex();
        if (index < 0) {
            Say("An unspecified error occurred while deleting the certificate");
            return;
        }
        const std::string name = manager_->certificates[size_t(index)].Name;
        if (name == kIhoName) {
            Say("Error: IHO certificate cannot be deleted, only replaced!");
            return;
        }
        if (Say(Format("WARNING: This will permanently delete the certificate '%s'!\nDo you wish to continue?", name),
                vcl::MB_YESNO) != vcl::IDYES)
            return;
        const fs::path store = manager_->SystemPath("CERT");
        std::string errors;
        for (const char* extension : {".CRT", ".TXT", ".TRUSTED", ".LOADED"}) {
            const fs::path file = store / (name + extension);
            std::error_code ec;
            if (fs::exists(file, ec) && !fs::remove(file, ec))
                errors += Format("Failed to delete '%s'!\n", file.filename().string());
        }
        auto& certificates = manager_->certificates;
        const auto found = std::find_if(certificates.begin(), certificates.end(), [&](const S63_PublicKey& k) { return k.Name == name; });
        if (found != certificates.end()) certificates.erase(found);
        RefreshCertificateList();
        if (!errors.empty())
            Say(Format("Errors occurred while attempting to delete the certificate '%s':\n\n%s", name, errors));
        else
            Say(Format("The certificate '%s' has successfully been deleted.", name));
    } catch (const std::exception& e) {
        Say(Format("An exception occurred while deleting the certificate:\n\n%s", e.what()));
    }
}

void CertificatesPage::ButtonCertAddClick()
{
    try {
        AddCertificate();
    } catch (const std::exception& e) {
        Say(Format("An exception occurred while loading a certificate:\n\n%s", e.what()));
    }
}

void CertificatesPage::AddCertificate()
{
    if (SelectedIndex() < 0) {
        Say("An unspecified error occurred while preparing to load certificate");
        return;
    }
    const std::optional<std::string> chosen = vcl::FileDialogService().Open(OpenDialogCert);
    if (!chosen) return;

    const fs::path file(*chosen);
    const fs::path store = manager_->SystemPath("CERT");
    const CertificateNames names = NamesOfCertificate(file, store);
    std::error_code ec;
    if (chosen->empty() || !fs::is_regular_file(file, ec)) {
        Say("The specified certificate file does not exist.");
        return;
    }
    if (SameFolder(names.sourceFolder, store)) {
        Say("You cannot install certificates from this directory.");
        return;
    }
    S63_PublicKey certificate;
    if (const int32_t rc = certificate.LoadCertificate(file); rc < 0) {
        Say(Format("The file is not a valid S-63 certificate (%s)", chartimport::GetS63ResultText(rc)));
        return;
    }

    // The key text file: by its name first, then any key file of the folder that holds the key.
    std::optional<fs::path> keyFile;
    for (const fs::path& candidate : {names.keyTextCandidate, names.keyPubCandidate})
        if (!keyFile && KeyFileMatches(candidate, certificate)) keyFile = candidate;
    for (const char* extension : {".TXT", ".PUB"})
        for (const fs::path& candidate : FilesWithExtension(names.sourceFolder, extension))
            if (!keyFile && KeyFileMatches(candidate, certificate)) keyFile = candidate;

    std::string upperBase = names.baseName;
    if (upperBase.find(kIhoName) == std::string::npos)
        Say("SSE 26-This ENC is not authenticated by the IHO acting as the Scheme Administrator.");

    const auto& certificates = manager_->certificates;
    const auto installed = std::find_if(certificates.begin(), certificates.end(), [&](const S63_PublicKey& k) {
        return k.Name == names.baseName && k.Loaded;
    });
    if (installed != certificates.end() && installed->HasRightShape() &&
        Say(Format("The certificate will replace the currently installed '%s' certificate.\nPress 'Ok' to continue, or 'Cancel' to abort.",
                   names.baseName),
            vcl::MB_OKCANCEL) != vcl::IDOK)
        return;

    if (!CopyIntoStore(file, names.storeCertificate)) {
        Say(Format("An error occurred while copying '%s'.\nThe certificate has not been loaded.", file.string()));
        return;
    }
    if (keyFile && !CopyIntoStore(*keyFile, names.storeKeyText)) {
        Say(Format("An error occurred while copying '%s'.\nThe certificate has not been loaded.", keyFile->string()));
        return;
    }
    // A newly loaded certificate must be trusted again.
    fs::remove(names.trustedMarker, ec);

    const int32_t marked = WriteChecksumMarker(names.storeCertificate, names.loadedMarker);
    if (marked == chartimport::kFilesystemError) return;
    if (marked < 0) {
        Say(Format("Error while accessing the certificate: %s.\nThe certificate has not been loaded.",
                   chartimport::GetS63ResultText(marked)));
        return;
    }
    const int32_t loaded = manager_->LoadCertificate(names.baseName);
    if (loaded >= 0 || loaded == chartimport::kSaCertificateNotTrusted || loaded == chartimport::kCertificateNotTrusted) {
        RefreshCertificateList();
        Say(Format("The certificate '%s' has been loaded successfully!\nPress 'Trust Selected' to mark the certificate as trusted\nto complete the certificate installation.",
                   names.baseName));
    } else {
        Say(Format("Problems with the loaded certificate:\n%s", chartimport::GetS63ResultText(loaded)));
    }
}

}  // namespace korvan::chartloading
