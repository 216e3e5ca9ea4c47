#include "objects/windows/TDlgFileEdit.h"

#include <QFont>
#include <QKeyEvent>
#include <QPrinter>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/frame/FrameDecorator.h"
#include "core/state/RouteRecord.h"
#include "objects/windows/TextPages.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/print/Printers.h"
#include "platform/vcl/PlaceControl.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace korvan::objects {

using vcl::Place;

namespace {

constexpr char kTextFilter[] = "Text file (*.txt)|*.txt";
constexpr QSize kRoutePrintoutSize(755, 400);
constexpr int kRoutePrintoutHeaderLines = 5;

constexpr char kRouteFilter[] = "Sorna LST file (*.lst)|*.lst|Excel CSV file (*.csv)|*.csv|Text file (*.txt)|*.txt|"
                                "PDF file (*.pdf)|*.pdf|RTZ file (*.rtz)|*.rtz|RTZP file (*.rtzp)|*.rtzp";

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
    // A sizeable frame with the system menu only: the caption's icon and close button.
    core::FrameDecorator::Install(this, core::FormBorderStyle::Sizeable,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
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

void TDlgFileEdit::LoadRoutePrintout(const std::filesystem::path& file)
{
    ReportTextFile = file;
    resize(kRoutePrintoutSize);
    Memo->setReadOnly(false);
    HeaderLines = kRoutePrintoutHeaderLines;
    FormShow();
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
    EncLogMode = false;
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
    const QRect client = contentsRect();  // inside the program's own frame when it paints one
    Memo->setGeometry(client.left() + kMargin, client.top() + kMargin, client.width() - 2 * kMargin,
                      client.height() - kMargin - kButtonRow);
    const int buttonTop = client.bottom() + 1 - kButtonRow + 2;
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
    vcl::FileDialogRequest SaveDialog;
    SaveDialog.overwritePrompt = true;
    if (RouteMode) {
        const core::R_typ& route = *core::ActiveRoute;
        SaveDialog.filter = kRouteFilter;
        SaveDialog.filterIndex = LastRouteType;
        SaveDialog.initialDir = (LastSaveDir.empty() ? ReportTextFile.parent_path() : LastSaveDir).string();
        if (route.name[0] != 0) {
            const std::string name(route.name);
            SaveDialog.fileName = (name.find(':') != std::string::npos ? "*" : name) + RouteFileFormatOf(LastRouteType).extension;
        }
    } else {
        SaveDialog.filter = kTextFilter;
        SaveDialog.filterIndex = 1;
        SaveDialog.fileName = ReportTextFile.string();
        SaveDialog.initialDir = LastSaveDir.string();
    }
    const std::optional<std::string> chosen = vcl::FileDialogService().Save(SaveDialog);
    if (!chosen) return;
    std::filesystem::path file(*chosen);
    LastSaveDir = file.parent_path();
    if (!RouteMode) {
        ReportTextFile = file;
        SaveMemo(file);
        if (EncLogMode) main_.ArchiveChartUsageLog();
        return;
    }
    // The dialog tells the file, not the format line the operator left it on: a name without a
    // route format's extension is offered the one of the format proposed.
    if (RouteFileTypeOf(file) == kRouteFileNone) file = AskRouteFileExtension(file, LastRouteType);
    ReportTextFile = file;
    SaveRoute(file);
}

// The memo's lines as Windows-1252 text, each ended by CR LF.
bool TDlgFileEdit::SaveMemo(const std::filesystem::path& file)
{
    std::string bytes;
    for (const QString& line : MemoLines()) bytes += win::Utf8ToCp1252(line.toStdString()) + "\r\n";
    const win::WriteResult written = win::AtomicWriteFile(file, bytes);
    if (!written) ReportRouteFileSaveFailed(written.error);
    return bool(written);
}

// LST and CSV close the window before the outcome is told; the others leave it open. A name of
// no route format saves the memo.
void TDlgFileEdit::SaveRoute(std::filesystem::path file)
{
    const RouteFileType type = RouteFileTypeOf(file);
    if (type == kRouteFileNone || type == kRouteFileText) {
        LastRouteType = kRouteFileText;
        if (SaveMemo(file)) ReportRouteFileSaved(file, main_.RouteSavedText());
        return;
    }
    LastRouteType = type;
    if (type == kRouteFileLst || type == kRouteFileCsv) hide();
    WriteRouteFile(*core::ActiveRoute, file, type, main_);
}

void TDlgFileEdit::ExportActiveRoute() { ExportRouteToChosenFile(*core::ActiveRoute, LastRouteType, main_); }

// In route mode the report viewer prints the route report. Otherwise on the default printer; a text
// without one, or a print that fails, ends without a message.
void TDlgFileEdit::PrintBtnClick()
{
    if (RouteMode && main_.PrintRouteReport()) return;
    const std::unique_ptr<QPrinter> printer = print::OpenDefaultPrinter(QString::fromStdString(ReportTextFile.filename().string()));
    if (!printer) {
        win::Trace("TDlgFileEdit::PrintBtnClick", "no printer");
        return;
    }
    if (!PaintTextPages(*printer, MemoLines(), HeaderLines))
        win::Trace("TDlgFileEdit::PrintBtnClick", "the print job failed");
    if (EncLogMode) main_.ArchiveChartUsageLog();
}

}  // namespace korvan::objects
