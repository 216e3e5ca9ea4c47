/*
 * Builds the sentence log window, places its controls and fills it with a header and the lines a
 * reader hands over. Showing the window, pressing Clear, choosing another limit and ticking Raw
 * all lead to btnClearClick, which empties the memo, resets the line count and writes a new
 * header. The reader is expected to check visibility, count and limit itself before it calls
 * AddLogLine.
 */
#include "apps/setup/window/Nmeatest.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/vcl/FileDialogs.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Trace.h"

namespace korvan::setup {

namespace {

// The entries follow the order of the items in cbLines, because cbLinesChange uses the item's
// index here. Change both lists together.
constexpr int kLimits[] = {10, 20, 50, 100, 200, 500, 1000};
constexpr int kButton = 61;

}  // namespace

TNmeaLog::TNmeaLog(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName("NmeaLog");
    setWindowTitle("Nmea test");
    resize(641, 304);
    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(12);
    setFont(bold);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setUndoRedoEnabled(false);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lbSentences = new QLabel("Sentences:", this);
    lbSentences->setObjectName("lbSentences");
    cbLines = new QComboBox(this);
    cbLines->setObjectName("cbLines");
    for (const char* item : {"    10", "    20", "    50", "  100", "  200", "  500", "1000"}) cbLines->addItem(item);
    // Item 2 is 50, the starting value of LineLimit_. The selection does not set the limit itself,
    // so the two must agree.
    cbLines->setCurrentIndex(2);
    ckRaw = new QCheckBox("Raw", this);
    ckRaw->setObjectName("ckRaw");
    btnClear = new QPushButton("Clear", this);
    btnClear->setObjectName("btnClear");
    btnSave = new QPushButton("Save", this);
    btnSave->setObjectName("btnSave");
    btnExit = new QPushButton("Exit", this);
    btnExit->setObjectName("btnExit");

    connect(btnClear, &QPushButton::clicked, this, [this] { btnClearClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    // The activated signal comes only from a choice by the user, so setting the index in code does
    // not clear the log.
    connect(cbLines, &QComboBox::activated, this, [this](int i) { cbLinesChange(i); });
    connect(ckRaw, &QCheckBox::clicked, this, [this] { ckRawClick(); });
}

void TNmeaLog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

// Every control keeps its place from the window's right edge; the memo grows with the window.
static void PlaceControls(TNmeaLog& w)
{
    // At the starting width of 641 the button column begins at 641 - 61 - 8 = 572. With the
    // smallest label width, 77, the label begins at 560 and the memo is min(564, 558) - 4 = 554
    // wide.
    const int right = w.width() - kButton - 8;
    // The label is as wide as its caption needs, up to the window's edge; the memo ends before it.
    const int labelWidth = std::max(kButton + 16, w.lbSentences->sizeHint().width());
    const int labelLeft = w.width() - 4 - labelWidth;
    w.Memo1->setGeometry(4, 4, std::min(right - 8, labelLeft - 2) - 4, w.height() - 8);
    w.lbSentences->setGeometry(labelLeft, 6, labelWidth, 16);
    w.cbLines->setGeometry(right, 24, kButton, 24);
    w.ckRaw->setGeometry(right, 52, kButton, 20);
    w.btnClear->setGeometry(right, 78, kButton, kButton);
    w.btnSave->setGeometry(right, 78 + kButton + 4, kButton, kButton);
    w.btnExit->setGeometry(right, 78 + 2 * (kButton + 4), kButton, kButton);
}

void TNmeaLog::FormShow()
{
    PlaceControls(*this);
    if (main_ != nullptr) {
        const QRect main = main_->MainWindowGeometry();
        // Puts the log's lower right corner on the main window's. QRect's right() and bottom() are
        // the last pixel inside, hence the + 1, and frameGeometry counts the title bar and borders
        // too.
        move(main.right() + 1 - frameGeometry().width(), main.bottom() + 1 - frameGeometry().height());
    }
    // Setting the tick in code sends no clicked signal, so the log has to be cleared explicitly
    // afterwards.
    ckRaw->setChecked(false);
    btnClearClick();
}

// With a rate the text starts like "COM 3  4800 baud"; without one it names the address and port
// number instead. The date and time follow in both cases, and stand alone while no main window is
// connected.
std::string TNmeaLog::HeaderText() const
{
    std::string header;
    if (main_ != nullptr) {
        header = main_->PortListText();
        if (const auto rate = main_->RateListText())
            header += "  " + *rate + " baud";
        else
            header += ": addr. " + main_->AddressText() + "  port " + main_->PortNumberText();
    }
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    header += ", " + locale.toString(now.date(), QLocale::LongFormat).toStdString() + " " +
              now.time().toString("hh:mm:ss").toStdString();
    return header;
}

void TNmeaLog::btnClearClick()
{
    Memo1->clear();
    // Reset before the header goes in, so that the header and the blank line count as the first
    // two lines. A limit of 50 thus leaves room for 48 sentences.
    lines_ = 0;
    AddLogLine(HeaderText());
    AddLogLine(" ");
}

void TNmeaLog::cbLinesChange(int index)
{
    // An index outside the table leaves the old limit in force, but the log is still cleared.
    if (index >= 0 && index < static_cast<int>(std::size(kLimits))) LineLimit_ = kLimits[index];
    btnClearClick();
}

// Starting afresh keeps raw pieces and decoded sentences from mixing in one log.
void TNmeaLog::ckRawClick() { btnClearClick(); }

bool TNmeaLog::RawTicked() const { return ckRaw->isChecked(); }

// Counts calls, not the line breaks within a text, and does not test the limit.
void TNmeaLog::AddLogLine(const std::string& line)
{
    Memo1->appendPlainText(QString::fromStdString(line));
    ++lines_;
}

void TNmeaLog::btnSaveClick()
{
    vcl::FileDialogRequest SaveDialog1;
    SaveDialog1.overwritePrompt = true;
    const auto file = vcl::FileDialogService().Save(SaveDialog1);
    // No file was chosen, so nothing is written.
    if (!file) return;
    std::string text;
    // The memo separates its lines with a bare line feed; the file gets a carriage return and line
    // feed after every line, the last one included.
    for (const QString& line : Memo1->toPlainText().split('\n')) text += line.toStdString() + "\r\n";
    if (const win::WriteResult r = win::AtomicWriteFile(*file, text); !r) win::LogError("TNmeaLog::btnSaveClick", r.error);
}

}  // namespace korvan::setup
