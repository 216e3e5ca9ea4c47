#pragma once
// The chart loading window's page "Certificates": the certificates of the import manager's
// store (the first with a problem selected), each shown beside its public key text file with
// "MATCHES" or "DIFFERENT!"; "Load Certificate" copies a certificate and its key file into the
// store, "Trust Selected" marks one trusted, "Delete Selected" removes one (never "IHO").
// Message boxes are captioned "KORVAN Chart Loading" and system-modal. Main thread only.

#include <string>

#include <QWidget>

#include "platform/vcl/FileDialogs.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace korvan::chartimport {
class S63Manager;
}

namespace korvan::chartloading {

class WindowForCertificatePage;

class CertificatesPage final : public QWidget {
    Q_OBJECT
public:
    // `manager` may be null (the engines did not start): the page then shows nothing and
    // refuses its actions. `window` is told the page's size when it is shown (may be null).
    CertificatesPage(chartimport::S63Manager* manager, WindowForCertificatePage* window, QWidget* parent = nullptr);
    ~CertificatesPage() override;
    // The import manager once the chart loading set-up has made it (null: none); the list is
    // rebuilt.
    void SetImportManager(chartimport::S63Manager* manager);

    // The page shown: the window at the page's size, the list read anew.
    void TabCertificatesShow();
    void RefreshCertificateList();
    void ListBoxCertsClick();
    void ShowSelectedCertificate();
    void ButtonCertAddClick();
    void ButtonCertTrustClick();
    void ButtonCertDelClick();

    QListWidget* ListBoxCerts;
    QPushButton* ButtonCertAdd;
    QPushButton* ButtonCertTrust;
    QPushButton* ButtonCertDel;
    QWidget* PanelCertR;
    QLabel* LabelCertMatch;
    QPlainTextEdit* MemoCertCRT;
    QPlainTextEdit* MemoCertTXT;
    QLabel* LabelCertHelp;
    // The certificate file's open dialog.
    vcl::FileDialogRequest OpenDialogCert{.title = "Select Certificate to load", .filter = "Certificates|*.crt;", .fileMustExist = true};

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The store index of the selected item, or -1 when there is none to act on.
    int SelectedIndex() const;
    void AddCertificate();

    chartimport::S63Manager* manager_;
    WindowForCertificatePage* window_;
};

}  // namespace korvan::chartloading
