#include "objects/windows/TDlgFileEdit.h"

#include <QFont>
#include <QKeyEvent>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/state/RouteRecord.h"
#include "objects/exchange/RtzExchange.h"
#include "objects/routes/RoutePrintout.h"
#include "objects/windows/TextPages.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/PlaceControl.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace korvan::objects {

using vcl::Place;

namespace {

constexpr char kTextFilter[] = "Text file (*.txt)|*.txt";
constexpr char kSaveFailed[] = "Save failed";
constexpr char kSaved[] = "Saved";
constexpr QSize kRoutePrintoutSize(755, 400);
constexpr int kRoutePrintoutHeaderLines = 5;

// The route formats of the save dialog, by index (1-based, as the dialog counts).
enum RouteType : int { kLst = 1, kCsv = 2, kText = 3, kPdf = 4, kRtz = 5, kRtzPackage = 6 };
struct RouteFormat {
    const char* description;
    const char* extension;
};
constexpr RouteFormat kRouteFormats[] = {{"Sorna LST file (*.lst)", ".lst"}, {"Excel CSV file (*.csv)", ".csv"},
                                         {"Text file (*.txt)", ".txt"},      {"PDF file (*.pdf)", ".pdf"},
                                         {"RTZ file (*.rtz)", ".rtz"},       {"RTZP file (*.rtzp)", ".rtzp"}};
constexpr char kRouteFilter[] = "Sorna LST file (*.lst)|*.lst|Excel CSV file (*.csv)|*.csv|Text file (*.txt)|*.txt|"
                                "PDF file (*.pdf)|*.pdf|RTZ file (*.rtz)|*.rtz|RTZP file (*.rtzp)|*.rtzp";

const RouteFormat& FormatOf(int type) { return kRouteFormats[std::clamp(type, 1, 6) - 1]; }

// The route format of the file's extension (any case); 0 for any other.
int RouteTypeOf(const std::filesystem::path& file)
{
    const QString extension = QString::fromStdString(file.extension().string()).toLower();
    for (int type = kLst; type <= kRtzPackage; ++type)
        if (extension == FormatOf(type).extension) return type;
    return 0;
}

void ShowSaved(const std::filesystem::path& file)
{
    vcl::ShowMessageBox(std::string(kRouteSavedText) + " " + file.string(), kSaved, vcl::MB_OK | vcl::MB_ICONINFORMATION);
}

}  // namespace

TDlgFileEdit::TDlgFileEdit(MainWindowForTextWindow& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      main_(mainWindow)
{
    setObjectName("DlgFileEdit");
    setWindowTitle("Text Edit");
    resize(751, 229);
    Memo = Place(new QPlainTextEdit(this), "Memo", 2, 2, 739, 169);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(13);
    font.setBold(true);
    Memo->setFont(font);
    CancelBtn = Place(new QPushButton("Cancel", this), "CancelBtn", 4, 172, 200, 25);
    CancelBtn->setDefault(true);
    OKBtn = Place(new QPushButton("Save", this), "OKBtn", 204, 172, 200, 25);
    PrintBtn = Place(new QPushButton("Print", this), "PrintBtn", 517, 172, 200, 25);
    BindEvents();
}

void TDlgFileEdit::BindEvents()
{
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(PrintBtn, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
}

void TDlgFileEdit::ShowFile(const std::filesystem::path& file, QSize size, bool editable, int headerLines)
{
    ReportTextFile = file;
    resize(size);
    Memo->setReadOnly(!editable);
    HeaderLines = headerLines;
    if (isVisible()) FormShow();
    else show();
    raise();
}

void TDlgFileEdit::ShowRoutePrintout(const std::filesystem::path& file)
{
    ShowFile(file, kRoutePrintoutSize, true, kRoutePrintoutHeaderLines);
    RouteMode = true;
}

void TDlgFileEdit::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous()) FormHide();
}

// The route print button is released and the route mode ends.
void TDlgFileEdit::FormHide()
{
    if (RouteMode) main_.RoutePrintoutClosed();
    RouteMode = false;
}

void TDlgFileEdit::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

// At the bottom right of the chart, captioned and filled with the file.
void TDlgFileEdit::FormShow()
{
    const QPoint corner = main_.ChartAreaBottomRight();
    move(corner.x() - frameGeometry().width(), corner.y() - frameGeometry().height());
    setWindowTitle(QString::fromStdString(ReportTextFile.string()));
    Memo->clear();
    std::ifstream in(ReportTextFile, std::ios::binary);
    if (!in) {
        vcl::ShowMessageBox("Cannot open file \"" + ReportTextFile.string() + "\".", "Text Edit", vcl::MB_OK | vcl::MB_ICONERROR);
        return;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    QString text = QString::fromStdString(win::Cp1252ToUtf8(bytes));
    text.replace("\r\n", "\n");
    if (text.endsWith('\n')) text.chop(1);
    Memo->setPlainText(text);
}

// The memo fills the window above the button row; the three buttons share its width.
void TDlgFileEdit::FormResize()
{
    constexpr int kMargin = 2, kButtonRow = 31, kButtonHeight = 25;
    Memo->setGeometry(kMargin, kMargin, width() - 2 * kMargin, height() - kMargin - kButtonRow);
    const int buttonTop = height() - kButtonRow + 2;
    const int third = Memo->width() / 3;
    CancelBtn->setGeometry(CancelBtn->x(), buttonTop, third, kButtonHeight);
    OKBtn->setGeometry(Memo->x() + third, buttonTop, third, kButtonHeight);
    PrintBtn->setGeometry(OKBtn->x() + OKBtn->width(), buttonTop, OKBtn->width(), kButtonHeight);
}

void TDlgFileEdit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TDlgFileEdit::CancelBtnClick() { hide(); }

// Escape, and Enter outside the memo, are the Cancel button's.
void TDlgFileEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->key() == Qt::Key_Escape || (enter && !Memo->hasFocus())) {
        CancelBtnClick();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

QStringList TDlgFileEdit::MemoLines() const
{
    const QString text = Memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split('\n');
}

// Plain: the memo's lines under the chosen name. Route mode: the active route in the format of
// the chosen name.
void TDlgFileEdit::OKBtnClick()
{
    vcl::FileDialogRequest request;
    request.overwritePrompt = true;
    if (RouteMode) {
        const core::R_typ& route = *core::ActiveRoute;
        request.filter = kRouteFilter;
        request.filterIndex = LastRouteType;
        request.initialDir = (LastSaveDir.empty() ? ReportTextFile.parent_path() : LastSaveDir).string();
        if (route.name[0] != 0) {
            const std::string name(route.name);
            request.fileName = (name.find(':') != std::string::npos ? "*" : name) + FormatOf(LastRouteType).extension;
        }
    } else {
        request.filter = kTextFilter;
        request.filterIndex = 1;
        request.fileName = ReportTextFile.string();
        request.initialDir = LastSaveDir.string();
    }
    const std::optional<std::string> chosen = vcl::FileDialogService().Save(request);
    if (!chosen) return;
    std::filesystem::path file(*chosen);
    LastSaveDir = file.parent_path();
    if (!RouteMode) {
        ReportTextFile = file;
        SaveMemo(file);
        return;
    }
    // The dialog tells the file, not the format line the operator left it on: a name without a
    // route format's extension is offered the one of the format proposed.
    if (RouteTypeOf(file) == 0) {
        std::filesystem::path suggested = file;
        suggested.replace_extension(FormatOf(LastRouteType).extension);
        const std::string question = "You have specified filename '" + file.filename().string() +
                                     "', but have selected the filetype '" + FormatOf(LastRouteType).description +
                                     "'.\n\nDo you want the filename changed to '" + suggested.filename().string() +
                                     " instead?";
        if (vcl::ShowMessageBox(question, "Change route filename?", vcl::MB_YESNO | vcl::MB_ICONQUESTION) == vcl::IDYES)
            file = suggested;
    }
    ReportTextFile = file;
    SaveRoute(file);
}

// The memo's lines as Windows-1252 text, each ended by CR LF.
bool TDlgFileEdit::SaveMemo(const std::filesystem::path& file)
{
    std::string bytes;
    for (const QString& line : MemoLines()) bytes += win::Utf8ToCp1252(line.toStdString()) + "\r\n";
    const win::WriteResult written = win::AtomicWriteFile(file, bytes);
    if (!written) vcl::ShowMessageBox("File save failed\nReason:" + written.error, kSaveFailed, vcl::MB_OK | vcl::MB_ICONERROR);
    return bool(written);
}

void TDlgFileEdit::SaveRoute(std::filesystem::path file)
{
    core::R_typ& route = *core::ActiveRoute;
    switch (const int type = RouteTypeOf(file)) {
    case kRtz:
    case kRtzPackage:
        LastRouteType = type;
        ExportRtz(route, file);  // says "Saved" or "Save failed"; the window stays
        return;
    case kPdf:
        // The PDF is the route report window's, which this program does not have.
        vcl::ShowMessageBox("File save failed\nReason:no route report to write as PDF", kSaveFailed,
                            vcl::MB_OK | vcl::MB_ICONERROR);
        return;
    case kCsv: {
        LastRouteType = kCsv;
        const MainWindowForTextWindow::StoredRoute stored = main_.ActiveStoredRoute();
        const win::WriteResult written = win::AtomicWriteFile(file, RouteCsvText(route, stored.texts, stored.time));
        hide();
        if (!written) vcl::ShowMessageBox("File save failed\nReason:" + written.error, kSaveFailed, vcl::MB_OK | vcl::MB_ICONERROR);
        else ShowSaved(file);
        return;
    }
    case kLst: {
        LastRouteType = kLst;
        const bool written = main_.WriteActiveRouteLst(file);
        hide();
        if (!written) vcl::ShowMessageBox("File save failed\nReason:the route file was not written", kSaveFailed,
                                          vcl::MB_OK | vcl::MB_ICONERROR);
        else ShowSaved(file);
        return;
    }
    default:
        LastRouteType = kText;
        if (SaveMemo(file)) ShowSaved(file);
    }
}

// On the default printer; a text without one, or a print that fails, ends without a message.
void TDlgFileEdit::PrintBtnClick()
{
    if (QPrinterInfo::defaultPrinter().isNull()) {
        win::Trace("TDlgFileEdit::PrintBtnClick", "no printer");
        return;
    }
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(ReportTextFile.filename().string()));
    if (!PaintTextPages(printer, MemoLines(), HeaderLines))
        win::Trace("TDlgFileEdit::PrintBtnClick", "the print job failed");
}

}  // namespace korvan::objects
